// The main window: start-up, the chapter files behind the list and the
// editor, the chapter switch, popups, dialogs, font and closing.

#include "WindowFixture.h"

#include "Book.h"
#include "BookFile.h"
#include "BookFileWords.h"
#include "CodePage.h"
#include "MakeTold.h"
#include "Language.h"
#include "VolumeMake.h"
#include "app/AboutDlg.h"
#include "app/Config.h"
#include "app/StartupArguments.h"
#include "app/Vellix.h"
#include "app/VellixDoc.h"
#include "controls/GfxSplitterWnd.h"
#include "frame/ImportDialog.h"
#include "frame/MainFrm.h"
#include "frame/Resource.h"
#include "frame/SendToPhoneDlg.h"
#include "views/Directory.h"
#include "views/VellixView.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFontDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

// Drives the real frame through clicks, keys and menu commands, then compares the widgets, the
// book in memory and the bytes of the numbered .dat files in a working folder. The tests of the
// window hold a WindowFixture of their own; the two command-line tests do without, calling the
// parser directly or running the program as a process. Popups and modal dialogs block whoever
// opens them, so a test arms OnNextPopup or OnNextModal beforehand, and that handler reads the
// thing shown and closes it. Chapters count from zero: the first one added is row 0 and file
// 0.dat. A slot ending in _data fills the table whose rows its namesake then runs through, one at
// a time.
class TestWindow : public QObject {
    Q_OBJECT

private slots:
    void sendToPhoneServesUntilTheWindowCloses();
    void startsWithEmptyBook();
    void menuBarPopupsInOrder();
    void menusInEnglish();
    void languageChosenInSettings();
    void menuPromptsInStatusBar();
    void editorReadOnlyWithoutChapters();
    void secondAddSavesFirstAndCreatesEmptyFile();
    void chapterSwitchSavesAndLoads();
    void clickOnCurrentRowRewritesAndReloads();
    void multiSelectionSwitchesToLowestRow();
    void keyboardSelectionDoesNotSwitch();
    void clickBelowRowsChangesNothing();
    void switchToMissingFileShowsBookText();
    void switchBackKeepsEveryCharacter();
    void switchWhenCurrentFileCannotBeWritten();
    void rightClickSelectsRowAndShowsChapterPopup();
    void rightDoubleClickShowsHelpPopup();
    void doubleClickWithNoSelectionWarns();
    void editorPopupAndEditItemsFollowActivePane();
    void initialColumnWidthsFromWindowWidth();
    void dialogsOpenOnOkAndKeepTabOrder_data();
    void dialogsOpenOnOkAndKeepTabOrder();
    void aboutBox();
    void fontCarriedAcrossChapterSwitches();
    void backgroundColorForBothPanes();
    void closeConfirmation_data();
    void closeConfirmation();
    void destructionRemovesExactlyCurrentChapterFiles();
    void makeShowsStatusWithoutWaitCursor();
    void outputFolderOfReceivedBookAskedOnce_data();
    void outputFolderOfReceivedBookAskedOnce();
    void startupArguments_data();
    void startupArguments();
    void answersWithoutWindow_data();
    void answersWithoutWindow();
    void textFileAtStartOpensImport();

private:
    // Gives the bytes a chapter file should hold. It converts characters only: the expected
    // strings spell out \r\n themselves, since the editor's \n is written to the file that way.
    static QByteArray Ansi(const QString& text) { return codepage::ToAnsi(text); }
};

// The state before any command: later tests rely on an empty list, chapter count 0 and a folder
// without chapter files.
void TestWindow::startsWithEmptyBook() {
    WindowFixture w;
    // windowTitle() returns the [*] placeholder as set; Qt shows an asterisk there only while the
    // window is marked modified.
    QCOMPARE(w.frame->windowTitle(), QStringLiteral("无标题[*] - Vellix"));
    QVERIFY(!w.frame->isWindowModified());
    QCOMPARE(w.RowCount(), 0);
    QVERIFY(w.editor->toPlainText().isEmpty());
    QCOMPARE(w.list->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("序号"));
    QCOMPARE(w.list->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("名称"));
    QCOMPARE(w.list->header()->sectionSize(0), 40);
    // The title column takes the rest of the list's width.
    QVERIFY(w.list->header()->stretchLastSection());
    // Several rows can be selected at once, so the selection alone does not say which chapter is
    // open.
    QCOMPARE(w.list->selectionMode(), QAbstractItemView::ExtendedSelection);
    QVERIFY(w.list->header()->sectionsMovable());
    QCOMPARE(w.frame->GetMessageText(), QStringLiteral("就绪"));
    const QFont font = w.editor->font();
    QCOMPARE(font.family(), QStringLiteral("宋体"));
    // The start font is sized in pixels, while the font dialog test sets points; with a pixel size
    // in force pointSize() would be -1.
    QCOMPARE(font.pixelSize(), 14);
    QCOMPARE(font.weight(), QFont::Normal);
    QVERIFY(!font.underline() && !font.strikeOut() && !font.italic());
    QCOMPARE(ChapterCount(), 0);
    // The current chapter is 0 with no chapters as well, so this number cannot tell an empty book
    // from one whose first chapter is open; ChapterCount() must be asked too.
    QCOMPARE(CurrentChapter(), 0);
    // The list is pane (0, 0) and the editor pane (0, 1). The casts are needed because QCOMPARE
    // takes two values of the same type.
    QCOMPARE(theApp.m_pMainFrame->GetSplitter()->GetPane(0, 0), static_cast<QWidget*>(w.list));
    QCOMPARE(theApp.m_pMainFrame->GetSplitter()->GetPane(0, 1), static_cast<QWidget*>(w.editor));
    // Only the lock that keeps a second window out of the folder.
    QCOMPARE(w.folder.files(), QStringList{QStringLiteral(".vellix.lock")});
}

// GetSubMenu() goes by position and the popup constants index the same menus, so a menu moved or
// inserted would make context popups open the wrong one.
void TestWindow::menuBarPopupsInOrder() {
    WindowFixture w;
    const QStringList titles = {QStringLiteral("文件(&F)"), QStringLiteral("设置(&S)"),
                                QStringLiteral("操作"),     QStringLiteral("编辑(&E)"),
                                QStringLiteral("查看(&V)"), QStringLiteral("帮助(&H)")};
    QCOMPARE(w.frame->menuBar()->actions().size(), titles.size());
    for (int i = 0; i < titles.size(); ++i)
        QCOMPARE(w.frame->GetSubMenu(i)->title(), titles.at(i));

    // Turns a menu into its list of command numbers, so that one comparison covers both the order
    // and the separators.
    auto commands = [](QMenu* menu) {
        QList<int> ids;
        // An action without a number in its data gives 0 as well: in the file menu the middle one
        // of the three zeros is the recent books entry, with a separator on either side.
        for (QAction* action : menu->actions())
            ids << (action->isSeparator() ? 0 : action->data().toInt());
        return ids;
    };
    // New, open, save, save as; import, export and send between separators; the
    // recent books, a separator, exit.
    QCOMPARE(commands(w.frame->GetSubMenu(CMainFrame::kFilePopup)),
             (QList<int>{57600, 57601, 57603, 57604, 0, 32850, 32851, 32852, 0, 0, 0, 57665}));
    // Compared with plain numbers, so a changed ID constant fails here instead of silently
    // changing both sides.
    QCOMPARE(commands(w.frame->GetSubMenu(CMainFrame::kChapterPopup)),
             (QList<int>{136, 137, 32780, 32781, 32782, 0, 32790, 32791, 32792, 32793, 32794, 32795,
                         0, 57643, 57644}));
    QCOMPARE(commands(w.frame->GetSubMenu(CMainFrame::kEditPopup)),
             (QList<int>{57643, 57644, 0, 57635, 57634, 57637, 0, 57636, 57641, 57640, 32854, 0,
                         32871}));
    QCOMPARE(commands(w.frame->GetSubMenu(CMainFrame::kHelpPopup)), QList<int>{57664});
    // Qt shows what follows the tab as the shortcut column, so the tab and the key are part of the
    // text.
    QCOMPARE(w.frame->GetCommand(ID_EDIT_CUT)->text(), QStringLiteral("剪切(&T)\tCtrl+X"));
    QCOMPARE(w.frame->GetCommand(ID_APP_ABOUT)->text(), QStringLiteral("关于 (&A)..."));
}

