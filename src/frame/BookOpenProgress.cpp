/*
 * Runs bookfile::Load as a job under jobprogress::Run and turns its three outcomes into a return
 * value and *error: a book, a refusal put into words, or a cancel with no message.
 */
#include "frame/BookOpenProgress.h"

#include "BookFile.h"
#include "BookFileWords.h"
#include "Interrupt.h"
#include "frame/JobProgress.h"

#include <QCoreApplication>
#include <QFileInfo>

std::optional<BookContent> LoadBookWithProgress(QWidget* parent, const QString& path,
                                                QString* error) {
    // The job writes both variables by reference, so they are declared outside it and read only
    // after Run returns. When done is false, the function returns nothing and *error is empty.
    std::optional<BookContent> book;
    BookFileFault refusal;
    const bool done =
        jobprogress::Run(parent, QCoreApplication::translate("BookOpenProgress", "打开"),
                         QCoreApplication::translate("BookOpenProgress", "正在打开 %1…")
                             .arg(QFileInfo(path).fileName()),
                         [&](const jobprogress::Progress& progress) {
                             book = bookfile::Load(path, &refusal, nullptr, progress);
                             // Stopped by the user's "取消": no refusal.
                             if (!book && InterruptSignal() == kStopRequested)
                                 throw CJobCancelled{};
                         });
    *error = done ? bookfilewords::Fault(refusal) : QString();
    return done ? std::move(book) : std::nullopt;
}
