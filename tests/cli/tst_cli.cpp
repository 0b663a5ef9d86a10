// vellix-make as a user runs it: options, input encodings, messages and exit
// status, and what it leaves in the folders.
#include "ChapterFile.h"
#include "ChapterSplit.h"
#include "CodePage.h"
#include "TestSupport.h"
#include "TextExport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Run {
    int status = -1;
    QString out;
    QString err;
};

Run RunMake(const QStringList& arguments,
            const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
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

QString ChapterList(const std::vector<Chapter>& chapters) {
    QString list = QStringLiteral("序号\t标题\t字数\n");
    for (size_t i = 0; i < chapters.size(); ++i)
        list += QStringLiteral("%1\t%2\t%3\n")
                    .arg(i + 1)
                    .arg(chapters[i].title)
                    .arg(chapters[i].text.size() - chapters[i].text.count(QLatin1Char('\n')));
    return list;
}

// A small novel as the era's sites gave it: GB18030, CR LF, a preface,
// full-width indentation.
const QString kNovel = QStringLiteral("《测试》 作者：某人\r\n"
                                      "\r\n"
                                      "第一章 下山\r\n"
                                      "　　少年下山了。\r\n"
                                      "　　“走吧！”他说。\r\n"
                                      "\r\n"
                                      "第二章 进城\r\n"
                                      "　　城里很热闹。\r\n"
                                      "番外 后日谈\r\n"
                                      "　　完。\r\n");

// Everything under a folder: each file's bytes, each folder as "<folder>".
QMap<QString, QByteArray> Snapshot(const QString& root) {
    QMap<QString, QByteArray> all;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        all.insert(QDir(root).relativeFilePath(path),
                   it.fileInfo().isDir() ? QByteArray("<folder>") : ReadFileBytes(path));
    }
    return all;
}

// The environment with `bin` first on the search path: a jar there stands
// in for the real tool.
QProcessEnvironment WithToolsIn(const QString& bin, const QStringList& settings) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PATH"),
                       bin + QLatin1Char(':') + environment.value(QStringLiteral("PATH")));
    for (const QString& setting : settings)
        environment.insert(setting.section(QLatin1Char('='), 0, 0),
                           setting.section(QLatin1Char('='), 1));
    return environment;
}

// Whether a process still runs (a zombie waiting for its reaper does not).
bool Running(pid_t pid) {
    if (pid <= 0 || ::kill(pid, 0) != 0)
        return false;
    const QByteArray stat = ReadFileBytes(QStringLiteral("/proc/%1/stat").arg(pid));
    return !stat.mid(stat.lastIndexOf(')') + 2, 1).startsWith('Z');
}

pid_t ReadPid(const QString& path) {
    return static_cast<pid_t>(ReadFileBytes(path).trimmed().toLong());
}

// A made pair agrees with itself: the descriptor names the archive's size
// and the book that the archive's manifest names.
void CheckPair(const QString& jar, const QString& jad) {
    const QByteArray descriptor = ReadFileBytes(jad);
    QVERIFY2(
        descriptor.contains("MIDlet-Jar-Size: " + QByteArray::number(QFileInfo(jar).size()) + "\n"),
        descriptor.constData());
    // The tool wraps manifest lines at 72 bytes.
    const QByteArray manifest =
        JarEntry(jar, QStringLiteral("META-INF/MANIFEST.MF")).replace("\r\n ", "");
    const qsizetype at = descriptor.indexOf("MIDlet-Name: ");
    const QByteArray name = descriptor.mid(at, descriptor.indexOf('\n', at) - at);
    QVERIFY2(manifest.contains(name + "\r\n"), name.constData());
}

} // namespace

class TestCli : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void makesBookFromFiles();
    void detectsEncodings();
    void splitsNovelByHeadings();
    void overLimitChapterIsCutIntoPartsThatMake();
    void refusesUndecodableFile_data();
    void refusesUndecodableFile();
    void exportThenImport();
    void usageErrors_data();
    void usageErrors();
    void help();
    void missingTemplate();
    void refusedMakeKeepsEarlierPackage();
    void bookWithoutChapters();
    void savedBookMakesTheSamePackage();
    void bookFileRefusals();
    void maxJarKbCutsIntoVolumes();
    void hostileCases_data();
    void hostileCases();
    void interrupted_data();
    void interrupted();
    void interruptedWhileReadingPipe();
    void concurrentMakesKeepPairsWhole();
    void archiveToolAndLongNovel();

