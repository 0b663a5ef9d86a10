#include "app/VellixDoc.h"

#include "BookFile.h"
#include "FileErrorReport.h"
#include "LeftoverChapters.h"
#include "Messages.h"
#include "app/Config.h"
#include "app/DocTemplate.h"
#include "app/Vellix.h"
#include "frame/BookOpenProgress.h"
#include "frame/MainFrm.h"
#include "state/ChapterFile.h"
#include "views/VellixView.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>

namespace {

// While the book is modified its state reaches the recovery file this often.
constexpr int kRecoveryIntervalMs = 30000;
constexpr int kUndoSteps = 100;

QWidget* DialogParent() {
    return theApp.m_pMainFrame;
}

void ShowError(const QString& text) {
    QMessageBox box(QMessageBox::Warning, ApplicationCaption(), text, QMessageBox::Ok,
                    DialogParent());
    box.exec();
}

// A question with two named answers; true for the first.
bool AskTwoWay(const QString& text, const QString& yes, const QString& no) {
    QMessageBox box(QMessageBox::Question, ApplicationCaption(), text, QMessageBox::NoButton,
                    DialogParent());
    QPushButton* yesButton = box.addButton(yes, QMessageBox::AcceptRole);
    box.addButton(no, QMessageBox::RejectRole);
    box.setDefaultButton(yesButton);
    box.exec();
    return box.clickedButton() == yesButton;
}

QString FileFilter() {
    return QStringLiteral("Vellix 书 (*.%1);;所有文件 (*)").arg(bookfile::kSuffix);
}

} // namespace

CVellixDoc::CVellixDoc() {
    m_recoveryTimer.setInterval(kRecoveryIntervalMs);
    connect(&m_recoveryTimer, &QTimer::timeout, this, &CVellixDoc::WriteRecovery);
    connect(&m_book, &Book::modifiedChanged, this, [this](bool modified) {
        if (modified) {
            m_bRecoveryStale = true;
            m_recoveryTimer.start();
        } else {
            m_recoveryTimer.stop();
        }
        emit modifiedChanged(modified);
    });
    // Enough steps to back out of a run of moves; the texts in them are
    // shared with the book.
    m_undoStack.setUndoLimit(kUndoSteps);
    connect(&m_book, &Book::bookReset, &m_undoStack, &QUndoStack::clear);
    for (auto signal : {&Book::valuesChanged, &Book::bookReset, &Book::chaptersRearranged})
        connect(&m_book, signal, this, &CVellixDoc::NoteChange);
    for (auto signal : {&Book::chapterInserted, &Book::chapterRemoved, &Book::chapterTitleChanged,
                        &Book::chapterTextChanged})
        connect(&m_book, signal, this, &CVellixDoc::NoteChange);
}

CVellixDoc::~CVellixDoc() = default;

bool CVellixDoc::OnNewDocument() {
    if (!CDocument::OnNewDocument())
        return false;
    m_book.reset({});
    SetPathName(QString());
    return true;
}

void CVellixDoc::Serialize(bool bStoring) {
    // The book is saved and loaded whole by the book file, not streamed.
    Q_UNUSED(bStoring);
}

void CVellixDoc::SetPathName(const QString& path) {
    m_strPathName = path;
    SetTitle(path.isEmpty() ? CSingleDocTemplate::UntitledName() : QFileInfo(path).fileName());
    emit titleChanged(GetTitle());
}

BookContent CVellixDoc::Snapshot() const {
    BookContent content = m_book.content();
    const int current = theApp.m_nCurrentChapter;
    if (theApp.m_pEditorView && current >= 0 && current < m_book.chapterCount())
        content.chapters[current].text = theApp.m_pEditorView->toPlainText();
    return content;
}

void CVellixDoc::Replace(BookContent content, const QString& path, bool modified) {
    m_book.reset(std::move(content));
    SetPathName(path);
    m_book.setModified(modified);
}

