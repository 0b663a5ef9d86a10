#pragma once

#include <QString>
#include <QStringView>

// Control characters (C0, DEL, C1) in text that came from a user's file or
// option: a terminal takes them for commands, and the phone's reader shows
// them as nothing or as boxes.
namespace controlcharacters {

bool Contains(QStringView text);

// The text with every control character written as \xHH, and every
// character that reorders or breaks a terminal's line (bidirectional
// controls, U+2028, U+2029) as \uHHHH, so that it can be shown on a
// terminal or in a message; line feeds stay as they are when keepLineFeeds
// (a message of several lines).
QString Escaped(QStringView text, bool keepLineFeeds = false);

} // namespace controlcharacters