private:
    QTemporaryDir m_cache;
    QByteArray m_template;         // a good template
    QByteArray m_templateNoReader; // a zip without the reader's class
    QByteArray m_jar, m_jad;       // a good earlier pair f.jar, f.jad
};

void TestCli::initTestCase() {
    MakeTemplateJar(m_cache.filePath(QStringLiteral("t.jar")));
    MakeTemplateJar(m_cache.filePath(QStringLiteral("n.jar")), false);
    m_template = ReadFileBytes(m_cache.filePath(QStringLiteral("t.jar")));
    m_templateNoReader = ReadFileBytes(m_cache.filePath(QStringLiteral("n.jar")));
    WriteFileBytes(m_cache.filePath(QStringLiteral("old.txt")), "an earlier book");
    const Run run = RunMake({"--book-name", "旧书", "--file-name", "f", "--template",
                             m_cache.filePath(QStringLiteral("t.jar")), "--output-dir",
                             m_cache.path(), m_cache.filePath(QStringLiteral("old.txt"))});
    QCOMPARE(run.status, 0);
    m_jar = ReadFileBytes(m_cache.filePath(QStringLiteral("f.jar")));
    m_jad = ReadFileBytes(m_cache.filePath(QStringLiteral("f.jad")));
}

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
    QCOMPARE(run.out, QStringLiteral("恭喜您制作了:书(shu)\n输出文件夹: %1\n包的大小: %2\n")
                          .arg(QDir(QStringLiteral("out")).absolutePath(),
                               JarSizeText(QStringLiteral("out/shu.jar"))));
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

// Files in GB18030, Big5 or UTF-16 without a mark come in right without
// --encoding; before, Big5 came out as garbage and UTF-16 was cut at its first
// NUL.
void TestCli::detectsEncodings() {
    WorkingFolder folder;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    const QString traditional =
        QStringLiteral("這是一個關於勇氣的故事。少年走進了森林，看見一隻受傷的小鳥。\n"
                       "他小心地把它捧在手心裡，決定帶它回家。");
    const QString simplified = QStringLiteral("这是一个关于勇气的故事。\n少年走进了森林。");
    WriteFileBytes(QStringLiteral("big5.txt"),
                   codepage::Convert(traditional.toUtf8(), "UTF-8", "BIG5").value());
    WriteFileBytes(QStringLiteral("gb.txt"), codepage::ToAnsi(simplified));
    WriteFileBytes(QStringLiteral("utf16.txt"), Utf16Le(QStringLiteral("Hello world")));
    const Run run =
        RunMake({"--book-name", "b", "--file-name", "f", "big5.txt", "gb.txt", "utf16.txt"});
    QCOMPARE(run.status, 0);
    const std::vector<Chapter> expected{{QStringLiteral("big5"), traditional},
                                        {QStringLiteral("gb"), simplified},
                                        {QStringLiteral("utf16"), QStringLiteral("Hello world")}};
    QCOMPARE(MadeChapters(QStringLiteral("f.jar")), expected);
}

// --split headings gives the chapters the text layer gives: titles from the
// headings, the text before the first one as "前言"; --list-chapters shows
// them and makes nothing.
void TestCli::splitsNovelByHeadings() {
    WorkingFolder folder;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    WriteFileBytes(QStringLiteral("novel.txt"), codepage::ToAnsi(kNovel));
    const std::vector<Chapter> expected{
        {QStringLiteral("前言"), QStringLiteral("《测试》 作者：某人")},
        {QStringLiteral("第一章 下山"), QStringLiteral("　　少年下山了。\n　　“走吧！”他说。")},
        {QStringLiteral("第二章 进城"), QStringLiteral("　　城里很热闹。")},
        {QStringLiteral("番外 后日谈"), QStringLiteral("　　完。")}};
    QCOMPARE(chaptersplit::SplitText(kNovel, QStringLiteral("novel"), {}), expected);

    const Run list = RunMake({"--book-name", "b", "--file-name", "f", "--split", "headings",
                              "--list-chapters", "novel.txt"});
    QCOMPARE(list.status, 0);
    QCOMPARE(list.out, ChapterList(expected));
    QCOMPARE(list.out.section(QLatin1Char('\n'), 2, 2), QStringLiteral("2\t第一章 下山\t18"));
    QCOMPARE(folder.files(), (QStringList{"ebook.jar", "novel.txt"}));

    const Run make =
        RunMake({"--book-name", "b", "--file-name", "f", "--split", "headings", "novel.txt"});
    QCOMPARE(make.status, 0);
    QCOMPARE(MadeChapters(QStringLiteral("f.jar")), expected);

    // Without --split the file stays one chapter, as before.
    QCOMPARE(RunMake({"--list-chapters", "novel.txt"}).out,
             ChapterList({{QStringLiteral("novel"), kNovel}}));
}

