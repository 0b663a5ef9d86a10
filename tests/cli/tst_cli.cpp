// vellix-make as a user runs it: options, input encodings, messages and exit
// status, and what it leaves in the folders.
#include "ChapterInput.h"
#include "CodePage.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

namespace {

struct Run {
    int status = -1;
    QString out;
    QString err;
};

Run RunMake(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(VELLIX_MAKE), arguments);
    Run run;
    if (!process.waitForFinished(120000))
        return run;
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

QByteArray Element(const QByteArray& content) {
    return QByteArray(1, char(content.size() >> 8)) + char(content.size() & 0xFF) + content;
}

} // namespace

class TestCli : public QObject {
    Q_OBJECT

private slots:
    void makesBookFromFiles();
    void inputEncodings_data();
    void inputEncodings();
    void usageErrors_data();
    void usageErrors();
    void help();
    void missingTemplate();
    void refusedMakeKeepsEarlierPackage();
    void bookWithoutChapters();
    void savedBookMakesTheSamePackage();
    void bookFileRefusals();
};

void TestCli::makesBookFromFiles() {
    WorkingFolder folder;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    WriteFileBytes(QStringLiteral("一.txt"), "第一章\n正文");
    WriteFileBytes(QStringLiteral("two.part.txt"), "second");
    WriteFileBytes(QStringLiteral("3.txt"), "third");
    // The user's own chapter file in the current folder is never touched.
    WriteFileBytes(QStringLiteral("0.dat"), "mine");
    QDir().mkdir(QStringLiteral("out"));
    const Run run =
        RunMake({"--book-name", "书", "--file-name", "shu", "--comment", "简介", "--output-dir",
                 "out", "一.txt", "two.part.txt", "--title", "", "3.txt"});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, QStringLiteral("恭喜您制作了:书(shu)\n"));
    QCOMPARE(run.err, QString());
    QCOMPARE(QDir(QStringLiteral("out"))
                 .entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot),
             (QStringList{"shu.jad", "shu.jar"}));
    QCOMPARE(ReadFileBytes(QStringLiteral("0.dat")), QByteArray("mine"));

    const QString jar = QStringLiteral("out/shu.jar");
    QCOMPARE(JarEntry(jar, QStringLiteral("0")), Utf16Le(QStringLiteral("第一章\r\n正文")));
    const QByteArray index = JarEntry(jar, QStringLiteral("index"));
    QVERIFY(index.contains(Element("0,16," + QStringLiteral("一").toUtf8())));
    QVERIFY(index.contains(Element("1,14,two.part")));
    QVERIFY(index.contains(Element("2,12,")));
    QVERIFY(index.endsWith(Element(QStringLiteral("简介").toUtf8())));
    QVERIFY(ReadFileBytes(QStringLiteral("out/shu.jad"))
                .contains("MIDlet-Jar-Size: " + QByteArray::number(QFileInfo(jar).size()) + "\n"));
}

void TestCli::inputEncodings_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("encoding");
    QTest::addColumn<QString>("text");
    const QString text = QStringLiteral("中文 \U0002000B\n二");
    const QByteArray utf16le = Utf16Le(text);
    QByteArray utf16be;
    for (int i = 0; i < utf16le.size(); i += 2)
        utf16be += utf16le.mid(i + 1, 1) + utf16le.mid(i, 1);
    QTest::newRow("UTF-8") << text.toUtf8() << QByteArray() << text;
    QTest::newRow("UTF-8 with BOM") << "\xEF\xBB\xBF" + text.toUtf8() << QByteArray() << text;
    QTest::newRow("UTF-16LE with BOM") << "\xFF\xFE" + utf16le << QByteArray() << text;
    QTest::newRow("UTF-16BE with BOM") << "\xFE\xFF" + utf16be << QByteArray() << text;
    QTest::newRow("GB18030 without BOM") << codepage::ToAnsi(text) << QByteArray() << text;
    QTest::newRow("named BIG5") << QByteArray("\xA4\xA4\xA4\xE5") << QByteArray("BIG5")
                                << QStringLiteral("中文");
    QTest::newRow("named overrides detection")
        << QByteArray("\xC3\xA9") << QByteArray("ISO-8859-1") << QStringLiteral("Ã©");
    QTest::newRow("invalid in named encoding")
        << QByteArray("\xFF\xFF\xFF") << QByteArray("UTF-8") << QString();
}

