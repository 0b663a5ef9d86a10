#include "app/DocTemplate.h"

#include "app/VellixDoc.h"
#include "frame/MainFrm.h"

CSingleDocTemplate::CSingleDocTemplate(int nIDResource) : m_nIDResource(nIDResource) {}

CSingleDocTemplate::~CSingleDocTemplate() = default;

CMainFrame* CSingleDocTemplate::OpenNewDocument() {
    m_pOnlyDoc = std::make_unique<CVellixDoc>();
    auto* frame = new CMainFrame;
    if (!m_pOnlyDoc->OnNewDocument()) {
        delete frame;
        m_pOnlyDoc.reset();
        return nullptr;
    }
    m_pOnlyDoc->SetTitle(UntitledName());
    frame->OnUpdateFrameTitle(m_pOnlyDoc->GetTitle());
    return frame;
}
