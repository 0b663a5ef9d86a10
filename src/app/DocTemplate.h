#pragma once

#include <QString>

#include <memory>

class CConfig;
class CDocument;
class CMainFrame;

// The single-document template: one document at a time, shown in one main
// frame. Resource 128 names the menu, accelerators, icon and title strings.
class CSingleDocTemplate {
public:
    explicit CSingleDocTemplate(int nIDResource);
    ~CSingleDocTemplate();
    CSingleDocTemplate(const CSingleDocTemplate&) = delete;
    CSingleDocTemplate& operator=(const CSingleDocTemplate&) = delete;

    // Creates the new untitled document and its main frame, and sets the
    // caption. Returns the frame (owned by the caller), or nullptr.
    CMainFrame* OpenNewDocument(CConfig& config);

    CDocument* GetDocument() const { return m_pOnlyDoc.get(); }
    int GetResourceId() const { return m_nIDResource; }

    // The framework's name for a document that was never saved.
    static QString UntitledName();

private:
    int m_nIDResource;
    std::unique_ptr<CDocument> m_pOnlyDoc;
};
