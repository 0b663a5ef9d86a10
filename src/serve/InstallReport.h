#pragma once

#include <QByteArray>
#include <QString>

// The install report a phone posts to the descriptor's MIDlet-Install-Notify
// URL: a status code ("900 Success") and maybe more text.
namespace installreport {

struct Report {
    int code = 0;   // 900–912 when the body starts with one phones send
    QString text;   // else the body as it came, escaped and shortened ("…" at a cut)
};

Report Read(const QByteArray& body);

} // namespace installreport
