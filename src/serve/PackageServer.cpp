/*
 * Serves packages held in memory to phones over HTTP and logs how the answers ended. Start listens
 * first and then fills the routes, links and descriptors in which handleRequest looks up what a
 * request wants. handleRequest settles an Answer and a log event, writes the headers and hands the
 * body to a CBodySender. That object belongs to the socket, feeds it as it drains and, at the
 * disconnect, completes the event and passes it to Log. Headers must be queued before the sender
 * is made, since it counts them to tell them from the body.
 */
#include "PackageServer.h"

#include "ByteRange.h"
#include "ControlCharacters.h"
#include "InstallReport.h"
#include "LocalAddresses.h"
#include "ServedDescriptor.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QRandomGenerator>
#include <QLocale>
#include <QTcpSocket>
#include <QTime>

#include <algorithm>
#include <functional>
#include <utility>

namespace {

using Status = QHttpServerResponder::StatusCode;

// Written to the socket as the client reads, so that twenty phones on one
// large archive hold a few blocks each in memory, not the archive.
constexpr qint64 kBlockBytes = 64 * 1024;

// A token a phone on the same network cannot guess: 64 random bits.
QString RandomToken() {
    // Padding keeps the token at 16 digits whatever the number: 255 becomes 00000000000000ff.
    QRandomGenerator* random = QRandomGenerator::system();
    return QString::number(random->generate64(), 16).rightJustified(16, QLatin1Char('0'));
}

// A path a client sent, safe and short enough for the log.
QString Shown(const QString& path) {
    constexpr int kShown = 80;
    const QString escaped = controlcharacters::Escaped(path.left(kShown));
    return path.size() > kShown ? escaped + QStringLiteral("…") : escaped;
}

// The method's name, or nothing for one the server does not know.
QString MethodName(QHttpServerRequest::Method method) {
    switch (method) {
    case QHttpServerRequest::Method::Get:
        return QStringLiteral("GET");
    case QHttpServerRequest::Method::Head:
        return QStringLiteral("HEAD");
    case QHttpServerRequest::Method::Post:
        return QStringLiteral("POST");
    case QHttpServerRequest::Method::Put:
        return QStringLiteral("PUT");
    case QHttpServerRequest::Method::Delete:
        return QStringLiteral("DELETE");
    case QHttpServerRequest::Method::Options:
        return QStringLiteral("OPTIONS");
    default:
        return QString();
    }
}

// An HTTP date, "Sun, 06 Nov 1994 08:49:37 GMT".
const QString kHttpDate = QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'");

// The format ends in a literal GMT, so the time is turned to UTC first. The C locale keeps day and
// month names English.
QByteArray HttpDate(const QDateTime& time) {
    return QLocale::c().toString(time.toUTC(), kHttpDate).toLatin1();
}

// The quoted GMT is matched as plain text and sets no zone. setTimeSpec then relabels the time
// without shifting the clock: 08:49:37 stays 08:49:37, now in UTC. Text in another form gives an
// invalid time, which ClientHasIt checks for.
QDateTime FromHttpDate(const QByteArray& text) {
    QDateTime time = QLocale::c().toDateTime(QString::fromLatin1(text.trimmed()), kHttpDate);
    time.setTimeSpec(Qt::UTC);
    return time;
}

// Depends on the content alone, so the two markups of a page, or a descriptor naming another host,
// get different tags. The 20 hex digits are the first 80 bits of the SHA-1; the quotes belong to
// the tag and are compared with it.
QByteArray EntityTag(const QByteArray& bytes) {
    return '"' + QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().left(20) + '"';
}

// Whether the client's copy, named by If-None-Match or else dated by
// If-Modified-Since, is the one it would get.
bool ClientHasIt(const QHttpServerRequest& request, const QByteArray& tag,
                 const QDateTime& modified) {
    const QByteArray match = request.value("If-None-Match");
    // A tag list decides alone: when no tag matches, the date is not looked at, so an old tag with
    // a recent date still brings the new bytes.
    if (!match.isEmpty()) {
        for (const QByteArray& one : match.split(','))
            if (one.trimmed() == "*" || one.trimmed() == tag || one.trimmed() == "W/" + tag)
                return true;
        return false;
    }
    const QByteArray since = request.value("If-Modified-Since");
    if (since.isEmpty() || !modified.isValid())
        return false;
    const QDateTime date = FromHttpDate(since);
    // HTTP dates have whole seconds.
    return date.isValid() && modified.toSecsSinceEpoch() <= date.toSecsSinceEpoch();
}

// Sends the body after the headers, a block at a time as the client takes
// them, then closes the connection and says what was sent. A child of the
// socket.
class CBodySender : public QObject {
public:
    using Done = std::function<void(qint64 sent, bool whole)>;

