/*
 * Holds a bitmap font in several faces and converts it to and from one binary entry. entry and
 * FromEntry are mirror images and must change together: a flags byte, the headers of all faces,
 * then for each face its codes, advances and cells. Glyphs must be in ascending order of code,
 * since both the lookup and the split into one-unit and two-unit codes depend on it.
 */
#include "CarriedFont.h"

#include <QDataStream>
#include <QIODevice>

#include <algorithm>

const CarriedFont::Glyph* CarriedFont::Face::find(char32_t code) const {
    // A binary search, which gives the first glyph not below `code`; that may be a neighbour,
    // hence the comparison before it is returned.
    const auto at = std::lower_bound(glyphs.begin(), glyphs.end(), code,
                                     [](const Glyph& g, char32_t c) { return g.code < c; });
    return at != glyphs.end() && at->code == code ? &*at : nullptr;
}

bool CarriedFont::Face::pixel(const Glyph& glyph, int x, int y) const {
    // One bit per pixel, the leftmost in the highest bit. With rowBytes 2, x = 10 and y = 3 give
    // byte 3 * 2 + 1 = 7 and a shift of 7 - 2 = 5. The caller keeps x and y inside the cell.
    const int byte = y * rowBytes + x / 8;
    return (uchar(glyph.cell.at(byte)) >> (7 - x % 8)) & 1;
}

bool CarriedFont::isEmpty() const {
    return std::all_of(faces.begin(), faces.end(), [](const Face& f) { return f.glyphs.empty(); });
}

// The largest face's count, not the sum over the faces.
int CarriedFont::glyphCount() const {
    int most = 0;
    for (const Face& face : faces)
        most = qMax(most, int(face.glyphs.size()));
    return most;
}

namespace {
// Codes above 0xFFFF need two UTF-16 units, a surrogate pair.
bool IsPair(char32_t code) {
    return code > 0xFFFF;
}
} // namespace

QByteArray CarriedFont::entry() const {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << quint8(ownLineHeight ? 1 : 0);
    for (const Face& face : faces) {
        const auto pairs = std::count_if(face.glyphs.begin(), face.glyphs.end(),
                                         [](const Glyph& g) { return IsPair(g.code); });
        // Height, row width and advance have one byte each and the counts two, so larger values
        // would be cut off. QDataStream writes the numbers big-endian by default.
        out << quint8(face.lineHeight) << quint8(face.rowBytes)
            << quint16(face.glyphs.size() - size_t(pairs)) << quint16(pairs);
    }
    for (const Face& face : faces) {
        // Codes ascend, so the characters of the basic plane come first.
        for (const Glyph& g : face.glyphs) {
            if (IsPair(g.code)) {
                // U+20000 leaves v = 0x10000, written as 0xD840 and 0xDC00; FromEntry computes
                // 0x10000 + (0x40 << 10) and has 0x20000 again.
                const char32_t v = g.code - 0x10000;
                out << quint16(0xD800 + (v >> 10)) << quint16(0xDC00 + (v & 0x3FF));
            } else {
                out << quint16(g.code);
            }
        }
        for (const Glyph& g : face.glyphs)
            out << quint8(g.advance);
        // Raw bytes without a length: the reader expects lineHeight * rowBytes for each glyph, so
        // every cell must have exactly that size.
        for (const Glyph& g : face.glyphs)
            out.writeRawData(g.cell.constData(), int(g.cell.size()));
    }
    return bytes;
}

std::optional<CarriedFont> CarriedFont::FromEntry(const QByteArray& bytes) {
    QDataStream in(bytes);
    CarriedFont font;
    quint8 flags = 0;
    in >> flags;
    // Only the lowest bit is used; the others are ignored.
    font.ownLineHeight = flags & 1;
    std::array<int, kSizeCount> counts{};
    std::array<int, kSizeCount> pairs{};
    for (int s = 0; s < kSizeCount; ++s) {
        quint8 height = 0, rowBytes = 0;
        quint16 bmp = 0, pair = 0;
        in >> height >> rowBytes >> bmp >> pair;
        font.faces[size_t(s)].lineHeight = height;
        font.faces[size_t(s)].rowBytes = rowBytes;
        counts[size_t(s)] = bmp + pair;
        pairs[size_t(s)] = pair;
    }
    for (int s = 0; s < kSizeCount; ++s) {
        Face& face = font.faces[size_t(s)];
        const int count = counts[size_t(s)];
        face.glyphs.resize(size_t(count));
        for (int i = 0; i < count; ++i) {
            quint16 unit = 0;
            in >> unit;
            char32_t code = unit;
            // The last `pairs` codes of a face take two units each. With 5 glyphs and 2 pairs,
            // those at index 3 and 4 do.
            if (i >= count - pairs[size_t(s)]) {
                quint16 low = 0;
                in >> low;
                code = 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (low - 0xDC00);
            }
            face.glyphs[size_t(i)].code = code;
        }
        for (Glyph& g : face.glyphs) {
            quint8 advance = 0;
            in >> advance;
            g.advance = advance;
        }
        const int cellBytes = face.lineHeight * face.rowBytes;
        for (Glyph& g : face.glyphs) {
            g.cell.resize(cellBytes);
            // A short read ends the parse at once, before more cells are filled.
            if (in.readRawData(g.cell.data(), cellBytes) != cellBytes)
                return std::nullopt;
        }
    }
    // The numbers above are read unchecked because the stream remembers a failure, so one test at
    // the end catches them. Bytes left over are refused as well.
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return std::nullopt;
    return font;
}
