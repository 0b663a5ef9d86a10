#pragma once

#include "Book.h"
#include "app/Document.h"

#include <QObject>
#include <QTimer>
#include <QUndoStack>

// The book being edited and its whole life: new, open, save, save as, the
// save-changes question, and the recovery file written while the book is
// modified. The window shows what it tells by its signals.
class CVellixDoc : public QObject, public CDocument {
    Q_OBJECT
public:
    CVellixDoc();
    ~CVellixDoc() override;

    Book& GetBook() { return m_book; }
    const Book& GetBook() const { return m_book; }
    // The chapter operations done on this book, for undo; emptied when
    // another book takes its place.
    QUndoStack& GetUndoStack() { return m_undoStack; }

    // An empty untitled book.
    bool OnNewDocument() override;
    void Serialize(bool bStoring) override;

    // The book file's path; empty while the book was never saved.
    const QString& GetPathName() const { return m_strPathName; }
    bool IsModified() const { return m_book.isModified(); }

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

    // The recovery file of this working folder, in the user's data folder.
    static QString RecoveryPath();
    // Writes the current state to the recovery file when the book is
    // modified and changed since the last write.
    void WriteRecovery();
    void RemoveRecovery();
    // Offered at start-up: a recovery file left by a crash, or chapter files
    // left in the working folder. Runs before anything writes there. False
    // when leftover chapter files could not be moved out of harm's way.
    bool OfferRecovery();

    // Marks the book's state as changed since the last recovery write.
    void NoteChange() { m_bRecoveryStale = true; }

signals:
    void titleChanged(const QString& title);
    void modifiedChanged(bool modified);

private:
    void SetPathName(const QString& path);
    // The book as it stands, with the editor's text as its current chapter's.
    BookContent Snapshot() const;
    // Puts a loaded book in place of the current one.
    void Replace(BookContent content, const QString& path, bool modified);
    bool LoadBook(const QString& path);
    bool SaveTo(const QString& path);
    QString AskSavePath() const;

    Book m_book;
    QUndoStack m_undoStack;
    QString m_strPathName;
    QTimer m_recoveryTimer;
    bool m_bRecoveryStale = false;
};
