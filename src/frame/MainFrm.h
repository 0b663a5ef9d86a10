#pragma once

#include "ChineseConvert.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>

class CConfig;
class CDialogADD;
class CDialogST;
class CSendToPhoneDlg;
class CDirectory;
class CFindReplaceDlg;
class CGfxSplitterWnd;
class CMakeJob;
class CMakeProgressDialog;
class CPhonePreview;
class CVellixDoc;
class CVellixView;
struct ChapterSelection;
class QAction;
class QDockWidget;
class QDropEvent;
class QLabel;
class QMimeData;
class QMenu;
class QStatusBar;

// The main window: menu bar, accelerators, status bar, and the splitter with
// the chapter list on the left and the editor on the right, which it owns
// and connects to its document. It handles the chapter commands (each a step
// of the document's history), asks before closing and removes the chapter
// files when it is destroyed.
class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    // Popups of the menu bar by position; the context menus take them so.
    enum Popup {
        kFilePopup = 0,
        kSettingsPopup = 1,
        kChapterPopup = 2,
        kEditPopup = 3,
        kViewPopup = 4,
        kHelpPopup = 5
    };

    // Builds the whole window for the document, with the settings it reads
    // and keeps.
    CMainFrame(CVellixDoc& document, CConfig& config);
    // Removes the chapter files of the current chapters when the working
    // folder is this window's; the editor's text is not saved. A make that
    // still runs is cancelled first.
    ~CMainFrame() override;

    // Whether the chapter files in the working folder are this window's (it
    // holds the folder's lock); until then it removes none.
    void SetOwnsWorkingFolder(bool owns) { m_bOwnsWorkingFolder = owns; }

    // The panes and the splitter between them.
    CDirectory* GetDirectory() const { return m_pDirectory; }
    CVellixView* GetEditorView() const { return m_pEditorView; }
    CGfxSplitterWnd* GetSplitter() const { return m_pSplitter; }
    CPhonePreview* GetPhonePreview() const { return m_pPhonePreview; }
    QDockWidget* GetPhonePreviewDock() const { return m_pPhonePreviewDock; }
    CVellixDoc& GetDocument() const { return m_document; }

    // The caption: the document's title with the modified marker, " - ",
    // then "Vellix".
    void OnUpdateFrameTitle(const QString& documentTitle);

    // The menu bar's popup at position nPos.
    QMenu* GetSubMenu(int nPos) const;
    // Shows popup nPos of the menu bar at a screen point; the chosen command
    // runs as if chosen from the menu bar.
    void TrackPopup(int nPos, const QPoint& globalPos);
    // The action of a command number (menu item or accelerator).
    QAction* GetCommand(int nID) const;

    // The first status pane: a text, or the idle text "就绪" ("正在制作…"
    // while a make runs).
    void SetMessageText(const QString& text);
    void SetIdleText();
    QString GetMessageText() const;

    // Column widths from the window's width: a fifth for the list and a
    // quarter for the editor, then the splitter's layout.
    void SetInitialColumnWidths();

    // Before the window closes: whether to cancel a make that runs, then
    // the save-changes question for a modified book, else the confirmation
    // "确定要退出吗？"; true to close.
    bool ConfirmClose();

    // The make that runs off the window's thread, or null; "制作" starts it
    // and shows its progress dialog, and it ends with its messages.
    CMakeJob* GetMakeJob() const { return m_pMakeJob.get(); }
    bool IsMaking() const;

    // The chapter commands.
    void OnAddChapter();
    void OnSetBookName();
    void OnDeleteLastChapter();
    void OnRenameChapter();
    void OnMakeBook();
    void OnFontSettings();
    void OnInsertChapter();
    void OnDeleteSelected();
    void OnMoveChapters(int delta);
    void OnSplitChapter();
    void OnMergeChapter();
    // Undo and redo in the active pane: the editor's own typing while it has
    // any, else the book's steps.
    void OnEditUndo();
    void OnEditRedo();
    // Rows of the list dropped before row destination.
    void OnRowsDropped(const QList<int>& rows, int destination);
    // A left click on a row: a save point, then the editor shows its chapter.
    void OnChapterSwitch(int row);
    void OnBackgroundColor();
    // Import of text files (asked for when none are given), and export.
    void OnImportText(const QStringList& files);
    void OnExportText();
    // 发送到手机: the dialog that serves the made packages; one at a time.
    void OnSendToPhone();
    CSendToPhoneDlg* SendToPhoneDialog() const;
    // "查找…" and "替换…" open the find dialog; F3 and Shift+F3 find the next
    // and the previous hit of what it looks for (and open it while it looks
    // for nothing).
    void OnEditFind(bool replace);
    void OnFindNext(bool forward);
    // 简繁转换: the dialog, then ConvertChinese.
    void OnEditConvert();
    // The texts and titles of the whole book or the editor's chapter
    // converted (OpenCC, off the window's thread), as one step of the
    // history; false when nothing changed (cancelled, refused and told, or
    // nothing to convert).
    bool ConvertChinese(chineseconvert::Direction direction, bool wholeBook);

    // The add-chapter and book-name dialogs, built when first opened and
    // kept with their values for the next opening.
    CDialogADD& AddChapterDialog();
    CDialogST& BookNameDialog();
    // The find dialog, built when first opened; it stays beside the window.
    CFindReplaceDlg& FindDialog();

