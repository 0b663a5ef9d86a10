// The package server through real sockets on the loopback address: what a
// phone, an emulator and a hostile client get; the packages it finds in a
// folder; vellix-make --serve.

#include "BookValues.h"
#include "GuardedTcpServer.h"
#include "ListenText.h"
#include "LocalAddresses.h"
#include "PackageServer.h"
#include "QrCode.h"
#include "ServedPackages.h"
#include "MakeTold.h"
#include "TestSupport.h"
#include "VolumeMake.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>

#include <csignal>
#include <memory>
#include <sys/socket.h>

namespace {

struct Reply {
    bool closed = false; // the server closed the connection
    int status = 0;
    QMap<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;
    QByteArray raw;
};

// Sends raw bytes and reads until the server closes (every answer does) or
// the time is up; the server runs in this thread, so the wait runs events.
Reply Exchange(quint16 port, const QByteArray& request, int waitMs = 5000) {
    QTcpSocket socket;
    Reply reply;
    QObject::connect(&socket, &QTcpSocket::connected, [&] { socket.write(request); });
    QObject::connect(&socket, &QTcpSocket::readyRead, [&] { reply.raw += socket.readAll(); });
    socket.connectToHost(QHostAddress::LocalHost, port);
    // Whether it closed is told by reply.closed below.
    static_cast<void>(QTest::qWaitFor(
        [&socket] { return socket.state() == QAbstractSocket::UnconnectedState; }, waitMs));
    reply.raw += socket.readAll();
    reply.closed = socket.state() == QAbstractSocket::UnconnectedState;
    const qsizetype end = reply.raw.indexOf("\r\n\r\n");
    if (end < 0)
        return reply;
    const QList<QByteArray> lines = reply.raw.left(end).split('\n');
    reply.status = lines.first().split(' ').value(1).toInt();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        reply.headers.insert(lines[i].left(colon).trimmed().toLower(),
                             lines[i].mid(colon + 1).trimmed());
    }
    reply.body = reply.raw.mid(end + 4);
    return reply;
}

QByteArray RandomBytes(int size, quint32 seed) {
    QRandomGenerator random(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& c : bytes)
        c = char(random.bounded(256));
    return bytes;
}

ServedPackage Package(const QString& fileName, int archiveBytes, quint32 seed) {
    ServedPackage package;
    package.fileName = fileName;
    package.bookName = fileName;
    package.archive = RandomBytes(archiveBytes, seed);
    package.descriptor = QStringLiteral("MIDlet-Name: %1\n"
                                        "MIDlet-Jar-Size: %2\n"
                                        "MIDlet-Jar-URL:%1.jar\n"
                                        "MIDlet-Vendor: v\n")
                             .arg(fileName)
                             .arg(archiveBytes)
                             .toUtf8();
    return package;
}

} // namespace

class TestServe : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void answers_data();
    void answers();
    void descriptorPointsAtTheServedArchive();
    void installReportInWords_data();
    void installReportInWords();
    void hostileClientsAreCut_data();
    void hostileClientsAreCut();
    void manyClientsAtOnce();
    void connectionsBeyondTheLimitRefused();
    void stoppedServerListensNoMore();
    void packagesInFolder_data();
    void packagesInFolder();
    void listenAddress_data();
    void listenAddress();
    void halfClosedClientGetsItsAnswer();
    void anyAddressNamesARealOne_data();
    void anyAddressNamesARealOne();
    void qrCodeDrawnForTerminal();
    void commandLineServes();

private:
    // Requests with %T for the token, sent raw.
    QByteArray Request(QByteArray text) const {
        return text.replace("%T", m_token).replace("%P", QByteArray::number(m_port));
    }

    std::vector<ServedPackage> m_packages;
    std::unique_ptr<CPackageServer> m_server;
    std::unique_ptr<QSignalSpy> m_log;
    QByteArray m_token;
    quint16 m_port = 0;
};

