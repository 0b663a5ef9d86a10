#include "ChapterFile.h"

#include "CodePage.h"
#include "File.h"

#include <QRegularExpression>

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

} // namespace chapterfile
