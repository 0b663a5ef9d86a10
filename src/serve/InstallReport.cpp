#include "InstallReport.h"

#include "ControlCharacters.h"

#include <QCoreApplication>

namespace installreport {

namespace {

// What a phone's report can say; 900–906 are the ones of MIDP 1.0, the rest
// come from MIDP 2.0 phones.
QString CodeText(int code) {
    switch (code) {
    case 900:
        return QCoreApplication::translate("InstallReport", "安装成功");
    case 901:
        return QCoreApplication::translate("InstallReport", "手机存储空间不足");
    case 902:
        return QCoreApplication::translate("InstallReport", "用户取消了安装");
    case 903:
        return QCoreApplication::translate("InstallReport", "下载时连接中断");
    case 904:
        return QCoreApplication::translate("InstallReport", "JAR 的大小与描述文件不符");
    case 905:
        return QCoreApplication::translate("InstallReport", "JAR 的属性与描述文件不符");
    case 906:
        return QCoreApplication::translate("InstallReport", "描述文件无效");
    case 907:
        return QCoreApplication::translate("InstallReport", "JAR 无效");
    case 908:
        return QCoreApplication::translate("InstallReport", "手机不支持这个程序的配置或简表");
    case 909:
        return QCoreApplication::translate("InstallReport", "程序认证失败");
    case 910:
        return QCoreApplication::translate("InstallReport", "程序授权失败");
    case 911:
        return QCoreApplication::translate("InstallReport", "推送注册失败");
    case 912:
        return QCoreApplication::translate("InstallReport", "程序已被删除");
    default:
        return QString();
    }
}

// Enough for any report a phone sends; more is a client's noise.
constexpr int kShownCharacters = 120;

} // namespace

QString Describe(const QByteArray& body) {
    const QString text = QString::fromUtf8(body.left(kShownCharacters * 4)).trimmed();
    const QString code = text.left(3);
    bool ok = false;
    const int number = code.toInt(&ok);
    const QString words =
        ok && (text.size() == 3 || text.at(3).isSpace()) ? CodeText(number) : QString();
    if (!words.isEmpty())
        return code + QLatin1Char(' ') + words;
    QString shown = controlcharacters::Escaped(text.left(kShownCharacters));
    if (text.size() > kShownCharacters || body.size() > kShownCharacters * 4)
        shown += QCoreApplication::translate("InstallReport", "…");
    return QCoreApplication::translate("InstallReport", "无法识别的安装报告: \"%1\"").arg(shown);
}

} // namespace installreport