// A chapter too long for the make comes in as parts that each make and that
// together hold the whole chapter.
void TestCli::overLimitChapterIsCutIntoPartsThatMake() {
    WorkingFolder folder;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    QStringList paragraphs;
    for (int i = 0; i < 800; ++i)
        paragraphs << QStringLiteral("　　第%1段").arg(i) + QString(250, QChar(0x4E2D + i % 7));
    const QString body = paragraphs.join(QLatin1Char('\n'));
    QVERIFY(chapterfile::Encode(body).size() > 2 * chapterfile::kMaxChapterBytes);
    WriteFileBytes(
        QStringLiteral("long.txt"),
        (QStringLiteral("第一章 长\n") + body + QStringLiteral("\n第二章 短\n乙\n")).toUtf8());
    const Run run =
        RunMake({"--book-name", "b", "--file-name", "f", "--split", "headings", "long.txt"});
    QCOMPARE(run.status, 0);
    const std::vector<Chapter> made = MadeChapters(QStringLiteral("f.jar"));
    QStringList titles;
    QStringList parts;
    for (const Chapter& chapter : made) {
        titles << chapter.title;
        if (chapter.title.startsWith(QStringLiteral("第一章")))
            parts << chapter.text;
    }
    QCOMPARE(titles, (QStringList{"第一章 长 (1)", "第一章 长 (2)", "第一章 长 (3)", "第二章 短"}));
    QCOMPARE(parts.join(QLatin1Char('\n')), body);
}

void TestCli::refusesUndecodableFile_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("message");
    QTest::newRow("UTF-8 with a stray byte")
        << QByteArray("第一行\n第二行\n第三\xFF行\n") << QStringList()
        << QStringLiteral("书.txt 不是有效的 UTF-8 文本：第 3 行有无法解码的字节，"
                          "可用 --encoding 指定编码\n");
    QTest::newRow("a NUL") << QByteArray("第一行\n第二\0行\n", 20) << QStringList()
                           << QStringLiteral("书.txt 按 UTF-8 读取时第 2 行含有空字节(NUL)，"
                                             "不是文本文件，可用 --encoding 指定编码\n");
    QTest::newRow("named encoding, split")
        << QByteArray("第一章\n甲\n") << QStringList{"--encoding", "ASCII", "--split", "headings"}
        << QStringLiteral("书.txt 不是有效的 ASCII 文本：第 1 行有无法解码的字节，"
                          "可用 --encoding 指定编码\n");
}

// Nothing is made from a file that does not decode, and the message names
// the file, the encoding and the line.
void TestCli::refusesUndecodableFile() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, options);
    QFETCH(QString, message);
    WorkingFolder folder;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    WriteFileBytes(QStringLiteral("书.txt"), bytes);
    const Run run = RunMake(QStringList{"--book-name", "b", "--file-name", "f"} + options +
                            QStringList{"书.txt"});
    QCOMPARE(run.status, 1);
    QCOMPARE(run.out, QString());
    QCOMPARE(run.err, message);
    QCOMPARE(folder.files(), (QStringList{"ebook.jar", "书.txt"}));
}