// The same menus in English: the titles, a command and its prompt, the
// status bar's word.
void TestWindow::menusInEnglish() {
    // Comes before the fixture, so that the window is built with English words from the start.
    language::Install(language::Language::English);
    // The language belongs to the whole process. The guard puts Chinese back even when a failed
    // check returns early, and being declared before the window it runs after the window is gone.
    const auto chinese = qScopeGuard([] { language::Install(language::Language::Chinese); });
    WindowFixture w;
    const QStringList titles = {QStringLiteral("&File"),   QStringLiteral("&Settings"),
                                QStringLiteral("Actions"), QStringLiteral("&Edit"),
                                QStringLiteral("&View"),   QStringLiteral("&Help")};
    for (int i = 0; i < titles.size(); ++i)
        QCOMPARE(w.frame->GetSubMenu(i)->title(), titles.at(i));
    QCOMPARE(w.frame->GetCommand(ID_MAKE_BOOK)->text(), QStringLiteral("Make"));
    QCOMPARE(w.frame->GetCommand(ID_SET_BOOK_NAME)->text(), QStringLiteral("Set Book Name"));
    QCOMPARE(w.frame->GetCommand(ID_EDIT_CUT)->text(), QStringLiteral("Cu&t\tCtrl+X"));
    QCOMPARE(w.frame->GetCommand(ID_APP_EXIT)->statusTip(),
             QStringLiteral("Quit the application; prompts to save the document"));
    QCOMPARE(w.frame->GetMessageText(), QStringLiteral("Ready"));
}

// 设置 → 语言 keeps the choice for the next start; each language is named
// in its own words.
void TestWindow::languageChosenInSettings() {
    WindowFixture w;
    // The language submenu is found by object name, which stays the same whatever language its
    // title is in.
    auto* menu = w.frame->GetSubMenu(CMainFrame::kSettingsPopup)
                     ->findChild<QMenu*>(QStringLiteral("languageMenu"));
    QVERIFY(menu);
    QCOMPARE(menu->title(), QStringLiteral("语言"));
    QStringList names;
    for (QAction* action : menu->actions())
        names << action->text();
    QCOMPARE(names, (QStringList{QStringLiteral("跟随系统环境"), QStringLiteral("简体中文"),
                                 QStringLiteral("English")}));
    QVERIFY(w.frame->GetCommand(ID_LANGUAGE_ENVIRONMENT)->isChecked());
    // An empty optional means that no language was chosen and the environment decides; it is not
    // the same as a stored Chinese.
    QVERIFY(!CConfig::StoredLanguage());
    // Records the messages from here on; exactly one is expected, the notice about the next start.
    MessageRecorder messages;
    w.frame->GetCommand(ID_LANGUAGE_ENGLISH)->trigger();
    QCOMPARE(CConfig::StoredLanguage(), std::optional(language::Language::English));
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Vellix 下次启动时使用新的语言。")});
    // Still Chinese until the next start.
    QCOMPARE(w.frame->GetSubMenu(0)->title(), QStringLiteral("文件(&F)"));
    // Going back to the environment removes the stored choice; no third language value is stored
    // for it.
    w.frame->GetCommand(ID_LANGUAGE_ENVIRONMENT)->trigger();
    QVERIFY(!CConfig::StoredLanguage());
}

// The first half sets the active item by code, the second moves the mouse, because greyed items
// have to show their prompt under the pointer too.
void TestWindow::menuPromptsInStatusBar() {
    WindowFixture w;
    QStringList prompts;
    // Runs while TrackPopup() below is still waiting for the menu, the only time the item prompts
    // can be read from the status bar.
    OnNextPopup([&](QMenu* menu) {
        menu->setActiveAction(w.frame->GetCommand(ID_APP_EXIT));
        prompts << w.frame->GetMessageText();
        // This command has no prompt: the status bar has to turn empty and not keep the exit
        // item's text.
        menu->setActiveAction(w.frame->GetCommand(ID_FONT_SETTINGS));
        prompts << w.frame->GetMessageText();
        menu->close();
    });
    w.frame->TrackPopup(CMainFrame::kSettingsPopup, w.frame->mapToGlobal(QPoint(10, 10)));
    QCOMPARE(prompts, (QStringList{QStringLiteral("退出应用程序；提示保存文档"), QString()}));
    // Closing the popup brings back the idle text, so no prompt lingers in the status bar.
    QCOMPARE(w.frame->GetMessageText(), QStringLiteral("就绪"));

    // The pointer moved onto a greyed item (nothing to undo, nothing
    // selected) shows that item's prompt, not the last one's.
    prompts.clear();
    OnNextPopup([&](QMenu* menu) {
        // Two greyed items one after the other: the second prompt must replace the first, which a
        // single item could not show.
        for (int nID : {ID_EDIT_UNDO, ID_EDIT_CUT}) {
            QAction* action = w.frame->GetCommand(nID);
            QVERIFY(!action->isEnabled());
            // Both actionGeometry() and mouseMove() count from the menu's own corner, so the
            // centre needs no conversion.
            QTest::mouseMove(menu, menu->actionGeometry(action).center());
            // Polls, since the prompt may follow only after the mouse event has been handled.
            QTRY_COMPARE(w.frame->GetMessageText(), action->statusTip());
            prompts << w.frame->GetMessageText();
        }
        menu->close();
    });
    w.frame->TrackPopup(CMainFrame::kEditPopup, w.frame->mapToGlobal(QPoint(10, 10)));
    QCOMPARE(prompts, (QStringList{QStringLiteral("撤消最后一步操作"),
                                   QStringLiteral("剪切被选对象并将其置于剪贴板上")}));
}

// Without a chapter there is no entry in the book to take the text, so the editor stays locked
// until the first one is added.
void TestWindow::editorReadOnlyWithoutChapters() {
    WindowFixture w;
    // Nothing typed can fall outside the book.
    QVERIFY(w.editor->isReadOnly());
    QCOMPARE(w.editor->placeholderText(), QStringLiteral("请先增加目录"));
    w.editor->setFocus();
    // Keys are sent to a focused editor, so it is the read-only state that keeps them out and not
    // a lack of focus.
    TypeText(w.editor, QStringLiteral("序言"));
    QVERIFY(w.editor->toPlainText().isEmpty());
    w.AddChapter(QStringLiteral("A"));
    QVERIFY(!w.editor->isReadOnly());
    // The line break is typed as \n and expected in the file as \r\n.
    w.Type(QStringLiteral("序言\n第二行"));
    // Adding the second chapter is what writes the first: until then the typed text is only in the
    // editor.
    w.AddChapter(QStringLiteral("B"));
    QCOMPARE(w.ChapterBytes(0), Ansi(QStringLiteral("序言\r\n第二行")));
    QCOMPARE(ChapterCount(), 2);
    QCOMPARE(CurrentChapter(), 1);
}

