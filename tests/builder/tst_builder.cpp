// The make operation in a temporary working folder: file formats byte for
// byte, refusals, failures of the archive tool, and full makes with the real
// jar tool.
#include "CodePage.h"
#include "FileErrorReport.h"
#include "FileUtil.h"
#include "IndexFile.h"
#include "PackageMaker.h"
#include "PackageTexts.h"
#include "TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {

class ListTitles : public CTitleSource {
public:
    QStringList titles;
    QString GetTitle(int chapter) const override { return titles.value(chapter); }
};

// A book whose chapter files are written straight from bytes.
struct Book {
    CBookState state;
    ListTitles titles;

    Book(const QString& name = QStringLiteral("Test"),
         const QString& file = QStringLiteral("mybook")) {
        state.m_strBookName = name;
        state.m_strFileName = file;
    }
    void addChapter(const QString& title, const QByteArray& bytes) {
        WriteFileBytes(QStringLiteral("%1.dat").arg(state.m_nChapterCount++), bytes);
        titles.titles << title;
    }
    bool make() { return MakePackage(state, titles); }
};

// An archive tool in the working folder that fails, so the make stops before
// its clean-up and every working file can be inspected.
void InstallFailingJar(const QByteArray& error = "jar: broken on purpose") {
    WriteScript(QStringLiteral("jar"), "echo '" + error + "' >&2\nexit 3\n");
}

QByteArray Element(const QByteArray& content) {
    return QByteArray(1, char(content.size() >> 8)) + char(content.size() & 0xFF) + content;
}

const QByteArray kNoticeUtf16 =
    Utf16Le(QStringLiteral("吸烟有害健康！请讲公德！请尊重他人生命权！"));

} // namespace

class TestBuilder : public QObject {
    Q_OBJECT

private slots:
    void convertToUtf8_data();
    void convertToUtf8();
    void workedExampleFiles();
    void bookWithoutChapters();
    void emptyChapterGetsGreeting();
    void chapterSizeLimit_data();
    void chapterSizeLimit();
    void refusedBookValues_data();
    void refusedBookValues();
    void longElementsKeptWhole();
    void elementOverLimitRefused_data();
    void elementOverLimitRefused();
    void missingTemplate();
    void fullMakeWithRealJar();
    void failingToolKeepsEarlierPackage();
    void missingToolFails();
    void writeFailureEndsMake();
    void descriptorText();
    void removeFileTraces();
};

void TestBuilder::convertToUtf8_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("result");
    QTest::addColumn<QByteArray>("utf8");
    QTest::newRow("notice title") << QStringLiteral("站长提示") << 13
                                  << QByteArray("\xE7\xAB\x99\xE9\x95\xBF\xE6\x8F\x90\xE7\xA4\xBA");
    QTest::newRow("empty") << QString() << 1 << QByteArray();
    QTest::newRow("ascii") << QStringLiteral("Ch1") << 4 << QByteArray("Ch1");
    QTest::newRow("supplementary")
        << QStringLiteral("\U0002000B") << 5 << QByteArray("\xF0\xA0\x80\x8B");
}

void TestBuilder::convertToUtf8() {
    QFETCH(QString, text);
    QFETCH(int, result);
    QFETCH(QByteArray, utf8);
    QByteArray area = codepage::ToAnsi(text);
    const int ansiLength = area.size();
    area.append('\0');
    area.append(QByteArray(16, 'x')); // what lies past the cleared part stays
    QCOMPARE(ConvertToUtf8(area, ansiLength), result);
    QCOMPARE(area.left(result), utf8 + '\0');
    if (ansiLength > result)
        QCOMPARE(area.mid(result, ansiLength - result), QByteArray(ansiLength - result, '\0'));
}

