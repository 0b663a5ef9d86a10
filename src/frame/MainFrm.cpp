/*
 * Joins the editor, the chapter list and the phone preview in one window and turns menu items,
 * keys, popups and drops into calls on the document. AddCommand ties each command's id to its
 * action and handler, and the Update functions enable the actions as the book, the selection and
 * the focus change. Changes to the book go through the document's history with the list's
 * selection. Typing stays in the editor until CommitTyping puts it in the book, so the chapter
 * switch, the conversion and the make commit first and stop when that fails. A make runs beside
 * the window on a copy of the book.
 */
#include "frame/MainFrm.h"

#include "Book.h"
#include "BookCommands.h"
#include "BookFile.h"
#include "FileErrorReport.h"
#include "Messages.h"
#include "OutputFolderMark.h"
#include "PhonePreset.h"
#include "SourceFormat.h"
#include "TextJobStopped.h"
#include "TextJobWords.h"
#include "VolumeMake.h"
#include "app/Config.h"
#include "app/VellixDoc.h"
#include "controls/GfxSplitterWnd.h"
#include "controls/InputEdit.h"
#include "frame/BookText.h"
#include "frame/ConvertDlg.h"
#include "frame/DialogADD.h"
#include "frame/DialogST.h"
#include "frame/FindReplaceDlg.h"
#include "frame/JobProgress.h"
#include "frame/LockKeys.h"
#include "frame/MakeJob.h"
#include "frame/MakeProgressDialog.h"
#include "frame/Resource.h"
#include "frame/SendToPhoneDlg.h"
#include "ServeWording.h"
#include "views/ChapterListModel.h"
#include "views/Directory.h"
#include "views/PhonePreview.h"
#include "views/VellixView.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QUndoStack>

#include <algorithm>
#include <set>

// The order of the Create calls matters: prompts are written to the status bar's pane, the menus
// connect to the editor, the list and the preview's dock, and the shortcuts are put on the
// commands the menus made.
CMainFrame::CMainFrame(CVellixDoc& document, CConfig& config)
    : m_document(document), m_config(config) {
    m_document.SetDialogParent(this);
    CreateStatusBar();
    CreateClient();
    CreateMenu();
    CreateAccelerators();
    // Connected only now that the commands exist: OnFocusChanged ends in UpdateEditCommands, which
    // looks each command up by its id and uses the action it finds.
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { OnFocusChanged(now); });
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            &CMainFrame::UpdateEditCommands);
    // No signal has come yet, so the first enabled states are set by hand.
    UpdateEditCommands();
    UpdateChapterCommands();
    m_pEditorView->OnInitialUpdate(m_config);
    if (m_config.BackgroundColor().isValid())
        CVellixView::SetPaneBackground(m_pDirectory, m_config.BackgroundColor());

    connect(&m_document, &CVellixDoc::titleChanged, this, &CMainFrame::OnUpdateFrameTitle);
    // Qt shows the modified state at the "[*]" that OnUpdateFrameTitle puts in the title.
    connect(&m_document, &CVellixDoc::modifiedChanged, this, &QWidget::setWindowModified);
    setAcceptDrops(true);
    // The panes take drops of their own; a book file goes to the window.
    for (QWidget* pane : {static_cast<QWidget*>(m_pEditorView->viewport()),
                          static_cast<QWidget*>(m_pDirectory->viewport())})
        pane->installEventFilter(this);
}

CMainFrame::~CMainFrame() {
    // A make still running ends before anything it could report to goes.
    m_pMakeJob.reset();
    // The panes go after this body; their focus changes must not reach a
    // frame that is half gone.
    disconnect(qApp, nullptr, this, nullptr);
    // The clipboard, like the application, outlives the window and would go on calling
    // UpdateEditCommands.
    disconnect(QGuiApplication::clipboard(), nullptr, this, nullptr);
    // The dock hides as it goes; that is no choice to remember.
    disconnect(m_pPhonePreviewDock->toggleViewAction(), nullptr, this, nullptr);
    CBookState& state = m_document.GetBookState();
    // The document is only held by reference and was lent the editor and this window as a dialog
    // parent; both are taken back before they go.
    state.SetEditor(nullptr);
    m_document.SetDialogParent(nullptr);
    // Without the lock the chapter files in the folder are another window's.
    if (m_bOwnsWorkingFolder)
        state.RemoveFiles();
    else
        state.ForgetFiles();
}

void CMainFrame::CreateStatusBar() {
    m_wndStatusBar = new QStatusBar(this);
    setStatusBar(m_wndStatusBar);
    m_pPromptPane = new QLabel(m_wndStatusBar);
    m_wndStatusBar->addWidget(m_pPromptPane, 1);
    // The prompt pane has to exist by now: SetIdleText writes to it and repaints it at once.
    SetIdleText();
    const QString indicators[] = {QCoreApplication::translate("MainFrm", "大写"),
                                  QCoreApplication::translate("MainFrm", "数字"),
                                  QCoreApplication::translate("MainFrm", "滚动")};
    for (int i = 0; i < 3; ++i) {
        m_pLockPanes[i] = new QLabel(m_wndStatusBar);
        m_pLockPanes[i]->setFrameShape(QFrame::Panel);
        m_pLockPanes[i]->setFrameShadow(QFrame::Sunken);
        m_pLockPanes[i]->setAlignment(Qt::AlignCenter);
        // Room for the word even while the lock is off and the label empty, so that the panes do
        // not change their width as the keys are pressed.
        m_pLockPanes[i]->setMinimumWidth(
            m_pLockPanes[i]->fontMetrics().horizontalAdvance(indicators[i]) + 8);
        // UpdateLockIndicators takes the word from this property whenever the lock is on, since
        // the label's own text is emptied when it is off.
        m_pLockPanes[i]->setProperty("indicator", indicators[i]);
        m_wndStatusBar->addPermanentWidget(m_pLockPanes[i]);
    }
    UpdateLockIndicators();
    // The state is polled, four times a second. Where it cannot be read no timer runs, and the
    // panes stay empty after the one update above.
    if (lockkeys::Available()) {
        auto* poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, &CMainFrame::UpdateLockIndicators);
        poll->start(250);
    }
}

void CMainFrame::UpdateLockIndicators() {
    const lockkeys::State state = lockkeys::Read();
    // In the order of the panes CreateStatusBar made: caps, num, scroll. The index is all that
    // ties a state to its pane.
    const bool on[] = {state.caps, state.num, state.scroll};
    for (int i = 0; i < 3; ++i)
        m_pLockPanes[i]->setText(on[i] ? m_pLockPanes[i]->property("indicator").toString()
                                       : QString());
}

// Builds the panes in the order they need each other: the list goes into the splitter, the preview
// connects to the editor and the list's model, and RestoreLayout sizes them all.
void CMainFrame::CreateClient() {
    // The window opens at three quarters of the screen, like a default frame.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        resize(screen->availableGeometry().size() * 3 / 4);

    m_pSplitter = new CGfxSplitterWnd;
    m_pSplitter->CreateStatic(this, 1, 2);
    setCentralWidget(m_pSplitter);

    CBookState& state = m_document.GetBookState();
    m_pEditorView = new CVellixView;
    // The editor is made first but stands in column 1; the chapter list takes column 0.
    m_pSplitter->SetPane(0, 1, m_pEditorView);
    state.SetEditor(m_pEditorView);
    connect(m_pEditorView, &CVellixView::typingChanged, &m_document, &CVellixDoc::OnEditorChanged);
    connect(m_pEditorView, &CVellixView::popupRequested, this,
            [this](const QPoint& at) { TrackPopup(kEditPopup, at); });

    m_pDirectory = new CDirectory(m_document.GetBook(), state);
    m_pDirectory->Create(m_pSplitter);
    m_pSplitter->SetPane(0, 0, m_pDirectory);
    // A click in the list runs through RunCommand, as a menu item's handler does.
    connect(m_pDirectory, &CDirectory::chapterClicked, this,
            [this](int row) { RunCommand([this, row] { OnChapterSwitch(row); }); });
    connect(m_pDirectory, &CDirectory::operationsPopupRequested, this,
            [this](const QPoint& at) { TrackPopup(kChapterPopup, at); });
    connect(m_pDirectory, &CDirectory::helpPopupRequested, this,
            [this](const QPoint& at) { TrackPopup(kHelpPopup, at); });
    connect(m_pDirectory, &CDirectory::rowsDropped, this, &CMainFrame::OnRowsDropped);
    connect(m_pDirectory->GetModel(), &CChapterListModel::renameRequested, this,
            [this](int row, const QString& title) {
                // The model only asks for the new title. The rename is a step of the history and
                // is handed the list's selection, like the other chapter commands.
                chaptercommands::Rename(m_document.GetHistory(), row, title, Selection());
            });
    // The way back for the selections handed to the history with each chapter command: one that it
    // restores goes straight to the list.
    connect(&m_document.GetHistory(), &CBookHistory::selectionRestored, m_pDirectory,
            &CDirectory::SetSelection);

    CreatePhonePreview();
    // Start-up widths first; RestoreLayout puts the kept ones over them if there are any.
    SetInitialColumnWidths();
    RestoreLayout();
}

