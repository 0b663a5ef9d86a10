// Books as people have them, through the one import: EPUB 2 and 3, FB2, HTML
// pages and text files, what each gives, and the archives and documents
// that are refused.

#include "CodePage.h"
#include "HtmlText.h"
#include "ImportPipeline.h"
#include "SourceFormat.h"
#include "ZipEntries.h"

#include <QTemporaryDir>
#include <QTest>

#include <zip.h>

#include <map>

namespace {

using Entries = std::vector<std::pair<QString, QByteArray>>;

// A zip of the entries in order, made with libzip as an archiver would.
QString WriteZip(const QString& path, const Entries& entries) {
    // ZIP_TRUNCATE starts the file over, so rows can reuse one path without entries left from an
    // earlier archive. A failure ends the whole run, since the QVERIFY macros cannot be used in a
    // function that returns a value.
    int error = 0;
    zip_t* archive =
        zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        qFatal("cannot create %s", qPrintable(path));
    for (const auto& [name, bytes] : entries) {
        // libzip copies nothing: the bytes live until the archive is closed.
        zip_source_t* source = zip_source_buffer(archive, bytes.constData(),
                                                 zip_uint64_t(bytes.size()), 0);
        // On success the archive owns the source, so nothing frees it here. Without
        // ZIP_FL_OVERWRITE a name already in the archive gives a negative index, so the entries
        // must have distinct names.
        const zip_int64_t index =
            zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0)
            qFatal("cannot add %s", qPrintable(name));
        // EPUB wants this entry first and uncompressed, so that the type can be read as plain
        // bytes near the start of the file. Being first is up to the caller's order.
        if (name == QLatin1String("mimetype"))
            zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0);
    }
    // The buffers are read, compressed and written in this call, not when they are added, so write
    // errors show up here.
    if (zip_close(archive) != 0)
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// The path has to be the one Epub::entries() gives the package. Manifest hrefs are relative to its
// folder: Text/c1.xhtml is the archive entry OEBPS/Text/c1.xhtml.
const QByteArray kContainer =
    R"(<?xml version="1.0"?>
<container version="1.0" xmlns="urn:oasis:names:tc:opendocument:xmlns:container">
<rootfiles><rootfile full-path="OEBPS/content.opf" media-type="application/oebps-package+xml"/></rootfiles>
</container>)";

// Title and body are pasted in as markup, without escaping. The default title is a filler that no
// expected title contains; an empty one tests the fall-back to the file name.
QByteArray Xhtml(const QByteArray& body, const QByteArray& title = "x") {
    return R"(<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.1//EN" "http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd">
<html xmlns="http://www.w3.org/1999/xhtml"><head><title>)" +
           title + "</title></head><body>" + body + "</body></html>";
}

// An EPUB of documents (name, body) in spine order, with a package naming
// 书名 and 作者, and the contents given (an NCX or a nav document, or none).
struct Epub {
    // The position gives the manifest id: the first document is d0, the second d1, and a spine
    // given by hand refers to these.
    std::vector<std::pair<QString, QByteArray>> documents; // under OEBPS/
    QByteArray ncx;                                        // the navMap's content
    QByteArray nav;                                        // the toc nav's <ol>
    // Names here are full paths in the archive, unlike the documents' names, which get OEBPS/ in
    // front.
    Entries extra;                                         // other entries
    QByteArray spine;                                      // empty: every document
    // epubChapters() expects this name and author of every row, so other metadata would need its
    // own comparison there.
    QByteArray metadata = "<dc:title>书名</dc:title><dc:creator>作者</dc:creator>";
    QByteArray manifest; // items besides the documents and contents

