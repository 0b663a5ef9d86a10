#pragma once

#include <QHostAddress>
#include <QString>
#include <QTime>

// One thing the package server did, for the live log: what a client asked
// and what it got, a phone's install report, a connection cut. The window
// and the command line word it.
struct ServeEvent {
    enum class Kind {
        Sent,          // status, `sent` of `total` bytes; `whole` when all went
        HeadersOnly,   // a HEAD: status, the `total` a GET would send
        NotModified,   // 304: the client's copy is current
        Refused,       // status, `refusal`
        Report,        // a phone's install report on fileName: reportCode or reportText
        CutSlowRequest, // no whole request within `limit` ms
        CutSlowReader,  // the answer left unread too long
        CutLargeRequest, // a request over `limit` bytes
        CutTooMany,      // more than `limit` clients at once
    };
    enum class Refusal { None, OnlyGetAndHead, ReportOnlyPost, NotFound, RangeOutside };

    Kind kind = Kind::Sent;
    QTime time;
    QHostAddress peer;
    QString method; // "GET", …; empty for a method the server does not know
    QString path;   // as the client sent it, escaped and shortened for the log
    bool page = false; // a page for the browser (a visit), not a file
    int status = 0;
    Refusal refusal = Refusal::None;
    qint64 sent = 0;
    qint64 total = 0;
    bool whole = false;
    QString fileName;
    int reportCode = 0; // a code phones send (900 …); 0: reportText says what came
    QString reportText;
    qint64 limit = 0;
};
