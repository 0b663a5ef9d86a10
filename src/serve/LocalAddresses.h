#pragma once

#include "ListenText.h"

#include <QHostAddress>
#include <QString>

#include <vector>

// The addresses of this machine a phone on the same network can reach.
namespace localaddresses {

struct Address {
    QHostAddress address;
    QString label; // "192.168.1.5 (wlan0)"
};

// Each running interface's IPv4 and global IPv6 addresses, IPv4 first, and
// the loopback addresses last (for an emulator on this machine).
std::vector<Address> List();

// Reads "[ADDRESS:]PORT" ("8080", "192.168.1.5:8080", "[::1]:8080"); without
// an address, the first address of List(). Port 0 asks for a free one.
// False with *fault saying why.
bool ParseListen(const QString& text, QHostAddress* address, quint16* port,
                 listentext::Fault* fault);

// "192.168.1.5" or "[fe80::1]", as a URL's host with its port.
QString HostForUrl(const QHostAddress& address);

} // namespace localaddresses
