/*
 * Reads an EPUB into a SourceBook by following its files from one to the next: the container names
 * the package file, the package gives the manifest and the spine, and the spine gives the
 * documents in reading order. The contents come from ReadNav or, failing that, ReadNcx, as one
 * flat list whose entries name their parent by index. The last loop of read matches spine
 * documents to that list by archive path, so links on both sides go through Resolve to become
 * comparable. A refusal at a step ends the reading at once.
 */
#include "EpubReader.h"

#include "HtmlText.h"
#include "SectionText.h"
#include "ZipEntries.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QUrl>
#include <QXmlStreamReader>

namespace {

// Font obfuscation hides fonts, not the text: such books are read.
const QStringList kFontObfuscation{QStringLiteral("http://www.idpf.org/2008/embedding"),
                                   QStringLiteral("http://ns.adobe.com/pdf/enc#RC")};

struct ManifestItem {
    QString path; // in the archive
    QString mediaType;
    QString properties;
};

struct Package {
    QString name;
    QString author;
    QHash<QString, ManifestItem> manifest; // by id
    // The hash loses the order of the items; this list keeps it for a package without a spine and
    // for the search for the contents.
    QStringList manifestOrder;             // ids
    QString tocId;                         // the NCX's, from the spine
    QStringList spine;                     // archive paths, linear ones first
};

// One entry of the contents, flattened in order.
struct TocEntry {
    QString title;
    QString path; // in the archive, without a fragment; empty: no link
    // Index of the entry above in the same list, where it comes before this one; -1 at the top
    // level.
    int parent = -1;
    bool hasChildren = false;
};

// The slash is kept so that a link can be appended directly: "OEBPS/content.opf" gives "OEBPS/",
// and a file at the top gives an empty string.
QString Folder(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash + 1);
}

// A link from a file in `folder` to a path in the archive; empty when it
// leads out of it.
QString Resolve(const QString& folder, const QString& href) {
    // The fragment is cut before decoding, so that a "#" written as %23 in a file name is not
    // taken for one. A link that is only a fragment resolves to nothing.
    QString target = href.section(QLatin1Char('#'), 0, 0);
    if (target.isEmpty())
        return {};
    target = QUrl::fromPercentEncoding(target.toUtf8());
    // From "OEBPS/text/", the link "../images/a%20b.png" becomes "OEBPS/images/a b.png". A link
    // that climbs past the top still begins with ".." after cleaning and is turned down below.
    const QString path = QDir::cleanPath(folder + target);
    if (path.startsWith(QLatin1String("../")) || path == QLatin1String("..") ||
        path.startsWith(QLatin1Char('/')))
        return {};
    return path;
}

QString XmlError(const QXmlStreamReader& xml) {
    return QStringLiteral("%1 (%2:%3)")
        .arg(xml.errorString())
        .arg(xml.lineNumber())
        .arg(xml.columnNumber());
}

// Takes the first rootfile whose media type is the package's or is missing; packagePath has to
// come in empty. An empty refusal means success, here and in the functions below.
ImportRefusal ReadContainer(const QByteArray& bytes, QString& packagePath) {
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("rootfile") &&
            packagePath.isEmpty()) {
            const QStringView mediaType = xml.attributes().value(QLatin1String("media-type"));
            if (mediaType.isEmpty() || mediaType == QLatin1String("application/oebps-package+xml"))
                packagePath = xml.attributes().value(QLatin1String("full-path")).toString();
        }
    }
    // Checked before the missing path, so that a damaged file is reported with its XML error and
    // position. The loop goes on after the path is found, so damage further down counts too.
    if (xml.hasError())
        return {ImportRefusal::Kind::BrokenContainer, QStringLiteral("META-INF/container.xml"),
                XmlError(xml)};
    if (packagePath.isEmpty())
        return {ImportRefusal::Kind::BrokenContainer, QStringLiteral("META-INF/container.xml"),
                QStringLiteral("rootfile")};
    return {};
}

// Any encryption but font obfuscation is DRM.
ImportRefusal CheckEncryption(const QByteArray& bytes) {
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("EncryptionMethod")) {
            const QString algorithm = xml.attributes().value(QLatin1String("Algorithm")).toString();
            if (!kFontObfuscation.contains(algorithm))
                return {ImportRefusal::Kind::Drm, QStringLiteral("META-INF/encryption.xml"),
                        algorithm};
        }
    }
    // If the file cannot be read to its end, it is unknown what else is encrypted, so the book is
    // refused as DRM too.
    if (xml.hasError())
        return {ImportRefusal::Kind::Drm, QStringLiteral("META-INF/encryption.xml"),
                XmlError(xml)};
    return {};
}