    // Both signals are connected before the first Feed, because a failed write there aborts the
    // socket and Finish must hear of it. m_nHeaderBytes is read before Feed queues any of the
    // body, so it holds just the headers still waiting.
    CBodySender(QTcpSocket* socket, QByteArray bytes, qint64 first, qint64 length, Done done)
        : QObject(socket), m_pSocket(socket), m_bytes(std::move(bytes)), m_nNext(first),
          m_nEnd(first + length), m_nLength(length), m_done(std::move(done)),
          m_nHeaderBytes(socket->bytesToWrite()) {
        connect(socket, &QTcpSocket::bytesWritten, this, [this](qint64 written) {
            m_nWritten += written;
            Feed();
        });
        connect(socket, &QTcpSocket::disconnected, this, [this] { Finish(); });
        Feed();
    }

private:
    // bytesWritten counts headers and body together, so the headers are taken off. With 200 header
    // bytes and a body of 1000, 150 written gives 0, 700 gives 500 and 1200 gives 1000. This is
    // what left the socket's buffer, not what the phone confirmed.
    qint64 BodySent() const {
        return std::clamp(m_nWritten - m_nHeaderBytes, qint64(0), m_nLength);
    }
    // A block is added only while less than 64 KiB waits, so the queue stays under 128 KiB. A body
    // of 150000 bytes goes out as 65536, 65536 and 18928.
    void Feed() {
        while (m_nNext < m_nEnd && m_pSocket->bytesToWrite() < kBlockBytes) {
            const qint64 block = std::min(kBlockBytes, m_nEnd - m_nNext);
            // After a short write the rest would land at the wrong place in the body, so the
            // connection is cut and Finish reports it as not whole.
            if (m_pSocket->write(m_bytes.constData() + m_nNext, block) != block) {
                m_pSocket->abort();
                return;
            }
            m_nNext += block;
        }
        // Closing waits for an empty queue, or the last bytes could be lost. An empty body (HEAD,
        // 304) comes here too: its headers are still queued at the first Feed, and the
        // bytesWritten that empties the queue ends the connection. m_bClosing keeps that to one
        // call.
        if (m_nNext == m_nEnd && m_pSocket->bytesToWrite() == 0 && !m_bClosing) {
            m_bClosing = true;
            CGuardedTcpServer::EndConnection(m_pSocket);
        }
    }
    // Runs at the disconnect, whether the body ended or the phone left. Emptying m_done as it is
    // called lets the outcome be reported only once.
    void Finish() {
        if (m_done)
            std::exchange(m_done, nullptr)(BodySent(), BodySent() == m_nLength);
    }

    QTcpSocket* m_pSocket;
    QByteArray m_bytes; // shares the package's bytes
    qint64 m_nNext;
    qint64 m_nEnd;
    qint64 m_nLength;
    Done m_done;
    qint64 m_nHeaderBytes;
    qint64 m_nWritten = 0;
    bool m_bClosing = false;
};

// What handleRequest settles before it writes anything. first and length mark the part of bytes to
// send, so a range needs no copy; length is also the Content-Length, even for HEAD, where no body
// follows.
struct Answer {
    Status status = Status::Ok;
    QByteArray type;
    QByteArray bytes;
    qint64 first = 0;
    qint64 length = 0;
    QList<std::pair<QByteArray, QByteArray>> headers;
};

} // namespace