// The preview follows the editor as well as the book: typing and caret moves reach it directly
// from the editor, before anything is committed to the book.
void CMainFrame::CreatePhonePreview() {
    const Book& book = m_document.GetBook();
    m_pPhonePreview = new CPhonePreview(book, m_document.GetBookState());
    // The view starts from the settings, not from the book's preset; a preset is applied only when
    // it changes.
    m_pPhonePreview->SetView(PhoneScreen(m_config.PhoneScreenSize(), m_config.PhoneTextSize()),
                             m_config.PhoneNight());
    // The list's model gets the same screen as the preview, here and after each change of view, so
    // that the two agree.
    m_pDirectory->GetModel()->SetPhoneScreen(m_pPhonePreview->Screen());
    m_pPhonePreviewDock = new QDockWidget(QCoreApplication::translate("MainFrm", "手机预览"), this);
    // saveState() and restoreState() know the dock by this name. Under another name a kept place
    // and size would no longer be found.
    m_pPhonePreviewDock->setObjectName(QStringLiteral("phonePreviewDock"));
    m_pPhonePreviewDock->setWidget(m_pPhonePreview);
    addDockWidget(Qt::RightDockWidgetArea, m_pPhonePreviewDock);
    CPhonePreview* preview = m_pPhonePreview;
    CVellixView* editor = m_pEditorView;
    connect(editor, &QPlainTextEdit::textChanged, preview, &CPhonePreview::OnTextChanged);
    connect(editor, &QPlainTextEdit::cursorPositionChanged, preview,
            [preview, editor] { preview->OnCaretMoved(editor->textCursor().position()); });
    connect(preview, &CPhonePreview::viewChosen, this, &CMainFrame::OnPhoneViewChosen);
    // Remembered as it stands now, so that the first change of some other value does not replace
    // the view from the settings with the preset's.
    m_strPreviewPreset = book.values().phonePreset;
    connect(&book, &Book::valuesChanged, this, &CMainFrame::OnPhonePresetChanged);
    connect(&book, &Book::bookReset, this, &CMainFrame::OnPhonePresetChanged);
}

// Serves the user's choice in the preview and, through OnPhonePresetChanged, a new preset. The
// preview has its view already; this brings the settings and the chapter list in line with it.
void CMainFrame::OnPhoneViewChosen() {
    const PhoneScreen& screen = m_pPhonePreview->Screen();
    m_config.SetPhoneView(screen.size(), screen.textSize(), m_pPhonePreview->Night());
    m_pDirectory->GetModel()->SetPhoneScreen(screen);
}

// Reached for any change of the book's values and for a reset of the book. Comparing with the last
// key seen keeps, say, a new book name from undoing a screen the user chose in the preview.
void CMainFrame::OnPhonePresetChanged() {
    const QString key = m_document.GetBook().values().phonePreset;
    if (key == m_strPreviewPreset)
        return;
    // Kept before the custom check. Going from one preset to custom and back to the same preset
    // then counts as two changes, and the second sets the screen again; kept later, the way back
    // would look like no change.
    m_strPreviewPreset = key;
    const PhonePreset& preset = PhonePreset::Find(key);
    if (preset.isCustom())
        return;
    // A preset brings a screen and a text size only; day or night stays as it is in the preview.
    m_pPhonePreview->SetView(PhoneScreen(preset.screen, preset.textSize), m_pPhonePreview->Night());
    OnPhoneViewChosen();
}

void CMainFrame::RestoreLayout() {
    const CConfig& config = m_config;
    // A geometry or state that does not restore leaves the start-up values.
    if (!config.WindowGeometry().isEmpty())
        restoreGeometry(config.WindowGeometry());
    // The dock must exist with its object name by now, since the state is matched to docks by
    // name.
    if (!config.WindowState().isEmpty())
        restoreState(config.WindowState());
    const QList<int>& columns = config.SplitterWidths();
    if (!columns.isEmpty()) {
        for (int col = 0; col < columns.size(); ++col)
            m_pSplitter->SetColumnInfo(col, columns.at(col), 0);
        m_pSplitter->RecalcLayout();
    } else if (!config.WindowGeometry().isEmpty()) {
        // The first widths were worked out from the window's width before its geometry was
        // restored, so without kept columns they are worked out again.
        SetInitialColumnWidths();
    }
    const QList<int>& listColumns = config.ListColumnWidths();
    for (int col = 0; col < listColumns.size(); ++col)
        m_pDirectory->header()->resizeSection(col, listColumns.at(col));
    // The settings say whether the preview shows, whatever the dock state says.
    m_pPhonePreviewDock->setVisible(config.PhonePreviewShown());
}

// Writes what RestoreLayout reads. closeEvent calls it once the close is agreed.
void CMainFrame::SaveLayout() {
    CConfig& config = m_config;
    config.SetWindowLayout(saveGeometry(), saveState());
    QList<int> columns;
    for (int col = 0; col < m_pSplitter->GetColumnCount(); ++col) {
        int cxCur = 0;
        int cxMin = 0;
        // The call gives the minimum too, but only the current width is kept; RestoreLayout sets
        // each minimum to 0.
        m_pSplitter->GetColumnInfo(col, cxCur, cxMin);
        columns << cxCur;
    }
    config.SetSplitterWidths(columns);
    const QHeaderView* header = m_pDirectory->header();
    QList<int> listColumns;
    for (int col = 0; col < header->count(); ++col)
        listColumns << header->sectionSize(col);
    config.SetListColumnWidths(listColumns);
}

// Shares of the window's present width, so it has to run again after the width has changed: at
// 1000 pixels the list's column is set to 200 and the editor's to 250.
void CMainFrame::SetInitialColumnWidths() {
    const int width = this->width();
    m_pSplitter->SetColumnInfo(0, width / 5, 0);
    m_pSplitter->SetColumnInfo(1, width / 4, 0);
    m_pSplitter->RecalcLayout();
}

// Makes the action and enters it under its id, where the shortcuts, the enabling and GetCommand
// find it. The action belongs to the window, and the prompt is kept as its status tip, which the
// menus show on hovering. The action is returned so that the caller can add a shortcut or a check
// mark.
QAction* CMainFrame::AddCommand(QMenu* menu, int nID, const QString& text, const QString& prompt,
                                const std::function<void()>& handler) {
    auto* action = new QAction(text, this);
    // UpdateRecentBooks reads the id back from here to take an entry out of m_commands.
    action->setData(nID);
    action->setStatusTip(prompt);
    // A null handler leaves the action unconnected: the caller wires it up, as for the status bar,
    // or disables it.
    if (handler)
        connect(action, &QAction::triggered, this, [this, handler] {
            // While a context popup is up the handler is only put aside, and TrackPopup runs it
            // after the popup has closed. From the menu bar or by a shortcut it runs at once.
            if (m_bInPopup)
                m_pendingCommand = handler;
            else
                RunCommand(handler);
        });
    // Without a menu the action goes on the window itself; a shortcut works only for an action
    // that some widget holds.
    if (menu)
        menu->addAction(action);
    else
        addAction(action);
    // An id is entered once: a second command under the same id would take the first one's place
    // here.
    m_commands[nID] = action;
    return action;
}

