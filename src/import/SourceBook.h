#pragma once

#include "TextDecode.h"

#include <QString>

#include <functional>
#include <vector>

// What a reader makes of a source before the clean-ups and the split: either
// a plain text (a text file, a page without headings of its own), or the
// source's own sections in order.
struct SourceBook {
    struct Section {
        QString title;
        QString text; // lines joined with '\n'
        // A part whose chapters follow (an EPUB contents entry or FB2
        // section with entries below it): its title is a volume heading.
        bool part = false;
    };

    bool plainText = false;
    QString text; // when plainText
    std::vector<Section> sections;
    QString name;   // empty: the source does not say
    QString author; // empty: the source does not say
    int pictures = 0; // pictures left as a mark, or (FB2) images left out
    int leftOut = 0;  // documents that are no text (not XHTML, missing)
    // A text file's decoding: the encoding and the places that did not
    // decode (its text moved to `text`).
    textdecode::Result decode;
};

// What every reader is given.
struct ReadOptions {
    QByteArray encoding; // a text file's; empty: detect
    textdecode::BadBytes badBytes = textdecode::BadBytes::Refuse;
    // Told the bytes read of the file so far and its size; false stops.
    textdecode::Progress progress;
    // True stops the read.
    std::function<bool()> stop;
};
