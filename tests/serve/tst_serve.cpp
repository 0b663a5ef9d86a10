// The package server through real sockets on the loopback address: what a
// phone, an emulator and a hostile client get; the packages it finds in a
// folder; vellix-make --serve.

#include "BookValues.h"
#include "GuardedTcpServer.h"
#include "ListenText.h"
#include "LocalAddresses.h"
#include "MakeTold.h"
#include "PackageServer.h"
#include "QrCode.h"
#include "ServeWording.h"
#include "ServedPackages.h"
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
#include <QXmlStreamReader>

#include <csignal>
#include <memory>
#include <sys/socket.h>

namespace {

// The defaults stand for "no answer": when the bytes received hold no blank line, status stays 0
// and headers and body stay empty, while raw still keeps whatever came.
struct Reply {
    bool closed = false; // the server closed the connection
    int status = 0;
    // A name that is absent gives an empty value, so comparing with QByteArray() checks that a
    // header is missing or empty. A repeated name keeps its last value.
    QMap<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;
    QByteArray raw;
};

// Sends raw bytes and reads until the server closes (every answer does) or
// the time is up; the server runs in this thread, so the wait runs events.
Reply Exchange(quint16 port, const QByteArray& request, int waitMs = 5000) {
    // The request goes out only from the connected signal, so an empty one opens the connection
    // and says nothing. A connection that is refused also ends unconnected: closed is then true
    // with raw empty, just as for a client cut without an answer, and the tests tell the two apart
    // by the server's log.
    QTcpSocket socket;
    Reply reply;
    QObject::connect(&socket, &QTcpSocket::connected, [&] { socket.write(request); });
    QObject::connect(&socket, &QTcpSocket::readyRead, [&] { reply.raw += socket.readAll(); });
    // This must come before the wait: it takes the socket out of the unconnected state at once,
    // and otherwise the condition would be true before anything had been sent.
    socket.connectToHost(QHostAddress::LocalHost, port);
    // Whether it closed is told by reply.closed below.
    static_cast<void>(QTest::qWaitFor(
        [&socket] { return socket.state() == QAbstractSocket::UnconnectedState; }, waitMs));
    // Takes what is still buffered after the last readyRead; without it the end of a body could be
    // lost.
    reply.raw += socket.readAll();
    reply.closed = socket.state() == QAbstractSocket::UnconnectedState;
    const qsizetype end = reply.raw.indexOf("\r\n\r\n");
    if (end < 0)
        return reply;
    // Splitting at '\n' leaves a '\r' on the lines, which trimmed() removes from the header values
    // below.
    const QList<QByteArray> lines = reply.raw.left(end).split('\n');
    // "HTTP/1.1 206 Partial Content" gives 206 as its second word; a line without a second word
    // gives 0 instead of failing on the index.
    reply.status = lines.first().split(' ').value(1).toInt();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        reply.headers.insert(lines[i].left(colon).trimmed().toLower(),
                             lines[i].mid(colon + 1).trimmed());
    }
    // Skips the four bytes of the blank line itself, so the body can be compared byte for byte.
    reply.body = reply.raw.mid(end + 4);
    return reply;
}

// The same seed gives the same bytes, so a failure can be repeated. Bytes without a pattern also
// make a body cut at a wrong offset differ from the expected piece.
QByteArray RandomBytes(int size, quint32 seed) {
    QRandomGenerator random(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& c : bytes)
        c = char(random.bounded(256));
    return bytes;
}

// Builds a package in memory, without a make. The archive is random bytes and not a real JAR, so
// the server can read no chapters from it. The Jar-URL line is relative and has no space after its
// colon; descriptorPointsAtTheServedArchive expects it rewritten. The fixed date of 2020 lies
// after the date of 2000 that conditionalRequests sends as an older one.
ServedPackage Package(const QString& fileName, int archiveBytes, quint32 seed) {
    ServedPackage package;
    package.book = QStringLiteral("shu");
    package.fileName = fileName;
    package.bookName = fileName;
    package.modified = QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5), Qt::UTC);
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

// What a phone's browser finds on one page.
struct Page {
    QString title;
    QStringList headings;
    QStringList texts; // paragraphs without links, line breaks as '\n'
    struct Link {
        QString text;
        QString href;
        QString accessKey;
        QString before; // the paragraph's text before its links
    };
    QList<Link> links;
};

// Parses a page as XML; an error fails the test.
Page ParsePage(const QByteArray& bytes) {
    // A pull parser with one moving target: "into" points at the string that collects text at the
    // moment, and is null where text is dropped, as between paragraphs. A start tag sets the
    // target, and an end tag stores the result and moves the target on.
    Page page;
    QXmlStreamReader xml(bytes);
    QString paragraph;
    bool inParagraph = false;
    bool withLinks = false;
    QString* into = nullptr;
    QString heading;
    // One object serves all links: it is filled at the start tag, collects its text through "into"
    // and is copied into the page at the end tag.
    Page::Link link;
    while (!xml.atEnd()) {
        xml.readNext();
        const QString name = xml.name().toString();
        if (xml.isStartElement()) {
            if (name == QLatin1String("title"))
                into = &page.title;
            else if (name == QLatin1String("h3"))
                into = &heading;
            else if (name == QLatin1String("p")) {
                inParagraph = true;
                // Reset for each paragraph, since it decides both where a link takes its "before"
                // from and whether the paragraph counts as text.
                withLinks = false;
                paragraph.clear();
                into = &paragraph;
            } else if (name == QLatin1String("a")) {
                // The first link of a paragraph takes the text collected so far; later ones copy
                // it from the link before them, because the paragraph goes on collecting after a
                // link ends. In "shu (1.0 KB) <a>x</a> or <a>y</a>" both links get "shu (1.0 KB) "
                // and neither gets " or ".
                link = {QString(), xml.attributes().value(QLatin1String("href")).toString(),
                        xml.attributes().value(QLatin1String("accesskey")).toString(),
                        withLinks ? page.links.last().before : paragraph};
                // Set after the link is filled: set earlier, the first link of a paragraph would
                // look for a link before it, and on a page without links yet there is none.
                withLinks = true;
                into = &link.text;
            } else if (name == QLatin1String("br") && into) {
                *into += QLatin1Char('\n');
            }
        } else if (xml.isCharacters() && into) {
            *into += xml.text();
        } else if (xml.isEndElement()) {
            if (name == QLatin1String("a")) {
                page.links << link;
                // Text after a link belongs to the paragraph again, not to the link that has just
                // been stored.
                into = &paragraph;
            } else if (name == QLatin1String("h3")) {
                page.headings << heading;
                // The string is used again for the next h3, which would otherwise start with this
                // one's text.
                heading.clear();
                into = nullptr;
            } else if (name == QLatin1String("p")) {
                // A paragraph with links is left out of the texts, so that navigation does not mix
                // with a chapter's words when pagesOfTheBook joins them.
                if (!withLinks && inParagraph)
                    page.texts << paragraph;
                inParagraph = false;
                into = nullptr;
            } else if (name == QLatin1String("title")) {
                into = nullptr;
            }
        }
    }
    // QVERIFY cannot stand here, as it leaves with a plain return and this function returns a
    // value. The failure shows in the caller instead: pagesOfTheBook finds the empty title of the
    // empty page and stops there.
    if (xml.hasError())
        qWarning("not well-formed: %s", qPrintable(xml.errorString()));
    return xml.hasError() ? Page{} : page;
}