// The order in which the menus join the bar is part of the contract: GetSubMenu finds a context
// popup by its position there. 文件 is 0, 设置 1, 操作 2, 编辑 3, 查看 4 and 帮助 5, so a menu put in between
// moves those after it, and the popup constants have to move with them.
void CMainFrame::CreateMenu() {
    QMenuBar* bar = menuBar();
    CVellixDoc* document = &m_document;

    QMenu* file = bar->addMenu(QCoreApplication::translate("MainFrm", "文件(&F)"));
    AddCommand(file, ID_FILE_NEW, QCoreApplication::translate("MainFrm", "新建"),
               QCoreApplication::translate("MainFrm", "建立新书"),
               [document] { document->OnFileNew(); })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    AddCommand(file, ID_FILE_OPEN, QCoreApplication::translate("MainFrm", "打开…"),
               QCoreApplication::translate("MainFrm", "打开一本书"),
               [document] { document->OnFileOpen(); })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    AddCommand(file, ID_FILE_SAVE, QCoreApplication::translate("MainFrm", "保存"),
               QCoreApplication::translate("MainFrm", "保存这本书"),
               [document] { document->OnFileSave(); })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    AddCommand(file, ID_FILE_SAVE_AS, QCoreApplication::translate("MainFrm", "另存为…"),
               QCoreApplication::translate("MainFrm", "用新的文件名保存这本书"),
               [document] { document->OnFileSaveAs(); })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    file->addSeparator();
    // An empty list means that no files were given; a drop on the window passes its own.
    AddCommand(file, ID_FILE_IMPORT_TEXT, QCoreApplication::translate("MainFrm", "导入文本…"),
               QCoreApplication::translate("MainFrm", "把文本文件分章后加到书的末尾"),
               [this] { OnImportText({}); });
    AddCommand(file, ID_FILE_EXPORT_TEXT, QCoreApplication::translate("MainFrm", "导出文本…"),
               QCoreApplication::translate("MainFrm", "把整本书写成一个文本文件"),
               [this] { OnExportText(); });
    AddCommand(
        file, ID_FILE_SEND_TO_PHONE, QCoreApplication::translate("MainFrm", "发送到手机…"),
        QCoreApplication::translate("MainFrm", "在局域网上把做好的包发送到手机（网址和二维码）"),
        [this] { OnSendToPhone(); });
    file->addSeparator();
    QMenu* recent = file->addMenu(QCoreApplication::translate("MainFrm", "最近的书"));
    connect(recent, &QMenu::aboutToShow, this, [this, recent] { UpdateRecentBooks(recent); });
    // Kept up to date, so that the first save of a new book ungreys it.
    connect(&m_document, &CVellixDoc::recentBooksChanged, recent,
            [this, recent] { UpdateRecentBooks(recent); });
    // Once now as well: until the first signal came, the menu would stand there enabled but empty.
    UpdateRecentBooks(recent);
    file->addSeparator();

    QMenu* settings = bar->addMenu(QCoreApplication::translate("MainFrm", "设置(&S)"));
    AddCommand(settings, ID_FONT_SETTINGS, QCoreApplication::translate("MainFrm", "字体设置"),
               QString(), [this] { OnFontSettings(); });
    AddCommand(settings, ID_BACKGROUND_COLOR, QCoreApplication::translate("MainFrm", "背景颜色"),
               QString(), [this] { OnBackgroundColor(); });
    QMenu* tools = CreateArchiveToolMenu(settings);
    CreateLanguageMenu(settings);
    settings->addSeparator();
    // close() leads to closeEvent, so this item asks the same questions as the window's own close
    // button.
    QAction* exit = AddCommand(
        settings, ID_APP_EXIT, QCoreApplication::translate("MainFrm", "退出"),
        QCoreApplication::translate("MainFrm", "退出应用程序；提示保存文档"), [this] { close(); });
    // The same action a second time, not a copy: one id and one handler serve both menus.
    file->addAction(exit);

    QMenu* chapters = bar->addMenu(QCoreApplication::translate("MainFrm", "操作"));
    AddCommand(chapters, ID_ADD_CHAPTER, QCoreApplication::translate("MainFrm", "增加目录"),
               QString(), [this] { OnAddChapter(); });
    AddCommand(chapters, ID_SET_BOOK_NAME, QCoreApplication::translate("MainFrm", "设置书名"),
               QString(), [this] { OnSetBookName(); });
    AddCommand(chapters, ID_DELETE_LAST_CHAPTER,
               QCoreApplication::translate("MainFrm", "删除最后目录"), QString(),
               [this] { OnDeleteLastChapter(); });
    AddCommand(chapters, ID_RENAME_CHAPTER, QCoreApplication::translate("MainFrm", "重命名"),
               QString(), [this] { OnRenameChapter(); });
    AddCommand(chapters, ID_MAKE_BOOK, QCoreApplication::translate("MainFrm", "制作"), QString(),
               [this] { OnMakeBook(); });
    chapters->addSeparator();
    AddCommand(chapters, ID_INSERT_CHAPTER, QCoreApplication::translate("MainFrm", "插入目录…"),
               QCoreApplication::translate("MainFrm", "在所选目录之前插入一个目录"),
               [this] { OnInsertChapter(); });
    AddCommand(chapters, ID_DELETE_SELECTED, QCoreApplication::translate("MainFrm", "删除所选目录"),
               QCoreApplication::translate("MainFrm", "删除所选的目录和它们的文字"),
               [this] { OnDeleteSelected(); })
        ->setShortcut(QKeySequence(Qt::Key_Delete));
    AddCommand(chapters, ID_MOVE_UP, QCoreApplication::translate("MainFrm", "上移"),
               QCoreApplication::translate("MainFrm", "把所选目录上移一位"),
               [this] { OnMoveChapters(-1); })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Up));
    AddCommand(chapters, ID_MOVE_DOWN, QCoreApplication::translate("MainFrm", "下移"),
               QCoreApplication::translate("MainFrm", "把所选目录下移一位"),
               [this] { OnMoveChapters(1); })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Down));
    AddCommand(chapters, ID_SPLIT_CHAPTER, QCoreApplication::translate("MainFrm", "拆分目录"),
               QCoreApplication::translate("MainFrm", "光标后的文字成为下面的新目录"),
               [this] { OnSplitChapter(); });
    AddCommand(chapters, ID_MERGE_CHAPTER, QCoreApplication::translate("MainFrm", "合并到上一目录"),
               QCoreApplication::translate("MainFrm", "把所选目录的文字接到上一目录的末尾"),
               [this] { OnMergeChapter(); });
    // Delete and Ctrl+Up/Down belong to the list: in the editor they edit
    // and move the caret.
    for (int id : {ID_DELETE_SELECTED, ID_MOVE_UP, ID_MOVE_DOWN}) {
        m_commands[id]->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // A widget shortcut works in the widget that holds the action, so the list has to be given
        // the action itself besides the menu.
        m_pDirectory->addAction(m_commands[id]);
    }
    // Refreshed as the menu opens and at each change below. The shortcuts obey the enabled state
    // while the menu is closed, so the opening alone would come too late for them.
    connect(chapters, &QMenu::aboutToShow, this, &CMainFrame::UpdateChapterCommands);
    const Book& book = m_document.GetBook();
    // An initializer list holds one type only, so just signals with the same parameters can share
    // this loop; the others are connected on their own.
    for (auto signal : {&Book::chaptersInserted, &Book::chaptersRemoved})
        connect(&book, signal, this, &CMainFrame::UpdateChapterCommands);
    connect(&book, &Book::chaptersMoved, this, &CMainFrame::UpdateChapterCommands);
    connect(&book, &Book::bookReset, this, &CMainFrame::UpdateChapterCommands);
    // Tied to the selection model the list has at this moment. Setting another model on the list
    // would bring a new selection model, and this connection would have to be made again.
    connect(m_pDirectory->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CMainFrame::UpdateChapterCommands);

    CVellixView* editor = m_pEditorView;
    QMenu* edit = bar->addMenu(QCoreApplication::translate("MainFrm", "编辑(&E)"));
    // In this menu the text after the tab only shows the key; the shortcuts that work are set in
    // CreateAccelerators, and the two have to be changed together.
    AddCommand(edit, ID_EDIT_UNDO, QCoreApplication::translate("MainFrm", "撤消(&U)\tCtrl+Z"),
               QCoreApplication::translate("MainFrm", "撤消最后一步操作"),
               [this] { OnEditUndo(); });
    AddCommand(edit, ID_EDIT_REDO, QCoreApplication::translate("MainFrm", "重做(&R)\tCtrl+Y"),
               QCoreApplication::translate("MainFrm", "重做撤消的一步操作"),
               [this] { OnEditRedo(); });
    edit->addSeparator();
    // Cut, copy and paste go straight to the editor, whichever pane is active; it is
    // UpdateEditCommands that greys them while the list is.
    AddCommand(edit, ID_EDIT_CUT, QCoreApplication::translate("MainFrm", "剪切(&T)\tCtrl+X"),
               QCoreApplication::translate("MainFrm", "剪切被选对象并将其置于剪贴板上"),
               [editor] { editor->cut(); });
    AddCommand(edit, ID_EDIT_COPY, QCoreApplication::translate("MainFrm", "复制(&C)\tCtrl+C"),
               QCoreApplication::translate("MainFrm", "复制被选对象并将其置于剪贴板上"),
               [editor] { editor->copy(); });
    AddCommand(edit, ID_EDIT_PASTE, QCoreApplication::translate("MainFrm", "粘贴(&P)\tCtrl+V"),
               QCoreApplication::translate("MainFrm", "插入剪贴板内容"),
               [editor] { editor->paste(); });
    edit->addSeparator();
    AddCommand(edit, ID_EDIT_FIND, QCoreApplication::translate("MainFrm", "查找(&F)…\tCtrl+F"),
               QCoreApplication::translate("MainFrm", "在整本书或本目录中查找文字或正则表达式"),
               [this] { OnEditFind(false); });
    AddCommand(edit, ID_EDIT_REPLACE, QCoreApplication::translate("MainFrm", "替换(&E)…\tCtrl+H"),
               QCoreApplication::translate("MainFrm", "在整本书或本目录中替换文字或正则表达式"),
               [this] { OnEditFind(true); });
    AddCommand(edit, ID_EDIT_REPEAT, QCoreApplication::translate("MainFrm", "查找下一个(&N)\tF3"),
               QCoreApplication::translate("MainFrm", "查找下一处"), [this] { OnFindNext(true); });
    AddCommand(edit, ID_EDIT_FIND_PREVIOUS,
               QCoreApplication::translate("MainFrm", "查找上一个(&V)\tShift+F3"),
               QCoreApplication::translate("MainFrm", "查找上一处"), [this] { OnFindNext(false); });
    edit->addSeparator();
    AddCommand(
        edit, ID_EDIT_CONVERT, QCoreApplication::translate("MainFrm", "简繁转换(&J)…"),
        QCoreApplication::translate("MainFrm", "把整本书或本目录的正文和标题在简体和繁体之间转换"),
        [this] { OnEditConvert(); });
    // The signals below, besides the opening of the menu, keep the states right while it is
    // closed, because Ctrl+Z and the other keys work only while their action is enabled.
    connect(edit, &QMenu::aboutToShow, this, &CMainFrame::UpdateEditCommands);
    connect(editor, &QPlainTextEdit::undoAvailable, this, &CMainFrame::UpdateEditCommands);
    connect(editor, &QPlainTextEdit::copyAvailable, this, &CMainFrame::UpdateEditCommands);
    connect(editor, &QPlainTextEdit::redoAvailable, this, &CMainFrame::UpdateEditCommands);
    connect(editor, &CVellixView::typingChanged, this, &CMainFrame::UpdateEditCommands);
    // The editor's undo took back typing the book holds: the book's history
    // lets it go at once, before anything typed next.
    connect(editor, &CVellixView::undoneBeyondSave, this,
            [document] { document->GetHistory().TakeBackTyping(); });
    // Each step done, undone or redone on the book's stack moves its index, which changes what can
    // be undone and the names in the prompts.
    connect(&document->GetUndoStack(), &QUndoStack::indexChanged, this,
            &CMainFrame::UpdateEditCommands);
    // The list's popup undoes and redoes the book's steps too.
    chapters->addSeparator();
    chapters->addAction(m_commands[ID_EDIT_UNDO]);
    chapters->addAction(m_commands[ID_EDIT_REDO]);

    QMenu* view = bar->addMenu(QCoreApplication::translate("MainFrm", "查看(&V)"));
    // There is no toolbar to show.
    AddCommand(view, ID_VIEW_TOOLBAR, QCoreApplication::translate("MainFrm", "工具栏(&T)"),
               QCoreApplication::translate("MainFrm", "显示或隐藏工具栏"), nullptr)
        ->setEnabled(false);
    // No handler: the check mark itself is the state, and its toggled signal shows or hides the
    // bar.
    QAction* statusBarToggle =
        AddCommand(view, ID_VIEW_STATUS_BAR, QCoreApplication::translate("MainFrm", "状态栏(&S)"),
                   QCoreApplication::translate("MainFrm", "显示或隐藏状态栏"), nullptr);
    statusBarToggle->setCheckable(true);
    statusBarToggle->setChecked(true);
    connect(statusBarToggle, &QAction::toggled, m_wndStatusBar, &QStatusBar::setVisible);
    // The dock's own action: it follows the dock's close button too.
    QAction* previewToggle = m_pPhonePreviewDock->toggleViewAction();
    previewToggle->setText(QCoreApplication::translate("MainFrm", "手机预览(&P)"));
    previewToggle->setStatusTip(
        QCoreApplication::translate("MainFrm", "显示或隐藏手机预览：当前目录在手机上的样子"));
    // The action is the dock's and not made by AddCommand, so its id and its entry in m_commands
    // are set by hand.
    previewToggle->setData(int(ID_VIEW_PHONE_PREVIEW));
    view->addAction(previewToggle);
    m_commands[ID_VIEW_PHONE_PREVIEW] = previewToggle;
    // Only the user's toggles count: the dock hides with the closing window
    // too, which is no choice of the user's.
    connect(previewToggle, &QAction::toggled, this, [this](bool shown) {
        // This is the window's visibility, not the dock's: it is false during start-up and once
        // the window has been hidden, so neither is stored as a choice.
        if (isVisible())
            m_config.SetPhonePreviewShown(shown);
    });

    QMenu* help = bar->addMenu(QCoreApplication::translate("MainFrm", "帮助(&H)"));
    AddCommand(help, ID_APP_ABOUT, QCoreApplication::translate("MainFrm", "关于 (&A)..."),
               QCoreApplication::translate("MainFrm", "显示程序信息，版本号和版权"),
               [this] { emit aboutRequested(); });

    for (QMenu* menu : {file, recent, settings, tools, chapters, edit, view, help}) {
        // The highlighted item's prompt, or nothing for an item without one.
        connect(menu, &QMenu::hovered, this,
                [this](QAction* action) { SetMessageText(action->statusTip()); });
        // A greyed item gets no hovered signal; the pointer on it shows its
        // prompt all the same, not the last item's.
        menu->installEventFilter(this);
        // The last prompt goes with the menu. While a make runs, the idle text is the make's.
        connect(menu, &QMenu::aboutToHide, this, &CMainFrame::SetIdleText);
    }
}

