#include "ChapterInput.h"

#include "CodePage.h"

namespace {

std::optional<QString> Decode(const QByteArray& bytes, const char* encoding) {
    const auto utf8 = codepage::Convert(bytes, encoding, "UTF-8");
    if (!utf8)
        return std::nullopt;
    QString text = QString::fromUtf8(*utf8);
    // A byte-order mark is no part of the text.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

} // namespace

std::optional<QString> DecodeChapterInput(const QByteArray& bytes, const QByteArray& encoding) {
    if (!encoding.isEmpty())
        return Decode(bytes, encoding.constData());
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return Decode(bytes.mid(3), "UTF-8");
    if (bytes.startsWith("\xFF\xFE"))
        return Decode(bytes.mid(2), "UTF-16LE");
    if (bytes.startsWith("\xFE\xFF"))
        return Decode(bytes.mid(2), "UTF-16BE");
    if (auto text = Decode(bytes, "UTF-8"))
        return text;
    return Decode(bytes, codepage::kAnsi);
}
