#include "ChapterInput.h"

#include "CodePage.h"

namespace {

std::optional<QString> Decode(const QByteArray& bytes, const char* encoding) {
    std::optional<QString> text = codepage::Decode(bytes, encoding);
    // A byte-order mark is no part of the text.
    if (text && text->startsWith(QChar(0xFEFF)))
        text->remove(0, 1);
    return text;
}

} // namespace

std::optional<QString> DecodeChapterInput(const QByteArray& bytes, const QByteArray& encoding,
                                          QString* tried) {
    auto attempt = [&](const QByteArray& data, const char* name) {
        if (tried)
            *tried = QString::fromLatin1(name);
        return Decode(data, name);
    };
    if (!encoding.isEmpty())
        return attempt(bytes, encoding.constData());
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return attempt(bytes.mid(3), "UTF-8");
    if (bytes.startsWith("\xFF\xFE"))
        return attempt(bytes.mid(2), "UTF-16LE");
    if (bytes.startsWith("\xFE\xFF"))
        return attempt(bytes.mid(2), "UTF-16BE");
    if (auto text = attempt(bytes, "UTF-8"))
        return text;
    const std::optional<QString> text = attempt(bytes, codepage::kAnsi);
    if (tried)
        *tried = QStringLiteral("UTF-8 或 %1").arg(QString::fromLatin1(codepage::kAnsi));
    return text;
}
