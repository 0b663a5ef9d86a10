/*
 * Checks the glyphs that a book carries for phones whose own font lacks some characters, from the
 * choice of characters to the finished packages. The first tests call the library directly: they
 * collect the characters of a text, look up presets, and draw glyphs that are written to an entry
 * and read back. The later tests run vellix-make as a separate process in a temporary folder and
 * judge it by its exit status, its messages and the jar files it leaves. Their long texts are
 * built so that the size of the glyphs decides how a book is divided into volumes.
 */
#include "CarriedFont.h"
#include "GlyphRender.h"
#include "PhoneCharset.h"
#include "PhonePreset.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <set>

namespace {
// A set runs in ascending order, so equal sets give equal strings, and a failed comparison prints
// the characters themselves.
QString Codes(const std::set<char32_t>& codes) {
    QString text;
    for (char32_t code : codes)
        text += QString::fromUcs4(&code, 1);
    return text;
}

// Runs vellix-make in folder; its exit status and what it said.
int Make(const QString& folder, const QStringList& arguments, QString* said = nullptr) {
    QProcess make;
    make.setWorkingDirectory(folder);
    // Errors and normal output come back as one text, so a test can look for a message without
    // knowing which channel it was written to.
    make.setProcessChannelMode(QProcess::MergedChannels);
    make.start(QStringLiteral(VELLIX_MAKE),
               QStringList{QStringLiteral("--template"), QStringLiteral(VELLIX_TEMPLATE),
                           QStringLiteral("--archive-tool"), QStringLiteral("builtin")} +
                   arguments);
    // Two minutes are allowed. A tool that fails to start or does not finish in time gives -1,
    // apart from the 0 and 1 the tests expect, and said keeps its earlier content.
    if (!make.waitForFinished(120000))
        return -1;
    if (said)
        *said = QString::fromUtf8(make.readAll());
    return make.exitCode();
}

// GB2312's first level: 3755 characters a font carries and a phone may have.
QString LevelOne() {
    QString all;
    // Characters are taken in Unicode order from U+4E00 until 3755 are found, so none repeats. The
    // whole range fits in 16 bits, which makes the cast to one QChar lossless.
    for (char32_t code = 0x4E00; code <= 0x9FA5 && all.size() < 3755; ++code) {
        if (phonecharset::Has(PhoneCharset::Gb2312, code))
            all += QChar(char16_t(code));
    }
    return all;
}

// A chapter "第N章 题" of the characters, 60 a line.
QString Chapter(int number, const QString& characters) {
    // The first line is the heading that "--split headings" divides the book by. 300 characters
    // make 5 lines below it; 3755 make 63, the last with 35 characters.
    QString text = QStringLiteral("第%1章 题\n").arg(number);
    for (qsizetype i = 0; i < characters.size(); i += 60)
        text += characters.mid(i, 60) + QLatin1Char('\n');
    return text;
}

void Write(const QString& path, const QString& text) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

// A file that cannot be opened reads as empty, so a test has to check for an empty result before
// it compares two packages.
QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class TestFont : public QObject {
    Q_OBJECT
private slots:
    void carriedCharacters_data();
    void carriedCharacters();
    void presetsNameTheirPhonesAndFont();
    void entryReadsBackAsWritten();
    void makeCarriesTheChoicesGlyphs();
    void volumesCountTheFont();
};

// Rare (Extension A and B), traditional and full-width characters among
// ordinary ones: GB2312 has the simplified and most full-width forms.
void TestFont::carriedCharacters_data() {
    QTest::addColumn<int>("font");
    QTest::addColumn<int>("charset");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("carried");
    // The text mixes what GB2312 has (天地，ＡＢa) with what it lacks (龍鳳㐀𠀀€). The line break is in no
    // expected set, since it is not drawn, and 𠀀 takes two QChars that must count as one
    // character.
    const QString mixed = QStringLiteral("天地，龍鳳ＡＢ㐀\r\n𠀀a€");
    QTest::newRow("embedded carries every drawn character")
        << int(BookFont::Embedded) << int(PhoneCharset::Gb2312) << mixed
        << QStringLiteral("a€天地龍鳳㐀ＡＢ，𠀀");
    QTest::newRow("auto carries what GB2312 lacks")
        << int(BookFont::Auto) << int(PhoneCharset::Gb2312) << mixed << QStringLiteral("€㐀龍鳳𠀀");
    QTest::newRow("auto carries nothing for a complete set")
        << int(BookFont::Auto) << int(PhoneCharset::Complete) << mixed << QString();
    QTest::newRow("the phone's font carries nothing")
        << int(BookFont::Phone) << int(PhoneCharset::Gb2312) << mixed << QString();
    // 0xD840 is the first half of a pair such as that of U+20000. With no second half after it
    // there is no code to look up, so even the embedded font carries nothing.
    QTest::newRow("a lone surrogate half is not a character")
        << int(BookFont::Embedded) << int(PhoneCharset::Gb2312) << QString(QChar(0xD840))
        << QString();
}

void TestFont::carriedCharacters() {
    QFETCH(int, font);
    QFETCH(int, charset);
    QFETCH(QString, text);
    QFETCH(QString, carried);
    std::set<char32_t> codes;
    phonecharset::Collect(text, BookFont(font), PhoneCharset(charset), codes);
    // Sorted by code, as the entry keeps them.
    std::set<char32_t> expected;
    // toUcs4() joins surrogate pairs into one code, and the set sorts them, so the expected
    // characters may stand in any order in their row.
    for (char32_t code : carried.toUcs4())
        expected.insert(code);
    QCOMPARE(Codes(codes), Codes(expected));
}

void TestFont::presetsNameTheirPhonesAndFont() {
    struct Row {
        const char* key;
        PhoneCharset charset;
        BookFont font;
    };
    const Row rows[] = {
        {"", PhoneCharset::Gb2312, BookFont::Phone},
        {"nokia-s40", PhoneCharset::Gb2312, BookFont::Auto},
        {"se-s40", PhoneCharset::Gb2312, BookFont::Auto},
        {"qvga", PhoneCharset::Gb2312, BookFont::Phone},
        {"android", PhoneCharset::Complete, BookFont::Embedded},
    };
    // The last check compares two truth values and so works both ways: a preset with Auto must
    // have an archive limit, and one with any other font must have none. The key is the failure
    // message, which names the preset at fault.
    for (const Row& row : rows) {
        const PhonePreset& preset = PhonePreset::Find(QString::fromLatin1(row.key));
        QVERIFY2(preset.charset == row.charset, row.key);
        QVERIFY2(preset.font == row.font, row.key);
        // Archive-limited presets carry only what their phones lack.
        QVERIFY2((preset.maxJarKb > 0) == (preset.font == BookFont::Auto), row.key);
    }
}

void TestFont::entryReadsBackAsWritten() {
    const QString file = glyphrender::DefaultFontFile();
    QVERIFY2(!file.isEmpty(), "a Chinese font is installed (fonts-wqy-microhei)");
    // The sample has narrow Latin letters, a Chinese character, a full-width comma and one code
    // beyond 16 bits, so that the entry must keep codes of differing size and glyphs of differing
    // width.
    const std::vector<char32_t> codes = {U'A', U'g', U'天', U'，', 0x20000};
    // The same flag is passed to LineHeight() below, so the heights compared belong to the same
    // way of drawing.
    const glyphrender::Rendered rendered = glyphrender::Render(file, codes, true);
    QVERIFY(!rendered.unreadable);
    // A font without the rare character lists it for the phone's font to draw.
    for (char32_t code : rendered.missing)
        QVERIFY(std::find(codes.begin(), codes.end(), code) != codes.end());
    const CarriedFont& font = rendered.font;
    for (int s = 0; s < CarriedFont::kSizeCount; ++s) {
        const CarriedFont::Face& face = font.faces[size_t(s)];
        QCOMPARE(face.lineHeight, glyphrender::LineHeight(s, true));
        const CarriedFont::Glyph* sky = face.find(U'天');
        QVERIFY(sky);
        // Adds up the set pixels over the glyph's advance and the line's height. A blank box of
        // the right size would pass the other checks but not this one.
        int inked = 0;
        for (int y = 0; y < face.lineHeight; ++y)
            for (int x = 0; x < sky->advance; ++x)
                inked += face.pixel(*sky, x, y);
        QVERIFY2(inked > 10, "the glyph has ink");
        QVERIFY(face.find(U'A')->advance < sky->advance);
    }
    const QByteArray entry = font.entry();
    const std::optional<CarriedFont> back = CarriedFont::FromEntry(entry);
    QVERIFY(back);
    // Writing the decoded font again must give the same bytes, which covers every field the entry
    // holds without comparing them one by one.
    QCOMPARE(back->entry(), entry);
    QCOMPARE(back->glyphCount(), font.glyphCount());
    // The length must be exact: an entry that is one byte short or one byte long is refused, not
    // read as far as it goes.
    QVERIFY(!CarriedFont::FromEntry(entry.left(entry.size() - 1)));
    QVERIFY(!CarriedFont::FromEntry(entry + '\0'));
}

void TestFont::makeCarriesTheChoicesGlyphs() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString chapter = dir.filePath(QStringLiteral("c.txt"));
    {
        // The inner block closes the file, and so flushes it, before the tool reads it.
        QFile file(chapter);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("天地玄黄，宇宙洪荒。龍鳳呈祥。\n").toUtf8());
    }
    const auto make = [&](const QString& name, const QStringList& options,
                          QString* said = nullptr) {
        // The name given here becomes the jar's name, so "plain" leaves plain.jar in the folder.
        return Make(dir.path(),
                    QStringList{QStringLiteral("--book-name"), QStringLiteral("书"),
                                QStringLiteral("--file-name"), name} +
                        options + QStringList{chapter},
                    said);
    };
    // The phone's font: the package as it always was.
    QCOMPARE(make(QStringLiteral("plain"), {}), 0);
    QCOMPARE(make(QStringLiteral("phone"), {QStringLiteral("--font"), QStringLiteral("phone")}), 0);
    const QByteArray plain = Read(dir.filePath(QStringLiteral("plain.jar")));
    QVERIFY(!plain.isEmpty());
    // The packages are compared byte for byte, so two runs with the same book must not differ in
    // anything such as a time stamp.
    QCOMPARE(Read(dir.filePath(QStringLiteral("phone.jar"))), plain);
    // Entry names stand uncompressed in a jar, so an entry with "font" in its name would be found
    // in the raw bytes.
    QVERIFY(!plain.contains("font"));
    // Auto carries the two traditional characters, embedded every one.
    QCOMPARE(make(QStringLiteral("auto"), {QStringLiteral("--font"), QStringLiteral("auto")}), 0);
    QCOMPARE(make(QStringLiteral("all"), {QStringLiteral("--font"), QStringLiteral("embedded")}),
             0);
    const qint64 autoSize = Read(dir.filePath(QStringLiteral("auto.jar"))).size();
    const qint64 allSize = Read(dir.filePath(QStringLiteral("all.jar"))).size();
    // The sizes rise with the glyphs carried: none for plain, 龍 and 鳳 for auto, and the 14
    // different characters of the text for embedded.
    QVERIFY(autoSize > plain.size());
    QVERIFY(allSize > autoSize);
    // The phone's font on GB2312 phones: the characters they lack, with places.
    QString said;
    QCOMPARE(make(QStringLiteral("s60"), {QStringLiteral("--preset"), QStringLiteral("nokia-s60")},
                  &said),
             0);
    QVERIFY2(said.contains(QStringLiteral("龍(第1章第1行)、鳳(第1章第1行)")), qPrintable(said));
    // A file that is no font is refused by name, and nothing is made.
    QCOMPARE(make(QStringLiteral("bad"),
                  {QStringLiteral("--font"), QStringLiteral("embedded"),
                   QStringLiteral("--font-file"), chapter},
                  &said),
             1);
    QVERIFY2(said.contains(QStringLiteral("c.txt")), qPrintable(said));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("bad.jar"))));
}