// Each header given must end with its own "\r\n"; the last "\r\n" here is the empty line that ends
// the request. The path is percent-encoded on the way, so requests that must arrive exactly as
// written go through Request() instead.
QByteArray GetRequest(const QString& path, const QByteArray& headers = {}) {
    return "GET " + QUrl(path).toEncoded() + " HTTP/1.1\r\n" + headers + "\r\n";
}

} // namespace

// Qt Test runs the private slots as tests. A slot with a _data partner runs once for each row,
// with init() and cleanup() around each row, so no row sees the log or the connections of another.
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
    void pagesOfTheBook_data();
    void pagesOfTheBook();
    void pageForWapBrowsers_data();
    void pageForWapBrowsers();
    void conditionalRequests_data();
    void conditionalRequests();
    void unreadableIndexStillInstalls();
    void browserLoadsThePages();

private:
    // The event carried by the i-th Logged signal, counted from 0. The index must exist, so
    // callers first wait for the log to fill.
    ServeEvent Logged(qsizetype i) const { return m_log->at(i).at(0).value<ServeEvent>(); }
    // Requests with %T for the token, sent raw.
    QByteArray Request(QByteArray text) const {
        // The _data functions run before init() has started a server, so their rows cannot know
        // the token or the port and hold %T and %P instead. Other percent signs, such as those in
        // %2e, reach the server untouched.
        return text.replace("%T", m_token).replace("%P", QByteArray::number(m_port));
    }

    // Kept beside the server as the expected content: the tests compare the bodies received with
    // these archives.
    std::vector<ServedPackage> m_packages;
    std::unique_ptr<CPackageServer> m_server;
    std::unique_ptr<QSignalSpy> m_log;
    QByteArray m_token;
    quint16 m_port = 0;
};

// Starts a new server for each test and each row. The short limits show up in other tests: 500 ms
// is the "0.5 秒" hostileClientsAreCut looks for, and 40 connections is the number
// connectionsBeyondTheLimitRefused fills, while the 30 clients of manyClientsAtOnce stay below it.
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
    // Port 0 lets the system pick a free port, so test runs side by side do not collide; the real
    // one is read back from the page's address.
    QVERIFY2(m_server->Start(QHostAddress::LocalHost, 0, &error), qPrintable(error));
    const QUrl url = m_server->PageAddress();
    m_port = quint16(url.port());
    // The path starts with a slash, so section 0 is the empty piece before it and section 1 is the
    // token: "/abc/" gives "abc".
    m_token = url.path().section(QLatin1Char('/'), 1, 1).toLatin1();
    QCOMPARE(m_token.size(), 16);
}

// The spy goes before the server it listens to. stoppedServerListensNoMore has already dropped the
// server by now, and resetting an empty pointer does nothing.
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
    // The bytes expected in the body, not the Content-Length: the HEAD row has 0 here although its
    // header must say 300000. Rows with -1 do not use it.
    QTest::addColumn<int>("length");
    // Empty means that the answer must carry no range, as for whole files and refusals other than
    // 416.
    QTest::addColumn<QByteArray>("contentRange");

    const QByteArray jar = "application/java-archive";
    const QByteArray text = "text/plain; charset=utf-8";
    QTest::newRow("archive") << QByteArray("GET /%T/shu_1.jar HTTP/1.1\r\nHost: x\r\n\r\n") << 200
                             << jar << 0 << 300000 << QByteArray();
    QTest::newRow("head") << QByteArray("HEAD /%T/shu_1.jar HTTP/1.1\r\n\r\n") << 200 << jar << 0
                          << 0 << QByteArray();
    // Both ends of a range count, so 10-19 is ten bytes.
    QTest::newRow("range") << QByteArray("GET /%T/shu_1.jar HTTP/1.1\r\nRange: bytes=10-19\r\n\r\n")
                           << 206 << jar << 10 << 10 << QByteArray("bytes 10-19/300000");
    QTest::newRow("range open-ended")
        << QByteArray("GET /%T/shu_1.jar HTTP/1.1\r\nRange: bytes=299990-\r\n\r\n") << 206 << jar
        << 299990 << 10 << QByteArray("bytes 299990-299999/300000");
    // Without a start the number is a count from the end: 300000 - 5 = 299995.
    QTest::newRow("range last bytes")
        << QByteArray("GET /%T/shu_1.jar HTTP/1.1\r\nRange: bytes=-5\r\n\r\n") << 206 << jar
        << 299995 << 5 << QByteArray("bytes 299995-299999/300000");
    // The last byte is number 299999, so an end of 400000 is pulled back to it and one byte is
    // left.
    QTest::newRow("range past the end cut")
        << QByteArray("GET /%T/shu_1.jar HTTP/1.1\r\nRange: bytes=299999-400000\r\n\r\n") << 206
        << jar << 299999 << 1 << QByteArray("bytes 299999-299999/300000");
    // 300000 is one past the last byte, the smallest start that cannot be met; the refusal still
    // tells the full size.
    QTest::newRow("range out of the file")
        << QByteArray("GET /%T/shu_1.jar HTTP/1.1\r\nRange: bytes=300000-\r\n\r\n") << 416 << text
        << -1 << 0 << QByteArray("bytes */300000");
    // The number is about 10^20, while 64 bits end near 1.8 * 10^19. A start that does not fit
    // must count as past the end, not as an unreadable range, which would send the whole file with
    // 200.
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
    // The archive asked for second must not follow the refusal; answers() looks for its first
    // bytes in everything received.
    QTest::newRow("pipelined after a refusal")
        << QByteArray("GET /%T/nothing HTTP/1.1\r\n\r\nGET /%T/shu_1.jar HTTP/1.1\r\n\r\n") << 404
        << text << -1 << 0 << QByteArray();
    // Of several ranges none is picked: the answer is the whole file with 200, not a 206 holding
    // part of what was asked.
    QTest::newRow("several ranges: whole file")
        << QByteArray("GET /%T/shu_1.jar HTTP/1.1\r\nRange: bytes=0-1,5-6\r\n\r\n") << 200 << jar
        << 0 << 300000 << QByteArray();
    QTest::newRow("unreadable range: whole file")
        << QByteArray("GET /%T/shu_1.jar HTTP/1.1\r\nRange: lines=1-2\r\n\r\n") << 200 << jar << 0
        << 300000 << QByteArray();
    // The file name is right and only the token is wrong, and the answer is the same 404 as for a
    // file that does not exist.
    QTest::newRow("wrong token") << QByteArray("GET /0123456789abcdef/shu_1.jar HTTP/1.1\r\n\r\n")
                                 << 404 << text << -1 << 0 << QByteArray();
    QTest::newRow("no token") << QByteArray("GET /shu_1.jar HTTP/1.1\r\n\r\n") << 404 << text << -1
                              << 0 << QByteArray();
    QTest::newRow("no listing beside the page")
        << QByteArray("GET /%T/page/ HTTP/1.1\r\n\r\n") << 404 << text << -1 << 0 << QByteArray();
    // The archives made by Package() are random bytes, so there is no book to read from them.
    QTest::newRow("no chapter of a book without one")
        << QByteArray("GET /%T/read/1/1/ HTTP/1.1\r\n\r\n") << 404 << text << -1 << 0
        << QByteArray();
    QTest::newRow("root") << QByteArray("GET / HTTP/1.1\r\n\r\n") << 404 << text << -1 << 0
                          << QByteArray();
    // Sent as raw bytes, because a URL class could resolve the dots before the request left and
    // the server would not meet them. The path is refused even though it would lead back to a file
    // that is served.
    QTest::newRow("dot dot") << QByteArray("GET /%T/../%T/shu_1.jar HTTP/1.1\r\n\r\n") << 404
                             << text << -1 << 0 << QByteArray();
    // The same dots percent-encoded, with the hex digit in both cases, so a check made before
    // decoding would miss them.
    QTest::newRow("encoded dot dot")
        << QByteArray("GET /%T/%2e%2e/%2E%2E/etc/passwd HTTP/1.1\r\n\r\n") << 404 << text << -1 << 0
        << QByteArray();
    QTest::newRow("absolute path")
        << QByteArray("GET /etc/passwd HTTP/1.1\r\n\r\n") << 404 << text << -1 << 0 << QByteArray();
    // A full URL in the request line is a form the server does accept, as
    // descriptorPointsAtTheServedArchive shows, so the path inside it must be checked like any
    // other.
    QTest::newRow("absolute URL") << QByteArray(
                                         "GET http://127.0.0.1:%P/etc/passwd HTTP/1.1\r\n\r\n")
                                  << 404 << text << -1 << 0 << QByteArray();
    QTest::newRow("source folder path")
        << QByteArray("GET /%T/..%2f..%2fshu_1.jar HTTP/1.1\r\n\r\n") << 404 << text << -1 << 0
        << QByteArray();
    QTest::newRow("delete") << QByteArray("DELETE /%T/shu_1.jar HTTP/1.1\r\n\r\n") << 405 << text
                            << -1 << 0 << QByteArray();
    // The path does not exist either, but the answer is 405 and not 404: the method is judged
    // first.
    QTest::newRow("put elsewhere") << QByteArray("PUT /x HTTP/1.1\r\nContent-Length: 1\r\n\r\nx")
                                   << 405 << text << -1 << 0 << QByteArray();
    QTest::newRow("unknown method") << QByteArray("BREW /%T/shu_1.jar HTTP/1.1\r\n\r\n") << 405
                                    << text << -1 << 0 << QByteArray();
    QTest::newRow("post to archive")
        << QByteArray("POST /%T/shu_1.jar HTTP/1.1\r\nContent-Length: 3\r\n\r\n900") << 405 << text
        << -1 << 0 << QByteArray();
    // The report address exists for POST alone, so a GET gets 405, whose Allow header answers()
    // checks for.
    QTest::newRow("get of report") << QByteArray("GET /%T/shu_1.report HTTP/1.1\r\n\r\n") << 405
                                   << text << -1 << 0 << QByteArray();
}

