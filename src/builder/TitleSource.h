#pragma once

#include <QString>

// Where the make takes chapter titles from: the window's chapter list, or the
// command line's file names.
class CTitleSource {
public:
    virtual ~CTitleSource() = default;
    // The title of chapter `chapter` (0-based).
    virtual QString GetTitle(int chapter) const = 0;
};
