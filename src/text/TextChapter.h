#pragma once

#include <QString>

// One chapter as the text layer hands it over: a title and a text whose line
// breaks are plain '\n'.
struct TextChapter {
    QString title;
    QString text;

    bool operator==(const TextChapter& other) const {
        return title == other.title && text == other.text;
    }
};
