/*
 * Finds the addresses to serve on, and turns a listening text into one of them or into the address
 * it names. List sorts the addresses of running interfaces into three groups and joins them;
 * ParseListen leaves the splitting to listentext::Split and takes the head of List when no address
 * is given. HostForUrl writes an address for use in a URL.
 */
#include "LocalAddresses.h"

#include "ListenText.h"

#include <QNetworkInterface>

namespace localaddresses {

std::vector<Address> List() {
    std::vector<Address> lan4, lan6, loopback;
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        const auto flags = interface.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) ||
            !flags.testFlag(QNetworkInterface::IsRunning))
            continue;
        for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
            const QHostAddress ip = entry.ip();
            // A link-local address needs its interface named in the URL, which
            // phones do not take.
            if (ip.isLinkLocal() || ip.isMulticast())
                continue;
            Address address{
                ip, QStringLiteral("%1 (%2)").arg(ip.toString(), interface.humanReadableName())};
            if (ip.isLoopback())
                loopback.push_back(address);
            else if (ip.protocol() == QAbstractSocket::IPv4Protocol)
                lan4.push_back(address);
            else
                lan6.push_back(address);
        }
    }
    // Keeps the list from ever being empty, which ParseListen relies on when it calls front().
    if (loopback.empty())
        loopback.push_back({QHostAddress(QHostAddress::LocalHost), QStringLiteral("127.0.0.1")});
    std::vector<Address> all = lan4;
    all.insert(all.end(), lan6.begin(), lan6.end());
    all.insert(all.end(), loopback.begin(), loopback.end());
    return all;
}

bool ParseListen(const QString& text, QHostAddress* address, quint16* port,
                 listentext::Fault* fault) {
    QString host;
    if (!listentext::Split(text, &host, port, fault))
        return false;
    if (host.isEmpty()) {
        *address = List().front().address;
        return true;
    }
    if (!address->setAddress(host)) {
        *fault = {listentext::Fault::Kind::NotAddress, host};
        return false;
    }
    return true;
}

QString HostForUrl(const QHostAddress& address) {
    // The brackets keep an IPv6 address's colons apart from the one before the port.
    return address.protocol() == QAbstractSocket::IPv6Protocol
               ? QStringLiteral("[%1]").arg(address.toString())
               : address.toString();
}

} // namespace localaddresses