// Adding a chapter is a switch too: the open one is written first, then the new one gets its file
// and the editor is emptied for it.
void TestWindow::secondAddSavesFirstAndCreatesEmptyFile() {
    WindowFixture w;
    w.AddChapter(QStringLiteral("A"));
    w.Type(QStringLiteral("first"));
    w.AddChapter(QStringLiteral("B"));
    QCOMPARE(w.ChapterBytes(0), QByteArray("first"));
    // The new file exists at once with zero bytes, before anything is typed into the chapter.
    QVERIFY(w.ChapterExists(1));
    QCOMPARE(w.ChapterBytes(1).size(), 0);
    QVERIFY(w.editor->toPlainText().isEmpty());
    // The undo history must not outlive the switch, or an undo in B would bring A's text into it.
    QVERIFY(!w.editor->document()->isUndoAvailable());
    QCOMPARE(CurrentChapter(), 1);
    QCOMPARE(ChapterCount(), 2);
}

// Goes there and back, so that each chapter is saved once by leaving it and loaded once by coming
// back.
void TestWindow::chapterSwitchSavesAndLoads() {
    WindowFixture w;
    w.AddChapter(QStringLiteral("A"));
    w.Type(QStringLiteral("甲"));
    w.AddChapter(QStringLiteral("B"));
    w.Type(QStringLiteral("乙\n乙"));
    // B is open here, so this click writes 1.dat first and then puts A's text into the editor.
    w.ClickRow(0);
    QCOMPARE(CurrentChapter(), 0);
    QCOMPARE(w.editor->toPlainText(), QStringLiteral("甲"));
    QCOMPARE(w.ChapterBytes(1), Ansi(QStringLiteral("乙\r\n乙")));
    w.ClickRow(1);
    QCOMPARE(CurrentChapter(), 1);
    // Coming back gives \n again: the \r\n of the file never shows in the editor's text.
    QCOMPARE(w.editor->toPlainText(), QStringLiteral("乙\n乙"));
    QVERIFY(w.recorder->messages.empty());
}

// A click on the open chapter's row is not skipped as a switch to itself; it runs the same save
// and load, and the text must come through unchanged.
void TestWindow::clickOnCurrentRowRewritesAndReloads() {
    WindowFixture w;
    w.AddChapter(QStringLiteral("A"));
    w.Type(QStringLiteral("one"));
    // Typing writes nothing: the file still has the zero bytes it got when the chapter was added.
    QCOMPARE(w.ChapterBytes(0).size(), 0);
    w.ClickRow(0);
    QCOMPARE(w.ChapterBytes(0), QByteArray("one"));
    QCOMPARE(w.editor->toPlainText(), QStringLiteral("one"));
    QCOMPARE(CurrentChapter(), 0);
}

void TestWindow::multiSelectionSwitchesToLowestRow() {
    WindowFixture w;
    for (const char* title : {"A", "B", "C"})
        w.AddChapter(QString::fromLatin1(title));
    w.ClickRow(1);
    // Rows 1 and 2 are now selected. The chapter follows the lowest selected row, so it stays 1
    // although the click was on row 2.
    w.ClickRow(2, Qt::ControlModifier);
    QCOMPARE(w.list->selectionModel()->selectedRows().size(), 2);
    QCOMPARE(CurrentChapter(), 1);
}

// Only a click switches chapters. With the arrow keys the selected row and the open chapter can
// differ, so code that means the open chapter must ask CurrentChapter().
void TestWindow::keyboardSelectionDoesNotSwitch() {
    WindowFixture w;
    w.AddChapter(QStringLiteral("A"));
    w.AddChapter(QStringLiteral("B"));
    w.Type(QStringLiteral("kept"));
    // Gives the list the focus and a selected row 1, from which the Up key moves to row 0.
    w.ClickRow(1);
    QTest::keyClick(w.list, Qt::Key_Up);
    QCOMPARE(w.list->GetFirstSelectedItem(), 0);
    QCOMPARE(CurrentChapter(), 1);
    QCOMPARE(w.editor->toPlainText(), QStringLiteral("kept"));
}

// A click that hits no row must neither save nor load, with an empty book as well as with an open
// chapter.
void TestWindow::clickBelowRowsChangesNothing() {
    WindowFixture w;
    // -1 stands for the empty area below the last row. Without chapters the click must not create
    // a 0.dat.
    w.ClickRow(-1);
    QCOMPARE(w.folder.files(), QStringList{QStringLiteral(".vellix.lock")});
    w.AddChapter(QStringLiteral("A"));
    w.Type(QStringLiteral("unsaved"));
    w.ClickRow(-1);
    // Still zero bytes: had the click gone through the save, the file would hold the typed text.
    QCOMPARE(w.ChapterBytes(0).size(), 0);
    QCOMPARE(w.editor->toPlainText(), QStringLiteral("unsaved"));
}

// The editor shows the book's text: a chapter file gone from the folder is
// no reason to refuse the switch.
void TestWindow::switchToMissingFileShowsBookText() {
    WindowFixture w;
    w.AddChapter(QStringLiteral("A"));
    w.Type(QStringLiteral("first"));
    w.AddChapter(QStringLiteral("B"));
    w.Type(QStringLiteral("second"));
    // The check matters: if 0.dat were not there to remove, the switch below would prove nothing.
    QVERIFY(QFile::remove(w.folder.filePath(QStringLiteral("0.dat"))));
    w.ClickRow(0);
    QVERIFY(w.recorder->texts().isEmpty());
    QCOMPARE(CurrentChapter(), 0);
    QCOMPARE(w.editor->toPlainText(), QStringLiteral("first"));
    // The missing file of the chapter being opened does not stop the save of the one being left.
    QCOMPARE(w.ChapterBytes(1), QByteArray("second"));
}

// The code page has two readings for a few characters: a chapter switched
// away from and back to shows what was typed, as the book holds it; the
// chapter file is the book's working copy, never read back.
void TestWindow::switchBackKeepsEveryCharacter() {
    WindowFixture w;
    w.AddChapter(QStringLiteral("A"));
    // Two characters that a trip through the code page's bytes need not bring back as typed; the
    // words around them would show text lost next to them.
    const QString typed = QStringLiteral("前文\uE78D\uFE10后文");
    // Put in directly and not as key presses, so the characters reach the document exactly as
    // written here.
    w.editor->insertPlainText(typed);
    w.AddChapter(QStringLiteral("B"));
    w.ClickRow(0);
    QCOMPARE(w.editor->toPlainText(), typed);
    QCOMPARE(TheBook().chapter(0).text, typed);

    w.ClickRow(1);
    // Changes the file of a chapter that is not open. If the switch read files, the editor would
    // show this text afterwards.
    WriteFileBytes(w.folder.filePath(QStringLiteral("0.dat")), Ansi(QStringLiteral("改过")));
    w.ClickRow(0);
    QCOMPARE(w.editor->toPlainText(), typed);
    QVERIFY(w.recorder->texts().isEmpty());
}

// A failed save has to stop the switch: loading the other chapter would replace text that was not
// written.
void TestWindow::switchWhenCurrentFileCannotBeWritten() {
    WindowFixture w;
    w.AddChapter(QStringLiteral("A"));
    w.AddChapter(QStringLiteral("B"));
    w.Type(QStringLiteral("second"));
    // A folder in the chapter file's place cannot be opened for writing.
    QVERIFY(QFile::remove(w.folder.filePath(QStringLiteral("1.dat"))));
    QVERIFY(QDir(w.folder.path()).mkdir(QStringLiteral("1.dat")));
    w.ClickRow(0);
    // One message for the failed save, with no second one for the switch that was given up.
    QCOMPARE(w.recorder->messages.size(), size_t(1));
    QCOMPARE(w.recorder->messages.front().icon, MessageIcon::Stop);
    // Still on B with its text in the editor, so nothing typed is lost and the user can try again.
    QCOMPARE(CurrentChapter(), 1);
    QCOMPARE(w.editor->toPlainText(), QStringLiteral("second"));
    QVERIFY(QDir(w.folder.path()).rmdir(QStringLiteral("1.dat")));
}