void TestServe::init() {
    m_packages = {Package(QStringLiteral("shu_1"), 300000, 1),
                  Package(QStringLiteral("shu_2"), 1000, 2)};
    CGuardedTcpServer::Limits limits;
    limits.requestMs = 500;
    limits.idleMs = 500;
    limits.maxConnections = 40;
    m_server = std::make_unique<CPackageServer>(m_packages, limits);
    m_log = std::make_unique<QSignalSpy>(m_server.get(), &CPackageServer::Logged);
    QString error;
    QVERIFY2(m_server->Start(QHostAddress::LocalHost, 0, &error), qPrintable(error));
    const QUrl url = m_server->Addresses().front().archive;
    m_port = quint16(url.port());
    m_token = url.path().section(QLatin1Char('/'), 1, 1).toLatin1();
    QCOMPARE(m_token.size(), 16);
}

void TestServe::cleanup() {
    m_log.reset();
    m_server.reset();
}

void TestServe::answers_data() {
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("type");
    // Of the first archive: first byte and length; -1 for a body that is
    // not the archive (and must hold none of it).
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("length");
    QTest::addColumn<QByteArray>("contentRange");

    const QByteArray jar = "application/java-archive";
    const QByteArray text = "text/plain; charset=utf-8";
    QTest::newRow("archive") << QByteArray("GET /%T/shu_1.jar HTTP/1.1\r\nHost: x\r\n\r\n") << 200
                             << jar << 0 << 300000 << QByteArray();
    QTest::newRow("head") << QByteArray("HEAD /%T/shu_1.jar HTTP/1.1\r\n\r\n") << 200 << jar << 0
                          << 0 << QByteArray();
    QTest::newRow("range") << QByteArray("GET /%T/shu_1.jar HTTP/1.1\r\nRange: bytes=10-19\r\n\r\n")
                           << 206 << jar << 10 << 10 << QByteArray("bytes 10-19/300000");
    QTest::newRow("range open-ended")
        << QByteArray("GET /%T/shu_1.jar HTTP/1.1\r\nRange: bytes=299990-\r\n\r\n") << 206 << jar
        << 299990 << 10 << QByteArray("bytes 299990-299999/300000");
    QTest::newRow("range last bytes")
        << QByteArray("GET /%T/shu_1.jar HTTP/1.1\r\nRange: bytes=-5\r\n\r\n") << 206 << jar
        << 299995 << 5 << QByteArray("bytes 299995-299999/300000");
    QTest::newRow("range past the end cut")
        << QByteArray("GET /%T/shu_1.jar HTTP/1.1\r\nRange: bytes=299999-400000\r\n\r\n") << 206
        << jar << 299999 << 1 << QByteArray("bytes 299999-299999/300000");
    QTest::newRow("range out of the file")
        << QByteArray("GET /%T/shu_1.jar HTTP/1.1\r\nRange: bytes=300000-\r\n\r\n") << 416 << text
        << -1 << 0 << QByteArray("bytes */300000");
    QTest::newRow("range start beyond 64 bits")
        << QByteArray("GET /%T/shu_1.jar HTTP/1.1\r\nRange: bytes=99999999999999999999-\r\n\r\n")
        << 416 << text << -1 << 0 << QByteArray("bytes */300000");
    QTest::newRow("range end beyond 64 bits: to the end")
        << QByteArray(
               "GET /%T/shu_1.jar HTTP/1.1\r\nRange: bytes=299990-99999999999999999999\r\n\r\n")
        << 206 << jar << 299990 << 10 << QByteArray("bytes 299990-299999/300000");
    // The first answer says the connection closes: the second request is
    // not answered, and nothing of it lands in the first body.
    QTest::newRow("pipelined: the first answered whole")
        << QByteArray("GET /%T/shu_1.jar HTTP/1.1\r\n\r\nGET /%T/shu_1.jar HTTP/1.1\r\n\r\n") << 200
        << jar << 0 << 300000 << QByteArray();
    QTest::newRow("pipelined after a refusal")
        << QByteArray("GET /%T/nothing HTTP/1.1\r\n\r\nGET /%T/shu_1.jar HTTP/1.1\r\n\r\n") << 404
        << text << -1 << 0 << QByteArray();
    QTest::newRow("several ranges: whole file")
        << QByteArray("GET /%T/shu_1.jar HTTP/1.1\r\nRange: bytes=0-1,5-6\r\n\r\n") << 200 << jar
        << 0 << 300000 << QByteArray();
    QTest::newRow("unreadable range: whole file")
        << QByteArray("GET /%T/shu_1.jar HTTP/1.1\r\nRange: lines=1-2\r\n\r\n") << 200 << jar << 0
        << 300000 << QByteArray();
    QTest::newRow("wrong token") << QByteArray("GET /0123456789abcdef/shu_1.jar HTTP/1.1\r\n\r\n")
                                 << 404 << text << -1 << 0 << QByteArray();
    QTest::newRow("no token") << QByteArray("GET /shu_1.jar HTTP/1.1\r\n\r\n") << 404 << text << -1
                              << 0 << QByteArray();
    QTest::newRow("no listing") << QByteArray("GET /%T/ HTTP/1.1\r\n\r\n") << 404 << text << -1 << 0
                                << QByteArray();
    QTest::newRow("root") << QByteArray("GET / HTTP/1.1\r\n\r\n") << 404 << text << -1 << 0
                          << QByteArray();
    QTest::newRow("dot dot") << QByteArray("GET /%T/../%T/shu_1.jar HTTP/1.1\r\n\r\n") << 404
                             << text << -1 << 0 << QByteArray();
    QTest::newRow("encoded dot dot")
        << QByteArray("GET /%T/%2e%2e/%2E%2E/etc/passwd HTTP/1.1\r\n\r\n") << 404 << text << -1 << 0
        << QByteArray();
    QTest::newRow("absolute path")
        << QByteArray("GET /etc/passwd HTTP/1.1\r\n\r\n") << 404 << text << -1 << 0 << QByteArray();
    QTest::newRow("absolute URL") << QByteArray(
                                         "GET http://127.0.0.1:%P/etc/passwd HTTP/1.1\r\n\r\n")
                                  << 404 << text << -1 << 0 << QByteArray();
    QTest::newRow("source folder path")
        << QByteArray("GET /%T/..%2f..%2fshu_1.jar HTTP/1.1\r\n\r\n") << 404 << text << -1 << 0
        << QByteArray();
    QTest::newRow("delete") << QByteArray("DELETE /%T/shu_1.jar HTTP/1.1\r\n\r\n") << 405 << text
                            << -1 << 0 << QByteArray();
    QTest::newRow("put elsewhere") << QByteArray("PUT /x HTTP/1.1\r\nContent-Length: 1\r\n\r\nx")
                                   << 405 << text << -1 << 0 << QByteArray();
    QTest::newRow("unknown method") << QByteArray("BREW /%T/shu_1.jar HTTP/1.1\r\n\r\n") << 405
                                    << text << -1 << 0 << QByteArray();
    QTest::newRow("post to archive")
        << QByteArray("POST /%T/shu_1.jar HTTP/1.1\r\nContent-Length: 3\r\n\r\n900") << 405 << text
        << -1 << 0 << QByteArray();
    QTest::newRow("get of report") << QByteArray("GET /%T/shu_1.report HTTP/1.1\r\n\r\n") << 405
                                   << text << -1 << 0 << QByteArray();
}

