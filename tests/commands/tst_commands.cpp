// The chapter commands from the menu, the accelerators, the in-place title
// editor over the list, and a whole make from the menu with the real jar.

#include "WindowFixture.h"

#include "CodePage.h"
#include "app/Vellix.h"
#include "controls/InputEdit.h"
#include "frame/DialogST.h"
#include "frame/MainFrm.h"
#include "frame/Resource.h"
#include "views/Directory.h"
#include "views/VellixView.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTest>

// Drives the main window the way a user would and checks what the list, the editor, the chapter
// count and the book state say afterwards. Each test builds its own WindowFixture, which gives it
// a frame, a list, an editor, a working folder and a recorder of messages. A test that meets a
// dialog or popup hands its answer to OnNextModal or OnNextPopup first and only then triggers the
// command, because the answer has to be given while the command is still running. Rows, chapters
// and files are checked together, since a command must change all of them or none.
class TestCommands : public QObject {
    Q_OBJECT

private slots:
    void addThreeChapters();
    void addDialogProposesNextNumber();
    void cancelledDialogsChangeNothing();
    void bookNameDialogSetsBookState();
    // Qt Test calls a slot whose name ends in _data to fill the table for the test of the same
    // name, then runs that test once per row.
    void deleteLastChapter_data();
    void deleteLastChapter();
    void deleteLastAsksOnlyForText();
    void deleteOnlyChapterLeavesReadOnlyEditor();
    void deleteLastDisabledWithoutChapters();
    void fileErrorsKeepRowsAndChaptersInStep();
    void renameEndings_data();
    void renameEndings();
    void renameStartedTwiceOnSameRow();
    void renameFromListPopupActsOnRightClickedRow();
    void renameWithNoSelectionDoesNothing();
    void renameBoxShowsLongTitleFromStart();
    void acceleratorsReachRenameBox();
    void editAcceleratorsInEditor();
    void viewMenu();
    void paneKeys();
    void makeFromMenuWithRealJar();

private:
    // Three chapters A, B, C with the texts t0, t1 and (unsaved) t2.
    static void AddThreeWithTexts(WindowFixture& w);
    static CInputEdit* RenameBox(const WindowFixture& w);
    static QStringList Titles(const WindowFixture& w);
};

// Each added chapter becomes the current one, so Type writes into it: i = 0 makes "A" with "t0".
// The next add moves away from that text, which leaves only "t2" still in the editor at the end.
void TestCommands::AddThreeWithTexts(WindowFixture& w) {
    for (int i = 0; i < 3; ++i) {
        w.AddChapter(QString(QLatin1Char('A' + i)));
        w.Type(QStringLiteral("t%1").arg(i));
    }
}

// Looks the box up afresh among the children of the list's viewport and returns null when no
// rename is open. Visibility decides, so the result answers whether a rename is in progress, not
// merely whether a box object still exists.
CInputEdit* TestCommands::RenameBox(const WindowFixture& w) {
    // A closed box is only hidden until its deferred deletion.
    for (CInputEdit* box : w.list->viewport()->findChildren<CInputEdit*>())
        if (box->isVisible())
            return box;
    return nullptr;
}

// Column 1 holds the title and column 0 the number, so the result is the titles alone in row
// order. An empty title still adds an entry, which keeps the length equal to the row count.
QStringList TestCommands::Titles(const WindowFixture& w) {
    QStringList titles;
    for (int i = 0; i < w.RowCount(); ++i)
        titles << w.RowText(i, 1);
    return titles;
}

void TestCommands::addThreeChapters() {
    WindowFixture w;
    for (const char* title : {"A", "B", "C"})
        w.AddChapter(QString::fromLatin1(title));
    QCOMPARE(w.RowCount(), 3);
    // Rows show numbers from 1 while chapters are indexed from 0, so chapter 0 stands in the row
    // that shows "1".
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(w.RowText(i, 0), QString::number(i + 1));
        QVERIFY(w.ChapterExists(i));
    }
    QCOMPARE(Titles(w), (QStringList{"A", "B", "C"}));
    // Index 3 is one past the last chapter, so this catches an add that writes a file too many.
    QVERIFY(!w.ChapterExists(3));
    // The newest chapter is current although no row is selected. Current chapter and list
    // selection are separate states, and later tests rely on that.
    QCOMPARE(CurrentChapter(), 2);
    QCOMPARE(ChapterCount(), 3);
    QVERIFY(w.list->GetSelectedRows().isEmpty());
}

