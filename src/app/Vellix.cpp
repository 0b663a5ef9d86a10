#include "app/Vellix.h"

#include "FileErrorReport.h"
#include "FileUtil.h"
#include "Messages.h"
#include "VolumeMake.h"
#include "app/AboutDlg.h"
#include "app/DocTemplate.h"
#include "app/VellixDoc.h"
#include "app/WorkingFolder.h"
#include "frame/MainFrm.h"
#include "state/ChapterFile.h"
#include "views/Directory.h"
#include "views/VellixView.h"

#include <QApplication>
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
    CMainFrame* frame = m_pDocTemplate->OpenNewDocument();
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
                ? QStringLiteral(
                      "另一个 Vellix 窗口(进程 %1)正在使用工作文件夹 %2。\n"
                      "同一个文件夹只能打开一个窗口，本窗口将关闭，没有改动其中的任何文件。")
                      .arg(pid)
                      .arg(folder)
                : QStringLiteral("无法锁定工作文件夹 %1(不能在其中建立 %2)，窗口将关闭。")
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
    Book& book = GetBook();
    auto countChapters = [this] {
        m_nChapterCount = GetBook().chapterCount();
        // Without a chapter nothing typed would belong to the book.
        m_pEditorView->SetHasChapter(m_nChapterCount > 0);
    };
    for (auto signal : {&Book::chapterInserted, &Book::chapterRemoved})
        QObject::connect(&book, signal, frame, countChapters);
    QObject::connect(&book, &Book::chaptersRearranged, frame, countChapters);
    countChapters();
    QObject::connect(&book, &Book::bookReset, frame, [this] { OnBookReset(); });
    // The make reads the book's values from the book state.
    QObject::connect(&book, &Book::valuesChanged, frame, [this] { CopyBookValues(); });

    if (!GetDocument()->OfferRecovery()) {
        delete frame;
        ExitInstance();
        return false;
    }
    if (!m_strStartupBook.isEmpty())
        GetDocument()->OpenBook(m_strStartupBook);
    frame->show();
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

bool CVellixApp::HoldsFolderLock() const {
    return m_pFolderLock != nullptr;
}

CVellixDoc* CVellixApp::GetDocument() const {
    return m_pDocTemplate ? static_cast<CVellixDoc*>(m_pDocTemplate->GetDocument()) : nullptr;
}

Book& CVellixApp::GetBook() const {
    return GetDocument()->GetBook();
}

void CVellixApp::CopyBookValues() {
    const BookValues& values = GetBook().values();
    m_strBookName = values.bookName;
    m_strFileName = values.fileName;
    m_strComment = values.comment;
}

void CVellixApp::OnBookReset() {
    CopyBookValues();
    const Book& book = GetBook();
    const int previous = m_nChapterCount;
    m_nChapterCount = book.chapterCount();
    m_nCurrentChapter = 0;
    // The chapter files are always exactly the book's chapters.
    RunCommand([&] {
        for (int i = 0; i < m_nChapterCount; ++i)
            chapterfile::Write(i, book.chapter(i).text);
    });
    for (int i = m_nChapterCount; i < previous; ++i)
        RemoveFile(chapterfile::Name(i));
    if (m_pEditorView) {
        m_pEditorView->ShowChapterText(m_nChapterCount > 0 ? book.chapter(0).text : QString());
        m_pEditorView->SetHasChapter(m_nChapterCount > 0);
    }
    if (m_pDirectory)
        m_pDirectory->ShowCurrent();
}

void CVellixApp::OnAppAbout() {
    CAboutDlg aboutDlg;
    aboutDlg.DoModal();
}

bool CVellixApp::MakePackage() {
    const QString folder = OutputFolder();
    if (!ConfirmOutputFolder(folder))
        return false;
    CMakeInProgress progress(m_pMainFrame);
    const Book& book = GetBook();
    if (!MakeBookInFolder(*this, book.content().chapters, QString(), folder, book.values().maxJarKb,
                          [this](const QString& output, const QStringList& names) {
                              return AskReplace(output, names);
                          }))
        return false;
    m_config.SetLastOutputFolder(folder);
    return true;
}

// A question with "是"/"否" over the main window, the wait cursor lifted.
bool CVellixApp::AskYesNo(const QString& text) const {
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    QMessageBox box(QMessageBox::Question, ApplicationCaption(), text, QMessageBox::NoButton,
                    m_pMainFrame);
    QPushButton* yes = box.addButton(QStringLiteral("是"), QMessageBox::AcceptRole);
    box.setDefaultButton(box.addButton(QStringLiteral("否"), QMessageBox::RejectRole));
    box.exec();
    QGuiApplication::restoreOverrideCursor();
    return box.clickedButton() == yes;
}

bool CVellixApp::ConfirmOutputFolder(const QString& folder) {
    Book& book = GetBook();
    if (!book.content().outputFolderUnconfirmed)
        return true;
    if (!AskYesNo(QStringLiteral("这本书的书文件指定把包放到 %1。\n这个文件夹不在书文件所在的"
                                 "文件夹中，书文件也不是您在本机保存在这里的。\n"
                                 "要把做好的包放到这个文件夹吗？(选“否”不制作，"
                                 "可在“设置书名”中另选输出文件夹)")
                      .arg(QDir::toNativeSeparators(folder))))
        return false;
    book.confirmOutputFolder();
    return true;
}

QString CVellixApp::AskReplace(const QString& folder, const QStringList& names) const {
    const QString files = names.join(QStringLiteral("、"));
    if (AskYesNo(QStringLiteral("输出文件夹 %1 中的 %2 不是 Vellix 制作的包。\n要用这次制作的书替换"
                                "它们吗？")
                     .arg(QDir::toNativeSeparators(folder), files)))
        return QString();
    return QStringLiteral("没有替换 %1，这次没有制作。").arg(files);
}

QString CVellixApp::DefaultOutputFolder() const {
    const QString& bookPath = GetDocument()->GetPathName();
    return bookPath.isEmpty() ? QDir::currentPath() : QFileInfo(bookPath).absolutePath();
}

QString CVellixApp::OutputFolder() const {
    const QString& folder = GetBook().values().outputFolder;
    // A relative folder is taken from where the default would be.
    return folder.isEmpty()
               ? DefaultOutputFolder()
               : QDir::cleanPath(QDir(DefaultOutputFolder())
                                     .absoluteFilePath(QDir::fromNativeSeparators(folder)));
}

void CVellixApp::SaveChapter(int nIndex) {
    const QString text = m_pEditorView->toPlainText();
    chapterfile::Write(nIndex, text);
    Book& book = GetBook();
    if (nIndex >= 0 && nIndex < book.chapterCount())
        book.setChapterText(nIndex, text);
    // Every save point brings the recovery file up to date.
    GetDocument()->WriteRecovery();
}

void CVellixApp::LoadChapter(int nIndex) {
    QString text = chapterfile::Read(nIndex);
    // The code page reads a few characters back as others (U+E78D as
    // U+FE10): when the file holds just what the book's text writes, the
    // book's text is what was typed.
    const Book& book = GetBook();
    if (nIndex >= 0 && nIndex < book.chapterCount()) {
        const QString& kept = book.chapter(nIndex).text;
        if (text != kept && chapterfile::Decode(chapterfile::Encode(kept)) == text)
            text = kept;
    }
    m_pEditorView->setPlainText(text);
}
