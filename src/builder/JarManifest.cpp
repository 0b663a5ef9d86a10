/*
 * Parses, merges and writes jar manifests. Blocks cuts the bytes into blocks of joined lines,
 * ParseBlock turns a block into attributes, and Parse makes the first block the main section and
 * adds the others by name. Merge parses both manifests, lays the added one over the old with Add,
 * fills in the two default attributes and writes the result. A failure at any step returns
 * nullopt, with the reason and line in *fault.
 */
#include "JarManifest.h"

#include "CodePage.h"

#include <algorithm>
#include <cctype>

namespace jarmanifest {

namespace {

// The jar tool reads a line of at most 512 bytes with its line end, and a
// name of at most 70 letters, digits, '-' and '_'.
constexpr qsizetype kMaxLineBytes = 512;
// With the ": " after it, the longest name fills exactly the 72 bytes of a written line, so a name
// is never split.
constexpr qsizetype kMaxNameBytes = 70;
constexpr qsizetype kLineBytes = 72;

const QByteArray kManifestVersion("Manifest-Version");

bool ValidName(const QByteArray& name) {
    if (name.isEmpty() || name.size() > kMaxNameBytes)
        return false;
    // The cast is needed because isalnum is undefined for negative values, which bytes above 127
    // can be as plain char.
    for (const char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_')
            return false;
    return true;
}

// Sets the attribute where one of its name stands (keeping that name's
// spelling), else adds it after the others.
void Put(Attributes& attributes, const QByteArray& name, const QByteArray& value) {
    for (auto& [key, old] : attributes) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            old = value;
            return;
        }
    }
    attributes.append({name, value});
}

bool Has(const Attributes& attributes, const QByteArray& name) {
    return std::any_of(attributes.begin(), attributes.end(), [&](const auto& attribute) {
        return attribute.first.compare(name, Qt::CaseInsensitive) == 0;
    });
}

bool IsName(const QByteArray& name) {
    return name.compare("Name", Qt::CaseInsensitive) == 0;
}

// "Name: value" lines joined with their continuations, up to an empty line.
struct Line {
    QByteArray text;
    int number = 0;
};

std::optional<std::vector<std::vector<Line>>> Blocks(const QByteArray& bytes, Fault* fault) {
    // Starts with one block, so that even an empty manifest has a main section.
    std::vector<std::vector<Line>> blocks(1);
    qsizetype pos = 0;
    int number = 0;
    while (pos < bytes.size()) {
        qsizetype end = pos;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        qsizetype next = end;
        if (next < bytes.size())
            next += bytes.mid(next, 2) == "\r\n" ? 2 : 1;
        ++number;
        // The line end counts: 510 bytes and "\r\n" pass, 511 and "\r\n" do not. Each physical
        // line is measured before joining, so a continued value may be far longer.
        if (next - pos > kMaxLineBytes) {
            *fault = {Fault::Kind::LineTooLong, number, int(kMaxLineBytes)};
            return std::nullopt;
        }
        const QByteArray text = bytes.mid(pos, end - pos);
        pos = next;
        if (text.isEmpty()) {
            // Opens a block only after one with lines, so several empty lines in a row separate no
            // more than one does.
            if (!blocks.back().empty())
                blocks.emplace_back();
        } else if (text.startsWith(' ') && !blocks.back().empty()) {
            // Joined as bytes and decoded only in ParseBlock, since a line may break inside a
            // UTF-8 character. The number stays that of the first line. A blank-led line with
            // nothing before it in its block is kept as a line of its own, which ParseBlock then
            // refuses.
            blocks.back().back().text += text.mid(1);
        } else {
            blocks.back().push_back({text, number});
        }
    }
    // Drops the block opened by a final empty line. Parse relies on this: it takes the first
    // attribute of every later block without checking that there is one.
    if (blocks.back().empty() && blocks.size() > 1)
        blocks.pop_back();
    return blocks;
}

std::optional<Attributes> ParseBlock(const std::vector<Line>& lines, Fault* fault) {
    Attributes attributes;
    for (const Line& line : lines) {
        // Splits at the first ": ", so the value may contain others.
        const qsizetype colon = line.text.indexOf(": ");
        const QByteArray name = line.text.left(colon);
        if (colon < 0 || !ValidName(name)) {
            *fault = {Fault::Kind::NotNameValue, line.number, 0};
            return std::nullopt;
        }
        // The jar tool reads a value as UTF-8 and writes what it read.
        Put(attributes, name, codepage::FromUtf8Replacing(line.text.mid(colon + 2)).toUtf8());
    }
    return attributes;
}

// The jar tool's line: at most 72 bytes, then lines of a blank and at most
// 71 more.
void WriteLine(QByteArray& out, const QByteArray& line) {
    qsizetype pos = 0;
    // A line of 150 bytes becomes 72 bytes, then a blank and 71, then a blank and the last 7. One
    // of exactly 72 is not broken.
    while (line.size() - pos > kLineBytes - (pos == 0 ? 0 : 1)) {
        const qsizetype take = kLineBytes - (pos == 0 ? 0 : 1);
        if (pos > 0)
            out += ' ';
        out += line.mid(pos, take);
        out += "\r\n";
        pos += take;
    }
    if (pos > 0)
        out += ' ';
    out += line.mid(pos);
    out += "\r\n";
}

void WriteAttribute(QByteArray& out, const QByteArray& name, const QByteArray& value) {
    WriteLine(out, name + ": " + value);
}

void Add(Manifest& into, const Manifest& added) {
    for (const auto& [name, value] : added.main)
        Put(into.main, name, value);
    for (const Attributes& section : added.sections) {
        const QByteArray name = Value(section, "Name");
        // Section names are compared exactly, unlike attribute names, since the values are entry
        // paths in which case counts.
        auto same = std::find_if(into.sections.begin(), into.sections.end(),
                                 [&](const Attributes& s) { return Value(s, "Name") == name; });
        if (same == into.sections.end()) {
            into.sections.push_back(section);
            continue;
        }
        for (const auto& [key, value] : section)
            Put(*same, key, value);
    }
}

QByteArray Write(const Manifest& manifest) {
    QByteArray out;
    // Written first under the standard spelling wherever it stood, and skipped in the loop. Merge
    // has made sure it is there.
    WriteAttribute(out, kManifestVersion, Value(manifest.main, kManifestVersion));
    for (const auto& [name, value] : manifest.main)
        if (name.compare(kManifestVersion, Qt::CaseInsensitive) != 0)
            WriteAttribute(out, name, value);
    out += "\r\n";
    for (const Attributes& section : manifest.sections) {
        for (const auto& [name, value] : section)
            WriteAttribute(out, name, value);
        out += "\r\n";
    }
    return out;
}

} // namespace

