// The make operation in a temporary working folder: file formats byte for
// byte, refusals, failures of the archive tool, and full makes with the real
// jar tool.
#include "BatchRun.h"
#include "BookLimits.h"
#include "CodePage.h"
#include "FileErrorReport.h"
#include "FileUtil.h"
#include "IndexFile.h"
#include "MakeRefused.h"
#include "PackageMaker.h"
#include "PackageTexts.h"
#include "MakeTold.h"
#include "TestSupport.h"
#include "VolumeMake.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <unistd.h>

namespace {

// Hands the make its chapter titles from a plain list. The index counts from 0, and
// QStringList::value gives an empty string for an index outside the list, so asking for one
// chapter too many does not crash the test.
class ListTitles : public CTitleSource {
public:
    QStringList titles;
    QString GetTitle(int chapter) const override { return titles.value(chapter); }
};

// A book whose chapter files are written straight from bytes.
struct Book {
    // What the make is told about the book: the constructor sets the book name and file name, and
    // tests that need a comment set it before calling make().
    BookValues values;
    // Both the number of chapters given to the make and the number of the next chapter file, so it
    // has to grow in step with the title list.
    int chapterCount = 0;
    ListTitles titles;

    Book(const QString& name = QStringLiteral("Test"),
         const QString& file = QStringLiteral("mybook")) {
        values.bookName = name;
        values.fileName = file;
    }
    // Adds one chapter as a file and a title under the same number. The name is relative, so a
    // WorkingFolder must exist before the first call or the file lands in whatever folder is
    // current.
    void addChapter(const QString& title, const QByteArray& bytes) {
        // The number is used before it is raised: the first chapter is 0.dat, the second 1.dat.
        // The bytes go in unconverted, so a test chooses the encoding itself.
        WriteFileBytes(QStringLiteral("%1.dat").arg(chapterCount++), bytes);
        titles.titles << title;
    }
    // Files asked about before they were replaced, and the answer.
    QStringList asked;
    // Answer to the question about replacing files that are already there. With false the callback
    // returns a non-empty reason, with true an empty string, which lets the make go on.
    bool replace = false;
    // Runs one make from the current values and chapter files. Told turns the outcome into a
    // recorded message and a bool, so tests check both the result and the text. It can be called
    // again on the same book to make over an earlier package.
    bool make() {
        CPackagePlace place;
        // The callback captures this and notes the names before it answers, so `asked` also shows
        // questions that were refused. The place is local to this call, and so is the callback.
        place.replace = [this](const QString&, const QStringList& names) {
            asked << names;
            return replace ? QString() : QStringLiteral("refused");
        };
        return Told(MakePackage(values, chapterCount, titles, place));
    }
};

// An archive tool in the working folder that fails, so the make stops before
// its clean-up and every working file can be inspected.
void InstallFailingJar(const QByteArray& error = "jar: broken on purpose") {
    // The text ends up between single quotes in a shell script, so it must not contain one itself.
    // It goes to the error stream, and the exit code 3 is what tells the make that the tool
    // failed.
    WriteScript(QStringLiteral("jar"), "echo '" + error + "' >&2\nexit 3\n");
}

// A tool in the working folder that does `body` and then runs the real
// archive tool with the make's arguments.
void InstallWrappedJar(const QByteArray& body) {
    // The full path is looked up now and written into the script. A bare "jar" there could find
    // the wrapper again and call itself without end.
    const QString jar = QStandardPaths::findExecutable(QStringLiteral("jar"));
    // exec lets the real tool's exit code become the script's own, and "$@" passes the arguments
    // on unchanged, blanks included. A body that exits by itself keeps the real tool from running
    // at all.
    WriteScript(QStringLiteral("jar"), body + "\nexec '" + jar.toLocal8Bit() + "' \"$@\"\n");
}

// Builds one element of the index as the tests expect it: the length in two bytes, high byte
// first, then the content. "Test" gives 00 04 and its four bytes; 300 bytes give 01 2C. The length
// must not exceed 65535, as higher bits would be lost.
QByteArray Element(const QByteArray& content) {
    return QByteArray(1, char(content.size() >> 8)) + char(content.size() & 0xFF) + content;
}

// The notice that the make adds as a last entry after the chapters. It has 21 characters, all in
// the BMP, so 42 bytes in UTF-16; the sizes 42 and 44 in the tests below come from that.
const QByteArray kNoticeUtf16 =
    Utf16Le(QStringLiteral("吸烟有害健康！请讲公德！请尊重他人生命权！"));

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// test of the same name. Tests that touch files open their own WorkingFolder first, because the
// make and the helpers use relative names, and set up a recorder before the make so that its
// messages can be compared.
class TestBuilder : public QObject {
    Q_OBJECT

private slots:
    void titlesKeptWhole();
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
    void volumeNamesWithinTheNameLimit_data();
    void volumeNamesWithinTheNameLimit();
    void readerLimits_data();
    void readerLimits();
    void zeroInChapterRefused();
    void chapterReadIsBounded_data();
    void chapterReadIsBounded();
    void templateRefused_data();
    void templateRefused();
    void templateAttributeCaseRefused_data();
    void templateAttributeCaseRefused();
    void finishedArchiveChecked_data();
    void finishedArchiveChecked();
    void pairReplacedTogether();
    void toolMessages_data();
    void toolMessages();
    void toolTimeOut();
    void fullMakeWithRealJar();
    void failingToolKeepsEarlierPackage();
    void missingToolFails();
    void writeFailureEndsMake();
    void descriptorText();
    void descriptorUrl_data();
    void descriptorUrl();
    void removeFileTraces();
};

// Titles go into the index whole: a character GB18030 has no form for, and
// one beyond the BMP.
void TestBuilder::titlesKeptWhole() {
    WorkingFolder folder;
    MessageRecorder messages;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    InstallFailingJar();
    Book book;
    // The second title is a private use character, three bytes in UTF-8. The third starts with a
    // character that takes two UTF-16 units and four UTF-8 bytes, so a conversion working unit by
    // unit would break it.
    const QString titles[] = {QStringLiteral("ab"), QString(QChar(0xE78D)),
                              QStringLiteral("\U0002000B字")};
    for (const QString& title : titles)
        book.addChapter(title, "x");
    // The make has to fail here: the tool's failure is what leaves the index in the folder to be
    // read.
    QVERIFY(!book.make());
    const QByteArray index = ReadFileBytes(QStringLiteral("index"));
    // A record is "NUMBER,SIZE,TITLE". The size is two more than the entry's bytes: the chapter
    // "x" becomes 2 bytes of UTF-16, so the record says 4.
    QVERIFY(index.contains(Element("0,4,ab")));
    QVERIFY(index.contains(Element("1,4,\xEE\x9E\x8D")));
    QVERIFY(index.contains(Element("2,4,\xF0\xA0\x80\x8B\xE5\xAD\x97")));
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

    // The length 12 is given because the text contains zero bytes; without it the array would end
    // after the "H".
    QCOMPARE(ReadFileBytes(QStringLiteral("0")), QByteArray("H\0e\0l\0l\0o\0!\0", 12));
    QCOMPARE(ReadFileBytes(QStringLiteral("1")).size(), 42);
    QCOMPARE(ReadFileBytes(QStringLiteral("1")), kNoticeUtf16);
    // Each line of digits is one element with its length in front. They take 3 + 6 + 3 + 10 + 19 +
    // 2 = 43 bytes, the size compared below. The empty comment still has its two length bytes.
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
    // The entries stand at the end in order, the chapter 0 and then the notice 1, with no line
    // feed after them. The failure message quotes this text, so a change here changes that message
    // too.
    const QByteArray batch("path=.\\;%classpath%\njar ufmv temp.jar MANIFEST.MF index 0 1");
    QCOMPARE(ReadFileBytes(QStringLiteral("do.bat")), batch);
    // The tool's failure is reported with the batch and the tool's own words,
    // and every working file stays; no package appears.
    QCOMPARE(messages.texts(),
             QStringList{QStringLiteral("您此次制作不成功:") + QString::fromLatin1(batch) +
                         QStringLiteral("\njar: broken on purpose")});
    // temp.jar is the working copy of the template and jar is the failing script. No mybook.jar or
    // mybook.jad is in the list, so a failed tool leaves nothing that looks like a finished
    // package.
    QCOMPARE(folder.files(), (QStringList{"0", "0.dat", "1", "MANIFEST.MF", "do.bat", "ebook.jar",
                                          "index", "jar", "temp.jar"}));
}

// With no chapters the notice becomes entry 0 and the book still has one entry, so the index is
// not empty.
void TestBuilder::bookWithoutChapters() {
    WorkingFolder folder;
    MessageRecorder messages;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    InstallFailingJar();
    Book book(QStringLiteral("书名"));
    book.values.comment = QStringLiteral("简介");
    QVERIFY(!book.make());
    QCOMPARE(ReadFileBytes(QStringLiteral("0")), kNoticeUtf16);
    // The order of the elements: a leading "0", the book name, the number of entries with the
    // notice counted, one record for each entry, and the comment last. The notice's 42 bytes
    // appear as 44 in its record.
    QCOMPARE(ReadFileBytes(QStringLiteral("index")),
             QByteArray::fromHex("000130") + Element("书名") + Element("1") +
                 Element(QByteArray("0,44,") + "站长提示") + Element("简介"));
    QVERIFY(ReadFileBytes(QStringLiteral("do.bat")).endsWith("MANIFEST.MF index 0"));
    // A Chinese name stands in UTF-8 in the manifest; the batch stays ASCII.
    QVERIFY(ReadFileBytes(QStringLiteral("MANIFEST.MF")).contains("MIDlet-Name: 书名\n"));
}

// Nine chapters, of which number 4 is empty and number 7 loses its file. Both get the greeting as
// their text, while their numbers and titles stay in place.
void TestBuilder::emptyChapterGetsGreeting() {
    WorkingFolder folder;
    MessageRecorder messages;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    InstallFailingJar();
    Book book;
    for (int i = 0; i < 9; ++i)
        book.addChapter(QString::number(i), i == 4 ? QByteArray() : QByteArray("x"));
    // Removed after addChapter, so the book still counts nine chapters and has a title for this
    // one.
    QFile::remove(QStringLiteral("7.dat")); // a missing chapter file counts as empty
    QVERIFY(!book.make());
    const QByteArray greeting = Utf16Le(packagetexts::kGreetingText);
    QCOMPARE(ReadFileBytes(QStringLiteral("4")), greeting);
    QCOMPARE(ReadFileBytes(QStringLiteral("7")), greeting);
    QCOMPARE(ReadFileBytes(QStringLiteral("9")), kNoticeUtf16);
    const QByteArray index = ReadFileBytes(QStringLiteral("index"));
    // Nine chapters and the notice make ten entries.
    QVERIFY(index.contains(Element("10")));
    // The size in the record follows the greeting that was put in, not the empty file. The last 4
    // is the title, which the loop set to the chapter's number.
    QVERIFY(index.contains(Element("4," + QByteArray::number(greeting.size() + 2) + ",4")));
    QVERIFY(ReadFileBytes(QStringLiteral("do.bat")).endsWith("index 0 1 2 3 4 5 6 7 8 9"));
}

// The limit counts the bytes of the chapter file as stored, not its characters, and 200000 itself
// is still allowed.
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
    // No failing tool is installed here: the accepted row needs a real jar tool to finish the
    // package.
    Book book(QStringLiteral("书"), QStringLiteral("shu"));
    // The character takes two bytes in the ANSI code page, so 100000 of them make 200000 bytes.
    // For the odd size the division drops the remainder and the single "a" brings it to 200001;
    // the comparison below confirms the length.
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
        // The entry is as long as the file only because each of these characters takes two bytes
        // in both encodings. ASCII text would double in size.
        QCOMPARE(JarEntry(QStringLiteral("shu.jar"), QStringLiteral("1")).size(), size);
        return;
    }
    // The message counts chapters from 1, so the chapter in 1.dat is number 2. The make stops at
    // it, and neither the notice nor an index is written.
    QCOMPARE(messages.texts(),
             QStringList{QStringLiteral(
                 "您在第2个目录“二”文章字数太多(共200001 byte,>200kb),请缩短字数再制作")});
    // The working copy and the entries before the long chapter stay.
    QCOMPARE(folder.files(),
             (QStringList{"0", "0.dat", "1.dat", "2.dat", "ebook.jar", "temp.jar"}));
}

