// The window while it sends a book to phones: the 发送到手机 dialog serves a
// 300 KB archive (a book of random text made with the built-in writer) on
// the loopback address to 20 clients at once, round after
// round, while the window repaints every 16 ms; the time between two frames
// is measured, and the same with no client beside it (aim: every frame
// within 50 ms). Prints the fetches' total time and bytes too.
//
//   QT_QPA_PLATFORM=offscreen bench_serve [rounds]
#include "BookValues.h"
#include "Chapter.h"
#include "MakeChoices.h"
#include "VolumeMake.h"
#include "frame/SendToPhoneDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>
#include <utility>
#include <vector>

namespace {

constexpr int kClients = 20;
constexpr int kArchiveBytes = 300 * 1024;
// The made archive's size, about kArchiveBytes.
qint64 archiveBytes = 0;
constexpr double kAimMs = 50;

// Makes the book "shu" in `folder`: random text, about kArchiveBytes
// packed.
bool MakeBook(const QString& folder) {
    QRandomGenerator random(1);
    QString text;
    for (int i = 0; i < kArchiveBytes / 2; ++i)
        text += i % 60 == 59 ? QChar(u'\n') : QChar(char16_t(0x4E00 + random.bounded(20000)));
    BookValues values;
    values.bookName = QStringLiteral("书");
    values.fileName = QStringLiteral("shu");
    CMakeChoices choices;
    choices.archiveTool = ArchiveTool::Builtin;
    // Two chapters: one may hold at most 200000 bytes.
    const qsizetype half = text.size() / 2;
    return MakeBookInFolder(
               values,
               {{QStringLiteral("一"), text.left(half)}, {QStringLiteral("二"), text.mid(half)}},
               QStringLiteral(VELLIX_TEMPLATE), folder, 0, {}, choices)
        .IsMade();
}

// The clients: one thread of their own, each round 20 sockets at once that
// each fetch the archive, read as fast as they can.
void RunClients(quint16 port, const QByteArray& path, int rounds, std::atomic<qint64>& received,
                std::atomic<int>& failed) {
    QEventLoop loop;
    int round = 0;
    int open = 0;
    std::function<void()> start = [&] {
        if (round++ == rounds) {
            loop.quit();
            return;
        }
        open = kClients;
        for (int i = 0; i < kClients; ++i) {
            auto* socket = new QTcpSocket;
            auto* bytes = new qint64(0);
            QObject::connect(socket, &QTcpSocket::connected, socket, [socket, &path] {
                socket->write("GET " + path + " HTTP/1.1\r\nHost: bench\r\n\r\n");
            });
            QObject::connect(socket, &QTcpSocket::readyRead, socket,
                             [socket, bytes] { *bytes += socket->readAll().size(); });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, [&, socket, bytes] {
                *bytes += socket->readAll().size();
                received += *bytes;
                if (*bytes < archiveBytes)
                    ++failed;
                delete bytes;
                socket->deleteLater();
                if (--open == 0)
                    start();
            });
            socket->connectToHost(QHostAddress::LocalHost, port);
        }
    };
    QTimer::singleShot(0, &loop, [&] { start(); });
    loop.exec();
}

struct Frames {
    double worstMs = 0;
    double p99Ms = 0;
    int count = 0;
};

// Repaints the dialog every 16 ms until done() and measures the gaps.
Frames MeasureFrames(QWidget* window, const std::function<bool()>& done) {
    std::vector<double> gaps;
    QElapsedTimer clock;
    clock.start();
    qint64 last = clock.nsecsElapsed();
    bool started = false;
    QTimer frame;
    frame.setInterval(16);
    QEventLoop loop;
    QObject::connect(&frame, &QTimer::timeout, [&] {
        window->repaint();
        const qint64 now = clock.nsecsElapsed();
        // The first gap is the timer's start, not a frame.
        if (std::exchange(started, true))
            gaps.push_back((now - last) / 1e6);
        if (qEnvironmentVariableIsSet("BENCH_TRACE"))
            std::fprintf(stderr, "%.1f ", (now - last) / 1e6);
        last = now;
        if (done())
            loop.quit();
    });
    frame.start();
    loop.exec();
    std::sort(gaps.begin(), gaps.end());
    Frames frames;
    frames.count = int(gaps.size());
    if (!gaps.empty()) {
        frames.worstMs = gaps.back();
        frames.p99Ms = gaps[size_t(gaps.size() * 0.99)];
    }
    return frames;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    QTemporaryDir folder;
    if (!MakeBook(folder.path())) {
        std::fprintf(stderr, "cannot make the book\n");
        return 1;
    }
    archiveBytes = QFileInfo(folder.filePath(QStringLiteral("shu.jar"))).size();
    CSendToPhoneDlg dialog(folder.path(), QStringLiteral("shu"), true);
    dialog.resize(700, 700);
    dialog.show();
    auto* address = dialog.findChild<QComboBox*>(QStringLiteral("address"));
    address->setCurrentIndex(address->findData(QStringLiteral("127.0.0.1")));
    if (!dialog.StartServing()) {
        std::fprintf(stderr, "cannot serve\n");
        return 1;
    }
    QUrl archive;
    const QString files = dialog.findChild<QPlainTextEdit*>(QStringLiteral("files"))->toPlainText();
    for (const QString& line : files.split(QLatin1Char('\n')))
        if (line.endsWith(QStringLiteral(".jar")))
            archive = QUrl(line.trimmed());
    const quint16 port = quint16(archive.port());
    const QByteArray path = archive.path(QUrl::FullyEncoded).toUtf8();

    // Painted once before: the first paint lays the dialog out and loads
    // its fonts.
    dialog.repaint();
    app.processEvents();
    QElapsedTimer timer;
    std::atomic<int> finished{0};
    std::atomic<qint64> received{0};
    std::atomic<int> failed{0};
    std::thread clients([&] {
        RunClients(port, path, rounds, received, failed);
        finished = 1;
    });
    timer.start();
    const Frames busy = MeasureFrames(&dialog, [&] { return finished.load() != 0; });
    const double busyMs = timer.elapsed();
    clients.join();
    timer.restart();
    const Frames idle = MeasureFrames(&dialog, [&] { return timer.elapsed() >= busyMs; });

    std::printf("%d rounds of %d clients fetching %d KB: %.0f ms, %.1f MB sent, %d failed\n",
                rounds, kClients, int(archiveBytes / 1024), busyMs, received.load() / 1048576.0,
                failed.load());
    std::printf("frames while serving: %d, worst %.1f ms, 99th percentile %.1f ms\n", busy.count,
                busy.worstMs, busy.p99Ms);
    std::printf("frames idle:          %d, worst %.1f ms, 99th percentile %.1f ms\n", idle.count,
                idle.worstMs, idle.p99Ms);
    std::printf("worst frame serving / idle: %.2f; aim: every frame within %.0f ms: %s\n",
                busy.worstMs / std::max(idle.worstMs, 0.001), kAimMs,
                busy.worstMs <= kAimMs && failed == 0 ? "met" : "NOT MET");
    return 0;
}