// A right click moves the selection without opening the chapter, so the popup can be used on a row
// while another chapter stays in the editor.
void TestWindow::rightClickSelectsRowAndShowsChapterPopup() {
    WindowFixture w;
    w.AddChapter(QStringLiteral("A"));
    w.AddChapter(QStringLiteral("B"));
    w.Type(QStringLiteral("current"));
    QMenu* shown = nullptr;
    QList<bool> enabled;
    OnNextPopup([&](QMenu* menu) {
        // The handler keeps the menu and its item states for checking after it has closed.
        shown = menu;
        for (QAction* action : menu->actions())
            enabled << action->isEnabled();
        menu->close();
    });
    // The popup opens on the button-down, before the button is released.
    QTest::mousePress(w.list->viewport(), Qt::RightButton, Qt::NoModifier, w.RowCenter(0));
    QCOMPARE(shown, w.frame->GetSubMenu(CMainFrame::kChapterPopup));
    QTest::mouseRelease(w.list->viewport(), Qt::RightButton, Qt::NoModifier, w.RowCenter(0));
    // The first five entries are the ones before the menu's first separator; with two chapters in
    // the book all of them can be used.
    QCOMPARE(enabled.mid(0, 5), QList<bool>(5, true));
    QCOMPARE(w.list->GetFirstSelectedItem(), 0);
    // Row 0 is selected but chapter 1 is still open: the right button never switched.
    QCOMPARE(CurrentChapter(), 1);
    QCOMPARE(w.editor->toPlainText(), QStringLiteral("current"));

    // A left click right after the popup closed gets no late popup: it
    // switches the chapter, nothing more.
    shown = nullptr;
    // Armed as a trap: shown was set back to null, and this handler would fill it if a popup came
    // after all.
    OnNextPopup([&](QMenu* menu) {
        shown = menu;
        menu->close();
    });
    w.ClickRow(0);
    // Popups open on the button-down itself; whatever the click posted runs
    // here, and no popup is open afterwards.
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    QCOMPARE(shown, nullptr);
    // The plain left click does what the right click did not: it opens chapter 0.
    QCOMPARE(CurrentChapter(), 0);
}

void TestWindow::rightDoubleClickShowsHelpPopup() {
    WindowFixture w;
    w.AddChapter(QStringLiteral("A"));
    // Kept to show at the end that no mouse event of the sequence landed on a menu item and added
    // or removed a chapter.
    const int chapters = ChapterCount();
    QList<QMenu*> popups;
    const QPoint pos = w.RowCenter(0);
    QWidget* viewport = w.list->viewport();
    auto record = [&](QMenu* menu) {
        popups << menu;
        menu->close();
    };
    // The real sequence of a double click: press, release, double click,
    // release; all but the first press reach the open popup's event loop.
    OnNextPopup([&](QMenu* menu) {
        popups << menu;
        OnNextPopup(record);
        QTest::mouseRelease(viewport, Qt::RightButton, Qt::NoModifier, pos);
        QTest::mouseDClick(viewport, Qt::RightButton, Qt::NoModifier, pos);
        QTest::mouseRelease(viewport, Qt::RightButton, Qt::NoModifier, pos);
    });
    // Returns only after the nested sequence is over, so both popups are already in the list, in
    // the order they opened.
    QTest::mousePress(viewport, Qt::RightButton, Qt::NoModifier, pos);
    QCOMPARE(popups, (QList<QMenu*>{w.frame->GetSubMenu(CMainFrame::kChapterPopup),
                                    w.frame->GetSubMenu(CMainFrame::kHelpPopup)}));
    // The operations popup chose nothing; nothing else opens afterwards.
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    QCOMPARE(popups.size(), 2);
    QCOMPARE(ChapterCount(), chapters);

    // A second press after the popup was closed is a double click still.
    popups.clear();
    // Here the first popup is closed before the second press, so the rest of the sequence goes to
    // the list directly. The next handler is armed after the close, ready for the help popup.
    OnNextPopup([&](QMenu* menu) {
        popups << menu;
        menu->close();
        OnNextPopup(record);
    });
    QTest::mousePress(viewport, Qt::RightButton, Qt::NoModifier, pos);
    QTest::mouseRelease(viewport, Qt::RightButton, Qt::NoModifier, pos);
    QTest::mouseDClick(viewport, Qt::RightButton, Qt::NoModifier, pos);
    QTest::mouseRelease(viewport, Qt::RightButton, Qt::NoModifier, pos);
    QCOMPARE(popups, (QList<QMenu*>{w.frame->GetSubMenu(CMainFrame::kChapterPopup),
                                    w.frame->GetSubMenu(CMainFrame::kHelpPopup)}));
}

// The warning depends on the selection: a double click on a selected row says nothing, one on the
// empty area finds no row selected.
void TestWindow::doubleClickWithNoSelectionWarns() {
    WindowFixture w;
    w.AddChapter(QStringLiteral("A"));
    w.ClickRow(0);
    QTest::mouseDClick(w.list->viewport(), Qt::LeftButton, Qt::NoModifier, w.RowCenter(0));
    QVERIFY(w.recorder->messages.empty());
    // A double click arrives after the button-down and -up of its first click.
    w.ClickRow(-1);
    QTest::mouseDClick(w.list->viewport(), Qt::LeftButton, Qt::NoModifier, w.RowCenter(-1));
    // The text is compared whole, with its trailing line break.
    QCOMPARE(w.recorder->texts(), QStringList{QStringLiteral("No items were selected!\n")});
    QCOMPARE(w.recorder->messages.front().icon, MessageIcon::Warning);
}