// Each row has one fault and the one message it must give. The file name rows keep the package
// inside its folder and off the names the make needs itself.
void TestBuilder::refusedBookValues_data() {
    QTest::addColumn<QString>("bookName");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("message");
    const QString notSet = QStringLiteral("您还没有设置书名或文件名，请在“操作”→“设置书名”中设置");
    const QString badName = QStringLiteral("书名不能含有逗号或控制字符，请重设");
    const QString badFile = QStringLiteral(
        "文件名只能是一个普通的文件名(不能含有/或\\、不能是.或..、不能含有控制字符)，请重设");
    QTest::newRow("no file name") << "书"
                                  << "" << notSet;
    QTest::newRow("no book name") << ""
                                  << "shu" << notSet;
    // In the MIDlet-1 line commas separate the name, the icon and the class, so a comma in the
    // name would shift the other two.
    QTest::newRow("comma in name") << "a,b"
                                   << "shu" << badName;
    // Each manifest attribute stands on a line of its own, and a line feed in the name would end
    // that line early.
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
    // The package would be ebook.jar, the very file the make reads as its template.
    QTest::newRow("template's name")
        << "书"
        << "ebook"
        << QStringLiteral(
               "ebook.jar 就是模板 .\\ebook.jar，制作会把模板换掉，请换一个文件名或输出目录");
    QTest::newRow("working copy's name")
        << "书"
        << "temp"
        << QStringLiteral("文件名不能是temp(制作时的工作文件temp.jar用着这个名字)，请重设");
    // An ordinary blank on each side of a full-width one. This name also has blanks at its ends,
    // but it gets the message for a name of blanks alone, so that check has to come before the
    // other.
    QTest::newRow("blanks only") << QStringLiteral(" \u3000 ") << "shu"
                                 << QStringLiteral("书名不能只有空白，请重设");
    // The descriptor's reader drops them, the manifest keeps them: the two
    // would name different MIDlets.
    const QString blanksAround = QStringLiteral("书名的前后不能有空白，请重设");
    QTest::newRow("blank before name") << " 书"
                                       << "shu" << blanksAround;
    QTest::newRow("blank after name") << "书 "
                                      << "shu" << blanksAround;
    QTest::newRow("full-width blank after name")
        << QStringLiteral("书\u3000") << "shu" << blanksAround;
    // "MIDlet-1: NAME,ebook.png , com.pelmo.ebook.FormBook" must stay a
    // manifest line of 511 bytes.
    QTest::newRow("name too long for a manifest line")
        << QString(155, QChar(0x4E66)) << "shu"
        << QStringLiteral("书名太长(共465 byte,>464 byte),请缩短再制作");
    // 252 letters and the four of ".jar" make 256, one byte over the limit. The message counts the
    // extension in, so 251 bytes are the most for the name itself.
    QTest::newRow("file name too long")
        << "书" << QString(252, QLatin1Char('f'))
        << QStringLiteral("文件名太长(加上.jar共256 byte,>255 byte)，请重设");
}

