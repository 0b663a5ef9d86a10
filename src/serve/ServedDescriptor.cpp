/*
 * Passes a descriptor through line by line, replacing the archive address and the notify address
 * as one pair and keeping the order of the rest.
 */
#include "ServedDescriptor.h"

#include <QList>

namespace serveddescriptor {

namespace {

// A line with no colon, or with one at its very start, names nothing; "midlet-jar-url : x" still
// matches.
bool Names(const QByteArray& line, const QByteArray& name) {
    const qsizetype colon = line.indexOf(':');
    return colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0;
}

} // namespace

QByteArray Rewrite(const QByteArray& descriptor, const QByteArray& jarUrl,
                   const QByteArray& notifyUrl) {
    const QByteArray jarLine = "MIDlet-Jar-URL: " + jarUrl;
    const QByteArray notifyLine = "MIDlet-Install-Notify: " + notifyUrl;
    QByteArray text = descriptor;
    text.replace("\r\n", "\n");
    QList<QByteArray> lines = text.split('\n');
    // A final newline leaves an empty last item; dropping it keeps the join below from adding a
    // blank line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    QList<QByteArray> served;
    bool skipping = false; // the continuation lines of a replaced attribute
    bool jarDone = false;
    for (const QByteArray& line : lines) {
        // A line starting with a space continues the attribute above, so it goes when that
        // attribute is replaced.
        if (skipping && line.startsWith(' '))
            continue;
        skipping = false;
        if (Names(line, "MIDlet-Jar-URL")) {
            skipping = true;
            if (!jarDone)
                served << jarLine << notifyLine;
            jarDone = true;
        } else if (Names(line, "MIDlet-Install-Notify")) {
            // Dropped here, since the new one is written with the archive line.
            skipping = true;
        } else {
            served << line;
        }
    }
    if (!jarDone)
        served << jarLine << notifyLine;
    return served.join('\n') + '\n';
}

} // namespace serveddescriptor
