// The chapter operations on small books, from the menu and by dragging rows:
// the list, the editor's chapter and the chapter files after each, their
// undo, a file failing midway; the dialogs' focus and keys.

#include "WindowFixture.h"

#include "Book.h"
#include "CodePage.h"
#include "app/Vellix.h"
#include "app/VellixDoc.h"
#include "frame/MainFrm.h"
#include "frame/Resource.h"
#include "views/Directory.h"
#include "views/FontDialog.h"
#include "views/VellixView.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDrag>
#include <QDropEvent>
#include <QFile>
#include <QFontDatabase>
#include <QFontDialog>
#include <QLineEdit>
#include <QListView>
#include <QMap>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QUndoStack>

// Runs the chapter commands, list drags and two kinds of dialog against a real window, one new
// WindowFixture per data row or test. A slot ending in _data fills the table that the slot of the
// same name reads with QFETCH. The chapter tests mostly go one way: FourChapters builds the book,
// Select marks rows, a command or drop acts on them, and Titles, Files, CurrentChapter and the
// editor's text are compared before and after UndoFromList. Undo steps are counted against a
// number taken before the operation, since building the book adds steps too. A handler for a modal
// dialog has to be set with OnNextModal before the command that opens the dialog.
class TestChapters : public QObject {
    Q_OBJECT

private slots:
    void operation_data();
    void operation();
    void dragRows_data();
    void dragRows();
    void mouseDragCarriesRows();
    void splitAtCursorAndUndo();
    void commandsActOnWhatIsShown_data();
    void commandsActOnWhatIsShown();
    void failedFileKeepsListFilesAndText();
    void typingThenEarlierUndoLosesNothing();
    void currentChapterShownBoldWhateverSelection();
    void oversizeChapterMarked();
    void enterOnFocusedCancel_data();
    void enterOnFocusedCancel();
    void fontDialogButtons_data();
    void fontDialogButtons();
    void fontDialogKeysInChooser_data();
    void fontDialogKeysInChooser();

private:
    // Chapters A..D with the texts a..d; D is current.
    static void FourChapters(WindowFixture& w);
    static QStringList Titles(const WindowFixture& w);
    static QStringList Files(const WindowFixture& w);
    static void Select(const WindowFixture& w, const QList<int>& rows);
    static void UndoFromList(WindowFixture& w);
    static QPoint DropPoint(const WindowFixture& w, int row, const QString& where);
    static bool Bold(const WindowFixture& w, int row);
    // Counts the steps on the undo stack, including those already undone, so an undo alone does
    // not lower it.
    static int Steps() { return Doc().GetUndoStack().count(); }
    static bool DragTo(const WindowFixture& w, const QMimeData* data, const QPoint& at);
};

// Going on to the next chapter stores the text of the one before, so afterwards the files hold a,
// b and c, while d is in the editor and its file is still empty. Tests that need d on disk commit
// the typing first.
void TestChapters::FourChapters(WindowFixture& w) {
    for (int i = 0; i < 4; ++i) {
        w.AddChapter(QString(QLatin1Char('A' + i)));
        w.Type(QString(QLatin1Char('a' + i)));
    }
}

// Reads column 1, the title; column 0 holds the row's number.
QStringList TestChapters::Titles(const WindowFixture& w) {
    QStringList titles;
    for (int i = 0; i < w.RowCount(); ++i)
        titles << w.RowText(i, 1);
    return titles;
}

// Every chapter file's text, then whether one more file lies beyond them.
QStringList TestChapters::Files(const WindowFixture& w) {
    // Reads from file 0 up to the first number with no file. A file left over right after the last
    // chapter therefore lengthens the result and fails the comparison with the expected texts.
    QStringList files;
    int i = 0;
    for (; w.ChapterExists(i); ++i)
        files << QString::fromLatin1(w.ChapterBytes(i));
    return files;
}

// Clears first so that rows selected by earlier steps don't take part; the rows then add up, as
// with {0, 2}.
void TestChapters::Select(const WindowFixture& w, const QList<int>& rows) {
    w.list->clearSelection();
    for (int row : rows)
        w.SelectRow(row);
}

// Asks the model for the font, not the painted row. A row without font data yields a default
// QFont.
bool TestChapters::Bold(const WindowFixture& w, int row) {
    return w.list->model()->index(row, 1).data(Qt::FontRole).value<QFont>().bold();
}

void TestChapters::UndoFromList(WindowFixture& w) {
    // Ctrl+Z goes to the widget with the focus, so the list must have it before the key is sent.
    // The focus can arrive late, hence the waiting check.
    w.list->setFocus();
    QTRY_VERIFY(w.list->hasFocus());
    QVERIFY(w.frame->GetCommand(ID_EDIT_UNDO)->isEnabled());
    QTest::keyClick(w.list, Qt::Key_Z, Qt::ControlModifier);
}