// m_site is built from m_packages and m_strToken, so both must stay declared before it in the
// class. With no packages m_newest stays invalid, and no page then carries a Last-Modified.
CPackageServer::CPackageServer(std::vector<ServedPackage> packages,
                               const CGuardedTcpServer::Limits& limits, QObject* parent)
    : QAbstractHttpServer(parent), m_packages(std::move(packages)), m_strToken(RandomToken()),
      m_site(m_packages, m_strToken), m_limits(limits) {
    for (const ServedPackage& package : m_packages)
        if (!m_newest.isValid() || package.modified > m_newest)
            m_newest = package.modified;
}

CPackageServer::~CPackageServer() {
    // The connections end while the HTTP server that watches them is whole.
    if (m_pListener) {
        // Closing first lets no new connection in while the old ones are cut. Each abort makes
        // that socket's CBodySender report, and the transfer can still be logged because the
        // members are alive.
        m_pListener->close();
        for (QTcpSocket* socket : m_pListener->findChildren<QTcpSocket*>())
            socket->abort();
        delete m_pListener;
    }
}

// The listener is kept only once it listens; on failure it is deleted and nothing else has
// changed. The links are made after that, because with port 0 the real port is known only from
// serverPort().
bool CPackageServer::Start(const QHostAddress& address, quint16 port, QString* reason) {
    auto* listener = new CGuardedTcpServer(m_limits, this);
    if (!listener->listen(address, port)) {
        *reason = listener->errorString();
        delete listener;
        return false;
    }
    m_pListener = listener;
    connect(listener, &CGuardedTcpServer::Cut, this,
            [this](const QHostAddress& peer, ServeEvent::Kind why, qint64 limit) {
                ServeEvent event;
                event.kind = why;
                event.peer = peer;
                event.limit = limit;
                Log(std::move(event));
            });
    bind(listener);
    // A phone cannot reach "0.0.0.0" or "::": the links name the first
    // address of this machine, and each descriptor served names the address
    // its request came to.
    m_bAnyAddress = address.isEqual(QHostAddress::AnyIPv4, QHostAddress::StrictConversion) ||
                    address.isEqual(QHostAddress::AnyIPv6, QHostAddress::StrictConversion) ||
                    address.isEqual(QHostAddress::Any, QHostAddress::StrictConversion);
    const QHostAddress host = m_bAnyAddress ? localaddresses::List().front().address : address;
    for (size_t i = 0; i < m_packages.size(); ++i) {
        const ServedPackage& package = m_packages[i];
        // Routes are keyed by the decoded path, as handleRequest looks them up, while links are
        // percent-encoded: for a fileName of "a b" the key ends in "a b.jad" and the link in
        // "a%20b.jad". The index i is shared by m_packages, m_descriptors and the route.
        const QString path = QStringLiteral("/%1/%2").arg(m_strToken, package.fileName);
        const auto [links, descriptor] = LinksAt(i, host);
        m_descriptors.push_back(descriptor);
        m_links.push_back(links);
        m_routes.insert(path + QStringLiteral(".jad"), {int(i), Kind::Descriptor});
        m_routes.insert(path + QStringLiteral(".jar"), {int(i), Kind::Archive});
        m_routes.insert(path + QStringLiteral(".report"), {int(i), Kind::Report});
    }
    const QString base = QStringLiteral("http://%1:%2")
                             .arg(localaddresses::HostForUrl(host),
                                  QString::number(m_pListener->serverPort()));
    m_pageUrl = QUrl(base + m_site.InstallPath());
    m_readUrl = QUrl(base + m_site.ReadPath());
    return true;
}

// Needs m_pListener for the port, so it can run only after Start has set it. Start calls it with
// the usual host; handleRequest calls it again, when listening on every address, with the one the
// request reached.
std::pair<CPackageServer::Links, QByteArray>
CPackageServer::LinksAt(size_t i, const QHostAddress& host) const {
    const ServedPackage& package = m_packages[i];
    const QString base = QStringLiteral("http://%1:%2/%3/")
                             .arg(localaddresses::HostForUrl(host),
                                  QString::number(m_pListener->serverPort()), m_strToken);
    auto url = [&](const char* extension) {
        return QUrl(base + QString::fromLatin1(QUrl::toPercentEncoding(package.fileName +
                                                                       QLatin1String(extension))));
    };
    Links links{package.bookName, url(".jad"), url(".jar")};
    QByteArray descriptor = serveddescriptor::Rewrite(package.descriptor, links.archive.toEncoded(),
                                                      url(".report").toEncoded());
    return {std::move(links), std::move(descriptor)};
}

