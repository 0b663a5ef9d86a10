// The text layer: decoding a file's bytes, telling headings, splitting into
// chapters within the make's limit, clean-up, and export back to text.
#include "ChapterFile.h"
#include "ChapterLimit.h"
#include "ChapterSplit.h"
#include "CodePage.h"
#include "FileException.h"
#include "HeadingRule.h"
#include "TestSupport.h"
#include "TextCleanUp.h"
#include "TextDecode.h"
#include "TextExport.h"
#include "TextLines.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTest>

#include <csignal>
#include <optional>
#include <sys/resource.h>

Q_DECLARE_METATYPE(chaptersplit::Mode)

namespace {

QByteArray Encoded(const QString& text, const char* encoding) {
    return codepage::Convert(text.toUtf8(), "UTF-8", encoding).value();
}

QStringList Titles(const std::vector<Chapter>& chapters) {
    QStringList titles;
    for (const Chapter& c : chapters)
        titles << c.title;
    return titles;
}

QStringList Texts(const std::vector<Chapter>& chapters) {
    QStringList texts;
    for (const Chapter& c : chapters)
        texts << c.text;
    return texts;
}

const QString kSimplified =
    QStringLiteral("第一章 风起\n"
                   "　　这是一个关于勇气的故事。少年走进了森林，看见一只受伤的小鸟。\n"
                   "　　他小心地把它捧在手心里，决定带它回家。天色渐渐暗了下来。\n");
const QString kTraditional =
    QStringLiteral("第一章 風起\n"
                   "　　這是一個關於勇氣的故事。少年走進了森林，看見一隻受傷的小鳥。\n"
                   "　　他小心地把它捧在手心裡，決定帶它回家。天色漸漸暗了下來。\n");

// The cut of one long line as it was made before it went linear: the longest
// start within the limit by halving, each time measuring the rest anew. The
// reference the linear cut must match.
QStringList FormerCut(QStringView line) {
    const auto stored = [](QStringView text) {
        return chapterfile::Encode(text.toString()).size();
    };
    const QString ends = QStringLiteral("。！？…”」』.!?");
    QStringList parts;
    while (stored(line) > chapterfile::kMaxChapterBytes) {
        qsizetype low = 1, high = line.size();
        while (low < high) {
            const qsizetype mid = (low + high + 1) / 2;
            if (stored(line.first(mid)) <= chapterfile::kMaxChapterBytes)
                low = mid;
            else
                high = mid - 1;
        }
        qsizetype cut = low;
        if (line[cut].isLowSurrogate())
            --cut;
        for (qsizetype i = cut; i > cut * 3 / 4; --i) {
            if (ends.contains(line[i - 1])) {
                cut = i;
                break;
            }
        }
        parts << line.first(cut).toString();
        line = line.mid(cut);
    }
    parts << line.toString();
    return parts;
}

} // namespace

class TestText : public QObject {
    Q_OBJECT

private slots:
    void decodes_data();
    void decodes();
    void refusesBadBytes_data();
    void refusesBadBytes();
    void refusesHugeFileUnread();
    void readReportsProgressAndStops();
    void readsLargeFileBlockByBlock_data();
    void readsLargeFileBlockByBlock();
    void headings_data();
    void headings();
    void userPattern();
    void splitsByHeadings();
    void splitModes_data();
    void splitModes();
    void cutsOverLimitChapterAtParagraphEnds();
    void cutsOverLimitParagraph();
    void cutsLongLineAsBefore_data();
    void cutsLongLineAsBefore();
    void longCutStops();
    void cleanUp_data();
    void cleanUp();
    void exportFormat();
    void exportKeepsEarlierFileOnFailure_data();
    void exportKeepsEarlierFileOnFailure();
    void exportThenImportRoundTrip_data();
    void exportThenImportRoundTrip();
};

