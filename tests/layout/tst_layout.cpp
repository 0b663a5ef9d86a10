/*
 * Checks the desktop's line breaking and paging against the reader's Java classes by laying out
 * the same texts on both sides and comparing the results as strings. Cases are collected first and
 * sent to a single java run by ReaderDump; its output lines are matched to the cases by index, so
 * order and count must agree. Dump builds the desktop's string straight from
 * linebreak::NextLineOf, while DumpPages reads it out of a finished PageLayout. The remaining
 * tests compare PhoneScreen, PageLayout and PhoneFont with fixed numbers and need no Java.
 */
#include "LineBreak.h"
#include "PageLayout.h"
#include "PhoneFont.h"
#include "PhoneScreen.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// One text laid out on both sides.
struct Case {
    QString name;
    QString text;
    // An index below PhoneFont::kSizeCount; it also picks the table in the widths file, which is
    // written in the same order.
    int textSize;
    int width;
    // At least 1, as Dump takes a remainder by it.
    int linesPerPage;
};

// The desktop's layout as the reader's dump prints it: page starts (the
// last the length), "|", every line's start.
QString Dump(const Case& c) {
    PhoneFont font(c.textSize);
    QStringList pages;
    QStringList lines;
    int line = 0;
    // Ends only if NextLineOf returns a position past `at` each time, even at width 1; the same
    // position again would loop forever.
    for (int at = 0; at < c.text.size(); ++line) {
        if (line % c.linesPerPage == 0)
            pages << QString::number(at);
        lines << QString::number(at);
        at = linebreak::NextLineOf(c.text, at, c.width, font);
    }
    // An empty text has no lines but still one page, so it dumps as "0 0 |".
    if (pages.isEmpty())
        pages << QStringLiteral("0");
    pages << QString::number(c.text.size());
    // With line starts 0, 5 and 9, two lines a page and a length of 12, this gives "0 9 12 | 0 5
    // 9".
    return pages.join(QLatin1Char(' ')) + QStringLiteral(" |") +
           (lines.isEmpty() ? QString() : QLatin1Char(' ') + lines.join(QLatin1Char(' ')));
}

// The same through PageLayout, the preview's form of it.
QString DumpPages(const QString& text, const PhoneScreen& screen) {
    const PageLayout layout(text, screen);
    QStringList pages;
    // Runs one past the last page on purpose: pageStart(pageCount()) has to be the text's length
    // to match the reader's last page number.
    for (int p = 0; p <= layout.pageCount(); ++p)
        pages << QString::number(layout.pageStart(p));
    QStringList lines;
    for (int l = 0; l < layout.lineCount(); ++l)
        lines << QString::number(layout.lineStart(l));
    return pages.join(QLatin1Char(' ')) + QStringLiteral(" |") +
           (lines.isEmpty() ? QString() : QLatin1Char(' ') + lines.join(QLatin1Char(' ')));
}

