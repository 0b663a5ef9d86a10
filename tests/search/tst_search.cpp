// Find and replace: the search over chapter texts (plain text or a regular
// expression, case, lines, the order of hits, wrapping round, replacing),
// and the window's find dialog on it: F3, the list of hits, replacing one
// hit and all of them as one step, typing not yet in the book, and a
// pattern that runs away.
#include "TextJobWords.h"
#include "WindowFixture.h"

#include "Book.h"
#include "BookCommands.h"
#include "BookSearch.h"
#include "ChapterFile.h"
#include "TextJobStopped.h"
#include "TextSearch.h"
#include "app/VellixDoc.h"
#include "frame/FindReplaceDlg.h"
#include "frame/MainFrm.h"
#include "frame/Resource.h"
#include "frame/SearchHitModel.h"
#include "views/Directory.h"
#include "views/VellixView.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeView>
#include <QUndoStack>

namespace {

// Hits as "start+length@line", in order.
QStringList Shown(const std::vector<SearchHit>& hits) {
    // The chapter is left out of these strings, so they suit hits of a single text. A hit of one
    // character at position 4 on the second line gives "4+1@2": start counts from 0 over the whole
    // text, not from the line, and line counts from 1.
    QStringList shown;
    for (const SearchHit& hit : hits)
        shown << QStringLiteral("%1+%2@%3").arg(hit.start).arg(hit.length).arg(hit.line);
    return shown;
}

// The line is left out here and the chapter, counted from 0, comes first: "2:0+1" is the first
// character of the third chapter. A plain SearchHit converts to the optional, so this overload
// also serves to compare a found hit with an expected one.
QString Shown(const std::optional<SearchHit>& hit) {
    return hit ? QStringLiteral("%1:%2+%3").arg(hit->chapter).arg(hit->start).arg(hit->length)
               : QStringLiteral("none");
}

// The tests below rest on these positions: 风 stands at 0 and 8 of the first text (12 characters),
// nowhere in the second, and at 0 and 4 of the third (5 characters). The last 风 ends its text, so
// a pattern that wants a character after it must miss it. Changing a text here moves the numbers
// in many rows.
std::vector<Chapter> ThreeChapters() {
    return {{QStringLiteral("第一章"), QStringLiteral("风起云涌\n他说：风来了。")},
            {QStringLiteral("第二章"), QStringLiteral("无事")},
            {QStringLiteral("第三章"), QStringLiteral("风停了\n风")}};
}

// A line on which (a+)+$ backtracks without end.
QString RunawayLine() {
    // The b keeps $ from holding after the run, and 40 letters can be split among the repeats of
    // (a+)+ in 2^39 ways, so a matcher that tries them all does not come to an end in useful time.
    // Without the b the pattern would match at once.
    return QString(40, QLatin1Char('a')) + QLatin1Char('b');
}

} // namespace

// Qt Test runs the private slots in the order they are declared and takes the rows of a test from
// the slot of the same name with _data added. The helpers stand under plain private, outside the
// slots, so that they are not run as tests themselves.
class TestSearch : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init() before every test and again before every data row, so the folders are
    // set up anew for each row and not once for the class, as initTestCase() would do.
    void init() { UsePrivateUserFolders(); }

    // The text layer.
    void findsWithinLines_data();
    void findsWithinLines();
    void nextAndPreviousRoundTheScope_data();
    void nextAndPreviousRoundTheScope();
    void replacementOfOneHit_data();
    void replacementOfOneHit();
    void replacesAllInChaptersThatChange();
    void runawayPatternStopsNamingChapterAndLine_data();
    void runawayPatternStopsNamingChapterAndLine();
    void refusesReplacementBeyondChapterLimit();
    void keepsAtMostTheListedHits();

    // The window.
    void editMenuAndKeys();
    void findNextGoesThroughBookAndWraps();
    void findAllListsHitsAndClickGoesThere();
    void replaceOneIsEditorTyping();
    void replaceAllIsOneStepWithFiles();
    void replaceAllReachesTitlesInTheSameStep();
    void chineseConversionIsOneStep();
    void chineseConversionBeyondChapterLimitChangesNothing();
    void typingNotInBookIsFoundAndReplaced();
    void runawayAndInvalidPatternsTold_data();
    void runawayAndInvalidPatternsTold();
    void longSearchShowsProgressAndCancels();
    void bookWideStepsWriteFilesOffTheWindowsThread_data();
    void bookWideStepsWriteFilesOffTheWindowsThread();

private:
    // A window on the book ThreeChapters(), saved, the first chapter shown.
    static void OpenThreeChapters(WindowFixture& w);
    static CFindReplaceDlg& Dialog(WindowFixture& w, const QString& pattern, bool replace = false,
                                   const QString& replacement = QString());
    static QStringList Texts();
};

// Each row: the text, the query, the hits every match of the text gives
// ("start+length@line"). Replacing all of them counts as many.
void TestSearch::findsWithinLines_data() {
    // The same rows feed three ways of searching in findsWithinLines(), so the hits must be right
    // for FindAll, for the count of ReplaceAll and for a walk with FindForward.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("regex");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<QStringList>("hits");

    // The text is 风 0, 起 1, break 2, 大 3, 风 4: the second hit starts at 4 because the break counts
    // as a character, and its line is 2.
    QTest::newRow("plain on several lines")
        << QStringLiteral("风起\n大风\n无") << QStringLiteral("风") << false << false
        << QStringList{"0+1@1", "4+1@2"};
    QTest::newRow("plain ignores case") << QStringLiteral("Abc abc ABC") << QStringLiteral("abc")
                                        << false << false << QStringList{"0+3@1", "4+3@1", "8+3@1"};
    QTest::newRow("plain with case") << QStringLiteral("Abc abc ABC") << QStringLiteral("abc")
                                     << false << true << QStringList{"4+3@1"};
    // Taken as a regular expression the pattern would be a group with a wildcard, and would also
    // match "a.b" at 0 and "axb" at 4. Taken as it is, the five characters stand at 8 alone.
    QTest::newRow("plain takes regex signs as they are")
        << QStringLiteral("a.b axb (a.b)") << QStringLiteral("(a.b)") << false << false
        << QStringList{"8+5@1"};
    // Folding ASCII letters alone would miss the capitals at 0, so this row needs case folding by
    // Unicode.
    QTest::newRow("full-width letters fold")
        << QStringLiteral("ＡＢ ａｂ") << QStringLiteral("ａｂ") << false << false
        << QStringList{"0+2@1", "3+2@1"};
    // ^ holds at the start of each line without any option in the query. The third line starts at
    // 6, after two spaces, 甲, a break, 乙 and another break.
    QTest::newRow("regex anchors at each line")
        << QStringLiteral("　　甲\n乙\n　丙") << QStringLiteral("^　+") << true << false
        << QStringList{"0+2@1", "6+1@3"};
    // \s matches a line break too, so a search over the text as one piece would find 0+3 across
    // the break. The hit at 4 shows that each line is matched by itself.
    QTest::newRow("regex never crosses a line break")
        << QStringLiteral("风\n起 风 起") << QStringLiteral("风\\s起") << true << false
        << QStringList{"4+3@2"};
    // Were the CR left on the first line, 乙 would not be at its end and $ would fail there.
    // Positions still count the CR: 甲 0, 乙 1, CR 2, LF 3, 乙 4.
    QTest::newRow("CR LF: the CR is no part of the line")
        << QStringLiteral("甲乙\r\n乙") << QStringLiteral("乙$") << true << false
        << QStringList{"1+1@1", "4+1@2"};
    // The second digit, at 5, is found by a search that goes on from 2, the end of the first hit.
    // The matcher still needs the 第 at 4 before it, so it must be given the line and a place in
    // it, not a piece cut off at the hit.
    QTest::newRow("lookbehind sees the line before the hit")
        << QStringLiteral("第1章 第2章") << QStringLiteral("(?<=第)\\d") << true << false
        << QStringList{"1+1@1", "5+1@1"};
    // After 0+2 the empty match at 2, in front of b, counts although it touches the hit before it.
    // After an empty match the search moves one character on, over b, and finds the empty match at
    // the end, 3.
    QTest::newRow("empty matches as a replace takes them")
        << QStringLiteral("aab") << QStringLiteral("a*") << true << false
        << QStringList{"0+2@1", "2+0@1", "3+0@1"};
    // The character takes two UTF-16 units. Moving on by one unit would give an empty match at 1,
    // inside the pair, and a replacement put there would break the character.
    QTest::newRow("an empty match steps over a surrogate pair")
        << QStringLiteral("😀") << QStringLiteral("x*") << true << false
        << QStringList{"0+0@1", "2+0@1"};
    QTest::newRow("empty text, empty line")
        << QString() << QStringLiteral("^$") << true << false << QStringList{"0+0@1"};
    QTest::newRow("nothing") << QStringLiteral("风起") << QStringLiteral("雨") << false << false
                             << QStringList{};
}

