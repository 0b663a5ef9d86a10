/*
 * Turns a BookFileFault into a sentence for the user. Fault is the outer step: it names the file
 * and whether saving or opening failed, and takes the cause from Reason. Reason picks a sentence
 * by the fault's kind and fills in the fields that kind uses, with helpers for system errors,
 * folders, value names and database entries. The Chinese literals are also the keys by which Qt
 * finds a translation, so a changed literal no longer matches its translated entry. Numbers and
 * names are put in after translation, which lets a translation reorder the markers.
 */
#include "BookFileWords.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstring>

namespace bookfilewords {

namespace {

// A failed system call on a file, as a person understands it.
QString SystemReason(int error) {
    switch (error) {
    case ENOENT:
        return QCoreApplication::translate("BookFileWords", "文件不存在");
    case EACCES:
    case EPERM:
        return QCoreApplication::translate("BookFileWords", "没有权限");
    case EROFS:
        return QCoreApplication::translate("BookFileWords", "文件系统是只读的");
    // A used-up quota (EDQUOT) is told as a full disk, since for the user both mean that no more
    // can be written.
    case ENOSPC:
    case EDQUOT:
        return QCoreApplication::translate("BookFileWords", "磁盘已满");
    case EIO:
        return QCoreApplication::translate("BookFileWords", "读写出错(磁盘或网络故障)");
    case EISDIR:
        return QCoreApplication::translate("BookFileWords", "这是一个文件夹");
    case ENOTDIR:
        return QCoreApplication::translate("BookFileWords", "路径中有一段不是文件夹");
    case ENAMETOOLONG:
        return QCoreApplication::translate("BookFileWords", "路径太长");
    default:
        // strerror gives bytes in the locale's encoding, hence fromLocal8Bit. This text comes from
        // the C library, not from the translations here.
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

// Why nothing can be written in a folder.
QString FolderReason(int error, const QString& folder) {
    // The same codes as in SystemReason, but worded about the folder: ENOENT here means that the
    // folder is missing, not the book file.
    switch (error) {
    case EACCES:
    case EPERM:
        return QCoreApplication::translate("BookFileWords",
                                           "文件夹 %1 是只读的(没有在其中写文件的权限)")
            .arg(folder);
    case EROFS:
        return QCoreApplication::translate("BookFileWords", "文件夹 %1 在只读的文件系统上")
            .arg(folder);
    case ENOENT:
        return QCoreApplication::translate("BookFileWords", "文件夹 %1 不存在").arg(folder);
    case ENOTDIR:
        return QCoreApplication::translate("BookFileWords", "%1 不是文件夹").arg(folder);
    default:
        // Errors that are not about the folder itself, such as ENOSPC, get the general words, and
        // the folder's name is left out.
        return SystemReason(error);
    }
}

QString ValueLabel(const BookFileFault& fault) {
    using Value = BookFileFault::Value;
    // There is no default on purpose of the check: a compiler that warns about enum switches can
    // then point out a value added without a label.
    switch (fault.value) {
    case Value::BookName:
        return QCoreApplication::translate("BookFileWords", "书名");
    case Value::FileName:
        return QCoreApplication::translate("BookFileWords", "文件名");
    case Value::Comment:
        return QCoreApplication::translate("BookFileWords", "注释");
    case Value::OutputFolder:
        return QCoreApplication::translate("BookFileWords", "输出文件夹");
    case Value::PhonePreset:
        return QCoreApplication::translate("BookFileWords", "手机预设");
    case Value::ReaderLanguage:
        return QCoreApplication::translate("BookFileWords", "阅读器语言");
    case Value::FontFile:
        return QCoreApplication::translate("BookFileWords", "字体文件");
    case Value::Origin:
        return QCoreApplication::translate("BookFileWords", "原书文件的路径");
    case Value::Other:
        break;
    }
    // A value without a label of its own is shown by its stored name, in quotes.
    return QCoreApplication::translate("BookFileWords", "值“%1”").arg(fault.name);
}

QString EntryName(BookFileFault::Entry entry) {
    using Entry = BookFileFault::Entry;
    switch (entry) {
    case Entry::View:
        return QCoreApplication::translate("BookFileWords", "视图");
    case Entry::Trigger:
        return QCoreApplication::translate("BookFileWords", "触发器");
    case Entry::Index:
        return QCoreApplication::translate("BookFileWords", "索引");
    case Entry::VirtualTable:
        return QCoreApplication::translate("BookFileWords", "虚拟表");
    case Entry::Table:
        break;
    }
    // Table leaves the switch and ends here, as would a number outside the enum, so the result is
    // never empty.
    return QCoreApplication::translate("BookFileWords", "表");
}

} // namespace

QString Reason(const BookFileFault& fault) {
    using Kind = BookFileFault::Kind;
    // The fields count, limit, name, code and chapter change their meaning with the kind. Whoever
    // sets a kind must fill the fields its case reads, or the sentence shows a wrong number or an
    // empty name.
    switch (fault.kind) {
    case Kind::None:
        // No fault gives an empty string, not a sentence.
        return {};
    case Kind::Interrupted:
        return QCoreApplication::translate("BookFileWords", "已中断");
    case Kind::Cancelled:
        return QCoreApplication::translate("BookFileWords", "已取消");
    case Kind::Stopped:
        return QCoreApplication::translate("BookFileWords", "已停止");
    case Kind::SaveInterrupted:
        return QCoreApplication::translate("BookFileWords", "保存被信号中断");
    case Kind::NoDriver:
        return QCoreApplication::translate("BookFileWords",
                                           "缺少 Qt 的 SQLite 驱动(libqt6sql6-sqlite)");
    case Kind::System:
        // Here code is an errno value; for TitleControl below it is a character code.
        return SystemReason(fault.code);
    case Kind::NoReadPermission:
        return QCoreApplication::translate("BookFileWords", "没有读取它的权限");
    case Kind::Folder:
        return FolderReason(fault.code, fault.name);
    case Kind::Database:
        // name holds the whole message here, not the name of something. Without one, a fixed
        // sentence keeps the user from seeing an empty reason.
        return fault.name.isEmpty()
                   ? QCoreApplication::translate("BookFileWords", "SQLite 没有说明原因")
                   : fault.name;
    case Kind::DiskFull:
        return QCoreApplication::translate("BookFileWords", "磁盘已满");
    case Kind::DiskError:
        return QCoreApplication::translate("BookFileWords", "读写出错(磁盘或网络故障)");
    case Kind::NoWritePermission:
        return QCoreApplication::translate("BookFileWords",
                                           "没有写入的权限(文件或文件系统是只读的)");
    case Kind::CannotOpen:
        return QCoreApplication::translate("BookFileWords", "无法打开(文件夹不存在或没有权限)");
    case Kind::OutOfMemory:
        return QCoreApplication::translate("BookFileWords", "内存不足");
    case Kind::TextOverLimit:
        return QCoreApplication::translate("BookFileWords", "其中有超过 %1 字节的文字")
            .arg(fault.limit);
    case Kind::Damaged:
        return QCoreApplication::translate("BookFileWords", "文件已损坏(%1)")
            .arg(fault.name.isEmpty()
                     ? QCoreApplication::translate("BookFileWords", "SQLite 没有说明原因")
                     : fault.name);
    case Kind::IsFolder:
        return QCoreApplication::translate("BookFileWords", "它是文件夹，不是书文件");
    case Kind::IsPipe:
        return QCoreApplication::translate("BookFileWords", "它是管道，不是普通文件");
    case Kind::IsDevice:
        return QCoreApplication::translate("BookFileWords", "它是设备，不是普通文件");
    case Kind::NotRegular:
        return QCoreApplication::translate("BookFileWords", "它不是普通文件");
    case Kind::ShrankWhileRead:
        return QCoreApplication::translate("BookFileWords", "文件在读取时变短了");
    case Kind::NotABook:
        return QCoreApplication::translate("BookFileWords", "这不是 Vellix 的书文件");
    case Kind::Truncated:
        return QCoreApplication::translate("BookFileWords",
                                           "文件不完整(只有 %1 字节)，可能没有传完或被截断")
            .arg(fault.count);
    case Kind::TruncatedPages:
        // count is the size found and limit the size expected, not a maximum: 5000 and 8192 read
        // as "only 5000 bytes, should be 8192".
        return QCoreApplication::translate(
                   "BookFileWords", "文件不完整(只有 %1 字节，应有 %2 字节)，可能没有传完或被截断")
            .arg(fault.count)
            .arg(fault.limit);
    case Kind::BadPageSize:
        return QCoreApplication::translate("BookFileWords", "文件已损坏(页大小 %1 不对)")
            .arg(fault.count);
    case Kind::ChangesInLog:
        // name is the log file. This case tells the user what to do, to close the book in the
        // other program, while the next one only reports an unfinished change.
        return QCoreApplication::translate(
                   "BookFileWords", "它的部分改动还在日志文件 %1 中(保存它的程序可能还开着它)，"
                                    "请用那个程序关闭它后再打开")
            .arg(fault.name);
    case Kind::ChangeUnfinished:
        return QCoreApplication::translate("BookFileWords",
                                           "它的一次改动没有写完(日志文件 %1 还在)")
            .arg(fault.name);
    case Kind::ReservedNotTable:
        // Both texts go into one arg call, which replaces the markers in a single pass. With two
        // chained calls, a table named "a%2" would have its own "%2" replaced by the kind of
        // entry.
        return QCoreApplication::translate("BookFileWords", "“%1”是%2而不是表，书文件只能有数据")
            .arg(fault.name, EntryName(fault.entry));
    case Kind::TableDiffers:
        return QCoreApplication::translate("BookFileWords", "表“%1”的列或类型与 Vellix 保存的不同")
            .arg(fault.name);
    case Kind::ForeignEntry:
        // The kind of entry comes first here and the name second, the other way round from
        // ReservedNotTable.
        return QCoreApplication::translate("BookFileWords",
                                           "它含有%1“%2”，书文件只能有 Vellix 保存的两个表")
            .arg(EntryName(fault.entry), fault.name);
    case Kind::MissingTable:
        return QCoreApplication::translate("BookFileWords", "文件已损坏(缺少表 %1)")
            .arg(fault.name);
    case Kind::PositionsGap:
        return QCoreApplication::translate("BookFileWords", "文件已损坏(目录的序号不连续)");
    case Kind::TooManyValues:
        return QCoreApplication::translate("BookFileWords",
                                           "文件已损坏(书的值有 %1 个，最多 %2 个)")
            .arg(fault.count)
            .arg(fault.limit);
    case Kind::ValueNotText:
        // ValueLabel reads fault.value, and fault.name too when the value has no label, so both
        // must be set for this kind.
        return QCoreApplication::translate("BookFileWords", "文件已损坏(%1不是文字)")
            .arg(ValueLabel(fault));
    case Kind::JarLimitNotNumber:
        return QCoreApplication::translate("BookFileWords",
                                           "文件已损坏(每个包的大小上限不是数字: %1)")
            .arg(fault.name);
    case Kind::UnknownReaderLanguage:
        return QCoreApplication::translate("BookFileWords",
                                           "文件已损坏(阅读器语言不是 zh 或 en: %1)")
            .arg(fault.name);
    case Kind::UnknownFont:
        return QCoreApplication::translate(
                   "BookFileWords", "文件已损坏(字体不是手机字体、内置字体或自动: %1)")
            .arg(fault.name);
    case Kind::ChapterNotText:
        // The chapter number goes in first, as digits that cannot form a marker; the two type
        // names then fill %2 and %3 together. The number is printed as it is, with nothing added,
        // so it must already count the way the user does.
        return QCoreApplication::translate("BookFileWords",
                                           "第 %1 章的标题或正文不是文字(而是 %2、%3)")
            .arg(fault.chapter)
            .arg(fault.name, fault.other);
    case Kind::ChapterOverLimit:
        // Gives only the limit, whereas ChapterTooLong below also states the chapter's size from
        // count.
        return QCoreApplication::translate("BookFileWords",
                                           "第 %1 章的标题或正文太长(超过 %2 字节)")
            .arg(fault.chapter)
            .arg(fault.limit);
    case Kind::NewerFormat:
        // count is the version in the file and limit the newest one this program knows.
        // BadFormatVersion shows only count and does not advise an upgrade.
        return QCoreApplication::translate("BookFileWords",
                                           "它是由更新版本的 Vellix 保存的(格式版本 %1，"
                                           "本程序只认识到版本 %2)，请升级 Vellix")
            .arg(fault.count)
            .arg(fault.limit);
    case Kind::BadFormatVersion:
        return QCoreApplication::translate("BookFileWords", "文件已损坏(格式版本 %1)")
            .arg(fault.count);
    case Kind::TooManyChapters:
        return QCoreApplication::translate("BookFileWords",
                                           "书有 %1 章，超过手机上的阅读器能容纳的 %2 章")
            .arg(fault.count)
            .arg(fault.limit);
    case Kind::TitleControl:
        // The code is written in hex, padded with zeros to four digits: a tab, code 9, becomes
        // U+0009 and an escape, code 27, becomes U+001b.
        return QCoreApplication::translate("BookFileWords",
                                           "第 %1 章的标题含有控制字符 U+%2，标题只能是一行文字")
            .arg(fault.chapter)
            .arg(fault.code, 4, 16, QLatin1Char('0'));
    case Kind::TitleTooLong:
        return QCoreApplication::translate("BookFileWords",
                                           "第 %1 章的标题太长(%2 字节，最多 %3 字节)")
            .arg(fault.chapter)
            .arg(fault.count)
            .arg(fault.limit);
    case Kind::ChapterTooLong:
        return QCoreApplication::translate("BookFileWords",
                                           "第 %1 章太长(%2 字节，一章最多 %3 字节，请拆分)")
            .arg(fault.chapter)
            .arg(fault.count)
            .arg(fault.limit);
    case Kind::ValueTooLong:
        return QCoreApplication::translate("BookFileWords", "%1太长(%2 字节，最多 %3 字节)")
            .arg(ValueLabel(fault))
            .arg(fault.count)
            .arg(fault.limit);
    case Kind::FileTooLarge:
        // The size is rounded up and the limit down, so a file just over the limit does not seem
        // to fit. With a limit of 64 MB, a file of 67108865 bytes reads as 65 MB; rounded down it
        // would say 64 MB of at most 64 MB.
        return QCoreApplication::translate("BookFileWords", "书文件太大(%1 MB，最多 %2 MB)")
            .arg((fault.count + 1024 * 1024 - 1) / (1024 * 1024))
            .arg(fault.limit / (1024 * 1024));
    }
    // Reached only by a kind without a case, since each case above returns. The user then sees the
    // sentence from Fault with nothing after the colon.
    return {};
}

QString Fault(const BookFileFault& fault) {
    if (!fault)
        return {};
    // Any step other than Save is told as a failure to open. The path and the reason go in
    // together, so a "%2" in a file name stays as it is and does not swallow the reason.
    return (fault.step == BookFileFault::Step::Save
                ? QCoreApplication::translate("BookFileWords", "无法保存书文件 %1: %2")
                : QCoreApplication::translate("BookFileWords", "无法打开书文件 %1: %2"))
        .arg(fault.path, Reason(fault));
}

} // namespace bookfilewords