// One check for two sorts of rows: with first >= 0 the body must be that piece of the first
// archive, otherwise it must be a short refusal holding nothing of it.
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
        // HEAD announces the length a GET would send, 300000, while its body is the piece of
        // length 0, which is empty.
        QCOMPARE(reply.headers.value("content-length").toInt(), head ? 300000 : length);
        QCOMPARE(reply.body, m_packages[0].archive.mid(first, length));
    } else {
        QCOMPARE(reply.headers.value("content-length").toInt(), reply.body.size());
        QVERIFY(reply.body.size() < 100);
        // Searches everything received, headers included. Eight random bytes are enough of a mark,
        // since they turn up by chance about once in 2^64 places.
        QVERIFY(!reply.raw.contains(m_packages[0].archive.left(8)));
    }
    if (status == 405)
        QVERIFY(!reply.headers.value("allow").isEmpty());
}

// Checks the descriptor byte for byte: the Jar-URL becomes absolute, the Install-Notify line comes
// right after it, and the other lines keep their text and order.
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
    // The addresses come in the order of the packages, so number 1 is shu_2.
    QCOMPARE(m_server->Addresses().at(1).archive.toEncoded(), base + "/shu_2.jar");
    // The absolute URL fetches the archive the descriptor gives the size of.
    const Reply archive = Exchange(m_port, "GET " + base + "/shu_2.jar HTTP/1.1\r\n\r\n");
    QCOMPARE(archive.status, 200);
    QCOMPARE(archive.body, m_packages[1].archive);
}

// "logged" is the start of what the log says after the package's name, not the whole line. The
// "size" row gives only the beginning of its wording.
void TestServe::installReportInWords_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("logged");
    QTest::newRow("success") << QByteArray("900 Success") << 900 << QStringLiteral("900 安装成功");
    QTest::newRow("memory") << QByteArray("901 Insufficient Memory\r\n") << 901
                            << QStringLiteral("901 手机存储空间不足");
    QTest::newRow("size") << QByteArray("904 JAR Size Mismatch") << 904
                          << QStringLiteral("904 JAR 的大小");
    // A bare number without words is enough for the report to be recognised.
    QTest::newRow("descriptor") << QByteArray("906") << 906 << QStringLiteral("906 描述文件无效");
    // An unknown code becomes 0 and the text is quoted. The escape byte must come out as the four
    // characters \x1B, because ESC [2J written raw would clear the terminal the log is shown in.
    QTest::newRow("unknown") << QByteArray("999 \x1b[2J what") << 0
                             << QStringLiteral("无法识别的安装报告: \"999 \\x1B[2J what\"");
}

void TestServe::installReportInWords() {
    QFETCH(QByteArray, body);
    QFETCH(int, code);
    QFETCH(QString, logged);
    const Reply reply =
        Exchange(m_port, Request("POST /%T/shu_2.report HTTP/1.1\r\nContent-Length: " +
                                 QByteArray::number(body.size()) + "\r\n\r\n" + body));
    QCOMPARE(reply.status, 200);
    // Waits, since the event may come after the client has its answer, and requires that one
    // report makes exactly one event.
    QTRY_COMPARE(m_log->size(), 1);
    const ServeEvent event = Logged(0);
    QCOMPARE(event.kind, ServeEvent::Kind::Report);
    QCOMPARE(event.fileName, QStringLiteral("shu_2"));
    QCOMPARE(event.reportCode, code);
    const QString line = servewording::LogLine(event);
    QVERIFY2(line.contains(QStringLiteral("shu_2 的安装报告: ") + logged), qPrintable(line));
}

// The first three rows break the size limit in the request line, in the headers and in the body;
// the last two stay small but never complete a request and run into the time limit.
void TestServe::hostileClientsAreCut_data() {
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QString>("logged");
    QTest::newRow("over-long URL") << "GET /" + QByteArray(100000, 'a') + " HTTP/1.1\r\n\r\n"
                                   << QStringLiteral("请求超过 65536 字节");
    // There is no blank line after the 70000 bytes, so the server has to stop by size before it
    // has a complete head to read.
    QTest::newRow("endless headers")
        << "GET / HTTP/1.1\r\n" + QByteArray(70000, 'h') << QStringLiteral("请求超过 65536 字节");
    // The length announced is 10000000 and 200000 bytes are really sent; the cut comes at the same
    // 65536 bytes as for the headers.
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
    // Well above the 500 ms limit, to leave room for a slow machine, and below the 5000 ms
    // Exchange() waits, so a client that was not cut cannot pass.
    QVERIFY(timer.elapsed() < 3000);
    // A client that is cut gets no error answer, not even a status line.
    QCOMPARE(reply.raw, QByteArray());
    QTRY_VERIFY(!m_log->isEmpty());
    const QString line = servewording::LogLine(Logged(0));
    QVERIFY2(line.contains(logged), qPrintable(line));
    // The server still answers.
    QCOMPARE(Exchange(m_port, Request("GET /%T/shu_2.jar HTTP/1.1\r\n\r\n")).body,
             m_packages[1].archive);
}

