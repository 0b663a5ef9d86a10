#include "ChapterFile.h"

#include "CodePage.h"
#include "File.h"
#include "FileException.h"

#include <algorithm>

#include <algorithm>

namespace chapterfile {

QString Name(int index) {
    return QStringLiteral(".//%1.dat").arg(index);
}

QString WithCrLf(const QString& text) {
    QString out;
    WithCrLf(text, out);
    return out;
}

void WithCrLf(const QString& text, QString& out) {
    // Room for the worst case, every character a break that becomes two;
    // written through a pointer, run by run, then cut to size.
    out.resize(2 * text.size());
    QChar* o = out.data();
    const QChar* p = text.constData();
    const QChar* const end = p + text.size();
    while (p < end) {
        const QChar* const run = p;
        while (p < end && *p != u'\r' && *p != u'\n' && *p != QChar(0x2028) && *p != QChar(0x2029))
            ++p;
        o = std::copy(run, p, o);
        if (p == end)
            break;
        if (*p == u'\r' && p + 1 < end && p[1] == u'\n')
            ++p;
        ++p;
        *o++ = u'\r';
        *o++ = u'\n';
    }
    out.resize(o - out.constData());
}

QByteArray Encode(const QString& text) {
    return codepage::ToAnsi(WithCrLf(text));
}

qint64 StoredSizeBound(QStringView text) {
    qint64 bound = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        bound += u < 0x80 ? (u == u'\n' || u == u'\r' ? 2 : 1) : 4;
    }
    return bound;
}

QString Decode(const QByteArray& bytes) {
    QString text = codepage::FromAnsi(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

void Write(int index, const QString& text) {
    CFile file(Name(index), CFile::modeCreate | CFile::modeWrite);
    file.Write(Encode(text));
    file.Close();
}

QString Read(int index) {
    CFile file(Name(index), CFile::modeRead);
    const QByteArray bytes = file.ReadAll();
    file.Close();
    return Decode(bytes);
}

void CreateEmpty(int index) {
    CFile file(Name(index), CFile::modeCreate | CFile::modeWrite);
    file.Close();
}

namespace {

// One step of a rewrite: write position `index` with `text`, or remove it
// when `text` is null.
void Apply(int index, const QString& text) {
    if (text.isNull())
        CFile::Remove(Name(index));
    else
        Write(index, text);
}

QString At(const QStringList& texts, int index) {
    // A position past the list has no file; an empty chapter's text is
    // empty but not null.
    return index < texts.size() ? (texts.at(index).isNull() ? QStringLiteral("") : texts.at(index))
                                : QString();
}

} // namespace

void Rewrite(const QStringList& before, const QStringList& after) {
    const int count = std::max(before.size(), after.size());
    int done = 0;
    try {
        for (; done < count; ++done) {
            if (done >= before.size() || done >= after.size() || before.at(done) != after.at(done))
                Apply(done, At(after, done));
        }
    } catch (const CFileException&) {
        // Back to `before`, as far as the files let us; the texts are still
        // all in memory.
        for (int i = 0; i < done; ++i) {
            if (i >= before.size() || i >= after.size() || before.at(i) != after.at(i)) {
                try {
                    Apply(i, At(before, i));
                } catch (const CFileException&) {
                }
            }
        }
        throw;
    }
}

} // namespace chapterfile
