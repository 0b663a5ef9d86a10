#pragma once

#include "BookState.h"
#include "app/WinApp.h"

// The application object: carries the book state, starts the main window,
// and moves chapter texts between the editor and the chapter files.
class CVellixApp : public CWinApp, public CBookState {
public:
    CVellixApp() = default;
    ~CVellixApp() override;

    // Registers the document template, creates the untitled document with
    // its main frame and shows the window. Messages for the user go to
    // message boxes from here on.
    bool InitInstance() override;

    // Shows the About box.
    void OnAppAbout();

    // The make, with titles from the chapter list; a wait cursor and a status
    // text while it runs. Raises CFileException like the builder does.
    bool MakePackage();

    // The editor's whole text into chapter file nIndex (created or cut to 0
    // bytes), and chapter file nIndex (which must exist) into the editor.
    // Both raise CFileException; a failed load leaves the editor unchanged.
    void SaveChapter(int nIndex);
    void LoadChapter(int nIndex);
};

// The one application object.
extern CVellixApp theApp;