// The edit commands belong to the pane with the focus: what the editor could undo or copy does not
// count while the list is active.
void TestWindow::editorPopupAndEditItemsFollowActivePane() {
    WindowFixture w;
    w.Type(QStringLiteral("some text"));
    QMenu* shown = nullptr;
    // Each starts as the opposite of what is expected, so the test fails if the popup never opens
    // and the handler never runs.
    bool cut = true, copy = true, undo = false;
    OnNextPopup([&](QMenu* menu) {
        shown = menu;
        // Read while the popup is open, since that is the state the user would see in it.
        cut = w.frame->GetCommand(ID_EDIT_CUT)->isEnabled();
        copy = w.frame->GetCommand(ID_EDIT_COPY)->isEnabled();
        undo = w.frame->GetCommand(ID_EDIT_UNDO)->isEnabled();
        menu->close();
    });
    QTest::mouseClick(w.editor->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    QCOMPARE(shown, w.frame->GetSubMenu(CMainFrame::kEditPopup));
    QVERIFY(!cut && !copy);
    QVERIFY(undo);

    w.editor->selectAll();
    QVERIFY(w.frame->GetCommand(ID_EDIT_COPY)->isEnabled());
    // Moves the focus to the list. The editor keeps its selection and its undo history, yet the
    // edit items must turn grey.
    w.ClickRow(-1);
    QVERIFY(w.list->hasFocus());
    for (int id : {ID_EDIT_UNDO, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE})
        QVERIFY(!w.frame->GetCommand(id)->isEnabled());
    // This click also drops the selection in the editor, so undo is the item to look at and no
    // longer copy.
    QTest::mouseClick(w.editor->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QVERIFY(w.frame->GetCommand(ID_EDIT_UNDO)->isEnabled());
}

void TestWindow::initialColumnWidthsFromWindowWidth() {
    WindowFixture w;
    w.frame->resize(800, 600);
    // Called again after the resize, because the column widths follow the window's width at the
    // moment of the call.
    w.frame->SetInitialColumnWidths();
    // Lets the pending resize and layout events run before any geometry is read.
    QApplication::processEvents();
    // Filled in by GetColumnInfo(). The minimum starts at -1, so the 0 below is known to have been
    // written.
    int cur = 0, min = -1;
    theApp.m_pMainFrame->GetSplitter()->GetColumnInfo(0, cur, min);
    // A fifth of the window's width: 800 / 5 = 160.
    QCOMPARE(cur, 160);
    QCOMPARE(min, 0);
    QCOMPARE(w.list->geometry().width(), 160);
    // The editor takes the rest: the width less the border and one bar.
    QCOMPARE(w.editor->geometry().left(), 1 + 160 + 4);
    // right() in Qt is left + width - 1, the last pixel inside. With a one-pixel border the editor
    // ends at width - 2: for 800 pixels the last is 799, the border, and the editor stops at 798.
    QCOMPARE(w.editor->geometry().right(), theApp.m_pMainFrame->GetSplitter()->width() - 2);
}

// The tab order is listed by object name, so captions and translations do not enter into it.
void TestWindow::dialogsOpenOnOkAndKeepTabOrder_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("tabOrder");
    QTest::newRow("add chapter") << 136 << QStringLiteral("添加文章")
                                 << QStringList{"title", "IDOK", "IDCANCEL"};
    QTest::newRow("book name") << 137 << QStringLiteral("书名")
                               << QStringList{"bookName",     "fileName",           "comment",
                                              "outputFolder", "browseOutputFolder", "maxJarKb",
                                              "phonePreset",  "readerLanguage",     "font",
                                              "cutChapters",  "IDOK",               "IDCANCEL"};
}

// The expected order begins with the widget that has the focus on opening, so one list checks both
// the first field and the way the Tab key goes.
void TestWindow::dialogsOpenOnOkAndKeepTabOrder() {
    QFETCH(int, command);
    QFETCH(QString, caption);
    QFETCH(QStringList, tabOrder);
    WindowFixture w;
    QString shownCaption;
    QStringList order;
    bool fits = true;
    OnNextModal([&](QWidget* dialog) {
        shownCaption = dialog->windowTitle();
        // The dialog is visible before its activation hands it the focus.
        QVERIFY(QTest::qWaitFor([dialog] {
            QWidget* focus = QApplication::focusWidget();
            return focus && dialog->isAncestorOf(focus);
        }));
        QWidget* widget = QApplication::focusWidget();
        // Takes as many steps as there are expected names. The chain is a ring, so without this
        // limit the walk would not end.
        for (int i = 0; i < tabOrder.size() && widget; ++i) {
            order << widget->objectName();
            // Stays false once a single widget sticks out of the dialog's area, so no later one
            // can cover it up.
            fits = fits && dialog->rect().contains(widget->geometry());
            // The focus chain also runs through labels and other widgets that the Tab key skips,
            // so these have to be passed over.
            widget = widget->nextInFocusChain();
            // The line edit of an editable combo box stands in for the box.
            while (widget && (widget->focusPolicy() == Qt::NoFocus || widget->focusProxy()))
                widget = widget->nextInFocusChain();
        }
        // Cancelled, so neither a chapter nor a book name comes out of looking at the dialog.
        ClickCancel(dialog);
    });
    w.Trigger(command);
    QCOMPARE(shownCaption, caption);
    QCOMPARE(order, tabOrder);
    QVERIFY(fits);
}

void TestWindow::aboutBox() {
    WindowFixture w;
    QStringList texts;
    QSize picture;
    OnNextModal([&](QWidget* dialog) {
        texts << dialog->windowTitle();
        for (QLabel* label : dialog->findChildren<QLabel*>()) {
            // A label shows either a picture or text, so the one with a pixmap gives the size and
            // the others add to the texts.
            if (!label->pixmap().isNull())
                picture = label->pixmap().size();
            else
                texts << label->text();
        }
        QPushButton* ok = dialog->findChild<QPushButton*>(QStringLiteral("IDOK"));
        texts << ok->text();
        ok->click();
    });
    w.Trigger(ID_APP_ABOUT);
    QVERIFY(texts.contains(QStringLiteral("关于Vellix")));
    QVERIFY(texts.contains(QStringLiteral("Vellix 1.1 版")));
    QVERIFY(texts.contains(QStringLiteral("确定")));
    QCOMPARE(picture, QSize(116, 52));
}

// Font and colour belong to the window and not to a chapter: adding, switching and deleting
// replace the editor's text but must leave its look alone.
void TestWindow::fontCarriedAcrossChapterSwitches() {
    WindowFixture w;
    w.AddChapter(QStringLiteral("A"));
    w.Type(QStringLiteral("text"));
    QFont chosen(QStringLiteral("WenQuanYi Micro Hei"), 16);
    chosen.setUnderline(true);
    chosen.setStrikeOut(true);
    OnNextModal([&](QWidget* dialog) {
        // The font dialog sits inside a larger dialog together with the colour box, so it is
        // searched for as a child and the outer one is accepted.
        dialog->findChild<QFontDialog*>()->setCurrentFont(chosen);
        auto* color = dialog->findChild<QComboBox*>(QStringLiteral("color"));
        // Black is preselected whatever the text colour is; the second opening below depends on
        // the same rule.
        QCOMPARE(color->currentData().value<QColor>(), QColor(Qt::black));
        color->setCurrentIndex(color->findData(QColor(Qt::red)));
        static_cast<QDialog*>(dialog)->accept();
    });
    w.Trigger(ID_FONT_SETTINGS);
    // Repeated after each operation, so a failure shows which of them dropped the font.
    auto check = [&] {
        QVERIFY(w.editor->font().underline());
        QVERIFY(w.editor->font().strikeOut());
        QCOMPARE(w.editor->font().pointSize(), 16);
        QCOMPARE(w.editor->GetTextColor(), QColor(Qt::red));
    };
    check();
    w.AddChapter(QStringLiteral("B"));
    check();
    w.ClickRow(0);
    QCOMPARE(w.editor->toPlainText(), QStringLiteral("text"));
    check();
    // Deletes B while A is open; the font has to survive a shrinking book as well as a growing
    // one.
    w.Trigger(ID_DELETE_LAST_CHAPTER);
    check();

    // The dialog reopens on the last font but black; confirming turns the
    // text black again.
    QFont reopened;
    OnNextModal([&](QWidget* dialog) {
        reopened = dialog->findChild<QFontDialog*>()->currentFont();
        static_cast<QDialog*>(dialog)->accept();
    });
    // Nothing is touched in the dialog before it is accepted: the red is lost only because the
    // colour box starts at black.
    w.Trigger(ID_FONT_SETTINGS);
    QVERIFY(reopened.underline());
    QCOMPARE(reopened.pointSize(), 16);
    QCOMPARE(w.editor->GetTextColor(), QColor(Qt::black));

    // Cancelling changes nothing.
    OnNextModal([](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });
    // A copy taken before the dialog opens; the whole font is compared, not single attributes.
    const QFont before = w.editor->font();
    w.Trigger(ID_FONT_SETTINGS);
    QCOMPARE(w.editor->font(), before);
}

void TestWindow::backgroundColorForBothPanes() {
    WindowFixture w;
    // The background is the palette's Base colour, the one behind the text of the editor and
    // behind the rows of the list.
    const QColor before = w.editor->palette().color(QPalette::Base);
    OnNextModal([](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });
    w.Trigger(ID_BACKGROUND_COLOR);
    QCOMPARE(w.editor->palette().color(QPalette::Base), before);

    const QColor chosen(0xF0, 0xE6, 0xC8);
    OnNextModal([&](QWidget* dialog) {
        auto* colors = qobject_cast<QColorDialog*>(dialog);
        QVERIFY(colors);
        // The first opening starts at white; the cancelled dialog before it left nothing behind.
        QCOMPARE(colors->currentColor(), QColor(Qt::white));
        colors->setCurrentColor(chosen);
        colors->accept();
    });
    w.Trigger(ID_BACKGROUND_COLOR);
    QCOMPARE(w.editor->palette().color(QPalette::Base), chosen);
    // One command colours both panes, so the list must not keep its old background.
    QCOMPARE(w.list->palette().color(QPalette::Base), chosen);

    // The next dialog starts from the colour chosen last.
    QColor start;
    OnNextModal([&](QWidget* dialog) {
        start = qobject_cast<QColorDialog*>(dialog)->currentColor();
        static_cast<QDialog*>(dialog)->reject();
    });
    w.Trigger(ID_BACKGROUND_COLOR);
    QCOMPARE(start, chosen);
}

void TestWindow::closeConfirmation_data() {
    QTest::addColumn<bool>("fromMenu");
    QTest::addColumn<bool>("yes");
    // Two ways to close and two answers make four rows; both ways must lead to the same question.
    QTest::newRow("close box, yes") << false << true;
    QTest::newRow("close box, no") << false << false;
    QTest::newRow("exit item, yes") << true << true;
    QTest::newRow("exit item, no") << true << false;
}

void TestWindow::closeConfirmation() {
    QFETCH(bool, fromMenu);
    QFETCH(bool, yes);
    WindowFixture w;
    w.AddChapter(QStringLiteral("A"));
    // As after a save: the question about unsaved changes has its own test.
    MarkSaved();
    QString text, caption;
    // Starts as an icon the box must not have, so the later check also proves that the handler
    // ran.
    QMessageBox::Icon icon = QMessageBox::Warning;
    QMessageBox::StandardButtons buttons;
    OnNextModal([&](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        QVERIFY(box);
        text = box->text();
        caption = box->windowTitle();
        icon = box->icon();
        buttons = box->standardButtons();
        // Answers through the box's own button, as a user would, so the question's result comes
        // from the normal path.
        box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
    });
    if (fromMenu)
        w.Trigger(ID_APP_EXIT);
    else
        w.frame->close();
    QCOMPARE(text, QStringLiteral("确定要退出吗？"));
    QCOMPARE(caption, QStringLiteral("提示"));
    QCOMPARE(icon, QMessageBox::NoIcon);
    QCOMPARE(buttons, QMessageBox::Yes | QMessageBox::No);
    // "Yes" hides the window, "no" leaves it open.
    QCOMPARE(w.frame->isVisible(), !yes);
    // Holds for both answers: closing alone takes nothing from the book or the folder. The chapter
    // files go when the window is destroyed.
    QCOMPARE(ChapterCount(), 1);
    QVERIFY(w.ChapterExists(0));
}

void TestWindow::destructionRemovesExactlyCurrentChapterFiles() {
    WindowFixture w;
    // The name a fourth chapter would get. Only 0.dat to 2.dat are in use here, so a cleanup that
    // deletes every numbered file would be caught.
    WriteFileBytes(w.folder.filePath(QStringLiteral("3.dat")), "left by an earlier run");
    for (const char* title : {"A", "B", "C"})
        w.AddChapter(QString::fromLatin1(title));
    w.Type(QStringLiteral("not saved"));
    w.DestroyWindow();
    // The lock file is gone as well, so another window can take the folder.
    QCOMPARE(w.folder.files(), QStringList{QStringLiteral("3.dat")});
}

// The make runs on after its command returns, which is why the status and the cursor are looked at
// three times: just after the start, at the message and at the end.
void TestWindow::makeShowsStatusWithoutWaitCursor() {
    WindowFixture w;
    // The make refuses a book without a name, with a message once it ended;
    // meanwhile the window says what it does and keeps its own cursor.
    int cursorShape = -1;
    QString status;
    // Called when the make reports its result, the moment at which a wait cursor left over from
    // the work would still be set.
    SetMessageHandler([&](const UserMessage&) {
        if (const QCursor* cursor = QGuiApplication::overrideCursor())
            cursorShape = cursor->shape();
        status = w.frame->GetMessageText();
    });
    // Triggers the action itself, so the next lines still see the make under way; WaitForMake()
    // then brings it to its end.
    w.frame->GetCommand(ID_MAKE_BOOK)->trigger();
    QCOMPARE(w.frame->GetMessageText(), QStringLiteral("正在制作…"));
    QVERIFY(!QGuiApplication::overrideCursor());
    w.WaitForMake();
    QCOMPARE(cursorShape, -1);
    QVERIFY(!QGuiApplication::overrideCursor());
    QCOMPARE(w.frame->GetMessageText(), QStringLiteral("就绪"));
}

// A relative folder counts from the book file's own folder, books: "../out" leads to out and "sub"
// to books/sub.
void TestWindow::outputFolderOfReceivedBookAskedOnce_data() {
    QTest::addColumn<QString>("stored"); // the book file's output folder; {out}: <work>/out
    QTest::addColumn<bool>("received");  // the file was saved elsewhere and moved here
    QTest::addColumn<QString>("target"); // where the package goes, in the working folder
    QTest::addColumn<bool>("asked");
    // The row can only carry the mark {out}, because the working folder does not exist yet when
    // this table is filled.
    QTest::newRow("absolute, saved here by the user") << "{out}" << false << "out" << false;
    QTest::newRow("absolute, received") << "{out}" << true << "out" << true;
    QTest::newRow("out of the book's folder, received") << "../out" << true << "out" << true;
    QTest::newRow("inside the book's folder, received") << "sub" << true << "books/sub" << false;
    // Named in the question as the folder the link leads to.
    QTest::newRow("a link out of the book's folder, received") << "link" << true << "out" << true;
}

// An output folder a book file names is used without a question only when it
// lies in the book's folder or the user saved that file there on this
// machine; otherwise the make asks once, naming the folder, and "否" makes
// nothing.
void TestWindow::outputFolderOfReceivedBookAskedOnce() {
    QFETCH(QString, stored);
    QFETCH(bool, received);
    QFETCH(QString, target);
    QFETCH(bool, asked);
    WindowFixture w;
    // The make copies from this archive, so it has to be there before the first one starts.
    MakeTemplateJar(w.folder.filePath(QStringLiteral("ebook.jar")));
    for (const char* name : {"books/sub", "out", "elsewhere"})
        QVERIFY(QDir(w.folder.path()).mkpath(QLatin1String(name)));
    // The link lies inside books but leads to out. Comparing names alone would take it for a
    // folder of the book's own.
    QVERIFY(QFile::link(w.folder.filePath(QStringLiteral("out")),
                        w.folder.filePath(QStringLiteral("books/link"))));
    BookContent content;
    // The second value, shu, becomes the name of the package; the last is the output folder with
    // its mark replaced by the real path.
    content.values = {QStringLiteral("书"), QStringLiteral("shu"), QString(),
                      QString(stored).replace(QStringLiteral("{out}"), w.folder.filePath("out"))};
    content.chapters = {{QStringLiteral("一"), QStringLiteral("正文")}};
    const QString path = w.folder.filePath(QStringLiteral("books/b.vellix"));
    BookFileFault error;
    // A received book is imitated by saving it in one folder and moving it to another: its
    // contents are the same, but the user never saved it at the place it is opened from.
    if (received) {
        const QString saved = w.folder.filePath(QStringLiteral("elsewhere/b.vellix"));
        QVERIFY2(bookfile::Save(saved, content, &error), qPrintable(bookfilewords::Fault(error)));
        QVERIFY(QFile::rename(saved, path));
    } else {
        QVERIFY2(bookfile::Save(path, content, &error), qPrintable(bookfilewords::Fault(error)));
    }
    QVERIFY(theApp.GetDocument()->OpenBook(path));
    const QString jar = w.folder.filePath(target + QStringLiteral("/shu.jar"));

    QStringList questions;
    // Answers the question if one comes. If none comes the handler is not called and questions
    // does not grow, which is how asking and not asking are told apart.
    auto make = [&](const QString& answer) {
        OnNextModal([&questions, answer](QWidget* box) {
            questions << static_cast<QMessageBox*>(box)->text();
            ClickButton(box, answer);
        });
        w.Trigger(ID_MAKE_BOOK);
    };
    if (asked) {
        // First the refusal: one question, no package and no message, since the user already knows
        // the reason.
        make(QStringLiteral("否"));
        QCOMPARE(questions.size(), 1);
        // Checked for each row that asks: also for "../out" and for the link, the text must show
        // the folder that is really written to.
        QVERIFY2(questions.front().contains(QDir::toNativeSeparators(w.folder.filePath("out"))),
                 qPrintable(questions.front()));
        QVERIFY(!QFile::exists(jar));
        QVERIFY(w.recorder->texts().isEmpty());
    }
    // The refusal was not remembered, so a row that asks does so again here; now the answer lets
    // the make go on.
    make(QStringLiteral("是"));
    QVERIFY2(QFile::exists(jar), qPrintable(w.recorder->texts().join('\n')));
    // Asked once: the next make goes there without a question.
    make(QStringLiteral("否"));
    // With a question: one for "否", one for "是" and none for the last make, so 2. Without one, all
    // makes stay silent.
    QCOMPARE(questions.size(), asked ? 2 : 0);
    // Two messages for the two makes that went through.
    QCOMPARE(w.recorder->texts().size(), 2);
}

void TestWindow::startupArguments_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("book");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("error");
    QTest::newRow("nothing") << QStringList() << "" << QStringList() << "";
    QTest::newRow("a book") << QStringList{"a.vellix"} << "a.vellix" << QStringList() << "";
    // A name that is not known as text is taken for a book, even without the suffix.
    QTest::newRow("a book without its suffix") << QStringList{"a"} << "a" << QStringList() << "";
    // The suffix counts in either case, and the files keep the order they were given in.
    QTest::newRow("text files") << QStringList{"上.txt", "下.TXT"} << ""
                                << QStringList{"上.txt", "下.TXT"} << "";
    // Found by the shared MIME database, as the desktop offers them.
    QTest::newRow("plain text of another name") << QStringList{"readme.text", "notes.log"} << ""
                                                << QStringList{"readme.text", "notes.log"} << "";
    // After -- nothing is an option any more; the -- itself is dropped from the list.
    QTest::newRow("after --, a name that looks like an option")
        << QStringList{"--", "--a.txt"} << "" << QStringList{"--a.txt"} << "";
    // Taken as a book (refused when opened), never opened to look inside:
    // that would wait for a writer.
    static QTemporaryDir fifoFolder;
    const QString fifo = fifoFolder.filePath(QStringLiteral("novel"));
    // mkfifo() fails if the name is taken, so an existing one counts as success when this function
    // is called again.
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0 || QFile::exists(fifo));
    QTest::newRow("a FIFO") << QStringList{fifo} << fifo << QStringList() << "";
    // The text file given beside it is not passed on: a refused command line leaves both book and
    // texts empty.
    QTest::newRow("unknown option")
        << QStringList{"--bogus", "a.txt"} << "" << QStringList() << "未知的选项: --bogus";
    QTest::newRow("two books") << QStringList{"a.vellix", "b.vellix"} << "" << QStringList()
                               << "一次只能打开一本书文件";
    QTest::newRow("a book and a text")
        << QStringList{"a.vellix", "b.txt"} << "" << QStringList() << "一次只能打开一本书文件";
}

