#include "ChapterLimit.h"

#include "ChapterFile.h"
#include "TextLines.h"

#include <QStringView>

namespace chapterlimit {

namespace {

constexpr qsizetype kLimit = chapterfile::kMaxChapterBytes;

qsizetype StoredSize(QStringView text) {
    return chapterfile::Encode(text.toString()).size();
}

bool EndsSentence(QChar c) {
    static const QString kEnds = QStringLiteral("。！？…”」』.!?");
    return kEnds.contains(c);
}

// Cuts one line that alone is over the limit into pieces within it.
void CutLine(QStringView line, std::vector<QString>& parts) {
    while (StoredSize(line) > kLimit) {
        // The longest start within the limit, by halving.
        qsizetype low = 1, high = line.size();
        while (low < high) {
            const qsizetype mid = (low + high + 1) / 2;
            if (StoredSize(line.first(mid)) <= kLimit)
                low = mid;
            else
                high = mid - 1;
        }
        qsizetype cut = low;
        if (line[cut].isLowSurrogate())
            --cut;
        // Rather after a sentence end within the last quarter of the piece.
        for (qsizetype i = cut; i > cut * 3 / 4; --i) {
            if (EndsSentence(line[i - 1])) {
                cut = i;
                break;
            }
        }
        parts.push_back(line.first(cut).toString());
        line = line.mid(cut);
    }
    parts.push_back(line.toString());
}

// The text cut at line ends into parts whose stored forms are within the
// limit. The k-th line break of the text is the k-th LF of its stored form:
// GB18030 never uses the byte 0x0A inside a character.
std::vector<QString> CutText(const QString& text) {
    const QByteArray stored = chapterfile::Encode(text);
    std::vector<QString> parts;
    qsizetype partByte = 0, partChar = 0;   // where the current part starts
    qsizetype fitByte = -1, fitChar = -1;   // the last line end that keeps it within the limit
    qsizetype lineByte = -1, lineChar = -1; // the line end being looked at
    auto addPart = [&](qsizetype endChar) {
        const QString part =
            textlines::TrimBlankLines(QStringView(text).mid(partChar, endChar - partChar));
        if (!part.isEmpty())
            parts.push_back(part);
    };
    for (;;) {
        lineChar = text.indexOf(QLatin1Char('\n'), lineChar + 1);
        lineByte = stored.indexOf('\n', lineByte + 1);
        const bool last = lineChar < 0;
        const qsizetype endChar = last ? text.size() : lineChar;
        const qsizetype endByte = last ? stored.size() : lineByte - 1; // before the CR
        while (endByte - partByte > kLimit) {
            if (fitChar < 0) {
                // One line alone is over the limit.
                CutLine(QStringView(text).mid(partChar, endChar - partChar), parts);
                partChar = endChar + 1;
                partByte = endByte + 2;
                break;
            }
            addPart(fitChar);
            partChar = fitChar + 1;
            partByte = fitByte + 2;
            fitChar = fitByte = -1;
        }
        if (partChar <= endChar && endByte - partByte <= kLimit) {
            fitChar = endChar;
            fitByte = endByte;
        }
        if (last)
            break;
    }
    if (partChar < text.size())
        addPart(text.size());
    return parts;
}

} // namespace

bool FitsLimit(const QString& text) {
    return chapterfile::StoredSizeBound(text) <= kLimit || StoredSize(text) <= kLimit;
}

std::vector<Chapter> FitChapters(std::vector<Chapter> chapters) {
    std::vector<Chapter> fitted;
    fitted.reserve(chapters.size());
    for (Chapter& chapter : chapters) {
        if (FitsLimit(chapter.text)) {
            fitted.push_back(std::move(chapter));
            continue;
        }
        const std::vector<QString> parts = CutText(chapter.text);
        for (size_t i = 0; i < parts.size(); ++i)
            fitted.push_back({QStringLiteral("%1 (%2)").arg(chapter.title).arg(i + 1), parts[i]});
    }
    return fitted;
}

} // namespace chapterlimit
