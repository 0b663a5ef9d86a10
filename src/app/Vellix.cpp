#include "app/Vellix.h"

#include "Messages.h"
#include "app/AboutDlg.h"
#include "app/DocTemplate.h"
#include "app/VellixDoc.h"
#include "app/WorkingFolder.h"
#include "frame/MainFrm.h"
#include "frame/UserMessageBox.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QLockFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <future>

CVellixApp theApp;

namespace {

constexpr int kIdrMainFrame = 128;

void ShowMessageBox(const UserMessage& message) {
    const std::unique_ptr<QMessageBox> box =
        NewUserMessageBox(message, QApplication::activeWindow());
    // A message raised during the make must not keep its wait cursor.
    const bool waiting = QGuiApplication::overrideCursor() != nullptr;
    if (waiting)
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    box->exec();
    if (waiting)
        QGuiApplication::restoreOverrideCursor();
}

} // namespace

CVellixApp::CVellixApp() = default;

CVellixApp::~CVellixApp() {
    delete m_pDocTemplate;
}

bool CVellixApp::InitInstance() {
    // The pictures live in the static window library.
    Q_INIT_RESOURCE(vellix);
    SetMessageHandler(ShowMessageBox);

    // Held already when the working folder was chosen with its lock.
    std::unique_ptr<QLockFile> lock = std::move(m_pFolderLock);
    std::future<bool> locking;
    if (!lock) {
        lock = NewFolderLock(QDir::currentPath());
        // Taking the lock waits for its file to reach the disk; the window
        // is built meanwhile. Building it touches no file in the working
        // folder: nothing there is touched before the lock is held.
        locking = std::async(std::launch::async,
                             [folderLock = lock.get()] { return folderLock->tryLock(0); });
    }
    m_config.Load();
    delete m_pDocTemplate;
    m_pDocTemplate = new CSingleDocTemplate(kIdrMainFrame);
    CMainFrame* frame = m_pDocTemplate->OpenNewDocument(m_config);
    m_pMainFrame = frame;
    if (locking.valid() && !locking.get()) {
        // The window was never shown; without the lock it removes no file.
        delete frame;
        m_pMainFrame = nullptr;
        qint64 pid = 0;
        QString host;
        QString app;
        lock->getLockInfo(&pid, &host, &app);
        const QString folder = QDir::toNativeSeparators(QDir::currentPath());
        const QString why =
            lock->error() == QLockFile::LockFailedError
                ? QCoreApplication::translate(
                      "Vellix",
                      "另一个 Vellix 窗口（进程 %1）正在使用工作文件夹 %2。\n"
                      "同一个文件夹只能打开一个窗口，本窗口将关闭，没有改动其中的任何文件。")
                      .arg(pid)
                      .arg(folder)
                : QCoreApplication::translate(
                      "Vellix", "无法锁定工作文件夹 %1（不能在其中建立 %2），窗口将关闭。")
                      .arg(folder, QLatin1String(kFolderLockName));
        QMessageBox box(QMessageBox::Warning, ApplicationCaption(), why, QMessageBox::Ok);
        box.exec();
        return false;
    }
    m_pFolderLock = std::move(lock);
    if (!frame) {
        ExitInstance();
        return false;
    }
    // From now on the chapter files in the folder are this window's.
    frame->SetOwnsWorkingFolder(true);
    QObject::connect(frame, &CMainFrame::aboutRequested, frame, [this] { OnAppAbout(); });
    if (!GetDocument()->OfferRecovery()) {
        delete frame;
        m_pMainFrame = nullptr;
        ExitInstance();
        return false;
    }
    if (!m_strStartupBook.isEmpty())
        GetDocument()->OpenBook(m_strStartupBook);
    frame->show();
    if (!m_startupTexts.isEmpty()) {
        // The dialog comes up over the window, once it is on the screen.
        QTimer::singleShot(0, frame,
                           [frame, texts = m_startupTexts] { frame->OnImportText(texts); });
    }
    // The icon is no part of the first frame; reading its picture waits for
    // the first pass of the event loop.
    QTimer::singleShot(0, frame,
                       [] { QApplication::setWindowIcon(QIcon(QStringLiteral(":/vellix.png"))); });
    return true;
}

void CVellixApp::ExitInstance() {
    m_pFolderLock.reset();
}

void CVellixApp::AdoptFolderLock(std::unique_ptr<QLockFile> lock) {
    m_pFolderLock = std::move(lock);
}

CVellixDoc* CVellixApp::GetDocument() const {
    return m_pDocTemplate ? static_cast<CVellixDoc*>(m_pDocTemplate->GetDocument()) : nullptr;
}

void CVellixApp::OnAppAbout() {
    CAboutDlg aboutDlg;
    aboutDlg.DoModal();
}
