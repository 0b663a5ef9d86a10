/*
 * Creates the one document and the main frame that shows it, and drops both when the document
 * cannot start.
 */
#include "app/DocTemplate.h"

#include "app/VellixDoc.h"
#include "frame/MainFrm.h"

CSingleDocTemplate::CSingleDocTemplate(int nIDResource) : m_nIDResource(nIDResource) {}

CSingleDocTemplate::~CSingleDocTemplate() = default;

QString CSingleDocTemplate::UntitledName() {
    return CDocument::UntitledName();
}

CMainFrame* CSingleDocTemplate::OpenNewDocument(CConfig& config) {
    auto document = std::make_unique<CVellixDoc>();
    document->SetConfig(&config);
    auto* frame = new CMainFrame(*document, config);
    m_pOnlyDoc = std::move(document);
    if (!m_pOnlyDoc->OnNewDocument()) {
        // The frame goes before the document, because it was built on a reference to it.
        delete frame;
        m_pOnlyDoc.reset();
        return nullptr;
    }
    m_pOnlyDoc->SetTitle(UntitledName());
    frame->OnUpdateFrameTitle(m_pOnlyDoc->GetTitle());
    return frame;
}