void TestServe::answers() {
    QFETCH(QByteArray, request);
    QFETCH(int, status);
    QFETCH(QByteArray, type);
    QFETCH(int, first);
    QFETCH(int, length);
    QFETCH(QByteArray, contentRange);
    const Reply reply = Exchange(m_port, Request(request));
    QVERIFY(reply.closed);
    QCOMPARE(reply.status, status);
    QCOMPARE(reply.headers.value("content-type"), type);
    QCOMPARE(reply.headers.value("content-range"), contentRange);
    const bool head = request.startsWith("HEAD");
    if (first >= 0) {
        QCOMPARE(reply.headers.value("content-length").toInt(), head ? 300000 : length);
        QCOMPARE(reply.body, m_packages[0].archive.mid(first, length));
    } else {
        QCOMPARE(reply.headers.value("content-length").toInt(), reply.body.size());
        QVERIFY(reply.body.size() < 100);
        QVERIFY(!reply.raw.contains(m_packages[0].archive.left(8)));
    }
    if (status == 405)
        QVERIFY(!reply.headers.value("allow").isEmpty());
}

void TestServe::descriptorPointsAtTheServedArchive() {
    const Reply reply = Exchange(m_port, Request("GET /%T/shu_2.jad HTTP/1.1\r\n\r\n"));
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.headers.value("content-type"),
             QByteArray("text/vnd.sun.j2me.app-descriptor; charset=utf-8"));
    QCOMPARE(reply.headers.value("content-length").toInt(), reply.body.size());
    const QByteArray base = "http://127.0.0.1:" + QByteArray::number(m_port) + '/' + m_token;
    QCOMPARE(reply.body, "MIDlet-Name: shu_2\n"
                         "MIDlet-Jar-Size: 1000\n"
                         "MIDlet-Jar-URL: " +
                             base +
                             "/shu_2.jar\n"
                             "MIDlet-Install-Notify: " +
                             base +
                             "/shu_2.report\n"
                             "MIDlet-Vendor: v\n");
    QCOMPARE(m_server->Addresses().at(1).archive.toEncoded(), base + "/shu_2.jar");
    // The absolute URL fetches the archive the descriptor gives the size of.
    const Reply archive = Exchange(m_port, "GET " + base + "/shu_2.jar HTTP/1.1\r\n\r\n");
    QCOMPARE(archive.status, 200);
    QCOMPARE(archive.body, m_packages[1].archive);
}

