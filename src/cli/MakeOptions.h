#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// What the command line asks vellix-make to do.
struct MakeOptions {
    struct Chapter {
        QString path;
        QString title;
    };
    QString bookName;
    QString fileName;
    QString comment;
    // Which of the three were given; they override a loaded book's values.
    bool bookNameSet = false;
    bool fileNameSet = false;
    bool commentSet = false;
    QString bookPath;     // --book: the chapters and values from a book file
    QString saveBookPath; // --save-book: the book is written there
    bool make = true;     // false with --no-make
    QString templatePath; // empty: look for it
    QString outputDir;    // empty: the current folder
    QByteArray encoding;  // empty: detect
    std::vector<Chapter> chapters;
    bool help = false;
};

// Parses the arguments after the program name. Returns false and sets
// `error` on a usage error.
bool ParseMakeOptions(const QStringList& arguments, MakeOptions& options, QString& error);

QString MakeUsage();