bool IsDocument(const ManifestItem& item) {
    return item.mediaType == QLatin1String("application/xhtml+xml") ||
           item.mediaType == QLatin1String("text/html");
}

ImportRefusal ReadPackage(const QByteArray& bytes, const QString& packagePath, Package& package) {
    const QString folder = Folder(packagePath);
    QXmlStreamReader xml(bytes);
    // Collected apart and appended after the loop: a spine of a, b (not linear) and c is read as
    // a, c, b.
    QStringList nonLinear;
    QStringList spineIds;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const QStringView name = xml.name();
        const QXmlStreamAttributes attributes = xml.attributes();
        // Names are compared without their prefix, so dc:title arrives as "title"; a title in the
        // package's own namespace is not the book's. The first title and the first creator that
        // are not empty are kept.
        if (name == QLatin1String("title") && package.name.isEmpty() &&
            xml.namespaceUri() != QLatin1String("http://www.idpf.org/2007/opf")) {
            package.name = xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
        } else if (name == QLatin1String("creator") && package.author.isEmpty()) {
            package.author =
                xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
        } else if (name == QLatin1String("item")) {
            // An item whose link is missing or leads out of the archive is stored with an empty
            // path, and read passes it over.
            const QString id = attributes.value(QLatin1String("id")).toString();
            package.manifest.insert(
                id, {Resolve(folder, attributes.value(QLatin1String("href")).toString()),
                     attributes.value(QLatin1String("media-type")).toString(),
                     attributes.value(QLatin1String("properties")).toString()});
            package.manifestOrder << id;
        } else if (name == QLatin1String("spine")) {
            package.tocId = attributes.value(QLatin1String("toc")).toString();
        } else if (name == QLatin1String("itemref")) {
            const QString id = attributes.value(QLatin1String("idref")).toString();
            (attributes.value(QLatin1String("linear")) == QLatin1String("no") ? nonLinear
                                                                              : spineIds)
                << id;
        }
    }
    if (xml.hasError())
        return {ImportRefusal::Kind::BrokenPackage, packagePath, XmlError(xml)};
    // Joined before the test for an empty spine, so a spine with only non-linear documents still
    // counts as one.
    spineIds += nonLinear;
    // A package without a spine: its documents in the manifest's order.
    if (spineIds.isEmpty())
        for (const QString& id : package.manifestOrder)
            if (IsDocument(package.manifest[id]))
                spineIds << id;
    for (const QString& id : spineIds)
        package.spine << id;
    return {};
}

// The EPUB 3 contents: the <nav epub:type="toc"> of the nav document.
bool ReadNav(const QByteArray& bytes, const QString& navPath, std::vector<TocEntry>& toc) {
    const QString folder = Folder(navPath);
    QXmlStreamReader xml(bytes);
    // Counts navs nested inside the toc one, so that the end of an inner nav does not end the
    // contents. Other navs leave it at 0, and their lists are ignored.
    int navDepth = 0;   // inside the toc nav
    std::vector<int> open; // the entry of each open <li>, -1 before its link
    while (!xml.atEnd()) {
        xml.readNext();
        const QStringView name = xml.name();
        if (xml.isStartElement()) {
            if (name == QLatin1String("nav")) {
                if (navDepth > 0 ||
                    xml.attributes().value(QLatin1String("http://www.idpf.org/2007/ops"),
                                           QLatin1String("type")) == QLatin1String("toc"))
                    ++navDepth;
            } else if (navDepth > 0 && name == QLatin1String("li")) {
                open.push_back(-1);
            } else if (navDepth > 0 && !open.empty() && open.back() < 0 &&
                       (name == QLatin1String("a") || name == QLatin1String("span"))) {
                // Only the first <a> or <span> of an <li> makes an entry, since the slot on the
                // stack is then no longer -1. A <span> normally has no href and becomes a title
                // without a link.
                TocEntry entry;
                entry.path =
                    Resolve(folder, xml.attributes().value(QLatin1String("href")).toString());
                // The nearest open entry above this <li>.
                for (auto it = open.rbegin() + 1; it != open.rend(); ++it)
                    if (*it >= 0) {
                        // Slots still at -1 belong to list items without an entry and are skipped,
                        // so a child attaches to the next one above that has a title. Indices are
                        // kept because toc may move its elements as it grows.
                        entry.parent = *it;
                        toc[size_t(*it)].hasChildren = true;
                        break;
                    }
                // This takes the reader to the element's end tag, so the link had to be read
                // before it.
                entry.title =
                    xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
                open.back() = int(toc.size());
                toc.push_back(entry);
            }
        } else if (xml.isEndElement()) {
            if (name == QLatin1String("nav") && navDepth > 0) {
                if (--navDepth == 0)
                    break;
            } else if (navDepth > 0 && name == QLatin1String("li") && !open.empty()) {
                open.pop_back();
            }
        }
    }
    // Reading stops where the toc nav ends, so an XML error after it does no harm. An empty list
    // counts as a failure, which sends read on to the NCX.
    return !xml.hasError() && !toc.empty();
}

