/*
 * Builds the sentences shown for package problems, a failed listen and the live log. LogLine is
 * the entry for events: it words cut connections and install reports itself and passes the other
 * kinds to Outcome, which in turn asks RefusalWords why a request was refused. The functions keep
 * no state, and which fields of an event or problem are read depends on its kind. Paths on disk go
 * through Native first, while request paths are logged as they came.
 */
#include "ServeWording.h"

#include "FileErrorWords.h"

#include <QCoreApplication>
#include <QDir>

namespace servewording {

namespace {

QString Native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

QString RefusalWords(ServeEvent::Refusal refusal) {
    switch (refusal) {
    case ServeEvent::Refusal::OnlyGetAndHead:
        return QCoreApplication::translate("ServeWording", "只接受 GET 和 HEAD");
    case ServeEvent::Refusal::ReportOnlyPost:
        return QCoreApplication::translate("ServeWording", "安装报告只接受 POST");
    case ServeEvent::Refusal::RangeOutside:
        return QCoreApplication::translate("ServeWording", "请求的范围超出文件");
    // Covers each refusal without a case above, so a new reason reads as a missing file until it
    // gets its own words.
    default:
        return QCoreApplication::translate("ServeWording", "没有这个文件");
    }
}

// What happened to the request, after its method and path.
QString Outcome(const ServeEvent& event) {
    // Only kinds that LogLine does not word itself arrive here. The default is a reply with a
    // body, so a new kind without a case in either switch would be logged as a transfer.
    switch (event.kind) {
    case ServeEvent::Kind::HeadersOnly:
        return QCoreApplication::translate("ServeWording", "%1 (只发送了头部，%2 字节)")
            .arg(event.status)
            .arg(event.total);
    case ServeEvent::Kind::NotModified:
        return QCoreApplication::translate("ServeWording", "%1 (手机上已有的仍是最新的)")
            .arg(event.status);
    case ServeEvent::Kind::Refused:
        return QStringLiteral("%1 %2").arg(event.status).arg(RefusalWords(event.refusal));
    default:
        // A body that was cut off shows both counts: status 200 with 500 of 1234 bytes sent gives
        // "200 连接中断，已发送 500/1234 字节".
        return event.whole
                   ? QCoreApplication::translate("ServeWording", "%1 已发送 %2 字节")
                         .arg(event.status)
                         .arg(event.sent)
                   : QCoreApplication::translate("ServeWording", "%1 连接中断，已发送 %2/%3 字节")
                         .arg(event.status)
                         .arg(event.sent)
                         .arg(event.total);
    }
}

} // namespace

QString ReportWords(int code) {
    switch (code) {
    case 900:
        return QCoreApplication::translate("ServeWording", "安装成功");
    case 901:
        return QCoreApplication::translate("ServeWording", "手机存储空间不足");
    case 902:
        return QCoreApplication::translate("ServeWording", "用户取消了安装");
    case 903:
        return QCoreApplication::translate("ServeWording", "下载时连接中断");
    case 904:
        return QCoreApplication::translate("ServeWording", "JAR 的大小与描述文件不符");
    case 905:
        return QCoreApplication::translate("ServeWording", "JAR 的属性与描述文件不符");
    case 906:
        return QCoreApplication::translate("ServeWording", "描述文件无效");
    case 907:
        return QCoreApplication::translate("ServeWording", "JAR 无效");
    case 908:
        return QCoreApplication::translate("ServeWording", "手机不支持这个程序的配置或简表");
    case 909:
        return QCoreApplication::translate("ServeWording", "程序认证失败");
    case 910:
        return QCoreApplication::translate("ServeWording", "程序授权失败");
    case 911:
        return QCoreApplication::translate("ServeWording", "推送注册失败");
    // Taken by 912 and by any other number without a case, so a caller has to sort out unknown
    // codes first. LogLine does so for 0.
    default:
        return QCoreApplication::translate("ServeWording", "程序已被删除");
    }
}

QString Problem(const servedpackages::Problem& problem) {
    using Kind = servedpackages::Problem::Kind;
    switch (problem.kind) {
    case Kind::Missing:
        return QCoreApplication::translate("ServeWording", "没有 %1，请先制作")
            .arg(Native(problem.path));
    case Kind::NotOurs:
        return QCoreApplication::translate("ServeWording", "%1 不是 Vellix 制作的包，不发送")
            .arg(Native(problem.path));
    case Kind::CannotOpen:
        return QCoreApplication::translate("ServeWording", "无法打开 %1").arg(Native(problem.path));
    case Kind::CannotRead:
        return QCoreApplication::translate("ServeWording", "无法读取 %1: %2")
            .arg(Native(problem.path), fileerrorwords::Message(problem.error));
    case Kind::TooLarge:
        // The limit is in bytes and is shown in units of 1 << 20 with one decimal: 1572864 reads
        // "1.5 MB".
        return QCoreApplication::translate("ServeWording", "%1 超过发送的上限 %2 MB")
            .arg(Native(problem.path))
            .arg(double(problem.limit) / (1 << 20), 0, 'f', 1);
    case Kind::SizeMismatch:
        // Two files are compared here: path is the one that states a size, otherPath the one whose
        // actual size differs. The four values must be filled in the order of their markers, name
        // and size in turn.
        return QCoreApplication::translate("ServeWording",
                                           "%1 中的大小(%2 byte)与 %3(%4 byte)不符，请重新制作")
            .arg(Native(problem.path))
            .arg(problem.stated)
            .arg(Native(problem.otherPath))
            .arg(problem.actual);
    case Kind::NoneInFolder:
        return QCoreApplication::translate("ServeWording", "%1 中没有 Vellix 制作的包，请先制作")
            .arg(Native(problem.path));
    }
    // The switch has no default, which lets the compiler warn about a kind without a case. Such a
    // kind would end here with no words.
    return QString();
}

// The system's reason is filled in last, so a "%1" inside it is not taken for a marker.
QString ListenFailed(const QHostAddress& address, quint16 port, const QString& reason) {
    return QCoreApplication::translate("ServeWording", "无法在 %1 端口 %2 上接收连接: %3")
        .arg(address.toString())
        .arg(port)
        .arg(reason);
}

QString LogLine(const ServeEvent& event) {
    QString what;
    switch (event.kind) {
    case ServeEvent::Kind::CutSlowRequest:
        // For this kind the limit is in milliseconds. Dividing as a double keeps fractions: 2500
        // reads "2.5" and 10000 reads "10".
        what = QCoreApplication::translate("ServeWording", "客户端没有在 %1 秒内发完请求，已断开")
                   .arg(double(event.limit) / 1000);
        break;
    case ServeEvent::Kind::CutSlowReader:
        what = QCoreApplication::translate("ServeWording", "客户端长时间不接收数据，已断开");
        break;
    case ServeEvent::Kind::CutLargeRequest:
        // Here the same limit field counts bytes, and for CutTooMany below it counts clients, so
        // neither is scaled.
        what = QCoreApplication::translate("ServeWording", "请求超过 %1 字节，已断开")
                   .arg(event.limit);
        break;
    case ServeEvent::Kind::CutTooMany:
        what = QCoreApplication::translate("ServeWording", "同时连接的客户端超过 %1 个，已拒绝")
                   .arg(event.limit);
        break;
    case ServeEvent::Kind::Report:
        // Code 0 stands for a report that was not recognised, and the phone's own text is quoted
        // instead. Otherwise the number stays beside its meaning, as in "shu.jar 的安装报告: 900 安装成功".
        what = event.reportCode != 0
                   ? QCoreApplication::translate("ServeWording", "%1 的安装报告: %2 %3")
                         .arg(event.fileName)
                         .arg(event.reportCode)
                         .arg(ReportWords(event.reportCode))
                   : QCoreApplication::translate("ServeWording",
                                                 "%1 的安装报告: 无法识别的安装报告: \"%2\"")
                         .arg(event.fileName, event.reportText);
        break;
    default:
        // All four strings go into one arg call, which fills the markers in a single pass. The
        // client chooses the path, and in chained calls an escape such as "%20" in it could be
        // taken for a marker. An empty method is logged as "其他方法".
        what = QStringLiteral("%1 %2%3 %4")
                   .arg(event.method.isEmpty()
                            ? QCoreApplication::translate("ServeWording", "其他方法")
                            : event.method,
                        event.path,
                        event.page ? QCoreApplication::translate("ServeWording", " (页面)")
                                   : QString(),
                        Outcome(event));
    }
    // Again one arg call, because what may already hold a client's path with percent signs.
    return QStringLiteral("%1 %2 %3")
        .arg(event.time.toString(QStringLiteral("HH:mm:ss")), event.peer.toString(), what);
}

} // namespace servewording
