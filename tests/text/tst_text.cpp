// The text layer: decoding a file's bytes, telling headings, splitting into
// chapters within the make's limit, clean-up, and export back to text.
#include "BookInfo.h"
#include "BookLimits.h"
#include "BoundedRegex.h"
#include "ChangeLimit.h"
#include "ChapterFile.h"
#include "ChapterLimit.h"
#include "ChapterSplit.h"
#include "ChineseConvert.h"
#include "CodePage.h"
#include "FileException.h"
#include "HeadingRule.h"
#include "Interrupt.h"
#include "PatternWords.h"
#include "TestSupport.h"
#include "TextCleanUp.h"
#include "TextDecode.h"
#include "TextExport.h"
#include "TextFileWords.h"
#include "TextJobStopped.h"
#include "TextJobWords.h"
#include "TextLines.h"
#include "TextReplace.h"
#include "TextSearch.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QTest>

#include <csignal>
#include <optional>
#include <sys/resource.h>

// Checks the text layer from end to end with Qt Test: bytes become text, text becomes chapters
// within the stored-size limit, and chapters become bytes again. Heading rules, clean-up,
// conversion, search and replacement are tested alone as well, since a split runs heading and
// clean-up rules inside it. Expected values come from fixtures built by hand or by the small
// helpers below, with a slow reference cut standing against the fast one. Long jobs take a
// callback or a job stop, and their tests count how often it is asked and look for TextJobStopped.
// Tests that use relative file names need their WorkingFolder alive before the first write.
Q_DECLARE_METATYPE(chaptersplit::Mode)
Q_DECLARE_METATYPE(chaptersplit::VolumeHeadings)
Q_DECLARE_METATYPE(HeadingRule::Kind)

namespace {

// Goes through UTF-8, so the text must be whole: a lone surrogate would be replaced before the
// conversion sees it. value() takes the conversion as successful, so pass text that the encoding
// can hold. The result has no byte order mark; rows that want one put it in front by hand.
QByteArray Encoded(const QString& text, const char* encoding) {
    return codepage::Convert(text.toUtf8(), "UTF-8", encoding).value();
}

// One list lets a single QCOMPARE check the number of chapters, their order and their titles
// together. Texts does the same for the bodies, so a failing split shows whether the headings or
// the text between them went wrong.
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

// Three lines, each ended by '\n'. The rows that damage this text count on that: 他 stands only at
// the start of the third line's words, and the second line starts with two full-width blanks,
// which is how the places of inserted bytes are worked out.
const QString kSimplified =
    QStringLiteral("第一章 风起\n"
                   "　　这是一个关于勇气的故事。少年走进了森林，看见一只受伤的小鸟。\n"
                   "　　他小心地把它捧在手心里，决定带它回家。天色渐渐暗了下来。\n");
// The same three lines in traditional characters, all of which Big5 and GB18030 can both hold. The
// last character before the final '\n' must stay 。, because badBytes_data drops the '\n' and then
// cuts that character in half.
const QString kTraditional =
    QStringLiteral("第一章 風起\n"
                   "　　這是一個關於勇氣的故事。少年走進了森林，看見一隻受傷的小鳥。\n"
                   "　　他小心地把它捧在手心裡，決定帶它回家。天色漸漸暗了下來。\n");

// The cut of one long line as it was made before it went linear: the longest
// start within the limit by halving, each time measuring the rest anew. The
// reference the linear cut must match.
QStringList FormerCut(QStringView line) {
    // Encodes the whole view again at each call. That makes the reference slow on long lines, but
    // it uses the real stored size with no running count that could drift from it.
    const auto stored = [](QStringView text) {
        return chapterfile::Encode(text.toString()).size();
    };
    // Closing quotes stand beside the sentence marks. The search below runs backward from the cut,
    // so in 。” it meets ” first and cuts after it, and the quote is not left at the head of the
    // next part.
    const QString ends = QStringLiteral("。！？…”」』.!?");
    QStringList parts;
    while (stored(line) > chapterfile::kMaxChapterBytes) {
        // Halving keeps two facts: the first `low` units are taken to fit, and no start longer
        // than `high` does. It rests on the stored size not shrinking as the start grows.
        qsizetype low = 1, high = line.size();
        while (low < high) {
            // Rounded up so that `low = mid` makes progress. With low 4 and high 5, mid is 5 and
            // the loop ends either way; rounded down it would be 4, and a start that fits would
            // leave low at 4 for good.
            const qsizetype mid = (low + high + 1) / 2;
            if (stored(line.first(mid)) <= chapterfile::kMaxChapterBytes)
                low = mid;
            else
                high = mid - 1;
        }
        qsizetype cut = low;
        // line[cut] exists, since the whole line does not fit and cut is therefore below its size.
        // A low surrogate there means the cut would part a pair; one step back leaves both halves
        // to the next part.
        if (line[cut].isLowSurrogate())
            --cut;
        // Looks for a sentence end in the last quarter only. With cut at 100, i goes from 100 down
        // to 76 and the characters tested are 99 to 75. When none is an end mark, the cut stays
        // where it was, so a part keeps at least about three quarters of what fits.
        for (qsizetype i = cut; i > cut * 3 / 4; --i) {
            if (ends.contains(line[i - 1])) {
                cut = i;
                break;
            }
        }
        // The part and the rest meet without a gap and nothing is trimmed, so the parts joined
        // give the line again.
        parts << line.first(cut).toString();
        line = line.mid(cut);
    }
    // What is left fits. A line within the limit from the start skips the loop and comes back as a
    // single part.
    parts << line.toString();
    return parts;
}

} // namespace

// Qt Test runs the private slots in the order declared here. A slot whose name ends in _data is no
// test: it runs before its namesake and fills the rows, and the test then runs once for each row.
// The class has no fields, so nothing passes from one test to another through it and each can be
// run alone by its name.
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
    void badBytes_data();
    void badBytes();
    void replacesManyBadBytesInLargeFile();
    void loneSurrogates_data();
    void loneSurrogates();
    void headings_data();
    void headings();
    void siteHeadings_data();
    void siteHeadings();
    void splitsSiteText();
    void siteLines_data();
    void siteLines();
    void bookNameSkipsSites_data();
    void bookNameSkipsSites();
    void detectsWesternEncodings_data();
    void detectsWesternEncodings();
    void convertsChinese_data();
    void convertsChinese();
    void convertsLongTextAndStops();
    void lineBreaksNormalized_data();
    void lineBreaksNormalized();
    void changeWithinBookFileLimits_data();
    void changeWithinBookFileLimits();
    void userPattern();
    void runawayPatternStops_data();
    void runawayPatternStops();
    void splitStopsWhenAsked();
    void longLineRunawayStops_data();
    void longLineRunawayStops();
    void stopHeededWithinLine_data();
    void stopHeededWithinLine();
    void splitsByHeadings();
    void volumeHeadings_data();
    void volumeHeadings();
    void splitModes_data();
    void splitModes();
    void cutsOverLimitChapterAtParagraphEnds();
    void cutsOverLimitParagraph();
    void cutsLongLineAsBefore_data();
    void cutsLongLineAsBefore();
    void longCutStops();
    void cleanUp_data();
    void cleanUp();
    void joinsAtLearnedWrapWidth();
    void learnsWrapWidth_data();
    void learnsWrapWidth();
    void findsBookInfo_data();
    void findsBookInfo();
    void replaces_data();
    void replaces();
    void exportFormat();
    void exportKeepsEarlierFileOnFailure_data();
    void exportKeepsEarlierFileOnFailure();
    void exportThenImportRoundTrip_data();
    void exportThenImportRoundTrip();
};

// One fixture per encoding, made from a known text, read back equal and
// named; a named encoding overrides detection.
void TestText::decodes_data() {
    // An empty `named` leaves the choice to detection; otherwise it is the encoding the caller
    // insists on. `encoding` is the name the result must report, in the decoder's own spelling,
    // which the tests compare letter by letter.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("named");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("encoding");
    const QString s = kSimplified;
    const QString hello = QStringLiteral("Hello world\n");
    QTest::newRow("GB18030") << Encoded(s, "GB18030") << QByteArray() << s << QByteArray("GB18030");
    // U+2000B lies above U+FFFF: two units in a QString and four bytes in GB18030, while the rest
    // of the sample takes one or two bytes a character.
    QTest::newRow("GB18030, four-byte form")
        << Encoded(s + QStringLiteral("\U0002000B"), "GB18030") << QByteArray()
        << s + QStringLiteral("\U0002000B") << QByteArray("GB18030");
    QTest::newRow("Big5") << Encoded(kTraditional, "BIG5") << QByteArray() << kTraditional
                          << QByteArray("BIG5");
    QTest::newRow("UTF-8") << s.toUtf8() << QByteArray() << s << QByteArray("UTF-8");
    // The expected text is the plain sample, so a mark that came through as U+FEFF at the start
    // would fail the comparison.
    QTest::newRow("UTF-8 with mark")
        << "\xEF\xBB\xBF" + s.toUtf8() << QByteArray() << s << QByteArray("UTF-8");
    QTest::newRow("UTF-16LE without mark")
        << Encoded(s, "UTF-16LE") << QByteArray() << s << QByteArray("UTF-16LE");
    QTest::newRow("UTF-16BE without mark")
        << Encoded(s, "UTF-16BE") << QByteArray() << s << QByteArray("UTF-16BE");
    // Eleven letters become 22 bytes, every second one zero, with no mark and no line break. The
    // zeros have to be understood as halves of UTF-16 units here, where in a single-byte or UTF-8
    // text they would be NULs and refuse the file.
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
    // No bytes at all is a success and not a refusal: the text is empty and the encoding is given
    // as UTF-8.
    QTest::newRow("empty") << QByteArray() << QByteArray() << QString() << QByteArray("UTF-8");
    // These four bytes are valid in GB18030 as well, as two kana, so the name alone settles that
    // they mean 中文.
    QTest::newRow("named Big5") << QByteArray("\xA4\xA4\xA4\xE5") << QByteArray("BIG5")
                                << QStringLiteral("中文") << QByteArray("BIG5");
    // Detection would have good reason to take C3 A9 as one é in UTF-8. Named as ISO-8859-1, each
    // byte is a character of its own, and two come out.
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
    // The file name is used for the refusal's words and nothing is opened: the bytes are handed
    // over directly.
    const textdecode::Result result = textdecode::DecodeText(bytes, QStringLiteral("a.txt"), named);
    QVERIFY2(result.ok(), qPrintable(textfilewords::Refusal(result.refusal)));
    QCOMPARE(result.text, text);
    QCOMPARE(result.encoding, encoding);
    // Detection asked by itself must agree with what the decoding reported. Rows with a name are
    // left out, because a name may go against what detection would say, as in the C3 A9 row.
    if (named.isEmpty())
        QCOMPARE(textdecode::DetectEncoding(bytes), encoding);
}

// A byte that does not decode, or a NUL, refuses the file with its name, the
// encoding tried and the line; nothing is cut at the NUL.
void TestText::refusesBadBytes_data() {
    // `line` counts from 1. `nul` picks which of two kinds of refusal is expected: a NUL is
    // reported as such even though it decodes, and the other rows hold bytes that do not decode.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("named");
    QTest::addColumn<QByteArray>("encoding");
    QTest::addColumn<int>("line");
    QTest::addColumn<bool>("nul");
    QByteArray stray = kSimplified.toUtf8();
    // 他 takes three bytes in UTF-8, so adding 3 to its place puts FF right behind it, between two
    // characters. FF occurs in no UTF-8 character, which leaves exactly one fault, on the third
    // line.
    stray.insert(stray.lastIndexOf(QStringLiteral("他").toUtf8()) + 3, '\xFF');
    QTest::newRow("UTF-8 with one stray byte")
        << stray << QByteArray() << QByteArray("UTF-8") << 3 << false;
    // The length is given because the literal holds a NUL; without it the array would end at
    // "world". The 24 bytes are 7 for the first line with CR LF, 5 for "world", the NUL, 9 for "
    // and more" and 2 for the last break.
    QTest::newRow("UTF-8 with a NUL") << QByteArray("Hello\r\nworld\0 and more\r\n", 24)
                                      << QByteArray() << QByteArray("UTF-8") << 2 << true;
    QByteArray gbNul = Encoded(kSimplified, "GB18030");
    gbNul.insert(gbNul.indexOf('\n') + 5, '\0');
    QTest::newRow("GB18030 with a NUL")
        << gbNul << QByteArray() << QByteArray("GB18030") << 2 << true;
    QTest::newRow("UTF-16LE with a NUL character")
        << "\xFF\xFE" + Encoded(QStringLiteral("a\nb\nc"), "UTF-16LE") + QByteArray(2, '\0')
        << QByteArray() << QByteArray("UTF-16LE") << 3 << true;
    // FF starts no character in GB18030, the encoding the refusal has to name. Latin-1 would
    // accept the byte as ÿ and hide the damage, so a single high byte must not lead there.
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
    // A refusal hands out no text, not even the good part before the fault, so a caller cannot
    // take a cut-off book for a whole one.
    QCOMPARE(result.text, QString());
    QCOMPARE(result.encoding, encoding);
    QCOMPARE(result.line, line);
    QCOMPARE(result.refusal.kind,
             nul ? textdecode::Refusal::Kind::Nul : textdecode::Refusal::Kind::BadByte);
    QCOMPARE(result.refusal.file, QStringLiteral("书.txt"));
    // The refusal repeats the encoding and the line held by the result, because
    // textfilewords::Refusal gets the refusal alone and has to make the full message from it.
    QCOMPARE(result.refusal.encoding, encoding);
    QCOMPARE(result.refusal.line, line);
}