// What the window opens on its command line: a book, or text files in the
// import dialog; anything else is a usage error.
void TestWindow::startupArguments() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, book);
    QFETCH(QStringList, texts);
    QFETCH(QString, error);
    // Only parses: the files named in the table need not exist, and no window is involved.
    const StartupRequest request = ParseStartupArguments(arguments);
    QCOMPARE(request.action,
             error.isEmpty() ? StartupRequest::Action::Start : StartupRequest::Action::Refused);
    // An expected error is compared by its beginning, so more detail may follow; without one the
    // text must be empty.
    QVERIFY2(error.isEmpty() ? request.error.isEmpty() : request.error.startsWith(error),
             qPrintable(request.error));
    // Paths come back absolute, so they still hold if the current folder changes later. No book
    // stays an empty string and does not turn into the current folder.
    QCOMPARE(request.book, book.isEmpty() ? QString() : QFileInfo(book).absoluteFilePath());
    QStringList absolute;
    for (const QString& text : texts)
        absolute << QFileInfo(text).absoluteFilePath();
    QCOMPARE(request.texts, absolute);
}

// out is how the standard output must begin and err how the error output must end; an empty one
// means that nothing at all may be printed there.
void TestWindow::answersWithoutWindow_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::newRow("help") << QStringList{"--help"} << 0
                          << "用法: vellix [--language LANG] [BOOK.vellix"
                          << "";
    // Help wins over a file named before it, and the file need not exist.
    QTest::newRow("help after a file")
        << QStringList{"a.txt", "-h"} << 0 << "用法: vellix [--language LANG] [BOOK.vellix"
        << "";
    // The version macro is a string literal that the compiler joins with its neighbours, so the
    // test follows the version of the build.
    QTest::newRow("version") << QStringList{"--version"} << 0 << "vellix " VELLIX_VERSION "\n"
                             << "";
    QTest::newRow("unknown option") << QStringList{"-platform", "offscreen", "--bogus"} << 2 << ""
                                    << "vellix: 未知的选项: --bogus\n用法见 vellix --help\n";
    QTest::newRow("unknown option alone") << QStringList{"--bogus"} << 2 << ""
                                          << "vellix: 未知的选项: --bogus\n用法见 vellix --help\n";
    // Qt's own options are passed over together with their values: 10x10 must not be taken for a
    // book, and the first unknown option is -x.
    QTest::newRow("unknown option after Qt's")
        << QStringList{"-style=fusion", "--reverse", "-geometry", "10x10", "-x"} << 2 << ""
        << "vellix: 未知的选项: -x\n用法见 vellix --help\n";
    // Only the closing hint is compared, since the message itself is covered by the parser's
    // table.
    QTest::newRow("two books") << QStringList{"a.vellix", "b.vellix"} << 2 << ""
                               << "用法见 vellix --help\n";
    // The language option counts for the answer itself, so it has to take effect before the help
    // is put together.
    QTest::newRow("help in English")
        << QStringList{"--language", "en", "--help"} << 0 << "Usage: vellix [--language LANG]"
        << "";
    QTest::newRow("unknown option in English")
        << QStringList{"-platform", "offscreen", "--language=en", "--bogus"} << 2 << ""
        << "vellix: Unknown option: --bogus\nSee vellix --help for usage\n";
    QTest::newRow("unknown language")
        << QStringList{"-platform", "offscreen", "--language", "fr"} << 2 << ""
        << "vellix: 未知的语言: fr(可用 zh_CN 或 en)\n用法见 vellix --help\n";
}

