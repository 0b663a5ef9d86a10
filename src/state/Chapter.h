#pragma once

#include <QString>

// One chapter of a book: its title and its plain text, whose line breaks are
// plain '\n'.
struct Chapter {
    QString title;
    QString text;

    bool operator==(const Chapter& other) const {
        return title == other.title && text == other.text;
    }
};
