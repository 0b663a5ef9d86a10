// The words the window and vellix-make give to what the lower layers
// report: a table of outcomes and the Chinese each becomes.

#include "BookFileWords.h"
#include "BookStepWords.h"
#include "LeftoverWords.h"
#include "PatternWords.h"
#include "TextFileWords.h"
#include "TextJobWords.h"

#include <QTest>

#include <cerrno>
#include <functional>

using Words = std::function<QString()>;
// QTest keeps table cells as typed metatype data, so std::function has to be declared to Qt before
// it can serve as a column type in addColumn and QFETCH.
Q_DECLARE_METATYPE(Words)

namespace {

// Fills only the fields many rows share and leaves the rest at their defaults. A row that needs a
// step, name, code, chapter, value or entry sets it on the returned copy.
BookFileFault BookFault(BookFileFault::Kind kind, qint64 count = 0, qint64 limit = 0) {
    BookFileFault fault;
    fault.kind = kind;
    fault.path = QStringLiteral("/书/b.vellix");
    fault.count = count;
    fault.limit = limit;
    return fault;
}

} // namespace

// Qt Test runs the private slots and pairs outcomesInWords with its table through the _data
// suffix, so the two must be renamed together.
class TestWords : public QObject {
    Q_OBJECT

private slots:
    void outcomesInWords_data();
    void outcomesInWords();
};

// Each row stores a callable rather than a finished string, so the wording function runs inside
// the test function, under that row's name.
void TestWords::outcomesInWords_data() {
    QTest::addColumn<Words>("words");
    QTest::addColumn<QString>("expected");
    using Kind = BookFileFault::Kind;
    // Cells must be streamed in the order the columns were added and with exactly their types. The
    // Words parameter turns each lambda into the std::function the first column expects.
    auto row = [](const char* name, Words words, const QString& expected) {
        QTest::newRow(name) << words << expected;
    };

    row(
        "nothing went wrong", [] { return bookfilewords::Fault({}); }, QString());
    row(
        "a load's fault names the file",
        [] { return bookfilewords::Fault(BookFault(Kind::NotABook)); },
        QStringLiteral("无法打开书文件 /书/b.vellix: 这不是 Vellix 的书文件"));
    // Two names are in play: path is the book in the opening clause, while name is the folder that
    // the reason speaks of. The errno in code picks the read-only wording.
    row(
        "a save's fault",
        [] {
            BookFileFault fault = BookFault(Kind::Folder);
            fault.step = BookFileFault::Step::Save;
            fault.name = QStringLiteral("/ro");
            fault.code = EROFS;
            return bookfilewords::Fault(fault);
        },
        QStringLiteral("无法保存书文件 /书/b.vellix: 文件夹 /ro 在只读的文件系统上"));
    // Reason gives the bare cause, without the opening clause and path that Fault puts before it.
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
    // Here code carries the character itself, not an errno: 0x1b is padded to four hex digits and
    // becomes U+001b.
    row(
        "a control character in hex",
        [] {
            BookFileFault fault = BookFault(Kind::TitleControl);
            fault.chapter = 3;
            fault.code = 0x1b;
            return bookfilewords::Reason(fault);
        },
        QStringLiteral("第 3 章的标题含有控制字符 U+001b，标题只能是一行文字"));
    // One byte past 300 MB must read as 301, while the exact limit stays 256. Rounding down would
    // let a file one byte over the limit read as 256 MB against a maximum of 256 MB.
    row(
        "megabytes rounded up",
        [] {
            return bookfilewords::Reason(
                BookFault(Kind::FileTooLarge, 300 * 1048576 + 1, 256 * 1048576));
        },
        QStringLiteral("书文件太大(301 MB，最多 256 MB)"));
    row(
        "a value by its label",
        [] {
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

    // The fault's reason follows the fixed first sentence after a newline, in the same words
    // Reason gives on its own.
    row(
        "a step the book refused",
        [] {
            return bookstepwords::NotDone({QStringLiteral("粘贴"), std::nullopt,
                                           BookFault(Kind::TooManyChapters, 5461, 5460)});
        },
        QStringLiteral("“粘贴”没有完成，书、目录列表和目录文件都保持原样。\n"
                       "书有 5461 章，超过手机上的阅读器能容纳的 5460 章"));
    // An empty fault has no words of its own, so a general sentence about the chapter file takes
    // the second line.
    row(
        "a step whose chapter file failed unexplained",
        [] {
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

    // A size of -1 means unknown, so the text says "more than" the bound instead of a total. The
    // bound appears both in bytes and in megabytes: 268435456 / 1048576 = 256.
    row(
        "a text file over the bound, size unknown",
        [] {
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

    // The place comes first, built from chapter, title and line, then the pattern as typed and the
    // step count at which matching stopped.
    row(
        "a runaway pattern, where",
        [] {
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
    // Cancelling yields an empty string, just as a fault with nothing wrong does.
    row(
        "a cancel has no words", [] { return textjobwords::Stopped(TextJobStopped::Cancel()); },
        QString());

    row(
        "nothing to find", [] { return patternwords::InvalidSearch(TextSearch({})); },
        QStringLiteral("请输入要查找的内容。"));
}

// Runs once per row. The QFETCH names must match the column titles, and the comparison is exact,
// down to full-width punctuation and newlines.
void TestWords::outcomesInWords() {
    QFETCH(Words, words);
    QFETCH(QString, expected);
    QCOMPARE(words(), expected);
}

// The guiless main creates only a core application, which is enough for building strings and needs
// no display. The moc include below is required because the Q_OBJECT class is defined in this
// source file.
QTEST_GUILESS_MAIN(TestWords)
#include "tst_words.moc"
