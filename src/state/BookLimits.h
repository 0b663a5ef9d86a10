#pragma once

#include "ChapterFile.h"

#include <QtGlobal>

// What a book may hold so that the reader on the phone opens it. The builder
// refuses a book beyond these limits before it writes anything, and the
// reader refuses an index beyond them; the reader's constants
// (com.pelmo.ebook.BookLimits) are generated from this file at build time,
// so both sides always check the same numbers.
namespace booklimits {

// The heap of the smallest phones the reader is made for.
inline constexpr int kPhoneHeapBytes = 512 * 1024;

// The table of contents may take half of it; the other half is the reading
// screen's (a chapter at the limit is up to 200000 characters of text).
inline constexpr int kIndexHeapBytes = kPhoneHeapBytes / 2;

// What the reader holds for every entry besides its title's characters: an
// int and a reference slot in each of its three arrays, the title's String
// object and its char array's header, and the contents list's slot.
inline constexpr int kEntryHeapBytes = 48;

// Every UTF-8 byte of the book name, a title or the comment becomes at most
// one character, two bytes, in the reader's memory.
inline constexpr int kHeapBytesPerTextByte = 2;

// The reader's memory for an index of `entries` entries whose book name,
// titles and comment hold `textBytes` bytes of UTF-8 together; at most
// kIndexHeapBytes.
constexpr qint64 IndexHeapBytes(qint64 entries, qint64 textBytes) {
    return entries * kEntryHeapBytes + textBytes * kHeapBytesPerTextByte;
}

// More entries than the index's share of the heap holds even untitled.
inline constexpr int kMaxEntries = kIndexHeapBytes / kEntryHeapBytes;

// Every chapter is an entry, and so is the notice after the last one.
inline constexpr int kMaxChapters = kMaxEntries - 1;

// A book whose index the reader cannot hold whole (IndexHeapBytes over
// kIndexHeapBytes) gets its entries in groups as well: the reader then holds
// the list of groups and the titles of one group, never all of them, so its
// memory for the contents stays under kContentsHeapBytes however long the
// book. A group's entries are consecutive.
inline constexpr int kGroupEntries = 100;
// The reader's memory for one group's entries and titles, counted as
// IndexHeapBytes counts the whole index.
inline constexpr int kGroupHeapBytes = 24 * 1024;
// The reader's memory for the list of groups: a group as an entry, its title,
// and the book name and comment.
inline constexpr int kGroupListHeapBytes = 40 * 1024;
inline constexpr int kContentsHeapBytes = kGroupHeapBytes + kGroupListHeapBytes;

// An index element's length is two bytes.
inline constexpr int kMaxElementBytes = 0xFFFF;

inline constexpr qint64 kMaxChapterBytes = chapterfile::kMaxChapterBytes;

// A character of one or two stored bytes is one UTF-16 unit in the entry, one
// of four bytes two units, so an entry holds at most twice the chapter's
// bytes.
inline constexpr qint64 kMaxEntryBytes = 2 * kMaxChapterBytes;

// The largest book file (*.vellix) kept or read: several times the longest
// books people keep. It holds at least the UTF-8 bytes of every title and
// text.
inline constexpr qint64 kMaxBookFileBytes = 256 * 1024 * 1024;

// The index records an entry's size as its length plus 2.
inline constexpr qint64 kMaxRecordedSize = kMaxEntryBytes + 2;

} // namespace booklimits
