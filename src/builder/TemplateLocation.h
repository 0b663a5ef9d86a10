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

// The first candidate that exists; empty when none does.
QString Find();

// The template named, or the one Find finds; raises MakeRefused
// (TemplateNotFound, naming every candidate) when there is none.
QString Resolve(const QString& templatePath);

} // namespace templatelocation