void TestCommands::addDialogProposesNextNumber() {
    WindowFixture w;
    QStringList shown;
    // Opens the add dialog once, notes the title it proposes, and confirms it. A null title leaves
    // the proposal untouched, like pressing Enter at once; any other title replaces it.
    auto confirm = [&](const QString& title) {
        // The title is captured by copy, so the callback does not depend on the parameter of
        // confirm; the list of shown titles is captured by reference because it collects across
        // calls.
        OnNextModal([&, title](QWidget* dialog) {
            shown << dialog->findChild<QLineEdit*>(QStringLiteral("title"))->text();
            if (!title.isNull())
                SetEditText(dialog, QStringLiteral("title"), title);
            ClickOk(dialog);
        });
        w.Trigger(ID_ADD_CHAPTER);
    };
    // Traced through: the empty list proposes nothing and "第9章" is typed; "第10章" is proposed and
    // kept; "第11章" is proposed but replaced by "A"; after "A" nothing is proposed, and keeping
    // that gives a row with an empty title.
    confirm(QStringLiteral("第9章"));
    confirm(QString());
    confirm(QStringLiteral("A"));
    confirm(QString());
    // The next number after a "第N章" row, else nothing: a quick Enter never
    // copies a title.
    QCOMPARE(shown, (QStringList{"", "第10章", "第11章", ""}));
    QCOMPARE(Titles(w), (QStringList{"第9章", "第10章", "A", ""}));
}