// Has to run after CreateMenu: looking up an id that is not yet entered would add a null action to
// m_commands and then use it. Where two keys are given, the first is the one named in the menu's
// text.
void CMainFrame::CreateAccelerators() {
    m_commands[ID_EDIT_UNDO]->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::ALT | Qt::Key_Backspace)});
    m_commands[ID_EDIT_REDO]->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    // F2 starts the rename, as in the desktop's file lists.
    m_commands[ID_RENAME_CHAPTER]->setShortcut(QKeySequence(Qt::Key_F2));
    m_commands[ID_EDIT_CUT]->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::SHIFT | Qt::Key_Delete)});
    m_commands[ID_EDIT_COPY]->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)});
    m_commands[ID_EDIT_PASTE]->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)});
    m_commands[ID_EDIT_FIND]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    m_commands[ID_EDIT_REPLACE]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    m_commands[ID_EDIT_REPEAT]->setShortcut(QKeySequence(Qt::Key_F3));
    m_commands[ID_EDIT_FIND_PREVIOUS]->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3));
    // With two panes, next and previous are the same move, so both keys do the same. Neither
    // command is in a menu, hence the null menu, which puts the action on the window.
    AddCommand(nullptr, ID_NEXT_PANE, QString(), QString(), [this] {
        MoveFocusToOtherPane();
    })->setShortcut(QKeySequence(Qt::Key_F6));
    AddCommand(nullptr, ID_PREV_PANE, QString(), QString(), [this] {
        MoveFocusToOtherPane();
    })->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F6));
}

// Builds the menu anew from the settings' list: at start-up, as it opens and when the document
// reports a change.
void CMainFrame::UpdateRecentBooks(QMenu* menu) {
    // actions() returns a list of its own, so deleting the actions, which also takes them out of
    // the menu, does not disturb the loop.
    for (QAction* action : menu->actions()) {
        // Taken out before the action is deleted. When the new list is shorter, the last ids are
        // not entered again, and m_commands would keep pointers to deleted actions.
        m_commands.erase(action->data().toInt());
        delete action;
    }
    const QStringList books = m_config.RecentBooks();
    for (int i = 0; i < books.size(); ++i) {
        // A copy for the handler, which runs long after this list of books is gone.
        const QString path = books.at(i);
        // Ids count up from ID_FILE_MRU_FIRST while the numbers shown start at 1: the first book
        // has i = 0 and reads "&1" and its file name, with 1 as its access key. The name alone may
        // be ambiguous, so the prompt gives the whole path.
        AddCommand(menu, ID_FILE_MRU_FIRST + i,
                   QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()),
                   QDir::toNativeSeparators(path), [this, path] { m_document.OpenBook(path); });
    }
    // An empty menu is greyed rather than opened on nothing.
    menu->setEnabled(!books.isEmpty());
}

// Positions count from 0 along the menu bar. One outside the bar gives null, which TrackPopup
// takes as nothing to show.
QMenu* CMainFrame::GetSubMenu(int nPos) const {
    const QList<QAction*> popups = menuBar()->actions();
    return nPos >= 0 && nPos < popups.size() ? popups.at(nPos)->menu() : nullptr;
}

// Shows one of the menu bar's own menus at the pointer, so a context popup has the same actions
// and enabled states as the menu. Its aboutToShow updates run here too.
void CMainFrame::TrackPopup(int nPos, const QPoint& globalPos) {
    QMenu* popup = GetSubMenu(nPos);
    if (!popup)
        return;
    // The chosen command runs once the popup is gone and the focus is back
    // in the window, so that what the command opens (the rename box) keeps
    // the focus it takes.
    m_bInPopup = true;
    // exec() returns when the popup has closed. What was chosen in it has been put in
    // m_pendingCommand by the lambda in AddCommand.
    popup->exec(globalPos);
    m_bInPopup = false;
    // Taken out of the member before it runs, so a command that opens a popup itself finds the
    // place empty. When nothing was chosen it is null, and nothing runs.
    if (const std::function<void()> command = std::exchange(m_pendingCommand, nullptr))
        RunCommand(command);
}

QAction* CMainFrame::GetCommand(int nID) const {
    // find() and not []: an unknown id gives null and leaves no empty entry behind.
    const auto it = m_commands.find(nID);
    return it == m_commands.end() ? nullptr : it->second;
}

void CMainFrame::SetMessageText(const QString& text) {
    m_pPromptPane->setText(text);
    // Shown at once, also while a long command blocks the window.
    m_pPromptPane->repaint();
}

// The text depends on IsMaking(), so OnMakeBook calls this after the job has started and
// CloseMakeDialog calls it when the progress goes.
void CMainFrame::SetIdleText() {
    SetMessageText(IsMaking() ? QCoreApplication::translate("MainFrm", "正在制作…")
                              : QCoreApplication::translate("MainFrm", "就绪"));
}

QString CMainFrame::GetMessageText() const {
    return m_pPromptPane->text();
}

void CMainFrame::OnUpdateFrameTitle(const QString& documentTitle) {
    // A "[*]" in a file name would be taken for the marker; doubled it shows
    // as it is.
    QString title = documentTitle;
    title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    // The marker is added after the doubling and must stay single: Qt shows the asterisk of a
    // changed book there. A document named "a[*]b" has become "a[*][*]b" by now and shows as
    // "a[*]b".
    setWindowTitle(title + QStringLiteral("[*] - ") + QStringLiteral("Vellix"));
}

bool CMainFrame::event(QEvent* event) {
    // The window is not installed as a filter on itself, so drags over it outside the panes are
    // handed to eventFilter here. What that does not take goes on to the usual handling.
    if ((event->type() == QEvent::DragEnter || event->type() == QEvent::Drop) &&
        eventFilter(this, event))
        return true;
    // Prompts come from the menus' highlighted items (also in the context
    // popups), not from the status-tip events, which would clear the pane.
    if (event->type() == QEvent::StatusTip)
        return true;
    return QMainWindow::event(event);
}

void CMainFrame::OnFocusChanged(QWidget* now) {
    // Null when the application loses the focus altogether; the active pane stays as it was for
    // the return.
    if (!now)
        return;
    CVellixView* editor = m_pEditorView;
    CDirectory* list = m_pDirectory;
    // The active pane is the last of the two panes that had the focus; the
    // title editor inside the list keeps the list active.
    if (now == editor || editor->isAncestorOf(now))
        m_bEditorActive = true;
    else if (now == list || list->isAncestorOf(now))
        m_bEditorActive = false;
    else
        return;
    // Reached only when one of the two panes got the focus. A menu, a dialog or the preview taking
    // it leaves the active pane alone, so the edit commands still act on the pane the user came
    // from.
    UpdateEditCommands();
}

