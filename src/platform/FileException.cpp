#include "FileException.h"

#include <QCoreApplication>
#include <cerrno>

CFileException::Cause CFileException::OsErrorToCause(int osError) {
    switch (osError) {
    case 0:
        return none;
    case ENOENT:
        return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return badPath;
    case EMFILE:
    case ENFILE:
        return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST:
        return accessDenied;
    case EBADF:
        return invalidFile;
    case EBUSY:
        return removeCurrentDir;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return diskFull;
    case EWOULDBLOCK:
        return sharingViolation;
    case EIO:
        return hardIO;
    case ESPIPE:
    case EINVAL:
        return badSeek;
    default:
        return genericException;
    }
}

void CFileException::ThrowOsError(int osError, const QString& fileName) {
    throw CFileException(OsErrorToCause(osError), osError, fileName);
}

QString CFileException::GetErrorMessage() const {
    QString text;
    switch (m_cause) {
    case none:
        text = QCoreApplication::translate("FileException", "%1 没有发生错误。");
        break;
    case fileNotFound:
        text = QCoreApplication::translate("FileException", "没有找到 %1。");
        break;
    case badPath:
        text = QCoreApplication::translate("FileException", "%1 包含无效的路径。");
        break;
    case tooManyOpenFiles:
        text = QCoreApplication::translate("FileException", "无法打开 %1，因为打开的文件太多。");
        break;
    case accessDenied:
        text = QCoreApplication::translate("FileException", "拒绝访问 %1。");
        break;
    case invalidFile:
        text = QCoreApplication::translate("FileException", "使用了与 %1 关联的无效文件句柄。");
        break;
    case removeCurrentDir:
        text = QCoreApplication::translate("FileException", "无法删除 %1，因为它正在使用中。");
        break;
    case directoryFull:
        text = QCoreApplication::translate("FileException", "无法创建 %1，因为目录已满。");
        break;
    case badSeek:
        text = QCoreApplication::translate("FileException", "在 %1 上定位失败。");
        break;
    case hardIO:
        text = QCoreApplication::translate("FileException", "访问 %1 时发生硬件输入输出错误。");
        break;
    case sharingViolation:
        text = QCoreApplication::translate("FileException",
                                           "访问 %1 时发生共享冲突，它正被另一个程序使用。");
        break;
    case lockViolation:
        text = QCoreApplication::translate("FileException", "锁定 %1 时发生冲突。");
        break;
    case diskFull:
        text = QCoreApplication::translate("FileException", "写入 %1 时磁盘已满。");
        break;
    case endOfFile:
        text = QCoreApplication::translate("FileException", "访问 %1 时试图越过文件末尾。");
        break;
    case genericException:
    default:
        text = QCoreApplication::translate("FileException", "访问 %1 时发生未知错误。");
        break;
    }
    if (m_strFileName.isEmpty()) {
        // A failed removal names no file: say "文件" in its place.
        const QString file = QCoreApplication::translate("FileException", "文件");
        return text.replace(QStringLiteral(" %1"), file).replace(QStringLiteral("%1 "), file);
    }
    return text.arg(m_strFileName);
}
