// What the window and vellix-make say for the lower layers' outcomes: the
// words of each kind, with the numbers and names it carries, and for a make
// the advice that fits the reader.
#include "BookFileWords.h"
#include "BookStepWords.h"
#include "FileErrorWords.h"
#include "Language.h"
#include "LeftoverWords.h"
#include "MakeOutcomeText.h"
#include "PatternWords.h"
#include "TextFileWords.h"
#include "TextJobWords.h"

#include <QTest>

#include <cerrno>
#include <functional>

using Words = std::function<QString()>;
// QTest stores column values through the meta-type system, and this makes the callable a type it
// can hold. A row can then carry a call instead of a finished text. The call runs only in the test
// body, so one row can be put into words in two languages.
Q_DECLARE_METATYPE(Words)

namespace {

// Each field except the kind keeps its default, so a row sets only what its own message prints.
MakeOutcome Outcome(MakeOutcome::Kind kind) {
    MakeOutcome outcome;
    outcome.kind = kind;
    return outcome;
}

// The path is set for each fault, but only Fault() prints it; the rows that call Reason() expect
// the cause alone. The count and limit stand for whatever the kind measures: bytes, chapters or
// format versions.
BookFileFault BookFault(BookFileFault::Kind kind, qint64 count = 0, qint64 limit = 0) {
    BookFileFault fault;
    fault.kind = kind;
    fault.path = QStringLiteral("/书/b.vellix");
    fault.count = count;
    fault.limit = limit;
    return fault;
}

} // namespace

// QTest runs the private slots as tests and calls the slot of the same name ending in _data first
// to fill its table. The language is shared by the whole process, and the Chinese texts are
// expected without installing it, so a test that switches language has to switch back.
class TestWording : public QObject {
    Q_OBJECT

private slots:
    void words_data();
    void words();
    // This has no data slot, so it runs once; it checks three parts of one message together.
    void volumesMadeListedInDetails();
    // The book file's, the text's and the working files' outcomes.
    void outcomesInWords_data();
    void outcomesInWords();
    // A few of them in English too.
    void inBothLanguages_data();
    void inBothLanguages();
};