// Rows are numbered from 0 as they stand before the operation. Empty titles mean that the
// operation must change nothing; current is the title of the chapter shown afterwards.
void TestChapters::operation_data() {
    QTest::addColumn<QString>("op");
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("current");
    const QStringList same{"A", "B", "C", "D"};
    QTest::newRow("up, middle row") << "up" << QList<int>{2} << QStringList{"A", "C", "B", "D"}
                                    << QStringList{"a", "c", "b", "d"} << "D";
    QTest::newRow("up, current last row")
        << "up" << QList<int>{3} << QStringList{"A", "B", "D", "C"}
        << QStringList{"a", "b", "d", "c"} << "D";
    // Row 0 cannot go higher, so the whole selection stays, even row 2, which has room above it.
    QTest::newRow("up, first row selected")
        << "up" << QList<int>{0, 2} << QStringList() << QStringList() << "D";
    // The two rows move as a block past C: A B C D becomes C A B D.
    QTest::newRow("down, several rows")
        << "down" << QList<int>{0, 1} << QStringList{"C", "A", "B", "D"}
        << QStringList{"c", "a", "b", "d"} << "D";
    // The last row blocks the move for row 2 as well, the mirror of the case above.
    QTest::newRow("down, current last row")
        << "down" << QList<int>{2, 3} << QStringList() << QStringList() << "D";
    QTest::newRow("delete first row") << "delete" << QList<int>{0} << QStringList{"B", "C", "D"}
                                      << QStringList{"b", "c", "d"} << "D";
    // With B and D gone, the chapter shown, D, no longer exists, and the last one left, C, takes
    // its place.
    QTest::newRow("delete several, current among them")
        << "delete" << QList<int>{1, 3} << QStringList{"A", "C"} << QStringList{"a", "c"} << "C";
    // The joined texts get a line break between them, stored as CR LF. C becomes current because
    // D's text now lives there.
    QTest::newRow("merge last row") << "merge" << QList<int>{3} << QStringList{"A", "B", "C"}
                                    << QStringList{"a", "b", "c\r\nd"} << "C";
    // The new chapter takes row 2, pushes C and D down, starts with an empty file and becomes
    // current.
    QTest::newRow("insert before middle row")
        << "insert" << QList<int>{2} << QStringList{"A", "B", "N", "C", "D"}
        << QStringList{"a", "b", "", "c", "d"} << "N";
}

void TestChapters::operation() {
    QFETCH(QString, op);
    QFETCH(QList<int>, rows);
    QFETCH(QStringList, titles);
    QFETCH(QStringList, texts);
    QFETCH(QString, current);
    WindowFixture w;
    FourChapters(w);
    const QStringList titlesBefore = Titles(w);
    const QStringList filesBefore{"a", "b", "c", ""}; // d is still in the editor
    QCOMPARE(Files(w), filesBefore);
    // Taken while d is still uncommitted typing, so that typing is not in this count.
    const int steps = Steps();
    Select(w, rows);
    if (op == QLatin1String("up") || op == QLatin1String("down")) {
        w.list->setFocus();
        QTRY_VERIFY(w.list->hasFocus());
        QTest::keyClick(w.list, op == QLatin1String("up") ? Qt::Key_Up : Qt::Key_Down,
                        Qt::ControlModifier);
    } else if (op == QLatin1String("delete")) {
        // The deletion asks first; the handler presses the button that confirms it.
        OnNextModal([](QWidget* box) { ClickButton(box, QStringLiteral("删除")); });
        w.Trigger(ID_DELETE_SELECTED);
    } else if (op == QLatin1String("merge")) {
        w.Trigger(ID_MERGE_CHAPTER);
    } else if (op == QLatin1String("insert")) {
        OnNextModal([](QWidget* dialog) {
            SetEditText(dialog, QStringLiteral("title"), QStringLiteral("N"));
            ClickOk(dialog);
        });
        w.Trigger(ID_INSERT_CHAPTER);
    }
    // No error message may have been reported, whichever operation ran.
    QVERIFY(w.recorder->messages.empty());
    if (titles.isEmpty()) {
        // Nothing could move: nothing changed, nothing to undo.
        QCOMPARE(Titles(w), titlesBefore);
        // An unchanged count also shows that a refused move does not turn the pending typing into
        // a step.
        QCOMPARE(Steps(), steps);
        return;
    }
    QCOMPARE(Titles(w), titles);
    QCOMPARE(Files(w), texts);
    // The shown numbers start at 1 and must be renewed after rows move, vanish or are inserted.
    for (int i = 0; i < titles.size(); ++i)
        QCOMPARE(w.RowText(i, 0), QString::number(i + 1));
    QCOMPARE(ChapterCount(), titles.size());
    // Compared by title, since the same chapter can have another index now: D moved up from row 3
    // is current at row 2.
    QCOMPARE(Titles(w).at(CurrentChapter()), current);
    // The editor separates lines with LF alone where the file has CR LF, so the file text c, CR,
    // LF, d is compared as c, LF, d.
    QCOMPARE(w.editor->toPlainText(), QString(texts.at(CurrentChapter())).replace("\r", ""));

    // The typing in the editor became a step of its own, before the
    // operation's.
    QCOMPARE(Steps(), steps + 2);
    // One undo takes back the operation but not the typing step before it. That is why the last
    // file now holds d, where filesBefore had an empty text.
    UndoFromList(w);
    QCOMPARE(Titles(w), titlesBefore);
    QCOMPARE(Files(w), (QStringList{"a", "b", "c", "d"}));
    QCOMPARE(ChapterCount(), 4);
}

