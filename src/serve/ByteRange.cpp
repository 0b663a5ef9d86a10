/*
 * Turns a Range header into one of three answers: a range that lies within the file, a refusal, or
 * nothing, which means the whole file. Parse checks the form first and the file's size after, so a
 * malformed header is ignored rather than refused. ContentRange then words the range, or the
 * refusal, for the reply.
 */
#include "ByteRange.h"

#include <limits>

namespace byterange {

namespace {

// A decimal of digits only (no sign, no blanks), as the header has it; one
// too large for 64 bits is the largest number (beyond any file).
std::optional<qint64> Number(const QByteArray& text) {
    if (text.isEmpty())
        return std::nullopt;
    for (const char c : text)
        if (c < '0' || c > '9')
            return std::nullopt;
    bool ok = false;
    const qint64 number = text.toLongLong(&ok);
    // With digits alone, the conversion can fail only by overflow.
    return ok ? number : std::numeric_limits<qint64>::max();
}

} // namespace

Answer Parse(const QByteArray& header, qint64 size) {
    const QByteArray value = header.trimmed();
    if (!value.startsWith("bytes="))
        return {};
    const QByteArray byteRange = value.mid(6).trimmed();
    if (byteRange.contains(','))
        return {};
    const qsizetype dash = byteRange.indexOf('-');
    if (dash < 0)
        return {};
    const QByteArray from = byteRange.left(dash).trimmed();
    const QByteArray to = byteRange.mid(dash + 1).trimmed();
    if (from.isEmpty()) {
        // The last N bytes.
        const std::optional<qint64> suffix = Number(to);
        if (!suffix)
            return {};
        if (*suffix == 0 || size == 0)
            return {std::nullopt, true};
        // For 1000 bytes, "-300" gives first 700 and length 300; "-2000" gives the whole file.
        const qint64 length = std::min(*suffix, size);
        return {Range{size - length, length}, false};
    }
    const std::optional<qint64> first = Number(from);
    if (!first)
        return {};
    qint64 last = size - 1;
    if (!to.isEmpty()) {
        const std::optional<qint64> given = Number(to);
        if (!given || *given < *first)
            return {};
        // Cut only after the order check: "2000-3000" of a 1000-byte file must reach the refusal
        // below, not pass as malformed.
        last = std::min(*given, size - 1);
    }
    if (*first >= size)
        return {std::nullopt, true};
    return {Range{*first, last - *first + 1}, false};
}

QByteArray ContentRange(const std::optional<Range>& range, qint64 size) {
    if (!range)
        return "bytes */" + QByteArray::number(size);
    return "bytes " + QByteArray::number(range->first) + '-' +
           QByteArray::number(range->first + range->length - 1) + '/' + QByteArray::number(size);
}

} // namespace byterange
