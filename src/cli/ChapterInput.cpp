#include "ChapterInput.h"

#include "CodePage.h"

namespace {

bool Decode(const QByteArray& bytes, const char* encoding, QString& text) {
    if (!codepage::DecodeInto(bytes, encoding, text))
        return false;
    // A byte-order mark is no part of the text.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return true;
}

} // namespace

bool DecodeChapterInput(const QByteArray& bytes, const QByteArray& encoding, QString& text,
                        QString& tried) {
    auto attempt = [&](const QByteArray& data, const char* name) {
        tried = QString::fromLatin1(name);
        return Decode(data, name, text);
    };
    if (!encoding.isEmpty())
        return attempt(bytes, encoding.constData());
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return attempt(bytes.mid(3), "UTF-8");
    if (bytes.startsWith("\xFF\xFE"))
        return attempt(bytes.mid(2), "UTF-16LE");
    if (bytes.startsWith("\xFE\xFF"))
        return attempt(bytes.mid(2), "UTF-16BE");
    if (attempt(bytes, "UTF-8"))
        return true;
    const bool decoded = attempt(bytes, codepage::kAnsi);
    tried = QStringLiteral("UTF-8 或 %1").arg(QString::fromLatin1(codepage::kAnsi));
    return decoded;
}

std::optional<QString> DecodeChapterInput(const QByteArray& bytes, const QByteArray& encoding) {
    QString text, tried;
    if (!DecodeChapterInput(bytes, encoding, text, tried))
        return std::nullopt;
    return text;
}