// Runs one faulty name through a whole make. The template and the chapter are in order, so the
// refusal can only come from the names.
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
    // A refusal is shown as a warning; a file error such as the full disk in writeFailureEndsMake
    // has the Stop icon.
    QCOMPARE(messages.messages.front().icon, MessageIcon::Warning);
    QCOMPARE(messages.messages.front().caption, QStringLiteral("Vellix"));
    // Just the two files the test put there. temp.jar is missing, so the names are checked before
    // the template is copied.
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
    // 65535 is the largest length that two bytes can hold, so this comment is as long as an
    // element can be.
    book.values.comment = QString(65535, QLatin1Char('c'));
    QVERIFY(!book.make());
    const QByteArray index = ReadFileBytes(QStringLiteral("index"));
    QByteArray expected = QByteArray::fromHex("000130") + Element(name.toUtf8()) + Element("2") +
                          Element("0,4," + title.left(20000).toUtf8()) +
                          Element("1,44," + QStringLiteral("站长提示").toUtf8()) +
                          Element(QByteArray(65535, 'c'));
    // The sizes are compared first because that failure prints both numbers, while the check of
    // the content only says that the arrays differ.
    QCOMPARE(index.size(), expected.size());
    QVERIFY(index == expected);
}

void TestBuilder::elementOverLimitRefused_data() {
    QTest::addColumn<QString>("bookName");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("files");
    // Each character takes three bytes. 21845 of them would make exactly 65535 and still fit in an
    // element, so this is the shortest such text that does not.
    const QString tooLong(21846, QChar(0x4E66)); // 65538 bytes of UTF-8
    // The files put there by the test and nothing else: these refusals come before the template is
    // copied to temp.jar.
    const QStringList untouched{"0.dat", "ebook.jar"};
    // The name is also too long for an index element, but the lower limit of the manifest line is
    // the one reported.
    QTest::newRow("book name") << tooLong << "t"
                               << ""
                               << QStringLiteral("书名太长(共65538 byte,>464 byte),请缩短再制作")
                               << untouched;
    QTest::newRow("comment") << "书"
                             << "t" << tooLong
                             << QStringLiteral("注释太长(共65538 byte,>65535 byte),请缩短再制作")
                             << untouched;
    // The record "0,SIZE,TITLE" must fit with the longest size.
    QTest::newRow("title") << "书" << tooLong << ""
                           << QStringLiteral(
                                  "第1个目录的标题太长(共65538 byte,>65526 byte),请缩短再制作")
                           << untouched;
    // Not too long, but no more stored: the reader would show nothing or
    // boxes, and a terminal listing the titles would obey them.
    QTest::newRow("title with a zero")
        << "书" << QStringLiteral("a") + QChar(0) + QStringLiteral("b") << ""
        << QStringLiteral("第1个目录的标题“a\\x00b”含有控制字符，请修改标题再制作") << untouched;
    // The message shows the control characters as \x1B and \x07 instead of sending them on, so
    // printing the refusal cannot trigger what the title contains.
    QTest::newRow("title with terminal commands")
        << "书" << QStringLiteral("第一章\x1B]0;x\a") << ""
        << QStringLiteral("第1个目录的标题“第一章\\x1B]0;x\\x07”含有控制字符，请修改标题再制作")
        << untouched;
}