// Thirty downloads of 300000 bytes run together in one thread with the server, so one that blocked
// on a single client would hold up the rest and itself.
void TestServe::manyClientsAtOnce() {
    constexpr int kClients = 30;
    std::vector<std::unique_ptr<QTcpSocket>> sockets;
    std::vector<QByteArray> received(kClients);
    for (int i = 0; i < kClients; ++i) {
        auto socket = std::make_unique<QTcpSocket>();
        QTcpSocket* raw = socket.get();
        // The vector has its full size from the start, so this pointer stays good. The sockets
        // vector grows, but it holds pointers and the sockets themselves do not move.
        QByteArray* into = &received[size_t(i)];
        connect(raw, &QTcpSocket::readyRead, raw, [raw, into] { *into += raw->readAll(); });
        raw->connectToHost(QHostAddress::LocalHost, m_port);
        // The connection is not up yet; the socket keeps the bytes and sends them once it is.
        raw->write(Request("GET /%T/shu_1.jar HTTP/1.1\r\n\r\n"));
        sockets.push_back(std::move(socket));
    }
    // Nine million bytes pass through one event loop here, more than the usual five seconds may
    // allow on a slow machine.
    QTRY_VERIFY_WITH_TIMEOUT(
        std::all_of(sockets.begin(), sockets.end(),
                    [](const auto& s) { return s->state() == QAbstractSocket::UnconnectedState; }),
        20000);
    for (const QByteArray& reply : received) {
        QVERIFY(reply.startsWith("HTTP/1.1 200"));
        // Comparing whole bodies shows both a short download and bytes that went to the wrong
        // client.
        QCOMPARE(reply.mid(reply.indexOf("\r\n\r\n") + 4), m_packages[0].archive);
    }
    QTRY_COMPARE(m_log->size(), kClients);
    QCOMPARE(Logged(0).kind, ServeEvent::Kind::Sent);
    QCOMPARE(Logged(0).sent, 300000);
    QVERIFY(servewording::LogLine(Logged(0)).contains(QStringLiteral("已发送 300000 字节")));
}

void TestServe::connectionsBeyondTheLimitRefused() {
    std::vector<std::unique_ptr<QTcpSocket>> idle;
    for (int i = 0; i < 40; ++i) {
        idle.push_back(std::make_unique<QTcpSocket>());
        idle.back()->connectToHost(QHostAddress::LocalHost, m_port);
        // The system completes the connection before the server has accepted it, so success here
        // does not yet mean that the server counts it. The listener's own count is waited for
        // below.
        QVERIFY(idle.back()->waitForConnected(2000));
    }
    // The server has taken them all before one more comes.
    const auto* listener = m_server->findChild<CGuardedTcpServer*>();
    QVERIFY(listener);
    // The count must reach 40 before the first idle clients use up their 500 ms and are cut.
    QTRY_COMPARE(listener->ConnectionCount(), 40);
    const Reply refused = Exchange(m_port, Request("GET /%T/shu_2.jar HTTP/1.1\r\n\r\n"));
    QVERIFY(refused.closed);
    QCOMPARE(refused.raw, QByteArray());
    QTRY_VERIFY(!m_log->isEmpty());
    // Reads the last event. The wait for the idle clients comes later, since a silent client that
    // is cut is logged too, as the "says nothing" row shows, and would then be the last.
    QCOMPARE(Logged(m_log->size() - 1).kind, ServeEvent::Kind::CutTooMany);
    QVERIFY(
        servewording::LogLine(Logged(m_log->size() - 1)).contains(QStringLiteral("超过 40 个")));
    // The idle ones are cut in time; then others are served again.
    QTRY_VERIFY(std::all_of(idle.begin(), idle.end(), [](const auto& s) {
        return s->state() == QAbstractSocket::UnconnectedState;
    }));
    QCOMPARE(Exchange(m_port, Request("GET /%T/shu_2.jar HTTP/1.1\r\n\r\n")).body,
             m_packages[1].archive);
}

// Destroying the server must do two things: close the connections that are still open, and give up
// the port so that a new connection fails.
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
    using Kind = servedpackages::Problem::Kind;
    // Steps separated by commas, done in this order. A later step's files are the newer ones,
    // which decides whether the volumes or the whole book is served.
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QStringList>("served");
    QTest::addColumn<int>("problem"); // -1: none
    QTest::addColumn<QString>("words");
    QTest::newRow("one package") << "whole" << QStringList{"shu"} << -1 << QString();
    QTest::newRow("volumes") << "volumes" << QStringList{"shu_1", "shu_2", "shu_3"} << -1
                             << QString();
    QTest::newRow("volumes newer than the whole")
        << "whole,volumes" << QStringList{"shu_1", "shu_2", "shu_3"} << -1 << QString();
    QTest::newRow("whole newer than the volumes")
        << "volumes,whole" << QStringList{"shu"} << -1 << QString();
    QTest::newRow("nothing made") << "" << QStringList() << int(Kind::Missing)
                                  << QStringLiteral("shu.jad，请先制作");
    QTest::newRow("not ours") << "foreign" << QStringList() << int(Kind::NotOurs)
                              << QStringLiteral("不是 Vellix 制作的包");
    // Makes a good package first and then spoils the size in its descriptor.
    QTest::newRow("descriptor of another size")
        << "whole,size" << QStringList() << int(Kind::SizeMismatch)
        << QStringLiteral("不符，请重新制作");
}

void TestServe::packagesInFolder() {
    QFETCH(QString, setup);
    QFETCH(QStringList, served);
    QFETCH(int, problem);
    QFETCH(QString, words);
    WorkingFolder folder;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    QDir().mkdir(QStringLiteral("out"));
    const QString out = QDir(QStringLiteral("out")).absolutePath();
    MessageRecorder messages;
    // The empty setup of "nothing made" gives no steps at all, since empty parts are skipped; the
    // folder then stays empty.
    for (const QString& step : setup.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // What earlier steps made is made a minute older, so that the sets
        // have modification times apart without waiting for the clock.
        for (const QFileInfo& made : QDir(out).entryInfoList(QDir::Files)) {
            QFile file(made.absoluteFilePath());
            // setFileTime works only on an open file.
            QVERIFY(file.open(QIODevice::ReadWrite));
            // Each step pushes all earlier files back by another 60 seconds, so the gap holds even
            // on a file system that stores times in whole seconds.
            QVERIFY(file.setFileTime(made.lastModified().addSecs(-60),
                                     QFileDevice::FileModificationTime));
        }
        if (step == QLatin1String("whole")) {
            // With 0 as the last argument the book is made as one package, shu; with 64 below, the
            // larger book comes out as shu_1 to shu_3.
            QVERIFY(Told(MakeBookInFolder(ShuValues(), RandomBook(2, 100),
                                          QStringLiteral("ebook.jar"), out, 0)));
        } else if (step == QLatin1String("volumes")) {
            QVERIFY(Told(MakeBookInFolder(ShuValues(), RandomBook(12, 6000),
                                          QStringLiteral("ebook.jar"), out, 64)));
        } else if (step == QLatin1String("foreign")) {
            WriteFileBytes(out + QStringLiteral("/shu.jad"), "MIDlet-Name: x\n");
            WriteFileBytes(out + QStringLiteral("/shu.jar"), "PK");
        } else if (step == QLatin1String("size")) {
            QByteArray jad = ReadFileBytes(out + QStringLiteral("/shu.jad"));
            // Puts a digit before the size: 5000 becomes 15000, so it can no longer match the
            // archive.
            jad.replace("MIDlet-Jar-Size: ", "MIDlet-Jar-Size: 1");
            WriteFileBytes(out + QStringLiteral("/shu.jad"), jad);
        }
    }
    servedpackages::Problem why;
    const std::vector<ServedPackage> packages =
        servedpackages::Read(out, QStringLiteral("shu"), &why);
    QStringList names;
    for (const ServedPackage& package : packages) {
        names << package.fileName;
        // What is read must be the files' own bytes. The absolute addresses in a descriptor are
        // put in later, when the server answers.
        QCOMPARE(package.archive, ReadFileBytes(out + '/' + package.fileName + ".jar"));
        QCOMPARE(package.descriptor, ReadFileBytes(out + '/' + package.fileName + ".jad"));
    }
    QCOMPARE(names, served);
    // The rows with a problem also expect an empty list, which has been compared just above.
    if (problem >= 0) {
        QCOMPARE(int(why.kind), problem);
        QVERIFY2(servewording::Problem(why).contains(words),
                 qPrintable(servewording::Problem(why)));
    }
    // A volume's name carries its place in the set, so the second of three reads "书 (2/3)".
    if (served.size() == 3)
        QCOMPARE(packages[1].bookName, QStringLiteral("书 (2/3)"));
}