void TestServe::installReportInWords_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("logged");
    QTest::newRow("success") << QByteArray("900 Success") << QStringLiteral("900 安装成功");
    QTest::newRow("memory") << QByteArray("901 Insufficient Memory\r\n")
                            << QStringLiteral("901 手机存储空间不足");
    QTest::newRow("size") << QByteArray("904 JAR Size Mismatch")
                          << QStringLiteral("904 JAR 的大小");
    QTest::newRow("descriptor") << QByteArray("906") << QStringLiteral("906 描述文件无效");
    QTest::newRow("unknown") << QByteArray("999 \x1b[2J what")
                             << QStringLiteral("无法识别的安装报告: \"999 \\x1B[2J what\"");
}

void TestServe::installReportInWords() {
    QFETCH(QByteArray, body);
    QFETCH(QString, logged);
    const Reply reply =
        Exchange(m_port, Request("POST /%T/shu_2.report HTTP/1.1\r\nContent-Length: " +
                                 QByteArray::number(body.size()) + "\r\n\r\n" + body));
    QCOMPARE(reply.status, 200);
    QTRY_COMPARE(m_log->size(), 1);
    const QString line = m_log->at(0).at(0).toString();
    QVERIFY2(line.contains(QStringLiteral("shu_2 的安装报告: ") + logged), qPrintable(line));
}

void TestServe::hostileClientsAreCut_data() {
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QString>("logged");
    QTest::newRow("over-long URL") << "GET /" + QByteArray(100000, 'a') + " HTTP/1.1\r\n\r\n"
                                   << QStringLiteral("请求超过 65536 字节");
    QTest::newRow("endless headers")
        << "GET / HTTP/1.1\r\n" + QByteArray(70000, 'h') << QStringLiteral("请求超过 65536 字节");
    QTest::newRow("large body") << QByteArray("POST /%T/shu_1.report HTTP/1.1\r\n"
                                              "Content-Length: 10000000\r\n\r\n") +
                                       QByteArray(200000, '9')
                                << QStringLiteral("请求超过 65536 字节");
    QTest::newRow("never finishes") << QByteArray("GET /%T/shu_1.jar HTTP/1.1\r\nHost:")
                                    << QStringLiteral("没有在 0.5 秒内发完请求");
    QTest::newRow("says nothing") << QByteArray() << QStringLiteral("没有在 0.5 秒内发完请求");
}

