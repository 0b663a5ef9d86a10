#pragma once

#include <QString>

class CVellixView;
class CGfxSplitterWnd;
class CDirectory;
class CSingleDocTemplate;
class CMainFrame;

// The book-wide values and chapter bookkeeping shared by every part of the
// program. The application object carries them; nothing of them persists
// from one run to the next.
struct CBookState {
    int m_nChapterCount = 0;
    int m_nCurrentChapter = 0;
    CVellixView* m_pEditorView = nullptr; // not owned
    QString m_strBookName;
    QString m_strFileName; // without extension
    QString m_strComment;
    CGfxSplitterWnd* m_pSplitter = nullptr;
    CDirectory* m_pDirectory = nullptr; // not owned
    CSingleDocTemplate* m_pDocTemplate = nullptr;
    CMainFrame* m_pMainFrame = nullptr; // not owned
};