// Where a drop lands: the top or bottom edge of a row, its middle, or the
// empty area below the last row (row -1).
QPoint TestChapters::DropPoint(const WindowFixture& w, int row, const QString& where) {
    // No row is needed for the empty area, so where is ignored for row -1.
    if (row < 0)
        return w.RowCenter(-1);
    // The edge points lie one pixel inside the row, so they still hit it while being near enough
    // to the edge to count as between rows. A row with top 40 and bottom 59 gives 41 for above, 58
    // for below and 49 for the middle.
    const QRect rect = w.list->visualRect(w.list->model()->index(row, 1));
    const int y = where == QLatin1String("above")   ? rect.top() + 1
                  : where == QLatin1String("below") ? rect.bottom() - 1
                                                    : rect.center().y();
    return QPoint(rect.center().x(), y);
}

// Delivers a drag as Qt does within the list: an enter and a move at `at`,
// then the drop where the move was taken. Whether the list took the drop.
bool TestChapters::DragTo(const WindowFixture& w, const QMimeData* data, const QPoint& at) {
    // Item views receive drag events through their viewport, so sending them to the list itself
    // would miss the usual path.
    QWidget* viewport = w.list->viewport();
    QDragEnterEvent enter(at, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    // A widget that refuses the enter gets no moves or drop from Qt, so the sequence stops here as
    // well.
    if (!enter.isAccepted())
        return false;
    QDragMoveEvent move(at, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    // Accepting is not enough: with another action than a move, the list would not be taking the
    // rows as a reordering.
    if (!move.isAccepted() || move.dropAction() != Qt::MoveAction)
        return false;
    QDropEvent drop(at, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    return drop.isAccepted() && drop.dropAction() == Qt::MoveAction;
}

// The target is a row number before the drop, and -1 with an empty where is the area below the
// last row.
void TestChapters::dragRows_data() {
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QStringList>("titles"); // empty: the list refuses the drop
    QTest::newRow("first row below the last row")
        << QList<int>{0} << -1 << "" << QStringList{"B", "C", "D", "A"};
    QTest::newRow("current last row above the first")
        << QList<int>{3} << 0 << "above" << QStringList{"D", "A", "B", "C"};
    // B dropped on the middle of C lands behind it: A B C D becomes A C B D.
    QTest::newRow("middle row on a row: after it, not into it")
        << QList<int>{1} << 2 << "on" << QStringList{"A", "C", "B", "D"};
    // Rows that were apart end up together in their old order: A and C leave B D and follow behind
    // D.
    QTest::newRow("several rows below a row")
        << QList<int>{0, 2} << 3 << "below" << QStringList{"B", "D", "A", "C"};
    QTest::newRow("several rows above the first")
        << QList<int>{1, 2} << 0 << "above" << QStringList{"B", "C", "A", "D"};
    // The target C is itself one of the dragged rows, so the drop has no place to go and is
    // refused.
    QTest::newRow("onto a dragged row") << QList<int>{1, 2} << 2 << "on" << QStringList();
}

// Rows dragged with the list's own drag data and dropped over a target row.
void TestChapters::dragRows() {
    QFETCH(QList<int>, rows);
    QFETCH(int, target);
    QFETCH(QString, where);
    QFETCH(QStringList, titles);
    WindowFixture w;
    FourChapters(w);
    // Stores d and makes the typing a step now, so the drag adds exactly one step below, not the
    // two seen in operation().
    QVERIFY(Doc().GetHistory().CommitTyping());
    const QStringList before{"A", "B", "C", "D"};
    const QStringList filesBefore{"a", "b", "c", "d"};
    QCOMPARE(Files(w), filesBefore);
    for (int row = 0; row < 4; ++row) {
        const Qt::ItemFlags flags = w.list->model()->index(row, 1).flags();
        QVERIFY(flags & Qt::ItemIsDragEnabled);
        // Rows that take no drops themselves leave only the places between them, so a row cannot
        // be dropped into another.
        QVERIFY(!(flags & Qt::ItemIsDropEnabled));
    }
    const int steps = Steps();
    Select(w, rows);
    // The dragged rows are remembered by title, because their numbers change with the drop.
    QStringList dragged;
    for (int row : rows)
        dragged << before.at(row);

    // The model hands over a new object that the caller must delete; the list's own drag is not
    // involved here, so the test owns it.
    const std::unique_ptr<QMimeData> data(
        w.list->model()->mimeData(w.list->selectionModel()->selectedIndexes()));
    // The drop must be taken exactly when the data row expects new titles.
    QCOMPARE(DragTo(w, data.get(), DropPoint(w, target, where)), !titles.isEmpty());
    if (titles.isEmpty()) {
        QCOMPARE(Titles(w), before);
        return;
    }
    QVERIFY(w.recorder->messages.empty());

    QCOMPARE(Titles(w), titles);
    QStringList texts;
    // Each chapter's text is its title in lower case, so the files must follow the same order as
    // the titles.
    for (const QString& title : titles)
        texts << title.toLower();
    QCOMPARE(Files(w), texts);
    for (int row = 0; row < 4; ++row) {
        const QModelIndex index = w.list->model()->index(row, 0);
        // A row dropped into another would show up as its child, so no row may have any.
        QCOMPARE(w.list->model()->rowCount(index), 0);
        QCOMPARE(w.RowText(row, 0), QString::number(row + 1));
        // The bold mark must travel with D and not stay at row 3.
        QCOMPARE(Bold(w, row), w.RowText(row) == QLatin1String("D"));
        // The selection must follow the dragged chapters to their new rows.
        QCOMPARE(w.list->selectionModel()->isRowSelected(row), dragged.contains(w.RowText(row)));
    }
    QCOMPARE(titles.at(CurrentChapter()), QStringLiteral("D"));
    QCOMPARE(w.editor->toPlainText(), QStringLiteral("d"));
    QCOMPARE(Steps(), steps + 1);

    UndoFromList(w);
    QCOMPARE(Titles(w), before);
    QCOMPARE(Files(w), filesBefore);
    QCOMPARE(CurrentChapter(), 3);
    QCOMPARE(w.editor->toPlainText(), QStringLiteral("d"));
    // The rows dragged are selected again as they were.
    for (int row = 0; row < 4; ++row)
        QCOMPARE(w.list->selectionModel()->isRowSelected(row), rows.contains(row));
}

// A mouse drag from selected rows starts the list's drag, whose data moves
// those rows where it is dropped.
void TestChapters::mouseDragCarriesRows() {
    WindowFixture w;
    FourChapters(w);
    // B and C are selected before the press, which lands on one of them and so picks up both
    // instead of starting a new selection.
    Select(w, {1, 2});
    QWidget* viewport = w.list->viewport();
    const QPoint from = w.RowCenter(1);
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, from);
    // The list starts dragging on the first move, the drag itself on the next.
    for (int step = 1; step <= 2; ++step)
        QTest::mouseMove(viewport, from + QPoint(0, 2 * step * QApplication::startDragDistance()));
    // A QDrag is a child of the widget it starts from, which is how it can be found here.
    const QPointer<QDrag> drag = w.list->findChild<QDrag*>();
    QVERIFY(drag);
    // The data still belongs to the drag, so unlike in dragRows() nothing here deletes it.
    QVERIFY(DragTo(w, drag->mimeData(), w.RowCenter(-1)));
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, from);
    QCOMPARE(Titles(w), (QStringList{"A", "D", "B", "C"}));
}

void TestChapters::splitAtCursorAndUndo() {
    WindowFixture w;
    w.AddChapter(QStringLiteral("A"));
    w.Type(QStringLiteral("前文\n第二章 开始\n正文"));
    QTextCursor cursor = w.editor->textCursor();
    // Position 3 is the start of the second line: two characters and a line break take 0 to 2. The
    // cursor is a copy and has to be set back into the editor to count.
    cursor.setPosition(3);
    w.editor->setTextCursor(cursor);
    w.Trigger(ID_SPLIT_CHAPTER);
    // The new chapter takes its title from the first line of the text split off.
    QCOMPARE(Titles(w), (QStringList{"A", "第二章 开始"}));
    // The first part keeps its line break at the end. The expected bytes go through ToAnsi because
    // the files hold code page text, not Unicode.
    QCOMPARE(w.ChapterBytes(0), codepage::ToAnsi(QStringLiteral("前文\r\n")));
    QCOMPARE(CurrentChapter(), 1);
    QCOMPARE(w.editor->toPlainText(), QStringLiteral("第二章 开始\n正文"));
    // Undo has to join the text, drop the new row and remove the second file, all in one step.
    UndoFromList(w);
    QCOMPARE(Titles(w), QStringList{"A"});
    QCOMPARE(w.ChapterBytes(0), codepage::ToAnsi(QStringLiteral("前文\r\n第二章 开始\r\n正文")));
    QVERIFY(!w.ChapterExists(1));
}

// The selected rows differ from the chapter shown, so a command using the wrong one gives another
// result. An empty asked means that no question may appear.
void TestChapters::commandsActOnWhatIsShown_data() {
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<int>("current");
    QTest::addColumn<QList<int>>("selection");
    QTest::addColumn<QString>("asked");
    // Chapters A..D, D shown; the editor's caret at the start of "d".
    QTest::newRow("split selects the new chapter")
        << QList<int>{0} << QStringList{"split"} << QStringList{"A", "B", "C", "D", "d"} << 4
        << QList<int>{4} << QString();
    // The split leaves D empty and makes a fifth chapter, d; the merge must then join d to D. Had
    // the selection stayed on row 0, the merge would not have acted on d.
    QTest::newRow("merge right after a split merges the split-off chapter")
        << QList<int>{0} << QStringList{"split", "merge"} << QStringList{"A", "B", "C", "D"} << 3
        << QList<int>{3} << QString();
    QTest::newRow("merge of another chapter than the editor's asks")
        << QList<int>{1} << QStringList{"merge"} << QStringList{"A", "B", "C", "D"} << 3
        << QList<int>{1} << QStringLiteral("要把所选目录“B”的文字接到上一目录“A”的末尾吗？");
    // D was the chapter shown, so the editor has to change too: it goes to row 0, which is still
    // selected.
    QTest::newRow("delete last leaves the other rows' selection")
        << QList<int>{0} << QStringList{"deleteLast"} << QStringList{"A", "B", "C"} << 0
        << QList<int>{0} << QStringLiteral("最后一个目录“D”");
}

// The list's selection is out of sight while the list has no focus: after
// a split or merge it follows the editor's chapter, a merge of another
// chapter asks first (answered 否 here), and deleting the last chapter
// leaves the selection of the rows that stay.
void TestChapters::commandsActOnWhatIsShown() {
    QFETCH(QList<int>, selected);
    QFETCH(QStringList, commands);
    QFETCH(QStringList, titles);
    QFETCH(int, current);
    QFETCH(QList<int>, selection);
    QFETCH(QString, asked);
    WindowFixture w;
    FourChapters(w);
    // Typing left the caret behind d; from the start, a split moves the whole text into the new
    // chapter.
    w.editor->moveCursor(QTextCursor::Start);
    Select(w, selected);
    QStringList questions;
    // One handler serves both kinds of question: it confirms a deletion and declines anything
    // else. Where no dialog opens it never runs, and questions stays empty.
    OnNextModal([&questions](QWidget* box) {
        questions << static_cast<QMessageBox*>(box)->text();
        ClickButton(box, questions.last().contains(QStringLiteral("删除"))
                             ? QStringLiteral("删除")
                             : QStringLiteral("否"));
    });
    const QMap<QString, int> ids{{QStringLiteral("split"), ID_SPLIT_CHAPTER},
                                 {QStringLiteral("merge"), ID_MERGE_CHAPTER},
                                 {QStringLiteral("deleteLast"), ID_DELETE_LAST_CHAPTER}};
    for (const QString& command : commands)
        w.Trigger(ids.value(command));
    QCOMPARE(Titles(w), titles);
    QCOMPARE(CurrentChapter(), current);
    QCOMPARE(w.list->GetSelectedRows(), selection);
    QCOMPARE(questions.size(), asked.isEmpty() ? 0 : 1);
    // Compares only the start of the question and prints the whole of it on failure.
    if (!asked.isEmpty())
        QVERIFY2(questions.first().startsWith(asked), qPrintable(questions.first()));
}

void TestChapters::failedFileKeepsListFilesAndText() {
    WindowFixture w;
    FourChapters(w);
    // Commits d beforehand, so an unchanged count of steps below can only speak for the failed
    // deletion.
    QVERIFY(Doc().GetHistory().CommitTyping());
    const int steps = Steps();
    // The second chapter's file cannot go where a deletion parks it: a
    // folder is there. The first one, parked already, comes back.
    QDir folder(w.folder.path());
    // The inner folder keeps the blocking one from being empty, so it cannot simply be replaced by
    // a file.
    QVERIFY(folder.mkpath(QStringLiteral(".vellix-moving-1.dat/in")));
    Select(w, {0, 1});
    OnNextModal([](QWidget* box) { ClickButton(box, QStringLiteral("删除")); });
    w.Trigger(ID_DELETE_SELECTED);
    // The failure must be told once, and the message must name the operation that failed.
    QCOMPARE(w.recorder->messages.size(), size_t(1));
    QVERIFY(w.recorder->messages.front().text.contains(QStringLiteral("删除所选目录")));
    QCOMPARE(Titles(w), (QStringList{"A", "B", "C", "D"}));
    QCOMPARE(Files(w), (QStringList{"a", "b", "c", "d"}));
    QCOMPARE(CurrentChapter(), 3);
    QCOMPARE(w.editor->toPlainText(), QStringLiteral("d"));
    QCOMPARE(Steps(), steps);
    // Once the folder is gone the deletion works, and undo brings all back.
    QVERIFY(QDir(folder.filePath(QStringLiteral(".vellix-moving-1.dat"))).removeRecursively());
    // The handler serves the next dialog only, so the second deletion needs its own.
    OnNextModal([](QWidget* box) { ClickButton(box, QStringLiteral("删除")); });
    w.Trigger(ID_DELETE_SELECTED);
    QCOMPARE(Titles(w), (QStringList{"C", "D"}));
    // The remaining files are renumbered from 0: c moves from file 2 to file 0.
    QCOMPARE(Files(w), (QStringList{"c", "d"}));
    UndoFromList(w);
    QCOMPARE(Files(w), (QStringList{"a", "b", "c", "d"}));
}

// Typed text is a step of its own: undoing an earlier step first takes the
// typing back, and redo brings both back; nothing typed is lost.
void TestChapters::typingThenEarlierUndoLosesNothing() {
    WindowFixture w;
    FourChapters(w);
    w.Trigger(ID_MERGE_CHAPTER); // D into C; C current
    // The caret is at the end after the merge, so the chapter reads c, LF, d!.
    w.Type(QStringLiteral("!"));
    UndoFromList(w);
    QVERIFY(w.recorder->messages.empty());
    // The first undo removes the exclamation mark alone; the merge still stands, so there are
    // three titles.
    QCOMPARE(Titles(w), (QStringList{"A", "B", "C"}));
    QCOMPARE(w.editor->toPlainText(), QStringLiteral("c\nd"));
    QCOMPARE(w.ChapterBytes(2), QByteArray("c\r\nd"));
    UndoFromList(w);
    QCOMPARE(Titles(w), (QStringList{"A", "B", "C", "D"}));
    QCOMPARE(Files(w), (QStringList{"a", "b", "c", "d"}));
    // Redo, from the list's popup item as from the keys.
    w.Trigger(ID_EDIT_REDO);
    // The list still has the focus from UndoFromList, so the key reaches it. The first redo
    // brought the merge back, this one the typing.
    QTest::keyClick(w.list, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(Titles(w), (QStringList{"A", "B", "C"}));
    QCOMPARE(w.editor->toPlainText(), QStringLiteral("c\nd!"));
    QCOMPARE(w.ChapterBytes(2), QByteArray("c\r\nd!"));
    QCOMPARE(CurrentChapter(), 2);

    // Typing after an undo ends what redo could bring back.
    w.Trigger(ID_EDIT_UNDO);
    w.Type(QStringLiteral("?"));
    QVERIFY(!w.frame->GetCommand(ID_EDIT_REDO)->isEnabled());
}

void TestChapters::currentChapterShownBoldWhateverSelection() {
    WindowFixture w;
    FourChapters(w);
    // Selecting a row is not opening it: D stays current and bold although A is selected. A click,
    // as below, changes the chapter.
    Select(w, {0});
    for (int row = 0; row < 4; ++row)
        QCOMPARE(Bold(w, row), row == 3);
    w.ClickRow(1);
    QCOMPARE(CurrentChapter(), 1);
    QVERIFY(Bold(w, 1));
    QVERIFY(!Bold(w, 3));
    // The selection shows only while the list has the focus.
    w.editor->setFocus();
    QTRY_VERIFY(w.editor->hasFocus());
    // With the highlight in the background's colour the selection is invisible, though the rows
    // stay selected.
    QCOMPARE(w.list->palette().color(QPalette::Highlight), w.list->palette().color(QPalette::Base));
    w.list->setFocus();
    QTRY_VERIFY(w.list->hasFocus());
    QVERIFY(w.list->palette().color(QPalette::Highlight) !=
            w.list->palette().color(QPalette::Base));
}

void TestChapters::oversizeChapterMarked() {
    WindowFixture w;
    w.AddChapter(QStringLiteral("长"));
    // Each of these characters takes two bytes in the file, so 100001 of them make 200002. The
    // limit goes by stored size, not by the number of characters.
    w.Type(QString(100001, QChar(0x4E2D))); // 200002 bytes stored
    // Adding another chapter leaves the long one, so its row must keep the mark while it is not
    // the one being edited.
    w.AddChapter(QStringLiteral("短"));
    const QAbstractItemModel* model = w.list->model();
    QVERIFY(!model->index(0, 0).data(Qt::DecorationRole).isNull());
    QVERIFY(model->index(0, 0)
                .data(Qt::ToolTipRole)
                .toString()
                .contains(QStringLiteral("200002 字节")));
    QVERIFY(model->index(1, 0).data(Qt::DecorationRole).isNull());
    // The mark follows the text, chapter by chapter.
    w.ClickRow(0);
    w.editor->selectAll();
    w.editor->insertPlainText(QStringLiteral("短了"));
    // Leaving the chapter stores the short text, after which the mark must be gone.
    w.ClickRow(1);
    QVERIFY(model->index(0, 0).data(Qt::DecorationRole).isNull());
}

void TestChapters::enterOnFocusedCancel_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("field");
    QTest::newRow("添加文章") << int(ID_ADD_CHAPTER) << QStringLiteral("title");
    QTest::newRow("书名") << int(ID_SET_BOOK_NAME) << QStringLiteral("bookName");
}

void TestChapters::enterOnFocusedCancel() {
    QFETCH(int, command);
    QFETCH(QString, field);
    WindowFixture w;
    // A numbered title lets the add dialog propose the next number, 第4章, which is checked below.
    w.AddChapter(QStringLiteral("第3章"));
    QString focused;
    QString selected;
    OnNextModal([&](QWidget* dialog) {
        // The dialog is visible before its activation hands it the focus.
        QVERIFY(QTest::qWaitFor([dialog] {
            QWidget* focus = QApplication::focusWidget();
            return focus && dialog->isAncestorOf(focus);
        }));
        auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        // Stays empty if something other than a line edit has the focus, so the comparison after
        // the dialog fails instead of the handler crashing.
        focused = edit ? edit->objectName() : QString();
        selected = edit ? edit->selectedText() : QString();
        // Leaves input behind that a wrong confirmation would store as a title or book name.
        if (edit)
            edit->setText(QStringLiteral("typed"));
        auto* cancel = dialog->findChild<QPushButton*>(QStringLiteral("IDCANCEL"));
        cancel->setFocus();
        // Return must press the focused button, not the dialog's default one.
        QTest::keyClick(cancel, Qt::Key_Return);
    });
    w.Trigger(command);
    // Checked after Trigger returns, when the dialog is closed and the handler has filled in what
    // it saw.
    QCOMPARE(focused, field);
    if (command == ID_ADD_CHAPTER)
        QCOMPARE(selected, QStringLiteral("第4章"));
    QCOMPARE(Titles(w), QStringList{"第3章"});
    QVERIFY(TheBook().values().bookName.isEmpty());
}

void TestChapters::fontDialogButtons_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("确定") << int(Qt::Key_Return) << true;
    QTest::newRow("取消") << int(Qt::Key_Escape) << false;
}