void TestSearch::findsWithinLines() {
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(bool, regex);
    QFETCH(bool, matchCase);
    QFETCH(QStringList, hits);
    const TextSearch search({pattern, regex, matchCase});
    QVERIFY(search.IsValid());
    std::vector<SearchHit> found;
    search.FindAll(text, 0, found);
    QCOMPARE(Shown(found), hits);
    // lineStart is the position just after the last break before the hit. For the hit at 4 in
    // "风起\n大风\n无" the break is at 2, so it is 3. On the first line lastIndexOf gives -1 and the
    // sum is 0.
    for (const SearchHit& hit : found)
        QCOMPARE(hit.lineStart, text.first(hit.start).lastIndexOf(QLatin1Char('\n')) + 1);
    // Replacing all takes the same matches.
    qsizetype count = 0;
    // The new text is not looked at here; the number that comes back through count is what must
    // agree with the hits.
    search.ReplaceAll(text, QStringLiteral("#"), count);
    QCOMPARE(count, qsizetype(found.size()));
    // Walking forward from each hit's end finds the next one.
    qsizetype from = 0;
    // An empty hit ends where it starts, so going on from its end would find it again for ever.
    // The flag tells FindForward to pass it by. For a* in "aab": from 2 with false gives 2+0, from
    // 2 with true gives 3+0, and from 3 with true gives nothing.
    bool afterEmpty = false;
    for (const SearchHit& hit : found) {
        const auto next = search.FindForward(text, from, afterEmpty);
        QCOMPARE(Shown(next), Shown(hit));
        from = hit.End();
        afterEmpty = hit.length == 0;
    }
    // Past the last hit there must be no more. In the row without hits the loop above does not
    // run, and this searches the whole text from 0.
    QVERIFY(!search.FindForward(text, from, afterEmpty));
}

// From a place in ThreeChapters() ("风" at 0 and 8 in chapter 0, none in 1,
// at 0 and 4 in 2), forward or backward, over the book or one chapter.
void TestSearch::nextAndPreviousRoundTheScope_data() {
    // chapter counts from 0, from is a position in that chapter's text, and wrapped tells whether
    // the search had to pass an end of its scope to reach the hit.
    QTest::addColumn<int>("chapter");
    QTest::addColumn<int>("from");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<bool>("wholeBook");
    QTest::addColumn<QString>("hit");
    QTest::addColumn<bool>("wrapped");

    QTest::newRow("next in the same chapter") << 0 << 1 << true << true << "0:8+1" << false;
    QTest::newRow("on into a later chapter") << 0 << 9 << true << true << "2:0+1" << false;
    QTest::newRow("from a chapter without any") << 1 << 0 << true << true << "2:0+1" << false;
    // 5 is the end of the last text, after its 风 at 4, so nothing is left ahead and the search
    // goes on from the book's start.
    QTest::newRow("round from the book's end") << 2 << 5 << true << true << "0:0+1" << true;
    // Going backward the hit must lie before the place: the 风 that starts at 4 does not count, and
    // the one at 0 is taken.
    QTest::newRow("previous on an earlier line") << 2 << 4 << false << true << "2:0+1" << false;
    // Nothing lies before position 0, the chapter between has no hit, and in the first chapter the
    // search starts from the end, so it meets the 风 at 8 before the one at 0.
    QTest::newRow("previous in an earlier chapter") << 2 << 0 << false << true << "0:8+1" << false;
    QTest::newRow("round from the book's start") << 0 << 0 << false << true << "2:4+1" << true;
    QTest::newRow("one chapter: round within it") << 0 << 9 << true << false << "0:0+1" << true;
    // With no hit wrapped stays false, although the search has gone the whole way round to make
    // sure.
    QTest::newRow("one chapter without any") << 1 << 0 << true << false << "none" << false;
}

void TestSearch::nextAndPreviousRoundTheScope() {
    QFETCH(int, chapter);
    QFETCH(int, from);
    QFETCH(bool, forward);
    QFETCH(bool, wholeBook);
    QFETCH(QString, hit);
    QFETCH(bool, wrapped);
    const std::vector<Chapter> chapters = ThreeChapters();
    // A scope is a first chapter and a number of chapters: {0, 3} is the whole book here and
    // {chapter, 1} the one chapter. The starting chapter passed to FindNext is still an index into
    // the book, not into the scope.
    const booksearch::Scope scope =
        wholeBook ? booksearch::Scope{0, 3} : booksearch::Scope{chapter, 1};
    const booksearch::Next next = booksearch::FindNext(TextSearch({QStringLiteral("风")}), chapters,
                                                       scope, chapter, from, forward, false);
    QCOMPARE(Shown(next.hit), hit);
    QCOMPARE(next.wrapped, wrapped);
}

// What replaces the selection [start, start + length) when it is a hit.
void TestSearch::replacementOfOneHit_data() {
    // Positions in the text: 第 0, 1 at 1, 章 2, space 3, 第 4, 22 at 5 and 6, 章 7, break 8, 第 9, 3
    // at 10, 章 11.
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("regex");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("result"); // "none": the selection is no hit

    // In "第1章 第22章\n第3章":
    QTest::newRow("regex groups") << "第(\\d+)章" << true << 4 << 4 << "Chapter $1"
                                  << "Chapter 22";
    // The selection is the two digits, and the 第 that the lookbehind asks for is outside it, at 4.
    // Matching the selected characters by themselves would find nothing, so ReplacementAt is given
    // the whole text and a place. $0 stands for the whole match.
    QTest::newRow("lookbehind at the hit") << "(?<=第)\\d+" << true << 5 << 2 << "[$0]"
                                           << "[22]";
    QTest::newRow("plain: $ as it is") << "第3章" << false << 9 << 3 << "$1$$"
                                       << "$1$$";
    // At 4 the pattern matches four characters and the selection has three. A hit counts when it
    // covers exactly the selection; otherwise a replacement would leave the 章 behind or take away
    // more than was selected.
    QTest::newRow("only part of a hit") << "第(\\d+)章" << true << 4 << 3 << "x"
                                        << "none";
    QTest::newRow("no hit there") << "第(\\d+)章" << true << 3 << 1 << "x"
                                  << "none";
    QTest::newRow("across the line break") << "章" << false << 8 << 2 << "x"
                                           << "none";
    // The pattern has one group, so $9 refers to nothing. This is reported by an exception and not
    // by an empty result, which would mean that the selection is no hit.
    QTest::newRow("invalid group reference") << "第(\\d+)章" << true << 0 << 3 << "$9"
                                             << "error";
}