void TestServe::hostileClientsAreCut() {
    QFETCH(QByteArray, request);
    QFETCH(QString, logged);
    QElapsedTimer timer;
    timer.start();
    const Reply reply = Exchange(m_port, Request(request));
    QVERIFY(reply.closed);
    QVERIFY(timer.elapsed() < 3000);
    QCOMPARE(reply.raw, QByteArray());
    QTRY_VERIFY(!m_log->isEmpty());
    const QString line = m_log->at(0).at(0).toString();
    QVERIFY2(line.contains(logged), qPrintable(line));
    // The server still answers.
    QCOMPARE(Exchange(m_port, Request("GET /%T/shu_2.jar HTTP/1.1\r\n\r\n")).body,
             m_packages[1].archive);
}

void TestServe::manyClientsAtOnce() {
    constexpr int kClients = 30;
    std::vector<std::unique_ptr<QTcpSocket>> sockets;
    std::vector<QByteArray> received(kClients);
    for (int i = 0; i < kClients; ++i) {
        auto socket = std::make_unique<QTcpSocket>();
        QTcpSocket* raw = socket.get();
        QByteArray* into = &received[size_t(i)];
        connect(raw, &QTcpSocket::readyRead, raw, [raw, into] { *into += raw->readAll(); });
        raw->connectToHost(QHostAddress::LocalHost, m_port);
        raw->write(Request("GET /%T/shu_1.jar HTTP/1.1\r\n\r\n"));
        sockets.push_back(std::move(socket));
    }
    QTRY_VERIFY_WITH_TIMEOUT(
        std::all_of(sockets.begin(), sockets.end(),
                    [](const auto& s) { return s->state() == QAbstractSocket::UnconnectedState; }),
        20000);
    for (const QByteArray& reply : received) {
        QVERIFY(reply.startsWith("HTTP/1.1 200"));
        QCOMPARE(reply.mid(reply.indexOf("\r\n\r\n") + 4), m_packages[0].archive);
    }
    QTRY_COMPARE(m_log->size(), kClients);
    QVERIFY(m_log->at(0).at(0).toString().contains(QStringLiteral("已发送 300000 字节")));
}

void TestServe::connectionsBeyondTheLimitRefused() {
    std::vector<std::unique_ptr<QTcpSocket>> idle;
    for (int i = 0; i < 40; ++i) {
        idle.push_back(std::make_unique<QTcpSocket>());
        idle.back()->connectToHost(QHostAddress::LocalHost, m_port);
        QVERIFY(idle.back()->waitForConnected(2000));
    }
    // The server has taken them all before one more comes.
    const auto* listener = m_server->findChild<CGuardedTcpServer*>();
    QVERIFY(listener);
    QTRY_COMPARE(listener->ConnectionCount(), 40);
    const Reply refused = Exchange(m_port, Request("GET /%T/shu_2.jar HTTP/1.1\r\n\r\n"));
    QVERIFY(refused.closed);
    QCOMPARE(refused.raw, QByteArray());
    QTRY_VERIFY(!m_log->isEmpty());
    QVERIFY(m_log->last().at(0).toString().contains(QStringLiteral("超过 40 个")));
    // The idle ones are cut in time; then others are served again.
    QTRY_VERIFY(std::all_of(idle.begin(), idle.end(), [](const auto& s) {
        return s->state() == QAbstractSocket::UnconnectedState;
    }));
    QCOMPARE(Exchange(m_port, Request("GET /%T/shu_2.jar HTTP/1.1\r\n\r\n")).body,
             m_packages[1].archive);
}

void TestServe::stoppedServerListensNoMore() {
    QTcpSocket open;
    open.connectToHost(QHostAddress::LocalHost, m_port);
    QVERIFY(open.waitForConnected(2000));
    m_server.reset();
    QTRY_COMPARE(open.state(), QAbstractSocket::UnconnectedState);
    QTcpSocket later;
    later.connectToHost(QHostAddress::LocalHost, m_port);
    QVERIFY(!later.waitForConnected(1000));
}