// One fixture per encoding, made from a known text, read back equal and
// named; a named encoding overrides detection.
void TestText::decodes_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("named");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("encoding");
    const QString s = kSimplified;
    const QString hello = QStringLiteral("Hello world\n");
    QTest::newRow("GB18030") << Encoded(s, "GB18030") << QByteArray() << s << QByteArray("GB18030");
    QTest::newRow("GB18030, four-byte form")
        << Encoded(s + QStringLiteral("\U0002000B"), "GB18030") << QByteArray()
        << s + QStringLiteral("\U0002000B") << QByteArray("GB18030");
    QTest::newRow("Big5") << Encoded(kTraditional, "BIG5") << QByteArray() << kTraditional
                          << QByteArray("BIG5");
    QTest::newRow("UTF-8") << s.toUtf8() << QByteArray() << s << QByteArray("UTF-8");
    QTest::newRow("UTF-8 with mark")
        << "\xEF\xBB\xBF" + s.toUtf8() << QByteArray() << s << QByteArray("UTF-8");
    QTest::newRow("UTF-16LE without mark")
        << Encoded(s, "UTF-16LE") << QByteArray() << s << QByteArray("UTF-16LE");
    QTest::newRow("UTF-16BE without mark")
        << Encoded(s, "UTF-16BE") << QByteArray() << s << QByteArray("UTF-16BE");
    QTest::newRow("UTF-16LE without mark, one line")
        << Encoded(QStringLiteral("Hello world"), "UTF-16LE") << QByteArray()
        << QStringLiteral("Hello world") << QByteArray("UTF-16LE");
    QTest::newRow("UTF-16LE without mark, ASCII")
        << Encoded(hello, "UTF-16LE") << QByteArray() << hello << QByteArray("UTF-16LE");
    QTest::newRow("UTF-16BE without mark, ASCII")
        << Encoded(hello, "UTF-16BE") << QByteArray() << hello << QByteArray("UTF-16BE");
    QTest::newRow("UTF-16LE with mark")
        << "\xFF\xFE" + Encoded(s, "UTF-16LE") << QByteArray() << s << QByteArray("UTF-16LE");
    QTest::newRow("UTF-16BE with mark")
        << "\xFE\xFF" + Encoded(s, "UTF-16BE") << QByteArray() << s << QByteArray("UTF-16BE");
    QTest::newRow("empty") << QByteArray() << QByteArray() << QString() << QByteArray("UTF-8");
    QTest::newRow("named Big5") << QByteArray("\xA4\xA4\xA4\xE5") << QByteArray("BIG5")
                                << QStringLiteral("中文") << QByteArray("BIG5");
    QTest::newRow("named overrides detection") << QByteArray("\xC3\xA9") << QByteArray("ISO-8859-1")
                                               << QStringLiteral("Ã©") << QByteArray("ISO-8859-1");
    QTest::newRow("named, mark dropped")
        << "\xEF\xBB\xBF" + s.toUtf8() << QByteArray("UTF-8") << s << QByteArray("UTF-8");
}

void TestText::decodes() {
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, named);
    QFETCH(QString, text);
    QFETCH(QByteArray, encoding);
    const textdecode::Result result = textdecode::DecodeText(bytes, QStringLiteral("a.txt"), named);
    QVERIFY2(result.ok(), qPrintable(result.refusal));
    QCOMPARE(result.text, text);
    QCOMPARE(result.encoding, encoding);
    if (named.isEmpty())
        QCOMPARE(textdecode::DetectEncoding(bytes), encoding);
}

// A byte that does not decode, or a NUL, refuses the file with its name, the
// encoding tried and the line; nothing is cut at the NUL.
void TestText::refusesBadBytes_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("named");
    QTest::addColumn<QByteArray>("encoding");
    QTest::addColumn<int>("line");
    QTest::addColumn<bool>("nul");
    QByteArray stray = kSimplified.toUtf8();
    stray.insert(stray.lastIndexOf(QStringLiteral("他").toUtf8()) + 3, '\xFF');
    QTest::newRow("UTF-8 with one stray byte")
        << stray << QByteArray() << QByteArray("UTF-8") << 3 << false;
    QTest::newRow("UTF-8 with a NUL") << QByteArray("Hello\r\nworld\0 and more\r\n", 24)
                                      << QByteArray() << QByteArray("UTF-8") << 2 << true;
    QByteArray gbNul = Encoded(kSimplified, "GB18030");
    gbNul.insert(gbNul.indexOf('\n') + 5, '\0');
    QTest::newRow("GB18030 with a NUL")
        << gbNul << QByteArray() << QByteArray("GB18030") << 2 << true;
    QTest::newRow("UTF-16LE with a NUL character")
        << "\xFF\xFE" + Encoded(QStringLiteral("a\nb\nc"), "UTF-16LE") + QByteArray(2, '\0')
        << QByteArray() << QByteArray("UTF-16LE") << 3 << true;
    QTest::newRow("ASCII and one high byte: not read as Latin-1")
        << QByteArray("a\nb\xFF") << QByteArray() << QByteArray("GB18030") << 2 << false;
    QTest::newRow("named encoding the bytes are not in")
        << QByteArray("one\ntwo\n\xFF") << QByteArray("UTF-8") << QByteArray("UTF-8") << 3 << false;
    QTest::newRow("cut-off GB18030 character at the end")
        << QByteArray("a\r\nb\r\n\xD6") << QByteArray("GB18030") << QByteArray("GB18030") << 3
        << false;
}

