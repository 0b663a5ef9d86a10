#include "SharedText.h"

namespace sharedtext {

QString Slice(QString& whole, qsizetype start, qsizetype end) {
    Q_ASSERT(0 <= start && start <= end && end < whole.size());
    QString::DataPointer& d = whole.data_ptr();
    // Not whole.data(): that would detach whole from the pieces made before.
    auto* units = const_cast<char16_t*>(d.data());
    units[end] = u'\0';
    d.d_ptr()->ref();
    return QString(QString::DataPointer(d.d_ptr(), units + start, end - start));
}

} // namespace sharedtext