// The help, the version and a usage error are printed and the program ends:
// no window, no display needed, and nothing written in the working folder
// (no lock, no chapter file).
void TestWindow::answersWithoutWindow() {
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    WorkingFolder folder;
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // Without a display this platform cannot start: only an answer given
    // before the window system is reached ends well.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // No display server's socket is to be found in this folder, so the program cannot reach a
    // running session that way.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder.path());
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(VELLIX_PROGRAM), arguments);
    QVERIFY(program.waitForFinished(30000));
    // A crash also ends the process, and its exit code would mean nothing, so the manner of the
    // exit is checked first.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), status);
    const QString printed = QString::fromUtf8(program.readAllStandardOutput());
    QVERIFY2(out.isEmpty() ? printed.isEmpty() : printed.startsWith(out), qPrintable(printed));
    const QString errors = QString::fromUtf8(program.readAllStandardError());
    // Compared by its end, because other lines may be printed before the usage error.
    QVERIFY2(err.isEmpty() ? errors.isEmpty() : errors.endsWith(err), qPrintable(errors));
    QCOMPARE(folder.files(), QStringList());
}

// "vellix NOVEL.txt" opens the window with the import dialog on the file;
// what it imports goes into the new book.
void TestWindow::textFileAtStartOpensImport() {
    QStringList shown;
    // Armed before the window exists, since it is the start-up that brings the dialog up.
    OnNextModal([&shown](QWidget* widget) {
        auto* dialog = qobject_cast<CImportDialog*>(widget);
        QVERIFY2(dialog, "no import dialog");
        // The file is read while the dialog is already open; before loading ends the chapter list
        // is not complete, so accepting early would import too little.
        QVERIFY(QTest::qWaitFor([dialog] { return !dialog->isLoading(); }, 10000));
        for (const Chapter& chapter : dialog->chapters())
            shown << chapter.title;
        ClickOk(dialog);
    });
    // This function gets the working folder before the window starts, the only time at which the
    // file and the start-up list can still be set.
    WindowFixture w([](const WorkingFolder& folder) {
        const QString path = folder.filePath(QStringLiteral("novel.txt"));
        WriteFileBytes(path, QStringLiteral("第一章 风起\n正文一\n第二章 夜雨\n正文二\n").toUtf8());
        theApp.m_startupTexts = {path};
    });
    // The list is part of the global application object; left filled, it would open the import
    // again in the window of the next test.
    theApp.m_startupTexts.clear();
    // The dialog may come up only after the constructor has returned, so the result is waited for.
    QTRY_COMPARE(shown, (QStringList{"第一章 风起", "第二章 夜雨"}));
    QTRY_COMPARE(w.RowCount(), 2);
    // The heading line became the title, so the text is what follows it, without the final line
    // break.
    QCOMPARE(theApp.GetDocument()->GetBook().chapter(1).text, QStringLiteral("正文二"));
    // The new book takes its name from the file, without folder and suffix.
    QCOMPARE(theApp.GetDocument()->GetBook().values().bookName, QStringLiteral("novel"));
}