// One byte above the limit is the smallest size to be refused. The file is all zero bytes, so
// judging it by its content would lead to another outcome than TooLarge; the kind expected here
// shows that the size is judged first.
void TestText::refusesHugeFileUnread() {
    WorkingFolder folder;
    QFile file(QStringLiteral("huge.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.resize(textdecode::kMaxFileBytes + 1)); // sparse: costs no disk
    file.close();
    const textdecode::Result result = textdecode::ReadTextFile(QStringLiteral("huge.txt"));
    QCOMPARE(result.refusal.kind, textdecode::Refusal::Kind::TooLarge);
    // The size in the refusal is the file's own, not the limit. With a limit of 256 MB, which is
    // 268435456 bytes, the message shows 268435457.
    QCOMPARE(result.refusal.size, textdecode::kMaxFileBytes + 1);
    QCOMPARE(textfilewords::Refusal(result.refusal),
             QStringLiteral("huge.txt 太大(共 268435457 字节)，文本文件不能超过 256 MB"));
}

// The read tells its progress block by block, for each pass detection
// makes, and stops when told to, with no text.
void TestText::readReportsProgressAndStops() {
    WorkingFolder folder;
    // One copy of the sample is 138 bytes in GB18030, so 20000 copies make 2,760,000 bytes, enough
    // for the progress callback to be called many times.
    const QByteArray bytes = Encoded(kSimplified.repeated(20000), "GB18030");
    WriteFileBytes(QStringLiteral("novel.txt"), bytes);
    QList<qint64> reported;
    // The callback's result decides: true goes on, false stops. Returning the comparison of
    // `total` with the file's size thus checks every call, since one wrong total would stop the
    // read and fail whole.ok() below.
    const textdecode::Result whole =
        textdecode::ReadTextFile(QStringLiteral("novel.txt"), {}, [&](qint64 done, qint64 total) {
            reported << done;
            return total == bytes.size();
        });
    QVERIFY(whole.ok());
    QCOMPARE(whole.text, kSimplified.repeated(20000));
    QVERIFY(reported.size() > 4);
    // The last report must reach the full size, or a progress bar fed by it would end short of its
    // end.
    QCOMPARE(reported.last(), qint64(bytes.size()));

    int calls = 0;
    // With the encoding named, detection has no part in this read. The callback says go on at the
    // first call and stop at the second, so a count of 2 afterwards also proves that it was not
    // asked again once it had said stop.
    const textdecode::Result stopped = textdecode::ReadTextFile(
        QStringLiteral("novel.txt"), "GB18030", [&](qint64, qint64) { return ++calls < 2; });
    QCOMPARE(calls, 2);
    // `cancelled` sets this apart from a refusal: ok() is false in both cases, but here nothing is
    // wrong with the file.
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
    // 200000 lines make 2,200,000 bytes in UTF-8 at 11 a line, and 2,000,000 in GB18030 at 10 a
    // line (1, 2, 2, 4 and the break). Both are above 1,572,864. A shorter sample would no longer
    // test reading by blocks.
    QVERIFY(bytes.size() > 1536 * 1024); // past the head read whole, in many blocks
    if (badLine > 0)
        bytes.insert((badLine - 1) * 11 + 3, '\xFF');
    WriteFileBytes(QStringLiteral("novel.txt"), bytes);
    const textdecode::Result result = textdecode::ReadTextFile(QStringLiteral("novel.txt"));
    QCOMPARE(result.encoding, encoding);
    if (badLine == 0) {
        QVERIFY2(result.ok(), qPrintable(textfilewords::Refusal(result.refusal)));
        QVERIFY(result.text == text);
    } else {
        QVERIFY(!result.ok());
        // The number counts lines from the start of the file, so the count must be carried on from
        // block to block.
        QCOMPARE(result.line, badLine);
    }
}

// Stray bytes at the start, in the middle and at the end, and a last
// character cut off, in three encodings: refused naming the line, or each
// replaced by one U+FFFD whose place is listed, the rest of the text whole.
void TestText::badBytes_data() {
    // `replaced` is the text with U+FFFD where the fault is, and `badSequence` the exact bytes
    // that one mark stands for.
    QTest::addColumn<QByteArray>("encoding");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("replaced"); // the text read with replacement
    QTest::addColumn<int>("line");
    QTest::addColumn<QByteArray>("badSequence");
    const QString text = kTraditional.chopped(1); // ends with 。
    for (const char* encoding : {"UTF-8", "GB18030", "BIG5"}) {
        const QByteArray clean = Encoded(text, encoding);
        // The second line is found once in the bytes and, below, once in the text. The two offsets
        // differ, since a Chinese character is one unit in the text but two or three bytes in the
        // encodings used here.
        const qsizetype secondLine = clean.indexOf('\n') + 1;
        const QByteArray stray("\xFF");
        const QString mark(QChar::ReplacementCharacter);
        QTest::addRow("%s, start", encoding)
            << QByteArray(encoding) << stray + clean << mark + text << 1 << stray;
        // insert() changes the object it is called on, so it works on copies; `clean` and `text`
        // are needed unharmed by the other rows.
        QTest::addRow("%s, middle", encoding)
            << QByteArray(encoding) << QByteArray(clean).insert(secondLine, stray)
            << QString(text).insert(text.indexOf(QLatin1Char('\n')) + 1, mark) << 2 << stray;
        QTest::addRow("%s, end", encoding)
            << QByteArray(encoding) << clean + stray << text + mark << 3 << stray;
        // 。 is three bytes in UTF-8 and two in GB18030 and Big5. Without its last byte, two or one
        // are left, and these make one bad sequence: in UTF-8, E3 80 becomes a single U+FFFD and
        // not two.
        const qsizetype lastSize = Encoded(QStringLiteral("。"), encoding).size();
        QTest::addRow("%s, last character cut", encoding)
            << QByteArray(encoding) << clean.chopped(1) << text.chopped(1) + mark << 3
            << clean.right(lastSize).chopped(1);
    }
}

void TestText::badBytes() {
    QFETCH(QByteArray, encoding);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, replaced);
    QFETCH(int, line);
    QFETCH(QByteArray, badSequence);
    for (const QByteArray& named : {encoding, QByteArray()}) {
        // UTF-8 is told by its sequences whatever a few stray bytes; the
        // others are named, as a user does once the refusal names them.
        if (named.isEmpty() && encoding != "UTF-8")
            continue;
        // With no choice given for bad bytes, DecodeText refuses. The call below passes the same
        // bytes with Replace, so the two outcomes differ by that choice alone.
        const textdecode::Result refused =
            textdecode::DecodeText(bytes, QStringLiteral("书.txt"), named);
        QVERIFY(!refused.ok());
        QCOMPARE(refused.encoding, encoding);
        QCOMPARE(refused.line, qsizetype(line));
        QVERIFY(refused.text.isEmpty());

        const textdecode::Result read = textdecode::DecodeText(
            bytes, QStringLiteral("书.txt"), named, textdecode::BadBytes::Replace);
        QVERIFY2(read.ok(), qPrintable(textfilewords::Refusal(read.refusal)));
        QCOMPARE(read.encoding, encoding);
        QCOMPARE(read.text, replaced);
        QCOMPARE(read.badCount, qsizetype(1));
        QCOMPARE(read.badPlaces.size(), size_t(1));
        const textdecode::BadPlace& place = read.badPlaces.front();
        QCOMPARE(place.line, qsizetype(line));
        QCOMPARE(place.bytes, badSequence);
        // The context on both sides has to touch the mark, with no character left out between
        // them; otherwise this string would not be found in the text.
        QVERIFY(replaced.contains(place.before + QChar(QChar::ReplacementCharacter) + place.after));
        // The context ends at the line's own borders. In these rows the fault stands at the start
        // or the end of a line, so one side is empty, and the next check asks only that the two
        // together hold something.
        QVERIFY(!(place.before + place.after).contains(QLatin1Char('\n')));
        QVERIFY(place.before.size() + place.after.size() > 0);
    }
}

// Many stray bytes far into a file read block by block: every one replaced
// on its own line, bytes side by side as one sequence, the first 100 places
// listed and all counted.
void TestText::replacesManyBadBytesInLargeFile() {
    WorkingFolder folder;
    const QString line = QStringLiteral("a\u00E9\u4E2D\U0001F600\n"); // 11 bytes
    const qsizetype lines = 200000;
    QByteArray bytes = Encoded(line.repeated(lines), "UTF-8");
    QString expected = line.repeated(lines);
    // The bad lines are 1, 1301, 2601 and so on to 193701, kept in ascending order because the
    // places reported are compared with them one by one.
    QList<qsizetype> badLines;
    for (qsizetype i = 0; i < 150; ++i)
        badLines << 1 + i * 1300;
    // From the end, so that the places before stay where they are.
    for (qsizetype i = badLines.size() - 1; i >= 0; --i) {
        const qsizetype at = badLines[i] - 1;
        bytes.insert(at * 11, i == 5 ? QByteArray("\xFF\xFE") : QByteArray("\x80"));
        // The text moves by units where the bytes move by 11: line.size() is 6, as the emoji is
        // two units and the other four characters are one each.
        expected.insert(at * line.size(), QChar(QChar::ReplacementCharacter));
    }
    WriteFileBytes(QStringLiteral("novel.txt"), bytes);
    const textdecode::Result read = textdecode::ReadTextFile(QStringLiteral("novel.txt"), {}, {},
                                                             textdecode::BadBytes::Replace);
    QVERIFY2(read.ok(), qPrintable(textfilewords::Refusal(read.refusal)));
    QCOMPARE(read.encoding, QByteArray("UTF-8"));
    QVERIFY(read.text == expected);
    QCOMPARE(read.badCount, qsizetype(150));
    QCOMPARE(read.badPlaces.size(), size_t(textdecode::kMaxBadPlaces));
    // The list stops at its limit while the count goes on, so badPlaces.size() must not be used as
    // the number of faults. The places kept are the first ones in the file.
    for (qsizetype i = 0; i < textdecode::kMaxBadPlaces; ++i)
        QCOMPARE(read.badPlaces[size_t(i)].line, badLines[i]);
    QCOMPARE(read.badPlaces[5].bytes, QByteArray("\xFF\xFE"));
    const QString report = textfilewords::BadPlacesReport(read, QStringLiteral("novel.txt"), 3);
    // Three places were asked for. Four breaks with none at the end make five lines, and the last
    // of them gives the total, so a reader learns that the list is not complete.
    QCOMPARE(report.count(QLatin1Char('\n')), 4);
    QVERIFY2(report.startsWith(QStringLiteral("novel.txt 按 UTF-8 读取时有 150 处无法解码的字节")),
             qPrintable(report));
    QVERIFY(report.contains(QStringLiteral("第 1301 行: …\uFFFDa\u00E9\u4E2D")));
    QVERIFY(report.endsWith(QStringLiteral("共 150 处")));
}

// A lone surrogate in UTF-16 (high or low, either byte order, with or
// without a mark, at the start, in the middle, at the end): one U+FFFD in its
// place, and the text after it read as it would be without it.
void TestText::loneSurrogates_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("replaced");
    QTest::addColumn<QByteArray>("encoding");
    QTest::addColumn<int>("line");
    const QString text = QStringLiteral("第一章 开始\n你好，世界。\n第二章 结束\n他说：“再见。”\n");
    const QString mark(QChar::ReplacementCharacter);
    const qsizetype middle = text.indexOf(QStringLiteral("你"));
    for (const char* encoding : {"UTF-16LE", "UTF-16BE"}) {
        const bool le = QByteArray(encoding) == "UTF-16LE";
        const QByteArray byteOrderMark = le ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
        for (const bool withMark : {false, true}) {
            for (const char16_t unit : {u'\xD800', u'\xDC00'}) {
                // By hand: an encoder writes no lone surrogate.
                const char high = char(unit >> 8);
                // Both units have a low byte of zero, so they differ from each other in the high
                // byte alone. The length 1 is needed: "\0" without it would give an empty array.
                // The order of the two bytes follows the encoding.
                const QByteArray lone =
                    le ? QByteArray{"\0", 1} + high : high + QByteArray{"\0", 1};
                // Encodes the text first and adds the lone unit afterwards. The place is the
                // length in bytes of the encoded text before it: 你 is at index 7, which gives byte
                // 14. The mark is joined in front last, so it does not shift that place.
                const auto bytesWith = [&](qsizetype at) {
                    const qsizetype place = Encoded(text.left(at), encoding).size();
                    return (withMark ? byteOrderMark : QByteArray()) +
                           Encoded(text, encoding).insert(place, lone);
                };
                const char* kind = unit == u'\xD800' ? "high" : "low";
                const char* marked = withMark ? "mark" : "no mark";
                QTest::addRow("%s, %s, %s, start", encoding, marked, kind)
                    << bytesWith(0) << mark + text << QByteArray(encoding) << 1;
                QTest::addRow("%s, %s, %s, middle", encoding, marked, kind)
                    << bytesWith(middle) << QString(text).insert(middle, mark)
                    << QByteArray(encoding) << 2;
                QTest::addRow("%s, %s, %s, end", encoding, marked, kind)
                    << bytesWith(text.size()) << text + mark << QByteArray(encoding) << 5;
            }
        }
    }
}

