#pragma once

#include "GuardedTcpServer.h"
#include "ServeEvent.h"
#include "ServedPackages.h"
#include "ServedSite.h"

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
//   GET/HEAD /TOKEN/           the install page and the reading pages (ServedSite)
//   GET/HEAD /TOKEN/FILE.jad   the descriptor, its MIDlet-Jar-URL absolute
//   GET/HEAD /TOKEN/FILE.jar   the archive
//   POST     /TOKEN/FILE.report  the phone's install report
// for each package, TOKEN random for each server; every other path is 404,
// another method 405. A GET or HEAD is answered with a single Range, and
// If-None-Match/If-Modified-Since (304). The packages are in memory: no
// request reaches the file system. Each answer closes its connection.
class CPackageServer : public QAbstractHttpServer {
    Q_OBJECT
public:
    explicit CPackageServer(std::vector<ServedPackage> packages,
                            const CGuardedTcpServer::Limits& limits = {},
                            QObject* parent = nullptr);
    ~CPackageServer() override;

    // Listens on address:port (port 0: a free one). False with *reason
    // saying why (the system's words).
    bool Start(const QHostAddress& address, quint16 port, QString* reason);

    struct Links {
        QString bookName;
        QUrl descriptor;
        QUrl archive;
    };
    // One per package, in order; empty before Start.
    const std::vector<Links>& Addresses() const { return m_links; }
    // The install page and the reading pages; empty before Start.
    QUrl PageAddress() const { return m_pageUrl; }
    QUrl ReadAddress() const { return m_readUrl; }

signals:
    // For the live log: who fetched what and what was sent, a phone's
    // install report, a connection cut.
    void Logged(const ServeEvent& event);

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    enum class Kind { Descriptor, Archive, Report };
    struct Route {
        int package;
        Kind kind;
    };

    void Log(ServeEvent event);
    // The links of package i at host, and its descriptor naming them.
    std::pair<Links, QByteArray> LinksAt(size_t i, const QHostAddress& host) const;

    std::vector<ServedPackage> m_packages;
    std::vector<QByteArray> m_descriptors; // as served, with absolute URLs
    std::vector<Links> m_links;
    QHash<QString, Route> m_routes; // by decoded path
    QString m_strToken;
    CServedSite m_site;
    QDateTime m_newest; // the newest package: when the pages last changed
    QUrl m_pageUrl;
    QUrl m_readUrl;
    bool m_bAnyAddress = false; // listening on every address of the machine
    CGuardedTcpServer::Limits m_limits;
    QPointer<CGuardedTcpServer> m_pListener;
};