void TestSearch::replacementOfOneHit() {
    QFETCH(QString, pattern);
    QFETCH(bool, regex);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, replacement);
    QFETCH(QString, result);
    const QString text = QStringLiteral("第1章 第22章\n第3章");
    const TextSearch search({pattern, regex, false});
    // There are three outcomes: a text, no value (shown as "none") and an exception. A row that
    // expects "error" also fails if nothing is thrown, because the value is then compared with
    // "error".
    try {
        const auto by = search.ReplacementAt(text, start, length, replacement);
        QCOMPARE(by.value_or(QStringLiteral("none")), result);
    } catch (const TextJobStopped& stopped) {
        QCOMPARE(QStringLiteral("error"), result);
        QCOMPARE(stopped.kind, TextJobStopped::Kind::BadReplacement);
        QCOMPARE(stopped.replacement, replacement);
    }
}

void TestSearch::replacesAllInChaptersThatChange() {
    const std::vector<Chapter> chapters = ThreeChapters();
    const TextSearch search({QStringLiteral("风(.)"), true, false});
    const auto replaced =
        booksearch::ReplaceAll(search, chapters, {0, 3}, QStringLiteral("【$1】"));
    // "风" at a line's end has no character after it: not a hit.
    QCOMPARE(replaced.count, qsizetype(3));
    // texts holds pairs of a chapter's index and its new text for the chapters that change. The
    // second chapter has no 风, so it has no entry, and the entry at 1 belongs to chapter 2.
    QCOMPARE(replaced.texts.size(), size_t(2));
    QCOMPARE(replaced.texts[0].first, 0);
    QCOMPARE(replaced.texts[0].second, QStringLiteral("【起】云涌\n他说：【来】了。"));
    QCOMPARE(replaced.texts[1].first, 2);
    QCOMPARE(replaced.texts[1].second, QStringLiteral("【停】了\n风"));
    // One chapter's scope leaves the others alone.
    const auto one = booksearch::ReplaceAll(search, chapters, {2, 1}, QString());
    // {2, 1} begins at the third chapter and takes one. The empty replacement is allowed: it
    // removes 风停, the one place there where a character follows 风 on the line.
    QCOMPARE(one.count, qsizetype(1));
    QCOMPARE(one.texts.size(), size_t(1));
    QCOMPARE(one.texts[0].first, 2);
}

void TestSearch::runawayPatternStopsNamingChapterAndLine_data() {
    QTest::addColumn<QString>("job");
    QTest::newRow("find all") << "findAll";
    QTest::newRow("find next") << "findNext";
    QTest::newRow("replace all") << "replaceAll";
}

void TestSearch::runawayPatternStopsNamingChapterAndLine() {
    QFETCH(QString, job);
    std::vector<Chapter> chapters = ThreeChapters();
    // The line that runs away is the second line of the second chapter. The first chapter has no
    // "a", so all three jobs get through it and stop at the same place.
    chapters[1].text = QStringLiteral("无事\n") + RunawayLine();
    const TextSearch search({QStringLiteral("(a+)+$"), true, false});
    QElapsedTimer timer;
    timer.start();
    try {
        if (job == QLatin1String("findAll"))
            booksearch::FindAll(search, chapters, {0, 3});
        else if (job == QLatin1String("findNext"))
            booksearch::FindNext(search, chapters, {0, 3}, 0, 0, true, false);
        else
            booksearch::ReplaceAll(search, chapters, {0, 3}, QStringLiteral("x"));
        // Reached when the job returns without throwing, which would mean that the pattern was
        // allowed to finish or was given up in silence.
        QFAIL("the pattern ran on");
    } catch (const TextJobStopped& stopped) {
        QVERIFY(!stopped.cancelled);
        QCOMPARE(stopped.kind, TextJobStopped::Kind::StepBudget);
        // The report counts chapters from 1, for the reader of the message: index 1 comes out as
        // 2. The hits of a search count chapters from 0, so the two must not be mixed.
        QCOMPARE(stopped.chapter, 2);
        QCOMPARE(stopped.line, qsizetype(2));
        // The beginning of the message is compared, up to the reason, so its further wording may
        // change without touching this test.
        const QString words = textjobwords::Stopped(stopped);
        QVERIFY2(
            words.startsWith(QStringLiteral("第 2 章“第二章”第 2 行: 正则表达式 (a+)+$ 回溯太多")),
            qPrintable(words));
    }
    // The work is bounded by a number of steps and not by time; five seconds is a wide margin
    // around it, so a slow machine does not fail the test.
    QVERIFY(timer.elapsed() < 5000);
    // Asked to stop, a search stops at once.
    try {
        // The callback's answer decides whether the search goes on: false ends it. It comes out
        // through the same exception type as a pattern that ran away, told apart by cancelled.
        booksearch::FindAll(TextSearch({QStringLiteral("风")}), chapters, {0, 3},
                            [](qint64, qint64) { return false; });
        QFAIL("not stopped");
    } catch (const TextJobStopped& stopped) {
        QVERIFY(stopped.cancelled);
    }
}

// The limit is on the result of a replacement, not on the number of hits, and it is checked before
// anything is handed back: the first chapter alone would fit, yet the call throws for the second.
// The last check replaces "aa" by "a" in the same chapters, which halves the long one and must go
// through.
void TestSearch::refusesReplacementBeyondChapterLimit() {
    // Chapter 2 is within a book's limit, and over it with "a" doubled.
    const qsizetype within = chapterfile::kMaxChapterUtf8Bytes / 2 + 10;
    std::vector<Chapter> chapters = {{QStringLiteral("甲"), QStringLiteral("a")},
                                     {QStringLiteral("乙"), QString(within, QLatin1Char('a'))}};
    try {
        booksearch::ReplaceAll(TextSearch({QStringLiteral("a")}), chapters, {0, 2},
                               QStringLiteral("aa"));
        QFAIL("replaced beyond the limit");
    } catch (const TextJobStopped& stopped) {
        QCOMPARE(stopped.kind, TextJobStopped::Kind::ChapterTooLong);
        QCOMPARE(stopped.chapter, 2);
        QCOMPARE(stopped.count, qint64(2 * within));
        // The limit stands written out in the expected message, while the other numbers come from
        // the constant. Whoever changes kMaxChapterUtf8Bytes must change this text with it.
        QCOMPARE(
            textjobwords::Stopped(stopped),
            QStringLiteral("替换后第 2 章“乙”有 %1 字节，一章最多 300000 字节。什么也没有替换。")
                .arg(2 * within));
    }
    // Shrinking stays possible.
    QCOMPARE(booksearch::ReplaceAll(TextSearch({QStringLiteral("aa")}), chapters, {0, 2},
                                    QStringLiteral("a"))
                 .count,
             within / 2);
}

void TestSearch::keepsAtMostTheListedHits() {
    // The first chapter fills the list up to one place short and the second has three hits, so the
    // end of the list falls inside the second chapter. This tells a limit for the whole search
    // from one for each chapter.
    const std::vector<Chapter> chapters = {
        {QStringLiteral("甲"), QString(booksearch::kMaxKeptHits - 1, QLatin1Char('a'))},
        {QStringLiteral("乙"), QStringLiteral("aaa")}};
    const booksearch::Found found =
        booksearch::FindAll(TextSearch({QStringLiteral("a")}), chapters, {0, 2});
    // The total goes on counting after the list is full: kMaxKeptHits - 1 in the first chapter and
    // 3 in the second make kMaxKeptHits + 2. The last hit kept is the first "a" of the second
    // chapter.
    QCOMPARE(found.total, booksearch::kMaxKeptHits + 2);
    QCOMPARE(qsizetype(found.hits.size()), booksearch::kMaxKeptHits);
    QCOMPARE(found.hits.back().chapter, 1);
    QCOMPARE(found.hits.back().start, qsizetype(0));
}

