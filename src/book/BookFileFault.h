#pragma once

#include <QMetaType>
#include <QString>

// Why a book file was not read or written: what went wrong, to which file,
// with the numbers that tell it. The window and the command line word it.
struct BookFileFault {
    enum class Step {
        Open, // a load (or putting back a crashed change before one)
        Save, // a save or an update
    };
    enum class Kind {
        None,
        Interrupted,      // a signal stopped the load
        Cancelled,        // the caller's progress function stopped it
        Stopped,          // SQLite stopped a query
        SaveInterrupted,  // a signal came before the saved file took the book's place
        NoDriver,         // Qt's SQLite driver is not installed
        System,           // a system call failed: `code` is errno
        NoReadPermission, // the file may not be read
        Folder,           // nothing can be written in folder `name`: `code` is errno
        Database,         // SQLite failed: `name` its words
        DiskFull,
        DiskError,         // reads or writes failed (a disk or network fault)
        NoWritePermission, // the file or its file system is read-only
        CannotOpen,        // the folder is missing or may not be entered
        OutOfMemory,
        TextOverLimit, // a text over SQLite's length limit (`limit` bytes)
        Damaged,       // SQLite found the file damaged: `name` its words
        IsFolder,
        IsPipe,
        IsDevice,
        NotRegular,
        ShrankWhileRead,
        NotABook,
        Truncated,         // only `count` bytes, fewer than a header's
        TruncatedPages,    // `count` bytes where `limit` were due
        BadPageSize,       // page size `count`
        ChangesInLog,      // its latest changes are in the log `name`
        ChangeUnfinished,  // a change cut short: its journal `name` is there
        ReservedNotTable,  // `name` is an `entry`, not a table
        TableDiffers,      // table `name` has other columns or types
        ForeignEntry,      // it holds an `entry` called `name`
        MissingTable,      // table `name` is missing
        PositionsGap,      // the chapters' positions are not 0, 1, 2, …
        TooManyValues,     // `count` values, at most `limit`
        ValueNotText,      // value `value` (`name` when Other) is not text
        JarLimitNotNumber, // the archive limit is `name`, not a number
        UnknownReaderLanguage, // the reader's language is `name`, neither zh nor en
        UnknownFont,           // the font is `name`, none this program knows
        ChapterNotText,    // chapter `chapter`'s title and text are of types `name` and `other`
        ChapterOverLimit,  // chapter `chapter` has a text over SQLite's limit (`limit` bytes)
        NewerFormat,       // format version `count`, this program knows up to `limit`
        BadFormatVersion,  // format version `count`
        TooManyChapters,   // `count` chapters, the reader holds at most `limit`
        TitleControl,      // chapter `chapter`'s title holds control character `code`
        TitleTooLong,      // chapter `chapter`'s title is `count` bytes, at most `limit`
        ChapterTooLong,    // chapter `chapter` is `count` bytes, at most `limit`
        ValueTooLong,      // value `value` (`name` when Other) is `count` bytes, at most `limit`
        FileTooLarge,      // the file is `count` bytes, at most `limit`
    };
    // The book's values, as a fault names them.
    enum class Value {
        BookName,
        FileName,
        Comment,
        OutputFolder,
        PhonePreset,
        ReaderLanguage,
        FontFile,
        Origin,
        Other
    };
    // What a database entry is.
    enum class Entry { Table, View, Trigger, Index, VirtualTable };

    Step step = Step::Open;
    Kind kind = Kind::None;
    QString path;  // the book file
    QString name;  // another file, a folder, an entry, a value or SQLite's words
    QString other; // a second type name
    Value value = Value::Other;
    Entry entry = Entry::Table;
    qint64 chapter = 0; // counted from 1
    qint64 count = 0;
    qint64 limit = 0;
    int code = 0;

    explicit operator bool() const { return kind != Kind::None; }
};

Q_DECLARE_METATYPE(BookFileFault)
