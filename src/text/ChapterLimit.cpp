#include "ChapterLimit.h"

#include "ChapterFile.h"
#include "TextLines.h"

#include <QStringView>

#include <functional>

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

// The stored form's bytes of the character at line[at], which takes `units`
// UTF-16 units, read from its form at stored[byte]. A line break becomes
// CR LF; everything else is one GB18030 character: one byte below 0x80, four
// when the second byte is a digit, else two.
qsizetype StoredCharBytes(QStringView line, qsizetype at, const QByteArray& stored, qsizetype byte,
                          qsizetype& units) {
    const QChar c = line[at];
    units = c.isHighSurrogate() && at + 1 < line.size() && line[at + 1].isLowSurrogate() ? 2 : 1;
    if (c == u'\r' || c == QChar(0x2028) || c == QChar(0x2029))
        return 2;
    if (static_cast<unsigned char>(stored[byte]) < 0x80)
        return 1;
    const auto second = static_cast<unsigned char>(stored[byte + 1]);
    return second >= 0x30 && second <= 0x39 ? 4 : 2;
}

// Cuts one line (no LF in it) that alone is over the limit into pieces
// within it. The line's stored form is made once, a window at a time, and
// walked character by character, so the cut is linear in the line.
bool CutLine(QStringView line, std::vector<QString>& parts, const std::function<bool()>& stop) {
    QByteArray stored;     // the stored form of line[start, start + encoded)
    qsizetype start = 0;   // where the piece being cut starts
    qsizetype encoded = 0; // units of the line from start that stored holds
    for (;;) {
        if (stop && stop())
            return false;
        // Every character takes at least a byte: a window one unit longer
        // than the limit holds the piece, and tells when the rest fits.
        qsizetype end = qMin(line.size(), start + kLimit + 1);
        if (end < line.size() && line[end - 1].isHighSurrogate() && line[end].isLowSurrogate())
            ++end; // whole characters, so the windows' forms add up to the line's
        if (start + encoded < end) {
            stored +=
                chapterfile::Encode(line.sliced(start + encoded, end - start - encoded).toString());
            encoded = end - start;
        }
        if (stored.size() <= kLimit)
            break;
        // The longest start within the limit.
        qsizetype cut = 0, bytes = 0, units = 0;
        for (;;) {
            const qsizetype size = StoredCharBytes(line, start + cut, stored, bytes, units);
            if (bytes + size > kLimit)
                break;
            bytes += size;
            cut += units;
        }
        if (line[start + cut].isLowSurrogate())
            --cut;
        // Rather after a sentence end within the last quarter of the piece.
        for (qsizetype i = cut; i > cut * 3 / 4; --i) {
            if (EndsSentence(line[start + i - 1])) {
                cut = i;
                break;
            }
        }
        qsizetype cutBytes = 0;
        for (qsizetype at = 0; at < cut; at += units)
            cutBytes += StoredCharBytes(line, start + at, stored, cutBytes, units);
        parts.push_back(line.sliced(start, cut).toString());
        stored.remove(0, cutBytes);
        start += cut;
        encoded -= cut;
    }
    parts.push_back(line.sliced(start).toString());
    return true;
}

// The text cut at line ends into parts whose stored forms are within the
// limit. The k-th line break of the text is the k-th LF of its stored form:
// GB18030 never uses the byte 0x0A inside a character. False when `stop`
// ended it.
bool CutText(const QString& text, std::vector<QString>& parts, const std::function<bool()>& stop) {
    const QByteArray stored = chapterfile::Encode(text);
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
                if (!CutLine(QStringView(text).mid(partChar, endChar - partChar), parts, stop))
                    return false;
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
    return true;
}

} // namespace

bool FitsLimit(const QString& text) {
    return chapterfile::StoredSizeBound(text) <= kLimit || StoredSize(text) <= kLimit;
}

std::vector<Chapter> FitChapters(std::vector<Chapter> chapters, const std::function<bool()>& stop) {
    std::vector<Chapter> fitted;
    fitted.reserve(chapters.size());
    for (Chapter& chapter : chapters) {
        if (FitsLimit(chapter.text)) {
            fitted.push_back(std::move(chapter));
            continue;
        }
        std::vector<QString> parts;
        if (!CutText(chapter.text, parts, stop))
            return {};
        for (size_t i = 0; i < parts.size(); ++i)
            fitted.push_back({QStringLiteral("%1 (%2)").arg(chapter.title).arg(i + 1), parts[i]});
    }
    return fitted;
}

} // namespace chapterlimit