// Book Test, one chapter Ch1 holding "Hello!", empty comment: the entry, the
// index, the manifest and the batch, byte for byte.
void TestBuilder::workedExampleFiles() {
    WorkingFolder folder;
    MessageRecorder messages;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    InstallFailingJar();
    Book book;
    book.addChapter(QStringLiteral("Ch1"), "Hello!");
    QVERIFY(!book.make());

    QCOMPARE(ReadFileBytes(QStringLiteral("0")), QByteArray("H\0e\0l\0l\0o\0!\0", 12));
    QCOMPARE(ReadFileBytes(QStringLiteral("1")).size(), 42);
    QCOMPARE(ReadFileBytes(QStringLiteral("1")), kNoticeUtf16);
    const QByteArray index = QByteArray::fromHex("000130"
                                                 "000454657374"
                                                 "000132"
                                                 "0008302C31342C436831"
                                                 "0011312C34342CE7AB99E995BFE68F90E7A4BA"
                                                 "0000");
    QCOMPARE(ReadFileBytes(QStringLiteral("index")).size(), 43);
    QCOMPARE(ReadFileBytes(QStringLiteral("index")), index);
    QCOMPARE(ReadFileBytes(QStringLiteral("MANIFEST.MF")),
             QByteArray("Manifest-Version: 1.1\n"
                        "MIDlet-Name: Test\n"
                        "MIDlet-1: Test,ebook.png , com.pelmo.ebook.FormBook\n"
                        "MIDlet-Version: 1.1\n"
                        "MIDlet-Vendor: pelmo(http://www.example.com)\n"
                        "MicroEdition-Configuration: CLDC-1.0\n"
                        "MicroEdition-Profile: MIDP-1.0\n"));
    const QByteArray batch("path=.\\;%classpath%\njar ufmv temp.jar MANIFEST.MF index 0 1");
    QCOMPARE(ReadFileBytes(QStringLiteral("do.bat")), batch);
    // The tool's failure is reported with the batch and the tool's own words,
    // and every working file stays; no package appears.
    QCOMPARE(messages.texts(),
             QStringList{QStringLiteral("您此次制作不成功:") + QString::fromLatin1(batch) +
                         QStringLiteral("\njar: broken on purpose")});
    QCOMPARE(folder.files(), (QStringList{"0", "0.dat", "1", "MANIFEST.MF", "do.bat", "ebook.jar",
                                          "index", "jar", "temp.jar"}));
}

void TestBuilder::bookWithoutChapters() {
    WorkingFolder folder;
    MessageRecorder messages;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    InstallFailingJar();
    Book book(QStringLiteral("书名"));
    book.state.m_strComment = QStringLiteral("简介");
    QVERIFY(!book.make());
    QCOMPARE(ReadFileBytes(QStringLiteral("0")), kNoticeUtf16);
    QCOMPARE(ReadFileBytes(QStringLiteral("index")),
             QByteArray::fromHex("000130") + Element("书名") + Element("1") +
                 Element(QByteArray("0,44,") + "站长提示") + Element("简介"));
    QVERIFY(ReadFileBytes(QStringLiteral("do.bat")).endsWith("MANIFEST.MF index 0"));
    // A Chinese name stands in UTF-8 in the manifest; the batch stays ASCII.
    QVERIFY(ReadFileBytes(QStringLiteral("MANIFEST.MF")).contains("MIDlet-Name: 书名\n"));
}

void TestBuilder::emptyChapterGetsGreeting() {
    WorkingFolder folder;
    MessageRecorder messages;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    InstallFailingJar();
    Book book;
    for (int i = 0; i < 9; ++i)
        book.addChapter(QString::number(i), i == 4 ? QByteArray() : QByteArray("x"));
    QFile::remove(QStringLiteral("7.dat")); // a missing chapter file counts as empty
    QVERIFY(!book.make());
    const QByteArray greeting = Utf16Le(packagetexts::kGreetingText);
    QCOMPARE(ReadFileBytes(QStringLiteral("4")), greeting);
    QCOMPARE(ReadFileBytes(QStringLiteral("7")), greeting);
    QCOMPARE(ReadFileBytes(QStringLiteral("9")), kNoticeUtf16);
    const QByteArray index = ReadFileBytes(QStringLiteral("index"));
    QVERIFY(index.contains(Element("10")));
    QVERIFY(index.contains(Element("4," + QByteArray::number(greeting.size() + 2) + ",4")));
    QVERIFY(ReadFileBytes(QStringLiteral("do.bat")).endsWith("index 0 1 2 3 4 5 6 7 8 9"));
}

void TestBuilder::chapterSizeLimit_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("200000 bytes") << 200000 << true;
    QTest::newRow("200001 bytes") << 200001 << false;
}

