#pragma once

#include <QString>

// Raised inside the make when it refuses to go on; the make shows the
// message and ends without a package.
struct MakeRefused {
    QString message;
};