void TestServe::listenAddress_data() {
    using Kind = listentext::Fault::Kind;
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("address"); // empty: the first local address
    QTest::addColumn<int>("port");        // -1: refused
    QTest::addColumn<Kind>("refused");
    // A number alone is a port, and the address is then the first one this machine lists.
    QTest::newRow("port") << "8080" << QString() << 8080 << Kind::None;
    // Port 0 is a valid request for any free port, not a missing one.
    QTest::newRow("free port") << "127.0.0.1:0"
                               << "127.0.0.1" << 0 << Kind::None;
    QTest::newRow("IPv6") << "[::1]:80"
                          << "::1" << 80 << Kind::None;
    // Names are not looked up; the part before the port must be an address in digits.
    QTest::newRow("host name") << "phone:80" << QString() << -1 << Kind::NotAddress;
    QTest::newRow("port too large") << "70000" << QString() << -1 << Kind::BadPort;
    QTest::newRow("no port") << "127.0.0.1:" << QString() << -1 << Kind::BadPort;
    QTest::newRow("IPv6 with its interface") << "[fe80::1%lo]:80"
                                             << "fe80::1%lo" << 80 << Kind::None;
    QTest::newRow("IPv4 cut short") << "127.1:80" << QString() << -1 << Kind::NotAddress;
    // The whole text would also pass as an IPv6 address. The last colon decides, so "::1" is the
    // address and 80 the port.
    QTest::newRow("IPv6 without brackets") << "::1:80"
                                           << "::1" << 80 << Kind::None;
    QTest::newRow("blank") << " 127.0.0.1:80" << QString() << -1 << Kind::NotAddress;
    // These characters count as digits in Unicode, so a test for "is a digit" would let them
    // through; plain ASCII digits are required.
    QTest::newRow("full-width digits")
        << QStringLiteral("\uFF11\uFF12\uFF17.0.0.1:80") << QString() << -1 << Kind::NotAddress;
}

void TestServe::listenAddress() {
    QFETCH(QString, text);
    QFETCH(QString, address);
    QFETCH(int, port);
    QFETCH(listentext::Fault::Kind, refused);
    QHostAddress parsed;
    quint16 parsedPort = 0;
    listentext::Fault fault;
    const bool ok = localaddresses::ParseListen(text, &parsed, &parsedPort, &fault);
    QCOMPARE(ok, port >= 0);
    // vellix-make's check before a make takes what the serving takes.
    QString host;
    listentext::Fault splitFault;
    quint16 splitPort = 0;
    // Split and ParseListen must agree on each row, both on taking it and on the kind of fault.
    // Otherwise vellix-make could finish a make and refuse the address only when it starts to
    // serve.
    QCOMPARE(listentext::Split(text, &host, &splitPort, &splitFault), ok);
    if (!ok) {
        QCOMPARE(fault.kind, refused);
        QCOMPARE(splitFault.kind, refused);
        // After a refusal the address and port are not looked at.
        return;
    }
    QCOMPARE(parsedPort, quint16(port));
    // The list can be asked for its first entry because loopback is always in it; on a machine
    // without a network that is the first entry too.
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
    // The signal can come several times for one request. Shutting down before the buffer is empty
    // would cut off the rest of the request, so the handler waits for 0 bytes left.
    connect(&socket, &QTcpSocket::bytesWritten, this, [&] {
        if (socket.bytesToWrite() == 0)
            QCOMPARE(::shutdown(int(socket.socketDescriptor()), SHUT_WR), 0);
    });
    connect(&socket, &QTcpSocket::readyRead, this, [&] { raw += socket.readAll(); });
    // Set up before connecting, so that the end of the connection cannot be missed.
    QSignalSpy closed(&socket, &QTcpSocket::disconnected);
    socket.connectToHost(QHostAddress::LocalHost, m_port);
    QVERIFY(closed.wait(10000));
    raw += socket.readAll();
    QVERIFY2(raw.startsWith("HTTP/1.1 200"), raw.left(200).constData());
    QVERIFY(raw.endsWith(m_packages[0].archive));
    // Together with the check above, this shows that the body is the archive and nothing more.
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
    // A second server, beside the one from init(), because that one listens on loopback only.
    CPackageServer server(m_packages);
    QString error;
    // A machine may have no IPv6, and then the row is skipped instead of failing.
    if (!server.Start(QHostAddress(listen), 0, &error))
        QSKIP(qPrintable(error));
    const quint16 port = quint16(server.PageAddress().port());
    const QString first = localaddresses::HostForUrl(localaddresses::List().front().address);
    // Both hosts go through QUrl, so that they are compared in the same written form, whatever
    // kind of address comes first.
    QCOMPARE(server.Addresses().front().archive.host(QUrl::FullyEncoded),
             QUrl(QStringLiteral("http://%1/").arg(first)).host(QUrl::FullyEncoded));

    QTcpSocket socket;
    QByteArray raw;
    // Takes only the path from the link: its host is this machine's first address, while the
    // client here connects to loopback.
    const QByteArray path = server.Addresses().front().descriptor.path().toLatin1();
    connect(&socket, &QTcpSocket::connected, this,
            [&] { socket.write("GET " + path + " HTTP/1.1\r\n\r\n"); });
    connect(&socket, &QTcpSocket::readyRead, this, [&] { raw += socket.readAll(); });
    QSignalSpy closed(&socket, &QTcpSocket::disconnected);
    socket.connectToHost(QHostAddress(connectTo), port);
    QVERIFY(closed.wait(10000));
    raw += socket.readAll();
    // The request has no Host header, so the server can take the name only from the address the
    // connection came to.
    QVERIFY2(raw.contains("MIDlet-Jar-URL: http://" + host + ':' + QByteArray::number(port) + '/'),
             raw.constData());
    QVERIFY(!raw.contains("0.0.0.0") && !raw.contains("[::]"));
}

