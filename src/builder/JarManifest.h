#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

// A jar's manifest as the JDK's jar tool reads, merges and writes it.
namespace jarmanifest {

inline const QByteArray kEntryName("META-INF/MANIFEST.MF");
// Far more than any manifest of a reader holds; keeps a damaged archive from
// costing memory.
inline constexpr qint64 kMaxBytes = 1 << 20;

// Name and value, in the order the manifest gives them.
using Attributes = QList<std::pair<QByteArray, QByteArray>>;

struct Manifest {
    Attributes main;
    // The sections after the main one, each starting with its "Name".
    std::vector<Attributes> sections;
};

// Why a manifest cannot be read, as the jar tool refuses it.
struct Fault {
    enum class Kind {
        None,
        LineTooLong,     // line `line` is over `limit` bytes with its line end
        NotNameValue,    // line `line` is not "Name: value"
        SectionUnnamed,  // the section at line `line` does not start with "Name: "
    };
    Kind kind = Kind::None;
    int line = 0;
    int limit = 0;
};

// Reads "Name: value" lines ("\r\n", "\n" or "\r" ends a line; a line
// starting with a blank continues the one before, even inside a character)
// into the main section up to the first empty line, then the sections, as
// the jar tool reads them: a value's ill-formed UTF-8 becomes U+FFFD, a
// section named again adds to the first of its name, an attribute named
// again (in any case) replaces the value where the name first stands. A
// line that is not "Name: value" or is over 512 bytes with its line end
// makes it fail, as it makes the jar tool fail; *fault says which line.
std::optional<Manifest> Parse(const QByteArray& bytes, Fault* fault);

// The value of the named attribute (names ignore case); empty when absent.
QByteArray Value(const Attributes& attributes, const QByteArray& name);

// What "jar ufm" makes of the archive's manifest `old` (none: nullopt) and
// the manifest `added`: every added attribute replaces the one of the same
// name where that stands, or comes after the others; Manifest-Version
// (1.0 when neither has one) comes first, and "Created-By: Vellix" is added
// when neither has a Created-By (jar names its own version there). The
// sections keep their order (jar's own order is that of a hash table).
// Written with "\r\n" line ends, each line at most 72
// bytes, longer ones continued on lines that start with a blank.
std::optional<QByteArray> Merge(const std::optional<QByteArray>& old, const QByteArray& added,
                                Fault* fault);

} // namespace jarmanifest