void TestSearch::OpenThreeChapters(WindowFixture& w) {
    // The chapters come in by the same command as an import, so their files are written and the
    // list and the editor follow, as the checks of the tests need.
    QVERIFY(chaptercommands::Insert(Doc().GetHistory(), QStringLiteral("导入文本"), 0,
                                    ThreeChapters(), {}, 0));
    // The insertion is itself an undo step. Clearing it lets the tests count their own steps from
    // 0, and marking the book saved lets them use the window's modified flag to see whether
    // anything has changed.
    Doc().GetUndoStack().clear();
    MarkSaved();
    QCOMPARE(w.editor->toPlainText(), ThreeChapters()[0].text);
}

// Opens the dialog by its menu command and then fills it in. The order matters: opening may take
// the editor's selection as the pattern, which would overwrite a text set before. The regular
// expression box, the titles box and the scope are left as they are, so a test sets them after
// this call.
CFindReplaceDlg& TestSearch::Dialog(WindowFixture& w, const QString& pattern, bool replace,
                                    const QString& replacement) {
    w.Trigger(replace ? ID_EDIT_REPLACE : ID_EDIT_FIND);
    CFindReplaceDlg& dialog = w.frame->FindDialog();
    dialog.findChild<QLineEdit*>(QStringLiteral("find"))->setText(pattern);
    dialog.findChild<QLineEdit*>(QStringLiteral("replace"))->setText(replacement);
    return dialog;
}

// Reads the book and not the editor, so typing that has not gone into the book yet does not show
// here. Tests that care about it compare the editor's text as well.
QStringList TestSearch::Texts() {
    QStringList texts;
    for (int i = 0; i < TheBook().chapterCount(); ++i)
        texts << TheBook().chapter(i).text;
    return texts;
}

void TestSearch::editMenuAndKeys() {
    WindowFixture w;
    OpenThreeChapters(w);
    const std::pair<int, QKeySequence> keys[] = {
        {ID_EDIT_FIND, QKeySequence(Qt::CTRL | Qt::Key_F)},
        {ID_EDIT_REPLACE, QKeySequence(Qt::CTRL | Qt::Key_H)},
        {ID_EDIT_REPEAT, QKeySequence(Qt::Key_F3)},
        {ID_EDIT_FIND_PREVIOUS, QKeySequence(Qt::SHIFT | Qt::Key_F3)}};
    // The status tip is checked with the key, so a command added to this list must have both.
    for (const auto& [id, key] : keys) {
        QCOMPARE(w.frame->GetCommand(id)->shortcut(), key);
        QVERIFY(!w.frame->GetCommand(id)->statusTip().isEmpty());
    }
    // F3 with nothing to look for opens the dialog; a selection in the
    // editor becomes the pattern; Ctrl+H shows the replace fields.
    QTest::keyClick(w.editor, Qt::Key_F3);
    // The same dialog serves for finding and replacing: the reference stays good through the
    // change to 替换 below, and the title and the visible fields tell the two apart.
    CFindReplaceDlg& dialog = w.frame->FindDialog();
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("查找"));
    QVERIFY(!dialog.findChild<QLineEdit*>(QStringLiteral("replace"))->isVisible());
    // The pattern is still empty, so there is nothing the button could look for.
    QVERIFY(!dialog.findChild<QPushButton*>(QStringLiteral("findNext"))->isEnabled());
    QTextCursor cursor = w.editor->textCursor();
    // Positions 2 to 4 of the first text are 云涌, the selection that must turn up as the pattern.
    cursor.setPosition(2);
    cursor.setPosition(4, QTextCursor::KeepAnchor);
    w.editor->setTextCursor(cursor);
    w.editor->setFocus();
    QTest::keyClick(w.editor, Qt::Key_H, Qt::ControlModifier);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("替换"));
    QVERIFY(dialog.findChild<QLineEdit*>(QStringLiteral("replace"))->isVisible());
    QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("find"))->text(), QStringLiteral("云涌"));
    QVERIFY(dialog.findChild<QPushButton*>(QStringLiteral("findNext"))->isDefault());
}

void TestSearch::findNextGoesThroughBookAndWraps() {
    WindowFixture w;
    OpenThreeChapters(w);
    Dialog(w, QStringLiteral("风"));
    struct Stop {
        int chapter;
        int start;
    };
    // From the caret at the first chapter's start: its two hits, the third
    // chapter's two, then round to the first.
    const Stop forward[] = {{0, 0}, {0, 8}, {2, 0}, {2, 4}, {0, 0}};
    for (const Stop& stop : forward) {
        w.Trigger(ID_EDIT_REPEAT);
        QCOMPARE(CurrentChapter(), stop.chapter);
        QCOMPARE(w.list->GetSelectedRows(), QList<int>{stop.chapter});
        QCOMPARE(w.editor->textCursor().selectionStart(), stop.start);
        QCOMPARE(w.editor->textCursor().selectedText(), QStringLiteral("风"));
    }
    QCOMPARE(w.frame->GetMessageText(), QStringLiteral("已查到书的末尾，从开头继续。"));
    // Shift+F3 goes back round the start.
    w.Trigger(ID_EDIT_FIND_PREVIOUS);
    // The selection is back on the book's first hit, so nothing lies before it and the search
    // comes in from the end, at the third chapter's second 风.
    QCOMPARE(CurrentChapter(), 2);
    QCOMPARE(w.editor->textCursor().selectionStart(), 4);
    QCOMPARE(w.frame->GetMessageText(), QStringLiteral("已查到书的开头，从末尾继续。"));
    // This chapter only: round within it.
    w.frame->FindDialog().findChild<QRadioButton*>(QStringLiteral("thisChapter"))->setChecked(true);
    // The selection is the chapter's last hit, at 4. Over the whole book the next one would be in
    // the first chapter; within the chapter it is the one at 0, and the message names the chapter
    // in place of the book.
    w.Trigger(ID_EDIT_REPEAT);
    QCOMPARE(CurrentChapter(), 2);
    QCOMPARE(w.editor->textCursor().selectionStart(), 0);
    QCOMPARE(w.frame->GetMessageText(), QStringLiteral("已查到本目录的末尾，从开头继续。"));
    // Nothing found: said, nothing moves.
    w.frame->FindDialog()
        .findChild<QLineEdit*>(QStringLiteral("find"))
        ->setText(QStringLiteral("雨"));
    w.Trigger(ID_EDIT_REPEAT);
    QCOMPARE(w.frame->GetMessageText(), QStringLiteral("本目录中找不到“雨”。"));
    QCOMPARE(CurrentChapter(), 2);
    QCOMPARE(Texts(), (QStringList{ThreeChapters()[0].text, ThreeChapters()[1].text,
                                   ThreeChapters()[2].text}));
    // The searches moved from chapter to chapter, and each move leaves an editor text behind. A
    // text that was not edited must not mark the book as changed.
    QVERIFY(!w.frame->isWindowModified());
}

