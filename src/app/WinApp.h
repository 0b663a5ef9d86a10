#pragma once

// The framework's application object, reduced to what Vellix uses: the
// start-up that builds the main window before the event loop runs.
class CWinApp {
public:
    CWinApp() = default;
    virtual ~CWinApp() = default;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // Builds and shows the main window; false ends the application.
    virtual bool InitInstance() = 0;
};