void TestServe::qrCodeDrawnForTerminal() {
    const CQrCode code("http://192.168.100.200:65535/0123456789abcdef/shu_12.jad");
    QVERIFY(code.IsValid());
    // The light border is drawn on both sides, hence twice its width.
    const int side = code.Size() + 2 * CQrCode::kQuietZone;
    const QStringList lines = code.TerminalText(false).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // One line of text holds two rows of modules, rounded up when the side is odd: a side of 45
    // gives 23 lines, the last with only its upper half in use.
    QCOMPARE(lines.size(), (side + 1) / 2);
    // Every module is drawn: the top half of each character is row 2n, the
    // bottom half row 2n+1.
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const QChar c = lines[y / 2].at(x);
            // The full block fills both halves. Otherwise an odd row must show the lower half
            // block and an even row the upper one.
            const bool drawn = c == QChar(0x2588) || c == QChar(y % 2 ? 0x2584 : 0x2580);
            // Turns a place in the drawing into a place in the code. In the border the result is
            // negative or at least Size(), and the range check keeps IsDark from being asked
            // there; such places must be light.
            const int mx = x - CQrCode::kQuietZone, my = y - CQrCode::kQuietZone;
            const bool dark =
                mx >= 0 && my >= 0 && mx < code.Size() && my < code.Size() && code.IsDark(mx, my);
            QCOMPARE(drawn, dark);
        }
    }
    // The finder pattern's corner.
    QVERIFY(code.IsDark(0, 0) && code.IsDark(6, 6) && !code.IsDark(1, 1));
    // The largest QR code holds 2953 bytes, so 4000 cannot fit and the code must say so.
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
    // Captures the port, which the system chose because 0 was asked for, and the archive's path
    // with its token.
    QRegularExpression url(QStringLiteral("http://127\\.0\\.0\\.1:(\\d+)(/\\S+\\.jar)"));
    QRegularExpressionMatch match;
    QElapsedTimer timer;
    timer.start();
    // Ends at the link, after a minute, or when the program stops by itself, so a failed make does
    // not wait the full time. The search runs over all output so far, because a link may arrive in
    // pieces.
    while (!(match = url.match(QString::fromUtf8(out))).hasMatch() && !timer.hasExpired(60000) &&
           make.state() == QProcess::Running) {
        make.waitForReadyRead(100);
        out += make.readAllStandardOutput();
    }
    QVERIFY2(match.hasMatch(), out.constData());
    // Half block characters in the output show that a QR code was drawn as well.
    QVERIFY(out.contains("\u2580") || out.contains("\u2584"));
    const Reply reply = Exchange(quint16(match.captured(1).toInt()),
                                 "GET " + match.captured(2).toUtf8() + " HTTP/1.1\r\n\r\n");
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.body, ReadFileBytes(folder.filePath(QStringLiteral("shu.jar"))));
    ::kill(pid_t(make.processId()), SIGINT);
    // The interrupt must lead to an orderly end within two seconds, with exit code 0, and not to
    // death by the signal, which would not be a normal exit.
    QVERIFY(make.waitForFinished(2000));
    QCOMPARE(make.exitStatus(), QProcess::NormalExit);
    QCOMPARE(make.exitCode(), 0);
    // The log goes to standard error, apart from the links on standard output.
    const QByteArray log = make.readAllStandardError();
    QVERIFY2(log.contains("200 已发送"), log.constData());
}

// A book in volumes, and a folder of books: the install page and every page
// it leads to, fetched as a phone does, hold the packages' links and sizes
// and the book's own text, escaped, each page small and well-formed.
void TestServe::pagesOfTheBook_data() {
    QTest::addColumn<bool>("folder");
    QTest::newRow("a book in volumes") << false;
    QTest::newRow("every book in the folder") << true;
}