void TestText::loneSurrogates() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, replaced);
    QFETCH(QByteArray, encoding);
    QFETCH(int, line);
    WorkingFolder folder;
    WriteFileBytes(QStringLiteral("novel.txt"), bytes);
    // Once with detection and once with the name. A lone surrogate must not make detection turn
    // away from UTF-16, even in the rows without a mark.
    for (const QByteArray& named : {QByteArray(), encoding}) {
        const textdecode::Result read = textdecode::ReadTextFile(QStringLiteral("novel.txt"), named,
                                                                 {}, textdecode::BadBytes::Replace);
        QVERIFY2(read.ok(), qPrintable(textfilewords::Refusal(read.refusal)));
        QCOMPARE(read.encoding, encoding);
        QCOMPARE(read.text, replaced);
        QCOMPARE(read.badCount, qsizetype(1));
        QCOMPARE(read.badPlaces.size(), size_t(1));
        QCOMPARE(read.badPlaces.front().line, qsizetype(line));
        // One unit of UTF-16 is the whole bad sequence. Were more bytes taken, the text behind it
        // would lose a character or be read out of step.
        QCOMPARE(read.badPlaces.front().bytes.size(), 2);

        // Read with neither a name nor a choice for bad bytes, so detection works alone and the
        // default refuses. The line must be the one that replacement reports.
        const textdecode::Result refused = textdecode::ReadTextFile(QStringLiteral("novel.txt"));
        QVERIFY(!refused.ok());
        QCOMPARE(refused.line, qsizetype(line));
    }
}

void TestText::headings_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<HeadingRule::Kind>("kind");
    // In this function the name Chapter means the kind and hides the Chapter struct. The row names
    // double as labels in the test log, so they have to tell the rows apart.
    constexpr auto Chapter = HeadingRule::Kind::Chapter;
    constexpr auto Volume = HeadingRule::Kind::Volume;
    constexpr auto None = HeadingRule::Kind::None;
    // Headings.
    QTest::newRow("Arabic") << QStringLiteral("第12章 风云再起") << Chapter;
    QTest::newRow("full-width digits") << QStringLiteral("第１２章　风云") << Chapter;
    QTest::newRow("Chinese numerals") << QStringLiteral("第一百零二章 归来") << Chapter;
    QTest::newRow("两 and 〇") << QStringLiteral("第两千〇一章") << Chapter;
    QTest::newRow("full-width indent") << QStringLiteral("　　第十章　决战") << Chapter;
    QTest::newRow("blanks inside") << QStringLiteral("第 3 章 开始") << Chapter;
    QTest::newRow("卷") << QStringLiteral("第三卷 天下") << Volume;
    QTest::newRow("回") << QStringLiteral("第五回 智取生辰纲") << Chapter;
    QTest::newRow("节") << QStringLiteral("第二节") << Chapter;
    // The line opens with 第一部, a volume's unit, but a chapter's heading follows in it, and the
    // chapter decides. 第二部 alone, further down, is a volume.
    QTest::newRow("集 部 篇") << QStringLiteral("第一部 第二集 上篇") << Chapter;
    QTest::newRow("序章") << QStringLiteral("序章") << Chapter;
    QTest::newRow("楔子 with title") << QStringLiteral("楔子 一切的开始") << Chapter;
    QTest::newRow("番外 numbered") << QStringLiteral("番外一 小时候") << Chapter;
    QTest::newRow("番外 colon") << QStringLiteral("番外：后日谈") << Chapter;
    QTest::newRow("后记") << QStringLiteral("后记") << Chapter;
    QTest::newRow("Chapter 3") << QStringLiteral("Chapter 3") << Chapter;
    QTest::newRow("CHAPTER with title") << QStringLiteral("CHAPTER 12: The Fall") << Chapter;
    QTest::newRow("Chapter Roman") << QStringLiteral("Chapter IV The Return") << Chapter;
    QTest::newRow("bare Chapter 1.") << QStringLiteral("Chapter 1.") << Chapter;
    // 3 + 37 characters make 40, still a heading. The row with 57 makes 60 and is none. Neither
    // holds a sentence mark, so the length alone decides between them.
    QTest::newRow("40 characters")
        << QStringLiteral("第一章") + QString(37, QChar(0x98CE)) << Chapter;
    // As web novels write them.
    QTest::newRow("正文 before") << QStringLiteral("正文 第一章 风起") << Chapter;
    // A volume and a chapter in one line count as a chapter; as a volume, the text below would
    // lose its chapter title.
    QTest::newRow("volume before") << QStringLiteral("第一卷 夜雨 第一章 风起") << Chapter;
    QTest::newRow("【】 around the number") << QStringLiteral("【第二章】夜雨") << Chapter;
    QTest::newRow("【】 around all") << QStringLiteral("【第二章 夜雨】") << Chapter;
    QTest::newRow("〔〕") << QStringLiteral("〔第三章〕") << Chapter;
    QTest::newRow("［］") << QStringLiteral("［第四章］ 雪") << Chapter;
    QTest::newRow("[ ]") << QStringLiteral("[第五章] 雪") << Chapter;
    QTest::newRow("traditional 節") << QStringLiteral("第二節 風起") << Chapter;
    QTest::newRow("後記") << QStringLiteral("後記") << Chapter;
    QTest::newRow("尾聲") << QStringLiteral("尾聲 歸來") << Chapter;
    QTest::newRow("尾声") << QStringLiteral("尾声") << Chapter;
    QTest::newRow("終章") << QStringLiteral("終章") << Chapter;
    QTest::newRow("终章 with title") << QStringLiteral("终章 再见") << Chapter;
    QTest::newRow("引子") << QStringLiteral("引子") << Chapter;
    QTest::newRow("萬 and 兩") << QStringLiteral("第一萬兩千章") << Chapter;
    QTest::newRow("financial numerals") << QStringLiteral("第壹佰貳拾參章 舊事") << Chapter;
    QTest::newRow("simplified financial") << QStringLiteral("第贰拾陆章") << Chapter;
    QTest::newRow("〇 and 零") << QStringLiteral("第一〇零章") << Chapter;
    QTest::newRow("volume with title") << QStringLiteral("第一卷 夜雨") << Volume;
    QTest::newRow("部 alone") << QStringLiteral("第二部") << Volume;
    QTest::newRow("篇 in brackets") << QStringLiteral("【第三篇】 江湖") << Volume;
    QTest::newRow("正文 volume") << QStringLiteral("正文 第一卷") << Volume;
    // End marks: the line closes a chapter.
    QTest::newRow("第二章 完") << QStringLiteral("第二章 完") << None;
    QTest::newRow("第五章（完）") << QStringLiteral("第五章（完）") << None;
    QTest::newRow("第五章(完)") << QStringLiteral("第五章(完)") << None;
    QTest::newRow("第九章完") << QStringLiteral("第九章完") << None;
    QTest::newRow("结束") << QStringLiteral("第三章 结束") << None;
    QTest::newRow("完结") << QStringLiteral("第十章完结") << None;
    QTest::newRow("bracketed, then 完") << QStringLiteral("【第二章】完") << None;
    QTest::newRow("volume 完") << QStringLiteral("第一卷 完") << None;
    // 完 closes a chapter only when nothing but a bracket follows it. Here it begins the word 完美,
    // so the line stays a heading.
    QTest::newRow("a title that holds 完") << QStringLiteral("第二章 完美的一天") << Chapter;
    // Not headings.
    QTest::newRow("sentence holding 第一章")
        << QStringLiteral("他翻开了第一章，读了起来。") << None;
    QTest::newRow("sentence starting with 第一章")
        << QStringLiteral("第一章里写的都是谎话，他想。") << None;
    // As long as a line of prose, and without any mark at which a title could end.
    QTest::newRow("60 characters") << QStringLiteral("第一章") + QString(57, QChar(0x98CE)) << None;
    QTest::newRow("第一章完。") << QStringLiteral("第一章完。") << None;
    QTest::newRow("idiom starting with 前言") << QStringLiteral("前言不搭后语") << None;
    QTest::newRow("English sentence") << QStringLiteral("Chapter 3 was the best part.") << None;
    QTest::newRow("Chapters") << QStringLiteral("Chapters 3 and 4") << None;
    QTest::newRow("no number") << QStringLiteral("第章") << None;
    QTest::newRow("no unit") << QStringLiteral("第一次见面") << None;
    QTest::newRow("blank") << QStringLiteral("　　") << None;
    QTest::newRow("正文 alone") << QStringLiteral("正文") << None;
    QTest::newRow("bracket alone") << QStringLiteral("【公告】请假一天") << None;
    // English and Russian books.
    QTest::newRow("Chapter One") << QStringLiteral("Chapter One") << Chapter;
    QTest::newRow("Chapter Twenty-Three") << QStringLiteral("Chapter Twenty-Three") << Chapter;
    QTest::newRow("CHAPTER XII") << QStringLiteral("CHAPTER XII") << Chapter;
    QTest::newRow("colon title") << QStringLiteral("Chapter 13: The Return") << Chapter;
    QTest::newRow("dash title") << QStringLiteral("Chapter Seven — Home") << Chapter;
    QTest::newRow("full stop title") << QStringLiteral("Chapter Nine. Rain") << Chapter;
    // Part and Book, like Часть, count as chapters, while 部 and 卷 can count as volumes. The volume
    // modes of the split therefore leave English and Russian parts alone.
    QTest::newRow("Part Two") << QStringLiteral("Part Two") << Chapter;
    QTest::newRow("BOOK 3") << QStringLiteral("BOOK 3: The Sea") << Chapter;
    QTest::newRow("Prologue") << QStringLiteral("Prologue") << Chapter;
    QTest::newRow("Epilogue titled") << QStringLiteral("Epilogue: After") << Chapter;
    QTest::newRow("Interlude") << QStringLiteral("INTERLUDE") << Chapter;
    QTest::newRow("bare Roman") << QStringLiteral("XIV") << Chapter;
    QTest::newRow("Roman, title") << QStringLiteral("IV. The Return") << Chapter;
    QTest::newRow("Глава 1") << QStringLiteral("Глава 1") << Chapter;
    QTest::newRow("ГЛАВА ПЕРВАЯ") << QStringLiteral("ГЛАВА ПЕРВАЯ") << Chapter;
    QTest::newRow("Глава двадцать третья")
        << QStringLiteral("Глава двадцать третья. Дом") << Chapter;
    QTest::newRow("Часть 2") << QStringLiteral("Часть 2") << Chapter;
    QTest::newRow("Часть вторая") << QStringLiteral("Часть вторая") << Chapter;
    QTest::newRow("Пролог") << QStringLiteral("Пролог") << Chapter;
    QTest::newRow("Эпилог") << QStringLiteral("ЭПИЛОГ") << Chapter;
    // Their decoys.
    QTest::newRow("Part of a sentence") << QStringLiteral("Part two of the plan failed") << None;
    // Differs from the heading "Part Two" by what follows the number: running words with no colon,
    // dash or full stop behind the number.
    QTest::newRow("Book as a word") << QStringLiteral("Book one was good, he said.") << None;
    QTest::newRow("prologue in prose") << QStringLiteral("Prologues are dull") << None;
    QTest::newRow("I as a word") << QStringLiteral("I went home") << None;
    QTest::newRow("I with a dash") << QStringLiteral("I—I don't know") << None;
    // CIVIL is written with Roman digits only, yet they do not form a number, so letters alone are
    // not enough for a Roman heading.
    QTest::newRow("Roman-looking word") << QStringLiteral("CIVIL WAR") << None;
    QTest::newRow("Глава семьи") << QStringLiteral("Глава семьи вернулся") << None;
    QTest::newRow("часть пути") << QStringLiteral("Часть пути мы шли пешком.") << None;
    QTest::newRow("Пролог in prose") << QStringLiteral("Пролог был длинный.") << None;
}