// Runs a make with one text out of bounds and checks that its message is the only one and that the
// folder is as it was.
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
    book.values.comment = comment;
    book.addChapter(title, "x");
    QVERIFY(!book.make());
    QCOMPARE(messages.texts(), QStringList{message});
    QCOMPARE(folder.files(), files);
}

void TestBuilder::volumeNamesWithinTheNameLimit_data() {
    QTest::addColumn<QString>("bookName");
    QTest::addColumn<int>("volume");
    QTest::addColumn<int>("volumes");
    QTest::addColumn<QString>("expected");
    // The limit is 464 bytes: a manifest line of 511, less 10 for "MIDlet-1: " and 37 for the icon
    // and class after the name. The rows are worked out from the function, so they follow a change
    // of the limit.
    const int most = packagetexts::MaxBookNameBytes();
    QTest::newRow("short name") << "书" << 2 << 3 << QStringLiteral("书 (2/3)");
    // " (1/3)" takes 6 bytes, so this name of 458 fills the 464 exactly and must not be cut.
    const QString fits(most - 6, QLatin1Char('n'));
    QTest::newRow("name that fits with its number") << fits << 1 << 3 << fits + " (1/3)";
    // The longest name one package takes: cut to make room for " (1/3)" and
    // the mark "…" (three bytes).
    const QString longest(most, QLatin1Char('n'));
    // 464 less 6 for the number and 3 for the mark leaves 455 letters, which is most - 9.
    QTest::newRow("longest name") << longest << 1 << 3
                                  << QString(most - 9, QLatin1Char('n')) + "… (1/3)";
    // " (5459/5459)" takes 12 bytes and the mark 3, so 449 letters remain. The room is worked out
    // from the real number and not from a fixed width.
    QTest::newRow("longest name, many volumes")
        << longest << 5459 << 5459 << QString(most - 15, QLatin1Char('n')) + "… (5459/5459)";
    // Whole characters only: 3 bytes each, and a pair of surrogates 4.
    const QString chinese = QString(most / 3, QChar(0x4E66));
    // 154 characters are 462 bytes, too many with the number added. Of the 455 bytes left for the
    // name 151 characters use 453, and the result has 462 bytes: two stay unused rather than
    // splitting a character.
    QTest::newRow("Chinese name") << chinese << 2 << 2
                                  << QString((most - 6 - 3) / 3, QChar(0x4E66)) + "… (2/2)";
    // 116 characters of four bytes fill the 464. After the cut 113 remain, 452 bytes, and the
    // result has 461. A cut counted in UTF-16 units could leave half a pair at the end.
    const QString pairs = QString::fromUcs4(std::u32string(most / 4, U'\U00020000').c_str());
    QTest::newRow("characters outside the BMP")
        << pairs << 2 << 2
        << QString::fromUcs4(std::u32string((most - 6 - 3) / 4, U'\U00020000').c_str()) + "… (2/2)";
}

void TestBuilder::volumeNamesWithinTheNameLimit() {
    QFETCH(QString, bookName);
    QFETCH(int, volume);
    QFETCH(int, volumes);
    QFETCH(QString, expected);
    const QString name = packagetexts::VolumeName(bookName, volume, volumes);
    QCOMPARE(name, expected);
    // Measured in UTF-8 bytes, as the limit is, so a volume's name passes the length check that a
    // make applies to book names.
    QVERIFY(name.toUtf8().size() <= packagetexts::MaxBookNameBytes());
}

// The template is looked for before anything is written, so just the test's own chapter file
// remains.
void TestBuilder::missingTemplate() {
    WorkingFolder folder;
    MessageRecorder messages;
    Book book;
    book.addChapter(QStringLiteral("t"), "text");
    QVERIFY(!book.make());
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("没有找到 .\\ebook.jar。")});
    QCOMPARE(folder.files(), QStringList{"0.dat"});
}

// The rows are computed from the limits in booklimits, so they stay on the edge when a limit
// changes. An empty message means that the index is accepted.
void TestBuilder::readerLimits_data() {
    using namespace booklimits;
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("titleBytes"); // of the first title; the others are empty
    QTest::addColumn<QString>("message");
    // Name "b" and the notice's title "站长提示" (12 bytes) are in every book.
    const int fixedText = 1 + 12;
    // Memory needed is a fixed amount for each entry plus an amount for each byte of text. The
    // division rounds down, so this many entries fit and one more does not.
    const int mostEntries = (kIndexHeapBytes - kHeapBytesPerTextByte * fixedText) / kEntryHeapBytes;
    QTest::newRow("most entries the heap holds") << mostEntries << 0 << QString();
    // The entries include the notice, but the message speaks of the user's chapters. With
    // mostEntries + 1 entries it therefore names mostEntries.
    QTest::newRow("one entry more")
        << mostEntries + 1 << 0
        << QStringLiteral("目录太大:%1个目录和书名、标题、注释共13 byte的文字，在阅读器中要占%2 "
                          "byte内存(>262144 byte),请减少目录或缩短标题再制作")
               .arg(mostEntries)
               .arg(IndexHeapBytes(mostEntries + 1, fixedText));
    // The fixed limit on the number of entries has its own message, and this one is expected
    // although so many entries could exceed the heap as well. Both numbers in it leave out the
    // notice.
    QTest::newRow("more entries than the reader reads")
        << kMaxEntries + 1 << 0
        << QStringLiteral("目录太多(共%1个,>%2个),请减少目录再制作")
               .arg(kMaxEntries)
               .arg(kMaxEntries - 1);
    // Long enough to take a large part of the heap, yet below the 65526 bytes allowed for one
    // title, so that the length check does not answer first.
    const int edgeTitle = 60000;
    const int entriesAtEdge =
        (kIndexHeapBytes - kHeapBytesPerTextByte * (fixedText + edgeTitle)) / kEntryHeapBytes;
    // What the heap has left after the whole entries that fit beside this title. It is less than
    // the cost of another entry, so only more text can use it up.
    const int spare = kIndexHeapBytes - int(IndexHeapBytes(entriesAtEdge, fixedText + edgeTitle));
    // The title grows by as many bytes as the rest pays for, which brings the use up to the limit.
    // Reaching the limit is still accepted.
    QTest::newRow("text filling the heap to the byte")
        << entriesAtEdge << edgeTitle + spare / kHeapBytesPerTextByte << QString();
    // One byte more costs kHeapBytesPerTextByte, so the message must name the limit plus that
    // amount.
    QTest::newRow("one byte of text more")
        << entriesAtEdge << edgeTitle + spare / kHeapBytesPerTextByte + 1
        << QStringLiteral("目录太大:%1个目录和书名、标题、注释共%2 byte的文字，在阅读器中要占%3 "
                          "byte内存(>262144 byte),请减少目录或缩短标题再制作")
               .arg(entriesAtEdge - 1)
               .arg(fixedText + edgeTitle + spare / kHeapBytesPerTextByte + 1)
               .arg(kIndexHeapBytes + kHeapBytesPerTextByte);
}

