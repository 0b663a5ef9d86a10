#pragma once

#include "BookState.h"
#include "app/Config.h"
#include "app/WinApp.h"

#include <QString>

#include <memory>

class Book;
class CVellixDoc;
class QLockFile;

// The application object: carries the book state, starts the main window,
// and moves chapter texts between the editor and the chapter files.
class CVellixApp : public CWinApp, public CBookState {
public:
    CVellixApp();
    ~CVellixApp() override;

    // Locks the working folder (a second window there is refused before it
    // touches a file), registers the document template, creates the untitled
    // document with its main frame, offers recovery after a crash, opens the
    // book named at start and shows the window. Messages for the user go to
    // message boxes from here on.
    bool InitInstance() override;
    // Releases the working folder.
    void ExitInstance();
    // The working folder's lock, taken when the folder was chosen: the
    // start-up keeps it instead of taking its own.
    void AdoptFolderLock(std::unique_ptr<QLockFile> lock);
    // Whether this window holds the working folder's lock.
    bool HoldsFolderLock() const;

    // The document and its book; the settings.
    CVellixDoc* GetDocument() const;
    Book& GetBook() const;
    CConfig& GetConfig() { return m_config; }

    // Shows the About box.
    void OnAppAbout();

    // The make of the book's chapters into its output folder, from the
    // template the working folder or the installation offers; a wait cursor
    // and a status text while it runs. Asks first about an output folder a
    // received book file named, and before files that are not packages of
    // ours are replaced. Raises CFileException like the builder does.
    bool MakePackage();
    // Where the package goes: the book's own output folder, else the book
    // file's folder, else the working folder.
    QString DefaultOutputFolder() const;
    QString OutputFolder() const;

    // The editor's whole text into chapter file nIndex (created or cut to 0
    // bytes) and into the book, and chapter file nIndex (which must exist)
    // into the editor. Both raise CFileException; a failed load leaves the
    // editor unchanged.
    void SaveChapter(int nIndex);
    void LoadChapter(int nIndex);

    // The book file opened at start-up (from the command line); empty for a
    // new book.
    QString m_strStartupBook;

private:
    // A book was loaded in place of the last: the chapter files become its
    // chapters and the editor shows its first.
    void OnBookReset();
    void CopyBookValues();
    bool AskYesNo(const QString& text) const;
    // The output folder a book file named, when it is not evidently the
    // user's own, is used only once the user agrees.
    bool ConfirmOutputFolder(const QString& folder);
    // Whether the make may replace files in the output folder that are not
    // packages of ours (see ReplaceConsent).
    QString AskReplace(const QString& folder, const QStringList& names) const;

    CConfig m_config;
    std::unique_ptr<QLockFile> m_pFolderLock;
};

// The one application object.
extern CVellixApp theApp;