// The second of three chapters holds `size` bytes of Chinese text.
void TestBuilder::chapterSizeLimit() {
    QFETCH(int, size);
    QFETCH(bool, accepted);
    WorkingFolder folder;
    MessageRecorder messages;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    Book book(QStringLiteral("书"), QStringLiteral("shu"));
    QByteArray big = codepage::ToAnsi(QString(size / 2, QChar(0x4E2D)));
    if (size % 2)
        big += 'a';
    QCOMPARE(big.size(), size);
    book.addChapter(QStringLiteral("一"), codepage::ToAnsi(QStringLiteral("开始")));
    book.addChapter(QStringLiteral("二"), big);
    book.addChapter(QStringLiteral("三"), "end");
    QCOMPARE(book.make(), accepted);
    if (accepted) {
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("恭喜您制作了:书(shu)")});
        QCOMPARE(JarEntry(QStringLiteral("shu.jar"), QStringLiteral("1")).size(), size);
        return;
    }
    QCOMPARE(messages.texts(),
             QStringList{
                 QStringLiteral("您在第2个目录“二”文章字数太多(共200001 byte,>200kb),请缩短字数再制作")});
    // The working copy and the entries before the long chapter stay.
    QCOMPARE(folder.files(),
             (QStringList{"0", "0.dat", "1.dat", "2.dat", "ebook.jar", "temp.jar"}));
}

void TestBuilder::refusedBookValues_data() {
    QTest::addColumn<QString>("bookName");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("message");
    const QString notSet = QStringLiteral("您还没有设置书名或文件名，请重设");
    const QString badName = QStringLiteral("书名不能含有逗号或控制字符，请重设");
    const QString badFile = QStringLiteral(
        "文件名只能是一个普通的文件名(不能含有/或\\、不能是.或..、不能含有控制字符)，请重设");
    QTest::newRow("no file name") << "书"
                                  << "" << notSet;
    QTest::newRow("no book name") << ""
                                  << "shu" << notSet;
    QTest::newRow("comma in name") << "a,b"
                                   << "shu" << badName;
    QTest::newRow("line feed in name") << "a\nb"
                                       << "shu" << badName;
    QTest::newRow("tab in name") << "a\tb"
                                 << "shu" << badName;
    QTest::newRow("slash in file") << "书"
                                   << "../shu" << badFile;
    QTest::newRow("backslash in file") << "书"
                                       << "a\\shu" << badFile;
    QTest::newRow("dot") << "书"
                         << "." << badFile;
    QTest::newRow("dot dot") << "书"
                             << ".." << badFile;
    QTest::newRow("control in file") << "书"
                                     << "a\x01" << badFile;
    QTest::newRow("template's name")
        << "书"
        << "ebook" << QStringLiteral("文件名不能是ebook(模板ebook.jar会被覆盖)，请重设");
}

void TestBuilder::refusedBookValues() {
    QFETCH(QString, bookName);
    QFETCH(QString, fileName);
    QFETCH(QString, message);
    WorkingFolder folder;
    MessageRecorder messages;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    Book book(bookName, fileName);
    book.addChapter(QStringLiteral("t"), "text");
    QVERIFY(!book.make());
    QCOMPARE(messages.texts(), QStringList{message});
    QCOMPARE(messages.messages.front().icon, MessageIcon::Warning);
    QCOMPARE(messages.messages.front().caption, QStringLiteral("Vellix"));
    QCOMPARE(folder.files(), (QStringList{"0.dat", "ebook.jar"}));
}

// Texts over 255 bytes of UTF-8 keep their whole length in two bytes.
void TestBuilder::longElementsKeptWhole() {
    WorkingFolder folder;
    MessageRecorder messages;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    InstallFailingJar();
    const QString name(100, QChar(0x4E66));    // 300 bytes of UTF-8
    const QString title(30000, QChar(0x9898)); // 90000 bytes: over the old ceiling
    Book book(name);
    book.addChapter(title.left(20000), "x"); // record of 60006 bytes
    book.state.m_strComment = QString(65535, QLatin1Char('c'));
    QVERIFY(!book.make());
    const QByteArray index = ReadFileBytes(QStringLiteral("index"));
    QByteArray expected = QByteArray::fromHex("000130") + Element(name.toUtf8()) + Element("2") +
                          Element("0,4," + title.left(20000).toUtf8()) +
                          Element("1,44," + QStringLiteral("站长提示").toUtf8()) +
                          Element(QByteArray(65535, 'c'));
    QCOMPARE(index.size(), expected.size());
    QVERIFY(index == expected);
}

