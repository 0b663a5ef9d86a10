// Writes the reader's com.pelmo.ebook.BookLimits from BookLimits.h, so the
// reader checks the very numbers the builder checks.
//
//   vellix-reader-limits OUT.java
#include "BookLimits.h"

#include <cstdio>

// Exit status 2 means a wrong command line, 1 a file that could not be opened or closed, 0
// success.
int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: vellix-reader-limits OUT.java\n");
        return 2;
    }
    // Opened only once the arguments are right, since "wb" empties a file that is already there.
    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    using namespace booklimits;
    // The arguments fill the %d places purely by position, so a new limit needs its line and its
    // argument at the same place in both lists. %d reads an int and variadic arguments are not
    // converted to it, hence the casts.
    std::fprintf(out,
                 "package com.pelmo.ebook;\n"
                 "\n"
                 "/** What a book may hold; written at build time from BookLimits.h. */\n"
                 "final class BookLimits {\n"
                 "    static final int INDEX_HEAP_BYTES = %d;\n"
                 "    static final int ENTRY_HEAP_BYTES = %d;\n"
                 "    static final int HEAP_BYTES_PER_TEXT_BYTE = %d;\n"
                 "    static final int MAX_ENTRIES = %d;\n"
                 "    static final int MAX_CHAPTER_BYTES = %d;\n"
                 "    static final int MAX_ENTRY_BYTES = %d;\n"
                 "    static final int MAX_RECORDED_SIZE = %d;\n"
                 "    static final int GROUP_ENTRIES = %d;\n"
                 "    static final int GROUP_HEAP_BYTES = %d;\n"
                 "    static final int GROUP_LIST_HEAP_BYTES = %d;\n"
                 "\n"
                 "    private BookLimits() {\n"
                 "    }\n"
                 "}\n",
                 kIndexHeapBytes, kEntryHeapBytes, kHeapBytesPerTextByte, kMaxEntries,
                 static_cast<int>(kMaxChapterBytes), static_cast<int>(kMaxEntryBytes),
                 static_cast<int>(kMaxRecordedSize), kGroupEntries, kGroupHeapBytes,
                 kGroupListHeapBytes);
    // Closing flushes what stdio still buffers, so a disk that fills up may show only here.
    return std::fclose(out) == 0 ? 0 : 1;
}