// Chapter files titled by headings, exported as one text and imported back
// with --split headings: the same titles and texts.
void TestCli::exportThenImport() {
    WorkingFolder folder;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    const std::vector<Chapter> book{
        {QStringLiteral("第一章 下山"), QStringLiteral("　　少年下山了。\n\n　　“走吧！”他说。")},
        {QStringLiteral("第二章 进城"), QStringLiteral("城里很热闹。")}};
    WriteFileBytes(QStringLiteral("1.txt"), book[0].text.toUtf8());
    WriteFileBytes(QStringLiteral("2.txt"), codepage::ToAnsi(book[1].text));
    const QStringList chapterArgs{"--title", book[0].title, "1.txt",
                                  "--title", book[1].title, "2.txt"};

    const Run exported = RunMake(
        QStringList{"--export-text", "book.txt", "--export-encoding", "GB18030"} + chapterArgs);
    QCOMPARE(exported.status, 0);
    QCOMPARE(exported.out, QStringLiteral("已把 2 章导出到 book.txt\n"));
    QCOMPARE(ReadFileBytes(QStringLiteral("book.txt")),
             textexport::ExportText(book, textexport::Encoding::Gb18030));

    const Run made =
        RunMake({"--book-name", "b", "--file-name", "f", "--split", "headings", "book.txt"});
    QCOMPARE(made.status, 0);
    QCOMPARE(MadeChapters(QStringLiteral("f.jar")), book);

    // With a book named, the export comes with a make.
    const Run both =
        RunMake(QStringList{"--book-name", "c", "--file-name", "c", "--export-text", "again.txt"} +
                chapterArgs);
    QCOMPARE(both.status, 0);
    QCOMPARE(ReadFileBytes(QStringLiteral("again.txt")),
             textexport::ExportText(book, textexport::Encoding::Utf8));
    QCOMPARE(MadeChapters(QStringLiteral("c.jar")), book);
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
    QTest::newRow("unknown split") << QStringList{"--list-chapters", "--split", "chapters"};
    QTest::newRow("invalid pattern")
        << QStringList{"--list-chapters", "--split", "headings", "--pattern", "(第"};
    QTest::newRow("chapter size not a number")
        << QStringList{"--list-chapters", "--split", "size", "--chapter-chars", "0"};
    QTest::newRow("clean-up without --split") << QStringList{"--list-chapters", "--join-lines"};
    QTest::newRow("unknown export encoding")
        << QStringList{"--export-text", "o.txt", "--export-encoding", "BIG5"};
    QTest::newRow("archive limit not a number")
        << QStringList{"--book-name", "b", "--file-name", "f", "--max-jar-kb", "64K"};
    QTest::newRow("unknown archive tool")
        << QStringList{"--book-name", "b", "--file-name", "f", "--archive-tool", "zip"};
    QTest::newRow("archive limit below zero")
        << QStringList{"--book-name", "b", "--file-name", "f", "--max-jar-kb", "-1"};
    QTest::newRow("export with half a book")
        << QStringList{"--export-text", "o.txt", "--book-name", "b"};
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
    QCOMPARE(run.err,
             QStringLiteral("没有找到 %1。\n").arg(folder.filePath(QStringLiteral("nosuch.jar"))));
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
    QCOMPARE(
        run.err,
        QStringLiteral("您在第1个目录“big”文章字数太多(共200001 byte,>200kb),请缩短字数再制作\n"));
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
    QCOMPARE(make.out, QStringLiteral("恭喜您制作了:书(shu)\n输出文件夹: %1\n包的大小: %2\n")
                           .arg(QDir(QStringLiteral("viabook")).absolutePath(),
                                JarSizeText(QStringLiteral("viabook/shu.jar"))));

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
    QCOMPARE(both.out, QStringLiteral("已保存书文件 other.vellix\n恭喜您制作了:另一本(other)\n"
                                      "输出文件夹: %1\n包的大小: %2\n")
                           .arg(QDir::currentPath(), JarSizeText(QStringLiteral("other.jar"))));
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

void TestCli::hostileCases_data() {
    QTest::addColumn<QStringList>(
        "arguments");                       // after --book-name 书 --file-name f --template t.jar
    QTest::addColumn<QVariantMap>("files"); // written beside the earlier pair f.jar, f.jad
    QTest::addColumn<QByteArray>("tool");   // stands in for jar; empty: the real one
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("expected"); // in the message, or in the descriptor when made

    const QByteArray text = "第一行\n第二行\n";
    const QVariantMap chapter{{"a.txt", text}};
    const QByteArray warning = "echo 'Dec 15, 2026 5:14:49 AM java.util.jar.Attributes read' >&2\n"
                               "echo 'WARNING: Duplicate name in Manifest: MIDlet-Name.' >&2\n";

    QTest::newRow("made") << QStringList{"a.txt"} << chapter << QByteArray() << QStringList() << 0
                          << "MIDlet-Jar-URL:f.jar\n";
    QTest::newRow("file name made a URL")
        << QStringList{"--file-name", "a b#?%书", "a.txt"} << chapter << QByteArray()
        << QStringList() << 0 << "MIDlet-Jar-URL:a%20b%23%3F%25%E4%B9%A6.jar\n";
    QTest::newRow("name at the manifest line's limit")
        << QStringList{"--book-name", QString(464, QLatin1Char('n')), "a.txt"} << chapter
        << QByteArray() << QStringList() << 0
        << "MIDlet-Name: " + QString(464, QLatin1Char('n')) + "\n";
    QTest::newRow("name over the manifest line's limit")
        << QStringList{"--book-name", QString(465, QLatin1Char('n')), "a.txt"} << chapter
        << QByteArray() << QStringList() << 1
        << QStringLiteral("书名太长(共465 byte,>464 byte),请缩短再制作");
    QTest::newRow("name of blanks")
        << QStringList{"--book-name", "   ", "a.txt"} << chapter << QByteArray() << QStringList()
        << 1 << QStringLiteral("书名不能只有空白，请重设");
    // Recognised by where its zero bytes fall, not cut at the first one.
    QTest::newRow("UTF-16 without a mark")
        << QStringList{"a.txt"} << QVariantMap{{"a.txt", Utf16Le(QStringLiteral("Hello world"))}}
        << QByteArray() << QStringList() << 0 << "MIDlet-Jar-URL:f.jar\n";
    QTest::newRow("NUL in the second line")
        << QStringList{"a.txt"} << QVariantMap{{"a.txt", QByteArray("one\ntw\0o\n", 9)}}
        << QByteArray() << QStringList() << 1
        << QStringLiteral("a.txt 按 UTF-8 读取时第 2 行含有空字节(NUL)");
    QTest::newRow("bad UTF-16 after its mark")
        << QStringList{"a.txt"} << QVariantMap{{"a.txt", QByteArray("\xFF\xFE\x41\x00\x00\xD8", 6)}}
        << QByteArray() << QStringList() << 1 << QStringLiteral("a.txt 不是有效的 UTF-16LE 文本");
    QTest::newRow("bad UTF-8 after its mark")
        << QStringList{"a.txt"} << QVariantMap{{"a.txt", QByteArray("\xEF\xBB\xBF\x41\xFF")}}
        << QByteArray() << QStringList() << 1 << QStringLiteral("a.txt 不是有效的 UTF-8 文本");
    QTest::newRow("a chapter without end")
        << QStringList{"/dev/zero"} << QVariantMap() << QByteArray() << QStringList() << 1
        << QStringLiteral(
               "/dev/zero 太长(超过 1600000 字节)，一章最多 200000 字节，可用 --split 分章");
    QStringList many{"--"};
    for (int i = 0; i <= 5460; ++i)
        many << QStringLiteral("a.txt");
    QTest::newRow("more chapters than the reader reads")
        << many << chapter << QByteArray() << QStringList() << 1
        << QStringLiteral("目录太多(共5461个,>5460个),请减少目录再制作");
    const QString longTitle(65000, QLatin1Char('t'));
    QTest::newRow("titles too big for the reader's heap")
        << QStringList{"--title", longTitle, "a.txt",   "--title", longTitle,
                       "a.txt",   "--title", longTitle, "a.txt"}
        << chapter << QByteArray() << QStringList() << 1 << QStringLiteral("目录太大:3个目录");
    QTest::newRow("template of text")
        << QStringList{"--template", "bad.jar", "a.txt"}
        << QVariantMap{{"a.txt", text}, {"bad.jar", QByteArray("text")}} << QByteArray()
        << QStringList() << 1 << QStringLiteral("bad.jar 不是可读的 jar 文件");
    QTest::newRow("template without the reader")
        << QStringList{"--template", "n.jar", "a.txt"}
        << QVariantMap{{"a.txt", text}, {"n.jar", m_templateNoReader}} << QByteArray()
        << QStringList() << 1
        << QStringLiteral("n.jar 中没有阅读器 com/pelmo/ebook/FormBook.class");
    QTest::newRow("package over its template")
        << QStringList{"--template",  "d/reader.jar", "--output-dir", "d",
                       "--file-name", "reader",       "a.txt"}
        << QVariantMap{{"a.txt", text}, {"d/reader.jar", m_template}} << QByteArray()
        << QStringList() << 1 << QStringLiteral("reader.jar 就是模板");
    QTest::newRow("descriptor that cannot be replaced")
        << QStringList{"--file-name", "g", "a.txt"}
        << QVariantMap{{"a.txt", text}, {"g.jar", QByteArray("earlier")}, {"g.jad/x", QByteArray()}}
        << QByteArray() << QStringList() << 1
        << QStringLiteral("g.jad。原来的 g.jar 和 g.jad 没有改变。");
    QTest::newRow("tool that does nothing")
        << QStringList{"a.txt"} << chapter << QByteArray("exit 0") << QStringList() << 1
        << QStringLiteral("index 0 1\n做出的归档中没有 0");
    QTest::newRow("tool that hangs")
        << QStringList{"a.txt"} << chapter << QByteArray("sleep 600")
        << QStringList{"VELLIX_TOOL_TIMEOUT=1"} << 1 << QStringLiteral("运行超过 1 秒，已被终止。");
    QTest::newRow("tool whose child keeps its error stream")
        << QStringList{"a.txt"} << chapter
        << QByteArray("setsid sh -c 'echo $$ > {bin}/child.pid; exec sleep 600' &\n"
                      "while [ ! -s {bin}/child.pid ]; do sleep 0.1; done\nexec {jar} \"$@\"")
        << QStringList() << 0 << "MIDlet-Name: 书\n";
    QTest::newRow("tool flooding its error stream")
        << QStringList{"a.txt"} << chapter
        << QByteArray("echo first >&2\nhead -c 67108864 /dev/zero | tr '\\0' x >&2\nexit 1")
        << QStringList() << 1 << QStringLiteral("字节)…\nxxx");
    QTest::newRow("tool failing amid warnings")
        << QStringList{"a.txt"} << chapter
        << warning + warning + "echo 'java.io.IOException: No space left on device' >&2\nexit 1"
        << QStringList() << 1
        << QStringLiteral("index 0 1\njava.io.IOException: No space left on device\n");
}

// vellix-make against bad input, bad templates and misbehaving tools: the
// exit status and message, an earlier good pair untouched by a failure, and
// no working folder left behind either way.
void TestCli::hostileCases() {
    QFETCH(QStringList, arguments);
    QFETCH(QVariantMap, files);
    QFETCH(QByteArray, tool);
    QFETCH(QStringList, environment);
    QFETCH(int, status);
    QFETCH(QString, expected);
    WorkingFolder folder;
    QTemporaryDir bin;
    WriteFileBytes(QStringLiteral("t.jar"), m_template);
    WriteFileBytes(QStringLiteral("f.jar"), m_jar);
    WriteFileBytes(QStringLiteral("f.jad"), m_jad);
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        QDir().mkpath(QFileInfo(it.key()).path());
        WriteFileBytes(it.key(), it.value().toByteArray());
    }
    if (!tool.isEmpty())
        WriteScript(
            bin.filePath(QStringLiteral("jar")),
            tool.replace("{bin}", bin.path().toLocal8Bit())
                .replace("{jar}",
                         QStandardPaths::findExecutable(QStringLiteral("jar")).toLocal8Bit()));
    const QMap<QString, QByteArray> before = Snapshot(folder.path());

    const Run run = RunMake(
        QStringList{"--book-name", "书", "--file-name", "f", "--template", "t.jar"} + arguments,
        WithToolsIn(bin.path(), environment));
    if (const pid_t child = ReadPid(bin.filePath(QStringLiteral("child.pid"))))
        ::kill(child, SIGKILL);

    QCOMPARE(run.status, status);
    QMap<QString, QByteArray> after = Snapshot(folder.path());
    if (status != 0) {
        QVERIFY2(run.err.contains(expected), qPrintable(run.err.left(2000)));
        QVERIFY(run.err.size() < 3 * 8192);
        QCOMPARE(run.out, QString());
        QCOMPARE(after.keys(), before.keys());
        QVERIFY(after == before);
        return;
    }
    QCOMPARE(run.err, QString());
    const QString name = arguments.contains(QStringLiteral("--file-name"))
                             ? arguments.at(arguments.indexOf(QStringLiteral("--file-name")) + 1)
                             : QStringLiteral("f");
    QVERIFY(ReadFileBytes(name + QStringLiteral(".jad")).contains(expected.toUtf8()));
    CheckPair(name + QStringLiteral(".jar"), name + QStringLiteral(".jad"));
    // Nothing but the pair has changed.
    QMap<QString, QByteArray> untouched = before;
    for (const QString& made : {name + QStringLiteral(".jar"), name + QStringLiteral(".jad")}) {
        QVERIFY(after.remove(made) == 1);
        untouched.remove(made);
    }
    QCOMPARE(after.keys(), untouched.keys());
    QVERIFY(after == untouched);
}