void TestCommands::cancelledDialogsChangeNothing() {
    WindowFixture w;
    w.AddChapter(QStringLiteral("A"));
    OnNextModal([](QWidget* dialog) {
        SetEditText(dialog, QStringLiteral("title"), QStringLiteral("dropped"));
        ClickCancel(dialog);
    });
    // Cancelling must add neither a row nor a chapter, so both counts are checked, not just the
    // titles.
    w.Trigger(ID_ADD_CHAPTER);
    QCOMPARE(Titles(w), QStringList{"A"});
    QCOMPARE(ChapterCount(), 1);

    OnNextModal([](QWidget* dialog) {
        SetEditText(dialog, QStringLiteral("bookName"), QStringLiteral("dropped"));
        // Escape cancels like the button.
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    w.Trigger(ID_SET_BOOK_NAME);
    // The dropped name must reach neither the book nor the dialog's own member, which could
    // otherwise bring it back at the next opening.
    QVERIFY(TheBook().values().bookName.isEmpty());
    QVERIFY(w.frame->BookNameDialog().m_strBookName.isEmpty());
}

void TestCommands::bookNameDialogSetsBookState() {
    WindowFixture w;
    OnNextModal([](QWidget* dialog) {
        SetEditText(dialog, QStringLiteral("bookName"), QStringLiteral("书"));
        SetEditText(dialog, QStringLiteral("fileName"), QStringLiteral("shu"));
        SetEditText(dialog, QStringLiteral("comment"), QStringLiteral("一行注释"));
        ClickOk(dialog);
    });
    w.Trigger(ID_SET_BOOK_NAME);
    QCOMPARE(TheBook().values().bookName, QStringLiteral("书"));
    QCOMPARE(TheBook().values().fileName, QStringLiteral("shu"));
    QCOMPARE(TheBook().values().comment, QStringLiteral("一行注释"));

    // Edits dropped by "取消" leave the book; the next opening shows the
    // confirmed texts again.
    QStringList shown;
    OnNextModal([](QWidget* dialog) {
        SetEditText(dialog, QStringLiteral("bookName"), QStringLiteral("另一本"));
        ClickCancel(dialog);
    });
    w.Trigger(ID_SET_BOOK_NAME);
    // The third opening only reads the fields and then cancels, so looking at them cannot change
    // the values compared below.
    OnNextModal([&](QWidget* dialog) {
        // The fields are read in the same order as the expected list: book name, file name,
        // comment.
        for (const char* name : {"bookName", "fileName", "comment"})
            shown << dialog->findChild<QLineEdit*>(QString::fromLatin1(name))->text();
        ClickCancel(dialog);
    });
    w.Trigger(ID_SET_BOOK_NAME);
    QCOMPARE(TheBook().values().bookName, QStringLiteral("书"));
    QCOMPARE(shown, (QStringList{"书", "shu", "一行注释"}));
}

// The table gives the row selected before the delete and the chapter expected to be current after
// it. Chapter 0 stays current when its row was selected; in the other two cases the current
// chapter goes away, so the new last one, index 1, takes over.
void TestCommands::deleteLastChapter_data() {
    QTest::addColumn<int>("selectedRow");
    QTest::addColumn<int>("current");
    QTest::newRow("row 0 selected") << 0 << 0;
    QTest::newRow("none selected") << -1 << 1;
    QTest::newRow("last row, current and selected") << 2 << 1;
}

void TestCommands::deleteLastChapter() {
    QFETCH(int, selectedRow);
    QFETCH(int, current);
    WindowFixture w;
    AddThreeWithTexts(w);
    // A row of -1 stands for no selection and leaves the list as the adds left it.
    if (selectedRow >= 0)
        w.SelectRow(selectedRow);
    // The last chapter holds "t2": the question comes first.
    OnNextModal([](QWidget* box) { ClickButton(box, QStringLiteral("删除")); });
    w.Trigger(ID_DELETE_LAST_CHAPTER);
    // The question is answered through the modal callback and is not among the recorded messages,
    // so an empty recorder means that the delete reported no error.
    QVERIFY(w.recorder->messages.empty());
    QCOMPARE(ChapterCount(), 2);
    QCOMPARE(CurrentChapter(), current);
    QCOMPARE(Titles(w), (QStringList{"A", "B"}));
    QVERIFY(!w.ChapterExists(2));
    // The editor must show the text of the chapter that is now current, for example "t1" after
    // "t2" was deleted, and not keep the deleted text.
    QCOMPARE(w.editor->toPlainText(), QStringLiteral("t%1").arg(current));
}

void TestCommands::deleteLastAsksOnlyForText() {
    WindowFixture w;
    w.AddChapter(QStringLiteral("A"));
    w.AddChapter(QStringLiteral("B"));
    w.Type(QStringLiteral("kept"));
    QString question;
    OnNextModal([&](QWidget* box) {
        // QMessageBox gives its text label this object name. The text is copied out before the
        // button closes the box, because the label may not outlive it.
        question = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text();
        ClickButton(box, QStringLiteral("取消"));
    });
    w.Trigger(ID_DELETE_LAST_CHAPTER);
    // The question must name the chapter that would be lost, here "B", the last one.
    QVERIFY(question.contains(QStringLiteral("“B”")));
    QCOMPARE(Titles(w), (QStringList{"A", "B"}));
    QCOMPARE(w.editor->toPlainText(), QStringLiteral("kept"));

    // An empty last chapter goes without a question.
    w.AddChapter(QStringLiteral("C"));
    // No answer is prepared here because none is needed: chapter "C" has no text to lose.
    w.Trigger(ID_DELETE_LAST_CHAPTER);
    QVERIFY(w.recorder->messages.empty());
    QCOMPARE(Titles(w), (QStringList{"A", "B"}));
    QVERIFY(!w.ChapterExists(2));
}

void TestCommands::deleteOnlyChapterLeavesReadOnlyEditor() {
    WindowFixture w;
    w.AddChapter(QStringLiteral("A"));
    w.Type(QStringLiteral("only"));
    OnNextModal([](QWidget* box) { ClickButton(box, QStringLiteral("删除")); });
    w.Trigger(ID_DELETE_LAST_CHAPTER);
    QVERIFY(w.recorder->messages.empty());
    QCOMPARE(ChapterCount(), 0);
    // The current chapter is 0 even when there are none, so index 0 alone does not prove that a
    // chapter exists; the count has to be checked with it.
    QCOMPARE(CurrentChapter(), 0);
    QCOMPARE(w.RowCount(), 0);
    QVERIFY(!w.ChapterExists(0));
    QVERIFY(w.editor->toPlainText().isEmpty());
    // With no chapter to hold it, typed text would have nowhere to go, so the editor must refuse
    // input until a chapter exists again.
    QVERIFY(w.editor->isReadOnly());
    // Undo brings the chapter and its text back.
    w.list->setFocus();
    // Focus can arrive late, so the test waits for it before triggering undo, which is meant to
    // run with the list focused.
    QTRY_VERIFY(w.list->hasFocus());
    w.Trigger(ID_EDIT_UNDO);
    QCOMPARE(Titles(w), QStringList{"A"});
    // The bytes are checked as well as the editor, since the chapter's stored content must come
    // back and not only the text on screen.
    QCOMPARE(w.ChapterBytes(0), QByteArray("only"));
    QCOMPARE(w.editor->toPlainText(), QStringLiteral("only"));
    QVERIFY(!w.editor->isReadOnly());
}

// The command is checked on both sides of the change: disabled in an empty list, enabled as soon
// as one chapter is there.
void TestCommands::deleteLastDisabledWithoutChapters() {
    WindowFixture w;
    QVERIFY(!w.frame->GetCommand(ID_DELETE_LAST_CHAPTER)->isEnabled());
    w.AddChapter(QStringLiteral("A"));
    QVERIFY(w.frame->GetCommand(ID_DELETE_LAST_CHAPTER)->isEnabled());
}

void TestCommands::fileErrorsKeepRowsAndChaptersInStep() {
    WindowFixture w;
    // A folder where chapter 0's file goes: the add cannot save.
    QVERIFY(QDir(w.folder.path()).mkdir(QStringLiteral("0.dat")));
    w.AddChapter(QStringLiteral("A"));
    QCOMPARE(w.recorder->messages.size(), size_t(1));
    QCOMPARE(w.RowCount(), 0);
    QCOMPARE(ChapterCount(), 0);
    // The name has to be free again, or the next add would fail in the same way.
    QVERIFY(QDir(w.folder.path()).rmdir(QStringLiteral("0.dat")));

    // A chapter file removed behind the program's back: the delete stops
    // with the row still there.
    w.AddChapter(QStringLiteral("A"));
    w.AddChapter(QStringLiteral("B"));
    // Moving to chapter 0 first means the file removed below belongs to a chapter that is not open
    // in the editor.
    w.ClickRow(0);
    QVERIFY(QFile::remove(w.folder.filePath(QStringLiteral("1.dat"))));
    w.Trigger(ID_DELETE_LAST_CHAPTER);
    // The recorder adds up over the whole test: one message from the failed add and one from the
    // failed delete.
    QCOMPARE(w.recorder->messages.size(), size_t(2));
    QCOMPARE(w.RowCount(), 2);
    QCOMPARE(ChapterCount(), 2);
    QCOMPARE(CurrentChapter(), 0);
}

// Each row gives the text typed, the way the rename ends and the title expected in row 1. Escape
// alone brings back "B"; Enter and both kinds of click keep the new text, and an empty text is
// accepted as a title.
void TestCommands::renameEndings_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("ending");
    QTest::addColumn<QString>("title");
    QTest::newRow("enter") << QStringLiteral("新标题") << QStringLiteral("enter")
                           << QStringLiteral("新标题");
    QTest::newRow("click into the editor")
        << QStringLiteral("新标题") << QStringLiteral("click") << QStringLiteral("新标题");
    QTest::newRow("click another row")
        << QStringLiteral("新标题") << QStringLiteral("row") << QStringLiteral("新标题");
    QTest::newRow("empty text") << QString() << QStringLiteral("enter") << QString();
    QTest::newRow("escape") << QStringLiteral("新标题") << QStringLiteral("escape")
                            << QStringLiteral("B");
}

void TestCommands::renameEndings() {
    QFETCH(QString, typed);
    QFETCH(QString, ending);
    QFETCH(QString, title);
    WindowFixture w;
    w.AddChapter(QStringLiteral("A"));
    w.AddChapter(QStringLiteral("B"));
    w.ClickRow(1);
    w.Trigger(ID_RENAME_CHAPTER);
    CInputEdit* box = RenameBox(w);
    QVERIFY(box);
    QCOMPARE(box->text(), QStringLiteral("B"));
    // The old title is fully selected at the start, so typing replaces it and the single Delete
    // below empties the box.
    QCOMPARE(box->selectedText(), QStringLiteral("B"));
    QVERIFY(box->hasFocus());
    // The box covers its own row's title cell exactly.
    QCOMPARE(box->geometry(), w.list->GetItemLabelRect(1));

    QTest::keyClick(box, Qt::Key_Delete);
    // In the "empty text" case nothing is typed, so the box is still empty when Enter confirms it.
    TypeText(box, typed);
    if (ending == QLatin1String("enter"))
        QTest::keyClick(box, Qt::Key_Return);
    else if (ending == QLatin1String("escape"))
        QTest::keyClick(box, Qt::Key_Escape);
    else if (ending == QLatin1String("row"))
        w.ClickRow(0);
    else
        QTest::mouseClick(w.editor->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QApplication::processEvents();
    // Closing may finish only after more events have run, so the test waits until no visible box
    // is left before it reads the titles.
    QTRY_VERIFY(!RenameBox(w));
    QCOMPARE(Titles(w), (QStringList{QStringLiteral("A"), title}));
    QCOMPARE(ChapterCount(), 2);
}

void TestCommands::renameStartedTwiceOnSameRow() {
    WindowFixture w;
    w.AddChapter(QStringLiteral("A"));
    w.ClickRow(0);
    w.Trigger(ID_RENAME_CHAPTER);
    TypeText(RenameBox(w), QStringLiteral("X"));
    // The first box holds "X" when the second opens on the same row. The row then reads "X" while
    // the second box still shows "A", so pressing Enter there puts "A" back.
    w.Trigger(ID_RENAME_CHAPTER);
    QApplication::processEvents();
    // The second box read the title before the first one wrote it back.
    CInputEdit* second = RenameBox(w);
    QVERIFY(second);
    QCOMPARE(second->text(), QStringLiteral("A"));
    QCOMPARE(Titles(w), QStringList{"X"});
    QTest::keyClick(second, Qt::Key_Return);
    QCOMPARE(Titles(w), QStringList{"A"});
}

// Chapter 1 is current after the adds, but the right click is on row 0. The rename must act on the
// clicked row, and the current chapter must stay where it was.
void TestCommands::renameFromListPopupActsOnRightClickedRow() {
    WindowFixture w;
    w.AddChapter(QStringLiteral("A"));
    w.AddChapter(QStringLiteral("B"));
    OnNextPopup([&](QMenu* menu) {
        // Choosing the action inside the menu and pressing Enter runs it as a user would from the
        // popup, rather than triggering it directly.
        menu->setActiveAction(w.frame->GetCommand(ID_RENAME_CHAPTER));
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QTest::mouseClick(w.list->viewport(), Qt::RightButton, Qt::NoModifier, w.RowCenter(0));
    // The box may appear only after the popup has closed, so the test waits up to two seconds for
    // it.
    QTRY_VERIFY_WITH_TIMEOUT(RenameBox(w), 2000);
    // A window manager activates the window again once the popup is gone;
    // the offscreen platform needs telling.
    w.frame->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.frame));
    CInputEdit* box = RenameBox(w);
    QVERIFY(box);
    QCOMPARE(box->text(), QStringLiteral("A"));
    QTRY_VERIFY(box->hasFocus());
    QCOMPARE(box->geometry(), w.list->GetItemLabelRect(0));
    QCOMPARE(CurrentChapter(), 1);
    QTest::keyClick(box, Qt::Key_Escape);
}

void TestCommands::renameWithNoSelectionDoesNothing() {
    WindowFixture w;
    w.AddChapter(QStringLiteral("A"));
    // Adding a chapter selects no row, so the command has no title to edit. It must do nothing
    // quietly, with no box and no message.
    w.Trigger(ID_RENAME_CHAPTER);
    QVERIFY(!RenameBox(w));
    QVERIFY(w.recorder->messages.empty());
}

void TestCommands::renameBoxShowsLongTitleFromStart() {
    WindowFixture w;
    // The title has 68 characters: 7 in front, 60 repeated and 1 at the end, so that start and end
    // can be told apart.
    const QString title =
        QStringLiteral("第一百二十三章") + QString(60, QChar(0x5B57)) + QStringLiteral("尾");
    w.AddChapter(title);
    w.ClickRow(0);
    w.Trigger(ID_RENAME_CHAPTER);
    CInputEdit* box = RenameBox(w);
    QVERIFY(box);
    QCOMPARE(box->geometry(), w.list->GetItemLabelRect(0));
    QCOMPARE(box->selectedText(), title);
    // A cursor at 0 with everything selected means that the selection runs from the end back to
    // the start. With the cursor at the end, a long title would be scrolled and its beginning
    // hidden.
    QCOMPARE(box->cursorPosition(), 0);
    // The list shows the whole title in the row's tooltip.
    QVERIFY(w.list->model()->index(0, 1).data(Qt::ToolTipRole).toString().startsWith(title));
    QTest::keyClick(box, Qt::Key_Escape);
}

void TestCommands::acceleratorsReachRenameBox() {
    WindowFixture w;
    w.AddChapter(QStringLiteral("A"));
    w.Type(QStringLiteral("EDITOR"));
    // The editor gets text and a selection of its own, so a cut or paste that landed there by
    // mistake would change "EDITOR" and be noticed.
    w.editor->selectAll();
    w.ClickRow(0);
    w.Trigger(ID_RENAME_CHAPTER);
    CInputEdit* box = RenameBox(w);
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Emptying the clipboard first makes sure that the text found after the copy came from this
    // box.
    clipboard->clear();

    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), QStringLiteral("A"));
    QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(box->text(), QString());
    // Two pastes give "AA", and the undo takes back only the second, leaving "A".
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box->text(), QStringLiteral("AA"));
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box->text(), QStringLiteral("A"));
    box->selectAll();
    clipboard->clear();
    // From here the older key set is checked: Ctrl+Insert copies, Shift+Delete cuts and
    // Shift+Insert pastes.
    QTest::keyClick(box, Qt::Key_Insert, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), QStringLiteral("A"));
    QTest::keyClick(box, Qt::Key_Delete, Qt::ShiftModifier);
    QCOMPARE(box->text(), QString());
    QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(box->text(), QStringLiteral("A"));
    // Plain Home and Delete must work as text keys too; Delete takes the character after the
    // cursor and must not reach the list.
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClick(box, Qt::Key_Delete);
    QCOMPARE(box->text(), QString());

    // Neither the editor nor the list saw the keys.
    QCOMPARE(w.editor->toPlainText(), QStringLiteral("EDITOR"));
    QCOMPARE(Titles(w), QStringList{"A"});
    QCOMPARE(w.RowCount(), 1);
    QTest::keyClick(box, Qt::Key_Return);
}

