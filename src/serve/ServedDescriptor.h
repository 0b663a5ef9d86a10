#pragma once

#include <QByteArray>

// The descriptor as it is served: a phone that fetched it from a server
// needs the archive's address whole, and is told where to report the
// install.
namespace serveddescriptor {

// The made descriptor with its MIDlet-Jar-URL set to jarUrl and its
// MIDlet-Install-Notify (added after it, or replaced) set to notifyUrl;
// every other line stays as it was.
QByteArray Rewrite(const QByteArray& descriptor, const QByteArray& jarUrl,
                   const QByteArray& notifyUrl);

} // namespace serveddescriptor