void TestSearch::findAllListsHitsAndClickGoesThere() {
    WindowFixture w;
    OpenThreeChapters(w);
    CFindReplaceDlg& dialog = Dialog(w, QStringLiteral("风."));
    // The box is ticked after the pattern is set and before the search; without it "风." would be
    // looked for as a 风 followed by a full stop, which no text has.
    dialog.findChild<QCheckBox*>(QStringLiteral("regex"))->setChecked(true);
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("findAll")), Qt::LeftButton);
    CSearchHitModel* hits = dialog.HitModel();
    // The columns are the chapter's title, the line's number and the line's text. The 风 that ends
    // the third text has no character after it, so there are three rows and not four.
    QStringList rows;
    for (int row = 0; row < hits->rowCount(); ++row)
        rows << QStringLiteral("%1|%2|%3")
                    .arg(hits->index(row, 0).data().toString(),
                         hits->index(row, 1).data().toString(),
                         hits->index(row, 2).data().toString());
    QCOMPARE(rows,
             (QStringList{"第一章|1|风起云涌", "第一章|2|他说：风来了。", "第三章|1|风停了"}));
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("status"))->text(),
             QStringLiteral("共找到 3 处。"));

    // A click on the third: its chapter in the editor and selected in the
    // list, the hit selected.
    auto* list = dialog.findChild<QTreeView*>(QStringLiteral("hits"));
    // The row must be in view before the click: visualRect gives a place in the viewport, and a
    // click outside it would reach no row.
    list->scrollTo(hits->index(2, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(hits->index(2, 2)).center());
    QCOMPARE(CurrentChapter(), 2);
    QCOMPARE(w.list->GetSelectedRows(), QList<int>{2});
    QCOMPARE(w.editor->textCursor().selectionStart(), 0);
    QCOMPARE(w.editor->textCursor().selectedText(), QStringLiteral("风停"));

    // The chapter changed since: the hit is found on its line again.
    QTextCursor cursor(w.editor->document());
    // A new cursor stands at the start of the document, so the text becomes 又风停了. The typing is so
    // far in the editor and not in the book.
    cursor.insertText(QStringLiteral("又"));
    // Row 1 is 风来 in the first chapter, so showing it makes the window leave the chapter just
    // typed in.
    dialog.ShowHit(1);
    QCOMPARE(CurrentChapter(), 0);
    QCOMPARE(w.editor->textCursor().selectedText(), QStringLiteral("风来"));
    QCOMPARE(w.editor->textCursor().selectionStart(), 8);
    // The typing went into the book at the switch.
    QCOMPARE(TheBook().chapter(2).text, QStringLiteral("又风停了\n风"));
    w.Trigger(ID_EDIT_FIND_PREVIOUS);
    QCOMPARE(w.editor->textCursor().selectedText(), QStringLiteral("风起"));
    // The line moved: the hit is no longer where it was.
    w.editor->moveCursor(QTextCursor::Start);
    w.editor->insertPlainText(QStringLiteral("\n"));
    dialog.ShowHit(0);
    QCOMPARE(w.editor->textCursor().selectedText(), QString());
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("status"))->text(),
             QStringLiteral("目录已改动，这一处已经不在原处。"));
}

void TestSearch::replaceOneIsEditorTyping() {
    WindowFixture w;
    OpenThreeChapters(w);
    CFindReplaceDlg& dialog = Dialog(w, QStringLiteral("风(.)"), true, QStringLiteral("【$1】"));
    dialog.findChild<QCheckBox*>(QStringLiteral("regex"))->setChecked(true);
    auto* replace = dialog.findChild<QPushButton*>(QStringLiteral("replaceOne"));
    // The caret is no hit: the first press only finds one.
    QTest::mouseClick(replace, Qt::LeftButton);
    // Pressing replace with no hit selected must change nothing, so that the user sees what the
    // next press will replace.
    QCOMPARE(w.editor->textCursor().selectedText(), QStringLiteral("风起"));
    QCOMPARE(w.editor->toPlainText(), ThreeChapters()[0].text);
    QTest::mouseClick(replace, Qt::LeftButton);
    // The group holds the character after 风, so 风起 becomes 【起】. The selection then moves on to the
    // next hit, 风来, ready for another press.
    QCOMPARE(w.editor->toPlainText(), QStringLiteral("【起】云涌\n他说：风来了。"));
    QCOMPARE(w.editor->textCursor().selectedText(), QStringLiteral("风来"));
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("status"))->text(),
             QStringLiteral("已替换 1 处。"));
    QVERIFY(w.frame->isWindowModified());
    // Typing in the editor: its own undo takes it back.
    w.editor->setFocus();
    w.Trigger(ID_EDIT_UNDO);
    QCOMPARE(w.editor->toPlainText(), ThreeChapters()[0].text);
    QCOMPARE(Texts().first(), ThreeChapters()[0].text);
}

void TestSearch::replaceAllIsOneStepWithFiles() {
    WindowFixture w;
    OpenThreeChapters(w);
    const QStringList before = Texts();
    CFindReplaceDlg& dialog = Dialog(w, QStringLiteral("风"), true, QStringLiteral("雨"));
    // The editor is put on the one chapter without a 风, so both chapters that change are out of
    // sight. The window must still be on this chapter afterwards.
    w.frame->OnChapterSwitch(1);
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("replaceAll")), Qt::LeftButton);
    const QStringList after = {QStringLiteral("雨起云涌\n他说：雨来了。"), QStringLiteral("无事"),
                               QStringLiteral("雨停了\n雨")};
    QCOMPARE(Texts(), after);
    // Four places are two in the first text and two in the third; the second chapter is not among
    // the chapters counted.
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("status"))->text(),
             QStringLiteral("已替换 4 处（2 个目录）。“撤消”可以恢复。"));
    QCOMPARE(w.frame->GetMessageText(),
             dialog.findChild<QLabel*>(QStringLiteral("status"))->text());
    QCOMPARE(Doc().GetUndoStack().count(), 1);
    QCOMPARE(Doc().GetUndoStack().undoText(), QStringLiteral("全部替换"));
    QCOMPARE(CurrentChapter(), 1);
    // Compares the bytes of each chapter's file with the encoded text. The book and its files must
    // move together through the replacement, the undo and the redo, so this is asked after each of
    // them.
    auto filesHold = [&](const QStringList& texts) {
        for (int i = 0; i < texts.size(); ++i)
            QCOMPARE(w.ChapterBytes(i), chapterfile::Encode(texts.at(i)));
    };
    filesHold(after);
    w.Trigger(ID_EDIT_UNDO);
    QCOMPARE(Texts(), before);
    filesHold(before);
    // The undo goes back to the state that was marked saved, so the window must not count as
    // modified any more.
    QVERIFY(!w.frame->isWindowModified());
    w.Trigger(ID_EDIT_REDO);
    QCOMPARE(Texts(), after);
    filesHold(after);
    // This chapter only.
    dialog.findChild<QRadioButton*>(QStringLiteral("thisChapter"))->setChecked(true);
    dialog.findChild<QLineEdit*>(QStringLiteral("find"))->setText(QStringLiteral("事"));
    // The replacement is still 雨 from before, so 无事 becomes 无雨. With the scope on one chapter the
    // other two texts keep their state.
    dialog.ReplaceAll();
    QCOMPARE(Texts(), (QStringList{after[0], QStringLiteral("无雨"), after[2]}));
    QCOMPARE(w.editor->toPlainText(), QStringLiteral("无雨"));
    // Nothing to replace: said, no step.
    dialog.ReplaceAll();
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("status"))->text(),
             QStringLiteral("本目录中找不到“事”。"));
    // The two steps are the replacement over the book and the one in this chapter. The last call
    // found nothing and must not leave an empty step that undo would stop at.
    QCOMPARE(Doc().GetUndoStack().count(), 2);
}

