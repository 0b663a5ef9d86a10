#pragma once

#include <QString>

// The text of a listening address, "[ADDRESS:]PORT" ("8080",
// "192.168.1.5:8080", "[::1]:8080"), read without Qt Network: vellix-make
// checks --serve with it before a make, and only the serving itself loads
// the network code.
namespace listentext {

// Splits the text into its address (empty when none is given; an IPv6
// address without its brackets) and its port (0 asks for a free one). False
// with *error saying why when the port is not a number up to 65535 or the
// address is not an IPv4 or IPv6 address.
bool Split(const QString& text, QString* host, quint16* port, QString* error);

} // namespace listentext