// The limits the reader shares, checked before anything is written.
void TestBuilder::readerLimits() {
    QFETCH(int, entries);
    QFETCH(int, titleBytes);
    QFETCH(QString, message);
    // One title fewer than entries, because the notice takes the last place. They start empty and
    // cost no text, so titleBytes alone sets how much text the chapters have.
    std::vector<QString> titles(entries - 1);
    // With a single entry there is only the notice, and titles[0] would not exist.
    if (entries > 1)
        titles[0] = QString(titleBytes, QLatin1Char('t'));
    titles.push_back(packagetexts::kNoticeTitle);
    // Stays empty when CheckLimits does not throw, which is what the accepted rows expect. One
    // comparison then serves both kinds of row.
    QString refused;
    try {
        // Called directly, without a book or a folder: the check needs just the name, the titles
        // and the comment.
        CIndexFile::CheckLimits(QStringLiteral("b"), titles, QString());
    } catch (const MakeRefused& r) {
        refused = MakeOutcomeMessage(r.outcome, AdviceFor::Window).text;
    }
    QCOMPARE(refused, message);
}

// A zero in a chapter file is refused with its line, never packed or cut.
void TestBuilder::zeroInChapterRefused() {
    WorkingFolder folder;
    MessageRecorder messages;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    Book book;
    book.addChapter(QStringLiteral("一"), QByteArray("ab\r\ncd\0ef", 9));
    QVERIFY(!book.make());
    QCOMPARE(messages.texts(), QStringList{QStringLiteral(
                                   "您在第1个目录“一”文章的第2行有空字符(NUL),请删除后再制作")});
    // temp.jar is there but no entry 0: chapters are read after the template is copied, and this
    // one is refused before its entry is written.
    QCOMPARE(folder.files(), (QStringList{"0.dat", "ebook.jar", "temp.jar"}));
}

void TestBuilder::chapterReadIsBounded_data() {
    QTest::addColumn<QString>("message");
    // A length that says it all: the file is not read.
    QTest::newRow("50 MB file") << QStringLiteral(
        "您在第1个目录“一”文章字数太多(共52428800 byte,>200kb),请缩短字数再制作");
    // No length: read up to the limit.
    QTest::newRow("endless device") << QStringLiteral(
        "您在第1个目录“一”文章字数太多(共超过200000 byte,>200kb),请缩短字数再制作");
}

void TestBuilder::chapterReadIsBounded() {
    QFETCH(QString, message);
    WorkingFolder folder;
    MessageRecorder messages;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    Book book;
    book.addChapter(QStringLiteral("一"), "x");
    // Extends the one-byte file to 50 * 1048576 = 52428800 bytes without writing them, so the row
    // is quick and needs hardly any disk space.
    if (QTest::currentDataTag() == QByteArray("50 MB file"))
        QVERIFY(::truncate("0.dat", 50 << 20) == 0);
    else
        QVERIFY(QFile::remove(QStringLiteral("0.dat")) &&
                QFile::link(QStringLiteral("/dev/zero"), QStringLiteral("0.dat")));
    // For the device row this returns only if reading stops by itself, since /dev/zero has no end.
    // Its message can therefore say no more than "over 200000".
    QVERIFY(!book.make());
    QCOMPARE(messages.texts(), QStringList{message});
}

void TestBuilder::templateRefused_data() {
    QTest::addColumn<QByteArray>("bytes"); // empty: a zip without the reader
    QTest::addColumn<QString>("message");
    QTest::newRow("text file") << QByteArray("not an archive\n")
                               << QStringLiteral("模板 .\\ebook.jar 不是可读的 jar 文件(Not a zip "
                                                 "archive)，请换一个模板");
    QTest::newRow("empty file") << QByteArray()
                                << QStringLiteral("模板 .\\ebook.jar 不是可读的 jar 文件(Not a zip "
                                                  "archive)，请换一个模板");
    QTest::newRow("zip without the reader")
        << QByteArray("zip")
        << QStringLiteral("模板 .\\ebook.jar 中没有阅读器 "
                          "com/pelmo/ebook/FormBook.class，请换一个模板");
}

// A template that cannot give a book its reader is refused before anything is
// written.
void TestBuilder::templateRefused() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    WorkingFolder folder;
    MessageRecorder messages;
    // The word "zip" is a sign for a real archive built without the reader class. The bytes of the
    // other rows are written as they are, the empty array as an empty file.
    if (bytes == "zip")
        MakeTemplateJar(QStringLiteral("ebook.jar"), false);
    else
        WriteFileBytes(QStringLiteral("ebook.jar"), bytes);
    Book book;
    book.addChapter(QStringLiteral("一"), "x");
    QVERIFY(!book.make());
    QCOMPARE(messages.texts(), QStringList{message});
    // No temp.jar: the template is opened and searched for the reader before it is copied.
    QCOMPARE(folder.files(), (QStringList{"0.dat", "ebook.jar"}));
}

void TestBuilder::templateAttributeCaseRefused_data() {
    QTest::addColumn<bool>("builtin");
    QTest::newRow("jar") << false;
    QTest::newRow("built-in") << true;
}

