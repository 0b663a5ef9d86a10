#include "ChapterLimit.h"

#include "ChapterFile.h"
#include "TextLines.h"

#include <QStringView>

#include <functional>
#include <optional>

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
    // Read within the form even were it not the text's.
    if (byte + 1 >= stored.size() || static_cast<unsigned char>(stored[byte]) < 0x80)
        return 1;
    const auto second = static_cast<unsigned char>(stored[byte + 1]);
    return second >= 0x30 && second <= 0x39 ? 4 : 2;
}

// The stored form of the whole text, made a block at a time so that `stop`
// is asked often; nothing when it said stop. A block never ends between CR
// and LF or inside a surrogate pair, so the blocks' forms add up to the
// text's.
std::optional<QByteArray> StoredForm(const QString& text, const std::function<bool()>& stop) {
    constexpr qsizetype kBlock = 1 << 20;
    QByteArray stored;
    stored.reserve(2 * text.size()); // a Chinese text's size; grown when more
    for (qsizetype start = 0; start < text.size();) {
        if (stop && stop())
            return std::nullopt;
        qsizetype end = qMin(text.size(), start + kBlock);
        if (end < text.size() && ((text[end - 1] == u'\r' && text[end] == u'\n') ||
                                  (text[end - 1].isHighSurrogate() && text[end].isLowSurrogate())))
            ++end;
        stored += chapterfile::Encode(text.sliced(start, end - start));
        start = end;
    }
    return stored;
}

// Cuts one line (no LF in it) that alone is over the limit into pieces
// within it, walking its stored form (from stored[byte]) character by
// character once: the cut is linear in the line. False when `stop` ended it.
bool CutLine(QStringView line, const QByteArray& stored, qsizetype byte,
             std::vector<QString>& parts, const std::function<bool()>& stop) {
    qsizetype start = 0; // where the piece being cut starts
    for (;;) {
        if (stop && stop())
            return false;
        // The longest start within the limit.
        qsizetype cut = 0, bytes = 0, units = 0;
        while (start + cut < line.size()) {
            const qsizetype size = StoredCharBytes(line, start + cut, stored, byte + bytes, units);
            if (bytes + size > kLimit)
                break;
            bytes += size;
            cut += units;
        }
        if (start + cut == line.size())
            break; // the rest fits
        if (line[start + cut].isLowSurrogate())
            --cut;
        // Rather after a sentence end within the last quarter of the piece.
        for (qsizetype i = cut; i > cut * 3 / 4; --i) {
            if (EndsSentence(line[start + i - 1])) {
                cut = i;
                break;
            }
        }
        parts.push_back(line.sliced(start, cut).toString());
        for (qsizetype at = 0; at < cut; at += units)
            byte += StoredCharBytes(line, start + at, stored, byte, units);
        start += cut;
    }
    parts.push_back(line.sliced(start).toString());
    return true;
}

// The text cut at line ends into parts whose stored forms are within the
// limit. The k-th line break of the text is the k-th LF of its stored form:
// GB18030 never uses the byte 0x0A inside a character. False when `stop`
// ended it.
bool CutText(const QString& text, std::vector<QString>& parts, const std::function<bool()>& stop) {
    const std::optional<QByteArray> form = StoredForm(text, stop);
    if (!form)
        return false;
    const QByteArray& stored = *form;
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
                if (!CutLine(QStringView(text).mid(partChar, endChar - partChar), stored, partByte,
                             parts, stop))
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
    // No character's stored form is shorter than its UTF-16 units.
    if (text.size() > kLimit)
        return false;
    return chapterfile::WithinBound(text, kLimit) || StoredSize(text) <= kLimit;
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
