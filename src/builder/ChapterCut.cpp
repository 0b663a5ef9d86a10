#include "ChapterCut.h"

namespace chaptercut {

QString PartTitle(const QString& title, int part) {
    return QStringLiteral("%1 (%2)").arg(title).arg(part);
}

namespace {

// The piece [from, to) without the line break where it is cut.
QStringView Piece(const QString& text, qsizetype from, qsizetype to) {
    QStringView piece = QStringView(text).mid(from, to - from);
    if (to < text.size() && piece.endsWith(u'\n'))
        piece.chop(1);
    return piece;
}

// The largest of candidates[low..high) (increasing ends) whose piece from
// `from` fits; low - 1 when none does.
qsizetype LargestFitting(const QString& text, qsizetype from, const std::vector<qsizetype>& ends,
                         qsizetype low, qsizetype high,
                         const std::function<bool(QStringView)>& fits) {
    qsizetype best = low - 1;
    while (low < high) {
        const qsizetype middle = low + (high - low) / 2;
        if (fits(Piece(text, from, ends[size_t(middle)]))) {
            best = middle;
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return best;
}

} // namespace

std::vector<QString> Cut(const QString& text, const std::function<bool(QStringView)>& fits) {
    std::vector<qsizetype> paragraphEnds;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == u'\n')
            paragraphEnds.push_back(i + 1);
    if (paragraphEnds.empty() || paragraphEnds.back() != text.size())
        paragraphEnds.push_back(text.size());

    std::vector<QString> parts;
    size_t next = 0; // the first paragraph end after `from`
    for (qsizetype from = 0; from < text.size();) {
        const qsizetype found = LargestFitting(text, from, paragraphEnds, qsizetype(next),
                                               qsizetype(paragraphEnds.size()), fits);
        qsizetype to;
        if (found >= qsizetype(next)) {
            to = paragraphEnds[size_t(found)];
            next = size_t(found) + 1;
        } else {
            // One paragraph alone is too much: cut it between characters,
            // never inside a surrogate pair.
            std::vector<qsizetype> characterEnds;
            for (qsizetype i = from + 1; i < paragraphEnds[next]; ++i)
                if (!text[i].isLowSurrogate())
                    characterEnds.push_back(i);
            const qsizetype inside =
                LargestFitting(text, from, characterEnds, 0, qsizetype(characterEnds.size()), fits);
            if (inside < 0)
                return {};
            to = characterEnds[size_t(inside)];
        }
        parts.push_back(Piece(text, from, to).toString());
        from = to;
    }
    return parts;
}

} // namespace chaptercut
