/*
 * Carries one book from new or opened, through editing, to saved, and keeps a recovery copy while
 * it has unsaved changes. A book comes in through Replace, which resets the state, clears the
 * history, sets the path and then works out the modified flag again. Steps on the undo stack and
 * typing in the editor meet in NoteChange, which starts the timers that end in WriteRecovery.
 * SaveTo and LoadBook remove the recovery file only after they have succeeded, so a failure or a
 * cancel leaves it in place.
 */
#include "app/VellixDoc.h"

#include "BookFile.h"
#include "BookFileWords.h"
#include "BookStepWords.h"
#include "ChapterEditor.h"
#include "FileErrorReport.h"
#include "Interrupt.h"
#include "LeftoverChapters.h"
#include "LeftoverWords.h"
#include "Messages.h"
#include "app/Config.h"
#include "frame/BookOpenProgress.h"
#include "frame/JobProgress.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>

namespace {

// While the book is modified its state reaches the recovery file this often,
// and this soon after its changes (typing, too) pause.
constexpr int kRecoveryIntervalMs = 30000;
constexpr int kRecoveryPauseMs = 2000;
// Enough steps to back out of a run of moves; the texts in them are shared
// with the book.
constexpr int kUndoSteps = 100;

QString FileFilter() {
    return QCoreApplication::translate("VellixDoc", "Vellix 书 (*.%1);;所有文件 (*)")
        .arg(bookfile::kSuffix);
}

} // namespace

// The state is built from the book and the history from the state, so the three members must stay
// declared in that order.
CVellixDoc::CVellixDoc() : m_state(m_book), m_history(m_state) {
    // Many chapter files are written off the window's thread, which keeps
    // painting; the book changes once they are.
    m_state.SetJobRunner([this](const CBookState::FilesJob& job) {
        // A cancelled job leaves as an exception, which Replace catches to keep the current book.
        if (!jobprogress::Run(m_pDialogParent, ApplicationCaption(),
                              QCoreApplication::translate("VellixDoc", "正在写入目录文件…"), job))
            throw CJobCancelled{};
    });
    m_recoveryTimer.setInterval(kRecoveryIntervalMs);
    connect(&m_recoveryTimer, &QTimer::timeout, this, &CVellixDoc::WriteRecovery);
    // Each change restarts this timer, so steady typing with gaps under 2 seconds never lets it
    // fire; the repeating 30-second timer still gets the text written meanwhile.
    m_recoveryPause.setSingleShot(true);
    m_recoveryPause.setInterval(kRecoveryPauseMs);
    connect(&m_recoveryPause, &QTimer::timeout, this, &CVellixDoc::WriteRecovery);
    connect(&m_recovery, &CRecoveryFile::written, this, [this](int, const BookFileFault& error) {
        OnRecoveryWritten(bookfilewords::Fault(error));
    });
    connect(&m_history, &CBookHistory::notDone, this, [](const StepNotDone& failure) {
        AfxMessageBox(bookstepwords::NotDone(failure), MessageIcon::Stop);
    });
    QUndoStack& stack = m_history.GetUndoStack();
    // QUndoStack takes a limit only while it is empty, so this has to come before the first step.
    stack.setUndoLimit(kUndoSteps);
    // This signal comes only when the clean state flips; a second step on a modified book is
    // noticed through indexChanged below.
    connect(&stack, &QUndoStack::cleanChanged, this, &CVellixDoc::UpdateModified);
    // A step also takes what was typed.
    connect(&stack, &QUndoStack::indexChanged, this, &CVellixDoc::NoteChange);
}

CVellixDoc::~CVellixDoc() = default;

void CVellixDoc::ShowError(const QString& text) const {
    QMessageBox box(QMessageBox::Warning, ApplicationCaption(), text, QMessageBox::Ok,
                    m_pDialogParent);
    box.exec();
}

// Enter takes the yes button. Closing the box counts as no, since only a click on yes returns
// true.
bool CVellixDoc::AskTwoWay(const QString& text, const QString& yes, const QString& no) const {
    QMessageBox box(QMessageBox::Question, ApplicationCaption(), text, QMessageBox::NoButton,
                    m_pDialogParent);
    QPushButton* yesButton = box.addButton(yes, QMessageBox::AcceptRole);
    box.addButton(no, QMessageBox::RejectRole);
    box.setDefaultButton(yesButton);
    box.exec();
    return box.clickedButton() == yesButton;
}

