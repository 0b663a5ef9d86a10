/*
 * Joins the chapters into one string, then turns it into bytes by one of two routes, depending on
 * the encoding; writing to a file goes through the same conversion first.
 */
#include "TextExport.h"

#include "AtomicWrite.h"
#include "ChapterFile.h"
#include "TextLines.h"

namespace textexport {

QByteArray ExportText(const std::vector<Chapter>& chapters, Encoding encoding) {
    QString text;
    for (const Chapter& chapter : chapters) {
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += chapter.title + QLatin1Char('\n') + chapter.text + QLatin1Char('\n');
    }
    if (encoding == Encoding::Gb18030)
        return chapterfile::Encode(text);
    // Without this, a CR LF already in a chapter would become CR CR LF below.
    textlines::NormalizeLineBreaks(text);
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text.toUtf8();
}

void WriteExport(const QString& path, const std::vector<Chapter>& chapters, Encoding encoding) {
    WriteFileAtomically(path, ExportText(chapters, encoding));
}

} // namespace textexport