// The EPUB 2 contents: the NCX's navMap.
bool ReadNcx(const QByteArray& bytes, const QString& ncxPath, std::vector<TocEntry>& toc) {
    const QString folder = Folder(ncxPath);
    QXmlStreamReader xml(bytes);
    std::vector<int> open; // the entry of each open navPoint
    while (!xml.atEnd()) {
        xml.readNext();
        const QStringView name = xml.name();
        if (xml.isStartElement()) {
            // The entry is added before its title and link are known, which keeps parents ahead of
            // their children. The text and content elements that follow fill the innermost open
            // navPoint, the first non-empty value of each being kept; a text outside the
            // navPoints, such as the document's title, is ignored.
            if (name == QLatin1String("navPoint")) {
                TocEntry entry;
                if (!open.empty()) {
                    entry.parent = open.back();
                    toc[size_t(open.back())].hasChildren = true;
                }
                open.push_back(int(toc.size()));
                toc.push_back(entry);
            } else if (!open.empty() && name == QLatin1String("text") &&
                       toc[size_t(open.back())].title.isEmpty()) {
                toc[size_t(open.back())].title = xml.readElementText().simplified();
            } else if (!open.empty() && name == QLatin1String("content") &&
                       toc[size_t(open.back())].path.isEmpty()) {
                toc[size_t(open.back())].path =
                    Resolve(folder, xml.attributes().value(QLatin1String("src")).toString());
            }
        } else if (xml.isEndElement() && name == QLatin1String("navPoint") && !open.empty()) {
            open.pop_back();
        }
    }
    return !xml.hasError() && !toc.empty();
}

} // namespace