// Headings as sites hand them out: what the title keeps by default and with
// the prefix kept, and the text run together with the heading.
void TestText::siteHeadings_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("title"); // empty: not a heading
    QTest::addColumn<QString>("whole"); // the title with the prefix kept
    QTest::addColumn<QString>("body");  // the rest of the line, its first paragraph
    // Uses full-width blanks, as copied texts do. The title keeps them as they are; they are not
    // turned into plain blanks.
    const QString hui = QStringLiteral("第一回　灵根育孕源流出　心性修持大道生");
    QTest::newRow("《》目录") << QStringLiteral("《》目录 ") + hui << hui
                              << QStringLiteral("《》目录 ") + hui << QString();
    QTest::newRow("《书名》目录") << QStringLiteral("《西游记》目录") + hui << hui
                                  << QStringLiteral("《西游记》目录") + hui << QString();
    QTest::newRow("目录") << QStringLiteral("目录 第一章 风起") << "第一章 风起"
                          << "目录 第一章 风起" << QString();
    QTest::newRow("正文") << QStringLiteral("正文 第一回 宴桃园豪杰三结义")
                          << "第一回 宴桃园豪杰三结义"
                          << "正文 第一回 宴桃园豪杰三结义" << QString();
    QTest::newRow("正文卷") << QStringLiteral("正文卷 第3章 夜雨") << "第3章 夜雨"
                            << "正文卷 第3章 夜雨" << QString();
    QTest::newRow("[书屋]") << QStringLiteral("[某某书屋] 第二章 雪") << "第二章 雪"
                            << "[某某书屋] 第二章 雪" << QString();
    QTest::newRow("【网】") << QStringLiteral("【某某网】第九章") << "第九章"
                            << "【某某网】第九章" << QString();
    QTest::newRow("URL") << QStringLiteral("www.example.com 第十章 归来") << "第十章 归来"
                         << "www.example.com 第十章 归来" << QString();
    // Brackets at the start are dropped as a prefix when they hold a site's name, but here they
    // hold the chapter's number, and dropping them would lose it.
    QTest::newRow("bracketed heading is no prefix")
        << QStringLiteral("【第二章】夜雨") << "【第二章】夜雨"
        << "【第二章】夜雨" << QString();
    QTest::newRow("volume before stays")
        << QStringLiteral("第一卷 夜雨 第一章 风起") << "第一卷 夜雨 第一章 风起"
        << "第一卷 夜雨 第一章 风起" << QString();
    // No blank or break parts the title from the text here; the words 诗曰 mark where the poem
    // begins. The title ends before them and they open the body.
    QTest::newRow("run together, 诗曰")
        << QStringLiteral(
               "第二回 俏潘娘帘下勾情老王婆茶坊说技诗曰：芙蓉面，冰雪肌，生来娉婷年已笄。")
        << "第二回 俏潘娘帘下勾情老王婆茶坊说技"
        << "第二回 俏潘娘帘下勾情老王婆茶坊说技"
        << "诗曰：芙蓉面，冰雪肌，生来娉婷年已笄。";
    // The line is too long for a heading as a whole. The full-width blank behind 夜雨 lets the short
    // front be taken as the title and the sentence as the first paragraph.
    QTest::newRow("run together, sentence mark")
        << QStringLiteral(
               "第五章 夜雨　那一夜的雨下得很大，他站在门口等了很久很久，直到天亮才回到屋里睡下。")
        << "第五章 夜雨"
        << "第五章 夜雨"
        << "那一夜的雨下得很大，他站在门口等了很久很久，直到天亮才回到屋里睡下。";
    // The prefix kept keeps the line whole, advert and all.
    QTest::newRow("advert URL") << QStringLiteral("第680章 喜书网(www.") << "第680章"
                                << "第680章 喜书网(www." << QString();
    QTest::newRow("advert full stop") << QStringLiteral("第1918章 奥雷连诺.") << "第1918章 奥雷连诺"
                                      << "第1918章 奥雷连诺." << QString();
    QTest::newRow("title, then URL")
        << QStringLiteral("第8章 归来 http://www.example.com") << "第8章 归来"
        << "第8章 归来 http://www.example.com" << QString();
    // Unlike the row above, this line is short enough to be a title whole, so its length gives no
    // hint. The opening 诗曰 must part it all the same.
    QTest::newRow("short line, poem's opening")
        << QStringLiteral("第三回 风雪　诗曰：山高水长。") << "第三回 风雪"
        << "第三回 风雪"
        << "诗曰：山高水长。";
    // Decoys that stay text.
    QTest::newRow("long prose starting with 第一章")
        << QStringLiteral(
               "第一章里写的都是谎话，他想，可是他还是读了一遍又一遍，直到天黑也没有放下。")
        << QString() << QString() << QString();
    // 60 characters stand between the number and the first sentence mark, so no title of a fitting
    // length can be cut off and the line stays text.
    QTest::newRow("long line, no mark within 40")
        << QStringLiteral("第一章 ") + QString(60, QChar(0x98CE)) + QStringLiteral("。")
        << QString() << QString() << QString();
    QTest::newRow("prefix alone") << QStringLiteral("《西游记》目录") << QString() << QString()
                                  << QString();
    QTest::newRow("sentence after a prefix")
        << QStringLiteral("正文 第一章完。") << QString() << QString() << QString();
}

void TestText::siteHeadings() {
    QFETCH(QString, line);
    QFETCH(QString, title);
    QFETCH(QString, whole);
    QFETCH(QString, body);
    const HeadingRule rule;
    const HeadingRule::Found found = rule.find(line);
    // Compares two truths: the row expects a heading exactly when its title is filled in. The rest
    // needs a found heading, so rows without one leave here.
    QCOMPARE(found.kind != HeadingRule::Kind::None, !title.isEmpty());
    if (title.isEmpty())
        return;
    QCOMPARE(HeadingRule::title(line, found), title);
    // The third argument keeps the line's front, and with it the advert behind the number. It must
    // not bring the body in: in the rows with a run-together text, both forms of the title are the
    // same.
    QCOMPARE(HeadingRule::title(line, found, true), whole);
    // bodyStart is an offset into the line, and negative when the heading takes all of it. Passing
    // a negative start to mid() would not give the empty body, so it is tested first.
    QCOMPARE(found.bodyStart < 0 ? QString() : line.mid(found.bodyStart), body);
}

// A site's novel split whole: titles without prefixes or adverts, the text
// run together with a heading its chapter's first paragraph, and the
// advert clean-up's lines dropped and listed.
void TestText::splitsSiteText() {
    const QString text =
        QStringLiteral("天涯在线书库《www.tianyabook.com》\n"
                       "《》目录 第一回　灵根育孕源流出\n"
                       "更新时间:2007-11-16 7:55:51 本章字数:4804\n"
                       "<p>　　混沌未分天地乱。</p>\n"
                       "第二回 俏潘娘帘下勾情老王婆茶坊说技诗曰：芙蓉面，冰雪肌，生来娉婷年已笄。\n"
                       "他走进书屋，坐下了。\n"
                       "本书由喜书网免费提供下载\n"
                       "第680章 喜书网(www.\n"
                       "正文。\n");
    textcleanup::Dropped dropped;
    chaptersplit::Options options;
    options.cleanUp.dropSiteLines = true;
    // The split writes its list through this pointer, so `dropped` must live as long as the
    // options are used.
    options.cleanUp.dropped = &dropped;
    const std::vector<Chapter> chapters = chaptersplit::SplitText(text, "x", options);
    QStringList titles;
    for (const Chapter& chapter : chapters)
        titles << chapter.title;
    // 前言 is expected although the only line in front of the first heading is among those dropped.
    // The heading of chapter 680 loses its advert but stays a heading, and is not in the dropped
    // list.
    QCOMPARE(titles, (QStringList{"前言", "第一回　灵根育孕源流出",
                                  "第二回 俏潘娘帘下勾情老王婆茶坊说技", "第680章"}));
    QCOMPARE(chapters[1].text, QStringLiteral("　　混沌未分天地乱。"));
    QCOMPARE(chapters[2].text,
             QStringLiteral("诗曰：芙蓉面，冰雪肌，生来娉婷年已笄。\n他走进书屋，坐下了。"));
    QCOMPARE(chapters[3].text, QStringLiteral("正文。"));
    // Counts lines the clean-up changed as well as those it removed. The line in <p> tags is
    // listed as it was, while its text without the tags is the body of the first 回. The sentence
    // with 书屋 in it is story text and is not touched.
    QCOMPARE(dropped.count, 4);
    QCOMPARE(dropped.lines,
             (QStringList{"天涯在线书库《www.tianyabook.com》",
                          "更新时间:2007-11-16 7:55:51 本章字数:4804",
                          "<p>　　混沌未分天地乱。</p>", "本书由喜书网免费提供下载"}));
    // Without the clean-up nothing goes.
    options.cleanUp.dropSiteLines = false;
    const std::vector<Chapter> kept = chaptersplit::SplitText(text, "x", options);
    QVERIFY(kept[2].text.contains(QStringLiteral("本书由喜书网")));
}

void TestText::siteLines_data() {
    // A line counts as a site's by its whole look and not by one word: 书屋 and 下载 appear in adverts
    // and in the decoys alike.
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("site");
    QTest::newRow("URL") << QStringLiteral("请访问 http://example.com 阅读") << true;
    QTest::newRow("www") << QStringLiteral("喜书网(www.xishu") << true;
    QTest::newRow("domain") << QStringLiteral("手机阅读 m.example.cn") << true;
    QTest::newRow("update form") << QStringLiteral("更新时间:2007-11-16 7:55:51 本章字数:4804")
                                 << true;
    QTest::newRow("traditional update form")
        << QStringLiteral("更新時間：2007-11-16 本章字數：3000") << true;
    QTest::newRow("site advert") << QStringLiteral("本书由某某小说网整理") << true;
    QTest::newRow("TXT下载") << QStringLiteral("更多精彩TXT下载尽在某某书库") << true;
    QTest::newRow("a story's 书屋") << QStringLiteral("他走进书屋，坐下了。") << false;
    QTest::newRow("prose about downloads") << QStringLiteral("他下载了一本书。") << false;
    // With no blank after the full stop, "stopped.Then" has the shape of a domain name. Dropping
    // it would lose a sentence of the book.
    QTest::newRow("English sentence, full stop")
        << QStringLiteral("He stopped.Then he went on.") << false;
    QTest::newRow("long prose with a URL")
        << QStringLiteral("他说：") + QString(90, QChar(0x98CE)) + QStringLiteral("www.") << false;
}

void TestText::siteLines() {
    QFETCH(QString, line);
    QFETCH(bool, site);
    QCOMPARE(textcleanup::IsSiteLine(line), site);
}

// The book's name never comes from a site's line; where it came from and
// whether it is sure are told.
void TestText::bookNameSkipsSites_data() {
    // `line` counts from 1, and 0 means the name was taken from the file's name. `uncertain` is
    // true in the rows where a site's line was passed over, whether or not a name was found after
    // it.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("line");
    QTest::addColumn<bool>("uncertain");
    QTest::newRow("site advert, then the name")
        << QStringLiteral("天涯在线书库《www.tianyabook.com》\n《西游记》\n") << "西游记" << 2
        << true;
    QTest::newRow("only a site advert")
        << QStringLiteral("天涯在线书库《www.tianyabook.com》\n第一章") << "小说.part1" << 0
        << true;
    // The first line has a name in 《》 and would win by its place, but it advertises a download, so
    // the second line's name is taken and marked as uncertain.
    QTest::newRow("TXT下载 line") << QStringLiteral("《某某》TXT下载\n《夜雨》 作者：甲") << "夜雨"
                                  << 2 << true;
    QTest::newRow("plain name") << QStringLiteral("\n《夜雨》\n") << "夜雨" << 2 << false;
    QTest::newRow("no name") << QStringLiteral("第一章") << "小说.part1" << 0 << false;
}

