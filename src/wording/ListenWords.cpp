/*
 * Words a refused listening address or port, quoting the text that was given.
 */
#include "ListenWords.h"

#include <QCoreApplication>

namespace listenwords {

QString Fault(const listentext::Fault& fault) {
    using Kind = listentext::Fault::Kind;
    switch (fault.kind) {
    case Kind::None:
        // No fault gives an empty string, so a caller can test the result instead of the kind.
        break;
    case Kind::BadPort:
        return QCoreApplication::translate("ListenWords",
                                           "端口应为 0 到 65535 的整数(0 表示任选一个空闲端口): %1")
            .arg(fault.text);
    case Kind::NotAddress:
        return QCoreApplication::translate("ListenWords", "不是 IP 地址: %1").arg(fault.text);
    }
    return {};
}

} // namespace listenwords