// Volumes count the glyphs each carries: chapters whose glyphs together are
// over the limit go into volumes of their own, a chapter whose glyphs alone
// are is cut, or refused with its size; and what the phones lack is named
// once for all the volumes.
void TestFont::volumesCountTheFont() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString rare = LevelOne();
    QCOMPARE(rare.size(), 3755);
    // The chapters take characters 0 to 299, 300 to 599 and so on. They share none of these, so
    // each chapter adds 300 glyphs of its own to the volume it goes into.
    QString book;
    for (int c = 0; c < 4; ++c)
        book += Chapter(c + 1, rare.mid(300 * c, 300));
    Write(dir.filePath(QStringLiteral("book.txt")), book);
    Write(dir.filePath(QStringLiteral("one.txt")), Chapter(1, rare));
    const auto make = [&](const QString& name, const QString& file, const QStringList& options,
                          QString* said) {
        return Make(dir.path(),
                    QStringList{"--book-name", "书", "--file-name", name, "--split", "headings",
                                "--max-jar-kb", "64"} +
                        options + QStringList{dir.filePath(file)},
                    said);
    };
    const QDir folder(dir.path());
    QString said;
    QCOMPARE(make("v", "book.txt", {"--font", "embedded"}, &said), 0);
    QStringList jars = folder.entryList({QStringLiteral("v_*.jar")});
    // The count is left open because glyph sizes depend on the font installed. What must hold is
    // that the book was divided and that no volume is over 64 KB.
    QVERIFY2(jars.size() >= 2, qPrintable(said));
    for (const QString& jar : jars)
        QVERIFY2(QFileInfo(folder.filePath(jar)).size() <= 64 * 1024, qPrintable(jar));

    // A single chapter with 3755 different characters cannot fit with its glyphs, so it is cut
    // inside the chapter and the tool says so.
    QCOMPARE(make("w", "one.txt", {"--font", "embedded"}, &said), 0);
    QVERIFY2(said.contains(QStringLiteral("第1章(第1章 题)分成")), qPrintable(said));
    jars = folder.entryList({QStringLiteral("w_*.jar")});
    QVERIFY(jars.size() >= 2);
    for (const QString& jar : jars)
        QVERIFY2(QFileInfo(folder.filePath(jar)).size() <= 64 * 1024, qPrintable(jar));
    // With cutting forbidden, the same chapter makes the run fail. The size reported must be above
    // the limit, and no file of that name may be left.
    QCOMPARE(make("x", "one.txt", {"--font", "embedded", "--no-cut-chapters"}, &said), 1);
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("第1章\\(第1章 题\\): 约 ([0-9.]+) KB \\(上限 64 KB\\)"))
            .match(said);
    QVERIFY2(size.hasMatch() && size.captured(1).toDouble() > 64, qPrintable(said));
    QVERIFY(folder.entryList({QStringLiteral("x*")}).isEmpty());

    // The phone's font on GB2312 phones, a character they lack in the first
    // and in the last volume: one line names both.
    QString lacking;
    quint32 seed = 7;
    for (int c = 0; c < 12; ++c) {
        // Characters at random, so that the chapters do not deflate to nothing.
        QString text = c == 0 ? QStringLiteral("龍") : c == 11 ? QStringLiteral("鳳") : QString();
        for (int i = 0; i < 3000; ++i) {
            // A fixed seed gives the same text on every run, and quint32 wraps at 2^32. The shift
            // drops the low bits, which repeat soonest in such a sequence. The first round turns 7
            // into 3429651764, which shifted is 13397077 and picks index 2992.
            seed = seed * 1103515245 + 12345;
            text += rare[(seed >> 8) % 3755];
        }
        lacking += Chapter(c + 1, text);
    }
    Write(dir.filePath(QStringLiteral("lacking.txt")), lacking);
    // The preset brings the archive limit that divides the book, while "--font phone" replaces its
    // Auto choice. No glyphs are carried then, so the text alone has to fill more than one volume.
    QCOMPARE(make("y", "lacking.txt", {"--preset", "nokia-s40", "--font", "phone"}, &said), 0);
    QVERIFY2(folder.entryList({QStringLiteral("y_*.jar")}).size() >= 2, qPrintable(said));
    // One message must name both characters with chapters 1 and 12 of the whole book, not places
    // counted within a volume. The line numbers are left open.
    QVERIFY2(QRegularExpression(QStringLiteral("可能没有这2个字，会显示为方框：龍\\(第1章第[0-9]+行\\)、"
                                               "鳳\\(第12章第[0-9]+行\\)"))
                 .match(said)
                 .hasMatch(),
             qPrintable(said));
}

// This main creates no GUI application, so the drawing of glyphs tested here has to work without
// one.
QTEST_GUILESS_MAIN(TestFont)
#include "tst_font.moc"
