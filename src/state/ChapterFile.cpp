/*
 * Turns chapter text into the bytes of a numbered working file and back, and measures texts
 * without converting them. Write goes through Encode, which makes every break CR LF before the
 * code page conversion; Read hands the bytes to Decode, which undoes the breaks. A lone CR or a
 * Unicode separator therefore comes back as a plain line break.
 */
#include "ChapterFile.h"

#include "CodePage.h"
#include "File.h"
#include "FileException.h"

#include <algorithm>
#include <cstdio>

namespace chapterfile {

qint64 Utf8Bytes(QStringView text) {
    qint64 bytes = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u < 0x80) {
            bytes += 1;
        } else if (u < 0x800) {
            bytes += 2;
        } else if (QChar::isHighSurrogate(u) && i + 1 < text.size() &&
                   text[i + 1].isLowSurrogate()) {
            bytes += 4;
            ++i;
        } else {
            // A surrogate without its partner lands here too: Qt writes it as U+FFFD, also three
            // bytes.
            bytes += 3;
        }
    }
    return bytes;
}

QString Name(int index) {
    return QString::fromLatin1(OsName(index).c_str());
}

OsName::OsName(int index) {
    std::snprintf(text, sizeof text, ".//%d.dat", index);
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
        // CR LF counts as one break; without this skip it would come out as two.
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
        // A CR LF pair counts four though two are stored, and a surrogate pair eight, so the sum
        // can only err upwards. For "a", a line break and "中" it is 1 + 2 + 4 = 7.
        bound += u < 0x80 ? (u == u'\n' || u == u'\r' ? 2 : 1) : 4;
    }
    return bound;
}

bool WithinBound(QStringView text, qint64 limit) {
    // With a limit of 200000, a text of up to 50000 units passes without being scanned.
    return 4 * qint64(text.size()) <= limit || StoredSizeBound(text) <= limit;
}

QString Decode(const QByteArray& bytes) {
    QString text = codepage::FromAnsi(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The decoder reserves a unit per byte; a chapter kept in the book
    // needs about half of that.
    text.squeeze();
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

} // namespace chapterfile