void TestText::bookNameSkipsSites() {
    QFETCH(QString, text);
    QFETCH(QString, name);
    QFETCH(int, line);
    QFETCH(bool, uncertain);
    // The folder and the last extension go, but the dot in 小说.part1 stays, as the rows without a
    // name in the text expect.
    const bookinfo::Found found =
        bookinfo::FindBookInfo(text, QStringLiteral("/书/小说.part1.txt"));
    QCOMPARE(found.name, name);
    QCOMPARE(found.nameLine, line);
    QCOMPARE(found.uncertain, uncertain);
}

// Russian and Western texts are detected; Chinese texts, even short ones
// with Latin words in them, never are taken for one of them.
void TestText::detectsWesternEncodings_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("encoding");
    const QString russian = QStringLiteral(
        "Глава первая\nВ начале июля, в чрезвычайно жаркое время, под вечер, один молодой "
        "человек вышел из своей каморки, которую нанимал от жильцов в С-м переулке, на улицу "
        "и медленно, как бы в нерешимости, отправился к К-ну мосту.\n");
    const QString french = QStringLiteral(
        "Chapitre premier\nLe café était fermé. Hélène, déçue, s'éloigna à travers la place où "
        "l'église sonnait déjà; elle pensait à l'été passé, à ses frères, à la forêt.\n");
    // windows-1251 and KOI8-R put their Cyrillic letters on the same bytes, C0 to FF, in a
    // different order. A wrong choice would still decode without an error and give nonsense words,
    // so a clean decoding is no proof here.
    QTest::newRow("windows-1251") << Encoded(russian, "WINDOWS-1251") << QByteArray("WINDOWS-1251");
    QTest::newRow("KOI8-R") << Encoded(russian, "KOI8-R") << QByteArray("KOI8-R");
    QTest::newRow("windows-1252") << Encoded(french, "WINDOWS-1252") << QByteArray("WINDOWS-1252");
    // The accented letters of this text have the same bytes in both encodings, so nothing in the
    // file can tell them apart. windows-1252 is the answer expected for either, and the text read
    // is the same.
    QTest::newRow("ISO-8859-1 reads as windows-1252")
        << Encoded(french, "ISO-8859-1") << QByteArray("WINDOWS-1252");
    // A few Chinese characters among Latin letters and digits: little to go by, and close to what
    // a Western text with some high bytes looks like.
    QTest::newRow("GB18030 decoy, short")
        << Encoded(QStringLiteral("第1章 OK 他说：好的。"), "GB18030") << QByteArray("GB18030");
    QTest::newRow("GB18030 decoy") << Encoded(kSimplified, "GB18030") << QByteArray("GB18030");
    QTest::newRow("Big5 decoy") << Encoded(kTraditional, "BIG5") << QByteArray("BIG5");
    QTest::newRow("Big5 decoy, short")
        << Encoded(QStringLiteral("第一章 風起雲湧，天下大亂。"), "BIG5") << QByteArray("BIG5");
}

void TestText::detectsWesternEncodings() {
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, encoding);
    const QByteArray detected = textdecode::DetectEncoding(bytes);
    // A short Chinese text may be read as GB18030 or Big5, both of which
    // decode it; never as a single-byte encoding.
    if (encoding == "BIG5" && detected == "GB18030")
        QCOMPARE(textdecode::DecodeText(bytes, "a.txt").ok(), true);
    else
        QCOMPARE(detected, encoding);
}

// OpenCC converts by phrase: 国家 is 國家, never 國傢 as a character table has it.
void TestText::convertsChinese_data() {
    QTest::addColumn<QString>("direction");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("converted");
    // 头发 needs 髮, where 发 in other words is 發, and 后来 needs 後, where 后 for an empress stays 后.
    // Both show the phrase deciding. The break in the middle has to come through unchanged.
    QTest::newRow("s2t, a phrase") << "s2t" << QStringLiteral("国家的头发\n第一章 后来")
                                   << QStringLiteral("國家的頭髮\n第一章 後來");
    QTest::newRow("t2s") << "t2s" << QStringLiteral("國家的頭髮") << QStringLiteral("国家的头发");
    // Words are exchanged here and not just characters: 軟體 spelled in simplified characters would
    // be 软体, while the mainland word is 软件.
    QTest::newRow("tw2s, Taiwan's phrases")
        << "tw2s" << QStringLiteral("軟體和滑鼠") << QStringLiteral("软件和鼠标");
    QTest::newRow("hk2s") << "hk2s" << QStringLiteral("裏面") << QStringLiteral("里面");
}

void TestText::convertsChinese() {
    QFETCH(QString, direction);
    QFETCH(QString, text);
    QFETCH(QString, converted);
    const std::optional<chineseconvert::Direction> parsed = chineseconvert::FromName(direction);
    // The name must lead to a direction and the direction back to the same name, so that the two
    // tables cannot drift apart.
    QVERIFY(parsed);
    QCOMPARE(chineseconvert::Name(*parsed), direction);
    const chineseconvert::Converter converter(*parsed);
    // A converter can be made and still be unusable. isValid() has to be asked before convert(),
    // and failure() gives the reason in the form the message needs.
    QVERIFY2(converter.isValid(), qPrintable(textjobwords::Stopped(converter.failure())));
    QCOMPARE(converter.convert(text), converted);
}

// A long text is converted block by block, whole, and stops when asked.
void TestText::convertsLongTextAndStops() {
    const chineseconvert::Converter converter(chineseconvert::Direction::SimplifiedToTraditional);
    const QString line = QStringLiteral("国家\U0002000B后来\n");
    // 7 units a line make 280,002 units with the two at the end. The pair in each line keeps
    // meeting other offsets, and the last line has no break, so a converter that waits for one
    // would lose it.
    const QString text = line.repeated(40000) + QStringLiteral("国家");
    QCOMPARE(converter.convert(text),
             QStringLiteral("國家\U0002000B後來\n").repeated(40000) + QStringLiteral("國家"));
    // 200000 times 国 with no break anywhere: a block cannot wait for the end of a line here, and
    // the count must still come out the same.
    QCOMPARE(converter.convert(QString(200000, QChar(0x56FD))), QString(200000, QChar(0x570B)));
    int asked = 0;
    try {
        // The first ask says go on and the second stop, so the exception shows that the converter
        // asks again after it has started.
        converter.convert(text, [&] { return ++asked > 1; });
        QFAIL("not stopped");
    } catch (const TextJobStopped& stopped) {
        QVERIFY(stopped.cancelled);
    }
    // An unknown name gives an empty optional and no default direction.
    QVERIFY(!chineseconvert::FromName(u"s2x"));
}

// Every kind of line break becomes one '\n', wherever it stands, and the
// text between breaks moves with it.
void TestText::lineBreaksNormalized_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("normalized");
    QTest::newRow("none") << QStringLiteral("风起云涌") << QStringLiteral("风起云涌");
    QTest::newRow("LF only") << QStringLiteral("a\nb\n") << QStringLiteral("a\nb\n");
    QTest::newRow("CR LF") << QStringLiteral("第一章\r\n风起\r\n")
                           << QStringLiteral("第一章\n风起\n");
    // U+2028 and U+2029 count as breaks too, and each becomes a single '\n'.
    QTest::newRow("mixed") << QStringLiteral("a\r\nb\rc\nd\u2028e\u2029f")
                           << QStringLiteral("a\nb\nc\nd\ne\nf");
    // Read from the left: CR, CR LF, LF, CR LF, CR. That makes five breaks. Only a CR directly
    // before an LF joins with it.
    QTest::newRow("runs of breaks")
        << QStringLiteral("\r\r\n\n\r\n\r") << QStringLiteral("\n\n\n\n\n");
    QTest::newRow("CR at the end") << QStringLiteral("ab\r") << QStringLiteral("ab\n");
    QTest::newRow("LF CR is two") << QStringLiteral("a\n\rb") << QStringLiteral("a\n\nb");
}

void TestText::lineBreaksNormalized() {
    QFETCH(QString, text);
    QFETCH(QString, normalized);
    // Changes the string in place. QFETCH made a copy of the row's text, so the row itself is not
    // altered.
    textlines::NormalizeLineBreaks(text);
    QCOMPARE(text, normalized);
}

// A change to chapters is checked against what a book file keeps by bytes
// (a chapter's UTF-8 and the whole book's), and only growth is refused.
void TestText::changeWithinBookFileLimits_data() {
    QTest::addColumn<QString>("before"); // each chapter's text
    QTest::addColumn<int>("chapters");
    QTest::addColumn<QString>("after"); // the new text of every chapter
    QTest::addColumn<int>("index");     // the overrun's chapter, -1 the book, -2 none
    QTest::addColumn<qint64>("bytes");
    const qint64 chapterLimit = chapterfile::kMaxChapterUtf8Bytes;
    // The rows count on the limit being a multiple of 3: then this text has exactly as many bytes
    // as a chapter may have, and one more 'a' gives the limit + 1 expected below.
    const QString atLimit(int(chapterLimit / 3), QChar(0x554A)); // 啊, 3 bytes each
    QTest::newRow("a chapter grows within") << QStringLiteral("a") << 2 << atLimit << -2 << 0LL;
    // Both chapters grow over the limit, and the first of them, index 0, is the one reported.
    QTest::newRow("a chapter grows over")
        << QStringLiteral("a") << 2 << atLimit + QLatin1Char('a') << 0 << chapterLimit + 1;
    // As many units, three times the bytes.
    QTest::newRow("a to 啊, units unchanged")
        << QString(int(chapterLimit / 2), QLatin1Char('a')) << 1
        << QString(int(chapterLimit / 2), QChar(0x554A)) << 0 << 3 * (chapterLimit / 2);
    // 㓆 (3 bytes) is 𠗣 (4 bytes) in traditional.
    QTest::newRow("a wider character")
        << QString(int(chapterLimit / 3), QChar(0x34C6)) << 1
        << QStringLiteral("\U000205E3").repeated(chapterLimit / 3) << 0 << 4 * (chapterLimit / 3);
    // Every chapter within its limit, the book over its own.
    const int many = int(booklimits::kMaxBookFileBytes / chapterLimit) + 1;
    const QString third(int(chapterLimit / 3), QLatin1Char('a'));
    // `many` is one more than the number of full chapters the book's limit has room for, so no
    // chapter is over and the sum is. The 3 added for each chapter are the bytes of its title 章:
    // titles count in the book's size.
    QTest::newRow("the book grows over")
        << third << many << atLimit << -1 << qint64(many) * (chapterLimit + 3); // and 章
    // The book starts over its limit and ends far under it. Making a book smaller has to be
    // allowed, or one that is too large could not be cut down.
    QTest::newRow("the book shrinks") << atLimit << many << third << -2 << 0LL;
}

void TestText::changeWithinBookFileLimits() {
    QFETCH(QString, before);
    QFETCH(int, chapters);
    QFETCH(QString, after);
    QFETCH(int, index);
    QFETCH(qint64, bytes);
    // The chapters share their text's memory: a book's worth costs little.
    std::vector<Chapter> book(size_t(chapters), Chapter{QStringLiteral("章"), before});
    // Pairs of a chapter's index and its new text. All of them are checked as one change, which is
    // how a sum over the book's limit can be seen.
    std::vector<std::pair<int, QString>> texts;
    for (int i = 0; i < chapters; ++i)
        texts.emplace_back(i, after);
    const std::optional<changelimit::Overrun> overrun = changelimit::Check(book, texts, {});
    // -2 stands for no overrun and keeps clear of -1, which is the book as a whole.
    QCOMPARE(overrun ? overrun->index : -2, index);
    if (overrun) {
        QCOMPARE(overrun->bytes, bytes);
        // The limit reported belongs to the thing that is over: the chapter's for an index from 0
        // up, the book's for -1.
        QCOMPARE(overrun->limit,
                 index >= 0 ? chapterfile::kMaxChapterUtf8Bytes : booklimits::kMaxBookFileBytes);
    }
}

void TestText::headings() {
    QFETCH(QString, line);
    QFETCH(HeadingRule::Kind, kind);
    // A rule made without a pattern is the built-in one. The line is passed with its indentation,
    // which the rule has to look past by itself.
    QCOMPARE(HeadingRule().kind(line), kind);
}