void TestServe::packagesInFolder_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QStringList>("served");
    QTest::addColumn<QString>("error");
    QTest::newRow("one package") << "whole" << QStringList{"shu"} << QString();
    QTest::newRow("volumes") << "volumes" << QStringList{"shu_1", "shu_2", "shu_3"} << QString();
    QTest::newRow("volumes newer than the whole")
        << "whole,volumes" << QStringList{"shu_1", "shu_2", "shu_3"} << QString();
    QTest::newRow("whole newer than the volumes")
        << "volumes,whole" << QStringList{"shu"} << QString();
    QTest::newRow("nothing made") << "" << QStringList() << QStringLiteral("没有 ");
    QTest::newRow("not ours") << "foreign" << QStringList()
                              << QStringLiteral("不是 Vellix 制作的包");
    QTest::newRow("descriptor of another size")
        << "whole,size" << QStringList() << QStringLiteral("不符，请重新制作");
}

void TestServe::packagesInFolder() {
    QFETCH(QString, setup);
    QFETCH(QStringList, served);
    QFETCH(QString, error);
    WorkingFolder folder;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    QDir().mkdir(QStringLiteral("out"));
    const QString out = QDir(QStringLiteral("out")).absolutePath();
    MessageRecorder messages;
    for (const QString& step : setup.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // What earlier steps made is made a minute older, so that the sets
        // have modification times apart without waiting for the clock.
        for (const QFileInfo& made : QDir(out).entryInfoList(QDir::Files)) {
            QFile file(made.absoluteFilePath());
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(made.lastModified().addSecs(-60),
                                     QFileDevice::FileModificationTime));
        }
        if (step == QLatin1String("whole")) {
            QVERIFY(Told(MakeBookInFolder(ShuValues(), RandomBook(2, 100), QStringLiteral("ebook.jar"),
                                     out, 0)));
        } else if (step == QLatin1String("volumes")) {
            QVERIFY(Told(MakeBookInFolder(ShuValues(), RandomBook(12, 6000), QStringLiteral("ebook.jar"),
                                     out, 64)));
        } else if (step == QLatin1String("foreign")) {
            WriteFileBytes(out + QStringLiteral("/shu.jad"), "MIDlet-Name: x\n");
            WriteFileBytes(out + QStringLiteral("/shu.jar"), "PK");
        } else if (step == QLatin1String("size")) {
            QByteArray jad = ReadFileBytes(out + QStringLiteral("/shu.jad"));
            jad.replace("MIDlet-Jar-Size: ", "MIDlet-Jar-Size: 1");
            WriteFileBytes(out + QStringLiteral("/shu.jad"), jad);
        }
    }
    QString why;
    const std::vector<ServedPackage> packages =
        servedpackages::Read(out, QStringLiteral("shu"), &why);
    QStringList names;
    for (const ServedPackage& package : packages) {
        names << package.fileName;
        QCOMPARE(package.archive, ReadFileBytes(out + '/' + package.fileName + ".jar"));
        QCOMPARE(package.descriptor, ReadFileBytes(out + '/' + package.fileName + ".jad"));
    }
    QCOMPARE(names, served);
    QVERIFY2(why.contains(error), qPrintable(why));
    if (served.size() == 3)
        QCOMPARE(packages[1].bookName, QStringLiteral("书 (2/3)"));
}