void TestWording::words_data() {
    using Kind = MakeOutcome::Kind;
    // The order here is the order of the << values in each row, and each value must have exactly
    // its column's type. The names are the ones QFETCH asks for.
    QTest::addColumn<MakeOutcome>("outcome");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("commandLine"); // empty: as the window's

    QTest::newRow("no names") << Outcome(Kind::NoNames)
                              << QStringLiteral(
                                     "您还没有设置书名或文件名，请在“操作”→“设置书名”中设置")
                              << QStringLiteral("您还没有设置书名或文件名，请用 --book-name 和 "
                                                "--file-name 设置");
    // A row copies the outcome when it is streamed in. The same variable can therefore be changed
    // for the next row without touching the one before, as is done here and with several outcomes
    // below.
    MakeOutcome longChapter = Outcome(Kind::ChapterTooLong);
    longChapter.chapter = 3;
    longChapter.title = QStringLiteral("长");
    longChapter.size = 200002;
    QTest::newRow("chapter over 200000 bytes")
        << longChapter
        << QStringLiteral("您在第3个目录“长”文章字数太多(共200002 byte,>200kb),请缩短字数再制作")
        << QString();
    // The size stays 200002, but it is now a lower bound, and the text puts 超过 before the number.
    longChapter.atLeast = true;
    QTest::newRow("chapter at least over")
        << longChapter
        << QStringLiteral(
               "您在第3个目录“长”文章字数太多(共超过200002 byte,>200kb),请缩短字数再制作")
        << QString();
    // One entry over the limit: 5000 against 4999. The volumes needed add a second line, which is
    // the same for both readers up to its advice: a setting in the window, --max-jar-kb on the
    // command line.
    MakeOutcome index = Outcome(Kind::TooManyEntries);
    index.count = 5000;
    index.limit = 4999;
    index.volumesNeeded = 2;
    QTest::newRow("index: volumes needed")
        << index
        << QStringLiteral(
               "目录太多(共5000个,>4999个),请减少目录再制作\n也可以分卷: 这本书至少要分成2"
               "个包，请在“设置书名”中设置“每个包不超过 … KB”")
        << QStringLiteral(
               "目录太多(共5000个,>4999个),请减少目录再制作\n也可以分卷: 这本书至少要分成2"
               "个包，请用 --max-jar-kb N 设置每个包不超过 N KB");
    // The text is built in order: the command that failed, then its output on a line of its own,
    // then the advice to use the built-in writer, which goes with toolMissing.
    MakeOutcome tool = Outcome(Kind::ToolFailed);
    tool.detail = QStringLiteral("jar ufmv temp.jar");
    tool.toolOutput = QStringLiteral("jar: not found");
    tool.toolMissing = true;
    QTest::newRow("no jar tool")
        << tool
        << QStringLiteral("您此次制作不成功:jar ufmv temp.jar\njar: not found\n没有 JDK 时可以在"
                          "“设置”→“打包程序”中选“内置打包程序”（不需要 Java）")
        << QStringLiteral("您此次制作不成功:jar ufmv temp.jar\njar: not found\n没有 JDK 时可以用 "
                          "--archive-tool builtin 改用内置的打包程序(不需要 Java)");
    // The file error gives the first sentence. With nothing in left, the second sentence says that
    // both named files are unchanged.
    MakeOutcome install = Outcome(Kind::InstallFailed);
    install.fileError =
        CFileException(CFileException::diskFull, ENOSPC, QStringLiteral("/o/shu.jar"));
    install.names = QStringList{"shu.jar", "shu.jad"};
    QTest::newRow("pair not placed")
        << install
        << QStringLiteral("您此次制作不成功:写入 /o/shu.jar 时磁盘已满。原来的 shu.jar 和 shu.jad "
                          "没有改变。")
        << QString();
    // An entry's last field decides its sentence. With a path, the old file could not be put back
    // and the text says where it lies, here /o/.shu.jar~. Without one, the new file is in place
    // but could not be deleted. Each entry's own file error goes in brackets, and the sentence
    // about unchanged files is gone.
    install.left = {
        {QStringLiteral("shu.jar"),
         CFileException(CFileException::accessDenied, EACCES, QStringLiteral("/o/shu.jar")),
         QStringLiteral("/o/.shu.jar~")},
        {QStringLiteral("shu.jad"),
         CFileException(CFileException::fileNotFound, ENOENT, QStringLiteral("/o/shu.jad")),
         QString()}};
    QTest::newRow("pair not placed, neither taken back")
        << install
        << QStringLiteral(
               "您此次制作不成功:写入 /o/shu.jar 时磁盘已满。原来的 shu.jar 放不回去"
               "(拒绝访问 /o/shu.jar。)，它在 /o/.shu.jar~。新的 shu.jad 已经放入，但无法"
               "删除(没有找到 /o/shu.jad。)。")
        << QString();
    MakeOutcome builtin = Outcome(Kind::BuiltinFailed);
    // The braces fill the failure by position, so reordering its fields would change what these
    // rows mean. For an unreadable entry the text shows its name, 7, and the system's reason in
    // brackets.
    builtin.builtinFailure = {archivewriter::Failure::Kind::EntryUnreadable, QStringLiteral("7"),
                              QStringLiteral("No such file or directory"), {}};
    QTest::newRow("built-in writer: an entry unreadable")
        << builtin
        << QStringLiteral("您此次制作不成功:内置打包程序\n无法读取 7(No such file or directory)")
        << QString();
    // Assigning the whole failure also clears the name and reason of the row before. What is
    // printed comes from the nested manifest fault, whose 2 becomes 第2行.
    builtin.builtinFailure = {archivewriter::Failure::Kind::ManifestFaulty, {}, {},
                              {jarmanifest::Fault::Kind::NotNameValue, 2, 0}};
    QTest::newRow("built-in writer: the template's manifest")
        << builtin
        << QStringLiteral("您此次制作不成功:内置打包程序\n无法写入包(清单第2行不是“名称: 值”)")
        << QString();
    MakeOutcome faulty = Outcome(Kind::ArchiveFaulty);
    faulty.detail = QStringLiteral("jar ufmv temp.jar");
    // The two numbers are the size found and the size expected, printed as 0 byte and 42 byte.
    faulty.archiveFault = {ArchiveFault::Kind::EntrySize, QStringLiteral("1"), {}, 0, 42, {}};
    QTest::newRow("archive entry cut short")
        << faulty
        << QStringLiteral(
               "您此次制作不成功:jar ufmv temp.jar\n做出的归档中 1 有 0 byte，应为 42 byte")
        << QString();
    // With no command in detail, the first line names the built-in writer instead.
    faulty.detail.clear();
    faulty.archiveFault = {ArchiveFault::Kind::AttributeDiffers, QStringLiteral("MIDlet-Name"),
                           QStringLiteral("书"), 0, 0, {}};
    QTest::newRow("built-in archive with another manifest")
        << faulty
        << QStringLiteral(
               "您此次制作不成功:内置打包程序\n做出的归档的清单中 MIDlet-Name 不是 \"书\"")
        << QString();
    QTest::newRow("no Chinese font to carry")
        << Outcome(Kind::FontNoChinese)
        << QStringLiteral("找不到含有汉字的字体，无法内置字体：请在“设置书名”中选择字体文件，"
                          "或改用手机字体")
        << QStringLiteral("找不到含有汉字的字体，无法内置字体：请用 --font-file 选择字体文件，"
                          "或用 --font phone 改用手机字体");
    MakeOutcome glyphs = Outcome(Kind::FontTooManyGlyphs);
    glyphs.count = 4000;
    glyphs.limit = 3000;
    QTest::newRow("too many glyphs to carry")
        << glyphs
        << QStringLiteral("这个包用到4000个不同的字，内置字体最多3000个(手机上字形的内存有限)，"
                          "请分卷或改用“自动”")
        << QStringLiteral("这个包用到4000个不同的字，内置字体最多3000个(手机上字形的内存有限)，"
                          "请用 --max-jar-kb N 分卷或用 --font auto");
    // 40 * 1024 + 1 is 40961 bytes, one byte over 40 KB. The text says 41 KB, so the size is
    // rounded up and not to the nearest.
    MakeOutcome fontSize = Outcome(Kind::FontOverLimit);
    fontSize.count = 900;
    fontSize.size = 40 * 1024 + 1;
    fontSize.limitKb = 32;
    QTest::newRow("carried font over the package limit")
        << fontSize
        << QStringLiteral("内置字体(900个字，压缩后41 KB)超过每个包的上限32 KB，"
                          "请改用“自动”或手机字体，或放宽上限")
        << QStringLiteral("内置字体(900个字，压缩后41 KB)超过每个包的上限32 KB，"
                          "请用 --font auto 或 --font phone，或用 --max-jar-kb 放宽上限");
    // No advice goes with this kind, so both readers get the same words. The full stop comes from
    // the file error's own sentence.
    MakeOutcome folder = Outcome(Kind::FolderUnusable);
    folder.fileError = CFileException(CFileException::accessDenied, EACCES, QStringLiteral("/o"));
    QTest::newRow("output folder unusable")
        << folder << QStringLiteral("无法使用输出目录: 拒绝访问 /o。") << QString();
    // The kind is left at its default, which reads as a successful make. No make runs here, so the
    // flags are set by hand; each adds a line below the size, in a fixed order.
    MakeOutcome made;
    made.bookName = QStringLiteral("书");
    made.fileName = QStringLiteral("shu");
    made.folder = QStringLiteral("/out");
    made.packages.resize(1);
    made.packages[0].size = 400 * 1024;
    made.overPhoneSize = true;
    made.builtinForMissingJar = true;
    // Leftover names are joined with 、, unlike the two names of an unplaced pair, which are joined
    // with 和.
    made.earlier = QStringList{"shu_1.jar", "shu_2.jar"};
    QTest::newRow("one package over 300 KB, built-in for a missing jar, earlier volumes")
        << made
        << QStringLiteral("恭喜您制作了:书(shu)\n输出文件夹: /out\n包的大小: 400.0 KB\n部分手机无法"
                          "安装大于300KB的程序，可在设置书名中设置分卷\n没有找到 JDK 的 jar 工具，"
                          "这次用内置的打包程序制作\n输出文件夹中还有以前制作的 shu_1.jar、"
                          "shu_2.jar，不属于这次制作的书")
        << QStringLiteral("恭喜您制作了:书(shu)\n输出文件夹: /out\n包的大小: 400.0 KB\n部分手机无法"
                          "安装大于300KB的程序，可用 --max-jar-kb N 分卷(例如 --max-jar-kb 300)\n"
                          "没有找到 JDK 的 jar 工具，这次用内置的打包程序制作\n输出文件夹中还有"
                          "以前制作的 shu_1.jar、shu_2.jar，不属于这次制作的书");
}