void TestCli::interrupted_data() {
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGHUP") << int(SIGHUP);
}

// A signal to vellix-make's process group while the tool runs (as Ctrl-C
// from a terminal) ends the tool and all it started, removes the private
// working folder, keeps the earlier pair and exits with 128 + the signal.
void TestCli::interrupted() {
    QFETCH(int, signal);
    WorkingFolder folder;
    QTemporaryDir bin;
    WriteFileBytes(QStringLiteral("t.jar"), m_template);
    WriteFileBytes(QStringLiteral("f.jar"), m_jar);
    WriteFileBytes(QStringLiteral("f.jad"), m_jad);
    WriteFileBytes(QStringLiteral("a.txt"), "text");
    WriteScript(bin.filePath(QStringLiteral("jar")),
                "sleep 600 &\necho $! > '" + bin.path().toLocal8Bit() +
                    "/helper.pid'\n"
                    "echo $$ > '" +
                    bin.path().toLocal8Bit() + "/tool.pid'\nexec sleep 600\n");
    const QMap<QString, QByteArray> before = Snapshot(folder.path());

    QProcess make;
    make.setProcessEnvironment(WithToolsIn(bin.path(), {}));
    make.setChildProcessModifier([] { ::setpgid(0, 0); });
    make.start(QStringLiteral(VELLIX_MAKE),
               {"--book-name", "书", "--file-name", "f", "--template", "t.jar", "a.txt"});
    QVERIFY(make.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(ReadPid(bin.filePath(QStringLiteral("tool.pid"))) > 0 &&
                                 ReadPid(bin.filePath(QStringLiteral("helper.pid"))) > 0,
                             60000);
    const pid_t tool = ReadPid(bin.filePath(QStringLiteral("tool.pid")));
    const pid_t helper = ReadPid(bin.filePath(QStringLiteral("helper.pid")));
    QVERIFY(Running(tool) && Running(helper));
    QCOMPARE(::kill(-static_cast<pid_t>(make.processId()), signal), 0);
    QVERIFY(make.waitForFinished(30000));

    QCOMPARE(make.exitStatus(), QProcess::NormalExit);
    QCOMPARE(make.exitCode(), 128 + signal);
    QTRY_VERIFY(!Running(tool) && !Running(helper));
    QVERIFY(Snapshot(folder.path()) == before);
}

// A pipe whose writer never finishes keeps a read waiting: a signal still
// ends vellix-make, with 128 + the signal and no file made.
void TestCli::interruptedWhileReadingPipe() {
    WorkingFolder folder;
    WriteFileBytes(QStringLiteral("t.jar"), m_template);
    QVERIFY(::mkfifo("chapter.fifo", 0600) == 0);
    // Held open for writing (which a FIFO allows without a reader), so the
    // read sees no end.
    const int writer = ::open("chapter.fifo", O_RDWR | O_CLOEXEC);
    QVERIFY(writer >= 0);
    QProcess make;
    make.start(QStringLiteral(VELLIX_MAKE),
               {"--book-name", "书", "--file-name", "f", "--template", "t.jar", "chapter.fifo"});
    QVERIFY(make.waitForStarted());
    // Once what was written is read, the make waits for more.
    QCOMPARE(::write(writer, "text", 4), ssize_t(4));
    int unread = -1;
    QTRY_VERIFY_WITH_TIMEOUT(::ioctl(writer, FIONREAD, &unread) == 0 && unread == 0, 30000);
    QTest::qWait(100);
    QCOMPARE(::kill(static_cast<pid_t>(make.processId()), SIGINT), 0);
    const bool ended = make.waitForFinished(10000);
    ::close(writer);
    QVERIFY(ended);
    QCOMPARE(make.exitStatus(), QProcess::NormalExit);
    QCOMPARE(make.exitCode(), 128 + SIGINT);
    QVERIFY(!QFileInfo::exists(QStringLiteral("f.jar")));
}

// Makes into one output folder at the same time take turns: the archive and
// the descriptor always come from the same make.
void TestCli::concurrentMakesKeepPairsWhole() {
    WorkingFolder folder;
    WriteFileBytes(QStringLiteral("t.jar"), m_template);
    WriteFileBytes(QStringLiteral("a.txt"), "text");
    for (int round = 0; round < 3; ++round) {
        std::vector<std::unique_ptr<QProcess>> makes;
        for (const char* name : {"甲", "乙"}) {
            makes.push_back(std::make_unique<QProcess>());
            makes.back()->start(QStringLiteral(VELLIX_MAKE),
                                {"--book-name", QString::fromUtf8(name), "--file-name", "f",
                                 "--template", "t.jar", "a.txt"});
        }
        for (auto& make : makes) {
            QVERIFY(make->waitForFinished(120000));
            QCOMPARE(make->exitCode(), 0);
        }
        CheckPair(QStringLiteral("f.jar"), QStringLiteral("f.jad"));
        QCOMPARE(folder.files(), (QStringList{"a.txt", "f.jad", "f.jar", "t.jar"}));
    }
}

// --max-jar-kb cuts the book into volumes and is kept by --save-book; a
// book's own limit is overridden by the option, 0 making one package again.
void TestCli::maxJarKbCutsIntoVolumes() {
    WorkingFolder folder;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    // Random CJK text hardly deflates: about 86 KB in all, two volumes of 64 KB.
    QRandomGenerator random(42);
    QStringList files;
    for (int f = 1; f <= 4; ++f) {
        QString text;
        for (int i = 0; i < 12000; ++i)
            text += QChar(char16_t(0x4E00 + random.bounded(20000)));
        WriteFileBytes(QStringLiteral("%1.txt").arg(f), text.toUtf8());
        files << QStringLiteral("%1.txt").arg(f);
    }
    QDir().mkdir(QStringLiteral("cut"));
    const Run cut = RunMake(QStringList{"--book-name", "b", "--file-name", "f", "--max-jar-kb",
                                        "64", "--save-book", "b.vellix", "--output-dir", "cut"} +
                            files);
    QCOMPARE(cut.status, 0);
    QVERIFY2(cut.out.startsWith(QStringLiteral("已保存书文件 b.vellix\n恭喜您制作了:b(f)，"
                                               "分成2个包，每个不超过64 KB\n")),
             qPrintable(cut.out));
    QCOMPARE(
        QDir(QStringLiteral("cut"))
            .entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name),
        (QStringList{"f_1.jad", "f_1.jar", "f_2.jad", "f_2.jar"}));
    for (const char* jar : {"cut/f_1.jar", "cut/f_2.jar"})
        QVERIFY2(QFileInfo(QString::fromLatin1(jar)).size() <= 64 * 1024, jar);

    const Run again = RunMake({"--book", "b.vellix"});
    QCOMPARE(again.status, 0);
    QVERIFY(QFile::exists(QStringLiteral("f_2.jar")) && !QFile::exists(QStringLiteral("f.jar")));
    const Run whole = RunMake({"--book", "b.vellix", "--max-jar-kb", "0"});
    QCOMPARE(whole.status, 0);
    std::vector<Chapter> volumes = MadeChapters(QStringLiteral("cut/f_1.jar"));
    const std::vector<Chapter> second = MadeChapters(QStringLiteral("cut/f_2.jar"));
    volumes.insert(volumes.end(), second.begin(), second.end());
    QVERIFY(volumes == MadeChapters(QStringLiteral("f.jar")));
}