    // Each document adds a manifest item, an itemref and an entry. The package is written after
    // the contents, when all items are known, and the extra entries come last.
    Entries entries() const {
        Entries all{{"mimetype", "application/epub+zip"}, {"META-INF/container.xml", kContainer}};
        QByteArray items = manifest;
        QByteArray itemrefs;
        for (size_t i = 0; i < documents.size(); ++i) {
            const QByteArray id = "d" + QByteArray::number(qulonglong(i));
            items += "<item id=\"" + id + "\" href=\"" + documents[i].first.toUtf8() +
                        "\" media-type=\"application/xhtml+xml\"/>";
            itemrefs += "<itemref idref=\"" + id + "\"/>";
            all.push_back({"OEBPS/" + documents[i].first, documents[i].second});
        }
        // The id is what the spine's toc attribute names further down. That attribute is written
        // under the same condition, so the package never refers to an NCX it lacks.
        if (!ncx.isEmpty()) {
            items += R"(<item id="ncx" href="toc.ncx" media-type="application/x-dtbncx+xml"/>)";
            all.push_back({"OEBPS/toc.ncx",
                           R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE ncx PUBLIC "-//NISO//DTD ncx 2005-1//EN" "http://www.daisy.org/z3986/2005/ncx-2005-1.dtd">
<ncx xmlns="http://www.daisy.org/z3986/2005/ncx/" version="2005-1"><navMap>)" +
                               ncx + "</navMap></ncx>"});
        }
        // The landmarks list stands before the toc list and calls c1.xhtml 封面. No expected title
        // holds that word, so a reader that took the first nav, whatever its epub:type, would fail
        // the rows.
        if (!nav.isEmpty()) {
            items +=
                R"(<item id="nav" href="nav.xhtml" media-type="application/xhtml+xml" properties="nav"/>)";
            all.push_back({"OEBPS/nav.xhtml",
                           R"(<?xml version="1.0" encoding="utf-8"?>
<html xmlns="http://www.w3.org/1999/xhtml" xmlns:epub="http://www.idpf.org/2007/ops"><head><title>目录</title></head>
<body><nav epub:type="landmarks"><ol><li><a href="Text/c1.xhtml">封面</a></li></ol></nav>
<nav epub:type="toc" id="toc"><h1>目录</h1>)" + nav + "</nav></body></html>"});
        }
        all.push_back({"OEBPS/content.opf",
                       R"(<?xml version="1.0" encoding="UTF-8"?>
<package xmlns="http://www.idpf.org/2007/opf" version="3.0" unique-identifier="id">
<metadata xmlns:dc="http://purl.org/dc/elements/1.1/">)" +
                           metadata + "</metadata><manifest>" + items + "</manifest>" +
                           "<spine" + (ncx.isEmpty() ? "" : " toc=\"ncx\"") + ">" +
                           (spine.isEmpty() ? itemrefs : spine) + "</spine></package>"});
        all.insert(all.end(), extra.begin(), extra.end());
        return all;
    }
};

QByteArray NavPoint(const QByteArray& title, const QByteArray& src, const QByteArray& inner = {}) {
    return "<navPoint><navLabel><text>" + title + "</text></navLabel><content src=\"" + src +
           "\"/>" + inner + "</navPoint>";
}

QStringList Titles(const std::vector<Chapter>& chapters) {
    QStringList titles;
    for (const Chapter& chapter : chapters)
        titles << chapter.title;
    return titles;
}

QStringList Texts(const std::vector<Chapter>& chapters) {
    QStringList texts;
    for (const Chapter& chapter : chapters)
        texts << chapter.text;
    return texts;
}

// Prefix, the default, puts a part's name in front of its first chapter's title. The split member
// must hold a value before the arrow is used on it.
bookimport::Options SplitOptions(chaptersplit::VolumeHeadings volumes =
                                     chaptersplit::VolumeHeadings::Prefix) {
    bookimport::Options options;
    options.split = chaptersplit::Options();
    options.split->volumeHeadings = volumes;
    return options;
}

} // namespace

// addColumn and QFETCH carry values in QVariant, which needs these types declared, and the macro
// has to stand at global scope. Entries needs no declaration, as Qt knows vectors and pairs of
// known types.
Q_DECLARE_METATYPE(Epub)
Q_DECLARE_METATYPE(ImportRefusal::Kind)
Q_DECLARE_METATYPE(chaptersplit::VolumeHeadings)
Q_DECLARE_METATYPE(sourceformat::Format)

