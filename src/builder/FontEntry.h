#pragma once

#include "BookValues.h"

#include <QByteArray>
#include <QString>

#include <set>
#include <vector>

// MakeOutcome holds this header's Lacking: the refusal is declared only.
struct MakeRefused;

// The package's entry "font": the glyphs the book's font choice carries for
// the characters of the package's own chapters (see CarriedFont). A book with
// the phone's font gets no entry, so its package stays as it always was.
namespace fontentry {

inline constexpr char kEntryName[] = "font";

enum class Refusal {
    None,
    NoChineseFont,  // no font file chosen and none installed has Chinese characters
    UnreadableFont, // the chosen file is not a font FreeType reads
    TooManyGlyphs,  // more glyphs than the reader's heap budget holds
    OverLimit,      // the glyphs alone do not fit the package's size limit
};

struct Outcome {
    Refusal refusal = Refusal::None;
    QString fontFile;  // the file rendered from
    int glyphs = 0;    // characters carried
    qint64 bytes = 0;  // the entry's length (0: no entry)
    qint64 packed = 0; // what it adds to the archive, deflated
    int limitKb = 0;   // the package's limit, for OverLimit
    // Characters the font file has no glyph for: the phone's font draws them.
    std::vector<char32_t> missing;
};

// Adds the characters of one of the package's texts its font choice carries.
void AddCharacters(const BookValues& book, const QString& text, std::set<char32_t>& codes);

// A character the preset's phones likely lack, where it first stands.
struct Lacking {
    char32_t code = 0;
    int chapter = 0; // as the book's list numbers it
    int line = 0;    // from 1
};

// With the phone's font and a preset whose phones have only GB2312, adds the
// characters of one chapter they lack that are not in seen yet.
void AddLacking(const BookValues& book, const QString& text, int chapter, std::set<char32_t>& seen,
                std::vector<Lacking>& lacking);

// What one glyph of the book's font choice adds to a package's font entry,
// deflated, measured on a few hundred of the sample's codes;
// 0 when it carries none. *headers gets what the entry costs besides its
// glyphs.
qint64 GlyphBytes(const BookValues& book, const std::set<char32_t>& sample, qint64* headers);

// Renders codes from the book's font and writes the entry to path; an
// outcome with a refusal writes nothing.
Outcome Write(const BookValues& book, const std::set<char32_t>& codes, const QString& path);

// The make's refusal for an outcome with one, with its numbers.
MakeRefused Refused(const Outcome& outcome);

} // namespace fontentry
