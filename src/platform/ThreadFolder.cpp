#include "ThreadFolder.h"

#include <cerrno>
#include <cstring>
#include <sched.h>

namespace threadfolder {

QString UseOwnCurrentFolder() {
    // Linux keeps the current folder in a record that threads share unless
    // one asks for a copy of its own.
    if (::unshare(CLONE_FS) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    return QString();
}

} // namespace threadfolder
