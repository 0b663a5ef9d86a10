#include "frame/BookOpenProgress.h"

#include "BookFile.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>

namespace {

// Most books load within this; only a longer load shows the dialog.
constexpr int kQuietMs = 400;
constexpr int kShowEveryMs = 50;

} // namespace

std::optional<BookContent> LoadBookWithProgress(QWidget* parent, const QString& path,
                                                QString* error) {
    struct Shared {
        std::atomic<int> permille{0};
        std::atomic<bool> cancelled{false};
        std::atomic<bool> finished{false};
        std::optional<BookContent> book;
        QString error;
    };
    auto shared = std::make_shared<Shared>();
    std::unique_ptr<QThread> thread(QThread::create([shared, path] {
        shared->book =
            bookfile::Load(path, &shared->error, nullptr, [&shared](qint64 done, qint64 total) {
                shared->permille = total > 0 ? int(done * 1000 / total) : 0;
                return !shared->cancelled;
            });
        shared->finished = true;
    }));
    QEventLoop loop;
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();

    QTimer::singleShot(kQuietMs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!shared->finished) {
        QProgressDialog dialog(QStringLiteral("正在打开 %1…").arg(QFileInfo(path).fileName()),
                               QStringLiteral("取消"), 0, 1000, parent);
        dialog.setWindowTitle(QStringLiteral("打开"));
        dialog.setWindowModality(Qt::WindowModal);
        dialog.setMinimumDuration(0);
        dialog.setAutoClose(false);
        dialog.setAutoReset(false);
        QObject::connect(&dialog, &QProgressDialog::canceled, &loop,
                         [shared] { shared->cancelled = true; });
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, &dialog,
                         [&dialog, shared] { dialog.setValue(shared->permille); });
        timer.start(kShowEveryMs);
        dialog.show();
        if (!shared->finished)
            loop.exec();
    }
    thread->wait();
    *error = shared->cancelled ? QString() : shared->error;
    return shared->cancelled ? std::nullopt : std::move(shared->book);
}