// A template whose manifest spells a MIDP attribute in another case is
// refused with the reason, whichever tool writes the archive: both keep the
// template's spelling, and a phone compares names exactly.
void TestBuilder::templateAttributeCaseRefused() {
    QFETCH(bool, builtin);
    WorkingFolder folder;
    MessageRecorder messages;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    // The attribute is added with the real jar tool, so the template stays a proper archive and
    // only the spelling of the name is out of the ordinary.
    WriteFileBytes(QStringLiteral("m.mf"), "midlet-name: Old\n");
    QProcess jar;
    jar.start(QStringLiteral("jar"), {"ufm", "ebook.jar", "m.mf"});
    QVERIFY(jar.waitForFinished(120000) && jar.exitCode() == 0);
    // Removed so that the template is the only file left and the list at the end shows whatever
    // the make might add.
    QVERIFY(QFile::remove(QStringLiteral("m.mf")));
    CMakeChoices choices;
    choices.archiveTool = builtin ? ArchiveTool::Builtin : ArchiveTool::Jar;
    // The chapter comes from memory here, so no 0.dat appears in the folder. The choice of tool is
    // the only difference between the two rows.
    QVERIFY(!Told(MakeBookInFolder(ShuValues(), {{QStringLiteral("一"), QStringLiteral("x")}},
                              QStringLiteral("ebook.jar"), folder.path(), 0, {}, choices)));
    QCOMPARE(messages.texts().size(), 1);
    // Only the part about the spelling is compared. On a mismatch the whole message is printed.
    QVERIFY2(messages.texts().first().contains(
                 QStringLiteral("的清单把 MIDlet-Name 写成了 midlet-name，手机按大小写区分属性名")),
             qPrintable(messages.texts().first()));
    QCOMPARE(folder.files(), QStringList{"ebook.jar"});
}

void TestBuilder::finishedArchiveChecked_data() {
    QTest::addColumn<QByteArray>("tool"); // what the tool does before (or instead of) the real jar
    QTest::addColumn<QString>("fault");
    // The script ends before it reaches the real tool. The archive is then still the plain copy of
    // the template, and 0 is the first entry found missing although the exit code reports success.
    QTest::newRow("exits 0 without working")
        << QByteArray("exit 0") << QStringLiteral("做出的归档中没有 0");
    // Empties the notice's file just before the real tool packs it. The archive is complete by
    // name, so only a comparison of sizes, 0 against 42, can find the fault.
    QTest::newRow("an entry cut short")
        << QByteArray(": > 1") << QStringLiteral("做出的归档中 1 有 0 byte，应为 42 byte");
    // Replaces the manifest before packing. The entries are all right, but the name in the archive
    // is no longer the book's "Test".
    QTest::newRow("another manifest")
        << QByteArray("printf 'Manifest-Version: 1.1\\nMIDlet-Name: other\\n' > MANIFEST.MF")
        << QStringLiteral("做出的归档的清单中 MIDlet-Name 不是 \"Test\"");
}

// An archive the tool did not finish never replaces the earlier package.
void TestBuilder::finishedArchiveChecked() {
    QFETCH(QByteArray, tool);
    QFETCH(QString, fault);
    WorkingFolder folder;
    MessageRecorder messages;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    Book book;
    book.addChapter(QStringLiteral("一"), "first");
    // The first make uses the real tool and leaves the package that the second one must not touch.
    QVERIFY(book.make());
    const QByteArray jar = ReadFileBytes(QStringLiteral("mybook.jar"));
    const QByteArray jad = ReadFileBytes(QStringLiteral("mybook.jad"));

    // From here on the script in the working folder is found before the real tool.
    InstallWrappedJar(tool);
    QVERIFY(!book.make());
    // One message for each make: the success of the first and the failure of the second.
    QCOMPARE(messages.texts().size(), 2);
    // The same form as for a tool that fails, with the fault found in the archive where the tool's
    // own words would stand.
    QCOMPARE(messages.texts().last(),
             QStringLiteral("您此次制作不成功:path=.\\;%classpath%\njar ufmv temp.jar MANIFEST.MF "
                            "index 0 1\n") +
                 fault);
    QCOMPARE(ReadFileBytes(QStringLiteral("mybook.jar")), jar);
    QCOMPARE(ReadFileBytes(QStringLiteral("mybook.jad")), jad);
}

// When the descriptor cannot take its place, the earlier archive is put
// back: the pair is replaced together or not at all, and the message says so.
void TestBuilder::pairReplacedTogether() {
    WorkingFolder folder;
    MessageRecorder messages;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    Book book;
    book.addChapter(QStringLiteral("一"), "first");
    QVERIFY(book.make());
    const QByteArray jar = ReadFileBytes(QStringLiteral("mybook.jar"));
    QVERIFY(QFile::remove(QStringLiteral("mybook.jad")));
    // A folder with something in it takes the descriptor's name. It cannot be overwritten by a
    // file, so the failure comes at the last step, after the archive has been made.
    QVERIFY(QDir().mkpath(QStringLiteral("mybook.jad/in the way")));

    // New text, so that a new archive would differ from the earlier one and the comparison below
    // could tell them apart.
    WriteFileBytes(QStringLiteral("0.dat"), "second");
    // Without this the make would be refused at the question and would not get as far as replacing
    // the pair.
    book.replace = true;
    QVERIFY(!book.make());
    // Only the folder in the descriptor's place is asked about. The archive beside it comes from
    // the earlier make and is replaced without a question.
    QCOMPARE(book.asked, QStringList{"mybook.jad"});
    QCOMPARE(messages.texts().last(),
             QStringLiteral("您此次制作不成功:拒绝访问 ./mybook.jad。原来的 mybook.jar 和 "
                            "mybook.jad 没有改变。"));
    QCOMPARE(ReadFileBytes(QStringLiteral("mybook.jar")), jar);
    // The name under which the earlier archive is set aside must be gone again, as must the
    // working copy.
    QVERIFY(!folder.files().contains(QStringLiteral(".mybook.jar.vellix-old")));
    QVERIFY(!folder.files().contains(QStringLiteral("temp.jar")));
}