// With "也查找标题" 全部替换 changes the matching titles too, in the same
// step as the texts: one undo takes back both, one redo brings back both.
void TestSearch::replaceAllReachesTitlesInTheSameStep() {
    WindowFixture w;
    OpenThreeChapters(w);
    const QStringList before = Texts();
    // The two halves of the pattern keep texts and titles apart: 风 stands in texts alone and 章 in
    // titles alone, so the four places and the three titles in the message can be told from each
    // other.
    CFindReplaceDlg& dialog = Dialog(w, QStringLiteral("风|章"), true, QStringLiteral("※"));
    dialog.findChild<QCheckBox*>(QStringLiteral("regex"))->setChecked(true);
    auto* titles = dialog.findChild<QCheckBox*>(QStringLiteral("titles"));
    QVERIFY(titles->isVisible());
    titles->setChecked(true);
    dialog.ReplaceAll();
    const QStringList after = {QStringLiteral("※起云涌\n他说：※来了。"), QStringLiteral("无事"),
                               QStringLiteral("※停了\n※")};
    const QStringList renamed = {QStringLiteral("第一※"), QStringLiteral("第二※"),
                                 QStringLiteral("第三※")};
    // A title is kept in the book and shown in column 1 of the list. Both are compared, so a step
    // that changes the book without refreshing the list fails.
    auto titlesAre = [&](const QStringList& wanted) {
        for (int i = 0; i < wanted.size(); ++i) {
            QCOMPARE(TheBook().chapter(i).title, wanted.at(i));
            QCOMPARE(w.RowText(i, 1), wanted.at(i));
        }
    };
    QCOMPARE(Texts(), after);
    titlesAre(renamed);
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("status"))->text(),
             QStringLiteral("已替换正文 4 处（2 个目录）、标题 3 处（3 个标题）。“撤消”可以恢复。"));
    QCOMPARE(Doc().GetUndoStack().count(), 1);
    QCOMPARE(Doc().GetUndoStack().undoText(), QStringLiteral("全部替换"));
    w.Trigger(ID_EDIT_UNDO);
    QCOMPARE(Texts(), before);
    titlesAre({QStringLiteral("第一章"), QStringLiteral("第二章"), QStringLiteral("第三章")});
    QVERIFY(!w.frame->isWindowModified());
    w.Trigger(ID_EDIT_REDO);
    QCOMPARE(Texts(), after);
    titlesAre(renamed);
    // Titles alone are a step too.
    dialog.findChild<QLineEdit*>(QStringLiteral("find"))->setText(QStringLiteral("第"));
    dialog.ReplaceAll();
    QCOMPARE(Texts(), after);
    // No text has a 第, so this step changes titles alone. The third title had become 第三※ and is
    // now ※三※; the texts must stay as they were.
    QCOMPARE(TheBook().chapter(2).title, QStringLiteral("※三※"));
    QCOMPARE(Doc().GetUndoStack().count(), 2);
}

// 编辑 → 简繁转换 converts by phrase (国家 is 國家, never 國傢), the whole
// book or the editor's chapter, texts and titles with their files, as one
// step.
void TestSearch::chineseConversionIsOneStep() {
    WindowFixture w;
    QVERIFY(chaptercommands::Insert(
        Doc().GetHistory(), QStringLiteral("导入文本"), 0,
        {{QStringLiteral("国家"), QStringLiteral("国家的历史")},
         {QStringLiteral("第二章"), QStringLiteral("头发")}},
        {}, 0));
    Doc().GetUndoStack().clear();
    MarkSaved();
    const QStringList simplified = Texts();
    // 头发 must become 頭髮. The same 发 is 發 in other words, so a conversion character by character
    // could not be sure of the right one.
    const QStringList traditional = {QStringLiteral("國家的歷史"), QStringLiteral("頭髮")};
    // Checks the book and then the files of its chapters, so each call covers both sides of a
    // step.
    auto filesHold = [&](const QStringList& texts) {
        QCOMPARE(Texts(), texts);
        for (int i = 0; i < texts.size(); ++i)
            QCOMPARE(w.ChapterBytes(i), chapterfile::Encode(texts.at(i)));
    };
    // The last argument chooses between the whole book (true) and the editor's chapter (false).
    // The result tells whether anything was converted, and is false when there was nothing to do
    // or the conversion was refused.
    QVERIFY(w.frame->ConvertChinese(chineseconvert::Direction::SimplifiedToTraditional, true));
    filesHold(traditional);
    QCOMPARE(TheBook().chapter(0).title, QStringLiteral("國家"));
    QCOMPARE(w.editor->toPlainText(), traditional[0]);
    QCOMPARE(Doc().GetUndoStack().count(), 1);
    QCOMPARE(Doc().GetUndoStack().undoText(), QStringLiteral("简繁转换"));
    w.Trigger(ID_EDIT_UNDO);
    filesHold(simplified);
    QCOMPARE(TheBook().chapter(0).title, QStringLiteral("国家"));
    w.Trigger(ID_EDIT_REDO);
    filesHold(traditional);

    // The editor's chapter only, back to simplified; typing in it is a step
    // of its own first.
    w.frame->OnChapterSwitch(1);
    w.Type(QStringLiteral("國家"));
    QVERIFY(w.frame->ConvertChinese(chineseconvert::Direction::TraditionalToSimplified, false));
    // The first chapter stays traditional, as it is outside the scope. The second holds what was
    // there and what was typed after it, both converted.
    filesHold({traditional[0], QStringLiteral("头发国家")});
    QCOMPARE(w.editor->toPlainText(), QStringLiteral("头发国家"));
    // The three steps are the conversion of the book, the typing and the conversion of the
    // chapter. The undo that follows takes back the last alone, so the typed 國家 is still there in
    // traditional form.
    QCOMPARE(Doc().GetUndoStack().count(), 3);
    w.Trigger(ID_EDIT_UNDO);
    filesHold({traditional[0], QStringLiteral("頭髮國家")});
    // Nothing left to convert: said, no step.
    QVERIFY(!w.frame->ConvertChinese(chineseconvert::Direction::SimplifiedToTraditional, false));
    QCOMPARE(Doc().GetUndoStack().count(), 3);
}

// A conversion that would make a chapter longer than a book file keeps is
// refused with the numbers, as 全部替换 is, before anything changes: 㓆
// (three bytes of UTF-8) is 𠗣 (four) in traditional.
void TestSearch::chineseConversionBeyondChapterLimitChangesNothing() {
    WindowFixture w;
    // With three bytes to a character the chapter just fits: 100000 characters make 300000 bytes.
    // At four bytes each the conversion would need 400000.
    const qsizetype count = chapterfile::kMaxChapterUtf8Bytes / 3;
    QVERIFY(chaptercommands::Insert(Doc().GetHistory(), QStringLiteral("导入文本"), 0,
                                    {{QStringLiteral("国家"), QStringLiteral("国家")},
                                     {QStringLiteral("乙"), QString(count, QChar(0x34C6))}},
                                    {}, 0));
    Doc().GetUndoStack().clear();
    const QStringList before = Texts();
    // Messages from setting up are thrown away, so that the one counted below is the refusal.
    w.recorder->messages.clear();
    QVERIFY(!w.frame->ConvertChinese(chineseconvert::Direction::SimplifiedToTraditional, true));
    QCOMPARE(w.recorder->messages.size(), size_t(1));
    const QString expected = QStringLiteral("转换后第 2 章“乙”有 %1 字节，一章最多 %2 字节。")
                                 .arg(4 * count)
                                 .arg(chapterfile::kMaxChapterUtf8Bytes);
    QVERIFY2(w.recorder->messages[0].text.startsWith(expected),
             qPrintable(w.recorder->messages[0].text));
    // The first chapter comes before the one that is too long and could be converted by itself. It
    // must still be untouched in the book, in its title and in its file: all results are measured
    // before the first is put in place.
    QCOMPARE(Texts(), before);
    QCOMPARE(TheBook().chapter(0).title, QStringLiteral("国家"));
    QCOMPARE(w.ChapterBytes(0), chapterfile::Encode(before[0]));
    QCOMPARE(Doc().GetUndoStack().count(), 0);
    // The chapter alone, which stays within: converted.
    QVERIFY(w.frame->ConvertChinese(chineseconvert::Direction::SimplifiedToTraditional, false));
    QCOMPARE(TheBook().chapter(0).text, QStringLiteral("國家"));
}