void TestChapters::fontDialogButtons() {
    QFETCH(int, key);
    QFETCH(bool, accepted);
    WindowFixture w;
    bool chooserShown = false;
    OnNextModal([&](QWidget* dialog) {
        chooserShown = dialog->findChild<QFontDialog*>(QStringLiteral("fontChooser"))->isVisible();
        // The key only chooses which button is clicked; no key is sent in this test.
        ClickButton(dialog,
                    key == Qt::Key_Return ? QStringLiteral("确定") : QStringLiteral("取消"));
    });
    const QFont before = w.editor->font();
    QPalette colors = w.editor->palette();
    // Red differs from the black that confirming sets, so the colour tells whether the dialog's
    // values were applied.
    colors.setColor(QPalette::Text, Qt::red);
    w.editor->setPalette(colors);
    w.Trigger(ID_FONT_SETTINGS);
    QVERIFY(chooserShown);
    // Confirmed unchanged, the font is exactly as it was: 14 pixels, 宋体.
    QCOMPARE(w.editor->font(), before);
    QCOMPARE(w.editor->font().pixelSize(), 14);
    QCOMPARE(w.editor->GetTextColor() == QColor(Qt::black), accepted);
}

// Return and the keypad's Enter are separate key codes in Qt, so both are tried.
void TestChapters::fontDialogKeysInChooser_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("Enter in the size field") << "size" << int(Qt::Key_Return) << true;
    QTest::newRow("keypad Enter in the size field") << "size" << int(Qt::Key_Enter) << true;
    QTest::newRow("Enter in the family list") << "family" << int(Qt::Key_Return) << true;
    QTest::newRow("Escape in the size field") << "size" << int(Qt::Key_Escape) << false;
    QTest::newRow("Escape in the family list") << "family" << int(Qt::Key_Escape) << false;
}

