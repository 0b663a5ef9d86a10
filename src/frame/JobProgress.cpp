#include "frame/JobProgress.h"

#include "Interrupt.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <exception>
#include <memory>
#include <mutex>

namespace jobprogress {

namespace {

// Most jobs end within this; only a longer one shows the dialog.
constexpr int kQuietMs = 400;
constexpr int kShowEveryMs = 50;

std::mutex g_holdMutex;
std::function<void(const CJobStop&)> g_hold;

std::function<void(const CJobStop&)> Hold() {
    const std::lock_guard lock(g_holdMutex);
    return g_hold;
}

} // namespace

void SetHoldForTests(std::function<void(const CJobStop& stop)> hold) {
    const std::lock_guard lock(g_holdMutex);
    g_hold = std::move(hold);
}

bool Run(QWidget* parent, const QString& title, const QString& label,
         const std::function<void(const Progress& progress)>& job) {
    std::atomic<int> permille{0};
    CJobStop stop;
    std::atomic<bool> finished{false};
    std::exception_ptr raised;
    // The thread ends before this function returns: it may use the locals.
    std::unique_ptr<QThread> thread(QThread::create([&, hold = Hold()] {
        const CJobStopScope scope(&stop);
        try {
            if (hold)
                hold(stop);
            job([&](qint64 done, qint64 total) {
                permille = total > 0 ? int(done * 1000 / total) : 0;
                return !stop.IsStopped();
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
        dialog.setObjectName(QStringLiteral("jobProgress"));
        dialog.setWindowTitle(title);
        dialog.setWindowModality(Qt::WindowModal);
        dialog.setMinimumDuration(0);
        dialog.setAutoClose(false);
        dialog.setAutoReset(false);
        QObject::connect(&dialog, &QProgressDialog::canceled, &loop, [&] {
            stop.Stop();
            // The dialog stays, without its button, until the job has ended:
            // the window takes nothing meanwhile.
            dialog.setLabelText(QCoreApplication::translate("JobProgress", "正在停止…"));
            if (auto* button = dialog.findChild<QPushButton*>())
                button->setEnabled(false);
            dialog.show();
        });
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, &dialog, [&dialog, &permille, &stop] {
            if (!stop.IsStopped())
                dialog.setValue(permille);
        });
        timer.start(kShowEveryMs);
        dialog.show();
        if (!finished)
            loop.exec();
    }
    thread->wait();
    if (!raised)
        return true;
    // A job that ended its work all the same is done.
    if (stop.IsStopped())
        return false;
    std::rethrow_exception(raised);
}

} // namespace jobprogress