// No language is installed here, so Chinese must already be in force. Both readers are checked for
// each row, and an empty commandLine means the advice must not differ.
void TestWording::words() {
    QFETCH(MakeOutcome, outcome);
    QFETCH(QString, window);
    QFETCH(QString, commandLine);
    QCOMPARE(MakeOutcomeMessage(outcome, AdviceFor::Window).text, window);
    QCOMPARE(MakeOutcomeMessage(outcome, AdviceFor::CommandLine).text,
             commandLine.isEmpty() ? window : commandLine);
}

// One short text however many volumes; each volume's file, size and chapters
// (an untitled one by its number) in the details, and the folder to open.
void TestWording::volumesMadeListedInDetails() {
    MakeOutcome made;
    made.bookName = QStringLiteral("书");
    made.fileName = QStringLiteral("shu");
    made.folder = QStringLiteral("/out");
    made.limitKb = 64;
    made.packages.resize(2);
    // The name has no extension; the details add .jar. The range runs from the first title to the
    // last, for chapters 1 to 2. The total in the text is 60 KB plus 30 KB, shown as 90.0 KB.
    made.packages[0] = {QStringLiteral("shu_1"),  60 * 1024, QStringLiteral("一"),
                        QStringLiteral("长 (1)"), 1,         2};
    // Chapters 3 to 3 without titles become the single 第3章, not a range from a chapter to itself.
    made.packages[1] = {QStringLiteral("shu_2"), 30 * 1024, QString(), QString(), 3, 3};
    // A cut chapter is reported in the short text with its number, title and parts, along with the
    // assurance that the book itself is unchanged.
    made.cut.push_back({2, QStringLiteral("长"), 0, 2});
    const UserMessage message = MakeOutcomeMessage(made, AdviceFor::Window);
    QCOMPARE(
        message.text,
        QStringLiteral("恭喜您制作了:书(shu)，分成2个包，每个不超过64 KB\n输出文件夹: /out\n共2"
                       "个包，总大小 90.0 KB\n1章单独做成一个包也超过上限，只在包中分成了几部"
                       "分(书本身没有改变): 第2章(长)分成2部分"));
    QCOMPARE(message.details,
             QStringLiteral("shu_1.jar (60.0 KB): 一 至 长 (1)\nshu_2.jar (30.0 KB): 第3章"));
    QCOMPARE(message.folder, QStringLiteral("/out"));
}

