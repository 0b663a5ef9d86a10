#pragma once

#include <QString>

// Pieces of one large text as QStrings that share its memory instead of each
// holding a copy: a 20 MB book cut into 3000 chapters then costs no second
// 20 MB, nor the time to touch it. A piece is an ordinary QString to its
// users: written to, it copies itself first, as any shared QString does; the
// memory goes when the text and every piece are gone.
namespace sharedtext {

// [start, end) of `whole` as a QString sharing whole's memory. whole[end]
// (end < whole.size()) becomes the piece's terminating NUL, as
// QString::utf16() promises one, so it must be a character that no piece
// holds and nothing reads again (a line break between chapters). Call
// whole.detach() before the first piece, so that no other copy of the text
// sees the NULs, and read whole only through const functions from then on.
QString Slice(QString& whole, qsizetype start, qsizetype end);

} // namespace sharedtext