// 发送到手机 sends what the last make left: before a make it says why it
// cannot; then the dialog serves the archive on the chosen address, logs the
// fetch, and stops when the window closes.
void TestWindow::sendToPhoneServesUntilTheWindowCloses() {
    WindowFixture w;
    const BookValues values = w.SaveShuBook();
    w.Trigger(ID_FILE_SEND_TO_PHONE);
    // Without a package no dialog is created at all; the message names the missing file and says
    // to make the book first.
    QVERIFY(!w.frame->SendToPhoneDialog());
    QCOMPARE(w.recorder->texts().size(), 1);
    QVERIFY2(w.recorder->texts().front().contains(QStringLiteral("shu.jad，请先制作")),
             qPrintable(w.recorder->texts().front()));

    // Makes the package with the book's own values and output folder, so the files lie where the
    // send command looks for them.
    QVERIFY(Told(MakeBookInFolder(values, {{QStringLiteral("一"), QStringLiteral("正文")}},
                             w.folder.filePath(QStringLiteral("ebook.jar")), Doc().OutputFolder(),
                             0)));
    w.Trigger(ID_FILE_SEND_TO_PHONE);
    // This dialog does not block, so Trigger() returns with it open. The QPointer turns null when
    // the dialog is deleted, which the end of the test waits for.
    QPointer<CSendToPhoneDlg> dialog = w.frame->SendToPhoneDialog();
    QVERIFY(dialog && dialog->isVisible());
    // Opening it shares nothing yet; the server starts with the button.
    QVERIFY(!dialog->IsServing());
    auto* address = dialog->findChild<QComboBox*>(QStringLiteral("address"));
    // The loopback address is there on a machine without a network too, and keeps the test's
    // traffic on it.
    const int loopback = address->findData(QStringLiteral("127.0.0.1"));
    QVERIFY(loopback >= 0);
    address->setCurrentIndex(loopback);
    QPushButton* start = nullptr;
    // Found by its text; if the wording changes, start stays null and the check below reports it.
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("开始发送"))
            start = button;
    QVERIFY(start);
    start->click();
    QVERIFY(dialog->IsServing());

    // One code, for the install page; the files' addresses below it.
    QUrl archive;
    // The box lists several addresses, one to a line; the one ending in .jar is the archive.
    for (const QString& line :
         dialog->findChild<QPlainTextEdit*>(QStringLiteral("files"))->toPlainText().split('\n'))
        if (line.endsWith(QStringLiteral(".jar")))
            archive = QUrl(line.trimmed());
    QVERIFY(archive.isValid());
    QCOMPARE(archive.host(), QStringLiteral("127.0.0.1"));
    auto* code = dialog->findChild<QLabel*>(QStringLiteral("code"));
    // At least 25 modules wide at the fixed pixel size. A missing picture has width 0 and fails
    // here as well.
    QVERIFY(code && code->pixmap().width() >= 25 * CSendToPhoneDlg::kModulePixels);
    const QUrl page(dialog->findChildren<QLabel*>(QStringLiteral("url")).front()->text());
    // The page lies in the same first folder as the archive: for /x/shu.jar the sections 0 to 1
    // are "/x", since section 0 is the empty part before the first slash, and the added slash
    // gives /x/.
    QCOMPARE(page.path(), archive.path().section('/', 0, 1) + '/');

    QTcpSocket phone;
    QByteArray received;
    // The answer may come in several pieces, so each is added to what has been received before.
    connect(&phone, &QTcpSocket::readyRead, &phone, [&] { received += phone.readAll(); });
    connect(&phone, &QTcpSocket::connected, &phone, [&] {
        // The empty line ends the request; the path is sent in its encoded form, as a browser
        // would.
        phone.write("GET " + archive.path(QUrl::FullyEncoded).toUtf8() + " HTTP/1.1\r\n\r\n");
    });
    phone.connectToHost(QHostAddress::LocalHost, quint16(archive.port()));
    // The server closes the connection after its answer, so the unconnected state means that
    // everything has arrived. connectToHost() has already left that state, so this cannot succeed
    // before the start.
    QTRY_COMPARE(phone.state(), QAbstractSocket::UnconnectedState);
    // The body begins four bytes after the start of the first empty line, past \r\n\r\n, and must
    // match the file on disk byte for byte.
    QCOMPARE(received.mid(received.indexOf("\r\n\r\n") + 4),
             ReadFileBytes(w.folder.filePath(QStringLiteral("shu.jar"))));
    auto* log = dialog->findChild<QPlainTextEdit*>(QStringLiteral("log"));
    // The log line can appear a little after the last byte was received, so it is waited for.
    QTRY_VERIFY2(log->toPlainText().contains(QStringLiteral("shu.jar 200 已发送")),
                 qPrintable(log->toPlainText()));

    // Closing the frame asks whether to quit; without this answer close() would not return.
    OnNextModal(
        [](QWidget* box) { static_cast<QMessageBox*>(box)->button(QMessageBox::Yes)->click(); });
    QVERIFY(w.frame->close());
    // The dialog may be deleted only once the event loop runs again, hence the wait.
    QTRY_VERIFY(!dialog);
    QTcpSocket later;
    later.connectToHost(QHostAddress::LocalHost, quint16(archive.port()));
    // The same port must no longer take connections: closing the window stopped the server and did
    // not just hide the dialog.
    QVERIFY(!later.waitForConnected(1000));
}

// Supplies main() with a QApplication and runs the private slots in the order they are declared.
// The include below it is needed because a class with Q_OBJECT is defined in this source file and
// not in a header.
QTEST_MAIN(TestWindow)
#include "tst_window.moc"
