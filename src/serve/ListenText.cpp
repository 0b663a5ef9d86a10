/*
 * Splits a listening address at its last colon, then checks the port before the address, so a text
 * with both wrong is reported as a bad port. Addresses are checked by inet_pton alone, so no name
 * is looked up.
 */
#include "ListenText.h"

#include <arpa/inet.h>
#include <netinet/in.h>

namespace listentext {

namespace {

bool IsIpAddress(const QString& host) {
    // An IPv6 address may name its interface ("fe80::1%eth0").
    // A character beyond Latin-1 becomes '?', which no address holds.
    const QByteArray address = host.section(QLatin1Char('%'), 0, 0).toLatin1();
    unsigned char bytes[sizeof(in6_addr)];
    return ::inet_pton(AF_INET, address.constData(), bytes) == 1 ||
           ::inet_pton(AF_INET6, address.constData(), bytes) == 1;
}

} // namespace

bool Split(const QString& text, QString* host, quint16* port, Fault* fault) {
    host->clear();
    QString number = text;
    // The last colon, as an IPv6 address has colons of its own: "[::1]:8080" gives "[::1]" and
    // "8080".
    const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
    if (colon >= 0) {
        *host = text.left(colon);
        number = text.mid(colon + 1);
        if (host->startsWith(QLatin1Char('[')) && host->endsWith(QLatin1Char(']')))
            *host = host->mid(1, host->size() - 2);
    }
    bool ok = false;
    const uint value = number.toUInt(&ok);
    if (!ok || value > 65535) {
        *fault = {Fault::Kind::BadPort, text};
        return false;
    }
    *port = quint16(value);
    // ":8080" also comes here with an empty host and passes as a port alone.
    if (!host->isEmpty() && !IsIpAddress(*host)) {
        *fault = {Fault::Kind::NotAddress, *host};
        return false;
    }
    return true;
}

} // namespace listentext
