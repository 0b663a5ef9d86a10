#include "ChapterFile.h"

#include "CodePage.h"
#include "File.h"
#include "FileException.h"

#include <QRegularExpression>

#include <algorithm>

namespace chapterfile {

QString Name(int index) {
    return QStringLiteral(".//%1.dat").arg(index);
}

QByteArray Encode(const QString& text) {
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r|\u2029|\u2028"));
    QString normalized = text;
    normalized.replace(lineBreak, QStringLiteral("\r\n"));
    return codepage::ToAnsi(normalized);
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
