#pragma once

#include "TestSupport.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class Book;
class CDirectory;
class CMainFrame;
class CVellixDoc;
class CVellixView;
class QMenu;
class QObject;
class QWidget;

// A main window started as the program starts it, in a fresh working folder,
// with the user's messages recorded. Destroying the fixture destroys the
// window (which removes the chapter files) and resets the book state.
class WindowFixture {
public:
    // Each window starts from no settings, unless it is to read what an
    // earlier one left.
    enum class Settings { Fresh, Kept };
    // beforeStart runs in the working folder before the window starts.
    explicit WindowFixture(const std::function<void(const WorkingFolder&)>& beforeStart = {},
                           Settings settings = Settings::Fresh);
    ~WindowFixture();

    CMainFrame* frame = nullptr;
    CDirectory* list = nullptr;
    CVellixView* editor = nullptr;

    WorkingFolder folder;
    std::unique_ptr<MessageRecorder> recorder;

    // Chapter file i's bytes; empty and false from Exists when it is missing.
    QByteArray ChapterBytes(int index) const;
    bool ChapterExists(int index) const;

    // Runs a command as the menu does; a make is waited for to its end.
    void Trigger(int nID);
    // Waits for the window's make to end (its messages passed on).
    void WaitForMake();
    // Adds a chapter through the menu and the add-chapter dialog.
    void AddChapter(const QString& title);
    // Names the book 书, made as shu, through the 设置书名 dialog.
    void NameBook();
    // Names the book 书 (shu) directly, marks it saved and puts the template
    // its makes take in the folder; its values.
    BookValues SaveShuBook() const;
    // The list's rows: how many, a cell's text, and a row added to the
    // selection as a Ctrl+click would.
    int RowCount() const;
    QString RowText(int row, int column = 1) const;
    void SelectRow(int row) const;
    // A left click on a row, or on the empty area below the rows (row -1).
    void ClickRow(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    QPoint RowCenter(int row) const;
    // Types text at the end of the editor's text.
    void Type(const QString& text);
    // Destroys the window now, as closing it does.
    void DestroyWindow();
    // Closes the window as the user does, answering Yes to the confirmation.
    void CloseWindow();
};

// The running window's document, its book, its current chapter and count.
CVellixDoc& Doc();
Book& TheBook();
int CurrentChapter();
int ChapterCount();
// The book as if just saved: its history at the saved point, no typing.
void MarkSaved();

// Points the settings and the user's data folder to a private folder.
void UsePrivateUserFolders();
// The settings file the window reads and writes.
QString SettingsPath();

// Types text into a widget key by key, any characters.
void TypeText(QWidget* widget, const QString& text);
// Runs action on the next modal dialog (or message box) once it is shown.
void OnNextModal(const std::function<void(QWidget*)>& action);
// Runs action on the next popup menu once it is shown.
void OnNextPopup(const std::function<void(QMenu*)>& action);
// Confirms a CDialog-style dialog with its "确定" button.
void ClickOk(QWidget* dialog);
void ClickCancel(QWidget* dialog);
// Clicks the button of a dialog or message box with this text.
void ClickButton(QWidget* dialog, const QString& text);
// Sets the text of the named line edit of a dialog.
void SetEditText(QWidget* dialog, const QString& name, const QString& text);

// Holds the window's long jobs (the open, the find, the writing of many
// chapter files) open while it lives: each job's thread waits, before its
// job, until the test releases it or (UntilStopped) until the job is asked
// to stop. The first `pass` jobs go through unheld. So a progress dialog
// shows on any machine, however fast or loaded.
class JobHold {
public:
    enum class Mode { UntilStopped, UntilReleased };
    explicit JobHold(Mode mode, int pass = 0);
    ~JobHold();
    JobHold(const JobHold&) = delete;
    JobHold& operator=(const JobHold&) = delete;

    void Release();
    // Jobs that reached the hold, and held jobs that went on past it.
    int Held() const;
    int Ended() const;
    // Whether a held job had been asked to stop when it went on.
    bool SawStop() const;

private:
    struct Shared;
    std::shared_ptr<Shared> m_pShared;
};

// Counts the window's event loop's turns while it lives: a zero timer
// that fires at every turn the loop takes.
class LoopTurns {
public:
    LoopTurns();
    ~LoopTurns();
    int Count() const { return *m_pCount; }

private:
    std::shared_ptr<int> m_pCount;
    std::unique_ptr<QObject> m_pTimer;
};