bool CVellixDoc::IsModified() const {
    const CChapterEditor* editor = m_state.GetEditor();
    return !m_history.GetUndoStack().isClean() || (editor && editor->HasTyping());
}

// IsModified is worked out afresh, while m_bModified holds what was last told to listeners.
// Comparing the two makes repeated calls harmless and sends the signal only on a real change.
void CVellixDoc::UpdateModified() {
    const bool modified = IsModified();
    if (modified == m_bModified)
        return;
    m_bModified = modified;
    if (modified) {
        // The interval starts at the change from clean to modified and is not restarted by later
        // edits, so it keeps firing however busy the typing is.
        m_bRecoveryStale = true;
        m_recoveryTimer.start();
    } else {
        m_recoveryTimer.stop();
        m_recoveryPause.stop();
    }
    emit modifiedChanged(modified);
}

// An undo back to the saved point also arrives here; the book is then unmodified and the pause
// timer is not started.
void CVellixDoc::NoteChange() {
    m_bRecoveryStale = true;
    UpdateModified();
    if (m_bModified)
        m_recoveryPause.start();
}

void CVellixDoc::OnEditorChanged() {
    NoteChange();
}

bool CVellixDoc::OnNewDocument() {
    if (!CDocument::OnNewDocument())
        return false;
    Replace({}, QString(), false);
    return true;
}

void CVellixDoc::Serialize(bool bStoring) {
    // The book is saved and loaded whole by the book file, not streamed.
    Q_UNUSED(bStoring);
}

// The title is the file name with its suffix, and the signal goes out even when the title stays
// the same.
void CVellixDoc::SetPathName(const QString& path) {
    m_strPathName = path;
    SetTitle(path.isEmpty() ? UntitledName() : QFileInfo(path).fileName());
    emit titleChanged(GetTitle());
}

bool CVellixDoc::Replace(BookContent content, const QString& path, bool modified) {
    // The book takes its place even when a chapter file fails; the files
    // are written again at the chapters' next save points. A cancel while
    // they are written leaves the last book.
    bool cancelled = false;
    RunCommand([&] {
        try {
            m_state.Reset(std::move(content));
        } catch (const CJobCancelled&) {
            cancelled = true;
        }
    });
    if (cancelled)
        return false;
    // A restored book comes with modified set, so it counts as unsaved although no step has been
    // done on it.
    m_history.Clear(!modified);
    SetPathName(path);
    // Set after the history is cleared, because any signal from the stack runs NoteChange, which
    // would mark an unmodified book stale.
    m_bRecoveryStale = modified;
    UpdateModified();
    return true;
}

QString CVellixDoc::DefaultOutputFolder() const {
    return m_strPathName.isEmpty() ? QDir::currentPath() : QFileInfo(m_strPathName).absolutePath();
}

// For a book in /home/u/books, the folder "out" gives /home/u/books/out and "../out" gives
// /home/u/out. An absolute folder is taken as it is.
QString CVellixDoc::OutputFolder() const {
    const QString& folder = m_book.values().outputFolder;
    // A relative folder is taken from where the default would be.
    return folder.isEmpty()
               ? DefaultOutputFolder()
               : QDir::cleanPath(QDir(DefaultOutputFolder())
                                     .absoluteFilePath(QDir::fromNativeSeparators(folder)));
}

bool CVellixDoc::SaveModified() {
    if (!IsModified())
        return true;
    QMessageBox box(
        QMessageBox::Warning, ApplicationCaption(),
        QCoreApplication::translate("VellixDoc", "是否保存对“%1”的修改？").arg(GetTitle()),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, m_pDialogParent);
    box.setDefaultButton(QMessageBox::Save);
    switch (box.exec()) {
    case QMessageBox::Save:
        // An untitled book goes on to the save dialog; cancelling that returns false too, so the
        // caller stops and the changes stay.
        return OnFileSave();
    case QMessageBox::Discard:
        // Nothing is dropped here: the changes stay in the book until the caller puts another in
        // its place.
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
        m_pDialogParent, QCoreApplication::translate("VellixDoc", "打开"),
        m_pConfig ? m_pConfig->LastBookFolder() : QString(), FileFilter());
    // Choosing no file leaves the book as it was, still modified even if the question before was
    // answered with discard.
    return !path.isEmpty() && LoadBook(path);
}