ImportRefusal EpubReader::read(const QString& path, const ReadOptions& options,
                               SourceBook& book) {
    // Asking to stop is possible while the archive is opened and while a document is parsed,
    // through options.stop.
    ZipEntries zip;
    if (ImportRefusal refusal = zip.open(path, options.stop))
        return refusal;
    // One buffer serves the whole reading; each zip.read replaces what the previous step has
    // finished with.
    QByteArray bytes;
    const QString containerPath = QStringLiteral("META-INF/container.xml");
    if (!zip.contains(containerPath))
        return {ImportRefusal::Kind::BrokenContainer, containerPath, {}};
    if (ImportRefusal refusal = zip.read(containerPath, bytes))
        return refusal;
    QString packagePath;
    if (ImportRefusal refusal = ReadContainer(bytes, packagePath))
        return refusal;
    // Looked at before the package and the documents, so that a protected book is refused as such
    // and not as a damaged one.
    const QString encryptionPath = QStringLiteral("META-INF/encryption.xml");
    if (zip.contains(encryptionPath)) {
        if (ImportRefusal refusal = zip.read(encryptionPath, bytes))
            return refusal;
        if (ImportRefusal refusal = CheckEncryption(bytes))
            return refusal;
    }
    // Brings a path such as "./OEBPS/content.opf" to the form "OEBPS/content.opf", which the
    // lookup below and the folder for the package's links rely on.
    packagePath = QDir::cleanPath(packagePath);
    if (!zip.contains(packagePath))
        return {ImportRefusal::Kind::BrokenPackage, packagePath, {}};
    if (ImportRefusal refusal = zip.read(packagePath, bytes))
        return refusal;
    Package package;
    if (ImportRefusal refusal = ReadPackage(bytes, packagePath, package))
        return refusal;
    book.name = package.name;
    book.author = package.author;

    // The contents: the nav, else the NCX; a broken one is passed over.
    std::vector<TocEntry> toc;
    for (const QString& id : package.manifestOrder) {
        const ManifestItem& item = package.manifest[id];
        // The properties are a list separated by spaces, so "scripted nav" matches, while a longer
        // word that merely contains "nav" does not.
        if (item.properties.split(QLatin1Char(' ')).contains(QStringLiteral("nav")) &&
            zip.contains(item.path)) {
            if (ImportRefusal refusal = zip.read(item.path, bytes))
                return refusal;
            if (!ReadNav(bytes, item.path, toc))
                toc.clear();
            // Only the first nav document found in the archive is tried; if it gave nothing, the
            // NCX is next.
            break;
        }
    }
    if (toc.empty()) {
        // The spine's own reference comes first. An unknown or missing id gives an empty path, and
        // the manifest is then searched by media type, the last match being used.
        QString ncxPath = package.manifest.value(package.tocId).path;
        if (ncxPath.isEmpty())
            for (const QString& id : package.manifestOrder)
                if (package.manifest[id].mediaType == QLatin1String("application/x-dtbncx+xml"))
                    ncxPath = package.manifest[id].path;
        if (!ncxPath.isEmpty() && zip.contains(ncxPath)) {
            if (ImportRefusal refusal = zip.read(ncxPath, bytes))
                return refusal;
            if (!ReadNcx(bytes, ncxPath, toc))
                toc.clear();
        }
    }

    // Marks the entries that already have a section, so that a part spread over several documents
    // is opened once.
    std::vector<bool> emitted(toc.size(), false);
    QStringList seen;
    for (const QString& id : package.spine) {
        // Unlike operator[], value gives an empty item for an unknown id without adding it to the
        // manifest; the empty path then leaves it out below.
        const ManifestItem item = package.manifest.value(id);
        if (item.path.isEmpty() || !IsDocument(item) || !zip.contains(item.path) ||
            seen.contains(item.path)) {
            // Counts spine entries that give no text: unknown or missing files, other media types
            // and documents already read.
            ++book.leftOut;
            continue;
        }
        seen << item.path;
        if (ImportRefusal refusal = zip.read(item.path, bytes))
            return refusal;
        QByteArray encoding = htmltext::DeclaredEncoding(bytes);
        if (encoding.isEmpty())
            encoding = "UTF-8";
        htmltext::Document document = htmltext::Read(bytes, encoding, options.stop);
        if (document.stopped)
            return {ImportRefusal::Kind::Cancelled, item.path, {}};
        if (document.tooDeep)
            return {ImportRefusal::Kind::TooDeep, item.path, {}};
        book.pictures += document.pictures;

        // The first entry that links to this document names its section. Later entries for the
        // same file get no section of their own, apart from the first chapter under a part handled
        // below.
        int first = -1;
        for (size_t i = 0; i < toc.size() && first < 0; ++i)
            if (toc[i].path == item.path)
                first = int(i);
        SourceBook::Section section;
        QString text = document.text;
        if (first >= 0) {
            // The parts above it that no document has opened yet.
            std::vector<int> parts;
            // Walks up from the entry and inserts at the front, so the outermost part comes first:
            // for entry 3 under 2 under 0, parts becomes 0, 2.
            for (int up = toc[size_t(first)].parent; up >= 0; up = toc[size_t(up)].parent)
                if (!emitted[size_t(up)])
                    parts.insert(parts.begin(), up);
            int entry = first;
            // A part that shares its document with its first chapter.
            if (toc[size_t(first)].hasChildren && size_t(first) + 1 < toc.size() &&
                toc[size_t(first) + 1].parent == first && toc[size_t(first) + 1].path == item.path) {
                // If "Part One" and its first chapter both link to one file, the part becomes a
                // section without text and the document's text goes under the chapter's title.
                parts.push_back(first);
                entry = first + 1;
            }
            for (int part : parts) {
                emitted[size_t(part)] = true;
                book.sections.push_back({toc[size_t(part)].title, QString(), true});
                // The part's heading at the top of the document it shares.
                text = sectiontext::WithoutTitleLine(text, toc[size_t(part)].title);
            }
            // An entry with chapters below it is a part with a text of its own. Marking it here
            // keeps those chapters from opening it a second time.
            emitted[size_t(entry)] = true;
            section.title = toc[size_t(entry)].title;
            section.part = toc[size_t(entry)].hasChildren;
        }
        // Reached without a title when the contents do not link to the document or give an empty
        // one. The first heading is tried, then the document's title, then the file name:
        // "text/ch01.xhtml" gives "ch01".
        if (section.title.isEmpty())
            section.title = !document.headings.empty() ? document.headings.front().text
                                                        : document.title;
        if (section.title.isEmpty())
            section.title = QFileInfo(item.path).completeBaseName();
        // Done once the title is settled, so that a title taken from the document's own heading is
        // handled like one from the contents.
        section.text = sectiontext::WithoutTitleLine(text, section.title);
        book.sections.push_back(std::move(section));
    }
    return {};
}
