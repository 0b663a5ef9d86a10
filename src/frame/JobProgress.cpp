#include "frame/JobProgress.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <exception>
#include <memory>

namespace jobprogress {

namespace {

// Most jobs end within this; only a longer one shows the dialog.
constexpr int kQuietMs = 400;
constexpr int kShowEveryMs = 50;

} // namespace

bool Run(QWidget* parent, const QString& title, const QString& label,
         const std::function<void(const Progress& progress)>& job) {
    std::atomic<int> permille{0};
    std::atomic<bool> cancelled{false};
    std::atomic<bool> finished{false};
    std::exception_ptr raised;
    // The thread ends before this function returns: it may use the locals.
    std::unique_ptr<QThread> thread(QThread::create([&] {
        try {
            job([&](qint64 done, qint64 total) {
                permille = total > 0 ? int(done * 1000 / total) : 0;
                return !cancelled;
            });
        } catch (...) {
            raised = std::current_exception();
        }
        finished = true;
    }));
    QEventLoop loop;
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();

    QTimer::singleShot(kQuietMs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!finished) {
        QProgressDialog dialog(label, QCoreApplication::translate("JobProgress", "取消"), 0, 1000,
                               parent);
        dialog.setWindowTitle(title);
        dialog.setWindowModality(Qt::WindowModal);
        dialog.setMinimumDuration(0);
        dialog.setAutoClose(false);
        dialog.setAutoReset(false);
        QObject::connect(&dialog, &QProgressDialog::canceled, &loop,
                         [&cancelled] { cancelled = true; });
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, &dialog,
                         [&dialog, &permille] { dialog.setValue(permille); });
        timer.start(kShowEveryMs);
        dialog.show();
        if (!finished)
            loop.exec();
    }
    thread->wait();
    if (cancelled)
        return false;
    if (raised)
        std::rethrow_exception(raised);
    return true;
}

} // namespace jobprogress
