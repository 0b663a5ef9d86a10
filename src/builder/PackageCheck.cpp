/*
 * Looks into archives and descriptors at three points of a make and changes none of them.
 * CheckTemplate raises a refusal before the template is copied, FindFault returns the first fault
 * of the finished archive before it is installed, and IsOurPackage answers yes or no for a file
 * already in the output folder. Each of them looks for the reader's class under the entry name
 * from MidletClassEntry. The template check and IsOurPackage read attributes with the lenient
 * MainAttributes, while FindFault uses the strict jarmanifest::Parse.
 */
#include "PackageCheck.h"

#include "File.h"
#include "FileUtil.h"
#include "JarManifest.h"
#include "MakeRefused.h"
#include "PackageTexts.h"
#include "ZipArchive.h"

#include <QList>

#include <sys/stat.h>
#include <utility>

namespace packagecheck {

namespace {

using jarmanifest::Attributes;
using jarmanifest::Value;

} // namespace

// Gathers one logical line in `line` and stores it only when the next one starts, since a
// continuation may still follow: "A: b" and then " c" give A the value "bc".
Attributes MainAttributes(const QByteArray& manifest) {
    Attributes attributes;
    QByteArray line;
    auto flush = [&] {
        const qsizetype colon = line.indexOf(": ");
        // A line without ": " or with nothing before it is dropped. The empty `line` of the first
        // flush ends here too.
        if (colon > 0)
            attributes.append({line.left(colon), line.mid(colon + 2)});
        line.clear();
    };
    qsizetype pos = 0;
    while (pos < manifest.size()) {
        qsizetype end = pos;
        while (end < manifest.size() && manifest[end] != '\r' && manifest[end] != '\n')
            ++end;
        const QByteArray text = manifest.mid(pos, end - pos);
        // CR LF counts as one line end, a lone CR or LF as one as well. On a last line without an
        // end, pos passes the size and the loop stops.
        pos = end + (manifest.mid(end, 2) == "\r\n" ? 2 : 1);
        if (text.startsWith(' ')) {
            line += text.mid(1);
            continue;
        }
        flush();
        if (text.isEmpty())
            break;
        line = text;
    }
    // Stores the last attribute when the data ends without an empty line; after the break `line`
    // is already empty.
    flush();
    return attributes;
}

namespace {

// A descriptor of ours is a few hundred bytes.
constexpr qint64 kMaxDescriptorBytes = 1 << 16;

ArchiveFault Fault(ArchiveFault::Kind kind, const QString& entry, const QString& detail = {},
                   qint64 size = 0, qint64 expected = 0) {
    return {kind, entry, detail, size, expected, {}};
}

// MIDlet-1 reads "name, icon, class" and the name differs from book to book, so only its end is
// compared. The blank in front keeps a longer class name with the same ending from matching.
bool NamesOurReader(const Attributes& attributes) {
    return Value(attributes, "MIDlet-1").endsWith(" " + packagetexts::kMidletClass.toLatin1()) &&
           Value(attributes, "MIDlet-Vendor") == packagetexts::kVendorText.toUtf8();
}

} // namespace

// A class a.B is stored as a/B.class.
QByteArray MidletClassEntry() {
    return packagetexts::kMidletClass.toLatin1().replace('.', '/') + ".class";
}

void CheckTemplate(const QString& path) {
    CZipArchive archive;
    QString error;
    if (!archive.Open(path, &error))
        throw Refusal(MakeOutcome::Kind::TemplateNotArchive, [&](MakeOutcome& o) {
            o.file = path;
            o.detail = error;
        });
    if (!archive.EntrySize(MidletClassEntry()))
        throw Refusal(MakeOutcome::Kind::TemplateNoReader, [&](MakeOutcome& o) {
            o.file = path;
            o.detail = QString::fromLatin1(MidletClassEntry());
        });
    // Either tool keeps a name's spelling where the template has it, and a
    // phone compares names exactly: the package would lack the attribute.
    const std::optional<QByteArray> manifest =
        archive.Read(jarmanifest::kEntryName, jarmanifest::kMaxBytes, Qt::CaseInsensitive);
    if (!manifest)
        return;
    // Only the attribute names are used below, so "-" can stand for the book's name.
    const Attributes ours = MainAttributes(packagetexts::Manifest(QStringLiteral("-")));
    for (const auto& [name, value] : MainAttributes(*manifest)) {
        for (const auto& [own, ownValue] : ours) {
            // With MIDlet-1 among ours, a template's "midlet-1" is refused; the exact spelling and
            // unrelated names pass.
            if (name != own && name.compare(own, Qt::CaseInsensitive) == 0)
                throw Refusal(MakeOutcome::Kind::TemplateManifestCase, [&](MakeOutcome& o) {
                    o.file = path;
                    o.expected = QString::fromLatin1(own);
                    o.detail = QString::fromUtf8(name);
                });
        }
    }
}

ArchiveFault FindFault(const QString& path, const std::vector<ExpectedEntry>& entries,
                       const QByteArray& manifest) {
    using Kind = ArchiveFault::Kind;
    CZipArchive archive;
    QString error;
    if (!archive.Open(path, &error))
        return Fault(Kind::NotArchive, {}, error);
    if (!archive.EntrySize(MidletClassEntry()))
        return Fault(Kind::NoReader, QString::fromLatin1(MidletClassEntry()));
    for (const ExpectedEntry& entry : entries) {
        const std::optional<qint64> size = archive.EntrySize(entry.name);
        if (!size)
            return Fault(Kind::EntryMissing, QString::fromLatin1(entry.name));
        if (*size != entry.size)
            return Fault(Kind::EntrySize, QString::fromLatin1(entry.name), {}, *size, entry.size);
    }
    const std::optional<QByteArray> made =
        archive.Read(jarmanifest::kEntryName, jarmanifest::kMaxBytes);
    if (!made)
        return Fault(Kind::NoManifest, QString::fromLatin1(jarmanifest::kEntryName));
    // Both parses below put their reason in here; the kind then tells whose manifest failed.
    ArchiveFault unreadable;
    const std::optional<jarmanifest::Manifest> found =
        jarmanifest::Parse(*made, &unreadable.manifest);
    if (!found) {
        unreadable.kind = Kind::ManifestUnreadable;
        return unreadable;
    }
    const std::optional<jarmanifest::Manifest> wanted =
        jarmanifest::Parse(manifest, &unreadable.manifest);
    if (!wanted) {
        unreadable.kind = Kind::OwnManifestUnreadable;
        return unreadable;
    }
    // Checked one way only: attributes that the archive has beyond ours are no fault.
    for (const auto& [name, value] : wanted->main) {
        if (jarmanifest::Value(found->main, name) != value)
            return Fault(Kind::AttributeDiffers, QString::fromUtf8(name), QString::fromUtf8(value));
    }
    return {};
}

bool IsOurPackage(const QString& path) {
    // lstat judges a link itself, not its target, and the regular file test comes before any open,
    // which could block on a FIFO.
    struct stat st {};
    if (::lstat(CFile::OsPath(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    if (path.endsWith(QLatin1String(".jad"))) {
        QByteArray bytes;
        try {
            const std::optional<BoundedRead> read = ReadFileUpTo(path, kMaxDescriptorBytes, bytes);
            return read && !read->over && NamesOurReader(MainAttributes(bytes));
        } catch (const CFileException&) {
            // A descriptor that cannot be read counts as foreign, so CheckReplace asks for consent
            // instead of the make ending on the exception.
            return false;
        }
    }
    CZipArchive archive;
    QString error;
    if (!archive.Open(path, &error) || !archive.EntrySize(MidletClassEntry()))
        return false;
    const std::optional<QByteArray> manifest =
        archive.Read(jarmanifest::kEntryName, jarmanifest::kMaxBytes);
    return manifest && NamesOurReader(MainAttributes(*manifest));
}

} // namespace packagecheck