void TestText::userPattern() {
    const HeadingRule rule(QStringLiteral("^卷[一二三]"));
    QVERIFY(rule.isValid());
    // The pattern is tied to the start by ^, yet the line starts with a full-width blank. The
    // match therefore begins behind the indentation, and patterns need not allow for it.
    QVERIFY(rule.isHeading(QStringLiteral("　卷一 出山")));
    QVERIFY(!rule.isHeading(QStringLiteral("第一章")));
    // The pattern fits, but the line has 42 characters. A user's pattern does not lift the limit
    // on a heading's length.
    QVERIFY(!rule.isHeading(QStringLiteral("卷一") + QString(40, QChar(0x98CE))));
    // The bracket is not closed. An invalid rule can still be made, and it keeps the pattern as
    // typed, so that the message can show it to the user.
    const HeadingRule bad(QStringLiteral("(第"));
    QVERIFY(!bad.isValid());
    QCOMPARE(bad.expression().pattern(), QStringLiteral("(第"));
    QVERIFY(patternwords::InvalidHeading(bad).startsWith(
        QStringLiteral("标题的正则表达式 (第 无效: ")));

    chaptersplit::Options options;
    // The user's pattern takes the place of the built-in rule and is not added to it, which is why
    // 第一章 不是 ends up in the text of 卷一.
    options.pattern = QStringLiteral("^卷");
    const auto chapters = chaptersplit::SplitText(
        QStringLiteral("卷一\n甲\n第一章 不是\n乙\n卷二\n丙"), QStringLiteral("书"), options);
    QCOMPARE(Titles(chapters), (QStringList{"卷一", "卷二"}));
    QCOMPARE(Texts(chapters), (QStringList{"甲\n第一章 不是\n乙", "丙"}));
}

// A pattern that backtracks without end is stopped within its budget, with
// a message naming it, whether it tells headings or replaces text.
void TestText::runawayPatternStops_data() {
    QTest::addColumn<bool>("replace");
    QTest::newRow("heading pattern") << false;
    QTest::newRow("replacement pattern") << true;
}

void TestText::runawayPatternStops() {
    QFETCH(bool, replace);
    // The a's can be shared out among the turns of the outer group in about 2^37 ways for a run of
    // 38, and the 'b' behind them makes every one fail.
    const QString pattern = QStringLiteral("(a+)+$");
    // The run of a's is on the second line, and the line reported below must be 2. The first line
    // is settled at once and uses up next to nothing.
    const QString text =
        QStringLiteral("第一章\n") + QString(38, QLatin1Char('a')) + QStringLiteral("b\n乙");
    QElapsedTimer timer;
    timer.start();
    try {
        if (replace) {
            QString replaced = text;
            textreplace::ReplaceAll(replaced, {{pattern, QStringLiteral("x")}});
        } else {
            chaptersplit::Options options;
            options.pattern = pattern;
            chaptersplit::SplitText(text, QStringLiteral("书"), options);
        }
        QFAIL("not stopped");
    } catch (const TextJobStopped& stopped) {
        // `cancelled` is for a stop that someone asked for. A spent budget leaves it false, so
        // that the user is told about the pattern.
        QVERIFY(!stopped.cancelled);
        QCOMPARE(stopped.kind, TextJobStopped::Kind::StepBudget);
        QCOMPARE(stopped.pattern, pattern);
        QCOMPARE(stopped.line, qsizetype(2));
    }
    // Unbounded, this would take hours.
    QVERIFY(timer.elapsed() < 5000);

    // The same pattern on lines it settles quickly works as any other.
    BoundedRegex regex(pattern);
    // The limit works on each match and not on the look of the pattern: the same expression gives
    // true and false as it should where few ways have to be tried.
    QVERIFY(regex.matches(QStringLiteral("baaa")));
    QVERIFY(!regex.matches(QStringLiteral("aab")));
}

// The caller's stop ends a split between lines, as Ctrl-C and the dialog's
// cancel need.
void TestText::splitStopsWhenAsked() {
    chaptersplit::Options options;
    int asked = 0;
    // True at the 1000th ask and false at any later one. A job that asked once more after being
    // stopped would go on, and the count would not be 1000 at the end. The text has 20000 lines,
    // so the stop comes long before its end.
    options.stop = [&] { return ++asked == 1000; };
    const QString text = QStringLiteral("第一章\n甲\n").repeated(10000);
    try {
        chaptersplit::SplitText(text, QStringLiteral("书"), options);
        QFAIL("not stopped");
    } catch (const TextJobStopped& stopped) {
        QVERIFY(stopped.cancelled);
    }
    QCOMPARE(asked, 1000);
    asked = 0;
    QString replaced = text;
    QVERIFY_THROWS_EXCEPTION(TextJobStopped,
                             textreplace::ReplaceAll(replaced, {{QStringLiteral("甲"), "乙"}},
                                                     [&] { return ++asked == 1000; }));
    // ReplaceAll works on the caller's string, yet after a stop the string is as it was: a
    // replacement is done whole or not at all.
    QCOMPARE(replaced, text);
}

// A pattern that takes a little less than one match's budget at each of
// thousands of places on one line (cubic in the line) is stopped by the
// line's budget, naming the pattern and the line, whether it replaces or
// finds; on short lines it works as any other.
void TestText::longLineRunawayStops_data() {
    QTest::addColumn<bool>("replace");
    QTest::newRow("replace") << true;
    QTest::newRow("find all") << false;
}

void TestText::longLineRunawayStops() {
    QFETCH(bool, replace);
    // At each place .*.* tries every way to divide the rest of the line while it looks for an x,
    // which costs about the square of what is left. It finds none, the second branch takes one
    // 'a', and the same begins again one character on.
    const QString pattern = QStringLiteral("(.*.*)x|a");
    const QString text =
        QStringLiteral("甲\n") + QString(3000, QLatin1Char('a')) + QStringLiteral("\n乙");
    const TextSearch search({pattern, true, true});
    std::vector<SearchHit> hits;
    try {
        if (replace) {
            QString replaced = text;
            textreplace::ReplaceAll(replaced, {{pattern, QStringLiteral("b")}});
        } else {
            search.FindAll(text, 0, hits);
        }
        QFAIL("not stopped");
    } catch (const TextJobStopped& stopped) {
        QVERIFY(!stopped.cancelled);
        // LineBudget and not StepBudget: each single match stays within its own allowance, and
        // only their sum over the line is too much.
        QCOMPARE(stopped.kind, TextJobStopped::Kind::LineBudget);
        QCOMPARE(stopped.line, qsizetype(2));
        QVERIFY2(textjobwords::Stopped(stopped).startsWith(
                     QStringLiteral("第 2 行: 正则表达式 (.*.*)x|a 回溯太多")),
                 qPrintable(textjobwords::Stopped(stopped)));
    }

    QString shortLines = QStringLiteral("aaa\nax");
    // Three matches of one 'a' in the first line. In the second the first branch takes "ax" whole,
    // which is one match, and so four in all and a single 'b' there.
    QCOMPARE(textreplace::ReplaceAll(shortLines, {{pattern, QStringLiteral("b")}}), 4);
    QCOMPARE(shortLines, QStringLiteral("bbb\nb"));
    // The stopped search may have left hits behind, since it adds to the list it is given.
    hits.clear();
    search.FindAll(QString(200, QLatin1Char('a')), 0, hits);
    QCOMPARE(hits.size(), size_t(200));
}

// A stop is heeded in the middle of one long line, not only between lines:
// the caller's own (the dialog's 取消) and the job stop bound to the thread
// (Ctrl-C, a new search, 退出).
void TestText::stopHeededWithinLine_data() {
    QTest::addColumn<bool>("jobStop");
    QTest::addColumn<bool>("replace");
    QTest::newRow("caller's stop, find all") << false << false;
    QTest::newRow("caller's stop, replace") << false << true;
    QTest::newRow("job stop, find all") << true << false;
    QTest::newRow("job stop, replace") << true << true;
}

void TestText::stopHeededWithinLine() {
    QFETCH(bool, jobStop);
    QFETCH(bool, replace);
    // This pattern would run into the line's budget if nothing else ended it. The check of
    // `cancelled` below tells the two kinds of stop apart.
    const QString pattern = QStringLiteral("(.*.*)x|a");
    // One line: whatever stops it stops it within the line.
    const QString text(3000, QLatin1Char('a'));
    CJobStop job;
    int asked = 0;
    std::function<bool()> stop;
    // The job is told to stop before the work begins and `stop` stays empty, so in these rows
    // nothing but the thread's job can end the run.
    if (jobStop)
        job.Stop();
    else // The ask before the line says go on, the next one (within it) stop.
        stop = [&asked] { return ++asked > 1; };
    // Binds the job to this thread while the scope lives. It is declared after `job` and so goes
    // first, and no thread is left bound to a job that is gone. The caller's rows bind none.
    const CJobStopScope scope(jobStop ? &job : nullptr);
    try {
        if (replace) {
            QString replaced = text;
            textreplace::ReplaceAll(replaced, {{pattern, QStringLiteral("b")}}, stop);
        } else {
            std::vector<SearchHit> hits;
            TextSearch({pattern, true, true}).FindAll(text, 0, hits, stop);
        }
        QFAIL("not stopped");
    } catch (const TextJobStopped& stopped) {
        QVERIFY2(stopped.cancelled, qPrintable(textjobwords::Stopped(stopped)));
    }
    // Two asks: one before the line and one within it. More would mean the work went on after the
    // stop. Job stops do not pass through this counter.
    if (!jobStop)
        QCOMPARE(asked, 2);
}