void TestSearch::typingNotInBookIsFoundAndReplaced() {
    WindowFixture w;
    OpenThreeChapters(w);
    w.Type(QStringLiteral("\n风雨"));
    const QString typed = ThreeChapters()[0].text + QStringLiteral("\n风雨");
    CFindReplaceDlg& dialog = Dialog(w, QStringLiteral("风雨"), true, QStringLiteral("晴"));
    // Found where it was typed, in the editor's chapter.
    w.editor->moveCursor(QTextCursor::Start);
    w.Trigger(ID_EDIT_REPEAT);
    QCOMPARE(CurrentChapter(), 0);
    // The text has 12 characters and three are typed after it, a break and 风雨, so 风雨 starts at 15
    // - 2 = 13.
    QCOMPARE(w.editor->textCursor().selectionStart(), int(typed.size()) - 2);
    dialog.FindAll();
    QCOMPARE(dialog.HitModel()->rowCount(), 1);
    // Replaced all: the typing is a step of its own first, then the
    // replacement of everything.
    dialog.ReplaceAll();
    QCOMPARE(TheBook().chapter(0).text, ThreeChapters()[0].text + QStringLiteral("\n晴"));
    QCOMPARE(w.editor->toPlainText(), TheBook().chapter(0).text);
    // Two steps and not one: if the typing were part of the replacement, undoing the replacement
    // would take away what the user had typed.
    QCOMPARE(Doc().GetUndoStack().count(), 2);
    w.Trigger(ID_EDIT_UNDO);
    QCOMPARE(TheBook().chapter(0).text, typed);
    QCOMPARE(w.editor->toPlainText(), typed);
    // After the first undo the file holds the typing too, although it was never saved by a switch
    // or a command of its own.
    QCOMPARE(w.ChapterBytes(0), chapterfile::Encode(typed));
    w.Trigger(ID_EDIT_UNDO);
    QCOMPARE(w.editor->toPlainText(), ThreeChapters()[0].text);
    w.Trigger(ID_EDIT_REDO);
    QCOMPARE(w.editor->toPlainText(), typed);
}

void TestSearch::runawayAndInvalidPatternsTold_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("message");
    QTest::newRow("runaway, find next") << "(a+)+$"
                                        << "findNext"
                                        << "第 2 章“第二章”第 2 行: 正则表达式 (a+)+$ 回溯太多";
    QTest::newRow("runaway, find all") << "(a+)+$"
                                       << "findAll"
                                       << "第 2 章“第二章”第 2 行: 正则表达式 (a+)+$ 回溯太多";
    QTest::newRow("runaway, replace all") << "(a+)+$"
                                          << "replaceAll"
                                          << "第 2 章“第二章”第 2 行: 正则表达式 (a+)+$ 回溯太多";
    QTest::newRow("invalid") << "风("
                             << "findAll"
                             << "正则表达式 风( 无效";
}

// The bad line is typed in the window and not put into the book directly, so the search must also
// see what the editor has just handed over.
void TestSearch::runawayAndInvalidPatternsTold() {
    QFETCH(QString, pattern);
    QFETCH(QString, button);
    QFETCH(QString, message);
    WindowFixture w;
    OpenThreeChapters(w);
    w.frame->OnChapterSwitch(1);
    // The break puts the run of letters on the second line of the second chapter, the place the
    // messages name.
    w.Type(QStringLiteral("\n") + RunawayLine());
    const QString typed = w.editor->toPlainText();
    CFindReplaceDlg& dialog = Dialog(w, pattern, true, QStringLiteral("x"));
    dialog.findChild<QCheckBox*>(QStringLiteral("regex"))->setChecked(true);
    // Leaving the chapter puts the typing into the book. It also makes the search begin in the
    // first chapter, so finding the next hit has to cross into the second before it runs away.
    w.frame->OnChapterSwitch(0);
    w.recorder->messages.clear();
    QTest::mouseClick(dialog.findChild<QPushButton*>(button), Qt::LeftButton);
    QCOMPARE(w.recorder->messages.size(), size_t(1));
    QVERIFY2(w.recorder->messages[0].text.startsWith(message),
             qPrintable(w.recorder->messages[0].text));
    // Nothing changed, nothing lost.
    QCOMPARE(TheBook().chapter(1).text, typed);
    // A search that stops midway must not leave part of its hits in the list, where they would
    // look like all of them.
    QCOMPARE(dialog.HitModel()->rowCount(), 0);
}

// A long search shows a progress dialog; its "取消" asks the search to stop
// and keeps the window blocked, the dialog saying so, until the search's
// thread has ended (a pattern may take a moment to notice): no second search
// can start beside it and nothing is left running. Nothing changes.
void TestSearch::longSearchShowsProgressAndCancels() {
    WindowFixture w;
    OpenThreeChapters(w);
    const QStringList before = Texts();
    const int steps = Doc().GetUndoStack().count();
    CFindReplaceDlg& dialog = Dialog(w, QStringLiteral("风"), true);
    // The three jobs share one dialog and run one after the other, so each also shows that a
    // cancelled job leaves the window able to start the next.
    for (const char* button : {"findAll", "replaceAll", "findNext"}) {
        // A search that notices its stop only when the test says so.
        JobHold hold(JobHold::Mode::UntilReleased);
        bool shown = false;
        // This must be set up before the click, since the click does not return until the progress
        // dialog has closed. For the same reason the function may use the local variables by
        // reference.
        OnNextModal([&](QWidget* widget) {
            auto* progress = qobject_cast<QProgressDialog*>(widget);
            QVERIFY2(progress, "no progress dialog");
            shown = true;
            auto* cancel = progress->findChild<QPushButton*>();
            cancel->click();
            // By default a QProgressDialog hides itself when it is cancelled. This one must be on
            // the screen again, or still, to keep the window blocked while the thread is ending.
            QTRY_VERIFY(progress->isVisible());
            QCOMPARE(QApplication::activeModalWidget(), progress);
            QCOMPARE(progress->labelText(), QStringLiteral("正在停止…"));
            QVERIFY(!cancel->isEnabled());
            // The job has been asked to stop but has not ended, and the dialog is still up. Only
            // the release below lets the thread finish and the click return.
            QCOMPARE(hold.Ended(), 0);
            hold.Release();
        });
        QTest::mouseClick(dialog.findChild<QPushButton*>(button), Qt::LeftButton);
        QVERIFY(shown);
        // The search's thread had ended when the click came back.
        QCOMPARE(hold.Held(), 1);
        QCOMPARE(hold.Ended(), 1);
        // The job ended because it noticed the request to stop, not because it had come to the end
        // of its work.
        QVERIFY(hold.SawStop());
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("status"))->text(),
                 QStringLiteral("已取消，什么也没有改变。"));
    }
    QCOMPARE(dialog.HitModel()->rowCount(), 0);
    QCOMPARE(Texts(), before);
    QCOMPARE(Doc().GetUndoStack().count(), steps);
}