void TestBuilder::toolMessages_data() {
    QTest::addColumn<QByteArray>("tool");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("dropped");
    // The warning as the tool prints it, five lines including the date line in front. All five
    // have to go, or the rest would hide the real error.
    const QByteArray warning =
        "echo 'Dec 15, 2026 5:14:49 AM java.util.jar.Attributes read' >&2\n"
        "echo 'WARNING: Duplicate name in Manifest: MIDlet-Name.' >&2\n"
        "echo 'Ensure that the manifest does not have duplicate entries, and' >&2\n"
        "echo 'that blank lines separate individual sections in both your' >&2\n"
        "echo 'manifest and in the META-INF/MANIFEST.MF entry in the jar file.' >&2\n";
    // The warning comes twice. What is kept must follow the batch's last words "index 0" directly,
    // which shows that no line of either warning is left between them.
    QTest::newRow("duplicate-attribute warnings")
        << warning + warning + "echo 'java.io.IOException: No space left on device' >&2\nexit 1"
        << QStringLiteral("index 0\njava.io.IOException: No space left on device")
        << QStringLiteral("Duplicate name");
    // 64 MB of errors: the first and the last 8 KB are kept.
    QTest::newRow("flooded error stream")
        << QByteArray(
               "echo first >&2\nhead -c 67108864 /dev/zero | tr '\\0' x >&2\necho last >&2\nexit 1")
        << QStringLiteral("index 0\nfirst\nxxx") << QString();
}

void TestBuilder::toolMessages() {
    QFETCH(QByteArray, tool);
    QFETCH(QString, kept);
    QFETCH(QString, dropped);
    WorkingFolder folder;
    MessageRecorder messages;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    WriteScript(QStringLiteral("jar"), tool);
    Book book;
    QVERIFY(!book.make());
    QCOMPARE(messages.texts().size(), 1);
    const QString message = messages.texts().front();
    QVERIFY2(message.contains(kept), qPrintable(message.left(300)));
    // The second row has nothing to look for, and a search for an empty text would succeed in any
    // message.
    if (!dropped.isEmpty())
        QVERIFY(!message.contains(dropped));
    // Two pieces of kErrorKeptBytes, the batch and the make's own words stay below three times
    // that size, while the tool wrote 64 MB.
    QVERIFY(message.size() < 3 * CBatchRun::kErrorKeptBytes);
}

void TestBuilder::fullMakeWithRealJar() {
    WorkingFolder folder;
    MessageRecorder messages;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    const QByteArray templateBytes = ReadFileBytes(QStringLiteral("ebook.jar"));
    // A file with a temporary-looking name that the make did not create. It must outlive the
    // clean-up after a successful make.
    WriteFileBytes(QStringLiteral("keep.tmp"), "not the make's");
    WriteFileBytes(QStringLiteral("shu.jar"), "an earlier archive");
    WriteFileBytes(QStringLiteral("shu.jad"), "an earlier descriptor");
    Book book(QStringLiteral("书"), QStringLiteral("shu"));
    book.values.comment = QStringLiteral("一本书");
    book.addChapter(QStringLiteral("第一章"), codepage::ToAnsi(QStringLiteral("你好\r\n世界")));
    // The comma tests that a title goes into its record unchanged. The title is the last field
    // there, so the commas before it can still be told apart.
    book.addChapter(QStringLiteral("第二章, 下"), "Hello!");
    book.replace = true;
    QVERIFY(book.make());
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("恭喜您制作了:书(shu)")});
    // The earlier files are not packages of ours: asked about first.
    QCOMPARE(book.asked, (QStringList{"shu.jar", "shu.jad"}));

    // Only the package, the template, the chapter files and what was there.
    QCOMPARE(folder.files(),
             (QStringList{"0.dat", "1.dat", "ebook.jar", "keep.tmp", "shu.jad", "shu.jar"}));
    // The archive is built in a copy, so the template must be the same to the byte and can serve
    // the next book.
    QCOMPARE(ReadFileBytes(QStringLiteral("ebook.jar")), templateBytes);
    const QString jar = folder.filePath(QStringLiteral("shu.jar"));
    const QStringList entries = JarEntries(jar);
    for (const char* entry : {"META-INF/MANIFEST.MF", "ebook.png", "index", "0", "1", "2"})
        QVERIFY2(entries.contains(QLatin1String(entry)), entry);
    QCOMPARE(JarEntry(jar, QStringLiteral("0")), Utf16Le(QStringLiteral("你好\r\n世界")));
    QCOMPARE(JarEntry(jar, QStringLiteral("2")), kNoticeUtf16);
    // "Hello!" takes 12 bytes in UTF-16, and two more make the 14 in the record.
    QVERIFY(JarEntry(jar, QStringLiteral("index"))
                .contains(Element(QStringLiteral("1,14,第二章, 下").toUtf8())));
    const QString manifest =
        QString::fromUtf8(JarEntry(jar, QStringLiteral("META-INF/MANIFEST.MF")));
    // The lines are looked for one by one because the jar tool merges the manifest into the
    // template's and may order it differently. It also ends lines with CR LF, whereas the make's
    // MANIFEST.MF has line feeds.
    for (const char* line :
         {"MIDlet-Name: 书", "MIDlet-1: 书,ebook.png , com.pelmo.ebook.FormBook",
          "MIDlet-Version: 1.1", "MIDlet-Vendor: pelmo(http://www.example.com)",
          "MicroEdition-Configuration: CLDC-1.0", "MicroEdition-Profile: MIDP-1.0"})
        QVERIFY2(manifest.contains(QString::fromUtf8(line) + QStringLiteral("\r\n")), line);
    // Taken from the finished file, because MIDlet-Jar-Size must be the archive's exact length and
    // that varies with the compression.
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
    // Put in a folder of its own and not in the working folder, so that the tool is reached
    // through PATH alone.
    WriteScript(bin.filePath(QStringLiteral("jar")), "echo 'jar: disk on fire' >&2\nexit 1\n");
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.path().toLocal8Bit() + ':' + path);
    WriteFileBytes(QStringLiteral("0.dat"), "second");
    // The result is kept and PATH restored before anything is checked. A failing QVERIFY returns
    // at once and would leave the broken PATH to the tests that follow.
    const bool made = book.make();
    qputenv("PATH", path);
    QVERIFY(!made);
    QCOMPARE(messages.texts().size(), 2);
    QVERIFY(messages.texts().last().startsWith(
        QStringLiteral("您此次制作不成功:path=.\\;%classpath%\n")));
    // The batch ends with the chapter and the notice, and the tool's error text comes right after
    // it.
    QVERIFY(messages.texts().last().endsWith(QStringLiteral("index 0 1\njar: disk on fire")));
    QCOMPARE(ReadFileBytes(QStringLiteral("shu.jar")), jar);
    QCOMPARE(ReadFileBytes(QStringLiteral("shu.jad")), jad);
}