void TestText::refusesBadBytes() {
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, named);
    QFETCH(QByteArray, encoding);
    QFETCH(int, line);
    QFETCH(bool, nul);
    const textdecode::Result result =
        textdecode::DecodeText(bytes, QStringLiteral("书.txt"), named);
    QVERIFY(!result.ok());
    QCOMPARE(result.text, QString());
    QCOMPARE(result.encoding, encoding);
    QCOMPARE(result.line, line);
    QVERIFY2(result.refusal.startsWith(QStringLiteral("书.txt ")), qPrintable(result.refusal));
    QVERIFY(result.refusal.contains(QString::fromLatin1(encoding)));
    QVERIFY(result.refusal.contains(QStringLiteral("第 %1 行").arg(line)));
    QCOMPARE(result.refusal.contains(QStringLiteral("NUL")), nul);
}

void TestText::refusesHugeFileUnread() {
    WorkingFolder folder;
    QFile file(QStringLiteral("huge.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.resize(textdecode::kMaxFileBytes + 1)); // sparse: costs no disk
    file.close();
    const textdecode::Result result = textdecode::ReadTextFile(QStringLiteral("huge.txt"));
    QCOMPARE(result.refusal,
             QStringLiteral("huge.txt 太大(共 268435457 字节)，文本文件不能超过 256 MB"));
}

// The read tells its progress block by block, for each pass detection
// makes, and stops when told to, with no text.
void TestText::readReportsProgressAndStops() {
    WorkingFolder folder;
    const QByteArray bytes = Encoded(kSimplified.repeated(20000), "GB18030");
    WriteFileBytes(QStringLiteral("novel.txt"), bytes);
    QList<qint64> reported;
    const textdecode::Result whole =
        textdecode::ReadTextFile(QStringLiteral("novel.txt"), {}, [&](qint64 done, qint64 total) {
            reported << done;
            return total == bytes.size();
        });
    QVERIFY(whole.ok());
    QCOMPARE(whole.text, kSimplified.repeated(20000));
    QVERIFY(reported.size() > 4);
    QCOMPARE(reported.last(), qint64(bytes.size()));

    int calls = 0;
    const textdecode::Result stopped = textdecode::ReadTextFile(
        QStringLiteral("novel.txt"), "GB18030", [&](qint64, qint64) { return ++calls < 2; });
    QCOMPARE(calls, 2);
    QVERIFY(stopped.cancelled);
    QVERIFY(!stopped.ok());
    QVERIFY(stopped.text.isEmpty());
}

// A file too large to be read whole is decoded block by block: characters
// of every length cut at a block's end come whole, and a bad byte far into
// the file is found on its own line.
void TestText::readsLargeFileBlockByBlock_data() {
    QTest::addColumn<QByteArray>("encoding");
    QTest::addColumn<qsizetype>("badLine"); // 0: none
    QTest::newRow("UTF-8") << QByteArray("UTF-8") << qsizetype(0);
    QTest::newRow("UTF-8, stray byte at line 150000") << QByteArray("UTF-8") << qsizetype(150000);
    QTest::newRow("GB18030") << QByteArray("GB18030") << qsizetype(0);
}

void TestText::readsLargeFileBlockByBlock() {
    QFETCH(QByteArray, encoding);
    QFETCH(qsizetype, badLine);
    WorkingFolder folder;
    // One, two, three and four bytes in UTF-8; 11 bytes a line, so that the
    // blocks end at every place of a character.
    const QString line = QStringLiteral("a\u00E9\u4E2D\U0001F600\n");
    const QString text = line.repeated(200000);
    QByteArray bytes = Encoded(text, encoding.constData());
    QVERIFY(bytes.size() > 1536 * 1024); // past the head read whole, in many blocks
    if (badLine > 0)
        bytes.insert((badLine - 1) * 11 + 3, '\xFF');
    WriteFileBytes(QStringLiteral("novel.txt"), bytes);
    const textdecode::Result result = textdecode::ReadTextFile(QStringLiteral("novel.txt"));
    QCOMPARE(result.encoding, encoding);
    if (badLine == 0) {
        QVERIFY2(result.ok(), qPrintable(result.refusal));
        QVERIFY(result.text == text);
    } else {
        QVERIFY(!result.ok());
        QCOMPARE(result.line, badLine);
    }
}

void TestText::headings_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("heading");
    // Headings.
    QTest::newRow("Arabic") << QStringLiteral("第12章 风云再起") << true;
    QTest::newRow("full-width digits") << QStringLiteral("第１２章　风云") << true;
    QTest::newRow("Chinese numerals") << QStringLiteral("第一百零二章 归来") << true;
    QTest::newRow("两 and 〇") << QStringLiteral("第两千〇一章") << true;
    QTest::newRow("full-width indent") << QStringLiteral("　　第十章　决战") << true;
    QTest::newRow("blanks inside") << QStringLiteral("第 3 章 开始") << true;
    QTest::newRow("卷") << QStringLiteral("第三卷 天下") << true;
    QTest::newRow("回") << QStringLiteral("第五回 智取生辰纲") << true;
    QTest::newRow("节") << QStringLiteral("第二节") << true;
    QTest::newRow("集 部 篇") << QStringLiteral("第一部 第二集 上篇") << true;
    QTest::newRow("序章") << QStringLiteral("序章") << true;
    QTest::newRow("楔子 with title") << QStringLiteral("楔子 一切的开始") << true;
    QTest::newRow("番外 numbered") << QStringLiteral("番外一 小时候") << true;
    QTest::newRow("番外 colon") << QStringLiteral("番外：后日谈") << true;
    QTest::newRow("后记") << QStringLiteral("后记") << true;
    QTest::newRow("Chapter 3") << QStringLiteral("Chapter 3") << true;
    QTest::newRow("CHAPTER with title") << QStringLiteral("CHAPTER 12: The Fall") << true;
    QTest::newRow("Chapter Roman") << QStringLiteral("Chapter IV The Return") << true;
    QTest::newRow("bare Chapter 1.") << QStringLiteral("Chapter 1.") << true;
    QTest::newRow("40 characters") << QStringLiteral("第一章") + QString(37, QChar(0x98CE)) << true;
    // Not headings.
    QTest::newRow("sentence holding 第一章")
        << QStringLiteral("他翻开了第一章，读了起来。") << false;
    QTest::newRow("sentence starting with 第一章")
        << QStringLiteral("第一章里写的都是谎话，他想。") << false;
    QTest::newRow("60 characters")
        << QStringLiteral("第一章") + QString(57, QChar(0x98CE)) << false;
    QTest::newRow("第一章完。") << QStringLiteral("第一章完。") << false;
    QTest::newRow("idiom starting with 前言") << QStringLiteral("前言不搭后语") << false;
    QTest::newRow("English sentence") << QStringLiteral("Chapter 3 was the best part.") << false;
    QTest::newRow("Chapters") << QStringLiteral("Chapters 3 and 4") << false;
    QTest::newRow("no number") << QStringLiteral("第章") << false;
    QTest::newRow("no unit") << QStringLiteral("第一次见面") << false;
    QTest::newRow("blank") << QStringLiteral("　　") << false;
}

void TestText::headings() {
    QFETCH(QString, line);
    QFETCH(bool, heading);
    QCOMPARE(HeadingRule().isHeading(line), heading);
}

void TestText::userPattern() {
    const HeadingRule rule(QStringLiteral("^卷[一二三]"));
    QVERIFY(rule.isValid());
    QVERIFY(rule.isHeading(QStringLiteral("　卷一 出山")));
    QVERIFY(!rule.isHeading(QStringLiteral("第一章")));
    QVERIFY(!rule.isHeading(QStringLiteral("卷一") + QString(40, QChar(0x98CE))));
    const HeadingRule bad(QStringLiteral("(第"));
    QVERIFY(!bad.isValid());
    QVERIFY(bad.errorString().contains(QStringLiteral("(第")));

    chaptersplit::Options options;
    options.pattern = QStringLiteral("^卷");
    const auto chapters = chaptersplit::SplitText(
        QStringLiteral("卷一\n甲\n第一章 不是\n乙\n卷二\n丙"), QStringLiteral("书"), options);
    QCOMPARE(Titles(chapters), (QStringList{"卷一", "卷二"}));
    QCOMPARE(Texts(chapters), (QStringList{"甲\n第一章 不是\n乙", "丙"}));
}

void TestText::splitsByHeadings() {
    const QString novel = QStringLiteral("书名：测试\r\n"
                                         "\r\n"
                                         "第一章 开始\r\n"
                                         "\r\n"
                                         "　　正文一。\r\n"
                                         "　　他翻开了第一章，读了起来。\r\n"
                                         "\r\n"
                                         "第二章\r\n"
                                         "第三章 空的上一章\r\n"
                                         "　　正文三。\r\n"
                                         "\r\n");
    const auto chapters = chaptersplit::SplitText(novel, QStringLiteral("书"), {});
    QCOMPARE(Titles(chapters), (QStringList{"前言", "第一章 开始", "第二章", "第三章 空的上一章"}));
    QCOMPARE(Texts(chapters),
             (QStringList{"书名：测试", "　　正文一。\n　　他翻开了第一章，读了起来。", "",
                          "　　正文三。"}));

    // Only blanks before the first heading: no preface.
    QCOMPARE(Titles(chaptersplit::SplitText(QStringLiteral(" \n　\n第一章\n甲"), "书", {})),
             QStringList{"第一章"});
    // No heading at all: the whole text, titled by the file.
    const auto whole = chaptersplit::SplitText(QStringLiteral("\n甲\n乙\n"), "书", {});
    QCOMPARE(Titles(whole), QStringList{"书"});
    QCOMPARE(Texts(whole), QStringList{"甲\n乙"});
}

void TestText::splitModes_data() {
    QTest::addColumn<chaptersplit::Mode>("mode");
    QTest::addColumn<int>("chars");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QStringList>("texts");
    const QString paragraphs = QStringLiteral("一二三四\n五六\n七八九十甲乙\n丙");
    QTest::newRow("size: nearest paragraph end after the mark")
        << chaptersplit::Mode::Size << 5 << paragraphs << QStringList{"书 (1)", "书 (2)", "书 (3)"}
        << QStringList{"一二三四\n五六", "七八九十甲乙", "丙"};
    QTest::newRow("size: before the mark when nearer, after when none before")
        << chaptersplit::Mode::Size << 3 << paragraphs
        << QStringList{"书 (1)", "书 (2)", "书 (3)", "书 (4)"}
        << QStringList{"一二三四", "五六", "七八九十甲乙", "丙"};
    QTest::newRow("size: one part keeps the name") << chaptersplit::Mode::Size << 5000 << paragraphs
                                                   << QStringList{"书"} << QStringList{paragraphs};
    QTest::newRow("size: headings are text")
        << chaptersplit::Mode::Size << 5000 << QStringLiteral("第一章\n甲") << QStringList{"书"}
        << QStringList{"第一章\n甲"};
    QTest::newRow("none") << chaptersplit::Mode::None << 0
                          << QStringLiteral("\n第一章\n甲\n第二章\n乙\n\n") << QStringList{"书"}
                          << QStringList{"第一章\n甲\n第二章\n乙"};
}

void TestText::splitModes() {
    QFETCH(chaptersplit::Mode, mode);
    QFETCH(int, chars);
    QFETCH(QString, text);
    QFETCH(QStringList, titles);
    QFETCH(QStringList, texts);
    chaptersplit::Options options;
    options.mode = mode;
    options.chapterChars = chars;
    const auto chapters = chaptersplit::SplitText(text, QStringLiteral("书"), options);
    QCOMPARE(Titles(chapters), titles);
    QCOMPARE(Texts(chapters), texts);
}

// A chapter whose stored form is over the make's limit comes out as parts
// within it, cut at paragraph ends, holding the whole text in order.
void TestText::cutsOverLimitChapterAtParagraphEnds() {
    QStringList paragraphs;
    for (int i = 0; i < 1000; ++i)
        paragraphs << QStringLiteral("　　第%1段").arg(i) + QString(200 + i % 50, QChar(0x4E2D));
    const QString body = paragraphs.join(QLatin1Char('\n'));
    QVERIFY(chapterfile::Encode(body).size() > 2 * chapterfile::kMaxChapterBytes);
    const auto chapters = chaptersplit::SplitText(QStringLiteral("第一章 短\n甲\n第二章 长\n") +
                                                      body + QStringLiteral("\n第三章 尾\n乙"),
                                                  QStringLiteral("书"), {});
    QCOMPARE(Titles(chapters), (QStringList{"第一章 短", "第二章 长 (1)", "第二章 长 (2)",
                                            "第二章 长 (3)", "第三章 尾"}));
    QStringList parts;
    for (size_t i = 1; i + 1 < chapters.size(); ++i) {
        QVERIFY(chapterfile::Encode(chapters[i].text).size() <= chapterfile::kMaxChapterBytes);
        QVERIFY(paragraphs.contains(chapters[i].text.section(QLatin1Char('\n'), -1)));
        parts << chapters[i].text;
    }
    QCOMPARE(parts.join(QLatin1Char('\n')), body);
    // Full parts: the next paragraph would not have fitted.
    QVERIFY(chapterfile::Encode(chapters[1].text).size() > chapterfile::kMaxChapterBytes - 400);
}

void TestText::cutsOverLimitParagraph() {
    // One line of 150000 characters (300000 bytes stored), sentences of 50.
    const QString sentence = QString(49, QChar(0x4E2D)) + QStringLiteral("。");
    const QString line = sentence.repeated(3000);
    QVERIFY(!chapterlimit::FitsLimit(line));
    const auto chapters = chapterlimit::FitChapters({{QStringLiteral("长"), line}});
    QCOMPARE(Titles(chapters), (QStringList{"长 (1)", "长 (2)"}));
    QVERIFY(chapterlimit::FitsLimit(chapters[0].text));
    QVERIFY(chapters[0].text.endsWith(QStringLiteral("。")));
    QCOMPARE(chapters[0].text + chapters[1].text, line);

    // A chapter within the limit stays as it is, title and all.
    const QString fits(chapterfile::kMaxChapterBytes / 2, QChar(0x4E2D));
    QVERIFY(chapterlimit::FitsLimit(fits));
    QCOMPARE(chapterlimit::FitChapters({{QStringLiteral("满"), fits}}).size(), size_t(1));
    QVERIFY(!chapterlimit::FitsLimit(fits + QStringLiteral("中")));
}

// One line far over the limit is cut where the former cut did, whatever its
// characters take in the stored form.
void TestText::cutsLongLineAsBefore_data() {
    QTest::addColumn<QString>("line");
    const QString zhong(1, QChar(0x4E2D));
    const QString pair = QStringLiteral("\U0002000B");
    QTest::newRow("sentences")
        << (QString(49, QChar(0x4E2D)) + QStringLiteral("。")).repeated(9000);
    QTest::newRow("no sentence end") << QString(450000, QChar(0x4E2D));
    QTest::newRow("Latin")
        << QStringLiteral("Somewhere in la Mancha, a gentleman lived. ").repeated(12000);
    QTest::newRow("four-byte pairs at every offset")
        << (zhong + pair).repeated(100000) + (zhong + zhong + pair).repeated(50000);
    QTest::newRow("pairs only") << pair.repeated(120000);
    QTest::newRow("a pair across the edge of a converted block (2^20)")
        << QStringLiteral("ab") + (zhong + pair).repeated(350000);
    QTest::newRow("breaks inside the line")
        << (QString(300, QChar(0x4E2D)) + QStringLiteral("\r") + QString(200, u'a') +
            QChar(0x2028) + QStringLiteral("乙") + QChar(0x2029))
               .repeated(900);
    QTest::newRow("lone halves of pairs")
        << (QString(333, QChar(0x4E2D)) + QChar(0xD842) + QStringLiteral("ab") + QChar(0xDFB7) +
            QStringLiteral("。"))
               .repeated(1200);
    QTest::newRow("characters only ICU can convert")
        << (QString(1000, QChar(0x4E2D)) + QChar(0xE78D) + QStringLiteral("，")).repeated(400);
    // Characters of every stored size, sentence ends now and then.
    const QString alphabet =
        QStringLiteral("的一是了我不人在他有abc 123,.!。！？…”\U0002000B\U0001F600") +
        QChar(0x00E9) + QChar(0x20AC);
    QString mixed;
    quint32 seed = 17;
    while (mixed.size() < 700000) {
        seed = seed * 1103515245u + 12345u;
        qsizetype at = (seed >> 8) % alphabet.size();
        if (alphabet[at].isLowSurrogate())
            --at;
        mixed += alphabet.mid(at, alphabet[at].isHighSurrogate() ? 2 : 1);
    }
    QTest::newRow("mixed") << mixed;
}

void TestText::cutsLongLineAsBefore() {
    QFETCH(QString, line);
    const QStringList expected = FormerCut(line);
    QVERIFY(expected.size() > 2);
    const auto chapters = chapterlimit::FitChapters({{QStringLiteral("长"), line}});
    QCOMPARE(Texts(chapters), expected);
    QCOMPARE(chapters.back().title, QStringLiteral("长 (%1)").arg(expected.size()));
    for (const Chapter& chapter : chapters)
        QVERIFY(chapterfile::Encode(chapter.text).size() <= chapterfile::kMaxChapterBytes);
}

// The cut of a long line asks whether to stop at every piece, and a stop
// leaves no chapters.
void TestText::longCutStops() {
    const QString line = QString(5 * chapterfile::kMaxChapterBytes, QChar(0x4E2D));
    int asked = 0;
    const auto all = chapterlimit::FitChapters({{QStringLiteral("长"), line}}, [&] {
        ++asked;
        return false;
    });
    QCOMPARE(all.size(), size_t(10));
    QVERIFY(asked >= 10);
    asked = 0;
    chaptersplit::Options options;
    options.stop = [&] { return ++asked == 3; };
    QVERIFY(chaptersplit::SplitText(line, QStringLiteral("长"), options).empty());
    QCOMPARE(asked, 3);
}

void TestText::cleanUp_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("join");
    QTest::addColumn<bool>("dropBlank");
    QTest::addColumn<bool>("trimIndent");
    QTest::addColumn<QString>("cleaned");
    const QString wrapped = QStringLiteral("　　他走进森林，看见\n"
                                           "一只小鸟。它受了\n"
                                           "伤\n"
                                           "　　“你好！”\n"
                                           "\n"
                                           "第二章 归来\n"
                                           "　　他回家了");
    QTest::newRow("join hard-wrapped lines")
        << wrapped << true << false << false
        << QStringLiteral("　　他走进森林，看见一只小鸟。它受了伤\n　　“你好！”\n\n第二章 归来\n"
                          "　　他回家了");
    QTest::newRow("join Latin words with a blank")
        << QStringLiteral("It was a dark and\nstormy night.\nThe end,\nalmost") << true << false
        << false << QStringLiteral("It was a dark and stormy night.\nThe end, almost");
    QTest::newRow("drop blank lines")
        << QStringLiteral("\n甲\n　\n\n乙\n") << false << true << false << QStringLiteral("甲\n乙");
    QTest::newRow("trim indentation") << QStringLiteral("　　甲\n  乙\n丙") << false << false
                                      << true << QStringLiteral("甲\n乙\n丙");
    QTest::newRow("all three")
        << wrapped << true << true << true
        << QStringLiteral("他走进森林，看见一只小鸟。它受了伤\n“你好！”\n第二章 归来\n他回家了");
    QTest::newRow("off: unchanged") << wrapped << false << false << false << wrapped;
}