void CMainFrame::UpdateEditCommands() {
    const CVellixView* editor = m_pEditorView;
    // The last active pane counts here, not the focus of the moment: a menu that is open has the
    // focus, and cut and copy must still be enabled for the editor's selection.
    const bool active = m_bEditorActive && editor;
    const bool selection = active && editor->textCursor().hasSelection();
    // The editor's typing first, then the book's steps; typing not yet in
    // the book ends what redo could bring back.
    const QUndoStack& steps = m_document.GetUndoStack();
    // Typing that is not yet in the book counts as a step even while the list is active, when
    // OnEditUndo goes to the history and not to the editor. It needs a chapter to belong to.
    const bool typing = editor && editor->HasTyping() && m_document.GetBook().chapterCount() > 0;
    m_commands[ID_EDIT_UNDO]->setEnabled((active && editor->document()->isUndoAvailable()) ||
                                         steps.canUndo() || typing);
    // An example: two steps are undone and then a letter is typed. The history could still redo,
    // but the typing bars it, and redo is greyed unless the active editor has a redo of its own.
    m_commands[ID_EDIT_REDO]->setEnabled((active && editor->document()->isRedoAvailable()) ||
                                         (steps.canRedo() && !typing));
    // The prompts name the step that would be taken, which has changed for the same reasons as the
    // states.
    UpdateUndoPrompts();
    m_commands[ID_EDIT_CUT]->setEnabled(selection && !editor->isReadOnly());
    m_commands[ID_EDIT_COPY]->setEnabled(selection);
    // canPaste() is false for a read-only editor and for a clipboard the editor cannot take, so no
    // check of isReadOnly() is needed as for cut.
    m_commands[ID_EDIT_PASTE]->setEnabled(active && editor->canPaste());
    m_commands[ID_EDIT_CONVERT]->setEnabled(m_document.GetBook().chapterCount() > 0);
}

void CMainFrame::MoveFocusToOtherPane() {
    // m_bEditorActive is not changed here: setFocus() leads to OnFocusChanged, which sets it.
    if (m_bEditorActive)
        m_pDirectory->setFocus(Qt::OtherFocusReason);
    else
        m_pEditorView->setFocus(Qt::OtherFocusReason);
}

// Only asks, and stops no make: closeEvent does that once this has returned true. A user who
// agrees to cancel the make but then refuses the second question still has the make running and
// the window open.
bool CMainFrame::ConfirmClose() {
    // A make that ends while this is asked takes the question with it: its
    // result is told, and the close goes on as without a make.
    if (IsMaking() && !AskYesNo(QCoreApplication::translate(
                                    "MainFrm", "正在制作电子书。要取消制作并关闭窗口吗？\n"
                                               "（输出文件夹中以前的文件不会改变）"),
                                m_pMakeJob.get()))
        return false;
    // The answer about saving stands for the close as a whole; the plain question below is for a
    // book without changes.
    if (m_document.IsModified())
        return m_document.SaveModified();
    QMessageBox box(QMessageBox::NoIcon, QCoreApplication::translate("MainFrm", "提示"),
                    QCoreApplication::translate("MainFrm", "确定要退出吗？"),
                    QMessageBox::Yes | QMessageBox::No, this);
    // Any other end of the box, such as Esc, keeps the window open.
    return box.exec() == QMessageBox::Yes;
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (ConfirmClose()) {
        // Cancelled, with nothing left of it, before the window goes.
        m_pMakeJob.reset();
        // Sizes change with every drag; they are kept once, as the window
        // goes.
        SaveLayout();
        // A clean exit leaves nothing to recover.
        m_document.RemoveRecovery();
        // Sending ends with the window.
        if (m_pSendToPhone)
            m_pSendToPhone->close();
        event->accept();
    } else {
        // An ignored close event keeps the window, and with it the make, the recovery file and the
        // sending.
        event->ignore();
    }
}

namespace {

// The local files dropped that `takes` accepts, or nothing unless it takes
// all.
QStringList DroppedFiles(const QMimeData* data, const std::function<bool(const QString&)>& takes) {
    QStringList paths;
    for (const QUrl& url : data->urls()) {
        const QString path = url.toLocalFile();
        // One file refused empties the whole answer: three texts dropped together with one that
        // `takes` refuses give nothing, not three. An empty result therefore always means that the
        // drop does not fit.
        if (!url.isLocalFile() || !takes(path))
            return {};
        paths << path;
    }
    return paths;
}

bool IsBookFile(const QString& path) {
    // Only the name's last suffix is looked at, in any letter case; whether the file really holds
    // a book shows when it is opened.
    return QFileInfo(path).suffix().compare(bookfile::kSuffix, Qt::CaseInsensitive) == 0;
}

// What the import takes: books, pages and text files.
bool IsImported(const QString& path) {
    // Book files are ruled out first, so no path can count as both, which OnDrop relies on.
    return !IsBookFile(path) && sourceformat::IsImportable(path);
}

} // namespace

bool CMainFrame::AcceptsDrop(const QMimeData* data) const {
    if (!data->hasUrls())
        return false;
    // Either exactly one book, since the window holds one, or any number of files for the import.
    // Two books are refused, and so is a book together with a text, because each call wants all
    // the files to be of its kind.
    return DroppedFiles(data, IsBookFile).size() == 1 || !DroppedFiles(data, IsImported).isEmpty();
}

bool CMainFrame::OnDrop(QDropEvent* event) {
    if (!AcceptsDrop(event->mimeData()))
        return false;
    event->acceptProposedAction();
    // Read out now, since the event's data does not last until the timer runs. After AcceptsDrop
    // just one of the two lists is filled, so books.first() exists whenever texts is empty.
    const QStringList texts = DroppedFiles(event->mimeData(), IsImported);
    const QStringList books = DroppedFiles(event->mimeData(), IsBookFile);
    // The dialogs run after the drag has ended.
    QTimer::singleShot(0, this, [this, texts, books] {
        if (!texts.isEmpty())
            OnImportText(texts);
        else
            m_document.OpenBook(books.first());
    });
    return true;
}

