#pragma once

#include <QByteArray>

#include <optional>

// The part of a file a request's Range header asks for.
namespace byterange {

struct Range {
    qint64 first = 0;
    qint64 length = 0;
};

struct Answer {
    // Nothing: send the whole file (no Range, one that cannot be read, or
    // several ranges, which a whole file answers as well).
    std::optional<Range> range;
    // A single range that starts beyond the file: 416.
    bool unsatisfiable = false;
};

// Reads "bytes=A-B", "bytes=A-" and "bytes=-N" against a file of `size`
// bytes; B beyond the end is cut to the end.
Answer Parse(const QByteArray& header, qint64 size);

// The Content-Range value of a range, or of a refused one ("bytes */SIZE").
QByteArray ContentRange(const std::optional<Range>& range, qint64 size);

} // namespace byterange
