package com.pelmo.ebook;

/**
 * The numbers of the reader's words (see Words), in their order. Its
 * constants are compiled into the classes that use them, so the interface
 * itself stays out of every book, as BookLimits does.
 */
interface Word {
    int READ = 0, CONTINUE = 1, ABOUT = 2, EXIT = 3, CONTENTS = 4, BACK = 5, NO_INDEX = 6,
        NO_MEMORY_BOOK = 7, NOTE = 8, PLACE_FULL = 9, PLACE_FAILED = 10, LAST_READ = 11, OFFER = 12,
        NO_COMMENT = 13, KEYS = 14, KEY_LINES = 15, POINTER_LINES = 16, JUMP = 17, NEXT = 18, PREVIOUS = 19,
        SIZE = 20, NIGHT = 21, TO_PAGE = 22, TO_PERCENT = 23, CANCEL = 24, JUMP_TITLE = 25, NOT_PERCENT = 26,
        NOT_PAGE = 27, NO_ENTRY = 28, BROKEN_ENTRY = 29, NO_MEMORY_ENTRY = 30, BOOKMARKS = 31, ADD_BOOKMARK = 32,
        DELETE = 33, BOOKMARKS_FULL = 34, BOOKMARK_FULL = 35, BOOKMARK_FAILED = 36, MENU_SIZE = 37,
        MENU_NIGHT = 38, VOLUME_END = 39, VOLUME = 40, BOOKMARK = 41, COUNT = 42;
}
