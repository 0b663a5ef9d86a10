#pragma once

#include <QString>

// The text of a listening address, "[ADDRESS:]PORT" ("8080",
// "192.168.1.5:8080", "[::1]:8080"), read without Qt Network: vellix-make
// checks --serve with it before a make, and only the serving itself loads
// the network code.
namespace listentext {

// Why a listening address was refused; `text` is what was refused (the
// whole text for the port, the address alone for the address).
struct Fault {
    enum class Kind {
        None,
        BadPort,    // not a number from 0 to 65535
        NotAddress, // not an IPv4 or IPv6 address
    };
    Kind kind = Kind::None;
    QString text;
};

// Splits the text into its address (empty when none is given; an IPv6
// address without its brackets) and its port (0 asks for a free one). False
// with *fault saying why when the port or the address is refused.
bool Split(const QString& text, QString* host, quint16* port, Fault* fault);

} // namespace listentext