void TestServe::listenAddress_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("address"); // empty: the first local address
    QTest::addColumn<int>("port");        // -1: refused
    QTest::newRow("port") << "8080" << QString() << 8080;
    QTest::newRow("free port") << "127.0.0.1:0"
                               << "127.0.0.1" << 0;
    QTest::newRow("IPv6") << "[::1]:80"
                          << "::1" << 80;
    QTest::newRow("host name") << "phone:80" << QString() << -1;
    QTest::newRow("port too large") << "70000" << QString() << -1;
    QTest::newRow("no port") << "127.0.0.1:" << QString() << -1;
    QTest::newRow("IPv6 with its interface") << "[fe80::1%lo]:80"
                                             << "fe80::1%lo" << 80;
    QTest::newRow("IPv4 cut short") << "127.1:80" << QString() << -1;
    QTest::newRow("IPv6 without brackets") << "::1:80"
                                           << "::1" << 80;
    QTest::newRow("blank") << " 127.0.0.1:80" << QString() << -1;
    QTest::newRow("full-width digits")
        << QStringLiteral("\uFF11\uFF12\uFF17.0.0.1:80") << QString() << -1;
}

void TestServe::listenAddress() {
    QFETCH(QString, text);
    QFETCH(QString, address);
    QFETCH(int, port);
    QHostAddress parsed;
    quint16 parsedPort = 0;
    QString error;
    const bool ok = localaddresses::ParseListen(text, &parsed, &parsedPort, &error);
    QCOMPARE(ok, port >= 0);
    // vellix-make's check before a make takes what the serving takes.
    QString host, splitError;
    quint16 splitPort = 0;
    QCOMPARE(listentext::Split(text, &host, &splitPort, &splitError), ok);
    if (!ok) {
        QVERIFY(!error.isEmpty());
        return;
    }
    QCOMPARE(parsedPort, quint16(port));
    QCOMPARE(parsed,
             address.isEmpty() ? localaddresses::List().front().address : QHostAddress(address));
    // Loopback is always offered, last.
    QVERIFY(localaddresses::List().back().address.isLoopback());
}

// A client that ends its side of the connection once its request is sent
// (shutdown(SHUT_WR)) still gets the whole answer.
void TestServe::halfClosedClientGetsItsAnswer() {
    QTcpSocket socket;
    QByteArray raw;
    const QByteArray request = Request("GET /%T/shu_1.jar HTTP/1.1\r\n\r\n");
    connect(&socket, &QTcpSocket::connected, this, [&] { socket.write(request); });
    connect(&socket, &QTcpSocket::bytesWritten, this, [&] {
        if (socket.bytesToWrite() == 0)
            QCOMPARE(::shutdown(int(socket.socketDescriptor()), SHUT_WR), 0);
    });
    connect(&socket, &QTcpSocket::readyRead, this, [&] { raw += socket.readAll(); });
    QSignalSpy closed(&socket, &QTcpSocket::disconnected);
    socket.connectToHost(QHostAddress::LocalHost, m_port);
    QVERIFY(closed.wait(10000));
    raw += socket.readAll();
    QVERIFY2(raw.startsWith("HTTP/1.1 200"), raw.left(200).constData());
    QVERIFY(raw.endsWith(m_packages[0].archive));
    QCOMPARE(raw.size() - raw.indexOf("\r\n\r\n") - 4, m_packages[0].archive.size());
}

void TestServe::anyAddressNamesARealOne_data() {
    QTest::addColumn<QString>("listen");
    QTest::addColumn<QString>("connectTo");
    QTest::addColumn<QByteArray>("host"); // as the descriptor names it
    QTest::newRow("0.0.0.0") << "0.0.0.0"
                             << "127.0.0.1" << QByteArray("127.0.0.1");
    QTest::newRow(":: over IPv6") << "::"
                                  << "::1" << QByteArray("[::1]");
}

