// vellix-make as a user runs it: options, input encodings, messages and exit
// status, and what it leaves in the folders.
#include "ChapterFile.h"
#include "ChapterSplit.h"
#include "CodePage.h"
#include "TestSupport.h"
#include "TextExport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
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

} // namespace

class TestCli : public QObject {
    Q_OBJECT

private slots:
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

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
