#pragma once

#include "BookSearch.h"
#include "frame/JobProgress.h"

#include <QDialog>

#include <optional>

class CSearchHitModel;
class CVellixDoc;
class CVellixView;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeView;

// "查找" and "替换", a window beside the book's: plain text or a regular
// expression, with or without case, in the whole book or the editor's
// chapter. What the editor holds and was not yet taken into the book is
// searched as it stands. "查找下一个"/"查找上一个" (F3, Shift+F3) go from
// the editor's selection on through the chapters and round; "全部查找"
// lists every hit by chapter and line, and a click shows it. "替换"
// replaces the selected hit in the editor (typing, undone in the editor),
// "全部替换" replaces every hit as one step of the book's history, with
// "也查找标题" in the chapters' titles too (the same step). Whole-book
// work runs off the window's thread; a pattern that runs away is stopped
// with a message.
class CFindReplaceDlg : public QDialog {
    Q_OBJECT
public:
    CFindReplaceDlg(CVellixDoc& document, CVellixView& editor, QWidget* parent = nullptr);
    ~CFindReplaceDlg() override;

    // Shows the dialog for finding, or with the replace fields; a selection
    // of one line in the editor becomes what is looked for.
    void Open(bool replace);
    // Whether there is something to look for (F3 opens the dialog else).
    bool HasPattern() const;

    void FindNext(bool forward);
    void FindAll();
    void ReplaceCurrent();
    void ReplaceAll();
    // The editor shows the hit of the list's row, selected.
    void ShowHit(int row);

    CSearchHitModel* HitModel() const { return m_pHits; }

signals:
    // The editor should show chapter row, selected in the chapter list (a
    // save point, as a click on the row); it did when it is current after.
    void chapterRequested(int row);
    // A result for the window's status bar as well.
    void messageShown(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SearchQuery Query() const;
    // The query ready to match, or nothing (told why).
    std::optional<TextSearch> ReadySearch() const;
    booksearch::Scope Scope() const;
    // Runs a search off the window's thread; false when it was cancelled
    // (told) or stopped (a pattern that ran away, told by a message).
    bool RunJob(const QString& label, const std::function<void(const jobprogress::Progress&)>& job);
    // Makes chapter row the editor's; false when it did not become so.
    bool ShowChapter(int row);
    void SelectInEditor(qsizetype start, qsizetype length);
    void Tell(const QString& text);
    QString NotFound() const;
    void UpdateButtons();

    CVellixDoc& m_document;
    CVellixView& m_editor;
    QLineEdit* m_pFind = nullptr;
    QLabel* m_pReplaceLabel = nullptr;
    QLineEdit* m_pReplace = nullptr;
    QCheckBox* m_pRegex = nullptr;
    QCheckBox* m_pMatchCase = nullptr;
    QRadioButton* m_pWholeBook = nullptr;
    QRadioButton* m_pThisChapter = nullptr;
    // 全部替换 replaces in the titles too.
    QCheckBox* m_pTitles = nullptr;
    QPushButton* m_pFindNext = nullptr;
    QPushButton* m_pFindPrevious = nullptr;
    QPushButton* m_pFindAll = nullptr;
    QPushButton* m_pReplaceOne = nullptr;
    QPushButton* m_pReplaceAll = nullptr;
    QLabel* m_pStatus = nullptr;
    QTreeView* m_pHitList = nullptr;
    CSearchHitModel* m_pHits = nullptr;
    // The query the list's hits were found by.
    SearchQuery m_listed;
};
