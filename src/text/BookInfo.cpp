/*
 * Guesses a book's name and author from the first lines of its text, falling back to the file name
 * for the book name. FindBookInfo walks the lines and keeps the first name and the first author it
 * finds, each on its own. Candidates pass through Cleaned, whose empty result means nothing was
 * found, so the search goes on with the next line. Lines that mention a download site are not used
 * for the name.
 */
#include "BookInfo.h"

#include <QFileInfo>
#include <QStringList>

namespace bookinfo {

namespace {

bool IsControl(QChar c) {
    return c.category() == QChar::Other_Control;
}

// A found value: without blanks around it, and none when it is empty, too
// long or holds a control character.
QString Cleaned(QStringView value) {
    value = value.trimmed();
    if (value.isEmpty() || value.size() > kMaxFound)
        return QString();
    for (const QChar c : value) {
        if (IsControl(c))
            return QString();
    }
    return value.toString();
}

// Takes the first opening mark and the nearest closing one after it: "《甲》与《乙》" gives 甲. Both must
// stand on the same line.
QString NameIn(QStringView line) {
    const qsizetype open = line.indexOf(QChar(u'《'));
    if (open < 0)
        return QString();
    const qsizetype close = line.indexOf(QChar(u'》'), open + 1);
    return close < 0 ? QString() : Cleaned(line.mid(open + 1, close - open - 1));
}

QString AuthorIn(QStringView line) {
    static const QString kLabel = QStringLiteral("作者");
    const qsizetype at = line.indexOf(kLabel);
    if (at < 0)
        return QString();
    QStringView rest = line.mid(at + kLabel.size());
    if (rest.startsWith(QChar(u'：')) || rest.startsWith(QLatin1Char(':')))
        rest = rest.mid(1);
    else
        return QString();
    // Blanks after the colon go first; otherwise a wide blank there would end the author before it
    // began.
    rest = rest.trimmed();
    // "作者：某某　状态：完结": the author ends at a wide blank, a tab or two blanks.
    qsizetype end = rest.size();
    for (qsizetype i = 0; i < rest.size(); ++i) {
        if (rest[i] == QChar(0x3000) || rest[i] == QLatin1Char('\t') ||
            rest.mid(i).startsWith(QLatin1String("  "))) {
            end = i;
            break;
        }
    }
    return Cleaned(rest.first(end));
}

} // namespace

bool MentionsSite(QStringView line) {
    static const QStringList kMarks{
        QStringLiteral("www."),    QStringLiteral("http"),    QStringLiteral(".com"),
        QStringLiteral(".net"),    QStringLiteral(".org"),    QStringLiteral("书库"),
        QStringLiteral("書庫"),    QStringLiteral("小说网"),  QStringLiteral("小說網"),
        QStringLiteral("TXT下载"), QStringLiteral("txt下载"), QStringLiteral("电子书下载")};
    for (const QString& mark : kMarks) {
        if (line.contains(mark, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

Found FindBookInfo(QStringView text, const QString& filePath) {
    Found found;
    qsizetype start = 0;
    // An empty text still gives one empty line, and a text ending in a break gives an empty last
    // one; both are harmless.
    for (int line = 0; line < kHeadLines && start <= text.size(); ++line) {
        qsizetype end = start;
        while (end < text.size() && text[end] != QLatin1Char('\n') &&
               text[end] != QLatin1Char('\r'))
            ++end;
        const QStringView current = text.mid(start, end - start);
        if (found.name.isEmpty()) {
            if (MentionsSite(current)) {
                // A title mark on a site's line may be the real name or an advertisement, so the
                // result is marked uncertain, and stays so even if a later line supplies a name.
                found.uncertain = found.uncertain || current.contains(QChar(u'《'));
            } else if (found.name = NameIn(current); !found.name.isEmpty()) {
                found.nameLine = line + 1;
            }
        }
        if (found.author.isEmpty())
            found.author = AuthorIn(current);
        // Steps over the LF of a CR LF, which would otherwise count as an extra empty line and use
        // up one of kHeadLines.
        if (end < text.size() && text[end] == QLatin1Char('\r') && end + 1 < text.size() &&
            text[end + 1] == QLatin1Char('\n'))
            ++end;
        start = end + 1;
    }
    if (found.name.isEmpty()) {
        // Only the last suffix is dropped: "a.b.txt" gives "a.b". nameLine is not set here, since
        // the name stands on no line of the text.
        found.name = Cleaned(QFileInfo(filePath).completeBaseName());
        found.uncertain = found.uncertain || MentionsSite(found.name);
    }
    return found;
}

QString AuthorComment(const QString& author) {
    return author.isEmpty() ? QString() : QStringLiteral("作者：") + author;
}

} // namespace bookinfo