signals:
    void aboutRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateStatusBar();
    void CreateClient();
    // The phone preview in a dock beside the editor, following the editor.
    void CreatePhonePreview();
    // The preview's choice into the settings and the list's page counts.
    void OnPhoneViewChosen();
    // A book whose phone preset changed to another phone (or that opened
    // with one) shows the preview on that phone's screen.
    void OnPhonePresetChanged();
    void CreateMenu();
    void CreateAccelerators();
    // The window's size and place, the splitter's and the list's columns as
    // an earlier run left them, and back into the settings.
    void RestoreLayout();
    void SaveLayout();
    void UpdateRecentBooks(QMenu* menu);
    // A book file dropped on the window opens, after the save-changes
    // question; text files dropped go to the import dialog.
    bool AcceptsDrop(const QMimeData* data) const;
    bool OnDrop(QDropEvent* event);
    QAction* AddCommand(QMenu* menu, int nID, const QString& text, const QString& prompt,
                        const std::function<void()>& handler);
    // Edit items follow the editor's state while the editor is the active pane.
    void UpdateEditCommands();
    // A question with "是"/"否", the wait cursor lifted while it is asked.
    // When endsWith ends meanwhile, the question goes and counts as "是".
    bool AskYesNo(const QString& text, CMakeJob* endsWith = nullptr);
    // The output folder a book file named, when it is not evidently the
    // user's own, is used only once the user agrees; the question names it
    // with its links resolved, and folder becomes that resolved folder, so
    // the make writes where the user agreed to.
    bool ConfirmOutputFolder(QString& folder);
    // Whether the make may replace files in the output folder that are not
    // packages of ours: empty to go on, else why it did not.
    QString AskReplace(const QString& folder, const QStringList& names);
    void OnFocusChanged(QWidget* now);
    // F6 and Shift+F6: with two panes the next and the previous pane are
    // the same one.
    void MoveFocusToOtherPane();
    void UpdateLockIndicators();
    // The chapter commands are enabled as far as they can act.
    void UpdateChapterCommands();
    // The add/insert dialog for a chapter at index; false when cancelled.
    bool AskChapterTitle(int index);
    // The rows the list operations act on: the selected ones, else the
    // current chapter.
    QList<int> TargetRows() const;
    ChapterSelection Selection() const;
    // The step names of undo and redo in their prompts.
    void UpdateUndoPrompts();
    // "打包程序" under settings, where the make's message tells the user to
    // choose the archive tool.
    QMenu* CreateArchiveToolMenu(QMenu* settings);
    void CreateLanguageMenu(QMenu* settings);
    // The make's progress goes and the status bar says the idle text.
    void CloseMakeDialog();
    void OnMakeFinished(const QString& folder, bool made);

    CVellixDoc& m_document;
    CConfig& m_config;
    CGfxSplitterWnd* m_pSplitter = nullptr;
    CDirectory* m_pDirectory = nullptr;
    CVellixView* m_pEditorView = nullptr;
    CPhonePreview* m_pPhonePreview = nullptr;
    QDockWidget* m_pPhonePreviewDock = nullptr;
    // The preset the preview last took its screen from.
    QString m_strPreviewPreset;
    bool m_bOwnsWorkingFolder = false;
    std::unique_ptr<CDialogADD> m_pDlgAddChapter;
    std::unique_ptr<CDialogST> m_pDlgBookName;
    CFindReplaceDlg* m_pDlgFind = nullptr;
    QStatusBar* m_wndStatusBar = nullptr;
    QLabel* m_pPromptPane = nullptr;
    QLabel* m_pLockPanes[3] = {nullptr, nullptr, nullptr};
    std::map<int, QAction*> m_commands;
    bool m_bEditorActive = true;
    // While a context popup is open, the command chosen in it waits here.
    bool m_bInPopup = false;
    std::function<void()> m_pendingCommand;
    QPointer<CSendToPhoneDlg> m_pSendToPhone;
    std::unique_ptr<CMakeJob> m_pMakeJob;
    CMakeProgressDialog* m_pMakeDialog = nullptr;
};
