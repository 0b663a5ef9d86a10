#pragma once

#include "app/Config.h"
#include "app/WinApp.h"

#include <QString>
#include <QStringList>

#include <memory>

class CMainFrame;
class CSingleDocTemplate;
class CVellixDoc;
class QLockFile;

// The application object: starts the main window with its document, holds
// the working folder's lock and the settings. The book, its state and its
// history are the document's; the panes are the main frame's.
class CVellixApp : public CWinApp {
public:
    CVellixApp();
    ~CVellixApp() override;

    // Locks the working folder (a second window there is refused before it
    // touches a file), registers the document template, creates the untitled
    // document with its main frame, offers recovery after a crash, opens the
    // book named at start and shows the window (then the import dialog on the
    // text files named at start). Messages for the user go to
    // message boxes from here on.
    bool InitInstance() override;
    // Releases the working folder.
    void ExitInstance();
    // The working folder's lock, taken when the folder was chosen: the
    // start-up keeps it instead of taking its own.
    void AdoptFolderLock(std::unique_ptr<QLockFile> lock);

    // The document; the settings.
    CVellixDoc* GetDocument() const;
    CConfig& GetConfig() { return m_config; }

    // Shows the About box.
    void OnAppAbout();

    // The book file opened at start-up (from the command line); empty for a
    // new book.
    QString m_strStartupBook;
    // Text files named at start-up: the import dialog opens on them once the
    // window shows.
    QStringList m_startupTexts;

    // The document template registered at start-up, and the main window it
    // made (owned by whoever ends the program).
    CSingleDocTemplate* m_pDocTemplate = nullptr;
    CMainFrame* m_pMainFrame = nullptr;

private:
    CConfig m_config;
    std::unique_ptr<QLockFile> m_pFolderLock;
};

// The one application object.
extern CVellixApp theApp;