void TestWording::outcomesInWords_data() {
    QTest::addColumn<Words>("words");
    QTest::addColumn<QString>("expected");
    using Kind = BookFileFault::Kind;
    // Taking Words as a parameter turns each lambda into the column's type. Streamed directly, a
    // lambda would go in under its own type, which does not match the column.
    auto row = [](const char* name, Words words, const QString& expected) {
        QTest::newRow(name) << words << expected;
    };

    // A default fault means nothing went wrong and gives an empty text.
    row(
        "nothing went wrong", [] { return bookfilewords::Fault({}); }, QString());

    // A file error names its file, or says 文件 when it carries none.
    row(
        "a file not found",
        [] {
            return fileerrorwords::Message(
                CFileException(CFileException::fileNotFound, ENOENT, QStringLiteral("a.txt")));
        },
        QStringLiteral("没有找到 a.txt。"));
    row(
        "a file error without a file",
        [] {
            return fileerrorwords::Message(
                CFileException(CFileException::fileNotFound, ENOENT, {}));
        },
        QStringLiteral("没有找到文件。"));
    row(
        "a file error at the start of its sentence without a file",
        [] {
            return fileerrorwords::Message(CFileException(CFileException::badPath, ENOTDIR, {}));
        },
        QStringLiteral("文件包含无效的路径。"));
    // BookFault leaves the step at its default, and the text then speaks of opening. The next row
    // sets Step::Save to get the words for saving.
    row(
        "a load's fault names the file",
        [] { return bookfilewords::Fault(BookFault(Kind::NotABook)); },
        QStringLiteral("无法打开书文件 /书/b.vellix: 这不是 Vellix 的书文件"));
    row(
        "a save's fault",
        [] {
            // Two places are involved: path is the book file in the opening words, name is the
            // folder the reason is about. The errno EROFS selects the words for a read-only file
            // system.
            BookFileFault fault = BookFault(Kind::Folder);
            fault.step = BookFileFault::Step::Save;
            fault.name = QStringLiteral("/ro");
            fault.code = EROFS;
            return bookfilewords::Fault(fault);
        },
        QStringLiteral("无法保存书文件 /书/b.vellix: 文件夹 /ro 在只读的文件系统上"));
    row(
        "a system error by errno",
        [] {
            BookFileFault fault = BookFault(Kind::System);
            fault.code = ENOENT;
            return bookfilewords::Reason(fault);
        },
        QStringLiteral("文件不存在"));
    row(
        "SQLite without words", [] { return bookfilewords::Reason(BookFault(Kind::Damaged)); },
        QStringLiteral("文件已损坏(SQLite 没有说明原因)"));
    row(
        "a control character in hex",
        [] {
            // What code holds depends on the kind: an errno in the rows above, a character here.
            // It is printed as four hex digits, so 0x1b becomes U+001b.
            BookFileFault fault = BookFault(Kind::TitleControl);
            fault.chapter = 3;
            fault.code = 0x1b;
            return bookfilewords::Reason(fault);
        },
        QStringLiteral("第 3 章的标题含有控制字符 U+001b，标题只能是一行文字"));
    row(
        "megabytes rounded up",
        [] {
            // One byte over 300 MB shows as 301 MB, while the limit, an exact multiple, stays 256
            // MB. Rounding up keeps a file just over its limit from being shown as equal to it.
            return bookfilewords::Reason(
                BookFault(Kind::FileTooLarge, 300 * 1048576 + 1, 256 * 1048576));
        },
        QStringLiteral("书文件太大(301 MB，最多 256 MB)"));
    row(
        "a value by its label",
        [] {
            // The value chooses the label, 注释 here, and the sizes are given in bytes, not
            // megabytes.
            BookFileFault fault = BookFault(Kind::ValueTooLong, 70000, 65535);
            fault.value = BookFileFault::Value::Comment;
            return bookfilewords::Reason(fault);
        },
        QStringLiteral("注释太长(70000 字节，最多 65535 字节)"));
    row(
        "an entry by its kind",
        [] {
            BookFileFault fault = BookFault(Kind::ForeignEntry);
            fault.entry = BookFileFault::Entry::Trigger;
            fault.name = QStringLiteral("grow");
            return bookfilewords::Reason(fault);
        },
        QStringLiteral("它含有触发器“grow”，书文件只能有 Vellix 保存的两个表"));
    row(
        "too many chapters",
        [] { return bookfilewords::Reason(BookFault(Kind::TooManyChapters, 5461, 5460)); },
        QStringLiteral("书有 5461 章，超过手机上的阅读器能容纳的 5460 章"));

    row(
        "a step the book refused",
        [] {
            // The braces hold the step's name, an optional file error and the book's fault. The
            // first line says that nothing changed, and the second gives the fault's reason
            // without the book's path.
            return bookstepwords::NotDone({QStringLiteral("粘贴"), std::nullopt,
                                           BookFault(Kind::TooManyChapters, 5461, 5460)});
        },
        QStringLiteral("“粘贴”没有完成，书、目录列表和目录文件都保持原样。\n"
                       "书有 5461 章，超过手机上的阅读器能容纳的 5460 章"));
    row(
        "a step whose chapter file failed unexplained",
        [] {
            // With neither a file error nor a fault to explain the failure, the second line falls
            // back to saying that the chapter file could not be written.
            return bookstepwords::NotDone({QStringLiteral("上移"), std::nullopt, {}});
        },
        QStringLiteral("“上移”没有完成，书、目录列表和目录文件都保持原样。\n目录文件无法写入。"));

    row(
        "chapter files not moved",
        [] {
            return leftoverwords::Fault(
                {leftoverchapters::Fault::Kind::NotMoved, QStringLiteral("3.dat"),
                 QStringLiteral("vellix-recovered-1"), QStringLiteral("Permission denied")});
        },
        QStringLiteral(
            "无法把上次留下的目录文件 3.dat 移到 vellix-recovered-1: Permission denied"));

    row(
        "a text file over the bound, size unknown",
        [] {
            // The size -1 stands for unknown, so the text gives the bound itself after 超过: 256 *
            // 1048576 is 268435456 bytes.
            return textfilewords::Refusal(
                {textdecode::Refusal::Kind::TooLarge, QStringLiteral("a.txt"), {}, 0, -1});
        },
        QStringLiteral("a.txt 太大(共 超过 268435456 字节)，文本文件不能超过 256 MB"));
    row(
        "a NUL",
        [] {
            return textfilewords::Refusal(
                {textdecode::Refusal::Kind::Nul, QStringLiteral("a.txt"), "GB18030", 7, 0});
        },
        QStringLiteral("a.txt 按 GB18030 读取时第 7 行含有空字节(NUL)，不是文本文件"));

    row(
        "a runaway pattern, where",
        [] {
            // The place comes first, chapter, title and line, then the pattern and the step budget
            // from count. The advice in the last sentence is part of the same text.
            TextJobStopped stopped;
            stopped.kind = TextJobStopped::Kind::StepBudget;
            stopped.pattern = QStringLiteral("(a+)+$");
            stopped.count = 1000000;
            stopped.line = 2;
            stopped.chapter = 4;
            stopped.title = QStringLiteral("雨");
            return textjobwords::Stopped(stopped);
        },
        QStringLiteral(
            "第 4 章“雨”第 2 行: 正则表达式 (a+)+$ 回溯太多(一次匹配超过 1000000 步)，已停止。"
            "请改写它，例如不要用 (a+)+ 这样的嵌套重复"));
    // Whoever cancelled knows it already, so the text is empty and there is nothing to show.
    row(
        "a cancel has no words", [] { return textjobwords::Stopped(TextJobStopped::Cancel()); },
        QString());

    row(
        "nothing to find", [] { return patternwords::InvalidSearch(TextSearch({})); },
        QStringLiteral("请输入要查找的内容。"));
}

