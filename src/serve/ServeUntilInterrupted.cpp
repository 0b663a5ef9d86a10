/*
 * Brings the server up in stages and then waits: the listen text is parsed, the packages are read,
 * the server takes them over and starts, and only after that are the links and their QR codes
 * printed. A failure at one of these stages ends the run before a link is shown. Control then
 * stays in a local event loop until a timer finds that an interrupt was noted.
 */
#include "ServeUntilInterrupted.h"

#include "ControlCharacters.h"
#include "Interrupt.h"
#include "LocalAddresses.h"
#include "PackageServer.h"
#include "QrCode.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

namespace {

// The text goes in as an argument, not as the format, so a percent sign in a path or log line is
// printed as it stands.
void PrintError(const QString& text) {
    std::fprintf(stderr, "%s\n", controlcharacters::Escaped(text, true).toUtf8().constData());
}

// The code is built from the same encoded bytes as the printed line, so scanning and typing lead
// to one address. A text too long for a code still gets its line.
void PrintLink(const QString& what, const QUrl& url, bool colours) {
    const QByteArray encoded = url.toEncoded();
    std::printf("%s %s\n", what.toUtf8().constData(), encoded.constData());
    const CQrCode code(encoded);
    if (code.IsValid())
        std::printf("%s", code.TerminalText(colours).toUtf8().constData());
}

} // namespace

int ServeUntilInterrupted(const QString& folder, const QString& fileName, const QString& listen) {
    QHostAddress address;
    quint16 port = 0;
    QString error;
    if (!localaddresses::ParseListen(listen, &address, &port, &error)) {
        PrintError(error);
        return 1;
    }
    std::vector<ServedPackage> packages = servedpackages::Read(folder, fileName, &error);
    if (packages.empty()) {
        PrintError(QCoreApplication::translate("ServeUntilInterrupted", "无法发送: ") + error);
        return 1;
    }
    CPackageServer server(std::move(packages));
    if (!server.Start(address, port, &error)) {
        PrintError(error);
        return 1;
    }
    QObject::connect(&server, &CPackageServer::Logged, [](const QString& line) {
        PrintError(line);
        std::fflush(stderr);
    });
    // Colours are used only when standard output is a terminal; a file or pipe gets plain blocks.
    const bool colours = ::isatty(STDOUT_FILENO);
    for (const CPackageServer::Links& links : server.Addresses()) {
        std::printf("%s\n", controlcharacters::Escaped(links.bookName).toUtf8().constData());
        PrintLink(
            QCoreApplication::translate("ServeUntilInterrupted", "描述文件(.jad，手机浏览器打开):"),
            links.descriptor, colours);
        PrintLink(QCoreApplication::translate("ServeUntilInterrupted",
                                              "程序包(.jar，Android 上的 J2ME 模拟器打开):"),
                  links.archive, colours);
    }
    std::printf("%s\n",
                QCoreApplication::translate("ServeUntilInterrupted", "正在发送，按 Ctrl-C 停止")
                    .toUtf8()
                    .constData());
    // Output to a file or pipe is buffered, so without this flush the links could stay unseen
    // while the loop runs.
    std::fflush(stdout);
    QEventLoop loop;
    QTimer poll;
    // The loop is ended from its own timer, which looks every 50 ms, so stopping takes about that
    // long at most.
    QObject::connect(&poll, &QTimer::timeout, &loop, [&loop] {
        if (InterruptSignal())
            loop.quit();
    });
    poll.start(50);
    loop.exec();
    PrintError(QCoreApplication::translate("ServeUntilInterrupted", "已停止发送"));
    return 0;
}
