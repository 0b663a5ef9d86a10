#include "frame/JobProgress.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <mutex>

namespace jobprogress {

namespace {

// Most jobs end within this; only a longer one shows the dialog.
constexpr int kQuietMs = 400;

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

} // namespace jobprogress

CJobThread::CJobThread(jobprogress::Job job, QObject* parent)
    : QObject(parent), m_job(std::move(job)) {}

CJobThread::~CJobThread() {
    // An ended job's stop is left alone: the tool group it names is gone.
    if (!m_bFinished)
        Stop();
    Wait();
}

void CJobThread::Start() {
    // The thread ends before this object goes: it may use its members.
    m_pThread.reset(QThread::create([this, hold = jobprogress::Hold()] {
        const CJobStopScope scope(&m_stop);
        int shown = -1;
        try {
            if (hold)
                hold(m_stop);
            m_job([&](qint64 done, qint64 total) {
                const int permille =
                    total > 0 ? int(std::clamp<qint64>(done * 1000 / total, 0, 1000)) : 0;
                if (permille != shown) {
                    shown = permille;
                    emit progressed(permille);
                }
                return !m_stop.IsStopped();
            });
        } catch (...) {
            m_raised = std::current_exception();
        }
        m_bFinished = true;
        emit finished();
    }));
    m_pThread->start();
}

void CJobThread::Wait() {
    if (m_pThread)
        m_pThread->wait();
}

namespace jobprogress {

bool Run(QWidget* parent, const QString& title, const QString& label, const Job& job) {
    CJobThread thread(job);
    QEventLoop loop;
    QObject::connect(&thread, &CJobThread::finished, &loop, &QEventLoop::quit);
    thread.Start();

    QTimer::singleShot(kQuietMs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!thread.IsFinished()) {
        QProgressDialog dialog(label, QCoreApplication::translate("JobProgress", "取消"), 0, 1000,
                               parent);
        dialog.setObjectName(QStringLiteral("jobProgress"));
        dialog.setWindowTitle(title);
        dialog.setWindowModality(Qt::WindowModal);
        dialog.setMinimumDuration(0);
        dialog.setAutoClose(false);
        dialog.setAutoReset(false);
        QObject::connect(&dialog, &QProgressDialog::canceled, &loop, [&] {
            thread.Stop();
            // The dialog stays, without its button, until the job has ended:
            // the window takes nothing meanwhile.
            dialog.setLabelText(QCoreApplication::translate("JobProgress", "正在停止…"));
            if (auto* button = dialog.findChild<QPushButton*>())
                button->setEnabled(false);
            dialog.show();
        });
        QObject::connect(&thread, &CJobThread::progressed, &dialog,
                         [&dialog, &thread](int permille) {
                             if (!thread.IsStopped())
                                 dialog.setValue(permille);
                         });
        dialog.show();
        if (!thread.IsFinished())
            loop.exec();
    }
    thread.Wait();
    const std::exception_ptr raised = thread.Raised();
    if (!raised)
        return true;
    // A job that ended its work all the same is done.
    if (thread.IsStopped())
        return false;
    std::rethrow_exception(raised);
}

} // namespace jobprogress