void TestCli::inputEncodings() {
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, encoding);
    QFETCH(QString, text);
    const auto decoded = DecodeChapterInput(bytes, encoding);
    QCOMPARE(decoded.has_value(), !text.isEmpty());
    if (decoded)
        QCOMPARE(*decoded, text);
}

void TestCli::usageErrors_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no book name") << QStringList{"--file-name", "f", "a.txt"};
    QTest::newRow("no file name") << QStringList{"--book-name", "b"};
    QTest::newRow("value missing") << QStringList{"--book-name", "b", "--file-name"};
    QTest::newRow("unknown option") << QStringList{"--book-name", "b", "--file-name", "f", "--x"};
    QTest::newRow("title without file")
        << QStringList{"--book-name", "b", "--file-name", "f", "--title", "t"};
    QTest::newRow("unknown encoding")
        << QStringList{"--book-name", "b", "--file-name", "f", "--encoding", "NO-SUCH-CODE"};
}

void TestCli::usageErrors() {
    QFETCH(QStringList, arguments);
    WorkingFolder folder;
    const Run run = RunMake(arguments);
    QCOMPARE(run.status, 2);
    QVERIFY(run.err.contains(QStringLiteral("用法: vellix-make")));
    QCOMPARE(folder.files(), QStringList());
}

void TestCli::help() {
    const Run run = RunMake({"--help"});
    QCOMPARE(run.status, 0);
    QVERIFY(run.out.startsWith(QStringLiteral("用法: vellix-make --book-name NAME")));
}