void TestServe::pagesOfTheBook() {
    QFETCH(bool, folder);
    WorkingFolder work;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    const QString out = work.filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkdir(out));
    MessageRecorder messages;
    // The markup is meant as text here: a reader must see the characters <b>&amp;</b> as typed, so
    // the page has to escape the ampersand once more.
    BookValues values = ShuValues(QStringLiteral("简介 <b>&amp;</b>"));
    values.bookName = QStringLiteral("A<&\">书");
    std::vector<Chapter> volumes = RandomBook(12, 6000);
    volumes[1].text.prepend(QStringLiteral("<&\"> $x\n"));
    // The expected chapters by book name; the reading pages are checked against them at the end.
    std::map<QString, std::vector<Chapter>> books{{values.bookName, volumes}};
    QVERIFY(MakeBookInFolder(values, volumes, QStringLiteral("ebook.jar"), out, 64).IsMade());
    std::vector<ServedPackage> packages;
    if (folder) {
        BookValues other = ShuValues();
        other.bookName = QStringLiteral("乙");
        other.fileName = QStringLiteral("yi");
        books[other.bookName] = RandomBook(2, 100, 7);
        QVERIFY(MakeBookInFolder(other, books[other.bookName], QStringLiteral("ebook.jar"), out, 0)
                    .IsMade());
        // A book whose descriptor no longer fits its archive is left out,
        // and a descriptor that is not ours is not a book.
        other.fileName = QStringLiteral("bing");
        QVERIFY(MakeBookInFolder(other, RandomBook(1, 10), QStringLiteral("ebook.jar"), out, 0)
                    .IsMade());
        QByteArray jad = ReadFileBytes(out + QStringLiteral("/bing.jad"));
        // A descriptor with a wrong size must be reported as skipped, while the foreign one
        // written next is passed over without a report. That is why one problem is expected and
        // not two.
        WriteFileBytes(out + QStringLiteral("/bing.jad"),
                       jad.replace("MIDlet-Jar-Size: ", "MIDlet-Jar-Size: 1"));
        WriteFileBytes(out + QStringLiteral("/other.jad"), "MIDlet-Name: x\n");
        std::vector<servedpackages::Problem> skipped;
        servedpackages::Problem problem;
        packages = servedpackages::ReadFolder(out, &skipped, &problem);
        QCOMPARE(skipped.size(), size_t(1));
        QCOMPARE(skipped.front().kind, servedpackages::Problem::Kind::SizeMismatch);
    } else {
        servedpackages::Problem problem;
        packages = servedpackages::Read(out, QStringLiteral("shu"), &problem);
    }
    QStringList files;
    for (const ServedPackage& package : packages)
        files << package.fileName;
    QCOMPARE(files, folder ? QStringList({"shu_1", "shu_2", "shu_3", "yi"})
                           : QStringList({"shu_1", "shu_2", "shu_3"}));
    CPackageServer server(packages);
    QSignalSpy log(&server, &CPackageServer::Logged);
    QString error;
    QVERIFY2(server.Start(QHostAddress::LocalHost, 0, &error), qPrintable(error));
    const quint16 port = quint16(server.PageAddress().port());
    const QString root = server.PageAddress().path();

    // Every page the install page leads to, and each page's links.
    std::map<QString, Page> pages;
    // Walks the pages breadth first from the install page. Pages link back to one another, so
    // those already fetched are passed over; without that the walk would not end.
    QStringList queue{root};
    while (!queue.isEmpty()) {
        const QString path = queue.takeFirst();
        if (pages.count(path))
            continue;
        const Reply reply = Exchange(port, GetRequest(path));
        QVERIFY2(reply.status == 200, qPrintable(path));
        QCOMPARE(reply.headers.value("content-type"), QByteArray("text/html; charset=utf-8"));
        // Small pages are a rule to keep when adding to them: at most 10240 bytes each, chapter
        // pages included.
        QVERIFY2(reply.body.size() <= 10 * 1024, qPrintable(path));
        QVERIFY(!reply.body.contains("<script"));
        const Page page = ParsePage(reply.body);
        // An empty title also means that ParsePage met an error and returned an empty page.
        QVERIFY2(!page.title.isEmpty(), qPrintable(path));
        pages[path] = page;
        for (const Page::Link& link : page.links) {
            // Links must stay under the path with the token, since the same names without it give
            // 404.
            QVERIFY2(link.href.startsWith(root), qPrintable(link.href));
            // Packages are not pages and would fail the content type check, so they are fetched
            // further down instead.
            if (!link.href.endsWith(QLatin1String(".jad")) &&
                !link.href.endsWith(QLatin1String(".jar")))
                queue << link.href;
        }
    }
    QVERIFY(!log.isEmpty());
    QVERIFY(log.at(0).at(0).value<ServeEvent>().page);

    // The install page: each package with its size, 安装 and 下载 JAR.
    const Page& install = pages.at(root);
    // The bytes as sent are needed here, because ParsePage has already turned the escapes back
    // into characters.
    const QByteArray raw = Exchange(port, GetRequest(root)).body;
    QVERIFY(raw.contains("A&lt;&amp;&quot;&gt;书"));
    QVERIFY(!raw.contains("<b>"));
    QVERIFY(install.texts.join(QString()).contains(QStringLiteral("简介 <b>&amp;</b>")));
    for (const ServedPackage& package : packages) {
        // One KB is 1024 bytes, shown with one decimal: 1536 bytes give "(1.5 KB)".
        const QString size =
            QStringLiteral("(%1 KB)").arg(package.archive.size() / 1024.0, 0, 'f', 1);
        QStringList found;
        for (const Page::Link& link : install.links)
            if (link.href.endsWith('/' + package.fileName + QStringLiteral(".jad")) ||
                link.href.endsWith('/' + package.fileName + QStringLiteral(".jar"))) {
                found << link.text;
                QVERIFY2(link.before.contains(package.bookName) && link.before.contains(size),
                         qPrintable(link.before));
                const Reply file = Exchange(port, GetRequest(link.href));
                QCOMPARE(file.body, link.href.endsWith(QLatin1String(".jar"))
                                        ? package.archive
                                        : file.body /* rewritten, checked elsewhere */);
                QCOMPARE(file.status, 200);
            }
        // Exactly two links for each package, in this order. The slash before the file name in the
        // search keeps a longer name with the same ending from being counted.
        QCOMPARE(found, QStringList({QStringLiteral("安装"), QStringLiteral("下载 JAR")}));
    }

    // The reading pages hold each chapter's own text, in order, and lead on.
    int book = 0;
    for (const auto& [name, chapters] : books) {
        Q_UNUSED(name);
        ++book;
        // In the folder the books are in file name order: shu, yi.
        const int number = !folder ? 1 : name == values.bookName ? 1 : 2;
        for (size_t c = 0; c < chapters.size(); ++c) {
            // Books and chapters count from 1 in addresses, so chapters[1] of the first book is at
            // read/1/2/.
            const QString first = root + QStringLiteral("read/%1/%2/").arg(number).arg(c + 1);
            QVERIFY2(pages.count(first), qPrintable(first));
            QString text;
            // The first page of a chapter has no number and the next are 2, 3 and so on. The
            // chapter ends at the first address the walk did not find, so a page that nothing
            // links to would show as missing text.
            for (int p = 1;; ++p) {
                const QString path = p == 1 ? first : first + QString::number(p);
                if (!pages.count(path))
                    break;
                const Page& page = pages.at(path);
                QCOMPARE(page.headings, QStringList{chapters[c].title});
                text += page.texts.join(QString());
                QStringList keys;
                for (const Page::Link& link : page.links)
                    keys << link.accessKey;
                QVERIFY(keys.contains(QStringLiteral("5")));
            }
            // Line breaks are left out on both sides, since splitting into paragraphs and pages
            // changes them; all other characters must match in order.
            QCOMPARE(text.remove(QLatin1Char('\n')), QString(chapters[c].text).remove('\n'));
        }
    }
    Q_UNUSED(book);
}

void TestServe::pageForWapBrowsers_data() {
    QTest::addColumn<QByteArray>("accept");
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QString>("root");
    const QByteArray html = "text/html; charset=utf-8";
    QTest::newRow("no Accept") << QByteArray() << html << "html";
    // This browser names an XHTML type too, yet it gets plain HTML: only the phone's own XHTML
    // type changes the answer.
    QTest::newRow("today's browser")
        << QByteArray("text/html,application/xhtml+xml,*/*;q=0.8") << html << "html";
    // The phone accepts WML as well, and the XHTML form is chosen over it.
    QTest::newRow("XHTML MP phone")
        << QByteArray("application/vnd.wap.xhtml+xml, text/vnd.wap.wml, */*")
        << QByteArray("application/vnd.wap.xhtml+xml; charset=utf-8") << "html";
    QTest::newRow("WAP 1.x phone") << QByteArray("text/vnd.wap.wml, image/vnd.wap.wbmp")
                                   << QByteArray("text/vnd.wap.wml; charset=utf-8") << "wml";
}

void TestServe::pageForWapBrowsers() {
    QFETCH(QByteArray, accept);
    QFETCH(QByteArray, type);
    QFETCH(QString, root);
    // An empty Accept stands for no header at all, not for a header without a value.
    const QByteArray header = accept.isEmpty() ? QByteArray() : "Accept: " + accept + "\r\n";
    const Reply reply = Exchange(m_port, GetRequest('/' + m_token + '/', header));
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.headers.value("content-type"), type);
    // The same address gives different pages, so a cache must be told that the answer depends on
    // Accept.
    QCOMPARE(reply.headers.value("vary"), QByteArray("Accept"));
    QXmlStreamReader xml(reply.body);
    QVERIFY(xml.readNextStartElement());
    QCOMPARE(xml.name().toString(), root);
    QStringList hrefs;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("a"))
            hrefs << xml.attributes().value(QLatin1String("href")).toString();
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    // Both forms of the page must offer both links of both packages.
    for (const char* file : {"shu_1.jad", "shu_1.jar", "shu_2.jad", "shu_2.jar"})
        QVERIFY(hrefs.contains('/' + m_token + '/' + file));
}

// Each page and file: HEAD tells what a GET would send; a client's current
// copy, named by its tag or its date, gets 304 and no body.
void TestServe::conditionalRequests_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("condition"); // %E: the tag, %L: the date
    QTest::addColumn<int>("status");
    // The empty name is the install page, whose path is just the token between slashes.
    for (const char* file : {"", "shu_2.jad", "shu_1.jar"}) {
        const QByteArray name = *file ? file : "page";
        QTest::addRow("%s: its tag", name.constData())
            << file << QByteArray("If-None-Match: %E") << 304;
        // A client may send several tags, and one that matches is enough.
        QTest::addRow("%s: one of its tags", name.constData())
            << file << QByteArray("If-None-Match: \"x\", %E") << 304;
        QTest::addRow("%s: another tag", name.constData())
            << file << QByteArray("If-None-Match: \"0\"") << 200;
        QTest::addRow("%s: its date", name.constData())
            << file << QByteArray("If-Modified-Since: %L") << 304;
        QTest::addRow("%s: an older date", name.constData())
            << file << QByteArray("If-Modified-Since: Sat, 01 Jan 2000 00:00:00 GMT") << 200;
        // The tag decides when both are sent: it does not match, so the date, which alone would
        // give 304, is not considered.
        QTest::addRow("%s: another tag, its date", name.constData())
            << file << QByteArray("If-None-Match: \"0\"\r\nIf-Modified-Since: %L") << 200;
        // A date that cannot be read is treated as if it had not been sent.
        QTest::addRow("%s: an unreadable date", name.constData())
            << file << QByteArray("If-Modified-Since: yesterday") << 200;
    }
}

