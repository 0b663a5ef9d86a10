// What the window and vellix-make say for a make's outcome: the words of
// each kind, with the numbers and names it carries, and the advice that fits
// the reader.
#include "MakeOutcomeText.h"

#include <QTest>

namespace {

MakeOutcome Outcome(MakeOutcome::Kind kind) {
    MakeOutcome outcome;
    outcome.kind = kind;
    return outcome;
}

} // namespace

class TestWording : public QObject {
    Q_OBJECT

private slots:
    void words_data();
    void words();
    void volumesMadeListedInDetails();
};

void TestWording::words_data() {
    using Kind = MakeOutcome::Kind;
    QTest::addColumn<MakeOutcome>("outcome");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("commandLine"); // empty: as the window's

    QTest::newRow("no names") << Outcome(Kind::NoNames)
                              << QStringLiteral("您还没有设置书名或文件名，请在“操作”→“设置书名”中设置")
                              << QStringLiteral("您还没有设置书名或文件名，请用 --book-name 和 "
                                                "--file-name 设置");
    MakeOutcome longChapter = Outcome(Kind::ChapterTooLong);
    longChapter.chapter = 3;
    longChapter.title = QStringLiteral("长");
    longChapter.size = 200002;
    QTest::newRow("chapter over 200000 bytes")
        << longChapter
        << QStringLiteral("您在第3个目录“长”文章字数太多(共200002 byte,>200kb),请缩短字数再制作")
        << QString();
    longChapter.atLeast = true;
    QTest::newRow("chapter at least over")
        << longChapter
        << QStringLiteral(
               "您在第3个目录“长”文章字数太多(共超过200002 byte,>200kb),请缩短字数再制作")
        << QString();
    MakeOutcome index = Outcome(Kind::TooManyEntries);
    index.count = 5000;
    index.limit = 4999;
    index.volumesNeeded = 2;
    QTest::newRow("index: volumes needed")
        << index
        << QStringLiteral("目录太多(共5000个,>4999个),请减少目录再制作\n也可以分卷: 这本书至少要分成2"
                          "个包，请在“设置书名”中设置“每个包不超过 … KB”")
        << QStringLiteral("目录太多(共5000个,>4999个),请减少目录再制作\n也可以分卷: 这本书至少要分成2"
                          "个包，请用 --max-jar-kb N 设置每个包不超过 N KB");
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
    MakeOutcome install = Outcome(Kind::InstallFailed);
    install.detail = QStringLiteral("磁盘已满。");
    install.names = QStringList{"shu.jar", "shu.jad"};
    QTest::newRow("pair not placed")
        << install << QStringLiteral("您此次制作不成功:磁盘已满。原来的 shu.jar 和 shu.jad 没有改变。")
        << QString();
    MakeOutcome made;
    made.bookName = QStringLiteral("书");
    made.fileName = QStringLiteral("shu");
    made.folder = QStringLiteral("/out");
    made.packages.resize(1);
    made.packages[0].size = 400 * 1024;
    made.overPhoneSize = true;
    made.builtinForMissingJar = true;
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
    made.packages[0] = {QStringLiteral("shu_1"), 60 * 1024, QStringLiteral("一"),
                        QStringLiteral("长 (1)"), 1, 2};
    made.packages[1] = {QStringLiteral("shu_2"), 30 * 1024, QString(), QString(), 3, 3};
    made.cut.push_back({2, QStringLiteral("长"), 0, 2});
    const UserMessage message = MakeOutcomeMessage(made, AdviceFor::Window);
    QCOMPARE(message.text,
             QStringLiteral("恭喜您制作了:书(shu)，分成2个包，每个不超过64 KB\n输出文件夹: /out\n共2"
                            "个包，总大小 90.0 KB\n1章单独做成一个包也超过上限，只在包中分成了几部"
                            "分(书本身没有改变): 第2章(长)分成2部分"));
    QCOMPARE(message.details,
             QStringLiteral("shu_1.jar (60.0 KB): 一 至 长 (1)\nshu_2.jar (30.0 KB): 第3章"));
    QCOMPARE(message.folder, QStringLiteral("/out"));
}

QTEST_GUILESS_MAIN(TestWording)
#include "tst_wording.moc"