void TestCommands::editAcceleratorsInEditor() {
    WindowFixture w;
    w.AddChapter(QStringLiteral("A"));
    w.editor->setFocus();
    QTRY_VERIFY(w.editor->hasFocus());
    TypeText(w.editor, QStringLiteral("abc"));
    // Alt+Backspace is undo, and the three typed letters count as one step, so a single press
    // empties the editor.
    QTest::keyClick(w.editor, Qt::Key_Backspace, Qt::AltModifier);
    QCOMPARE(w.editor->toPlainText(), QString());
    TypeText(w.editor, QStringLiteral("xyz"));
    w.editor->selectAll();
    QTest::keyClick(w.editor, Qt::Key_Insert, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("xyz"));
    QTest::keyClick(w.editor, Qt::Key_Delete, Qt::ShiftModifier);
    QCOMPARE(w.editor->toPlainText(), QString());
    // The cut left "xyz" on the clipboard, so pasting it twice into the empty editor gives
    // "xyzxyz".
    QTest::keyClick(w.editor, Qt::Key_Insert, Qt::ShiftModifier);
    QTest::keyClick(w.editor, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(w.editor->toPlainText(), QStringLiteral("xyzxyz"));
}

// The toolbar command is present but disabled. The status bar command is a toggle, so its check
// mark and the bar's visibility must change together in both directions.
void TestCommands::viewMenu() {
    WindowFixture w;
    QAction* toolbar = w.frame->GetCommand(ID_VIEW_TOOLBAR);
    QAction* statusBar = w.frame->GetCommand(ID_VIEW_STATUS_BAR);
    QVERIFY(!toolbar->isEnabled());
    QVERIFY(statusBar->isChecked());
    QVERIFY(w.frame->statusBar()->isVisible());
    statusBar->trigger();
    QVERIFY(!statusBar->isChecked());
    QVERIFY(!w.frame->statusBar()->isVisible());
    statusBar->trigger();
    QVERIFY(statusBar->isChecked());
    QVERIFY(w.frame->statusBar()->isVisible());
}

// F6 moves from the editor to the list and Shift+F6 moves back. No chapter is needed for this.
void TestCommands::paneKeys() {
    WindowFixture w;
    w.editor->setFocus();
    QTRY_VERIFY(w.editor->hasFocus());
    QTest::keyClick(w.editor, Qt::Key_F6);
    QVERIFY(w.list->hasFocus());
    QTest::keyClick(w.list, Qt::Key_F6, Qt::ShiftModifier);
    QVERIFY(w.editor->hasFocus());
}

void TestCommands::makeFromMenuWithRealJar() {
    WindowFixture w;
    // The template must be in the working folder before the make command runs.
    MakeTemplateJar(w.folder.filePath(QStringLiteral("ebook.jar")));
    w.NameBook();
    w.AddChapter(QStringLiteral("第一章"));
    w.Type(QStringLiteral("第一章的正文"));
    w.AddChapter(QStringLiteral("第二章"));
    w.ClickRow(1);
    // This text is left in the editor on purpose, with no switch to another chapter before the
    // make.
    w.Type(QStringLiteral("还没切换走的正文"));
    w.Trigger(ID_MAKE_BOOK);

    const QString jar = w.folder.filePath(QStringLiteral("shu.jar"));
    // Comparing the whole list of messages shows that the success message came exactly once and
    // that no error came with it.
    QCOMPARE(w.recorder->texts(), QStringList{QStringLiteral("恭喜您制作了:书(shu)\n输出文件夹: ") +
                                              QDir::toNativeSeparators(w.folder.path()) +
                                              QStringLiteral("\n包的大小: ") + JarSizeText(jar)});
    const QStringList entries = JarEntries(jar);
    for (const char* entry : {"0", "1", "2", "index", "META-INF/MANIFEST.MF"})
        QVERIFY2(entries.contains(QString::fromLatin1(entry)), entry);
    // Chapter texts are packed as UTF-16 little-endian, under entry names that are the chapter
    // index without an extension.
    QCOMPARE(JarEntry(jar, QStringLiteral("0")), Utf16Le(QStringLiteral("第一章的正文")));
    // The text still in the editor is packed too.
    QCOMPARE(JarEntry(jar, QStringLiteral("1")), Utf16Le(QStringLiteral("还没切换走的正文")));
    const QByteArray descriptor = ReadFileBytes(w.folder.filePath(QStringLiteral("shu.jad")));
    QVERIFY(descriptor.contains("MIDlet-Name: " + QStringLiteral("书").toUtf8()));
    // The line break after the number is part of the check: without it, a size of 123 would also
    // match a descriptor that says 1234.
    QVERIFY(descriptor.contains("MIDlet-Jar-Size: " + QByteArray::number(QFileInfo(jar).size()) +
                                "\n"));
    QVERIFY(descriptor.contains("MIDlet-Jar-URL:shu.jar"));
    // The chapters stay for editing; the make's working files are gone.
    QVERIFY(w.ChapterExists(0) && w.ChapterExists(1));
    // The names "0" and "1" are the packed copies, not the chapters, which are kept as "0.dat" and
    // "1.dat".
    for (const char* name : {"temp.jar", "index", "do.bat", "MANIFEST.MF", "0", "1", "2"})
        QVERIFY2(!QFile::exists(w.folder.filePath(QString::fromLatin1(name))), name);
}

// The macro supplies a main that creates the QApplication and runs the private slots. The moc
// output is included below it because the Q_OBJECT class is declared in this source file and not
// in a header.
QTEST_MAIN(TestCommands)
#include "tst_commands.moc"