void TestBuilder::missingToolFails() {
    WorkingFolder folder;
    MessageRecorder messages;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    const QByteArray path = qgetenv("PATH");
    // A search path with no tool on it. The working folder has no jar script either, so nothing
    // can be started.
    qputenv("PATH", "/nonexistent");
    Book book;
    const bool made = book.make();
    // Restored before the checks, since a failed one leaves the function.
    qputenv("PATH", path);
    QVERIFY(!made);
    QCOMPARE(messages.texts().size(), 1);
    QVERIFY(messages.texts().front().contains(QStringLiteral("'jar' 不是内部或外部命令")));
    QVERIFY(!QFile::exists(QStringLiteral("mybook.jar")));
    QVERIFY(!QFile::exists(QStringLiteral("mybook.jad")));
}

// A write that fails (here: a full disk) ends the make with the file error
// naming the package and the folder (never a working file's own name), and
// no success message follows.
void TestBuilder::writeFailureEndsMake() {
    WorkingFolder folder;
    MessageRecorder messages;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    // The make writes its index under this name and so writes into /dev/full, where each write
    // fails for lack of space. The steps before it go through as usual.
    QVERIFY(QFile::link(QStringLiteral("/dev/full"), QStringLiteral("index")));
    Book book;
    book.addChapter(QStringLiteral("t"), "text");
    // The result of make() is dropped inside the lambda, so the false comes from RunCommand, which
    // also reports the file error.
    QVERIFY(!RunCommand([&] { book.make(); }));
    QCOMPARE(messages.texts(),
             QStringList{QStringLiteral("写入 %1 中制作 mybook.jar 用的临时文件 时磁盘已满。")
                             .arg(QDir::currentPath())});
    QCOMPARE(messages.messages.front().icon, MessageIcon::Stop);
    QVERIFY(!QFile::exists(QStringLiteral("mybook.jar")));
}

// The descriptor built without a make, so that its text can be checked with a fixed archive size.
// The number is passed straight into MIDlet-Jar-Size.
void TestBuilder::descriptorText() {
    QCOMPARE(packagetexts::Descriptor(QStringLiteral("Test"), QStringLiteral("mybook"), 12345),
             QByteArray("MIDlet-Name: Test\n"
                        "MIDlet-1: Test,ebook.png , com.pelmo.ebook.FormBook\n"
                        "MIDlet-Jar-Size: 12345\n"
                        "MIDlet-Jar-URL:mybook.jar\n"
                        "MIDlet-Vendor: pelmo(http://www.example.com)\n"
                        "MIDlet-Version: 1.1\n"));
}

// A tool that takes too long is ended with what it started, and its
// temporary file goes with it.
void TestBuilder::toolTimeOut() {
    WorkingFolder folder;
    MessageRecorder messages;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    // One sleep runs in the background and the other takes the script's place. Ending only the
    // process that was started would leave the first running, so both must be ended.
    WriteScript(QStringLiteral("jar"), "touch jartmp123.tmp\nsleep 600 &\nexec sleep 600\n");
    // The limit in seconds, set low so that the test does not wait for the normal one.
    qputenv("VELLIX_TOOL_TIMEOUT", "1");
    Book book;
    const bool made = book.make();
    // Unset before the checks, so that a failing check does not leave the short limit for later
    // tests.
    qunsetenv("VELLIX_TOOL_TIMEOUT");
    QVERIFY(!made);
    QVERIFY(messages.texts().front().endsWith(QStringLiteral("运行超过 1 秒，已被终止。")));
    // The other working files stay, as after any failure of the tool, but jartmp123.tmp is gone.
    // The book has no chapters, so 0 is the notice and there is no 0.dat.
    QCOMPARE(folder.files(),
             (QStringList{"0", "MANIFEST.MF", "do.bat", "ebook.jar", "index", "jar", "temp.jar"}));
}

void TestBuilder::descriptorUrl_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("url");
    QTest::newRow("plain") << "mybook" << QByteArray("mybook.jar");
    QTest::newRow("unreserved kept") << "a-b_c.d~e" << QByteArray("a-b_c.d~e.jar");
    QTest::newRow("blank") << "my book" << QByteArray("my%20book.jar");
    // Unescaped, "#" would start a fragment and "?" a query, and "%" would be taken for the start
    // of an escape.
    QTest::newRow("# ? %") << "a#b?c%d" << QByteArray("a%23b%3Fc%25d.jar");
    // Escaped byte by byte in UTF-8: one character gives three escapes.
    QTest::newRow("Chinese") << "书" << QByteArray("%E4%B9%A6.jar");
}

// The descriptor names the archive as a relative URL; the archive keeps its
// plain name.
void TestBuilder::descriptorUrl() {
    QFETCH(QString, fileName);
    QFETCH(QByteArray, url);
    // The line feeds on both sides make this a match of the whole line, so nothing may precede or
    // follow the address.
    QVERIFY(packagetexts::Descriptor(QStringLiteral("书"), fileName, 1)
                .contains("\nMIDlet-Jar-URL:" + url + "\n"));
}

void TestBuilder::removeFileTraces() {
    WorkingFolder folder;
    TraceRecorder trace;
    WriteFileBytes(QStringLiteral("a"), "x");
    QVERIFY(RemoveFile(QStringLiteral("a")));
    QVERIFY(!QFile::exists(QStringLiteral("a")));
    // A removal that succeeds leaves no trace line.
    QVERIFY(trace.lines.isEmpty());
    // The star is taken as part of a plain file name and not as a pattern. No file has that name,
    // so the call fails and traces the name it was given.
    QVERIFY(!RemoveFile(QStringLiteral("*.tmp")));
    QCOMPARE(trace.lines, QStringList{QStringLiteral("File *.tmp cannot be removed\n")});
}

// Runs without a GUI, so the tests need no display. The .moc file has to be included below because
// the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestBuilder)
#include "tst_builder.moc"