std::optional<Manifest> Parse(const QByteArray& bytes, Fault* fault) {
    const auto blocks = Blocks(bytes, fault);
    if (!blocks)
        return std::nullopt;
    Manifest manifest;
    for (size_t b = 0; b < blocks->size(); ++b) {
        std::optional<Attributes> attributes = ParseBlock((*blocks)[b], fault);
        if (!attributes)
            return std::nullopt;
        if (b == 0) {
            manifest.main = std::move(*attributes);
            continue;
        }
        // A section names what it describes first.
        if (!IsName(attributes->front().first)) {
            *fault = {Fault::Kind::SectionUnnamed, (*blocks)[b].front().number, 0};
            return std::nullopt;
        }
        // A section named again goes on the first of that name.
        Manifest section;
        section.sections.push_back(std::move(*attributes));
        // Going through Add gives repeated sections within one manifest the same treatment as
        // sections of two merged ones.
        Add(manifest, section);
    }
    return manifest;
}

QByteArray Value(const Attributes& attributes, const QByteArray& name) {
    for (const auto& [key, value] : attributes)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return QByteArray();
}

std::optional<QByteArray> Merge(const std::optional<QByteArray>& old, const QByteArray& added,
                                Fault* fault) {
    Manifest merged;
    if (old) {
        // The old manifest is parsed first, so when both are faulty the fault is the old one's.
        // The fault itself does not say which manifest it is about.
        std::optional<Manifest> parsed = Parse(*old, fault);
        if (!parsed)
            return std::nullopt;
        merged = std::move(*parsed);
    }
    const std::optional<Manifest> addedParsed = Parse(added, fault);
    if (!addedParsed)
        return std::nullopt;
    Add(merged, *addedParsed);
    // Asked with Has rather than Value, because an attribute present with an empty value must not
    // get the default. Run after Add, so a value from either manifest wins.
    if (!Has(merged.main, kManifestVersion))
        Put(merged.main, kManifestVersion, "1.0");
    if (!Has(merged.main, "Created-By"))
        Put(merged.main, "Created-By", "Vellix");
    return Write(merged);
}

} // namespace jarmanifest