// The reader's layout of every case, from its own classes on the JDK.
QStringList ReaderDump(const QList<Case>& cases) {
    // Deletes the widths file when it goes out of scope, so it must outlive the java run below.
    QTemporaryDir dir;
    QFile widths(dir.filePath(QStringLiteral("widths")));
    // Both failure paths return an empty list, which the callers catch by comparing sizes before
    // they index it.
    if (!widths.open(QIODevice::WriteOnly))
        return {};
    for (int size = 0; size < PhoneFont::kSizeCount; ++size) {
        const PhoneFont font(size);
        QByteArray table(65536, '\0');
        // One byte per UTF-16 unit, so a width must fit in 0 to 255. The width of unit u at size s
        // is at byte s * 65536 + u: 'A' (65) at size 1 is at 65601.
        for (int unit = 0; unit < 65536; ++unit)
            table[unit] = char(font.charWidth(char16_t(unit)));
        widths.write(table);
    }
    // Flushes the buffered tables to disk before java opens the file.
    widths.close();
    QByteArray input;
    for (const Case& c : cases) {
        // One line a case: "1 124 10 4e004e8c" is 一二 at size 1, width 124, 10 lines a page. Hex
        // keeps the text's own line breaks from splitting the line and carries lone surrogates
        // unchanged.
        input += QByteArray::number(c.textSize) + ' ' + QByteArray::number(c.width) + ' ' +
                 QByteArray::number(c.linesPerPage) + ' ';
        // Four digits for every unit, with no separator between them, so a line feed has to go as
        // 000a.
        for (QChar unit : c.text)
            input += QByteArray::number(unit.unicode(), 16).rightJustified(4, '0');
        input += '\n';
    }
    QProcess java;
    java.start(QStringLiteral(VELLIX_JAVA),
               {QStringLiteral("-cp"), QStringLiteral(VELLIX_LAYOUT_CLASSPATH),
                QStringLiteral("com.pelmo.ebook.LayoutDump"), widths.fileName()});
    java.write(input);
    // Takes effect once the queued input is written; the tool then sees the end of its input.
    java.closeWriteChannel();
    if (!java.waitForFinished(120000) || java.exitCode() != 0) {
        qWarning() << java.readAllStandardError();
        return {};
    }
    // Drops the empty part after the last line feed. No case is lost by it, as even an empty text
    // has to give "0 0 |".
    return QString::fromLatin1(java.readAllStandardOutput())
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString Repeat(const QString& s, int n) {
    return s.repeated(n);
}

// Texts that reach every rule, and the edges of the reader's 512-unit look-ahead.
QList<QPair<QString, QString>> Texts() {
    const QString cjk =
        QStringLiteral("第一章 风起\n天色渐暗，城门外的官道上，一骑快马疾驰而来。马上的人"
                       "披着黑色斗篷，看不清面目。“站住！”守城的兵丁喝道。");
    const QString latin = QStringLiteral(
        "The quick brown fox jumps over the lazy dog. Pack my box with five dozen liquor jugs! "
        "Supercalifragilisticexpialidocious words, and (brackets), and numbers 1234567890.");
    const QString high = QString(QChar(0xD842));
    const QString pair = high + QChar(0xDFB7); // 𠮷
    // In "pair across 512" the 511 CRs put the pair's first half at index 511 and its second at
    // 512, so a window of 512 units cuts it in two. The 1100 blanks run past two such windows.
    QList<QPair<QString, QString>> texts = {
        {QStringLiteral("empty"), QString()},
        {QStringLiteral("cjk"), cjk},
        {QStringLiteral("latin words"), latin},
        {QStringLiteral("mixed"), cjk + latin + cjk},
        {QStringLiteral("closing punctuation"),
         Repeat(QStringLiteral("一二三四五六七，。！？」…"), 20) +
             Repeat(QStringLiteral("word, "), 30)},
        {QStringLiteral("surrogate pairs"),
         Repeat(QStringLiteral("甲") + pair + QStringLiteral("乙"), 60)},
        {QStringLiteral("lone surrogates"), Repeat(high + QStringLiteral("a") + QChar(0xDC00), 40)},
        {QStringLiteral("CR LF"), Repeat(QStringLiteral("一行字\r\n\r\nLine two\r\n"), 30)},
        {QStringLiteral("lone CR"), Repeat(QStringLiteral("字\r字\r\r"), 50)},
        {QStringLiteral("blanks at line ends"),
         Repeat(QStringLiteral("abc") + QString(37, QLatin1Char(' ')) + QStringLiteral("def \r \n"),
                20)},
        {QStringLiteral("long word"), Repeat(QStringLiteral("abcdefghijklmnopqrstuvwxyz"), 60)},
        {QStringLiteral("512 CRs then text"), QString(600, QLatin1Char('\r')) + cjk},
        {QStringLiteral("pair across 512"), QString(511, QLatin1Char('\r')) + pair + cjk},
        {QStringLiteral("511 CRs then a word"), QString(511, QLatin1Char('\r')) + latin},
        {QStringLiteral("blanks across 512"),
         QStringLiteral("ab") + QString(1100, QLatin1Char(' ')) + QStringLiteral("\ncd")},
        {QStringLiteral("only line breaks"), QString(40, QLatin1Char('\n'))},
    };
    // Many short texts from an alphabet of everything above.
    const QString alphabet =
        QStringLiteral("的一是了我不人在他有这个上们来到时大地为子中你说"
                       "abcdefghij klmnop qrstuvwxyz     ，。、！？」…,.;!\r\n") +
        pair + pair + QStringLiteral("    \r\r");
    // A fixed seed gives the same texts on every run, so a failing "random N" can be repeated.
    QRandomGenerator random(21);
    for (int round = 0; round < 40; ++round) {
        QString text;
        // 0 to 399 units for the first 30 texts, 0 to 2999 for the last 10. A pair added at the
        // end can make the text one unit longer.
        const int length = int(random.bounded(round < 30 ? 400 : 3000));
        while (text.size() < length) {
            const int i = int(random.bounded(alphabet.size()));
            // A pair's halves go together (alone they are the lone case above).
            if (alphabet[i].isLowSurrogate())
                continue;
            text += alphabet.mid(i, alphabet[i].isHighSurrogate() ? 2 : 1);
        }
        texts.append({QStringLiteral("random %1").arg(round), text});
    }
    return texts;
}
} // namespace