// Watches the menus for the prompts of greyed items and the two panes' viewports for drops;
// event() passes the window's own drags here as well.
bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        if (auto* menu = qobject_cast<QMenu*>(watched)) {
            // Null where the pointer is on no item; the prompt then stays as it is.
            const QAction* action =
                menu->actionAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            // Enabled items are left to the hovered signal, which also follows the keyboard.
            if (action && !action->isEnabled() && !action->isSeparator())
                SetMessageText(action->statusTip());
        }
        // Passed on and not eaten: the menu needs the move for its highlight, and the panes need
        // theirs for selecting.
        return QMainWindow::eventFilter(watched, event);
    }
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
        // The enter and move events both derive from QDropEvent, so one cast serves for the two.
        auto* drag = static_cast<QDropEvent*>(event);
        if (AcceptsDrop(drag->mimeData())) {
            // Only a drag the window takes is kept from the pane. Anything else goes on to the
            // pane, which has drops of its own, such as the rows moved within the list.
            drag->acceptProposedAction();
            return true;
        }
    } else if (event->type() == QEvent::Drop) {
        if (OnDrop(static_cast<QDropEvent*>(event)))
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// Asks for the title of a chapter that is to stand at `index`. True means that the title is in
// AddChapterDialog().m_strTitle, where the caller reads it.
bool CMainFrame::AskChapterTitle(int index) {
    // A book numbered "第N章" gets the next number; otherwise the box starts
    // empty, so a quick Enter makes no copy of a title.
    static const QRegularExpression numbered(QStringLiteral("^第(\\d+)章$"));
    QString proposal;
    // A chapter at the very start has none before it to take a number from.
    if (index > 0) {
        // With index 3 and a chapter 2 titled "第12章", the capture is 12 and the box proposes
        // "第13章". The pattern is anchored at both ends, so a title with words after the number
        // gives no proposal.
        const QRegularExpressionMatch match =
            numbered.match(m_document.GetBook().chapter(index - 1).title.trimmed());
        if (match.hasMatch())
            proposal = QStringLiteral("第%1章").arg(match.captured(1).toLongLong() + 1);
    }
    CDialogADD& dialog = AddChapterDialog();
    // Set on each call, with an empty text too: the dialog is kept between calls and would
    // otherwise show the last title.
    dialog.m_strTitle = proposal;
    return dialog.DoModal() == IDOK;
}

// Made on first use and kept, so that the callers of AskChapterTitle can still read the title once
// the dialog has closed.
CDialogADD& CMainFrame::AddChapterDialog() {
    if (!m_pDlgAddChapter)
        m_pDlgAddChapter = std::make_unique<CDialogADD>();
    return *m_pDlgAddChapter;
}

// Kept like the one above; OnSetBookName fills its fields again before each showing.
CDialogST& CMainFrame::BookNameDialog() {
    if (!m_pDlgBookName)
        m_pDlgBookName = std::make_unique<CDialogST>();
    return *m_pDlgBookName;
}

// Made on first use, with its connections made that once. As a child of the window it is deleted
// with it, unlike the two dialogs above, which unique pointers hold.
CFindReplaceDlg& CMainFrame::FindDialog() {
    if (!m_pDlgFind) {
        m_pDlgFind = new CFindReplaceDlg(m_document, *m_pEditorView, this);
        connect(m_pDlgFind, &CFindReplaceDlg::chapterRequested, this, [this](int row) {
            // A hit in another chapter: the switch a click on its row makes.
            if (row != m_document.GetBookState().CurrentChapter())
                OnChapterSwitch(row);
            // Asked again and not assumed: a switch stopped by a failed commit leaves the old
            // chapter current, and selecting the hit's row would then set list and editor apart.
            if (row == m_document.GetBookState().CurrentChapter())
                m_pDirectory->SelectRows({row});
        });
        // An empty message clears the last one, and the pane goes back to its idle text.
        connect(m_pDlgFind, &CFindReplaceDlg::messageShown, this, [this](const QString& text) {
            text.isEmpty() ? SetIdleText() : SetMessageText(text);
        });
        // The keys of the find commands work in the dialog too.
        for (int id : {ID_EDIT_FIND, ID_EDIT_REPLACE, ID_EDIT_REPEAT, ID_EDIT_FIND_PREVIOUS})
            m_pDlgFind->addAction(m_commands[id]);
    }
    return *m_pDlgFind;
}

void CMainFrame::OnEditFind(bool replace) {
    FindDialog().Open(replace);
}

void CMainFrame::OnEditConvert() {
    if (m_document.GetBook().chapterCount() == 0)
        return;
    CConvertDlg dialog(this);
    if (dialog.exec() == QDialog::Accepted)
        ConvertChinese(dialog.Direction(), dialog.WholeBook());
}

// Commits the typing, converts a copy of the chapters on the job's thread, and then sets all the
// results as one step. The book's chapters stay as the commit left them until that last call, so a
// cancel or a refusal has nothing to take back. True only if something was converted.
bool CMainFrame::ConvertChinese(chineseconvert::Direction direction, bool wholeBook) {
    CBookHistory& history = m_document.GetHistory();
    // What was typed goes into the book first (a step of its own), so the
    // conversion works on it and its undo never loses it.
    if (m_document.GetBook().chapterCount() == 0 || !history.CommitTyping())
        return false;
    const CBookState& state = m_document.GetBookState();
    // A copy, so the job's thread reads chapters of its own and not the live book.
    const std::vector<Chapter> chapters = m_document.GetBook().content().chapters;
    // With 40 chapters the whole book is first 0 and count 40; otherwise it is the current
    // chapter's row and count 1.
    const int first = wholeBook ? 0 : state.CurrentChapter();
    const int count = wholeBook ? int(chapters.size()) : 1;
    chineseconvert::ConvertedChapters converted;
    QString refusal;
    try {
        if (!jobprogress::Run(this, tr("简繁转换"), tr("正在转换简繁…"),
                              [&](const jobprogress::Progress& progress) {
                                  // Made inside the job, so that setting it up does not hold up
                                  // the window either.
                                  const chineseconvert::Converter converter(direction);
                                  if (!converter.isValid()) {
                                      // Written on the job's thread and read here only after Run()
                                      // has waited for that thread to end, so `refusal` and
                                      // `converted` need no lock.
                                      refusal = textjobwords::Stopped(converter.failure());
                                      return;
                                  }
                                  converted = chineseconvert::ConvertChapters(
                                      converter, chapters, first, count, progress);
                              })) {
            // Only a job that the cancel really stopped comes here. One that had finished by then
            // gives true, and its result is used.
            SetMessageText(tr("已取消简繁转换，什么也没有改变。"));
            return false;
        }
    } catch (const TextJobStopped& stopped) {
        // Run() raises the job's exception again on this thread. Other kinds are not caught and go
        // on to the caller.
        refusal = textjobwords::Stopped(stopped);
    }
    // Both failures meet here: a converter that could not be set up and a conversion that stopped.
    if (!refusal.isEmpty()) {
        AfxMessageBox(refusal, MessageIcon::Stop);
        return false;
    }
    // Nothing differs, so no step is made, and undo gets no entry that would do nothing.
    if (converted.texts.empty() && converted.titles.empty()) {
        SetMessageText(tr("简繁转换：没有需要转换的文字。"));
        return false;
    }
    if (!chaptercommands::SetTexts(history, tr("简繁转换"), converted.texts, converted.titles))
        return false;
    // A set, because a chapter with a changed text and a changed title is in both lists: texts for
    // rows 0 and 1 with titles for rows 1 and 2 are 3 chapters, not 4.
    std::set<int> changed;
    for (const auto* list : {&converted.texts, &converted.titles}) {
        for (const auto& entry : *list)
            changed.insert(entry.first);
    }
    SetMessageText(tr("已转换 %n 个目录。“撤消”可以恢复。", nullptr, int(changed.size())));
    return true;
}

void CMainFrame::OnFindNext(bool forward) {
    // The member is asked and not FindDialog(), so no dialog is made just to learn that it has no
    // pattern. F3 before any search opens the find dialog instead.
    if (m_pDlgFind && m_pDlgFind->HasPattern())
        m_pDlgFind->FindNext(forward);
    else
        OnEditFind(false);
}

// The rows a chapter command works on: those selected, or the current chapter when none is. Empty
// only for a book without chapters. The callers use first() and last() as the lowest and highest
// row, so GetSelectedRows has to give them in rising order.
QList<int> CMainFrame::TargetRows() const {
    QList<int> rows = m_pDirectory->GetSelectedRows();
    if (rows.isEmpty() && m_document.GetBook().chapterCount() > 0)
        rows << m_document.GetBookState().CurrentChapter();
    return rows;
}

ChapterSelection CMainFrame::Selection() const {
    return m_pDirectory->GetSelection();
}

void CMainFrame::UpdateChapterCommands() {
    const int count = m_document.GetBook().chapterCount();
    const QList<int> rows = TargetRows();
    m_commands[ID_DELETE_LAST_CHAPTER]->setEnabled(count > 0);
    m_commands[ID_DELETE_SELECTED]->setEnabled(!rows.isEmpty());
    // The rows move together, so the outermost ones decide. With 5 chapters and rows 1 and 4
    // selected, up is allowed because 1 > 0, and down is not because 4 is the last row.
    m_commands[ID_MOVE_UP]->setEnabled(!rows.isEmpty() && rows.first() > 0);
    m_commands[ID_MOVE_DOWN]->setEnabled(!rows.isEmpty() && rows.last() < count - 1);
    m_commands[ID_SPLIT_CHAPTER]->setEnabled(count > 0);
    // The first chapter has none before it to be joined to.
    m_commands[ID_MERGE_CHAPTER]->setEnabled(!rows.isEmpty() && rows.first() > 0);
}

void CMainFrame::UpdateUndoPrompts() {
    // Named as OnEditUndo and OnEditRedo will take them: the editor's own
    // first, while it is active and has one.
    const CBookHistory& history = m_document.GetHistory();
    const QString undo = m_bEditorActive && m_pEditorView->document()->isUndoAvailable()
                             ? CBookHistory::TypingStepName()
                             : history.UndoName();
    const QString redo = m_bEditorActive && m_pEditorView->document()->isRedoAvailable()
                             ? CBookHistory::TypingStepName()
                             : history.RedoName();
    // An empty name means there is no step to name, and the general prompt is shown instead.
    m_commands[ID_EDIT_UNDO]->setStatusTip(
        undo.isEmpty() ? QCoreApplication::translate("MainFrm", "撤消最后一步操作")
                       : QCoreApplication::translate("MainFrm", "撤消“%1”").arg(undo));
    m_commands[ID_EDIT_REDO]->setStatusTip(
        redo.isEmpty() ? QCoreApplication::translate("MainFrm", "重做撤消的一步操作")
                       : QCoreApplication::translate("MainFrm", "重做“%1”").arg(redo));
}

void CMainFrame::OnChapterSwitch(int row) {
    // The switch is a save point; a chapter file that fails stops it with the
    // editor on its chapter.
    if (!m_document.GetHistory().CommitTyping())
        return;
    // Only after the commit: what was typed belongs to the chapter that is current until this
    // call.
    m_document.GetBookState().SetCurrentChapter(row);
    // Every switch brings the recovery file up to date.
    m_document.WriteRecovery();
}

void CMainFrame::OnAddChapter() {
    // The count is also the index after the last chapter, so the proposed title goes on from the
    // last one and the new chapter lands at the end.
    const int count = m_document.GetBook().chapterCount();
    if (AskChapterTitle(count))
        chaptercommands::Insert(
            m_document.GetHistory(), QCoreApplication::translate("MainFrm", "增加目录"), count,
            {Chapter{AddChapterDialog().m_strTitle, QStringLiteral("")}}, Selection());
}

void CMainFrame::OnSetBookName() {
    const Book& book = m_document.GetBook();
    // The dialog shows the book's values, also after a book was opened.
    CDialogST& dialog = BookNameDialog();
    dialog.m_strBookName = book.values().bookName;
    dialog.m_strFileName = book.values().fileName;
    dialog.m_strComment = book.values().comment;
    dialog.m_strOutputFolder = book.values().outputFolder;
    dialog.m_strDefaultOutputFolder = m_document.DefaultOutputFolder();
    dialog.m_nMaxJarKb = book.values().maxJarKb;
    dialog.m_strPhonePreset = book.values().phonePreset;
    dialog.m_readerLanguage = book.values().readerLanguage;
    dialog.m_font = book.values().font;
    dialog.m_bCutChapters = m_config.GetCutChapters();
    dialog.m_pConfig = &m_config;
    if (dialog.DoModal() != IDOK)
        return;
    // Cutting chapters is kept in the program's settings and not with the book: it takes effect
    // outside the history, so undoing the step below does not bring the old choice back.
    m_config.SetCutChapters(dialog.m_bCutChapters);
    // The values go by position, so their order has to be that of the book's values type. The
    // dialog is given no font file; the book's present one is handed on, since leaving it out
    // would drop it.
    chaptercommands::SetValues(m_document.GetHistory(),
                               {dialog.m_strBookName, dialog.m_strFileName, dialog.m_strComment,
                                dialog.m_strOutputFolder, dialog.m_nMaxJarKb,
                                dialog.m_strPhonePreset, dialog.m_readerLanguage, dialog.m_font,
                                book.values().fontFile});
}

void CMainFrame::OnInsertChapter() {
    const QList<int> rows = TargetRows();
    // The new chapter goes before the first target row, and to index 0 in an empty book. Between
    // "第4章" and "第5章" the title proposed is "第5章", because AskChapterTitle looks only at the
    // chapter before the place.
    const int index = rows.isEmpty() ? m_document.GetBook().chapterCount() : rows.first();
    if (AskChapterTitle(index))
        chaptercommands::Insert(
            m_document.GetHistory(), QCoreApplication::translate("MainFrm", "插入目录"), index,
            {Chapter{AddChapterDialog().m_strTitle, QStringLiteral("")}}, Selection());
}

namespace {
// A question before text is thrown away; true for "删除".
bool ConfirmDelete(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Question, ApplicationCaption(), text, QMessageBox::NoButton,
                    parent);
    QPushButton* yes =
        box.addButton(QCoreApplication::translate("MainFrm", "删除"), QMessageBox::AcceptRole);
    QPushButton* no =
        box.addButton(QCoreApplication::translate("MainFrm", "取消"), QMessageBox::RejectRole);
    // A quick Enter must not delete anything.
    box.setDefaultButton(no);
    box.exec();
    // The buttons are the box's own and not standard ones, so the one clicked is compared. Esc
    // counts as 取消.
    return box.clickedButton() == yes;
}
} // namespace