void TestText::splitsByHeadings() {
    // Holds the usual cases together: lines in front of the first heading, blank lines around the
    // text, a sentence that mentions 第一章, and a heading directly followed by the next one.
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
    // CR LF has become '\n', and the blank lines at both ends of a chapter are gone while the
    // indentation stays. 第二章 has nothing under it and is kept with an empty text, so no heading is
    // lost.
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

// Volume headings in the three modes: never an empty chapter unless asked,
// and a volume's own text is never lost.
void TestText::volumeHeadings_data() {
    QTest::addColumn<chaptersplit::VolumeHeadings>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QStringList>("texts");
    using chaptersplit::VolumeHeadings;
    // The first volume has just a blank line under it, the second a sentence of its own. That
    // difference decides what happens to each in the modes that do not keep every volume.
    const QString novel = QStringLiteral("第一卷 夜雨\n\n第一章 风起\n甲\n第二章 云涌\n乙\n"
                                         "第二卷 江湖\n卷首语。\n第三章 雪\n丙\n");
    // 第一卷 goes in front of the next chapter's title and of no later one. 第二卷 has text, so it
    // becomes a chapter by itself and is not repeated in front of 第三章.
    QTest::newRow("prefix") << VolumeHeadings::Prefix << novel
                            << QStringList{"第一卷 夜雨 第一章 风起", "第二章 云涌", "第二卷 江湖",
                                           "第三章 雪"}
                            << QStringList{"甲", "乙", "卷首语。", "丙"};
    // The one mode here that turns an empty volume into a chapter, with an empty text.
    QTest::newRow("chapter") << VolumeHeadings::Chapter << novel
                             << QStringList{"第一卷 夜雨", "第一章 风起", "第二章 云涌",
                                            "第二卷 江湖", "第三章 雪"}
                             << QStringList{"", "甲", "乙", "卷首语。", "丙"};
    // Drops a volume heading only when nothing stands under it. With text below, the heading is
    // needed as that text's title and stays.
    QTest::newRow("drop") << VolumeHeadings::Drop << novel
                          << QStringList{"第一章 风起", "第二章 云涌", "第二卷 江湖", "第三章 雪"}
                          << QStringList{"甲", "乙", "卷首语。", "丙"};
    QTest::newRow("prefix: two volumes in a row, preface kept")
        << VolumeHeadings::Prefix << QStringLiteral("序\n第一部\n第一卷\n第一章\n甲")
        << QStringList{"前言", "第一部 第一卷 第一章"} << QStringList{"序", "甲"};
    // The joined title would have 4 + 30 + 5 + 30 = 69 characters. It is cut from the end, so the
    // volume's part survives whole before the chapter's.
    QTest::newRow("prefix: cut to the title limit")
        << VolumeHeadings::Prefix
        << QStringLiteral("第一卷 ") + QString(30, QChar(0x96E8)) + QStringLiteral("\n第一章 ") +
               QString(30, QChar(0x98CE)) + QStringLiteral("\n甲")
        << QStringList{(QStringLiteral("第一卷 ") + QString(30, QChar(0x96E8)) +
                        QStringLiteral(" 第一章 ") + QString(30, QChar(0x98CE)))
                           .left(chaptersplit::kMaxJoinedTitle)}
        << QStringList{"甲"};
    // No chapter follows that could take the heading as its prefix, so it is kept as a chapter
    // with an empty text.
    QTest::newRow("prefix: a volume at the end stays")
        << VolumeHeadings::Prefix << QStringLiteral("第一章\n甲\n第二卷 待续\n")
        << QStringList{"第一章", "第二卷 待续"} << QStringList{"甲", ""};
    // Dropping both would leave a book without chapters. The whole text then comes back under the
    // file's name, with the inner blank line kept and the last break gone.
    QTest::newRow("drop: only volumes, the whole text")
        << VolumeHeadings::Drop << QStringLiteral("第一卷\n\n第二卷\n") << QStringList{"书"}
        << QStringList{"第一卷\n\n第二卷"};
    QTest::newRow("drop: a volume's text is a chapter")
        << VolumeHeadings::Drop << QStringLiteral("第一卷\n甲") << QStringList{"第一卷"}
        << QStringList{"甲"};
    // 第一章 完 looks much like a new heading. Taken for one, it would make an extra chapter with no
    // text.
    QTest::newRow("end marks stay in their chapter")
        << VolumeHeadings::Prefix
        << QStringLiteral("第一章 起\n甲\n第一章 完\n第二章 承\n乙\n第二章（完）")
        << QStringList{"第一章 起", "第二章 承"}
        << QStringList{"甲\n第一章 完", "乙\n第二章（完）"};
}

void TestText::volumeHeadings() {
    QFETCH(chaptersplit::VolumeHeadings, mode);
    QFETCH(QString, text);
    QFETCH(QStringList, titles);
    QFETCH(QStringList, texts);
    chaptersplit::Options options;
    options.volumeHeadings = mode;
    const auto chapters = chaptersplit::SplitText(text, QStringLiteral("书"), options);
    QCOMPARE(Titles(chapters), titles);
    QCOMPARE(Texts(chapters), texts);
}

void TestText::splitModes_data() {
    QTest::addColumn<chaptersplit::Mode>("mode");
    QTest::addColumn<int>("chars");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QStringList>("texts");
    // Paragraphs of 4, 2, 6 and 1 characters. Counted without the breaks, they end at 4, 6, 12 and
    // 13.
    const QString paragraphs = QStringLiteral("一二三四\n五六\n七八九十甲乙\n丙");
    // With the mark at 5, the ends at 4 and 6 are equally near and the later one is taken. The
    // next part starts at 6 with its mark at 11 and ends at 12; 丙 is what remains.
    QTest::newRow("size: nearest paragraph end after the mark")
        << chaptersplit::Mode::Size << 5 << paragraphs << QStringList{"书 (1)", "书 (2)", "书 (3)"}
        << QStringList{"一二三四\n五六", "七八九十甲乙", "丙"};
    // The first mark is at 3 and no paragraph ends before it, so the part ends at 4. From there
    // the mark is at 7, where the end at 6 is nearer than the one at 12, and 五六 stands alone. A
    // paragraph is not cut to meet the size.
    QTest::newRow("size: before the mark when nearer, after when none before")
        << chaptersplit::Mode::Size << 3 << paragraphs
        << QStringList{"书 (1)", "书 (2)", "书 (3)", "书 (4)"}
        << QStringList{"一二三四", "五六", "七八九十甲乙", "丙"};
    // A number is added only when there is more than one part.
    QTest::newRow("size: one part keeps the name") << chaptersplit::Mode::Size << 5000 << paragraphs
                                                   << QStringList{"书"} << QStringList{paragraphs};
    QTest::newRow("size: headings are text")
        << chaptersplit::Mode::Size << 5000 << QStringLiteral("第一章\n甲") << QStringList{"书"}
        << QStringList{"第一章\n甲"};
    // No headings are looked for, and the 0 for the size plays no part. Blank lines go at both
    // ends of the text but not within it.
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
    // Each paragraph carries its own number, so a part's last line can be looked up in the list
    // without mistaking one paragraph for another. The lengths differ to keep the cuts from
    // falling at regular places.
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
    // Leaves out the first and the last chapter, which are short and were not cut; what lies
    // between are the parts of 第二章.
    for (size_t i = 1; i + 1 < chapters.size(); ++i) {
        QVERIFY(chapterfile::Encode(chapters[i].text).size() <= chapterfile::kMaxChapterBytes);
        // The last line of a part has to be a complete paragraph. A cut in the middle of one would
        // leave a piece that is not in the list.
        QVERIFY(paragraphs.contains(chapters[i].text.section(QLatin1Char('\n'), -1)));
        parts << chapters[i].text;
    }
    // The break at which a part was cut is in neither of its neighbours, so joining with '\n'
    // gives back the body. Inside a single line it is different: there the parts join with nothing
    // between them.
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
    // What fits by size would end somewhere in a sentence. The cut went back to the last 。 before
    // it.
    QVERIFY(chapters[0].text.endsWith(QStringLiteral("。")));
    QCOMPARE(chapters[0].text + chapters[1].text, line);

    // A chapter within the limit stays as it is, title and all.
    const QString fits(chapterfile::kMaxChapterBytes / 2, QChar(0x4E2D));
    // 中 takes two bytes in the stored form, so this text fills the limit exactly. The limit itself
    // is allowed, and one more character, tested below, is too much.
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
    // A group of three units first and one of four after it, so that the pairs start at odd and at
    // even offsets. A cut placed by size then meets the middle of a pair in one part or another.
    QTest::newRow("four-byte pairs at every offset")
        << (zhong + pair).repeated(100000) + (zhong + zhong + pair).repeated(50000);
    QTest::newRow("pairs only") << pair.repeated(120000);
    // 2^20 is 1,048,576. Take away the 2 for "ab", and 1,048,574 is 349,524 groups of three and 2
    // over. The unit at that place is therefore the second half of a pair, whose first half ends
    // the block before it.
    QTest::newRow("a pair across the edge of a converted block (2^20)")
        << QStringLiteral("ab") + (zhong + pair).repeated(350000);
    // CR, U+2028 and U+2029 inside the line. The reference treats them as any other character, so
    // the linear cut may neither cut at them nor change them.
    QTest::newRow("breaks inside the line")
        << (QString(300, QChar(0x4E2D)) + QStringLiteral("\r") + QString(200, u'a') +
            QChar(0x2028) + QStringLiteral("乙") + QChar(0x2029))
               .repeated(900);
    // The first half is followed by 'a' and the second half comes after 'b', so they do not form a
    // pair. The cut has to carry them along as they are, and count them as the encoder does.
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
    // A fixed start gives the same text in each run, so a failure can be repeated.
    quint32 seed = 17;
    while (mixed.size() < 700000) {
        seed = seed * 1103515245u + 12345u;
        // The low bits of such a generator repeat after a short while; the shift leaves them out.
        // The multiplication wraps at 2^32, which unsigned numbers do by rule.
        qsizetype at = (seed >> 8) % alphabet.size();
        // The index counts units and may fall on the second half of a pair. One step back gives
        // its first half, and the line below then takes both.
        if (alphabet[at].isLowSurrogate())
            --at;
        mixed += alphabet.mid(at, alphabet[at].isHighSurrogate() ? 2 : 1);
    }
    QTest::newRow("mixed") << mixed;
}

void TestText::cutsLongLineAsBefore() {
    QFETCH(QString, line);
    const QStringList expected = FormerCut(line);
    // More than two parts means at least two cuts, so the state carried from one cut to the next
    // is tested too.
    QVERIFY(expected.size() > 2);
    const auto chapters = chapterlimit::FitChapters({{QStringLiteral("长"), line}});
    QCOMPARE(Texts(chapters), expected);
    // The parts are numbered from 1, so the last title gives their number.
    QCOMPARE(chapters.back().title, QStringLiteral("长 (%1)").arg(expected.size()));
    for (const Chapter& chapter : chapters)
        QVERIFY(chapterfile::Encode(chapter.text).size() <= chapterfile::kMaxChapterBytes);
}

// The cut of a long line asks whether to stop at every piece, and a stop
// ends the split as a cancel.
void TestText::longCutStops() {
    // Two bytes a character make ten times the limit. With no sentence mark the cuts do not move
    // back, each part is full, and exactly ten come out.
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
    // Stays true from the third ask on, so the stop holds however often it is asked on the way
    // out.
    options.stop = [&] { return ++asked >= 3; };
    QVERIFY_THROWS_EXCEPTION(TextJobStopped,
                             chaptersplit::SplitText(line, QStringLiteral("长"), options));
}

void TestText::cleanUp_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("join");
    QTest::addColumn<bool>("dropBlank");
    QTest::addColumn<bool>("trimIndent");
    QTest::addColumn<QString>("cleaned");
    // Wrapped in the middle of sentences. The line 伤 has no sentence mark at its end, but an
    // indented line follows, and the indent says that a new paragraph begins.
    const QString wrapped = QStringLiteral("　　他走进森林，看见\n"
                                           "一只小鸟。它受了\n"
                                           "伤\n"
                                           "　　“你好！”\n"
                                           "\n"
                                           "第二章 归来\n"
                                           "　　他回家了");
    // The heading joins with neither side, although it has no sentence mark at its end and its
    // neighbours could run on.
    QTest::newRow("join hard-wrapped lines")
        << wrapped << true << false << false
        << QStringLiteral("　　他走进森林，看见一只小鸟。它受了伤\n　　“你好！”\n\n第二章 归来\n"
                          "　　他回家了");
    // Between Latin words a blank takes the place of the break, where Chinese lines are joined
    // with nothing. "night." ends a sentence and keeps its break; the comma does not.
    QTest::newRow("join Latin words with a blank")
        << QStringLiteral("It was a dark and\nstormy night.\nThe end,\nalmost") << true << false
        << false << QStringLiteral("It was a dark and stormy night.\nThe end, almost");
    // A line with just a full-width blank counts as blank. The break at the end goes too, so the
    // result ends with its last line.
    QTest::newRow("drop blank lines")
        << QStringLiteral("\n甲\n　\n\n乙\n") << false << true << false << QStringLiteral("甲\n乙");
    QTest::newRow("trim indentation") << QStringLiteral("　　甲\n  乙\n丙") << false << false
                                      << true << QStringLiteral("甲\n乙\n丙");
    // The joining has to see the indentation before it is trimmed. In the other order 伤 would run
    // into “你好！”, because nothing would show the new paragraph.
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
    // The rule is handed in because lines that are headings must not be joined, and what a heading
    // is depends on the book's rule.
    QCOMPARE(textcleanup::CleanUp(text, options, HeadingRule()), cleaned);
}

// A novel hard-wrapped at 36 columns (18 Chinese characters) by a site:
// the join learns the width and joins a full line whatever ends it (。
// too), but not before an indented line, a blank line or a heading.
void TestText::joinsAtLearnedWrapWidth() {
    QStringList paragraphs;
    QString expected;
    for (int i = 0; i < 12; ++i) {
        // 40 to 51 characters, sentence ends at the wrap now and then.
        QString paragraph = QString(17, QChar(0x4E2D)) + QStringLiteral("。") +
                            QString(20 + i, QChar(0x6587)) + QStringLiteral("。");
        paragraphs << QStringLiteral("　　") + paragraph;
    }
    QString wrapped;
    for (const QString& paragraph : paragraphs) {
        // Each paragraph has 41 to 52 characters with its indent, so it makes two full lines of 18
        // and a shorter rest.
        for (qsizetype at = 0; at < paragraph.size(); at += 18)
            wrapped += paragraph.mid(at, 18) + QLatin1Char('\n');
    }
    // A full line directly under a heading, and nothing after it. Its width says that it goes on,
    // but the heading above must not be drawn into it and there is no line below to join.
    wrapped += QStringLiteral("第二章 归来\n") + QString(18, QChar(0x5C3E)) + QStringLiteral("\n");
    // The width is counted in columns, and a Chinese character takes two: 18 characters are 36.
    QCOMPARE(textcleanup::LearnWrapWidth(wrapped), 36);
    textcleanup::Options options;
    options.joinLines = true;
    const QString joined = textcleanup::CleanUp(wrapped, options, HeadingRule());
    QCOMPARE(joined, paragraphs.join(QLatin1Char('\n')) + QStringLiteral("\n第二章 归来\n") +
                         QString(18, QChar(0x5C3E)) + QStringLiteral("\n"));
    // The split learns the width from the whole file, not each chapter.
    chaptersplit::Options split;
    split.cleanUp.joinLines = true;
    const auto chapters = chaptersplit::SplitText(wrapped, QStringLiteral("书"), split);
    // The paragraphs stand in front of the first heading and so form the first chapter. Its last
    // break is gone, which is why the joined list is compared without one.
    QCOMPARE(Texts(chapters).first(), paragraphs.join(QLatin1Char('\n')));
}