void TestWording::outcomesInWords() {
    QFETCH(Words, words);
    QFETCH(QString, expected);
    QCOMPARE(words(), expected);
}

void TestWording::inBothLanguages_data() {
    QTest::addColumn<Words>("words");
    QTest::addColumn<QString>("chinese");
    QTest::addColumn<QString>("english");
    // Here each lambda is wrapped in Words by hand, because << takes the type of what it is given
    // and the column expects Words.
    QTest::newRow("disk full") << Words([] {
        return fileerrorwords::Message(
            CFileException(CFileException::diskFull, ENOSPC, QStringLiteral("/o/a.jar")));
    }) << QStringLiteral("写入 /o/a.jar 时磁盘已满。")
                               << QStringLiteral("The disk was full while writing /o/a.jar.");
    QTest::newRow("output folder locked")
        << Words([] {
               // The file error is put into words inside the outcome's sentence, so this row
               // checks that both layers follow the language.
               MakeOutcome outcome = Outcome(MakeOutcome::Kind::FolderUnlockable);
               outcome.fileError =
                   CFileException(CFileException::accessDenied, EACCES, QStringLiteral("/o"));
               return MakeOutcomeMessage(outcome, AdviceFor::CommandLine).text;
           })
        << QStringLiteral("无法锁定输出目录: 拒绝访问 /o。")
        << QStringLiteral("Cannot lock the output folder: Access to /o "
                          "was denied.");
    QTest::newRow("newer book file")
        << Words([] {
               // For this kind the count is the file's format version, 3, and the limit is the
               // newest version the program knows, 2.
               return bookfilewords::Fault(BookFault(BookFileFault::Kind::NewerFormat, 3, 2));
           })
        << QStringLiteral("无法打开书文件 /书/b.vellix: 它是由更新版本的 Vellix 保存的(格式版本 3，"
                          "本程序只认识到版本 2)，请升级 Vellix")
        << QStringLiteral("Cannot open the book file /书/b.vellix: it was "
                          "saved by a newer Vellix (format version 3; this "
                          "program knows versions up to 2); please upgrade "
                          "Vellix");
}

void TestWording::inBothLanguages() {
    QFETCH(Words, words);
    QFETCH(QString, chinese);
    QFETCH(QString, english);
    // The same callable runs once under each language, so its text has to be made at the call.
    // Chinese is installed again before the first QCOMPARE because a failing one returns at once
    // and would leave English in force for whatever runs next.
    language::Install(language::Language::English);
    const QString inEnglish = words();
    language::Install(language::Language::Chinese);
    QCOMPARE(inEnglish, english);
    QCOMPARE(words(), chinese);
}

// The words need no window, so the test runs with a core application and no display. The moc
// include that follows is needed because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestWording)
#include "tst_wording.moc"
