#pragma once

#include <QString>

// Memory for a whole book's text, tens of MB written once from start to end.
namespace largememory {

// Reserves room for `units` UTF-16 units in `text` and asks the system to
// back it with large pages where it can: a 20 MB text then costs a few dozen
// page faults instead of thousands. Only a hint; the text is the same either
// way.
void Reserve(QString& text, qsizetype units);

} // namespace largememory
