#pragma once

#include "GuardedTcpServer.h"
#include "ServedPackages.h"

#include <QAbstractHttpServer>
#include <QHash>
#include <QHostAddress>
#include <QPointer>
#include <QUrl>

#include <utility>
#include <vector>

// The web server that sends a book's made packages to phones on the local
// network, inside the program: it listens on one chosen address, only while
// it lives, and answers only
//   GET/HEAD /TOKEN/FILE.jad   the descriptor, its MIDlet-Jar-URL absolute
//   GET/HEAD /TOKEN/FILE.jar   the archive (a single Range answered)
//   POST     /TOKEN/FILE.report  the phone's install report
// for each package, TOKEN random for each server; every other path is 404,
// another method 405. The packages are in memory: no request reaches the
// file system. Each answer closes its connection.
class CPackageServer : public QAbstractHttpServer {
    Q_OBJECT
public:
    explicit CPackageServer(std::vector<ServedPackage> packages,
                            const CGuardedTcpServer::Limits& limits = {},
                            QObject* parent = nullptr);
    ~CPackageServer() override;

    // Listens on address:port (port 0: a free one). False with *error
    // saying why.
    bool Start(const QHostAddress& address, quint16 port, QString* error);

    struct Links {
        QString bookName;
        QUrl descriptor;
        QUrl archive;
    };
    // One per package, in order; empty before Start.
    const std::vector<Links>& Addresses() const { return m_links; }

signals:
    // One line of the live log: who fetched what and what was sent, a
    // phone's install report, a connection cut.
    void Logged(const QString& line);

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    enum class Kind { Descriptor, Archive, Report };
    struct Route {
        int package;
        Kind kind;
    };

    void Log(const QHostAddress& peer, const QString& text);
    // The links of package i at host, and its descriptor naming them.
    std::pair<Links, QByteArray> LinksAt(size_t i, const QHostAddress& host) const;

    std::vector<ServedPackage> m_packages;
    std::vector<QByteArray> m_descriptors; // as served, with absolute URLs
    std::vector<Links> m_links;
    QHash<QString, Route> m_routes; // by decoded path
    QString m_strToken;
    bool m_bAnyAddress = false; // listening on every address of the machine
    CGuardedTcpServer::Limits m_limits;
    QPointer<CGuardedTcpServer> m_pListener;
};