void TestBuilder::elementOverLimitRefused_data() {
    QTest::addColumn<QString>("bookName");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("files");
    const QString tooLong(21846, QChar(0x4E66)); // 65538 bytes of UTF-8
    const QStringList untouched{"0.dat", "ebook.jar"};
    QTest::newRow("book name") << tooLong << "t"
                               << ""
                               << QStringLiteral("书名太长(共65538 byte,>65535 byte),请缩短再制作")
                               << untouched;
    QTest::newRow("comment") << "书"
                             << "t" << tooLong
                             << QStringLiteral("注释太长(共65538 byte,>65535 byte),请缩短再制作")
                             << untouched;
    QTest::newRow("title") << "书" << tooLong << ""
                           << QStringLiteral(
                                  "第0目录的标题太长(共65542 byte,>65535 byte),请缩短再制作")
                           << QStringList{"0", "0.dat", "ebook.jar", "temp.jar"};
}

void TestBuilder::elementOverLimitRefused() {
    QFETCH(QString, bookName);
    QFETCH(QString, title);
    QFETCH(QString, comment);
    QFETCH(QString, message);
    QFETCH(QStringList, files);
    WorkingFolder folder;
    MessageRecorder messages;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    Book book(bookName);
    book.state.m_strComment = comment;
    book.addChapter(title, "x");
    QVERIFY(!book.make());
    QCOMPARE(messages.texts(), QStringList{message});
    QCOMPARE(folder.files(), files);
}

void TestBuilder::missingTemplate() {
    WorkingFolder folder;
    MessageRecorder messages;
    Book book;
    book.addChapter(QStringLiteral("t"), "text");
    QVERIFY(!book.make());
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("没有找到 .\\ebook.jar。")});
    QCOMPARE(folder.files(), QStringList{"0.dat"});
}

void TestBuilder::fullMakeWithRealJar() {
    WorkingFolder folder;
    MessageRecorder messages;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    const QByteArray templateBytes = ReadFileBytes(QStringLiteral("ebook.jar"));
    WriteFileBytes(QStringLiteral("keep.tmp"), "not the make's");
    WriteFileBytes(QStringLiteral("shu.jar"), "an earlier archive");
    WriteFileBytes(QStringLiteral("shu.jad"), "an earlier descriptor");
    Book book(QStringLiteral("书"), QStringLiteral("shu"));
    book.state.m_strComment = QStringLiteral("一本书");
    book.addChapter(QStringLiteral("第一章"), codepage::ToAnsi(QStringLiteral("你好\r\n世界")));
    book.addChapter(QStringLiteral("第二章, 下"), "Hello!");
    QVERIFY(book.make());
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("恭喜您制作了:书(shu)")});

    // Only the package, the template, the chapter files and what was there.
    QCOMPARE(folder.files(),
             (QStringList{"0.dat", "1.dat", "ebook.jar", "keep.tmp", "shu.jad", "shu.jar"}));
    QCOMPARE(ReadFileBytes(QStringLiteral("ebook.jar")), templateBytes);
    const QString jar = folder.filePath(QStringLiteral("shu.jar"));
    const QStringList entries = JarEntries(jar);
    for (const char* entry : {"META-INF/MANIFEST.MF", "ebook.png", "index", "0", "1", "2"})
        QVERIFY2(entries.contains(QLatin1String(entry)), entry);
    QCOMPARE(JarEntry(jar, QStringLiteral("0")), Utf16Le(QStringLiteral("你好\r\n世界")));
    QCOMPARE(JarEntry(jar, QStringLiteral("2")), kNoticeUtf16);
    QVERIFY(JarEntry(jar, QStringLiteral("index"))
                .contains(Element(QStringLiteral("1,14,第二章, 下").toUtf8())));
    const QString manifest =
        QString::fromUtf8(JarEntry(jar, QStringLiteral("META-INF/MANIFEST.MF")));
    for (const char* line :
         {"MIDlet-Name: 书", "MIDlet-1: 书,ebook.png , com.pelmo.ebook.FormBook",
          "MIDlet-Version: 1.1", "MIDlet-Vendor: pelmo(http://www.example.com)",
          "MicroEdition-Configuration: CLDC-1.0", "MicroEdition-Profile: MIDP-1.0"})
        QVERIFY2(manifest.contains(QString::fromUtf8(line) + QStringLiteral("\r\n")), line);
    const qint64 size = QFileInfo(jar).size();
    QCOMPARE(ReadFileBytes(QStringLiteral("shu.jad")),
             QStringLiteral("MIDlet-Name: 书\n"
                            "MIDlet-1: 书,ebook.png , com.pelmo.ebook.FormBook\n"
                            "MIDlet-Jar-Size: %1\n"
                            "MIDlet-Jar-URL:shu.jar\n"
                            "MIDlet-Vendor: pelmo(http://www.example.com)\n"
                            "MIDlet-Version: 1.1\n")
                 .arg(size)
                 .toUtf8());
}