void TestText::learnsWrapWidth_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    const QString full(20, QChar(0x4E2D)); // 40 columns
    // Lines of 116 and 180 columns, ten of each. They are long paragraphs and not a site's
    // wrapping, so no width is learned even though both lengths come again and again.
    QTest::newRow("unwrapped paragraphs") << (QString(57, QChar(0x4E2D)) + QStringLiteral("。\n") +
                                              QString(90, QChar(0x6587)) + QStringLiteral("\n"))
                                                 .repeated(10)
                                          << 0;
    // Twenty characters fill 40 columns, but after an 'a' only 19 fit, because a wide character
    // cannot use the one column left. Lines of 39 are therefore full lines of a width of 40.
    QTest::newRow("wide characters wrap one column short")
        << (full + QLatin1Char('\n') + QStringLiteral("a") + full.chopped(1) +
            QStringLiteral("\n短。\n"))
               .repeated(10)
        << 40;
    QTest::newRow("Latin text at 72")
        << (QString(72, QLatin1Char('x')) + QStringLiteral("\nend.\n")).repeated(10) << 72;
    // Three equal lines may be chance, and a wrong width would join lines that belong apart.
    QTest::newRow("too few lines") << (full + QStringLiteral("\n")).repeated(3) << 0;
    // Half of the lines have 80 columns. A text wrapped at 40 would have none that long, so 40 is
    // not its width.
    QTest::newRow("many lines past it")
        << (full + QStringLiteral("\n") + full + full + QStringLiteral("\n")).repeated(10) << 0;
}

void TestText::learnsWrapWidth() {
    QFETCH(QString, text);
    QFETCH(int, width);
    QCOMPARE(textcleanup::LearnWrapWidth(text), width);
}

void TestText::findsBookInfo_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("author");
    QTest::newRow("both on one line")
        << QStringLiteral("《青云志异》 作者：张三\r\n\r\n第一章") << "青云志异"
        << "张三";
    // The full-width blank ends the author's name, while the plain blank within it is part of the
    // name. What follows belongs to another field.
    QTest::newRow("author on its own line, ASCII colon, more after it")
        << QStringLiteral("\n书名：《夜雨》\n作者: 李 四　状态：完结\n") << "夜雨"
        << "李 四";
    QTest::newRow("no 《》: the file's name") << QStringLiteral("第一章\n甲") << "小说.part1"
                                              << "";
    // An empty 《》 gives no name, so the file's name is used. 作者 inside a sentence is no label, and
    // the words behind it are not taken for an author.
    QTest::newRow("empty 《》 and a sentence about an author")
        << QStringLiteral("《》\n他是这本书的作者。\n") << "小说.part1"
        << "";
    // As many breaks as lines are looked at, which puts 《迟到》 on the first line that is no longer
    // read.
    QTest::newRow("《》 past the first lines")
        << QStringLiteral("\n").repeated(bookinfo::kHeadLines) + QStringLiteral("《迟到》")
        << "小说.part1"
        << "";
}

void TestText::findsBookInfo() {
    QFETCH(QString, text);
    QFETCH(QString, name);
    QFETCH(QString, author);
    const bookinfo::Found found =
        bookinfo::FindBookInfo(text, QStringLiteral("/书/小说.part1.txt"));
    QCOMPARE(found.name, name);
    QCOMPARE(found.author, author);
    // Without an author the comment is empty and not a label with nothing behind it.
    QCOMPARE(bookinfo::AuthorComment(found.author),
             author.isEmpty() ? QString() : QStringLiteral("作者：") + author);
}

void TestText::replaces_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("pairs"); // pattern, replacement, …
    QTest::addColumn<QString>("replaced");
    QTest::addColumn<int>("count");
    // The second pair works on what the first has made: 第1回 comes from the first and becomes 第1节
    // by the second. Two matches for each pair make four.
    QTest::newRow("groups, in order") << QStringLiteral("第1章\r\n甲乙\r\n第2章")
                                      << QStringList{"第(\\d+)章", "第$1回", "回", "节"}
                                      << QStringLiteral("第1节\r\n甲乙\r\n第2节") << 4;
    // The text is worked on line by line. The blanks at the end of both lines and at the start of
    // the first make three matches, and the CR of CR LF does not count as a blank of the line.
    QTest::newRow("anchors are a line's; CR LF kept")
        << QStringLiteral("  甲  \r\n乙  \n") << QStringList{"\\s+$", "", "^\\s+", ""}
        << QStringLiteral("甲\r\n乙\n") << 3;
    QTest::newRow("no line break is ever matched")
        << QStringLiteral("甲\n\n乙") << QStringList{"\\s", "_"} << QStringLiteral("甲\n\n乙") << 0;
    // The match is 价格5. In the replacement $$ stands for one $ and $1 for the digit, and 元 is
    // outside the match and stays.
    QTest::newRow("$$ and Unicode classes")
        << QStringLiteral("价格5元") << QStringList{"\\p{Han}+(\\d)", "$$$1"}
        << QStringLiteral("$5元") << 1;
}

void TestText::replaces() {
    QFETCH(QString, text);
    QFETCH(QStringList, pairs);
    QFETCH(QString, replaced);
    QFETCH(int, count);
    std::vector<textreplace::Replacement> replacements;
    // Takes the list two by two; a pattern left without its partner at the end is not used.
    for (qsizetype i = 0; i + 1 < pairs.size(); i += 2)
        replacements.push_back({pairs[i], pairs[i + 1]});
    QCOMPARE(textreplace::ReplaceAll(text, replacements), qsizetype(count));
    QCOMPARE(text, replaced);

    // A replacement that names a group the pattern lacks is refused, the
    // text untouched.
    QString kept = QStringLiteral("甲乙");
    // The pattern has no ninth group. That is found out before anything is changed, since the text
    // is compared whole afterwards.
    QVERIFY_THROWS_EXCEPTION(TextJobStopped,
                             textreplace::ReplaceAll(kept, {{QStringLiteral("甲"), "$9"}}));
    QCOMPARE(kept, QStringLiteral("甲乙"));
}

void TestText::exportFormat() {
    const std::vector<Chapter> chapters{{QStringLiteral("第一章 甲"), QStringLiteral("一\n二")},
                                        {QStringLiteral("第二章"), QString()},
                                        {QStringLiteral("第三章"), QStringLiteral("三")}};
    // Each chapter is a title line, its text and a break, with an empty line before the next
    // chapter. For the empty second chapter that makes three breaks in a row after the title.
    // Nothing but its own break follows the last text.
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
    // Made only in the row that needs a mount. Declared after `folder`, it is destroyed first, so
    // the file system is gone from the folder before the folder is removed.
    std::optional<SmallFileSystem> small;
    // emplace() returns the new object, so mounting and asking are one step. In the other row &&
    // stops before it and nothing is mounted.
    if (tmpfs && !small.emplace(dir, 64).isMounted())
        QSKIP("no small file system can be mounted here");
    const QString path = dir + QStringLiteral("/书.txt");
    const std::vector<Chapter> earlier{{QStringLiteral("第一章"), QStringLiteral("旧的正文")}};
    textexport::WriteExport(path, earlier, textexport::Encoding::Utf8);
    // Readable by the group and by no one else, a set that can be recognised again at the end when
    // the file has been replaced.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    const QByteArray before = ReadFileBytes(path);

    // 300 KB: more than the file system holds, or than the process may write.
    const std::vector<Chapter> large{{QStringLiteral("第一章"), QString(100000, QChar(0x4E2D))}};
    rlimit limit{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    // A copy from before the change, for setting the limit back. Only the soft limit is lowered
    // below; a lowered hard limit could not be raised again without privileges.
    const rlimit unlimited = limit;
    if (!tmpfs) {
        // A write over the limit sends this signal, which by default ends the process. Ignored, it
        // lets the write fail with an error that the export can report.
        std::signal(SIGXFSZ, SIG_IGN);
        limit.rlim_cur = 64 * 1024;
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    // A failed check leaves the function at once, and the low limit would then make later tests
    // fail as well. The guard sets it back on each way out.
    auto lift = qScopeGuard([&] { ::setrlimit(RLIMIT_FSIZE, &unlimited); });
    try {
        textexport::WriteExport(path, large, textexport::Encoding::Utf8);
        QFAIL("the export was written");
    } catch (const CFileException& error) {
        // Both rows expect the same cause, although one runs out of space and the other out of
        // allowance. The file named is the target and not any file used on the way.
        QCOMPARE(error.m_cause, CFileException::diskFull);
        QCOMPARE(error.m_strFileName, path);
    }
    // Set back here and not at the end, so the checks and exports that follow run without the
    // limit. The guard is dismissed because its work is done by hand.
    lift.dismiss();
    ::setrlimit(RLIMIT_FSIZE, &unlimited);
    QCOMPARE(ReadFileBytes(path), before);
    // Hidden and system entries are included, so a half-written file left behind under a hidden
    // name would be seen.
    const auto entries = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    QCOMPARE(QDir(dir).entryList(entries), QStringList{"书.txt"});

    // What fits takes its place with the earlier file's permissions; written
    // through a link, the link stays and leads to it.
    const QString link = dir + QStringLiteral("/link.txt");
    // The link leads to the file by its full path. Replacing whatever stands under the given name
    // would put a plain file in the link's place and leave the old text in the file.
    QVERIFY(QFile::link(path, link));
    const std::vector<Chapter> later{{QStringLiteral("第一章"), QStringLiteral("新的正文")}};
    textexport::WriteExport(link, later, textexport::Encoding::Utf8);
    QCOMPARE(ReadFileBytes(path), textexport::ExportText(later, textexport::Encoding::Utf8));
    QVERIFY(QFileInfo(link).isSymLink());
    // Qt also reports what the current user may do, next to the owner's rights. These bits depend
    // on who runs the test and are taken out before comparing.
    const auto mode =
        QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    QCOMPARE(mode, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    QCOMPARE(QDir(dir).entryList(entries), (QStringList{"link.txt", "书.txt"}));
}

void TestText::exportThenImportRoundTrip_data() {
    // The expected encoding in the test follows from this value, and the import is given no name,
    // so each file has to be detected from its bytes.
    QTest::addColumn<textexport::Encoding>("encoding");
    QTest::newRow("UTF-8") << textexport::Encoding::Utf8;
    QTest::newRow("GB18030") << textexport::Encoding::Gb18030;
}

// A book titled by headings comes back with the same titles and texts.
void TestText::exportThenImportRoundTrip() {
    QFETCH(textexport::Encoding, encoding);
    // Picks what could go wrong on the way back: a blank line inside a text, speech that opens a
    // line, an empty chapter, a four-byte character in a title, and a line that holds "Chapters"
    // and 第一次 without being a heading.
    const std::vector<Chapter> book{
        {QStringLiteral("序章 缘起"), QStringLiteral("　　很久以前。\n\n　　有一座山。")},
        {QStringLiteral("第一章 下山"), QStringLiteral("　　他下山了。\n“走吧！”他说。")},
        {QStringLiteral("第二章"), QString()},
        {QStringLiteral("第三章 \U0002000B"), QStringLiteral("Chapters and 第一次 lines.")},
        {QStringLiteral("番外 后日谈"), QStringLiteral("　　完。")}};
    const QByteArray file = textexport::ExportText(book, encoding);
    const textdecode::Result read = textdecode::DecodeText(file, QStringLiteral("book.txt"));
    QVERIFY2(read.ok(), qPrintable(textfilewords::Refusal(read.refusal)));
    QCOMPARE(read.encoding,
             QByteArray(encoding == textexport::Encoding::Utf8 ? "UTF-8" : "GB18030"));
    // The empty line that the export puts between chapters is dropped again by the split, while
    // the one inside the first text stays. Default options are used, so no clean-up alters the
    // texts.
    const auto chapters = chaptersplit::SplitText(read.text, QStringLiteral("book"), {});
    QCOMPARE(Titles(chapters), Titles(book));
    QCOMPARE(Texts(chapters), Texts(book));
}

// Makes a main() with a core application and no window system, so the tests run where there is no
// display.
QTEST_GUILESS_MAIN(TestText)
#include "tst_text.moc"
