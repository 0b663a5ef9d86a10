/*
 * Turns a CFileException into one sentence for the user. The switch picks a template by m_cause,
 * and each template has one %1 where the file belongs. The name is put in only after the switch,
 * so no case has to deal with an error that names no file.
 */
#include "FileErrorWords.h"

#include <QCoreApplication>

namespace fileerrorwords {

QString Message(const CFileException& error) {
    QString text;
    switch (error.m_cause) {
    case CFileException::none:
        text = QCoreApplication::translate("FileErrorWords", "%1 没有发生错误。");
        break;
    case CFileException::fileNotFound:
        text = QCoreApplication::translate("FileErrorWords", "没有找到 %1。");
        break;
    case CFileException::badPath:
        text = QCoreApplication::translate("FileErrorWords", "%1 包含无效的路径。");
        break;
    case CFileException::tooManyOpenFiles:
        text = QCoreApplication::translate("FileErrorWords", "无法打开 %1，因为打开的文件太多。");
        break;
    case CFileException::accessDenied:
        text = QCoreApplication::translate("FileErrorWords", "拒绝访问 %1。");
        break;
    case CFileException::invalidFile:
        text = QCoreApplication::translate("FileErrorWords", "使用了与 %1 关联的无效文件句柄。");
        break;
    case CFileException::removeCurrentDir:
        text = QCoreApplication::translate("FileErrorWords", "无法删除 %1，因为它正在使用中。");
        break;
    case CFileException::directoryFull:
        text = QCoreApplication::translate("FileErrorWords", "无法创建 %1，因为目录已满。");
        break;
    case CFileException::badSeek:
        text = QCoreApplication::translate("FileErrorWords", "在 %1 上定位失败。");
        break;
    case CFileException::hardIO:
        text = QCoreApplication::translate("FileErrorWords", "访问 %1 时发生硬件输入输出错误。");
        break;
    case CFileException::sharingViolation:
        text = QCoreApplication::translate("FileErrorWords",
                                           "访问 %1 时发生共享冲突，它正被另一个程序使用。");
        break;
    case CFileException::lockViolation:
        text = QCoreApplication::translate("FileErrorWords", "锁定 %1 时发生冲突。");
        break;
    case CFileException::diskFull:
        text = QCoreApplication::translate("FileErrorWords", "写入 %1 时磁盘已满。");
        break;
    case CFileException::endOfFile:
        text = QCoreApplication::translate("FileErrorWords", "访问 %1 时试图越过文件末尾。");
        break;
    case CFileException::genericException:
    // A cause without a case of its own gets the same sentence as genericException, so text is
    // never left unset.
    default:
        text = QCoreApplication::translate("FileErrorWords", "访问 %1 时发生未知错误。");
        break;
    }
    if (error.m_strFileName.isEmpty()) {
        // A failed removal names no file: say "文件" in its place.
        const QString file = QCoreApplication::translate("FileErrorWords", "文件");
        // The spaces set a name apart from the Chinese text, and the word "文件" needs none. The
        // first replace takes %1 with the space before it: "没有找到 %1。" becomes "没有找到文件。". The
        // second serves templates that begin with %1: "%1 没有发生错误。" becomes "文件没有发生错误。".
        return text.replace(QStringLiteral(" %1"), file).replace(QStringLiteral("%1 "), file);
    }
    return text.arg(error.m_strFileName);
}

} // namespace fileerrorwords