void CMainFrame::OnDeleteSelected() {
    // Without a selection the current chapter is the target; the question names the title, so the
    // user sees which one would go.
    const QList<int> rows = TargetRows();
    if (rows.isEmpty())
        return;
    const QString first = m_document.GetBook().chapter(rows.first()).title;
    const QString question =
        rows.size() == 1
            ? QCoreApplication::translate("MainFrm", "要删除目录“%1”和它的文字吗？").arg(first)
            : QCoreApplication::translate("MainFrm",
                                          "要删除所选的 %1 个目录（从“%2”起）和它们的文字吗？")
                  .arg(rows.size())
                  .arg(first);
    if (ConfirmDelete(this,
                      question + QCoreApplication::translate("MainFrm", "\n可以用“撤消”恢复。")))
        chaptercommands::Remove(m_document.GetHistory(),
                                QCoreApplication::translate("MainFrm", "删除所选目录"), rows,
                                Selection());
}

void CMainFrame::OnDeleteLastChapter() {
    const Book& book = m_document.GetBook();
    const int rows = book.chapterCount();
    if (rows == 0)
        return;
    // The current chapter may have typing that the book does not hold yet, so its text is taken
    // from the editor, and the count in the question includes it.
    const bool current = m_document.GetBookState().CurrentChapter() == rows - 1;
    const QString text = current ? m_pEditorView->toPlainText() : book.chapter(rows - 1).text;
    // An empty chapter goes without a question.
    if (!text.isEmpty() &&
        !ConfirmDelete(this, QCoreApplication::translate(
                                 "MainFrm", "最后一个目录“%1”有 %2 个字。要删除它吗？\n"
                                            "可以用“撤消”恢复。")
                                 .arg(book.chapter(rows - 1).title)
                                 .arg(text.size())))
        return;
    // The selected row becomes current, else the one before the last.
    int selected = m_pDirectory->GetFirstSelectedItem();
    if (selected == rows - 1)
        selected = -1;
    // With 5 chapters row 4 goes. A selection on row 2 makes row 2 current; a selection on row 4,
    // or none, makes it row 3. When the only chapter goes, rows - 2 is -1, and there is no row
    // left.
    chaptercommands::Remove(m_document.GetHistory(),
                            QCoreApplication::translate("MainFrm", "删除最后目录"), {rows - 1},
                            Selection(), selected >= 0 ? selected : rows - 2);
}

void CMainFrame::OnMoveChapters(int delta) {
    // The moved rows stay selected: the selection follows the chapters.
    chaptercommands::Move(m_document.GetHistory(), TargetRows(), delta, Selection());
}

void CMainFrame::OnRowsDropped(const QList<int>& rows, int destination) {
    chaptercommands::MoveTo(m_document.GetHistory(), rows, destination, Selection());
}

void CMainFrame::OnSplitChapter() {
    // Only the caret's position is passed and no row: the chapter split is the one in the editor,
    // whatever the list has selected.
    if (m_document.GetBook().chapterCount() > 0)
        chaptercommands::Split(m_document.GetHistory(), m_pEditorView->textCursor().position(),
                               Selection());
}

void CMainFrame::OnMergeChapter() {
    const QList<int> rows = TargetRows();
    // No target, or no chapter before it to take the text.
    if (rows.isEmpty() || rows.first() < 1)
        return;
    // The list's selection may be out of the user's sight: a merge of
    // another chapter than the editor's names both first.
    const Book& book = m_document.GetBook();
    // Of several selected rows only the first is merged, into the one just before it.
    const int row = rows.first();
    if (row != m_document.GetBookState().CurrentChapter() &&
        !AskYesNo(QCoreApplication::translate("MainFrm",
                                              "要把所选目录“%1”的文字接到上一目录“%2”的末尾吗？\n"
                                              "可以用“撤消”恢复。")
                      .arg(book.chapter(row).title, book.chapter(row - 1).title)))
        return;
    chaptercommands::Merge(m_document.GetHistory(), row, Selection());
}

// The same choice by which UpdateEditCommands enables the command and UpdateUndoPrompts names it,
// so the three have to be changed together. With the list active the history takes the step even
// if the editor could undo.
void CMainFrame::OnEditUndo() {
    if (m_bEditorActive && m_pEditorView->document()->isUndoAvailable())
        m_pEditorView->undo();
    else
        m_document.GetHistory().Undo();
}

void CMainFrame::OnEditRedo() {
    if (m_bEditorActive && m_pEditorView->document()->isRedoAvailable())
        m_pEditorView->redo();
    else
        m_document.GetHistory().Redo();
}

void CMainFrame::OnRenameChapter() {
    // Only the first selected row, and no fall-back to the current chapter as in TargetRows:
    // without a selection nothing opens.
    const int row = m_pDirectory->GetFirstSelectedItem();
    if (row < 0)
        return;
    // Column 1 holds the title.
    const QString title = m_pDirectory->GetItemText(row, 1);
    auto* edit = new CInputEdit(row, 1, title, m_pDirectory);
    // The box covers the title cell of its own row.
    const QRect rect = m_pDirectory->GetItemLabelRect(row);
    edit->Create(rect, m_pDirectory->viewport(), IDC_INPUT_EDIT);
}

void CMainFrame::OnImportText(const QStringList& files) {
    const int count = booktext::ImportText(this, m_document, Selection(), files);
    // Without an imported chapter the status text stays as it is.
    if (count > 0)
        SetMessageText(QCoreApplication::translate("MainFrm", "已导入 %1 章").arg(count));
}

void CMainFrame::OnExportText() {
    const QString path = booktext::ExportText(this, m_document);
    // An empty path means that no file was written, and nothing is reported here.
    if (!path.isEmpty())
        SetMessageText(QCoreApplication::translate("MainFrm", "已把 %1 章导出到 %2")
                           .arg(m_document.GetBook().chapterCount())
                           .arg(QDir::toNativeSeparators(path)));
}

bool CMainFrame::IsMaking() const {
    // The pointer alone does not tell: a job that has ended stays in m_pMakeJob until
    // OnMakeFinished lets it go.
    return m_pMakeJob && m_pMakeJob->IsRunning();
}

CSendToPhoneDlg* CMainFrame::SendToPhoneDialog() const {
    return m_pSendToPhone;
}

void CMainFrame::OnSendToPhone() {
    // One dialog at a time: a second call brings the open one to the front.
    if (m_pSendToPhone) {
        m_pSendToPhone->raise();
        m_pSendToPhone->activateWindow();
        return;
    }
    // What can be sent is checked now; the dialog reads it again when it
    // starts sending.
    const QString folder = m_document.OutputFolder();
    const QString fileName = m_document.GetBook().values().fileName;
    servedpackages::Problem problem;
    const bool bookReady = !servedpackages::Read(folder, fileName, &problem).empty();
    std::vector<servedpackages::Problem> skipped;
    servedpackages::Problem none;
    // The folder is searched only when the book's own package is not ready, since other packages
    // there are reason enough to open the dialog. If there are none, the message gives the book's
    // problem, not the folder's; `skipped` and `none` are filled but not used.
    if (!bookReady && servedpackages::ReadFolder(folder, &skipped, &none).empty()) {
        AfxMessageBox(QCoreApplication::translate("MainFrm", "无法发送到手机：%1")
                          .arg(servewording::Problem(problem)));
        return;
    }
    auto* dialog = new CSendToPhoneDlg(folder, fileName, bookReady, this);
    // Shown without blocking the window, so nobody here waits for its end; it deletes itself when
    // closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_pSendToPhone = dialog;
    dialog->show();
}