void TestServe::conditionalRequests() {
    QFETCH(QString, file);
    QFETCH(QByteArray, condition);
    QFETCH(int, status);
    const QString path = '/' + m_token + '/' + file;
    const Reply get = Exchange(m_port, GetRequest(path));
    QCOMPARE(get.status, 200);
    const QByteArray tag = get.headers.value("etag");
    const QByteArray date = get.headers.value("last-modified");
    QVERIFY(tag.startsWith('"') && tag.endsWith('"'));
    QVERIFY(!date.isEmpty());
    const Reply head = Exchange(m_port, "HEAD " + QUrl(path).toEncoded() + " HTTP/1.1\r\n\r\n");
    QCOMPARE(head.status, 200);
    QCOMPARE(head.body, QByteArray());
    // HEAD must agree with GET on these headers, the length included, although it sends no body.
    for (const char* name : {"etag", "last-modified", "content-length", "content-type"})
        QCOMPARE(head.headers.value(name), get.headers.value(name));
    QCOMPARE(get.headers.value("content-length").toInt(), get.body.size());

    const Reply reply = Exchange(
        m_port,
        GetRequest(path, QByteArray(condition).replace("%E", tag).replace("%L", date) + "\r\n"));
    QCOMPARE(reply.status, status);
    // The 304 names the tag again, like the full answer.
    QCOMPARE(reply.headers.value("etag"), tag);
    QCOMPARE(reply.body, status == 304 ? QByteArray() : get.body);
    // The GET and HEAD above are logged as well, so the last event is the one to look at.
    if (status == 304)
        QTRY_VERIFY(!m_log->isEmpty() &&
                    Logged(m_log->size() - 1).kind == ServeEvent::Kind::NotModified);
}

// A package whose index is not one a make writes is still installed; the
// reading pages say its chapters cannot be read and serve nothing of it.
void TestServe::unreadableIndexStillInstalls() {
    WorkingFolder work;
    // The literal is in pieces because a digit right after \x01 would be read as part of the
    // escape. The size of 13 is given because the text starts with a zero byte, at which a plain C
    // string would end.
    WriteFileBytes(QStringLiteral("index"), QByteArray("\x00\x01"
                                                       "0\x00\x01"
                                                       "n\x00\x05"
                                                       "99999",
                                                       13));
    WriteFileBytes(QStringLiteral("0"), "secret");
    QProcess jar;
    // Packs with the JDK's own jar tool, which must be on the path; the archive is then a real JAR
    // in which only the index is wrong.
    jar.start(QStringLiteral("jar"), {QStringLiteral("cf"), QStringLiteral("x.jar"),
                                      QStringLiteral("index"), QStringLiteral("0")});
    QVERIFY(jar.waitForFinished(60000) && jar.exitCode() == 0);
    // The descriptor still gives a size of 1, which does not matter here: the test reads the pages
    // and installs nothing.
    ServedPackage package = Package(QStringLiteral("x"), 1, 1);
    package.archive = ReadFileBytes(QStringLiteral("x.jar"));
    CPackageServer server({package});
    QString error;
    QVERIFY(server.Start(QHostAddress::LocalHost, 0, &error));
    const quint16 port = quint16(server.PageAddress().port());
    const Reply install = Exchange(port, GetRequest(server.PageAddress().path()));
    QCOMPARE(install.status, 200);
    QVERIFY(install.body.contains("x.jad"));
    const Reply contents = Exchange(port, GetRequest(server.ReadAddress().path()));
    QCOMPARE(contents.status, 200);
    QVERIFY(contents.body.contains(QStringLiteral("无法读取").toUtf8()));
    // The contents page answers with 200 and a message, but a chapter's address does not exist.
    QCOMPARE(Exchange(port, GetRequest(server.ReadAddress().path() + "1/1/")).status, 404);
}

// The pages as a real browser shows them: headless Chromium.
void TestServe::browserLoadsThePages() {
    const QString chromium = QStringLiteral("/usr/bin/chromium");
    if (!QFileInfo(chromium).isExecutable())
        QSKIP("chromium is not installed (scripts/deps.sh installs it)");
    WorkingFolder work;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    MessageRecorder messages;
    BookValues values = ShuValues(QStringLiteral("简介"));
    values.bookName = QStringLiteral("A<&\">书");
    std::vector<Chapter> chapters = RandomBook(2, 5000);
    // If this line were not escaped, the browser would make an element of it instead of showing it
    // as text.
    chapters[0].text.prepend(QStringLiteral("<script>alert(1)</script>\n"));
    QVERIFY(
        MakeBookInFolder(values, chapters, QStringLiteral("ebook.jar"), work.path(), 0).IsMade());
    servedpackages::Problem problem;
    CPackageServer server(servedpackages::Read(work.path(), QStringLiteral("shu"), &problem));
    QString error;
    QVERIFY(server.Start(QHostAddress::LocalHost, 0, &error));
    auto dump = [&](const QString& url) {
        QProcess browser;
        // The wait goes through a signal and the event loop. QProcess::waitForFinished would block
        // this thread, the server could not answer, and the browser would wait for its page.
        QSignalSpy finished(&browser, &QProcess::finished);
        // The profile lies in the test's own folder, so the browser neither uses nor changes the
        // user's.
        browser.start(chromium, {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"),
                                 QStringLiteral("--disable-gpu"),
                                 QStringLiteral("--user-data-dir=") + work.filePath("profile"),
                                 QStringLiteral("--dump-dom"), url});
        // The server answers in this thread while the browser runs.
        if (!finished.wait(120000))
            browser.kill();
        return QString::fromUtf8(browser.readAllStandardOutput());
    };
    const QString install = dump(QString::fromLatin1(server.PageAddress().toEncoded()));
    // The browser writes its document out anew and leaves quotes in text as they are, so the
    // &quot; sent by the server shows here as a plain quote.
    QVERIFY2(install.contains(QStringLiteral("<title>A&lt;&amp;\"&gt;书</title>")),
             qPrintable(install));
    QVERIFY(install.contains(QStringLiteral(">下载 JAR</a>")));
    // The closing quote is part of the search, so the link must end right after the descriptor's
    // path.
    QVERIFY(install.contains(server.Addresses().front().descriptor.path() + QStringLiteral("\"")));
    const QString chapter =
        dump(QString::fromLatin1(server.ReadAddress().toEncoded()) + QStringLiteral("1/1/"));
    QVERIFY2(chapter.contains(QStringLiteral("&lt;script&gt;alert(1)&lt;/script&gt;")),
             qPrintable(chapter.left(2000)));
    QVERIFY(chapter.contains(QStringLiteral("accesskey=\"6\"")));
    // The line put in front is 26 characters long with its line break, so position 40 lies in the
    // chapter's own text.
    QVERIFY(chapter.contains(chapters[0].text.mid(40, 10)));
}

// Runs without a graphical interface but with an event loop, which the server and the sockets in
// this thread depend on.
QTEST_GUILESS_MAIN(TestServe)
#include "tst_serve.moc"
