/*
 * Supplies the translated words a package carries for its reader, as a list and as the bytes of
 * one entry. Words holds the table and Entry joins it into lines, so a word is known to the reader
 * by its position alone. Order and number are therefore part of the format, and a change to either
 * has to be matched in the reader.
 */
#include "ReaderWords.h"

namespace readerwords {

// English has 42 words. "Text size" stands in the list twice, as the 21st and the 38th: both are
// needed, since dropping one would shift the words after it. The hint that tells the user to
// choose "Continue reading" quotes the second word, so the two have to be changed together.
QStringList Words(ReaderLanguage language) {
    // Any language without a table here gets the empty list, not just Chinese, and so an empty
    // entry.
    if (language != ReaderLanguage::English)
        return {};
    // In the order of the reader's Words class; the reader takes an entry
    // only when it has as many words as its own Chinese ones.
    return {
        QStringLiteral("Read"),
        QStringLiteral("Continue reading"),
        QStringLiteral("About"),
        QStringLiteral("Exit"),
        QStringLiteral("Contents"),
        QStringLiteral("Back"),
        QStringLiteral("Cannot read the book's contents: the package may be damaged. Please "
                       "download the book again."),
        QStringLiteral("Not enough memory on the phone to open this book."),
        QStringLiteral("Note"),
        QStringLiteral("The phone's storage is full: the place read cannot be kept. Please delete "
                       "some files or programs on the phone."),
        QStringLiteral("The phone's record store failed: the place read cannot be kept."),
        QStringLiteral("Last read: "),
        QStringLiteral("Choose \"Continue reading\" to go back to that place, or go back to the "
                       "contents."),
        QStringLiteral("(This book has no description.)"),
        QStringLiteral("Keys"),
        QStringLiteral("2/8 or up/down: previous/next page|4/6 or left/right: previous/next "
                       "chapter|*: text size|#: day/night|0: menu|1: bookmarks"),
        QStringLiteral("Tap right or at the bottom: next page|Tap left or at the top: previous "
                       "page|Swipe left or right: turn the page|Tap the title bar: menu"),
        QStringLiteral("Go to"),
        QStringLiteral("Next chapter"),
        QStringLiteral("Previous chapter"),
        QStringLiteral("Text size"),
        QStringLiteral("Day/night"),
        QStringLiteral("To page"),
        QStringLiteral("To percent"),
        QStringLiteral("Cancel"),
        QStringLiteral("Go to (^ pages)"),
        QStringLiteral("\"^\" is not a percentage: please enter a number from 0 to 100."),
        QStringLiteral("\"^\" is not a page of this chapter: please enter a number from 1 to ^."),
        QStringLiteral("The text of \"^\" is missing: the package may be damaged."),
        QStringLiteral("The text of \"^\" is damaged and cannot be read."),
        QStringLiteral("Not enough memory on the phone to open \"^\"."),
        QStringLiteral("Bookmarks"),
        QStringLiteral("Add a bookmark here"),
        QStringLiteral("Delete"),
        QStringLiteral("The bookmarks are full (at most ^): please delete some first."),
        QStringLiteral("The phone's storage is full: the bookmarks cannot be kept. Please delete "
                       "some files or programs on the phone."),
        QStringLiteral("The phone's record store failed: the bookmarks cannot be kept."),
        QStringLiteral("Text size"),
        QStringLiteral("Night"),
        QStringLiteral("End of this volume. Next volume: ^"),
        QStringLiteral("Volume ^ of ^"),
        QStringLiteral("^: ^"),
    };
}

QByteArray Entry(ReaderLanguage language) {
    // The line feed only separates: 42 words give 41 of them and none at the end. A word must not
    // contain one itself, or the reader would count an extra word; "|" serves for breaks inside a
    // word.
    return Words(language).join(QLatin1Char('\n')).toUtf8();
}

} // namespace readerwords