// Listening on every address, the descriptor a client fetches names the
// address its request came to, and the links name this machine's first
// address, never the wildcard.
void TestServe::anyAddressNamesARealOne() {
    QFETCH(QString, listen);
    QFETCH(QString, connectTo);
    QFETCH(QByteArray, host);
    CPackageServer server(m_packages);
    QString error;
    if (!server.Start(QHostAddress(listen), 0, &error))
        QSKIP(qPrintable(error));
    const quint16 port = quint16(server.Addresses().front().archive.port());
    const QString first = localaddresses::HostForUrl(localaddresses::List().front().address);
    QCOMPARE(server.Addresses().front().archive.host(QUrl::FullyEncoded),
             QUrl(QStringLiteral("http://%1/").arg(first)).host(QUrl::FullyEncoded));

    QTcpSocket socket;
    QByteArray raw;
    const QByteArray path = server.Addresses().front().descriptor.path().toLatin1();
    connect(&socket, &QTcpSocket::connected, this,
            [&] { socket.write("GET " + path + " HTTP/1.1\r\n\r\n"); });
    connect(&socket, &QTcpSocket::readyRead, this, [&] { raw += socket.readAll(); });
    QSignalSpy closed(&socket, &QTcpSocket::disconnected);
    socket.connectToHost(QHostAddress(connectTo), port);
    QVERIFY(closed.wait(10000));
    raw += socket.readAll();
    QVERIFY2(raw.contains("MIDlet-Jar-URL: http://" + host + ':' + QByteArray::number(port) + '/'),
             raw.constData());
    QVERIFY(!raw.contains("0.0.0.0") && !raw.contains("[::]"));
}

void TestServe::qrCodeDrawnForTerminal() {
    const CQrCode code("http://192.168.100.200:65535/0123456789abcdef/shu_12.jad");
    QVERIFY(code.IsValid());
    const int side = code.Size() + 2 * CQrCode::kQuietZone;
    const QStringList lines = code.TerminalText(false).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), (side + 1) / 2);
    // Every module is drawn: the top half of each character is row 2n, the
    // bottom half row 2n+1.
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const QChar c = lines[y / 2].at(x);
            const bool drawn = c == QChar(0x2588) || c == QChar(y % 2 ? 0x2584 : 0x2580);
            const int mx = x - CQrCode::kQuietZone, my = y - CQrCode::kQuietZone;
            const bool dark =
                mx >= 0 && my >= 0 && mx < code.Size() && my < code.Size() && code.IsDark(mx, my);
            QCOMPARE(drawn, dark);
        }
    }
    // The finder pattern's corner.
    QVERIFY(code.IsDark(0, 0) && code.IsDark(6, 6) && !code.IsDark(1, 1));
    QVERIFY(!CQrCode(QByteArray(4000, 'a')).IsValid());
}

void TestServe::commandLineServes() {
    WorkingFolder folder;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    WriteFileBytes(folder.filePath(QStringLiteral("a.txt")), "第一章\n你好\n");
    QProcess make;
    make.start(QStringLiteral(VELLIX_MAKE),
               {QStringLiteral("--book-name"), QStringLiteral("书"), QStringLiteral("--file-name"),
                QStringLiteral("shu"), QStringLiteral("--serve"), QStringLiteral("127.0.0.1:0"),
                QStringLiteral("a.txt")});
    QVERIFY(make.waitForStarted());
    QByteArray out;
    QRegularExpression url(QStringLiteral("http://127\\.0\\.0\\.1:(\\d+)(/\\S+\\.jar)"));
    QRegularExpressionMatch match;
    QElapsedTimer timer;
    timer.start();
    while (!(match = url.match(QString::fromUtf8(out))).hasMatch() && !timer.hasExpired(60000) &&
           make.state() == QProcess::Running) {
        make.waitForReadyRead(100);
        out += make.readAllStandardOutput();
    }
    QVERIFY2(match.hasMatch(), out.constData());
    QVERIFY(out.contains("\u2580") || out.contains("\u2584"));
    const Reply reply = Exchange(quint16(match.captured(1).toInt()),
                                 "GET " + match.captured(2).toUtf8() + " HTTP/1.1\r\n\r\n");
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.body, ReadFileBytes(folder.filePath(QStringLiteral("shu.jar"))));
    ::kill(pid_t(make.processId()), SIGINT);
    QVERIFY(make.waitForFinished(2000));
    QCOMPARE(make.exitStatus(), QProcess::NormalExit);
    QCOMPARE(make.exitCode(), 0);
    const QByteArray log = make.readAllStandardError();
    QVERIFY2(log.contains("200 已发送"), log.constData());
}

QTEST_GUILESS_MAIN(TestServe)
#include "tst_serve.moc"