void TestText::cleanUp() {
    QFETCH(QString, text);
    QFETCH(bool, join);
    QFETCH(bool, dropBlank);
    QFETCH(bool, trimIndent);
    QFETCH(QString, cleaned);
    textcleanup::Options options;
    options.joinLines = join;
    options.dropBlankLines = dropBlank;
    options.trimIndent = trimIndent;
    QCOMPARE(textcleanup::CleanUp(text, options, HeadingRule()), cleaned);
}

void TestText::exportFormat() {
    const std::vector<Chapter> chapters{{QStringLiteral("第一章 甲"), QStringLiteral("一\n二")},
                                        {QStringLiteral("第二章"), QString()},
                                        {QStringLiteral("第三章"), QStringLiteral("三")}};
    const QString expected = QStringLiteral("第一章 甲\r\n一\r\n二\r\n\r\n第二章\r\n\r\n\r\n"
                                            "第三章\r\n三\r\n");
    QCOMPARE(textexport::ExportText(chapters, textexport::Encoding::Utf8), expected.toUtf8());
    QCOMPARE(textexport::ExportText(chapters, textexport::Encoding::Gb18030),
             codepage::ToAnsi(expected));

    WorkingFolder folder;
    textexport::WriteExport(QStringLiteral("out.txt"), chapters, textexport::Encoding::Utf8);
    QCOMPARE(ReadFileBytes(QStringLiteral("out.txt")), expected.toUtf8());
}