// The time is that of this call: for an answer, when its connection ended, not when the request
// came.
void CPackageServer::Log(ServeEvent event) {
    event.time = QTime::currentTime();
    emit Logged(event);
}

bool CPackageServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    // A request after the first on a connection (pipelined) is not answered:
    // the first answer says the connection closes.
    if (!CGuardedTcpServer::RequestReceived(socket))
        return true;
    const QString path = request.url().path(QUrl::FullyDecoded);
    const QHttpServerRequest::Method method = request.method();
    const bool head = method == QHttpServerRequest::Method::Head;
    const bool post = method == QHttpServerRequest::Method::Post;
    const bool get = method == QHttpServerRequest::Method::Get;
    const auto route = m_routes.constFind(path);
    const bool file = route != m_routes.constEnd();
    // Pages are sought only for GET and HEAD, and only when no file has the path, so file and page
    // are never both set below.
    const std::optional<phonepage::Page> page =
        file || !(get || head) ? std::nullopt : m_site.PageAt(path);

    ServeEvent event;
    event.peer = request.remoteAddress();
    event.method = MethodName(method);
    event.path = Shown(path);
    event.page = page.has_value();

    Answer answer;
    // What the client gets to read, on a refusal: a line in the server's
    // language.
    auto refuse = [&](Status status, ServeEvent::Refusal why, const char* text) {
        // Text, length and status are replaced together, so a refusal made after a file was chosen
        // (416) sends the message and not the file. QT_TRANSLATE_NOOP only marks the literals for
        // translators; the lookup happens here.
        answer.status = status;
        answer.first = 0;
        answer.type = "text/plain; charset=utf-8";
        answer.bytes = QCoreApplication::translate("PackageServer", text).toUtf8() + '\n';
        answer.length = answer.bytes.size();
        event.kind = ServeEvent::Kind::Refused;
        event.refusal = why;
    };
    bool content = false; // a file or a page: conditional, ranges
    QDateTime modified;
    if (!get && !head && !post) {
        refuse(Status::MethodNotAllowed, ServeEvent::Refusal::OnlyGetAndHead, QT_TRANSLATE_NOOP("PackageServer", "只接受 GET 和 HEAD"));
        answer.headers.emplaceBack("Allow", "GET, HEAD");
    } else if (!file && !page) {
        refuse(Status::NotFound, ServeEvent::Refusal::NotFound, QT_TRANSLATE_NOOP("PackageServer", "没有这个文件"));
    } else if ((file && route->kind == Kind::Report) != post) {
        // Method and file disagree here: a GET or HEAD on a report path, or a POST to a descriptor
        // or archive. Allow names what that path does take.
        const bool report = file && route->kind == Kind::Report;
        if (report)
            refuse(Status::MethodNotAllowed, ServeEvent::Refusal::ReportOnlyPost,
                   QT_TRANSLATE_NOOP("PackageServer", "安装报告只接受 POST"));
        else
            refuse(Status::MethodNotAllowed, ServeEvent::Refusal::OnlyGetAndHead,
                   QT_TRANSLATE_NOOP("PackageServer", "只接受 GET 和 HEAD"));
        answer.headers.emplaceBack("Allow", QByteArray(report ? "POST" : "GET, HEAD"));
    } else if (page) {
        content = true;
        const QByteArray accept = request.value("Accept");
        const phonepage::Markup markup = phonepage::ForAccept(accept);
        answer.bytes = phonepage::Render(*page, markup);
        answer.type = phonepage::ContentType(markup, accept);
        answer.headers.emplaceBack("Vary", "Accept");
        modified = m_newest;
    } else if (route->kind == Kind::Report) {
        const ServedPackage& package = m_packages[size_t(route->package)];
        answer.bytes = "OK\n";
        answer.length = answer.bytes.size();
        answer.type = "text/plain; charset=utf-8";
        const installreport::Report report = installreport::Read(request.body());
        event.kind = ServeEvent::Kind::Report;
        event.fileName = package.fileName;
        event.reportCode = report.code;
        event.reportText = report.text;
    } else {
        content = true;
        const bool archive = route->kind == Kind::Archive;
        const ServedPackage& package = m_packages[size_t(route->package)];
        if (archive)
            answer.bytes = package.archive;
        else if (!m_bAnyAddress)
            answer.bytes = m_descriptors[size_t(route->package)];
        else {
            // An IPv4 client of a listener on "::" comes to a mapped address.
            QHostAddress local = socket->localAddress();
            bool ipv4 = false;
            if (const quint32 ip4 = local.toIPv4Address(&ipv4); ipv4)
                local = QHostAddress(ip4);
            answer.bytes = LinksAt(size_t(route->package), local).second;
        }
        answer.type = archive ? "application/java-archive"
                              : "text/vnd.sun.j2me.app-descriptor; charset=utf-8";
        modified = package.modified;
    }
    if (content) {
        answer.length = answer.bytes.size();
        // Taken from the whole body before any range is cut, so its parts all carry the same tag.
        const QByteArray tag = EntityTag(answer.bytes);
        answer.headers.emplaceBack("Accept-Ranges", "bytes");
        answer.headers.emplaceBack("ETag", tag);
        if (modified.isValid())
            answer.headers.emplaceBack("Last-Modified", HttpDate(modified));
        const qint64 size = answer.bytes.size();
        const QByteArray rangeHeader = request.value("Range");
        // Checked before Range, so a current copy gives 304 even when a range was asked for. A
        // Range that yields neither a range nor unsatisfiable leaves the whole body with 200.
        if (ClientHasIt(request, tag, modified)) {
            answer.status = Status::NotModified;
            answer.length = 0;
            event.kind = ServeEvent::Kind::NotModified;
        } else if (!rangeHeader.isEmpty()) {
            const byterange::Answer range = byterange::Parse(rangeHeader, size);
            if (range.unsatisfiable) {
                refuse(Status::RequestRangeNotSatisfiable, ServeEvent::Refusal::RangeOutside,
                       QT_TRANSLATE_NOOP("PackageServer", "请求的范围超出文件"));
                answer.headers.emplaceBack("Content-Range", byterange::ContentRange({}, size));
            } else if (range.range) {
                // For 1000 bytes, bytes=200-499 gives first 200 and length 300, which is then the
                // Content-Length.
                answer.status = Status::PartialContent;
                answer.first = range.range->first;
                answer.length = range.range->length;
                answer.headers.emplaceBack("Content-Range",
                                           byterange::ContentRange(range.range, size));
            }
        }
        // Sent is left only on a full or partial answer, so a HEAD that was refused or got 304
        // keeps that kind.
        if (event.kind == ServeEvent::Kind::Sent && head)
            event.kind = ServeEvent::Kind::HeadersOnly;
    }
    event.status = int(answer.status);
    event.total = answer.length;

    QHttpServerResponder responder = makeResponder(request, socket);
    responder.writeStatusLine(answer.status);
    if (answer.status != Status::NotModified) {
        responder.writeHeader("Content-Type", answer.type);
        responder.writeHeader("Content-Length", QByteArray::number(answer.length));
    }
    for (const auto& [name, value] : std::as_const(answer.headers))
        responder.writeHeader(name, value);
    // A browser may keep a copy but asks whether it is current.
    responder.writeHeader("Cache-Control", "no-cache");
    responder.writeHeader("Connection", "close");
    // The empty body ends the header block, so what CBodySender writes next is read as the body.
    responder.writeBody(QByteArray());
    const qint64 length = head ? 0 : answer.length;
    // The sender belongs to the socket and calls back later, so it holds a guarded pointer that is
    // null once the server is gone. It has its own copy of the event to complete.
    QPointer<CPackageServer> self(this);
    new CBodySender(socket, answer.bytes, answer.first, length,
                    [self, event](qint64 sent, bool whole) mutable {
                        if (!self)
                            return;
                        event.sent = sent;
                        event.whole = whole;
                        self->Log(std::move(event));
                    });
    return true;
}

void CPackageServer::missingHandler(const QHttpServerRequest&, QTcpSocket*) {
    // handleRequest answers every request.
}