class TestLayout : public QObject {
    Q_OBJECT
private slots:
    void everyLineBreakIsTheReaders();
    void previewPagesAreTheReadersOnEveryScreen();
    void screenGeometry_data();
    void screenGeometry();
    void pageOfAndPercent();
    void fontWidths();
};

void TestLayout::everyLineBreakIsTheReaders() {
    QList<Case> cases;
    // Widths from a few glyphs to wider than the look-ahead holds.
    const int widths[] = {1, 13, 60, 124, 172, 236, 316, 6000};
    const auto texts = Texts();
    int k = 0;
    for (const auto& [name, text] : texts) {
        for (int width : widths) {
            // Text size and lines per page rotate with k instead of multiplying the number of
            // cases.
            const int size = k % PhoneFont::kSizeCount;
            // Stays within 1 to 15: k = 0, 1, 2, 3 give 1, 8, 15, 7. As 7 and 15 share no factor,
            // 15 cases in a row use all 15 values.
            const int linesPerPage = 1 + (k * 7) % 15;
            cases.append({name, text, size, width, linesPerPage});
            ++k;
        }
    }
    const QStringList reader = ReaderDump(cases);
    // Must come before the loop: it returns from the test if java failed or printed too few lines,
    // so reader.at(i) stays in range.
    QCOMPARE(reader.size(), cases.size());
    for (int i = 0; i < cases.size(); ++i) {
        const Case& c = cases.at(i);
        if (Dump(c) != reader.at(i))
            QFAIL(qPrintable(
                QStringLiteral("%1, size %2, width %3, %4 lines a page:\nhere   %5\nreader %6")
                    .arg(c.name)
                    .arg(c.textSize)
                    .arg(c.width)
                    .arg(c.linesPerPage)
                    .arg(Dump(c), reader.at(i))));
    }
}

void TestLayout::previewPagesAreTheReadersOnEveryScreen() {
    // A chapter as a make stores it: CR LF line breaks.
    QString chapter;
    for (int i = 0; i < 40; ++i)
        chapter += QStringLiteral("　　第%1段。他说：“Hello, world!”然后走了出去，天色已晚。"
                                  "The rain kept falling on the old town.\r\n")
                       .arg(i);
    QList<Case> cases;
    QList<PhoneScreen> screens;
    QList<QSize> sizes = PhoneScreen::CommonSizes();
    sizes << QSize(100, 90) << QSize(64, 64);
    for (QSize size : sizes) {
        for (int textSize = 0; textSize < PhoneFont::kSizeCount; ++textSize) {
            const PhoneScreen screen(size, textSize);
            // Added in step with `cases`, so that one index finds the screen, its case and the
            // reader's line.
            screens << screen;
            // The reader is given the width and line count PhoneScreen worked out, so a wrong
            // geometry would not show here; screenGeometry checks those numbers.
            cases.append({QString(), chapter, textSize, screen.textWidth(), screen.linesPerPage()});
        }
    }
    const QStringList reader = ReaderDump(cases);
    QCOMPARE(reader.size(), cases.size());
    for (int i = 0; i < cases.size(); ++i) {
        const QSize size = screens.at(i).size();
        QVERIFY2(DumpPages(chapter, screens.at(i)) == reader.at(i),
                 qPrintable(QStringLiteral("%1x%2, size %3")
                                .arg(size.width())
                                .arg(size.height())
                                .arg(screens.at(i).textSize())));
    }
}