class TestImport : public QObject {
    Q_OBJECT

private slots:
    void documentText_data();
    void documentText();
    void epubChapters_data();
    void epubChapters();
    void epubRefusals_data();
    void epubRefusals();
    void fb2_data();
    void fb2();
    void htmlPage();
    void identifiedByContent_data();
    void identifiedByContent();
    void cancelled();

private:
    // All files of a run share one directory, and later rows use names such as book.epub again.
    // That works because each writer truncates what it finds.
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

// What a chapter document's markup becomes as text.
void TestImport::documentText_data() {
    QTest::addColumn<QByteArray>("html");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pictures");
    QTest::newRow("paragraphs") << QByteArray("<p>一</p><p> 二\n 行 </p><div>三</div><h2>四</h2>")
                                << QStringLiteral("一\n二 行\n三\n四") << 0;
    // One break is one new line, and two in a row leave an empty line. The ideographic spaces that
    // indent the paragraphs stay, unlike the plain blanks in the row above.
    QTest::newRow("<br/> paragraphs in one div")
        << QByteArray("<div>　　第一段<br/>　　第二段<br/><br/>　　第三段</div>")
        << QStringLiteral("　　第一段\n　　第二段\n\n　　第三段") << 0;
    // Both number forms are covered: hexadecimal 4E2D is 中 and decimal 25991 is 文. The no-break
    // spaces at the front are not trimmed as plain ones are.
    QTest::newRow("named and numbered entities")
        << QByteArray("<p>&nbsp;&nbsp;他说&hellip;&ldquo;好&rdquo;&amp;&lt;&#x4E2D;&#25991;</p>")
        << QStringLiteral("  他说…“好”&<中文") << 0;
    QTest::newRow("script and style dropped, a note link is its text")
        << QByteArray("<style>p{color:red}</style><p>正文<a href=\"n.xhtml#1\"><sup>[1]</sup></a>"
                      "</p><script>document.write('广告')</script>")
        << QStringLiteral("正文[1]") << 0;
    // The mark is the same with an alt text or without. A picture inside a line stays in that
    // line; one in its own block gets its own.
    QTest::newRow("pictures marked")
        << QByteArray("<p>前<img src=\"a.png\" alt=\"图\"/>后</p><div><img src=\"b.jpg\"/></div>")
        << QStringLiteral("前［图］后\n［图］") << 2;
    QTest::newRow("not well-formed")
        << QByteArray("<p>没有闭合<p>第二段 <b>粗<i>斜</b> 完</i><div>尾")
        << QStringLiteral("没有闭合\n第二段 粗斜 完\n尾") << 0;
    QTest::newRow("list and table rows")
        << QByteArray("<ul><li>甲</li><li>乙</li></ul><table><tr><td>一</td><td>二</td></tr>"
                      "<tr><td>三</td></tr></table>")
        << QStringLiteral("甲\n乙\n一 二\n三") << 0;
    // Nesting is bounded, and what lies past the bound is told.
    QTest::newRow("deep nesting") << QByteArray("<div>").repeated(100000) + "深"
                                  << QString() << 0;
    // With the row above this brackets the limit: 200 levels must still be read, 100000 must not,
    // and there the text is expected to be empty.
    QTest::newRow("nesting within the bound") << QByteArray("<div>").repeated(200) + "深"
                                  << QStringLiteral("深") << 0;
    // An entity the document declares is neither fetched nor expanded.
    QTest::newRow("entity bomb")
        << QByteArray("<!DOCTYPE html [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;"
                      "&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
                      "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\"><!ENTITY e SYSTEM "
                      "\"file:///etc/passwd\">]><p>&d;&d;&d;&d;&d;&d;&d;&e;</p>")
        << QString() << 0;
}

// Two rows are told apart by their names, so renaming them changes what is checked: only deep
// nesting may set tooDeep, and the entity bomb is held to bounds, not to an exact text.
void TestImport::documentText() {
    QFETCH(QByteArray, html);
    QFETCH(QString, text);
    QFETCH(int, pictures);
    const htmltext::Document document = htmltext::Read(html, "UTF-8");
    QCOMPARE(document.tooDeep, QTest::currentDataTag() == QLatin1String("deep nesting"));
    // Fully expanded, a is 10 letters, b 100, c 1000 and d 10000, so the seven references to d
    // would give 70000 characters; the bound of 200 catches even one of them. The word root: would
    // show that the file behind e had been read.
    if (QTest::currentDataTag() == QLatin1String("entity bomb")) {
        QVERIFY2(document.text.size() < 200, qPrintable(document.text.left(200)));
        QVERIFY(!document.text.contains(QLatin1String("root:")));
        return;
    }
    QCOMPARE(document.text, text);
    QCOMPARE(document.pictures, pictures);
}

void TestImport::epubChapters_data() {
    QTest::addColumn<Epub>("epub");
    QTest::addColumn<chaptersplit::VolumeHeadings>("volumes");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QStringList>("texts");
    using Volumes = chaptersplit::VolumeHeadings;

    Epub ncx;
    // The documents stand in reverse, c2 as d0 and c1 as d1, and the spine turns them round. The
    // heading of c2 has an ideographic space where the NCX has a plain one, yet counts as a repeat
    // of the title: the expected text leaves it out.
    ncx.documents = {{"Text/c2.xhtml", Xhtml("<h2>第二章　夜行</h2><p>夜里。</p>")},
                     {"Text/c1.xhtml", Xhtml("<h1>第一章 风起</h1><p>风起了。</p>")}};
    // The spine's order, not the contents', is the book's.
    ncx.ncx = NavPoint("第一章 风起", "Text/c1.xhtml") + NavPoint("第二章 夜行", "Text/c2.xhtml");
    ncx.spine = R"(<itemref idref="d1"/><itemref idref="d0"/>)";
    QTest::newRow("EPUB 2 with an NCX")
        << ncx << Volumes::Prefix << QStringList{"第一章 风起", "第二章 夜行"}
        << QStringList{"风起了。", "夜里。"};

    // Parts with their own title page, and a part sharing its first
    // chapter's document; nav titles win over the documents' headings.
    Epub parts;
    // A heading leaves the text only when it repeats the title. In c1 it is 第一章 against the nav's
    // 第一章 出发, so it stays as the first line; in p1 and c3 it equals the part's name and goes. The
    // last document is not in the nav and takes 后记 from its title element.
    parts.documents = {{"Text/p1.xhtml", Xhtml("<h1>第一卷 少年</h1>")},
                       {"Text/c1.xhtml", Xhtml("<h2>第一章</h2><p>甲。</p>")},
                       {"Text/c2.xhtml", Xhtml("<p>乙。</p>")},
                       {"Text/c3.xhtml", Xhtml("<h1>第二卷</h1><p>丙。</p>")},
                       {"Text/end.xhtml", Xhtml("<p>完。</p>", "后记")}};
    // The fragments match no id in the documents, so these entries have to find their document by
    // file name. Both 第二卷 and 第三章 point into c3.xhtml.
    parts.nav = "<ol><li><a href=\"Text/p1.xhtml\">第一卷 少年</a><ol>"
                "<li><a href=\"Text/c1.xhtml\">第一章 出发</a></li>"
                "<li><a href=\"Text/c2.xhtml#s\">第二章 归来</a></li></ol></li>"
                "<li><a href=\"Text/c3.xhtml\">第二卷</a><ol>"
                "<li><a href=\"Text/c3.xhtml#c3\">第三章</a></li></ol></li></ol>";
    // The part's name goes to the first chapter below it only, so 第二章 归来 stands without it. The
    // title page p1 gives no chapter of its own.
    QTest::newRow("EPUB 3 nav, parts in front")
        << parts << Volumes::Prefix
        << QStringList{"第一卷 少年 第一章 出发", "第二章 归来", "第二卷 第三章", "后记"}
        << QStringList{"第一章\n甲。", "乙。", "丙。", "完。"};
    // Here each part is a chapter with empty text. Where part and chapter share c3.xhtml, the text
    // goes to the chapter 第三章, not to the part.
    QTest::newRow("EPUB 3 nav, parts as chapters")
        << parts << Volumes::Chapter
        << QStringList{"第一卷 少年", "第一章 出发", "第二章 归来", "第二卷", "第三章", "后记"}
        << QStringList{"", "第一章\n甲。", "乙。", "", "丙。", "完。"};
    QTest::newRow("EPUB 3 nav, parts dropped")
        << parts << Volumes::Drop << QStringList{"第一章 出发", "第二章 归来", "第三章", "后记"}
        << QStringList{"第一章\n甲。", "乙。", "丙。", "完。"};

    // No contents: each document's first heading, else its <title>;
    // non-linear documents after the others; what is not XHTML is left out.
    Epub bare;
    // a.xhtml has no heading and takes its title element, b.xhtml takes its h3 although that lies
    // inside a div, and c.xhtml, with neither, falls back on its file name without the suffix.
    bare.documents = {{"a.xhtml", Xhtml("<p>注释一</p>", "注释")},
                      {"b.xhtml", Xhtml("<div><h3>楔子</h3>开头</div>")},
                      {"c.xhtml", Xhtml("<p>没有标题</p>", "")}};
    // d0 stands first but is marked non-linear, so its chapter comes last. The css item is in the
    // spine too and yields no chapter.
    bare.spine = R"(<itemref idref="d0" linear="no"/><itemref idref="d1"/><itemref idref="css"/>)"
                 R"(<itemref idref="d2"/>)";
    bare.extra = {{"OEBPS/style.css", "p{}"}};
    bare.manifest = R"(<item id="css" href="style.css" media-type="text/css"/>)";
    QTest::newRow("titles from headings")
        << bare << Volumes::Prefix << QStringList{"楔子", "c", "注释"}
        << QStringList{"开头", "没有标题", "注释一"};

    // Font obfuscation hides fonts only: the book reads.
    Epub fonts = ncx;
    // An encryption.xml gets the book refused in the DRM row of epubRefusals_data(). Here it names
    // the algorithm for embedded fonts and points at the font alone, so the chapters come out as
    // in the NCX row.
    fonts.extra = {{"META-INF/encryption.xml",
                    R"(<encryption xmlns="urn:oasis:names:tc:opendocument:xmlns:container"
 xmlns:enc="http://www.w3.org/2001/04/xmlenc#"><enc:EncryptedData>
<enc:EncryptionMethod Algorithm="http://www.idpf.org/2008/embedding"/>
<enc:CipherData><enc:CipherReference URI="OEBPS/font.otf"/></enc:CipherData>
</enc:EncryptedData></encryption>)"},
                   {"OEBPS/font.otf", QByteArray(100, '\x7f')}};
    QTest::newRow("font obfuscation")
        << fonts << Volumes::Prefix << QStringList{"第一章 风起", "第二章 夜行"}
        << QStringList{"风起了。", "夜里。"};
}

void TestImport::epubChapters() {
    QFETCH(Epub, epub);
    QFETCH(chaptersplit::VolumeHeadings, volumes);
    QFETCH(QStringList, titles);
    QFETCH(QStringList, texts);
    const Entries entries = epub.entries();
    const QString file = WriteZip(path(QStringLiteral("book.epub")), entries);
    const bookimport::Result result = bookimport::ImportFile(file, SplitOptions(volumes));
    QVERIFY2(result.ok(), qPrintable(result.refusal.detail));
    QCOMPARE(result.report.format, sourceformat::Format::Epub);
    QCOMPARE(Titles(result.chapters), titles);
    QCOMPARE(Texts(result.chapters), texts);
    QCOMPARE(result.found.name, QStringLiteral("书名"));
    QCOMPARE(result.found.author, QStringLiteral("作者"));
}

void TestImport::epubRefusals_data() {
    QTest::addColumn<Entries>("entries");
    QTest::addColumn<ImportRefusal::Kind>("kind");
    QTest::addColumn<QString>("entry");
    using Kind = ImportRefusal::Kind;
    // The rows made by without() and with() change one thing in this otherwise good book, so the
    // refusal can be put down to that change.
    Epub good;
    good.documents = {{"c1.xhtml", Xhtml("<p>正文</p>")}};
    const Entries book = good.entries();
    auto without = [&](const QString& name) {
        Entries kept;
        for (const auto& entry : book)
            if (entry.first != name)
                kept.push_back(entry);
        return kept;
    };
    // The old entry is taken out first because WriteZip() stops at a name that is already there. A
    // name the book lacks is just added, which is how the unsafe names get in.
    auto with = [&](const QString& name, const QByteArray& bytes) {
        Entries changed = without(name);
        changed.push_back({name, bytes});
        return changed;
    };
    QTest::newRow("no container") << without(QStringLiteral("META-INF/container.xml"))
                                  << Kind::BrokenContainer << QStringLiteral("META-INF/container.xml");
    QTest::newRow("broken container")
        << with(QStringLiteral("META-INF/container.xml"), "<container><rootfiles>")
        << Kind::BrokenContainer << QStringLiteral("META-INF/container.xml");
    QTest::newRow("no package") << without(QStringLiteral("OEBPS/content.opf"))
                                << Kind::BrokenPackage << QStringLiteral("OEBPS/content.opf");
    QTest::newRow("package not XML")
        << with(QStringLiteral("OEBPS/content.opf"), "<package><manifest></package>")
        << Kind::BrokenPackage << QStringLiteral("OEBPS/content.opf");
    QTest::newRow("DRM") << with(QStringLiteral("META-INF/encryption.xml"),
                                 R"(<encryption xmlns:enc="http://www.w3.org/2001/04/xmlenc#">
<enc:EncryptedData><enc:EncryptionMethod Algorithm="http://www.w3.org/2001/04/xmlenc#aes128-cbc"/>
<enc:CipherData><enc:CipherReference URI="OEBPS/c1.xhtml"/></enc:CipherData></enc:EncryptedData>
</encryption>)") << Kind::Drm
                         << QStringLiteral("META-INF/encryption.xml");
    // The mark that stands for a picture must not count as text. No single entry is at fault, so
    // the expected entry name is empty.
    Epub pictures;
    pictures.documents = {{"p1.xhtml", Xhtml("<div><img src=\"1.jpg\"/></div>")},
                          {"p2.xhtml", Xhtml("<p> <img src=\"2.jpg\"/> </p>")}};
    QTest::newRow("pictures only") << pictures.entries() << Kind::NoText << QString();
    // Neither the manifest nor the spine mentions this entry; its name alone is enough to refuse
    // the archive.
    QTest::newRow("traversal name") << with(QStringLiteral("OEBPS/../../evil.xhtml"), "x")
                                    << Kind::UnsafeName << QStringLiteral("OEBPS/../../evil.xhtml");
    QTest::newRow("absolute name") << with(QStringLiteral("/etc/evil"), "x") << Kind::UnsafeName
                                   << QStringLiteral("/etc/evil");
    // Qt's XML reader stops the expansion; the package is then refused.
    QTest::newRow("entity bomb in the package")
        << with(QStringLiteral("OEBPS/content.opf"),
                R"(<?xml version="1.0"?>
<!DOCTYPE package [<!ENTITY a "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa">
<!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">
<!ENTITY c "&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;">
<!ENTITY d "&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;">
<!ENTITY e "&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;">]>
<package xmlns="http://www.idpf.org/2007/opf"><metadata xmlns:dc="http://purl.org/dc/elements/1.1/">
<dc:title>&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;</dc:title></metadata>
<manifest><item id="d0" href="c1.xhtml" media-type="application/xhtml+xml"/></manifest>
<spine><itemref idref="d0"/></spine></package>)")
        << Kind::BrokenPackage << QStringLiteral("OEBPS/content.opf");
    QTest::newRow("deep nesting")
        << with(QStringLiteral("OEBPS/c1.xhtml"), Xhtml(QByteArray("<div>").repeated(100000)))
        << Kind::TooDeep << QStringLiteral("OEBPS/c1.xhtml");
    // 48 MB of blanks inflate from some 50 KB: refused after the first
    // megabytes, never held whole.
    QTest::newRow("compression bomb")
        << with(QStringLiteral("OEBPS/c1.xhtml"),
                Xhtml("<p>" + QByteArray(48 * 1024 * 1024, ' ') + "</p>"))
        << Kind::Bomb << QStringLiteral("OEBPS/c1.xhtml");
    // The loop runs up to and including the limit, so it adds one entry too many by itself; with
    // the book's own four the archive has kMaxEntries + 5.
    Entries many = book;
    for (int i = 0; i <= ZipEntries::kMaxEntries; ++i)
        many.push_back({QStringLiteral("OEBPS/x/%1").arg(i), QByteArray()});
    QTest::newRow("too many entries") << many << Kind::TooManyEntries << QString();
    // An empty list is the sign for epubRefusals() to write raw bytes in place of an archive.
    QTest::newRow("not a zip at all") << Entries() << Kind::BrokenArchive << QString();
}

void TestImport::epubRefusals() {
    QFETCH(Entries, entries);
    QFETCH(ImportRefusal::Kind, kind);
    QFETCH(QString, entry);
    QString file = path(QStringLiteral("refused.epub"));
    if (entries.empty()) {
        // The file object lives in this block only: its destructor closes it, so the bytes are
        // written out before the import opens the path.
        QFile broken(file);
        QVERIFY(broken.open(QIODevice::WriteOnly));
        // The first four bytes are those of a zip's local file header, so the file starts like an
        // archive but has no directory at its end.
        broken.write("PK\x03\x04 but nothing after");
    } else {
        WriteZip(file, entries);
    }
    const bookimport::Result result = bookimport::ImportFile(file, SplitOptions());
    QCOMPARE(result.refusal.kind, kind);
    QCOMPARE(result.refusal.entry, entry);
    QVERIFY(result.chapters.empty());
}

void TestImport::fb2_data() {
    QTest::addColumn<QByteArray>("encoding");
    QTest::addColumn<bool>("zipped");
    QTest::newRow("UTF-8") << QByteArray("UTF-8") << false;
    QTest::newRow("windows-1251") << QByteArray("windows-1251") << false;
    QTest::newRow("windows-1251 in .fb2.zip") << QByteArray("windows-1251") << true;
}

// Nested sections are parts of chapters; poems, empty lines and pictures.
void TestImport::fb2() {
    QFETCH(QByteArray, encoding);
    QFETCH(bool, zipped);
    // The body's own title makes no chapter. The picture pic.png has no binary element and still
    // gets its mark; the cover lies outside the body and is not counted.
    const QString book = QStringLiteral(R"(<?xml version="1.0" encoding="%1"?>
<FictionBook xmlns="http://www.gribuser.ru/xml/fictionbook/2.0" xmlns:l="http://www.w3.org/1999/xlink">
<description><title-info><author><first-name>Лев</first-name><last-name>Толстой</last-name></author>
<book-title>Война и мир</book-title><coverpage><image l:href="#cover.jpg"/></coverpage><lang>ru</lang></title-info></description>
<body><title><p>Война и мир</p></title>
<section><title><p>Том первый</p></title>
<section><title><p>Глава I</p><p>Салон</p></title><p>— Eh bien, mon prince.</p><empty-line/><p>Конец <emphasis>главы</emphasis>.</p></section>
<section><title><p>Глава II</p></title><poem><stanza><v>Строка один</v><v>Строка два</v></stanza></poem><image l:href="#pic.png"/></section>
</section>
<section><title><p>Эпилог</p></title><p>Всё.</p></section>
</body>
<binary id="cover.jpg" content-type="image/jpeg">/9j/4AAQSkZJRgABAQ==</binary>
</FictionBook>)")
                             .arg(QString::fromLatin1(encoding));
    // The result is dereferenced unchecked, so the text must keep to characters that each encoding
    // in the table has, the dash included.
    const QByteArray bytes = *codepage::Convert(book.toUtf8(), "UTF-8", encoding.constData());
    const QString file = zipped ? WriteZip(path(QStringLiteral("book.fb2.zip")),
                                           {{QStringLiteral("book.fb2"), bytes}})
                                : path(QStringLiteral("book.fb2"));
    if (!zipped) {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    const bookimport::Result result = bookimport::ImportFile(file, SplitOptions());
    QVERIFY2(result.ok(), qPrintable(result.refusal.detail));
    QCOMPARE(result.report.format, sourceformat::Format::Fb2);
    // The two paragraphs of a section's title are joined by a blank, giving Глава I Салон, and Том
    // первый comes before its first chapter only.
    QCOMPARE(Titles(result.chapters),
             (QStringList{"Том первый Глава I Салон", "Глава II", "Эпилог"}));
    // An empty-line element leaves one blank line, and so does the end of the poem before the
    // picture; the verses follow each other directly.
    QCOMPARE(Texts(result.chapters),
             (QStringList{"— Eh bien, mon prince.\n\nКонец главы.",
                          "Строка один\nСтрока два\n\n［图］", "Всё."}));
    QCOMPARE(result.report.pictures, 1);
    QCOMPARE(result.found.name, QStringLiteral("Война и мир"));
    QCOMPARE(result.found.author, QStringLiteral("Лев Толстой"));
}

// A saved page: split at its <h2>s (its one <h1> names it); a page without
// headings of its own is split by its text's headings.
void TestImport::htmlPage() {
    // The bytes are GBK and only the meta element says so; read as UTF-8 the titles below would
    // not come out. The paragraphs are left unclosed on purpose of the row: each still gives its
    // own line.
    const QByteArray page = *codepage::Convert(
        QStringLiteral(R"(<!DOCTYPE html><html><head><meta http-equiv="Content-Type"
content="text/html; charset=gbk"><title>某某书屋 - 青云志</title>
<script>var ad = "广告";</script></head><body><div class="nav">首页 &gt; 小说</div>
<h1>青云志</h1><h2>第一章 少年</h2><p>　　山下有个村子。<p>　　村里有个少年。
<h2>第二章 青云</h2><div>　　他上了山。<br>　　山上有云。</div></body></html>)")
            .toUtf8(),
        "UTF-8", "GBK");
    const QString file = path(QStringLiteral("page.htm"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(page);
    out.close();
    bookimport::Result result = bookimport::ImportFile(file, SplitOptions());
    QVERIFY(result.ok());
    QCOMPARE(result.report.format, sourceformat::Format::Html);
    // What stands before the first h2 is collected under 前言, the h1's line included.
    QCOMPARE(Titles(result.chapters), (QStringList{"前言", "第一章 少年", "第二章 青云"}));
    QCOMPARE(Texts(result.chapters),
             (QStringList{"首页 > 小说\n青云志", "　　山下有个村子。\n　　村里有个少年。",
                          "　　他上了山。\n　　山上有云。"}));
    QCOMPARE(result.found.name, QStringLiteral("某某书屋 - 青云志"));

    // The escaped bytes are 第一章 甲 and 第二章 乙 in UTF-8, with no encoding declared. Without a title
    // element the file name serves as the book's name.
    const QString plain = path(QStringLiteral("plain.html"));
    QFile second(plain);
    QVERIFY(second.open(QIODevice::WriteOnly));
    second.write("<html><body><p>\xe7\xac\xac\xe4\xb8\x80\xe7\xab\xa0 \xe7\x94\xb2</p><p>a</p>"
                 "<p>\xe7\xac\xac\xe4\xba\x8c\xe7\xab\xa0 \xe4\xb9\x99</p><p>b</p></body></html>");
    second.close();
    result = bookimport::ImportFile(plain, SplitOptions());
    QVERIFY(result.ok());
    QCOMPARE(Titles(result.chapters), (QStringList{"第一章 甲", "第二章 乙"}));
    QCOMPARE(result.found.name, QStringLiteral("plain"));
}

void TestImport::identifiedByContent_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<sourceformat::Format>("format");
    QTest::addColumn<bool>("importable");
    using Format = sourceformat::Format;
    QTest::newRow("FB2 named .txt")
        << "book.txt" << QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<FictionBook>")
        << Format::Fb2 << true;
    QTest::newRow("page without a suffix")
        << "page" << QByteArray("  <!DOCTYPE HTML PUBLIC><HTML><body>") << Format::Html << true;
    QTest::newRow("text that mentions <html>")
        << "note.txt" << QByteArray("第一章 <html> 标签") << Format::Text << true;
    // Identify() answers Text even for a picture, so it takes IsImportable() to keep it out. The
    // length of 11 is given because the literal holds null bytes; without it the array would end
    // at the first, after 8 bytes.
    QTest::newRow("picture") << "cover.png" << QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11)
                             << Format::Text << false;
}

void TestImport::identifiedByContent() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(sourceformat::Format, format);
    QFETCH(bool, importable);
    QFile file(path(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    QCOMPARE(sourceformat::Identify(file.fileName()), format);
    QCOMPARE(sourceformat::IsImportable(file.fileName()), importable);

    // An EPUB is one whatever its name.
    Epub epub;
    epub.documents = {{"c.xhtml", Xhtml("<p>字</p>")}};
    const QString zipped = WriteZip(path(QStringLiteral("book.zip")), epub.entries());
    QCOMPARE(sourceformat::Identify(zipped), sourceformat::Format::Epub);
    QVERIFY(sourceformat::IsImportable(zipped));
}

// The caller's stop ends an import of any kind, which then gives nothing.
void TestImport::cancelled() {
    Epub epub;
    epub.documents = {{"c.xhtml", Xhtml("<p>字</p>")}};
    const QString file = WriteZip(path(QStringLiteral("book.epub")), epub.entries());
    bookimport::Options options = SplitOptions();
    // The stop says yes the first time it is asked. The book itself is a good one, so the refusal
    // comes from the stop alone.
    options.read.stop = [] { return true; };
    const bookimport::Result result = bookimport::ImportFile(file, options);
    QCOMPARE(result.refusal.kind, ImportRefusal::Kind::Cancelled);
    QVERIFY(result.chapters.empty());
}

// Runs without a GUI application, so no display is needed. The moc file is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestImport)
#include "tst_import.moc"
