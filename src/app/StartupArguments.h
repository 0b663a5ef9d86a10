#pragma once

#include <QString>
#include <QStringList>

// What `vellix` is asked for on its command line: a book file to open, or
// text files to import (in the import dialog), or only its help or version.
struct StartupRequest {
    enum class Action {
        Start,   // the window, with the book or the texts below
        Help,    // print the help and end
        Version, // print the version and end
        Refused, // a usage error: print `error` and end
    };
    Action action = Action::Start;
    QString book;      // absolute; empty: a new book
    QStringList texts; // absolute
    QString error;     // one line
};

// Reads the arguments after the program name. --help and --version win
// wherever they stand before "--", so they can be answered before Qt has
// taken its own options (-platform, -style, …) out; any other argument
// that starts with "-" is refused then. A file is imported when the import
// takes it (an EPUB, FB2 or HTML page by its content or name, a .txt, or
// what the shared MIME database takes for text/plain) and opened as a book
// otherwise (a book file that is not one is refused when
// it is opened, saying why).
StartupRequest ParseStartupArguments(const QStringList& arguments);

// The arguments without Qt's own command-line options (and their values),
// as Qt would take them out: what is then refused is refused by us, and can
// be told before Qt looks for a display.
QStringList WithoutQtOptions(const QStringList& arguments);

// The help `vellix --help` prints.
QString StartupUsage();
