#pragma once

#include "BookFont.h"

#include <QStringView>

#include <set>

// Which characters a kind of phone has, and which of a text's characters a
// book's font choice carries in its package.
namespace phonecharset {

// Whether phones of charset draw code; GB2312 as ICU's converter maps it
// (ASCII included).
bool Has(PhoneCharset charset, char32_t code);

// Adds to codes the characters of text the package carries: every drawn
// character for an embedded font, those charset lacks for auto, none for the
// phone's font. Line ends and other control characters are never carried.
void Collect(QStringView text, BookFont font, PhoneCharset charset, std::set<char32_t>& codes);

} // namespace phonecharset