void TestText::exportKeepsEarlierFileOnFailure_data() {
    QTest::addColumn<bool>("tmpfs");
    QTest::newRow("a full small file system") << true;
    QTest::newRow("over the file size limit") << false;
}

// An export takes the earlier file's place only when whole: a write that
// fails leaves that file as it was and nothing beside it, and the message
// names the file.
void TestText::exportKeepsEarlierFileOnFailure() {
    QFETCH(bool, tmpfs);
    WorkingFolder folder;
    const QString dir = tmpfs ? folder.filePath(QStringLiteral("small")) : folder.path();
    std::optional<SmallFileSystem> small;
    if (tmpfs && !small.emplace(dir, 64).isMounted())
        QSKIP("no small file system can be mounted here");
    const QString path = dir + QStringLiteral("/书.txt");
    const std::vector<Chapter> earlier{{QStringLiteral("第一章"), QStringLiteral("旧的正文")}};
    textexport::WriteExport(path, earlier, textexport::Encoding::Utf8);
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    const QByteArray before = ReadFileBytes(path);

    // 300 KB: more than the file system holds, or than the process may write.
    const std::vector<Chapter> large{{QStringLiteral("第一章"), QString(100000, QChar(0x4E2D))}};
    rlimit limit{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit unlimited = limit;
    if (!tmpfs) {
        std::signal(SIGXFSZ, SIG_IGN);
        limit.rlim_cur = 64 * 1024;
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    auto lift = qScopeGuard([&] { ::setrlimit(RLIMIT_FSIZE, &unlimited); });
    try {
        textexport::WriteExport(path, large, textexport::Encoding::Utf8);
        QFAIL("the export was written");
    } catch (const CFileException& error) {
        QCOMPARE(error.m_cause, CFileException::diskFull);
        QCOMPARE(error.GetErrorMessage(), QStringLiteral("写入 %1 时磁盘已满。").arg(path));
    }
    lift.dismiss();
    ::setrlimit(RLIMIT_FSIZE, &unlimited);
    QCOMPARE(ReadFileBytes(path), before);
    const auto entries = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    QCOMPARE(QDir(dir).entryList(entries), QStringList{"书.txt"});

    // What fits takes its place with the earlier file's permissions; written
    // through a link, the link stays and leads to it.
    const QString link = dir + QStringLiteral("/link.txt");
    QVERIFY(QFile::link(path, link));
    const std::vector<Chapter> later{{QStringLiteral("第一章"), QStringLiteral("新的正文")}};
    textexport::WriteExport(link, later, textexport::Encoding::Utf8);
    QCOMPARE(ReadFileBytes(path), textexport::ExportText(later, textexport::Encoding::Utf8));
    QVERIFY(QFileInfo(link).isSymLink());
    const auto mode =
        QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    QCOMPARE(mode, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    QCOMPARE(QDir(dir).entryList(entries), (QStringList{"link.txt", "书.txt"}));
}

void TestText::exportThenImportRoundTrip_data() {
    QTest::addColumn<textexport::Encoding>("encoding");
    QTest::newRow("UTF-8") << textexport::Encoding::Utf8;
    QTest::newRow("GB18030") << textexport::Encoding::Gb18030;
}

// A book titled by headings comes back with the same titles and texts.
void TestText::exportThenImportRoundTrip() {
    QFETCH(textexport::Encoding, encoding);
    const std::vector<Chapter> book{
        {QStringLiteral("序章 缘起"), QStringLiteral("　　很久以前。\n\n　　有一座山。")},
        {QStringLiteral("第一章 下山"), QStringLiteral("　　他下山了。\n“走吧！”他说。")},
        {QStringLiteral("第二章"), QString()},
        {QStringLiteral("第三章 \U0002000B"), QStringLiteral("Chapters and 第一次 lines.")},
        {QStringLiteral("番外 后日谈"), QStringLiteral("　　完。")}};
    const QByteArray file = textexport::ExportText(book, encoding);
    const textdecode::Result read = textdecode::DecodeText(file, QStringLiteral("book.txt"));
    QVERIFY2(read.ok(), qPrintable(read.refusal));
    QCOMPARE(read.encoding,
             QByteArray(encoding == textexport::Encoding::Utf8 ? "UTF-8" : "GB18030"));
    const auto chapters = chaptersplit::SplitText(read.text, QStringLiteral("book"), {});
    QCOMPARE(Titles(chapters), Titles(book));
    QCOMPARE(Texts(chapters), Texts(book));
}

QTEST_GUILESS_MAIN(TestText)
#include "tst_text.moc"
