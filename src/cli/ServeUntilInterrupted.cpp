/*
 * Serves finished packages over the network until a signal is noted. The listen text is parsed
 * first, then the packages are read and moved into the server, the addresses are printed, and an
 * event loop runs until a timer sees the signal. Addresses go to standard output, while errors,
 * skipped packages and the log go to standard error, so the two can be redirected apart.
 */
#include "ServeUntilInterrupted.h"

#include "ControlCharacters.h"
#include "Interrupt.h"
#include "ListenWords.h"
#include "LocalAddresses.h"
#include "PackageServer.h"
#include "QrCode.h"
#include "ServeWording.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

namespace {

void PrintError(const QString& text) {
    std::fprintf(stderr, "%s\n", controlcharacters::Escaped(text, true).toUtf8().constData());
}

// Unlike PrintError, this escapes nothing: a caller with text from a book must escape it first, as
// is done for bookName below.
void PrintLine(const QString& text) {
    std::printf("%s\n", text.toUtf8().constData());
}

} // namespace

int ServeUntilInterrupted(const QString& folder, const QString& fileName, const QString& listen) {
    QHostAddress address;
    quint16 port = 0;
    listentext::Fault fault;
    if (!localaddresses::ParseListen(listen, &address, &port, &fault)) {
        PrintError(listenwords::Fault(fault));
        return 1;
    }
    servedpackages::Problem problem;
    std::vector<servedpackages::Problem> skipped;
    // Ctrl-C ends a long read of a folder of books between two books.
    std::vector<ServedPackage> packages =
        fileName.isEmpty()
            ? servedpackages::ReadFolder(folder, &skipped, &problem,
                                         [](int, int) { return InterruptSignal() != 0; })
            : servedpackages::Read(folder, fileName, &problem);
    // Tested before the empty list: a read that was cut short may return nothing, and that must
    // end as a stop with status 0, not as a failure with 1.
    if (InterruptSignal()) {
        PrintError(QCoreApplication::translate("ServeUntilInterrupted", "已停止发送"));
        return 0;
    }
    if (packages.empty()) {
        PrintError(QCoreApplication::translate("ServeUntilInterrupted", "无法发送: %1")
                       .arg(servewording::Problem(problem)));
        return 1;
    }
    for (const servedpackages::Problem& one : skipped)
        PrintError(QCoreApplication::translate("ServeUntilInterrupted", "不发送: %1")
                       .arg(servewording::Problem(one)));
    CPackageServer server(std::move(packages));
    QString reason;
    if (!server.Start(address, port, &reason)) {
        PrintError(servewording::ListenFailed(address, port, reason));
        return 1;
    }
    QObject::connect(&server, &CPackageServer::Logged, [](const ServeEvent& event) {
        PrintError(servewording::LogLine(event));
        std::fflush(stderr);
    });
    // One code, for the install page; each file's address below it.
    const QByteArray page = server.PageAddress().toEncoded();
    PrintLine(QCoreApplication::translate("ServeUntilInterrupted",
                                          "安装页(手机浏览器打开，或扫描二维码): %1")
                  .arg(QString::fromLatin1(page)));
    // Without a valid code the address printed above still leads to the page.
    if (const CQrCode code(page); code.IsValid())
        std::printf("%s", code.TerminalText(::isatty(STDOUT_FILENO)).toUtf8().constData());
    PrintLine(QCoreApplication::translate("ServeUntilInterrupted", "在浏览器中阅读: %1")
                  .arg(QString::fromLatin1(server.ReadAddress().toEncoded())));
    for (const CPackageServer::Links& links : server.Addresses())
        PrintLine(QStringLiteral("%1\n  %2\n  %3")
                      .arg(controlcharacters::Escaped(links.bookName),
                           QString::fromLatin1(links.descriptor.toEncoded()),
                           QString::fromLatin1(links.archive.toEncoded())));
    PrintLine(QCoreApplication::translate("ServeUntilInterrupted", "正在发送，按 Ctrl-C 停止"));
    // Output to a pipe or file is buffered in blocks; without this flush the addresses could stay
    // unseen for as long as the loop runs.
    std::fflush(stdout);
    QEventLoop loop;
    QTimer poll;
    // The loop does not learn of a signal by itself, so the timer asks every 50 ms. A signal noted
    // since the check after reading is caught at the first tick.
    QObject::connect(&poll, &QTimer::timeout, &loop, [&loop] {
        if (InterruptSignal())
            loop.quit();
    });
    poll.start(50);
    loop.exec();
    PrintError(QCoreApplication::translate("ServeUntilInterrupted", "已停止发送"));
    return 0;
}
