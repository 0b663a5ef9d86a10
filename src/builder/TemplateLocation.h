#pragma once

#include <QString>
#include <QStringList>

// Where the make finds the template ebook.jar when none is named: the
// working folder first, so that a user's own reader wins, then the one
// installed with the program.
namespace templatelocation {

// In the order they are tried: ./ebook.jar, ebook.jar beside the program
// (the build folder), share/vellix/ebook.jar of the install prefix.
QStringList Candidates();

// The first candidate that exists. Empty when none does, after telling the
// user every place that was looked at.
QString Find();

} // namespace templatelocation
