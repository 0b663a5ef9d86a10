/*
 * Words the result of an import: why a file was refused, what was changed or left out, and which
 * site lines were dropped. Refusal works from the refusal's kind and hands file, text and split
 * failures to the wording modules for those. The two report functions return an empty string when
 * there is nothing to tell, so a caller can test for that. Nothing here keeps state.
 */
#include "ImportWords.h"

#include "FileErrorWords.h"
#include "HtmlText.h"
#include "TextFileWords.h"
#include "TextJobWords.h"
#include "ZipEntries.h"

#include <QCoreApplication>

namespace importwords {

namespace {

// The technical detail in brackets, or nothing, so that a template can end in its placeholder and
// leave no empty "()" behind.
QString Detail(const ImportRefusal& refusal) {
    return refusal.detail.isEmpty() ? QString() : QStringLiteral("(%1)").arg(refusal.detail);
}

} // namespace

QString FormatName(sourceformat::Format format) {
    switch (format) {
    case sourceformat::Format::Epub:
        return QStringLiteral("EPUB");
    case sourceformat::Format::Fb2:
        return QStringLiteral("FB2");
    case sourceformat::Format::Html:
        return QStringLiteral("HTML");
    case sourceformat::Format::Text:
        break;
    }
    // Text leaves the switch by break, so it shares this return with a value outside the enum.
    return QCoreApplication::translate("ImportWords", "文本");
}

QString Refusal(const ImportRefusal& refusal, const QString& path) {
    using Kind = ImportRefusal::Kind;
    // The format comes from the path again, as the refusal is not asked for it; it only serves the
    // messages that name the format.
    const sourceformat::Format format = sourceformat::Identify(path);
    switch (refusal.kind) {
    case Kind::None:
    case Kind::Cancelled:
        return {};
    // The sentence names the file the error carries, not path, and is empty when no error was
    // recorded.
    case Kind::Unreadable:
        return refusal.file ? fileerrorwords::Message(*refusal.file) : QString();
    case Kind::Text:
        return textfilewords::Refusal(refusal.text);
    case Kind::Split:
        return QStringLiteral("%1 %2").arg(path, textjobwords::Stopped(refusal.stopped));
    case Kind::Unsupported:
        return QCoreApplication::translate("ImportWords",
                                           "%1 是压缩包，但其中没有 EPUB 或 FB2 电子书，无法导入")
            .arg(path);
    case Kind::BrokenArchive:
        // All values go into one arg call, which replaces in a single pass: a "%2" inside a file
        // name stays as it is.
        return QCoreApplication::translate("ImportWords", "%1 不是有效的 %2 文件，压缩包无法读取%3")
            .arg(path, FormatName(format), Detail(refusal));
    case Kind::BrokenContainer:
        return QCoreApplication::translate("ImportWords", "%1 不是有效的 EPUB：缺少或无法读取 %2%3")
            .arg(path, refusal.entry, Detail(refusal));
    case Kind::BrokenPackage:
        // An entry is named when the refusal has one; otherwise the whole file is called invalid.
        return refusal.entry.isEmpty()
                   ? QCoreApplication::translate("ImportWords", "%1 不是有效的 %2 文件%3")
                         .arg(path, FormatName(format), Detail(refusal))
                   : QCoreApplication::translate("ImportWords",
                                                 "%1 不是有效的 %2：缺少或无法读取 %3%4")
                         .arg(path, FormatName(format), refusal.entry, Detail(refusal));
    case Kind::Drm:
        return QCoreApplication::translate("ImportWords", "%1 受 DRM 保护，无法导入%2")
            .arg(path, Detail(refusal));
    case Kind::NoText:
        return QCoreApplication::translate("ImportWords", "%1 中没有文字(只有图片或空白)，无法导入")
            .arg(path);
    case Kind::UnsafeName:
        return QCoreApplication::translate("ImportWords",
                                           "%1 中的文件名“%2”指向压缩包以外，为安全起见拒绝导入")
            .arg(path, refusal.entry);
    // Here detail holds the number of entries as text, set against the limit of ZipEntries.
    case Kind::TooManyEntries:
        return QCoreApplication::translate("ImportWords",
                                           "%1 中的文件太多(%2 个，最多 %3 个)，拒绝导入")
            .arg(path, refusal.detail)
            .arg(ZipEntries::kMaxEntries);
    // Without an entry the file itself is over kMaxFileBytes. With one, unpacking stopped at that
    // entry, and both archive limits are told, per file and in total. The divisions give whole MB.
    case Kind::TooLarge:
        return refusal.entry.isEmpty()
                   ? QCoreApplication::translate("ImportWords", "%1 太大，不能超过 %2 MB")
                         .arg(path)
                         .arg(textdecode::kMaxFileBytes / (1024 * 1024))
                   : QCoreApplication::translate("ImportWords",
                                                 "%1 太大：解压到 %2 时超过了上限(每个文件 %3 MB，"
                                                 "共 %4 MB)，拒绝导入")
                         .arg(path, refusal.entry)
                         .arg(ZipEntries::kMaxEntryBytes / (1024 * 1024))
                         .arg(ZipEntries::kMaxTotalBytes / (1024 * 1024));
    // The entry is optional: "a.epub" with "b.html" begins "a.epub 中的 b.html 的标记嵌套太深", and without
    // an entry the path stands alone.
    case Kind::TooDeep:
        return QCoreApplication::translate("ImportWords", "%1%2 的标记嵌套太深，不像是书，拒绝导入")
            .arg(path, refusal.entry.isEmpty()
                           ? QString()
                           : QCoreApplication::translate("ImportWords", " 中的 ") + refusal.entry);
    case Kind::Bomb:
        return QCoreApplication::translate(
                   "ImportWords",
                   "%1 中的 %2 解压后比压缩时大 %3 倍以上，可能是恶意的压缩包，拒绝导入")
            .arg(path, refusal.entry)
            .arg(ZipEntries::kMaxRatio);
    }
    return {};
}

QString Report(const bookimport::Report& report, const QString& path) {
    QStringList parts;
    if (report.pictures > 0)
        parts << QCoreApplication::translate("ImportWords", "%1 张图片以“%2”标出")
                     .arg(report.pictures)
                     .arg(htmltext::kPictureMark);
    if (report.leftOut > 0)
        parts << QCoreApplication::translate("ImportWords", "%1 个不是文字的文档未导入")
                     .arg(report.leftOut);
    if (parts.isEmpty())
        return {};
    // With 12 pictures and 2 documents left out, both parts follow the path, joined by one comma.
    return QStringLiteral("%1: %2").arg(
        path, parts.join(QCoreApplication::translate("ImportWords", "，")));
}

QString SiteLinesReport(const textcleanup::Dropped& dropped, const QString& path) {
    if (dropped.count == 0)
        return {};
    QString text = QCoreApplication::translate("ImportWords", "%1: 删除网站广告 %2 处")
                       .arg(path)
                       .arg(dropped.count);
    for (const QString& line : dropped.lines)
        text += QStringLiteral("\n  ") + line;
    // count may exceed the lines kept in the list. With 50 dropped and 20 listed, the text ends in
    // "共 50 处"; when all are listed, the first line's count is enough.
    if (dropped.count > dropped.lines.size())
        text += QCoreApplication::translate("ImportWords", "\n  … 共 %1 处").arg(dropped.count);
    return text;
}

} // namespace importwords