bool CVellixDoc::OpenBook(const QString& path) {
    return SaveModified() && LoadBook(path);
}

// The new book is read whole before the current one is touched, so a file that cannot be read
// costs the user nothing.
bool CVellixDoc::LoadBook(const QString& path) {
    QString error;
    auto content = LoadBookWithProgress(m_pDialogParent, path, &error);
    if (!content) {
        if (!error.isEmpty()) // else the user cancelled
            ShowError(error);
        return false;
    }
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (!Replace(std::move(*content), absolute, false))
        return false;
    // Comes after Replace: had the user cancelled there, the old book would stay and its recovery
    // file would still be needed.
    RemoveRecovery();
    NoteRecentBook(absolute);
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
    // completeBaseName drops only the last suffix, so a book file named "Tale.v2" plus the book
    // suffix proposes "Tale.v2", and the suffix is put back below.
    QString name = m_strPathName.isEmpty() ? m_book.values().fileName
                                           : QFileInfo(m_strPathName).completeBaseName();
    if (name.isEmpty())
        name = UntitledName();
    const QString folder = m_strPathName.isEmpty()
                               ? (m_pConfig ? m_pConfig->LastBookFolder() : QString())
                               : QFileInfo(m_strPathName).absolutePath();
    QFileDialog dialog(m_pDialogParent, QCoreApplication::translate("VellixDoc", "另存为"), folder,
                       FileFilter());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(bookfile::kSuffix);
    dialog.selectFile(name + QLatin1Char('.') + bookfile::kSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

bool CVellixDoc::SaveTo(const QString& path) {
    // The editor's text is part of what is saved: the save is a save point.
    if (!m_history.CommitTyping())
        return false;
    // On failure the path, the clean point and the recovery file are all left alone, so the book
    // still counts as modified if it did before.
    BookFileFault error;
    if (!bookfile::Save(path, m_book.content(), &error)) {
        ShowError(bookfilewords::Fault(error));
        return false;
    }
    const QString absolute = QFileInfo(path).absoluteFilePath();
    SetPathName(absolute);
    // The clean point and the editor's mark must both be set before UpdateModified and
    // RemoveRecovery, as each of these asks IsModified, which looks at both.
    m_history.GetUndoStack().setClean();
    if (CChapterEditor* editor = m_state.GetEditor())
        editor->MarkSaved();
    UpdateModified();
    RemoveRecovery();
    NoteRecentBook(absolute);
    return true;
}

void CVellixDoc::NoteRecentBook(const QString& absolute) {
    if (!m_pConfig)
        return;
    m_pConfig->AddRecentBook(absolute);
    m_pConfig->SetLastBookFolder(QFileInfo(absolute).absolutePath());
    emit recentBooksChanged();
}

// The name is the first 16 hex digits of a SHA-1 over the working folder's canonical path, so a
// folder reached through a symbolic link finds the same file. The path is worked out from the
// current folder on each call; changing that folder while a book is open would point to another
// file.
QString CVellixDoc::RecoveryPath() {
    const QByteArray folder = QFileInfo(QDir::currentPath()).canonicalFilePath().toUtf8();
    const QString key = QString::fromLatin1(
        QCryptographicHash::hash(folder, QCryptographicHash::Sha1).toHex().left(16));
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/recovery/") + key + QLatin1Char('.') + bookfile::kSuffix;
}

// Both timers end here. Whichever fires first clears the stale flag, and the other then finds
// nothing to do until the next change.
void CVellixDoc::WriteRecovery() {
    if (!IsModified() || !m_bRecoveryStale)
        return;
    // The user's own book file is never touched here.
    m_recovery.Write(RecoveryPath(), m_state.Snapshot(), m_strPathName);
    // Cleared when the write is asked for, not when it ends: a change made meanwhile sets it
    // again, and so does a failed write.
    m_bRecoveryStale = false;
}

void CVellixDoc::OnRecoveryWritten(const QString& error) {
    if (error.isEmpty())
        return;
    // Retried at the next chance.
    m_bRecoveryStale = true;
    // Goes to the log only; a message box could come back with every retry of the interval timer.
    qWarning("%s", qPrintable(error));
}

void CVellixDoc::RemoveRecovery() {
    m_recovery.Remove(RecoveryPath());
    // With the file gone, a book that is still modified has no copy, so it must count as stale to
    // be written again.
    m_bRecoveryStale = IsModified();
}

// The recovery file is tried first, and the leftover chapter files are offered only if no book
// came from it. Only a failed move aside returns false; an unreadable file, a refusal or a cancel
// lets the start go on.
bool CVellixDoc::OfferRecovery() {
    // Chapter files of a run that did not end are never overwritten: they go
    // aside before anything is written, and come back only if asked for.
    QString aside;
    leftoverchapters::Fault moveError;
    if (!leftoverchapters::MoveAside(&aside, &moveError)) {
        ShowError(leftoverwords::Fault(moveError));
        return false;
    }
    bool restored = false;

    const QString recovery = RecoveryPath();
    if (QFileInfo::exists(recovery)) {
        BookFileFault error;
        QString origin;
        auto content = CRecoveryFile::Read(recovery, &error, &origin);
        if (!content) {
            ShowError(QCoreApplication::translate(
                          "VellixDoc", "上次未正常退出时留下的恢复文件无法读取，已保留在 %1。\n%2")
                          .arg(QDir::toNativeSeparators(recovery), bookfilewords::Fault(error)));
        } else {
            // The book's own name comes first, then the name of the file it was opened from, then
            // the untitled name.
            const QString name =
                content->values.bookName.isEmpty()
                    ? (origin.isEmpty() ? UntitledName() : QFileInfo(origin).fileName())
                    : content->values.bookName;
            const QString when =
                QFileInfo(recovery).lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            if (AskTwoWay(QCoreApplication::translate(
                              "VellixDoc", "Vellix 上次没有正常退出。找到了未保存的书“%1”"
                                           "(%2 个目录，保存于 %3)。\n要恢复它吗？")
                              .arg(name)
                              .arg(content->chapters.size())
                              .arg(when),
                          QCoreApplication::translate("VellixDoc", "恢复"),
                          QCoreApplication::translate("VellixDoc", "放弃"))) {
                // Passing the origin makes a later save go to the user's own book file rather than
                // ask for a path.
                if (Replace(std::move(*content), origin, true)) {
                    // Replace left the flag set, but the recovery file on disk already holds this
                    // very state.
                    m_bRecoveryStale = false;
                    restored = true;
                }
            } else {
                RemoveRecovery();
            }
        }
    }

    if (aside.isEmpty())
        return true;
    if (!restored) {
        const int count = leftoverchapters::Count(aside);
        if (AskTwoWay(QCoreApplication::translate(
                          "VellixDoc",
                          "工作文件夹中有上次留下的 %1 个目录文件。\n要把它们恢复成一本书吗？")
                          .arg(count),
                      QCoreApplication::translate("VellixDoc", "恢复"),
                      QCoreApplication::translate("VellixDoc", "放弃"))) {
            leftoverchapters::Fault error;
            auto content = leftoverchapters::Read(aside, &error);
            if (!content) {
                ShowError(leftoverwords::Fault(error));
            } else if (Replace(std::move(*content), QString(), true)) {
                // Removed only once the chapters stand as a book; after a failed read or a cancel
                // they stay, and the message below tells where.
                leftoverchapters::Remove(aside);
                return true;
            }
        }
    }
    // Also reached when the recovery file was restored: the chapter files moved aside are then
    // kept without a question.
    ShowError(QCoreApplication::translate("VellixDoc", "上次留下的目录文件已移到 %1，没有删除。")
                  .arg(QDir::toNativeSeparators(QFileInfo(aside).absoluteFilePath())));
    return true;
}