// Without a jar tool the make names --archive-tool builtin, which makes the
// book without Java; a novel whose table of contents the reader cannot hold
// in one package is refused naming --max-jar-kb, and makes with it.
void TestCli::archiveToolAndLongNovel() {
    WorkingFolder folder;
    WriteFileBytes(QStringLiteral("t.jar"), m_template);
    QString novel;
    for (int i = 1; i <= 3062; ++i)
        novel += QStringLiteral("第%1章 一个不太短的标题\n正文，正文。\n").arg(i);
    WriteFileBytes(QStringLiteral("novel.txt"), novel.toUtf8());
    QDir().mkdir(QStringLiteral("empty"));
    QProcessEnvironment noJava = QProcessEnvironment::systemEnvironment();
    noJava.insert(QStringLiteral("PATH"), folder.filePath(QStringLiteral("empty")));
    const QStringList book{"--book-name", "书",    "--file-name", "f",
                           "--template",  "t.jar", "--split",     "headings"};

    const Run noJar = RunMake(book + QStringList{"novel.txt", "--max-jar-kb", "8000"}, noJava);
    QCOMPARE(noJar.status, 1);
    QVERIFY2(noJar.err.contains(QStringLiteral("'jar' 不是内部或外部命令")), qPrintable(noJar.err));
    QVERIFY2(noJar.err.endsWith(QStringLiteral("--archive-tool builtin 改用内置的打包程序"
                                               "(不需要 Java)\n")),
             qPrintable(noJar.err));

    const Run whole = RunMake(book + QStringList{"--archive-tool", "builtin", "novel.txt"}, noJava);
    QCOMPARE(whole.status, 1);
    QVERIFY2(whole.err.startsWith(QStringLiteral("目录太大:3062个目录")), qPrintable(whole.err));
    QVERIFY2(whole.err.contains(QStringLiteral("\n也可以分卷: 这本书至少要分成2个包，"
                                               "请用 --max-jar-kb N 设置每个包不超过 N KB\n")),
             qPrintable(whole.err));
    QCOMPARE(folder.files(), (QStringList{"novel.txt", "t.jar"}));

    const Run volumes = RunMake(
        book + QStringList{"--archive-tool", "builtin", "--max-jar-kb", "8000", "novel.txt"},
        noJava);
    QVERIFY2(volumes.status == 0, qPrintable(volumes.err));
    QCOMPARE(folder.files(),
             (QStringList{"f_1.jad", "f_1.jar", "f_2.jad", "f_2.jar", "novel.txt", "t.jar"}));
}

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