void TestBuilder::failingToolKeepsEarlierPackage() {
    WorkingFolder folder;
    MessageRecorder messages;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    Book book(QStringLiteral("书"), QStringLiteral("shu"));
    book.addChapter(QStringLiteral("一"), "first");
    QVERIFY(book.make());
    const QByteArray jar = ReadFileBytes(QStringLiteral("shu.jar"));
    const QByteArray jad = ReadFileBytes(QStringLiteral("shu.jad"));

    // A tool that fails, found first on the inherited search path.
    QTemporaryDir bin;
    WriteScript(bin.filePath(QStringLiteral("jar")), "echo 'jar: disk on fire' >&2\nexit 1\n");
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.path().toLocal8Bit() + ':' + path);
    WriteFileBytes(QStringLiteral("0.dat"), "second");
    const bool made = book.make();
    qputenv("PATH", path);
    QVERIFY(!made);
    QCOMPARE(messages.texts().size(), 2);
    QVERIFY(messages.texts().last().startsWith(
        QStringLiteral("您此次制作不成功:path=.\\;%classpath%\n")));
    QVERIFY(messages.texts().last().endsWith(QStringLiteral("index 0 1\njar: disk on fire")));
    QCOMPARE(ReadFileBytes(QStringLiteral("shu.jar")), jar);
    QCOMPARE(ReadFileBytes(QStringLiteral("shu.jad")), jad);
}

void TestBuilder::missingToolFails() {
    WorkingFolder folder;
    MessageRecorder messages;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", "/nonexistent");
    Book book;
    const bool made = book.make();
    qputenv("PATH", path);
    QVERIFY(!made);
    QCOMPARE(messages.texts().size(), 1);
    QVERIFY(messages.texts().front().contains(QStringLiteral("'jar' 不是内部或外部命令")));
    QVERIFY(!QFile::exists(QStringLiteral("mybook.jar")));
    QVERIFY(!QFile::exists(QStringLiteral("mybook.jad")));
}

// A write that fails (here: a full disk) ends the make with the file error
// naming the file, and no success message follows.
void TestBuilder::writeFailureEndsMake() {
    WorkingFolder folder;
    MessageRecorder messages;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    QVERIFY(QFile::link(QStringLiteral("/dev/full"), QStringLiteral("index")));
    Book book;
    book.addChapter(QStringLiteral("t"), "text");
    QVERIFY(!RunCommand([&] { book.make(); }));
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("写入 .\\index 时磁盘已满。")});
    QCOMPARE(messages.messages.front().icon, MessageIcon::Stop);
    QVERIFY(!QFile::exists(QStringLiteral("mybook.jar")));
}

void TestBuilder::descriptorText() {
    QCOMPARE(packagetexts::Descriptor(QStringLiteral("Test"), QStringLiteral("mybook"), 12345),
             QByteArray("MIDlet-Name: Test\n"
                        "MIDlet-1: Test,ebook.png , com.pelmo.ebook.FormBook\n"
                        "MIDlet-Jar-Size: 12345\n"
                        "MIDlet-Jar-URL:mybook.jar\n"
                        "MIDlet-Vendor: pelmo(http://www.example.com)\n"
                        "MIDlet-Version: 1.1\n"));
}

void TestBuilder::removeFileTraces() {
    WorkingFolder folder;
    TraceRecorder trace;
    WriteFileBytes(QStringLiteral("a"), "x");
    QVERIFY(RemoveFile(QStringLiteral("a")));
    QVERIFY(!QFile::exists(QStringLiteral("a")));
    QVERIFY(trace.lines.isEmpty());
    QVERIFY(!RemoveFile(QStringLiteral("*.tmp")));
    QCOMPARE(trace.lines, QStringList{QStringLiteral("File *.tmp cannot be removed\n")});
}

QTEST_GUILESS_MAIN(TestBuilder)
#include "tst_builder.moc"
