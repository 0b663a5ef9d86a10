#pragma once

#include "Book.h"
#include "BookCommands.h"
#include "BookState.h"
#include "RecoveryFile.h"
#include "app/Document.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

class CConfig;
class QWidget;

// The book being edited and its whole life: the book, its book state (the
// current chapter, the editor and the working chapter files in step), the
// history of its steps, new, open, save, save as, the save-changes question,
// and the recovery file written while the book is modified. The window
// shows what it tells by its signals.
//
// The book is modified exactly while the history is away from the point
// where it was last saved or opened, or the editor holds typing that is not
// in the book yet.
class CVellixDoc : public QObject, public CDocument {
    Q_OBJECT
public:
    CVellixDoc();
    ~CVellixDoc() override;

    Book& GetBook() { return m_book; }
    const Book& GetBook() const { return m_book; }
    CBookState& GetBookState() { return m_state; }
    const CBookState& GetBookState() const { return m_state; }
    // The steps done on this book, for undo and redo; emptied when another
    // book takes its place.
    CBookHistory& GetHistory() { return m_history; }
    QUndoStack& GetUndoStack() { return m_history.GetUndoStack(); }

    // Where questions and messages go; the settings the recent books and
    // folders go to (none: not kept).
    void SetDialogParent(QWidget* parent) { m_pDialogParent = parent; }
    void SetConfig(CConfig* config) { m_pConfig = config; }

    // An empty untitled book.
    bool OnNewDocument() override;
    void Serialize(bool bStoring) override;

    // The book file's path; empty while the book was never saved.
    const QString& GetPathName() const { return m_strPathName; }
    // Where the package goes: the book's own output folder, else the book
    // file's folder, else the working folder.
    QString DefaultOutputFolder() const;
    QString OutputFolder() const;
    bool IsModified() const;

    // The commands. Each returns false when nothing was done (cancelled or
    // refused with a message).
    bool OnFileNew();
    bool OnFileOpen();
    // Asks about unsaved changes first.
    bool OpenBook(const QString& path);
    bool OnFileSave();
    bool OnFileSaveAs();

    // Asks "是否保存对…的修改？" when the book is modified: true to go on
    // (saved or discarded), false on Cancel or a failed save.
    bool SaveModified();

    // The editor's typing changed; the window tells the document.
    void OnEditorChanged();

    // The recovery file of this working folder, in the user's data folder.
    static QString RecoveryPath();
    // Asks for the current state to be written to the recovery file, off
    // the window's thread, when the book is modified and changed since the
    // last write.
    void WriteRecovery();
    // Waits for a write in progress, then removes the file.
    void RemoveRecovery();
    CRecoveryFile& GetRecoveryFile() { return m_recovery; }
    // Offered at start-up: a recovery file left by a crash, or chapter files
    // left in the working folder. Runs before anything writes there. False
    // when leftover chapter files could not be moved out of harm's way.
    bool OfferRecovery();

signals:
    void titleChanged(const QString& title);
    void modifiedChanged(bool modified);
    // A book was opened or saved: it heads the recent books.
    void recentBooksChanged();

private:
    void SetPathName(const QString& path);
    // Puts a loaded book in place of the current one; false when the user
    // cancelled the writing of its chapter files (the current one stays).
    bool Replace(BookContent content, const QString& path, bool modified);
    bool LoadBook(const QString& path);
    bool SaveTo(const QString& path);
    void NoteRecentBook(const QString& absolute);
    QString AskSavePath() const;
    void ShowError(const QString& text) const;
    bool AskTwoWay(const QString& text, const QString& yes, const QString& no) const;
    void UpdateModified();
    // The book or the editor's text changed.
    void NoteChange();
    void OnRecoveryWritten(const QString& error);

    Book m_book;
    CBookState m_state;
    CBookHistory m_history;
    QString m_strPathName;
    QPointer<QWidget> m_pDialogParent;
    CConfig* m_pConfig = nullptr;
    CRecoveryFile m_recovery;
    QTimer m_recoveryTimer;
    // Restarted by every change: fires once the changes pause.
    QTimer m_recoveryPause;
    bool m_bRecoveryStale = false;
    bool m_bModified = false;
};