void TestLayout::screenGeometry_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("textSize");
    QTest::addColumn<int>("textWidth");
    QTest::addColumn<int>("linesPerPage");
    // The header is the small font's 12 pixels and 2 more; lines are 12, 14 or 16 high.
    QTest::newRow("128x160 small") << QSize(128, 160) << 0 << 124 << 12;
    // The width is 176 - 4 = 172, and (208 - 14) / 14 = 13.8 leaves 13 whole lines.
    QTest::newRow("176x208 medium") << QSize(176, 208) << 1 << 172 << 13;
    QTest::newRow("240x320 large") << QSize(240, 320) << 2 << 236 << 19;
    QTest::newRow("320x240 medium") << QSize(320, 240) << 1 << 316 << 16;
    // The same result as a 64x64 screen: 64 - 4 = 60 wide and (64 - 14) / 16 = 3 lines.
    QTest::newRow("custom too small is bounded") << QSize(10, 10) << 2 << 60 << 3;
    QTest::newRow("custom too large is bounded") << QSize(5000, 99999) << 0 << 1020 << 84;
}

void TestLayout::screenGeometry() {
    QFETCH(QSize, size);
    QFETCH(int, textSize);
    const PhoneScreen screen(size, textSize);
    // QTEST looks up the expected value in the row's column of that name, so these two columns are
    // not fetched above.
    QTEST(screen.textWidth(), "textWidth");
    QTEST(screen.linesPerPage(), "linesPerPage");
}

void TestLayout::pageOfAndPercent() {
    const PhoneScreen screen(QSize(128, 160), PhoneFont::kMedium);
    const QString text = Repeat(QStringLiteral("一二三四五六七八\r\n"), 100);
    const PageLayout layout(text, screen);
    // 124 pixels hold eight 14-pixel characters; 10 lines a page.
    QCOMPARE(layout.lineCount(), 100);
    QCOMPARE(layout.pageCount(), 10);
    QCOMPARE(PageLayout::CountPages(text, screen), 10);
    QCOMPARE(layout.pageOf(0), 0);
    // A line is 8 characters and CR LF, 10 units, so page 3 starts at 30 * 10 = 300, and unit 299
    // is still on page 2.
    QCOMPARE(layout.pageOf(layout.pageStart(3) - 1), 2);
    QCOMPARE(layout.pageOf(layout.pageStart(3)), 3);
    // The end of the text, and positions beyond it, belong to the last page, not to one after it.
    QCOMPARE(layout.pageOf(text.size()), 9);
    QCOMPARE(layout.pageOf(text.size() + 50), 9);
    // The page being shown counts as read: 1 of 10 is 10 percent, and the last page is 100.
    QCOMPARE(layout.percentRead(0), 10);
    QCOMPARE(layout.percentRead(9), 100);
    const PageLayout empty(QString(), screen);
    // An empty text still has one page, which keeps the percentage from dividing by zero pages.
    QCOMPARE(empty.pageCount(), 1);
    QCOMPARE(empty.pageOf(0), 0);
    QCOMPARE(empty.percentRead(0), 100);
}

void TestLayout::fontWidths() {
    for (int size = 0; size < PhoneFont::kSizeCount; ++size) {
        const PhoneFont font(size);
        // CJK full width, a surrogate pair one full-width glyph, Latin proportional.
        QCOMPARE(font.charWidth(u'中'), font.height());
        // Two units go in, yet the width must be one glyph's, not two full widths added up.
        QCOMPARE(font.stringWidth(QStringLiteral("𠮷")), font.height());
        QVERIFY(font.charWidth(u'i') < font.charWidth(u'n'));
        QVERIFY(font.charWidth(u'n') < font.charWidth(u'W'));
        QVERIFY(font.charWidth(u'W') <= font.height());
    }
}

// Starts only a QCoreApplication, so the layout and font classes have to work without a display.
QTEST_GUILESS_MAIN(TestLayout)
#include "tst_layout.moc"
