#pragma once

#include "ServeEvent.h"

#include <QHostAddress>
#include <QTcpServer>

class QTcpSocket;

// The listening socket of the package server, which bounds what a client
// may cost: how many connect at once, how many bytes a request may have,
// how long a client may take to send it, and how long it may leave an
// answer unread. A connection over a bound is cut.
class CGuardedTcpServer : public QTcpServer {
    Q_OBJECT
public:
    struct Limits {
        int maxConnections = 64;
        // A request line, its headers and an install report fit many times.
        qint64 maxRequestBytes = 64 * 1024;
        int requestMs = 10000; // from connecting to a whole request
        int idleMs = 60000;    // while an answer is sent, between two writes
    };

    explicit CGuardedTcpServer(const Limits& limits, QObject* parent = nullptr);

    // The request on this socket is whole: from now on it is bounded by how
    // long it leaves the answer unread, and nothing more is read from it (a
    // client that ends its side after the request still gets the answer).
    // False when one was received on it before: each connection has one
    // request, and anything after it is not answered.
    static bool RequestReceived(QTcpSocket* socket);

    // Closes the connection once its answer is written: what the client sent
    // after its request is read and dropped first, so that the close does
    // not reset the connection and take the answer's end with it.
    static void EndConnection(QTcpSocket* socket);

    int ConnectionCount() const { return m_nConnections; }

signals:
    // A connection was cut, why (one of ServeEvent's Cut kinds) and the
    // bound it passed (for the log).
    void Cut(const QHostAddress& peer, ServeEvent::Kind why, qint64 limit);

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    friend class CConnectionGuard;
    Limits m_limits;
    int m_nConnections = 0;
};