// Does what needs the user and the live book first, then hands a filled order to the job and
// returns. The result comes later, through OnMakeFinished.
void CMainFrame::OnMakeBook() {
    if (IsMaking())
        return;
    // The make reads the book's chapters as the book holds them: what was
    // typed goes into the book first (a save point).
    if (!m_document.GetHistory().CommitTyping())
        return;
    // ConfirmOutputFolder may put the resolved folder in its place. The job and OnMakeFinished are
    // both given this same value.
    QString folder = m_document.OutputFolder();
    if (!ConfirmOutputFolder(folder))
        return;
    // A copy of the book (its texts are shared, not copied): the book may
    // change while the make runs.
    const Book& book = m_document.GetBook();
    CMakeJob::Order order;
    order.values = book.values();
    order.chapters = book.content().chapters;
    order.outputDir = folder;
    order.maxJarKb = book.values().maxJarKb;
    // Settings are copied into the order as well, so a change in the menu during the make counts
    // only for the next one.
    order.choices.archiveTool = m_config.GetArchiveTool();
    order.choices.cutChapters = m_config.GetCutChapters();
    order.replace = [this](const QString& output, const QStringList& names) {
        return AskReplace(output, names);
    };
    m_pMakeJob = std::make_unique<CMakeJob>(std::move(order));
    // The progress goes before the make's result is told.
    connect(m_pMakeJob.get(), &CMakeJob::ended, this, &CMainFrame::CloseMakeDialog);
    // Connected before Start(), so that even a very short make finds its receivers. The folder is
    // captured by value, as the book's may have changed by the end.
    connect(m_pMakeJob.get(), &CMakeJob::finished, this,
            [this, folder](bool made) { OnMakeFinished(folder, made); });
    m_pMakeDialog = new CMakeProgressDialog(*m_pMakeJob, this);
    // Greyed until OnMakeFinished; the check at the top stops a second make however it is asked
    // for.
    m_commands[ID_MAKE_BOOK]->setEnabled(false);
    m_pMakeJob->Start();
    // After Start(), since the text shown depends on IsMaking().
    SetIdleText();
    m_pMakeDialog->show();
}

// Runs twice for a make, at `ended` and again from OnMakeFinished. The second time the pointer is
// null, and deleting null does nothing.
void CMainFrame::CloseMakeDialog() {
    delete m_pMakeDialog;
    m_pMakeDialog = nullptr;
    SetIdleText();
}

void CMainFrame::OnMakeFinished(const QString& folder, bool made) {
    CloseMakeDialog();
    // The job is in its own signal: it goes once that has returned (or with
    // the window).
    CMakeJob* job = m_pMakeJob.release();
    // m_pMakeJob is empty from here on, so a new make may start although the old job is deleted
    // only when the event loop gets to it.
    job->setParent(this);
    job->deleteLater();
    m_commands[ID_MAKE_BOOK]->setEnabled(true);
    // A make that failed or was cancelled leaves the last folder as it was.
    if (made)
        m_config.SetLastOutputFolder(folder);
}

void CMainFrame::CreateLanguageMenu(QMenu* settings) {
    QMenu* languages = settings->addMenu(QCoreApplication::translate("MainFrm", "语言"));
    languages->setObjectName(QStringLiteral("languageMenu"));
    // A group is exclusive unless told otherwise, so checking one language unchecks the others.
    auto* group = new QActionGroup(this);
    // No value stands for following the environment and equals the nullopt of the first choice, so
    // that item gets the check mark then.
    const std::optional<language::Language> stored = CConfig::StoredLanguage();
    const struct {
        int id;
        std::optional<language::Language> language;
        QString text;
    } choices[] = {
        {ID_LANGUAGE_ENVIRONMENT, std::nullopt,
         QCoreApplication::translate("MainFrm", "跟随系统环境")},
        // Each language by its own name, readable whichever is spoken now.
        {ID_LANGUAGE_CHINESE, language::Language::Chinese, QCoreApplication::translate("MainFrm", "简体中文")},
        {ID_LANGUAGE_ENGLISH, language::Language::English, QStringLiteral("English")},
    };
    for (const auto& choice : choices) {
        // A copy for the handler: the table of choices is gone once this function returns.
        const std::optional<language::Language> chosen = choice.language;
        QAction* action =
            AddCommand(languages, choice.id, choice.text,
                       QCoreApplication::translate("MainFrm", "下次启动 Vellix 时使用这种语言"),
                       [this, chosen] {
                           // Choosing the stored language again neither stores nor tells anything.
                           // The comparison is with the setting and not with the language now
                           // shown, since the two differ between a change and the next start.
                           if (chosen == CConfig::StoredLanguage())
                               return;
                           CConfig::SetStoredLanguage(chosen);
                           AfxMessageBox(QCoreApplication::translate(
                                             "MainFrm", "Vellix 下次启动时使用新的语言。"),
                                         MessageIcon::Information);
                       });
        action->setCheckable(true);
        action->setChecked(stored == chosen);
        group->addAction(action);
    }
}

QMenu* CMainFrame::CreateArchiveToolMenu(QMenu* settings) {
    QMenu* tools = settings->addMenu(QCoreApplication::translate("MainFrm", "打包程序"));
    auto* group = new QActionGroup(this);
    const struct {
        int id;
        ArchiveTool tool;
        QString text;
        QString prompt;
    } choices[] = {
        {ID_ARCHIVE_TOOL_AUTO, ArchiveTool::Auto, QCoreApplication::translate("MainFrm", "自动"),
         QCoreApplication::translate(
             "MainFrm",
             "一个包用 JDK 的 jar 工具，分卷用内置打包程序；没有安装 JDK 时都用内置打包程序")},
        {ID_ARCHIVE_TOOL_JAR, ArchiveTool::Jar,
         QCoreApplication::translate("MainFrm", "JDK 的 jar 工具"),
         QCoreApplication::translate("MainFrm",
                                     "制作时用 JDK 的 jar 工具生成压缩包（需要安装 JDK）")},
        {ID_ARCHIVE_TOOL_BUILTIN, ArchiveTool::Builtin,
         QCoreApplication::translate("MainFrm", "内置打包程序（不需要 Java）"),
         QCoreApplication::translate(
             "MainFrm", "制作时用程序内置的打包程序生成压缩包，同一本书每次得到相同的文件")},
    };
    for (const auto& choice : choices) {
        const ArchiveTool tool = choice.tool;
        // Unlike the language, the choice counts from the next make on: OnMakeBook reads the
        // setting each time it fills an order.
        QAction* action = AddCommand(tools, choice.id, choice.text, choice.prompt,
                                     [this, tool] { m_config.SetArchiveTool(tool); });
        action->setCheckable(true);
        action->setChecked(m_config.GetArchiveTool() == tool);
        group->addAction(action);
    }
    // Returned so that CreateMenu can give this submenu its prompts as well.
    return tools;
}

// True for 是, and also when the job given as `endsWith` ends while the question is open: the
// question has then lost its point, and the caller goes on as if there had been none.
bool CMainFrame::AskYesNo(const QString& text, CMakeJob* endsWith) {
    // Put on top of any wait cursor a running command has set, so the pointer looks ready for an
    // answer; it comes off again right after exec().
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    QMessageBox box(QMessageBox::Question, ApplicationCaption(), text, QMessageBox::NoButton, this);
    QPushButton* yes =
        box.addButton(QCoreApplication::translate("MainFrm", "是"), QMessageBox::AcceptRole);
    // 否 is the default, so a quick Enter agrees to nothing.
    box.setDefaultButton(
        box.addButton(QCoreApplication::translate("MainFrm", "否"), QMessageBox::RejectRole));
    bool ended = false;
    if (endsWith) {
        // The box is the connection's context, so the connection does not outlast the question.
        connect(endsWith, &CMakeJob::ended, &box, [&box, &ended] {
            ended = true;
            box.done(QMessageBox::Cancel);
        });
    }
    box.exec();
    QGuiApplication::restoreOverrideCursor();
    // done() clicks no button, which is why `ended` is needed besides the button clicked.
    return ended || box.clickedButton() == yes;
}

bool CMainFrame::ConfirmOutputFolder(QString& folder) {
    Book& book = m_document.GetBook();
    // Asked only while the book marks its folder as unconfirmed. A yes clears that through
    // confirmOutputFolder() below, while a no leaves the mark, and the next make asks again.
    if (!book.content().outputFolderUnconfirmed)
        return true;
    // Resolved before the question, so the folder the user agrees to is the one the make is given.
    folder = outputfoldermark::Resolved(folder);
    if (!AskYesNo(QCoreApplication::translate(
                      "MainFrm", "这本书的书文件指定把包放到 %1。\n这个文件夹不在书文件所在的"
                                 "文件夹中，书文件也不是您在本机保存在这里的。\n"
                                 "要把做好的包放到这个文件夹吗？（选“否”不制作，"
                                 "可在“设置书名”中另选输出文件夹）")
                      .arg(QDir::toNativeSeparators(folder))))
        return false;
    book.confirmOutputFolder();
    return true;
}

// Answers the job's order: an empty text lets the files be replaced, any other is the refusal with
// its reason.
QString CMainFrame::AskReplace(const QString& folder, const QStringList& names) {
    const QString files = names.join(QCoreApplication::translate("MainFrm", "、"));
    if (AskYesNo(QCoreApplication::translate(
                     "MainFrm", "输出文件夹 %1 中的 %2 不是 Vellix 制作的包。\n要用这次制作的书替换"
                                "它们吗？")
                     .arg(QDir::toNativeSeparators(folder), files)))
        return QString();
    return QCoreApplication::translate("MainFrm", "没有替换 %1，这次没有制作。").arg(files);
}

void CMainFrame::OnFontSettings() {
    m_pEditorView->ChooseEditorFont(m_config);
}

void CMainFrame::OnBackgroundColor() {
    const QColor color = m_pEditorView->ChooseBackgroundColor();
    // An invalid colour means that none was chosen; panes and settings stay as they are.
    if (!color.isValid())
        return;
    m_pEditorView->SetBackgroundColor(color);
    // The list does not follow the editor's colour by itself. It is set here and, from the
    // settings, in the constructor.
    CVellixView::SetPaneBackground(m_pDirectory, color);
    m_config.SetBackgroundColor(color);
}
