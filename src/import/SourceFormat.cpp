/*
 * Decides what kind of source a file is and supplies the reader for it. Identify looks at the
 * content first, a zip's entry names or the opening markup of other files, and falls back on the
 * file name when the content cannot be examined. IsImportable builds on both tests and adds a MIME
 * check for plain text. ReadFileBytes is separate: a bounded read of a whole file that can be
 * stopped between blocks.
 */
#include "SourceFormat.h"

#include "EpubReader.h"
#include "Fb2Reader.h"
#include "File.h"
#include "HtmlReader.h"
#include "TextReader.h"
#include "ZipEntries.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMimeDatabase>

namespace sourceformat {

namespace {

// The first bytes looked at.
constexpr qint64 kHeadBytes = 4096;

// Text is also the answer for an unknown extension, so callers cannot take it as proof of a text
// file.
Format ByName(const QString& path) {
    const QString name = QFileInfo(path).fileName().toLower();
    if (name.endsWith(QLatin1String(".epub")))
        return Format::Epub;
    if (name.endsWith(QLatin1String(".fb2")) || name.endsWith(QLatin1String(".fb2.zip")))
        return Format::Fb2;
    if (name.endsWith(QLatin1String(".html")) || name.endsWith(QLatin1String(".htm")) ||
        name.endsWith(QLatin1String(".xhtml")))
        return Format::Html;
    return Format::Text;
}

// A zip is an EPUB when it holds a container (or says so in its mimetype),
// an FB2 when it holds an .fb2.
Format ZipFormat(const QString& path) {
    // Any refusal from open, not just a broken zip, leads to the name. A damaged "a.epub" thus
    // still goes to the EPUB reader instead of being decoded as text.
    ZipEntries zip;
    if (zip.open(path))
        return ByName(path);
    if (zip.contains(QStringLiteral("META-INF/container.xml")) ||
        zip.contains(QStringLiteral("mimetype")))
        return Format::Epub;
    for (const QString& name : zip.names())
        if (name.endsWith(QLatin1String(".fb2"), Qt::CaseInsensitive))
            return Format::Fb2;
    return ByName(path);
}

// The head as ASCII lower case, after a byte-order mark; UTF-16 is read as
// its low bytes.
QByteArray Markup(QByteArray head) {
    if (head.startsWith("\xEF\xBB\xBF"))
        head.remove(0, 3);
    else if (head.startsWith("\xFF\xFE") || head.startsWith("\xFE\xFF"))
        head.removeIf([](char c) { return c == 0; });
    return head.trimmed().toLower();
}

} // namespace

Format Identify(const QString& path) {
    const QFileInfo info(path);
    // Missing paths and folders stop here as well as pipes, which would block on open until a
    // writer came.
    if (!info.isFile())
        return ByName(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ByName(path);
    const QByteArray head = file.read(kHeadBytes);
    if (ZipEntries::LooksLikeZip(head))
        return ZipFormat(path);
    const QByteArray markup = Markup(head);
    // The markup must come first: a text that only mentions <html> further on stays Text. A root
    // tag beyond the first kHeadBytes is not seen.
    if (markup.startsWith('<')) {
        if (markup.contains("<fictionbook"))
            return Format::Fb2;
        if (markup.contains("<html") || markup.startsWith("<!doctype html"))
            return Format::Html;
    }
    return Format::Text;
}

bool IsImportable(const QString& path) {
    const QFileInfo file(path);
    if (file.isDir())
        return false;
    // The name is tried first, so a known extension is accepted without opening the file.
    if (ByName(path) != Format::Text || Identify(path) != Format::Text)
        return true;
    if (file.suffix().compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0)
        return true;
    // Only a regular file's content is looked at: opening a FIFO to read it
    // would wait for a writer.
    return QMimeDatabase()
        .mimeTypeForFile(file, file.isFile() ? QMimeDatabase::MatchDefault
                                             : QMimeDatabase::MatchExtension)
        .inherits(QStringLiteral("text/plain"));
}

// The patterns repeat the extensions in ByName and in bookimport::BaseName; a new format has to be
// added in all three.
QString FileDialogFilter() {
    return QCoreApplication::translate(
        "SourceFormat", "电子书和文本 (*.txt *.epub *.fb2 *.fb2.zip *.html *.htm *.xhtml);;"
                        "文本文件 (*.txt);;所有文件 (*)");
}

std::unique_ptr<BookReader> ReaderFor(Format format) {
    switch (format) {
    case Format::Epub:
        return std::make_unique<EpubReader>();
    case Format::Fb2:
        return std::make_unique<Fb2Reader>();
    case Format::Html:
        return std::make_unique<HtmlReader>();
    // Leaves the switch for the final return, so the function has a result on every path. With no
    // default, compilers can warn when a new Format is not handled.
    case Format::Text:
        break;
    }
    return std::make_unique<TextReader>();
}

ImportRefusal ReadFileBytes(const QString& path, qint64 most, const std::function<bool()>& stop,
                            QByteArray& bytes) {
    CFile file(path, CFile::modeRead | CFile::shareDenyWrite);
    constexpr qint64 kBlock = 1024 * 1024;
    bytes.clear();
    for (;;) {
        if (stop && stop())
            return {ImportRefusal::Kind::Cancelled, {}, {}};
        const qsizetype had = bytes.size();
        // Grown by a full block, then cut back to what arrived; a read of zero bytes is the end of
        // the file.
        bytes.resize(had + kBlock);
        const qint64 got = file.Read(bytes.data() + had, kBlock);
        bytes.resize(had + got);
        if (got == 0)
            return {};
        // Checked after each block, so memory passes `most` by one block at the most, and a file
        // of exactly `most` bytes is accepted. Here `bytes` is emptied, but on Cancelled it keeps
        // what was read.
        if (bytes.size() > most) {
            bytes = QByteArray();
            return {ImportRefusal::Kind::TooLarge, {}, {}};
        }
    }
}

} // namespace sourceformat
