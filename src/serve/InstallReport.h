#pragma once

#include <QByteArray>
#include <QString>

// The install report a phone posts to the descriptor's MIDlet-Install-Notify
// URL: a status code ("900 Success") and maybe more text.
namespace installreport {

// The report in words, as the log shows it: "900 安装成功". A body that does
// not start with a known code is shown as it came, escaped and shortened.
QString Describe(const QByteArray& body);

} // namespace installreport
