#include "GuardedTcpServer.h"

#include <QPointer>
#include <QSocketNotifier>
#include <QTcpSocket>
#include <QTimer>

#include <sys/socket.h>

// Watches one connection; a child of its socket.
class CConnectionGuard : public QObject {
    Q_OBJECT
public:
    CConnectionGuard(CGuardedTcpServer* server, QTcpSocket* socket)
        : QObject(socket), m_pServer(server), m_pSocket(socket) {
        ++server->m_nConnections;
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (m_bAnswering)
                Cut(ServeEvent::Kind::CutSlowReader, m_pServer->m_limits.idleMs);
            else
                Cut(ServeEvent::Kind::CutSlowRequest, m_pServer->m_limits.requestMs);
        });
        m_timer.start(server->m_limits.requestMs);
        // Connected before the HTTP server's own slot, so it sees each block
        // before the request parser takes it.
        connect(socket, &QTcpSocket::readyRead, this, [this] {
            m_nReceived += m_pSocket->bytesAvailable();
            if (m_nReceived > m_pServer->m_limits.maxRequestBytes)
                Cut(ServeEvent::Kind::CutLargeRequest, m_pServer->m_limits.maxRequestBytes);
        });
        connect(socket, &QTcpSocket::bytesWritten, this, [this] {
            if (m_bAnswering)
                m_timer.start(m_pServer->m_limits.idleMs);
        });
    }
    ~CConnectionGuard() override {
        if (m_pServer)
            --m_pServer->m_nConnections;
    }

    bool Answering() {
        if (m_bAnswering)
            return false;
        m_bAnswering = true;
        m_timer.start(m_pServer->m_limits.idleMs);
        // Nothing more reaches the request parser; and the socket stops
        // reading, so that a client's end of input is not taken for the end
        // of the connection (Qt closes a socket whose peer ended its side).
        disconnect(m_pSocket, &QTcpSocket::readyRead, nullptr, nullptr);
        StopReading();
        // Again once the parser is done with what it holds: reading the
        // socket turns its reading on again.
        QTimer::singleShot(0, this, [this] { StopReading(); });
        return true;
    }

private:
    void StopReading() {
        for (QSocketNotifier* notifier : m_pSocket->findChildren<QSocketNotifier*>())
            if (notifier->type() == QSocketNotifier::Read)
                notifier->setEnabled(false);
    }

    void Cut(ServeEvent::Kind why, qint64 limit) {
        m_timer.stop();
        // Nothing more of this client reaches the parser.
        disconnect(m_pSocket, &QTcpSocket::readyRead, nullptr, nullptr);
        if (m_pServer)
            emit m_pServer->Cut(m_pSocket->peerAddress(), why, limit);
        m_pSocket->abort();
    }

    QPointer<CGuardedTcpServer> m_pServer;
    QTcpSocket* m_pSocket;
    QTimer m_timer;
    qint64 m_nReceived = 0;
    bool m_bAnswering = false;
};

CGuardedTcpServer::CGuardedTcpServer(const Limits& limits, QObject* parent)
    : QTcpServer(parent), m_limits(limits) {}

bool CGuardedTcpServer::RequestReceived(QTcpSocket* socket) {
    auto* guard = socket->findChild<CConnectionGuard*>(QString(), Qt::FindDirectChildrenOnly);
    return !guard || guard->Answering();
}

void CGuardedTcpServer::EndConnection(QTcpSocket* socket) {
    const qintptr fd = socket->socketDescriptor();
    char dropped[4096];
    if (fd >= 0)
        while (::recv(int(fd), dropped, sizeof dropped, MSG_DONTWAIT) > 0) {
        }
    socket->disconnectFromHost();
}

void CGuardedTcpServer::incomingConnection(qintptr descriptor) {
    auto* socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    if (m_nConnections >= m_limits.maxConnections) {
        emit Cut(socket->peerAddress(), ServeEvent::Kind::CutTooMany, m_limits.maxConnections);
        socket->abort();
        socket->deleteLater();
        return;
    }
    new CConnectionGuard(this, socket);
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    addPendingConnection(socket);
}

#include "GuardedTcpServer.moc"