// Enter and Escape pressed inside the embedded chooser end the whole dialog,
// with the values chosen or without any.
void TestChapters::fontDialogKeysInChooser() {
    QFETCH(QString, field);
    QFETCH(int, key);
    QFETCH(bool, accepted);
    WindowFixture w;
    const QFont before = w.editor->font();
    QPalette colors = w.editor->palette();
    colors.setColor(QPalette::Text, Qt::red);
    w.editor->setPalette(colors);
    QFont chosen;
    // Both flags start as false, so a handler that gives up early fails the checks after the
    // dialog.
    bool focusInChooser = false;
    bool closed = false;
    OnNextModal([&](QWidget* dialog) {
        auto* chooser = dialog->findChild<QFontDialog*>(QStringLiteral("fontChooser"));
        // Blue is neither the old red nor the black seen in fontDialogButtons(), so the last
        // comparison shows that this very choice arrived.
        dialog->findChild<QComboBox*>(QStringLiteral("color"))
            ->setCurrentText(QStringLiteral("蓝色"));
        const bool size = field == QLatin1String("size");
        // The size field is the one taking numbers; the family list is the
        // one listing the first family there is.
        QWidget* child = nullptr;
        const QString family = QFontDatabase::families().constFirst();
        if (size) {
            // A validator is what tells the size field from the chooser's other line edits.
            for (auto* edit : chooser->findChildren<QLineEdit*>())
                if (edit->validator())
                    child = edit;
        } else {
            for (auto* list : chooser->findChildren<QListView*>())
                if (!list->model()
                         ->match(list->model()->index(0, 0), Qt::DisplayRole, family)
                         .isEmpty())
                    child = list;
        }
        if (!child) {
            // The dialog must be closed even here, or Trigger would never return.
            ClickButton(dialog, QStringLiteral("取消"));
            return;
        }
        child->setFocus();
        focusInChooser = QTest::qWaitFor([child] { return QApplication::focusWidget() == child; });
        if (size) {
            // Selects the old size so that 20 replaces it instead of being added to it.
            QTest::keyClick(child, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(child, QStringLiteral("20"));
        } else {
            // Jumps to the last family in the list to get a font other than the one before.
            QTest::keyClick(child, Qt::Key_End);
        }
        // Read before the key is sent, while the dialog is certainly still open.
        chosen = chooser->currentFont();
        QTest::keyClick(child, Qt::Key(key),
                        key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        closed = !dialog->isVisible();
        if (!closed) // left open: end it so the test goes on
            ClickButton(dialog, QStringLiteral("取消"));
    });
    w.Trigger(ID_FONT_SETTINGS);
    QVERIFY(focusInChooser);
    QVERIFY(closed);
    // If the choice equalled the old font, accepting and cancelling would look the same below.
    QVERIFY(!(chosen == before));
    // A new family keeps the size exactly, even one the chooser shows rounded.
    if (field != QLatin1String("size")) {
        // A font has its size either in pixels or in points; pixelSize() is -1 for the latter. The
        // old size is put into the expected font in the unit it was set in.
        if (before.pixelSize() > 0)
            chosen.setPixelSize(before.pixelSize());
        else
            chosen.setPointSizeF(before.pointSizeF());
    }
    // Accepted, both font and colour are the chosen ones; cancelled, both are as before.
    QCOMPARE(w.editor->font(), accepted ? chosen : before);
    QCOMPARE(w.editor->GetTextColor(), accepted ? QColor(Qt::blue) : QColor(Qt::red));
}

// Supplies main() with a QApplication. The moc output is included after it because the Q_OBJECT
// class is defined in a source file, not a header.
QTEST_MAIN(TestChapters)
#include "tst_chapters.moc"
