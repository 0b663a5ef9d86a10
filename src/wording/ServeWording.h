#pragma once

#include "ServeEvent.h"
#include "ServedPackages.h"

#include <QHostAddress>
#include <QString>

// Serving's outcomes in the user's language, the same in the window and on
// the terminal.
namespace servewording {

// Why a package cannot be served: "没有 …，请先制作".
QString Problem(const servedpackages::Problem& problem);

// The server cannot listen on address:port; reason is the system's.
QString ListenFailed(const QHostAddress& address, quint16 port, const QString& reason);

// What a phone's install report code (900–912) means.
QString ReportWords(int code);

// One line of the live log: "12:00:01 192.168.1.7 GET /…/shu.jar 200 已发送 1234 字节".
QString LogLine(const ServeEvent& event);

} // namespace servewording