void TestCli::missingTemplate() {
    WorkingFolder folder;
    WriteFileBytes(QStringLiteral("a.txt"), "text");
    const Run run =
        RunMake({"--book-name", "b", "--file-name", "f", "--template", "nosuch.jar", "a.txt"});
    QCOMPARE(run.status, 1);
    QCOMPARE(run.err, QStringLiteral("没有找到 nosuch.jar。\n"));
    QCOMPARE(folder.files(), QStringList{"a.txt"});
    QCOMPARE(QDir().entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

// A refused make reports on stderr, exits 1, keeps the earlier package and
// leaves no working folder behind.
void TestCli::refusedMakeKeepsEarlierPackage() {
    WorkingFolder folder;
    MakeTemplateJar(QStringLiteral("t.jar"));
    WriteFileBytes(QStringLiteral("big.txt"), QByteArray(200001, 'a'));
    WriteFileBytes(QStringLiteral("f.jar"), "earlier");
    WriteFileBytes(QStringLiteral("f.jad"), "earlier");
    const Run run =
        RunMake({"--book-name", "b", "--file-name", "f", "--template", "t.jar", "big.txt"});
    QCOMPARE(run.status, 1);
    QCOMPARE(run.out, QString());
    QCOMPARE(run.err,
             QStringLiteral("您在0目录文章字数太多(共200001 byte,>200kb),请缩短字数再制作\n"));
    QCOMPARE(folder.files(), (QStringList{"big.txt", "f.jad", "f.jar", "t.jar"}));
    QCOMPARE(ReadFileBytes(QStringLiteral("f.jar")), QByteArray("earlier"));
    QCOMPARE(QDir().entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());

    const Run comma = RunMake({"--book-name", "a,b", "--file-name", "f", "--template", "t.jar"});
    QCOMPARE(comma.status, 1);
    QCOMPARE(comma.err, QStringLiteral("书名不能含有逗号或控制字符，请重设\n"));
}

void TestCli::bookWithoutChapters() {
    WorkingFolder folder;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    const Run run = RunMake({"--book-name", "b", "--file-name", "f"});
    QCOMPARE(run.status, 0);
    QCOMPARE(JarEntry(QStringLiteral("f.jar"), QStringLiteral("index")),
             QByteArray::fromHex("000130") + Element("b") + Element("1") +
                 Element("0,44," + QStringLiteral("站长提示").toUtf8()) + Element(""));
}

// --save-book keeps what the chapter files hold; --book makes from it the
// package the files make directly (the jar tool stamps entries with the clock,
// so the archives are compared entry by entry).
void TestCli::savedBookMakesTheSamePackage() {
    WorkingFolder folder;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    WriteFileBytes(QStringLiteral("一.txt"), QStringLiteral("第一章\n正文 \U0002000B").toUtf8());
    WriteFileBytes(QStringLiteral("b.txt"), codepage::ToAnsi(QStringLiteral("国标的正文")));
    WriteFileBytes(QStringLiteral("c.txt"), "");
    const QStringList names = {"--book-name", "书", "--file-name", "shu", "--comment", "简介"};
    const QStringList files = {"一.txt", "--title", "第二章", "b.txt", "c.txt"};
    QDir().mkdir(QStringLiteral("direct"));
    QDir().mkdir(QStringLiteral("viabook"));

    QCOMPARE(RunMake(names + QStringList{"--output-dir", "direct"} + files).status, 0);
    const Run save = RunMake(names + QStringList{"--save-book", "b.vellix", "--no-make"} + files);
    QCOMPARE(save.status, 0);
    QCOMPARE(save.out, QStringLiteral("已保存书文件 b.vellix\n"));
    QVERIFY(!QFile::exists(QStringLiteral("shu.jar")));
    const Run make = RunMake({"--book", "b.vellix", "--output-dir", "viabook"});
    QCOMPARE(make.status, 0);
    QCOMPARE(make.out, QStringLiteral("恭喜您制作了:书(shu)\n"));

    const QString direct = QStringLiteral("direct/shu.jar");
    const QString viaBook = QStringLiteral("viabook/shu.jar");
    QCOMPARE(ReadFileBytes(QStringLiteral("viabook/shu.jad")),
             ReadFileBytes(QStringLiteral("direct/shu.jad")));
    QCOMPARE(QFileInfo(viaBook).size(), QFileInfo(direct).size());
    const QStringList entries = JarEntries(direct);
    QCOMPARE(JarEntries(viaBook), entries);
    for (const QString& entry : entries) {
        if (!entry.endsWith(QLatin1Char('/')))
            QVERIFY2(JarEntry(viaBook, entry) == JarEntry(direct, entry), qPrintable(entry));
    }

    // Names on the command line override the book's; both at once save and make.
    const Run both = RunMake({"--book", "b.vellix", "--book-name", "另一本", "--file-name", "other",
                              "--save-book", "other.vellix"});
    QCOMPARE(both.status, 0);
    QCOMPARE(both.out, QStringLiteral("已保存书文件 other.vellix\n恭喜您制作了:另一本(other)\n"));
    QVERIFY(JarEntry(QStringLiteral("other.jar"), QStringLiteral("1")) ==
            JarEntry(direct, QStringLiteral("1")));
}

void TestCli::bookFileRefusals() {
    WorkingFolder folder;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    WriteFileBytes(QStringLiteral("text.vellix"), "not a database");
    WriteFileBytes(QStringLiteral("a.txt"), "a");
    const Run notBook = RunMake({"--book", "text.vellix"});
    QCOMPARE(notBook.status, 1);
    QCOMPARE(notBook.err, QStringLiteral("无法打开书文件 text.vellix: 这不是 Vellix 的书文件\n"));
    const Run missing = RunMake({"--book", "none.vellix"});
    QCOMPARE(missing.status, 1);
    QCOMPARE(missing.err, QStringLiteral("无法打开书文件 none.vellix: 文件不存在\n"));
    QCOMPARE(RunMake({"--book", "text.vellix", "a.txt"}).status, 2);
    QCOMPARE(RunMake({"--book-name", "b", "--file-name", "f", "--no-make", "a.txt"}).status, 2);
    const Run noFolder = RunMake({"--book-name", "b", "--file-name", "f", "--no-make",
                                  "--save-book", "no/such/folder/b.vellix", "a.txt"});
    QCOMPARE(noFolder.status, 1);
    QVERIFY(noFolder.err.startsWith(QStringLiteral("无法保存书文件 no/such/folder/b.vellix: ")));
    QCOMPARE(folder.files(), (QStringList{"a.txt", "ebook.jar", "text.vellix"}));
}

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