bool CVellixDoc::SaveModified() {
    if (!IsModified())
        return true;
    QMessageBox box(QMessageBox::Warning, ApplicationCaption(),
                    QStringLiteral("是否保存对“%1”的修改？").arg(GetTitle()),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, DialogParent());
    box.setDefaultButton(QMessageBox::Save);
    switch (box.exec()) {
    case QMessageBox::Save:
        return OnFileSave();
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

bool CVellixDoc::OnFileNew() {
    if (!SaveModified())
        return false;
    Replace({}, QString(), false);
    RemoveRecovery();
    return true;
}

bool CVellixDoc::OnFileOpen() {
    if (!SaveModified())
        return false;
    const QString path = QFileDialog::getOpenFileName(
        DialogParent(), QStringLiteral("打开"), theApp.GetConfig().LastBookFolder(), FileFilter());
    return !path.isEmpty() && LoadBook(path);
}

bool CVellixDoc::OpenBook(const QString& path) {
    return SaveModified() && LoadBook(path);
}

bool CVellixDoc::LoadBook(const QString& path) {
    QString error;
    auto content = LoadBookWithProgress(DialogParent(), path, &error);
    if (!content) {
        if (!error.isEmpty()) // else the user cancelled
            ShowError(error);
        return false;
    }
    const QString absolute = QFileInfo(path).absoluteFilePath();
    Replace(std::move(*content), absolute, false);
    RemoveRecovery();
    theApp.GetConfig().AddRecentBook(absolute);
    theApp.GetConfig().SetLastBookFolder(QFileInfo(absolute).absolutePath());
    return true;
}

bool CVellixDoc::OnFileSave() {
    if (m_strPathName.isEmpty())
        return OnFileSaveAs();
    return SaveTo(m_strPathName);
}

bool CVellixDoc::OnFileSaveAs() {
    const QString path = AskSavePath();
    return !path.isEmpty() && SaveTo(path);
}

QString CVellixDoc::AskSavePath() const {
    QString name = m_strPathName.isEmpty() ? m_book.values().fileName
                                           : QFileInfo(m_strPathName).completeBaseName();
    if (name.isEmpty())
        name = CSingleDocTemplate::UntitledName();
    const QString folder = m_strPathName.isEmpty() ? theApp.GetConfig().LastBookFolder()
                                                   : QFileInfo(m_strPathName).absolutePath();
    QFileDialog dialog(DialogParent(), QStringLiteral("另存为"), folder, FileFilter());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(bookfile::kSuffix);
    dialog.selectFile(name + QLatin1Char('.') + bookfile::kSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

bool CVellixDoc::SaveTo(const QString& path) {
    // The editor's text is part of what is saved, and the save is a save
    // point for its chapter file too.
    if (theApp.m_nChapterCount > 0 &&
        !RunCommand([] { theApp.SaveChapter(theApp.m_nCurrentChapter); }))
        return false;
    QString error;
    if (!bookfile::Save(path, m_book.content(), &error)) {
        ShowError(error);
        return false;
    }
    const QString absolute = QFileInfo(path).absoluteFilePath();
    SetPathName(absolute);
    m_book.setModified(false);
    if (theApp.m_pEditorView)
        theApp.m_pEditorView->document()->setModified(false);
    RemoveRecovery();
    theApp.GetConfig().AddRecentBook(absolute);
    theApp.GetConfig().SetLastBookFolder(QFileInfo(absolute).absolutePath());
    return true;
}

QString CVellixDoc::RecoveryPath() {
    const QByteArray folder = QFileInfo(QDir::currentPath()).canonicalFilePath().toUtf8();
    const QString key = QString::fromLatin1(
        QCryptographicHash::hash(folder, QCryptographicHash::Sha1).toHex().left(16));
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/recovery/") + key + QLatin1Char('.') + bookfile::kSuffix;
}

void CVellixDoc::WriteRecovery() {
    if (!IsModified() || !m_bRecoveryStale)
        return;
    const QString path = RecoveryPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QString error;
    // A failed write is retried at the next chance; the user's own book file
    // is never touched here.
    if (bookfile::Save(path, Snapshot(), &error, m_strPathName))
        m_bRecoveryStale = false;
    else
        qWarning("%s", qPrintable(error));
}

void CVellixDoc::RemoveRecovery() {
    QFile::remove(RecoveryPath());
    m_bRecoveryStale = IsModified();
}

bool CVellixDoc::OfferRecovery() {
    // Chapter files of a run that did not end are never overwritten: they go
    // aside before anything is written, and come back only if asked for.
    QString aside;
    QString moveError;
    if (!leftoverchapters::MoveAside(&aside, &moveError)) {
        ShowError(moveError);
        return false;
    }
    bool restored = false;

    const QString recovery = RecoveryPath();
    if (QFileInfo::exists(recovery)) {
        QString error;
        QString origin;
        auto content = bookfile::Load(recovery, &error, &origin);
        if (!content) {
            ShowError(QStringLiteral("上次未正常退出时留下的恢复文件无法读取，已保留在 %1。\n%2")
                          .arg(QDir::toNativeSeparators(recovery), error));
        } else {
            const QString name = content->values.bookName.isEmpty()
                                     ? (origin.isEmpty() ? CSingleDocTemplate::UntitledName()
                                                         : QFileInfo(origin).fileName())
                                     : content->values.bookName;
            const QString when =
                QFileInfo(recovery).lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            if (AskTwoWay(QStringLiteral("Vellix 上次没有正常退出。找到了未保存的书“%1”"
                                         "(%2 个目录，保存于 %3)。\n要恢复它吗？")
                              .arg(name)
                              .arg(content->chapters.size())
                              .arg(when),
                          QStringLiteral("恢复"), QStringLiteral("放弃"))) {
                Replace(std::move(*content), origin, true);
                m_bRecoveryStale = false;
                restored = true;
            } else {
                RemoveRecovery();
            }
        }
    }

    if (aside.isEmpty())
        return true;
    if (!restored) {
        const int count = leftoverchapters::Count(aside);
        if (AskTwoWay(
                QStringLiteral("工作文件夹中有上次留下的 %1 个目录文件。\n要把它们恢复成一本书吗？")
                    .arg(count),
                QStringLiteral("恢复"), QStringLiteral("放弃"))) {
            QString error;
            auto content = leftoverchapters::Read(aside, &error);
            if (content) {
                Replace(std::move(*content), QString(), true);
                leftoverchapters::Remove(aside);
                return true;
            }
            ShowError(error);
        }
    }
    ShowError(QStringLiteral("上次留下的目录文件已移到 %1，没有删除。")
                  .arg(QDir::toNativeSeparators(QFileInfo(aside).absoluteFilePath())));
    return true;
}
