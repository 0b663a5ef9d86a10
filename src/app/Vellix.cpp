#include "app/Vellix.h"

#include "Messages.h"
#include "PackageMaker.h"
#include "app/AboutDlg.h"
#include "app/DocTemplate.h"
#include "frame/MainFrm.h"
#include "state/ChapterFile.h"
#include "views/Directory.h"
#include "views/VellixView.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QMessageBox>

CVellixApp theApp;

namespace {

constexpr int kIdrMainFrame = 128;

QMessageBox::Icon ToBoxIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Stop:
        return QMessageBox::Critical;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::None:
        return QMessageBox::NoIcon;
    case MessageIcon::Warning:
    default:
        return QMessageBox::Warning;
    }
}

void ShowMessageBox(const UserMessage& message) {
    QMessageBox box(ToBoxIcon(message.icon), message.caption, message.text, QMessageBox::Ok,
                    QApplication::activeWindow());
    // A message raised during the make must not keep its wait cursor.
    const bool waiting = QGuiApplication::overrideCursor() != nullptr;
    if (waiting)
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    box.exec();
    if (waiting)
        QGuiApplication::restoreOverrideCursor();
}

// Wait cursor and status text for the length of the make.
class CMakeInProgress {
public:
    explicit CMakeInProgress(CMainFrame* frame) : m_pFrame(frame) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        if (m_pFrame)
            m_pFrame->SetMessageText(QStringLiteral("正在制作…"));
    }
    ~CMakeInProgress() {
        if (m_pFrame)
            m_pFrame->SetIdleText();
        QGuiApplication::restoreOverrideCursor();
    }
    CMakeInProgress(const CMakeInProgress&) = delete;
    CMakeInProgress& operator=(const CMakeInProgress&) = delete;

private:
    CMainFrame* m_pFrame;
};

} // namespace

CVellixApp::~CVellixApp() {
    delete m_pDocTemplate;
}

bool CVellixApp::InitInstance() {
    // The pictures live in the static window library.
    Q_INIT_RESOURCE(vellix);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/vellix.png")));
    SetMessageHandler(ShowMessageBox);

    delete m_pDocTemplate;
    m_pDocTemplate = new CSingleDocTemplate(kIdrMainFrame);
    CMainFrame* frame = m_pDocTemplate->OpenNewDocument();
    if (!frame)
        return false;
    frame->show();
    return true;
}

void CVellixApp::OnAppAbout() {
    CAboutDlg aboutDlg;
    aboutDlg.DoModal();
}

bool CVellixApp::MakePackage() {
    CMakeInProgress progress(m_pMainFrame);
    return ::MakePackage(*this, *m_pDirectory);
}

void CVellixApp::SaveChapter(int nIndex) {
    chapterfile::Write(nIndex, m_pEditorView->toPlainText());
}

void CVellixApp::LoadChapter(int nIndex) {
    m_pEditorView->setPlainText(chapterfile::Read(nIndex));
}