// 全部替换 over many chapters, its undo and its redo, an import and a
// delete of many chapters write their files off the window's thread: the
// window's loop goes on meanwhile and the book changes only once the files
// are written; "取消" leaves the files, the book and the history as they were.
void TestSearch::bookWideStepsWriteFilesOffTheWindowsThread_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("cancel");
    // Six actions, each once carried through and once cancelled, make twelve rows. The rows that
    // are not cancelled show that the files do get written; the cancelled ones that nothing
    // remains of the attempt.
    for (const char* action : {"replace", "undo", "redo", "import", "delete", "delete apart"}) {
        QTest::addRow("%s, done", action) << action << false;
        QTest::addRow("%s, cancelled", action) << action << true;
    }
}

void TestSearch::bookWideStepsWriteFilesOffTheWindowsThread() {
    QFETCH(QString, action);
    QFETCH(bool, cancel);
    WindowFixture w;
    constexpr int kChapters = 200;
    std::vector<Chapter> chapters;
    QStringList original;
    QStringList replaced;
    for (int i = 0; i < kChapters; ++i) {
        original << QStringLiteral("第%1回 风起").arg(i);
        replaced << QStringLiteral("第%1回 雨起").arg(i);
        chapters.push_back({QStringLiteral("第%1回").arg(i), original.back()});
    }
    QVERIFY(chaptercommands::Insert(Doc().GetHistory(), QStringLiteral("导入文本"), 0, chapters, {},
                                    0));
    CFindReplaceDlg& dialog = Dialog(w, QStringLiteral("风"), true, QStringLiteral("雨"));
    auto replaceAll = [&] {
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("replaceAll")),
                          Qt::LeftButton);
    };
    // An undo needs a replacement to take back, and a redo one that has been taken back. Both are
    // prepared here, before the hold exists, so they run through without stopping.
    if (action == QLatin1String("undo") || action == QLatin1String("redo"))
        replaceAll();
    if (action == QLatin1String("redo"))
        QVERIFY(Doc().GetHistory().Undo());
    const QStringList before = Texts();
    // What the book must hold if the action is carried through. The import goes in front of the
    // old chapters and gives 400; the delete takes the first 100 away; the delete apart takes rows
    // 0, 2, 4 and so on, which leaves the chapters with odd numbers.
    QStringList after = action == QLatin1String("undo") ? original : replaced;
    if (action == QLatin1String("import"))
        after = replaced + original;
    else if (action == QLatin1String("delete"))
        after = original.mid(kChapters / 2);
    else if (action == QLatin1String("delete apart")) {
        after.clear();
        for (int i = 1; i < kChapters; i += 2)
            after << original.at(i);
    }
    // Makes sure that the preparation worked: an undo starts from the replaced texts, every other
    // action from the original ones.
    QCOMPARE(before, action == QLatin1String("undo") ? replaced : original);
    const QUndoStack& stack = Doc().GetUndoStack();
    // Taken after the preparation. For a redo there are two steps with the index at 1, for an undo
    // two with the index at 2, and for the other actions one step, the insertion, with the index
    // at 1.
    const int count = stack.count();
    const int index = stack.index();
    // The bytes alone would not show files left over from a cancelled import or a finished delete,
    // so the number of .dat files, hidden ones included, must equal the number of chapters.
    auto filesHold = [&](const QStringList& texts) {
        for (int i = 0; i < texts.size(); ++i)
            QCOMPARE(w.ChapterBytes(i), chapterfile::Encode(texts.at(i)));
        // Nothing beside the chapter files is left.
        QCOMPARE(QDir(w.folder.path())
                     .entryList({QStringLiteral("*.dat")}, QDir::Files | QDir::Hidden)
                     .size(),
                 texts.size());
    };

    // 全部替换's search goes through the runner first, unheld.
    JobHold hold(cancel ? JobHold::Mode::UntilStopped : JobHold::Mode::UntilReleased,
                 action == QLatin1String("replace") ? 1 : 0);
    const LoopTurns turns;
    bool shown = false;
    OnNextModal([&](QWidget* widget) {
        auto* progress = qobject_cast<QProgressDialog*>(widget);
        QVERIFY2(progress, "no progress dialog");
        shown = true;
        QCOMPARE(progress->labelText(), QStringLiteral("正在写入目录文件…"));
        // The window's loop turns while the files are held, and the book is
        // as it was.
        const int seen = turns.Count();
        // Waits for at least three more turns of the loop while the job is held. The book is
        // compared after them, so a change made too early, before the files are written, would be
        // seen.
        QTRY_VERIFY(turns.Count() > seen + 2);
        QCOMPARE(Texts(), before);
        if (cancel)
            progress->findChild<QPushButton*>()->click();
        else
            hold.Release();
    });
    if (action == QLatin1String("replace")) {
        replaceAll();
    } else if (action == QLatin1String("undo")) {
        // The history answers false when the writing was cancelled, and the step stays where it
        // was, still to be undone.
        QCOMPARE(Doc().GetHistory().Undo(), !cancel);
    } else if (action == QLatin1String("redo")) {
        QCOMPARE(Doc().GetHistory().Redo(), !cancel);
    } else if (action == QLatin1String("import")) {
        std::vector<Chapter> imported;
        // The new text serves as title and text alike. The chapters go in at row 0, ahead of the
        // 200 already there.
        for (const QString& text : replaced)
            imported.push_back({text, text});
        QCOMPARE(chaptercommands::Insert(Doc().GetHistory(), QStringLiteral("导入文本"), 0,
                                         imported, {}, 0),
                 !cancel);
    } else {
        // Every other row for the rows apart: their files in one job too.
        const bool apart = action == QLatin1String("delete apart");
        // Both deletes take 100 rows: 0 to 99 in one piece, or 0, 2, 4 up to 198 with a kept row
        // between each two.
        QList<int> rows;
        for (int i = 0; i < kChapters / 2; ++i)
            rows << (apart ? 2 * i : i);
        QCOMPARE(chaptercommands::Remove(Doc().GetHistory(), QStringLiteral("删除所选目录"), rows,
                                         {}),
                 !cancel);
    }
    // The checks on the dialog are inside the function given to OnNextModal. If no dialog had come
    // up they would not have run, and this is where it would be noticed.
    QVERIFY(shown);
    QCOMPARE(hold.Ended(), 1);
    QVERIFY(!QApplication::activeModalWidget());
    // Cancelling is the user's own choice, so neither it nor a finished job may put up a message
    // box.
    QVERIFY(w.recorder->messages.empty());
    QCOMPARE(Texts(), cancel ? before : after);
    filesHold(cancel ? before : after);
    // An undo moves the index one back, every other action one forward. An undo and a redo move
    // within the steps there are, so they leave the count alone; the other actions add a step.
    const int moved = action == QLatin1String("undo") ? -1 : 1;
    const bool newStep = action != QLatin1String("undo") && action != QLatin1String("redo");
    // A finished replacement goes from one step to two, a finished undo stays at two, and a
    // cancelled action leaves both numbers as they were. A step pushed before the files were
    // written would show here in a cancelled row.
    QCOMPARE(stack.count(), newStep && !cancel ? count + 1 : count);
    QCOMPARE(stack.index(), cancel ? index : index + moved);
}

// Supplies main() with the application object the widgets need. The generated file included after
// it has to be here because a class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_MAIN(TestSearch)
#include "tst_search.moc"
