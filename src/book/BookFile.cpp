#include "BookFile.h"

#include "BookLimits.h"
#include "ChapterFile.h"
#include "Interrupt.h"
#include "Leftovers.h"
#include "OutputFolderMark.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <sqlite3.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace bookfile {

namespace {

const QString kDriver = QStringLiteral("QSQLITE");
const QString kBookName = QStringLiteral("book_name");
const QString kFileName = QStringLiteral("file_name");
const QString kComment = QStringLiteral("comment");
// Added after the first files were written; a file without it has the
// default output folder.
const QString kOutputFolder = QStringLiteral("output_folder");
// Also added later; a file without it has no archive limit.
const QString kMaxJarKb = QStringLiteral("max_jar_kb");
// Added later still; a file without it is 自定义.
const QString kPhonePreset = QStringLiteral("phone_preset");
// Later again; a file without it is 中文, and a Chinese book is saved without
// it.
const QString kReaderLanguage = QStringLiteral("reader_language");
const QString kFont = QStringLiteral("font");
const QString kFontFile = QStringLiteral("font_file");
const QString kOrigin = QStringLiteral("origin");
// Who saved the output folder where (see OutputFolderMark.h).
const QString kOutputFolderMark = QStringLiteral("output_folder_mark");
const QByteArray kSqliteMagic = QByteArrayLiteral("SQLite format 3\0");
// The start of a rollback journal that still holds pages to put back.
const QByteArray kJournalMagic = QByteArrayLiteral("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7");

// The tables exactly as a save creates them. A table that differs in any way
// (a column, a type, a constraint, a generated column, a virtual table) was
// not written by a save.
const QString kValuesTable = QStringLiteral("book_values");
const QString kChaptersTable = QStringLiteral("chapters");
const QString kCreateValues = QStringLiteral(
    "CREATE TABLE book_values (name TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)");
const QString kCreateChapters = QStringLiteral("CREATE TABLE chapters (position INTEGER PRIMARY "
                                               "KEY NOT NULL, title TEXT NOT NULL, text TEXT NOT "
                                               "NULL)");
// The index SQLite itself keeps for book_values' key.
const QString kValuesKeyIndex = QStringLiteral("sqlite_autoindex_book_values_1");

// Room for values a newer Vellix may add (a load skips those it does not know).
constexpr int kMaxValues = 64;
// A title or a value longer than an index element can never be made.
constexpr qint64 kMaxElementBytes = booklimits::kMaxElementBytes;
// SQLite refuses a text this much longer than any a book holds before it
// takes the memory; one a little over is measured and refused by its size.
constexpr int kSqliteMaxLength = int(4 * chapterfile::kMaxChapterUtf8Bytes);
// What the load's read of the file is split into, so a signal or a cancel
// is seen soon.
constexpr qint64 kReadBlockBytes = 1024 * 1024;

// A private connection for the life of one load or save; the database is
// closed and the connection removed when it goes.
class Connection {
public:
    explicit Connection(const QString& path) {
        static QAtomicInt counter;
        m_name = QStringLiteral("vellix-book-%1").arg(counter.fetchAndAddRelaxed(1));
        QSqlDatabase db = QSqlDatabase::addDatabase(kDriver, m_name);
        db.setDatabaseName(path);
        m_bOpen = db.open();
        if (!m_bOpen)
            m_error = db.lastError();
    }
    ~Connection() {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool isOpen() const { return m_bOpen; }
    QSqlError openError() const { return m_error; }
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }
    // SQLite's own handle, for what Qt SQL does not offer.
    sqlite3* handle() const {
        const QVariant handle = db().driver()->handle();
        if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
            return nullptr;
        return *static_cast<sqlite3* const*>(handle.constData());
    }

private:
    QString m_name;
    bool m_bOpen = false;
    QSqlError m_error;
};

// Runs one statement with bound values; false and the reason on failure.
bool Exec(QSqlQuery& query, const QString& sql, const QVariantList& values, QSqlError* reason) {
    if (!query.prepare(sql)) {
        *reason = query.lastError();
        return false;
    }
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec()) {
        *reason = query.lastError();
        return false;
    }
    return true;
}

int SqliteCode(const QSqlError& error) {
    return error.nativeErrorCode().toInt() & 0xFF;
}

using Kind = BookFileFault::Kind;

BookFileFault Fault(Kind kind, qint64 count = 0, qint64 limit = 0) {
    BookFileFault fault;
    fault.kind = kind;
    fault.count = count;
    fault.limit = limit;
    return fault;
}

BookFileFault Named(Kind kind, const QString& name) {
    BookFileFault fault = Fault(kind);
    fault.name = name;
    return fault;
}

BookFileFault ChapterFault(Kind kind, qint64 chapter, qint64 count = 0, qint64 limit = 0) {
    BookFileFault fault = Fault(kind, count, limit);
    fault.chapter = chapter;
    return fault;
}

// A failure SQLite reported, by what it means to a person.
BookFileFault SqlReason(const QSqlError& error) {
    switch (SqliteCode(error)) {
    case SQLITE_FULL:
        return Fault(Kind::DiskFull);
    case SQLITE_IOERR:
        return Fault(Kind::DiskError);
    case SQLITE_NOMEM:
        return Fault(Kind::OutOfMemory);
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return Fault(Kind::NoWritePermission);
    case SQLITE_CANTOPEN:
        return Fault(Kind::CannotOpen);
    default:
        return Named(Kind::Database, error.text().trimmed());
    }
}

// A failed system call on a file.
BookFileFault OsReason(int error) {
    BookFileFault fault = Fault(Kind::System);
    fault.code = error;
    return fault;
}

// Why nothing can be written in a folder.
BookFileFault FolderReason(int error, const QString& folder) {
    BookFileFault fault = Named(Kind::Folder, QDir::toNativeSeparators(folder));
    fault.code = error;
    return fault;
}

// A name from the file, fit to be shown: never a control character (a
// terminal would obey it), never pages long.
QString Shown(const QString& name) {
    QString shown = name.left(40);
    for (QChar& c : shown)
        if (c.category() == QChar::Other_Control)
            c = QChar::ReplacementCharacter;
    return name.size() > shown.size() ? shown + QCoreApplication::translate("BookFile", "…")
                                      : shown;
}

// The first control character of a title (NUL, a line break, an escape…):
// the list of chapters and the phone's index keep a title on one line.
std::optional<QChar> ControlCharacter(const QString& title) {
    for (const QChar c : title)
        if (c.category() == QChar::Other_Control)
            return c;
    return std::nullopt;
}

// The refusals a load and a save share: one rule for what a book file holds
// (TooManyChapters too).
BookFileFault TitleWithControl(qint64 number, QChar c) {
    BookFileFault fault = ChapterFault(Kind::TitleControl, number);
    fault.code = c.unicode();
    return fault;
}
BookFileFault TitleTooLong(qint64 number, qint64 bytes) {
    return ChapterFault(Kind::TitleTooLong, number, bytes, kMaxElementBytes);
}
BookFileFault ChapterTooLong(qint64 number, qint64 bytes) {
    return ChapterFault(Kind::ChapterTooLong, number, bytes, chapterfile::kMaxChapterUtf8Bytes);
}
// A value's fault, naming the value.
BookFileFault ValueFault(Kind kind, const QString& name, qint64 count = 0, qint64 limit = 0) {
    BookFileFault fault = Fault(kind, count, limit);
    using Value = BookFileFault::Value;
    if (name == kBookName)
        fault.value = Value::BookName;
    else if (name == kFileName)
        fault.value = Value::FileName;
    else if (name == kComment)
        fault.value = Value::Comment;
    else if (name == kOutputFolder)
        fault.value = Value::OutputFolder;
    else if (name == kPhonePreset)
        fault.value = Value::PhonePreset;
    else if (name == kReaderLanguage)
        fault.value = Value::ReaderLanguage;
    else if (name == kFontFile)
        fault.value = Value::FontFile;
    else if (name == kOrigin)
        fault.value = Value::Origin;
    else
        fault.name = Shown(name);
    return fault;
}
BookFileFault ValueTooLong(const QString& name, qint64 bytes) {
    return ValueFault(Kind::ValueTooLong, name, bytes, kMaxElementBytes);
}
BookFileFault FileTooLarge(qint64 bytes) {
    return Fault(Kind::FileTooLarge, bytes, kMaxFileBytes);
}

// Why a chapter cannot be kept in a book file; none when it can. *bytes
// receives its title's and text's UTF-8 bytes.
BookFileFault ChapterProblem(qint64 number, const Chapter& chapter, qint64* bytes) {
    if (const auto c = ControlCharacter(chapter.title))
        return TitleWithControl(number, *c);
    const qint64 titleBytes = chapterfile::Utf8Bytes(chapter.title);
    if (titleBytes > kMaxElementBytes)
        return TitleTooLong(number, titleBytes);
    const qint64 textBytes = chapterfile::Utf8Bytes(chapter.text);
    if (textBytes > chapterfile::kMaxChapterUtf8Bytes)
        return ChapterTooLong(number, textBytes);
    *bytes = titleBytes + textBytes;
    return {};
}

// Why the book's values and origin cannot be kept; none when they can.
BookFileFault ValuesProblem(const BookContent& book, const QString& origin) {
    for (const auto& [name, value] : {std::pair{kBookName, book.values.bookName},
                                      {kFileName, book.values.fileName},
                                      {kComment, book.values.comment},
                                      {kOutputFolder, book.values.outputFolder},
                                      {kOrigin, origin}}) {
        const qint64 bytes = chapterfile::Utf8Bytes(value);
        if (bytes > kMaxElementBytes)
            return ValueTooLong(name, bytes);
    }
    return {};
}

// Why a book cannot be saved as a file a load reads back; none when it can.
BookFileFault ContentProblem(const BookContent& book, const QString& origin) {
    const qint64 chapters = static_cast<qint64>(book.chapters.size());
    if (chapters > booklimits::kMaxChapters)
        return TooManyChapters(chapters);
    qint64 total = 0;
    for (qint64 i = 0; i < chapters; ++i) {
        qint64 bytes = 0;
        if (BookFileFault problem = ChapterProblem(i + 1, book.chapters[size_t(i)], &bytes))
            return problem;
        total += bytes;
    }
    if (BookFileFault problem = ValuesProblem(book, origin))
        return problem;
    // The file holds at least the texts.
    return total > kMaxFileBytes ? FileTooLarge(total) : BookFileFault();
}

// The fault of a step on the file at path.
BookFileFault Refusal(BookFileFault::Step step, const QString& path, BookFileFault why) {
    why.step = step;
    why.path = QDir::toNativeSeparators(path);
    return why;
}

// One load: where it is, for the caller's progress, and whether the caller or
// a signal stopped it.
class LoadRun {
public:
    LoadRun(const QString& path, const Progress& progress) : m_path(path), m_progress(progress) {}
    const QString& Path() const { return m_path; }

    // False once the load is to stop.
    bool Go() {
        if (!m_bStopped &&
            (InterruptSignal() != 0 || (m_progress && !m_progress(m_nDone, m_nTotal))))
            m_bStopped = true;
        return !m_bStopped;
    }
    void SetTotal(qint64 total) { m_nTotal = total; }
    void SetDone(qint64 done) { m_nDone = done; }

    // The refusal for a reason; when the load was stopped, that it was.
    BookFileFault Refuse(const BookFileFault& why) const {
        return Refusal(
            BookFileFault::Step::Open, m_path,
            m_bStopped ? Fault(InterruptSignal() != 0 ? Kind::Interrupted : Kind::Cancelled) : why);
    }
    // The refusal for a failed query.
    BookFileFault Failed(int code, const QString& text) const {
        switch (code & 0xFF) {
        case SQLITE_TOOBIG:
            return Refuse(Fault(Kind::TextOverLimit, 0, kSqliteMaxLength));
        case SQLITE_NOMEM:
            return Refuse(Fault(Kind::OutOfMemory));
        case SQLITE_INTERRUPT:
            return Refuse(Fault(Kind::Stopped));
        default:
            return Refuse(Named(Kind::Damaged, text));
        }
    }
    BookFileFault Failed(const QSqlError& error) const {
        return Failed(SqliteCode(error), error.text().trimmed());
    }

    // Called by SQLite every few thousand steps of a query: non-zero stops it.
    static int OnProgress(void* run) { return static_cast<LoadRun*>(run)->Go() ? 0 : 1; }

private:
    QString m_path;
    const Progress& m_progress;
    qint64 m_nDone = 0;
    qint64 m_nTotal = 0;
    bool m_bStopped = false;
};

struct SqliteFree {
    void operator()(unsigned char* bytes) const { sqlite3_free(bytes); }
};
using Image = std::unique_ptr<unsigned char[], SqliteFree>;

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

BookFileFault NotRegular(mode_t mode) {
    if (S_ISDIR(mode))
        return Fault(Kind::IsFolder);
    if (S_ISFIFO(mode))
        return Fault(Kind::IsPipe);
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return Fault(Kind::IsDevice);
    return Fault(Kind::NotRegular);
}

BookFileFault OpenReason(int error) {
    return error == EACCES || error == EPERM ? Fault(Kind::NoReadPermission) : OsReason(error);
}

// Reads the whole file into memory SQLite may own. Only a regular file is
// opened: a pipe or a device could keep the open or the reads waiting for
// ever. The reason on failure.
BookFileFault ReadWhole(const QString& path, LoadRun& run, Image& image, qint64& size) {
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0)
        return OpenReason(errno);
    if (!S_ISREG(st.st_mode))
        return NotRegular(st.st_mode);
    // Should the path have become a pipe since, the open does not wait for a
    // writer.
    const FileDescriptor fd(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0)
        return OpenReason(errno);
    if (::fstat(fd.get(), &st) != 0)
        return OsReason(errno);
    if (!S_ISREG(st.st_mode))
        return NotRegular(st.st_mode);
    size = st.st_size;
    if (size > kMaxFileBytes)
        return FileTooLarge(size);
    image.reset(
        static_cast<unsigned char*>(sqlite3_malloc64(sqlite3_uint64(qMax<qint64>(size, 1)))));
    if (!image)
        return Fault(Kind::OutOfMemory);
    run.SetTotal(2 * size);
    qint64 done = 0;
    while (done < size) {
        if (!run.Go())
            return Fault(Kind::Stopped);
        const ssize_t n =
            ::read(fd.get(), image.get() + done, size_t(qMin(kReadBlockBytes, size - done)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return OsReason(errno);
        if (n == 0)
            return Fault(Kind::ShrankWhileRead);
        done += n;
        run.SetDone(done);
    }
    return run.Go() ? BookFileFault() : Fault(Kind::Stopped);
}

quint32 BigEndian32(const unsigned char* bytes) {
    return quint32(bytes[0]) << 24 | quint32(bytes[1]) << 16 | quint32(bytes[2]) << 8 | bytes[3];
}

// Checks the database header of the bytes read and makes them fit for a
// load from memory. None, or the refusal's reason.
BookFileFault CheckHeader(const QString& path, unsigned char* bytes, qint64 size) {
    // SQLite would take an empty or foreign file for a new database or fail
    // only at the first query; the header tells at once.
    if (size < kSqliteMagic.size() ||
        std::memcmp(bytes, kSqliteMagic.constData(), kSqliteMagic.size()) != 0)
        return Fault(Kind::NotABook);
    if (size < 100)
        return Fault(Kind::Truncated, size);
    const qint64 pageSize = bytes[16] == 0 && bytes[17] == 1 ? 65536 : bytes[16] << 8 | bytes[17];
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0)
        return Fault(Kind::BadPageSize, pageSize);
    // The page count in the header holds when the change counter beside it
    // matches.
    const qint64 pages =
        BigEndian32(bytes + 24) == BigEndian32(bytes + 92) ? BigEndian32(bytes + 28) : 0;
    if (size % pageSize != 0 || size < pages * pageSize)
        return Fault(Kind::TruncatedPages, size,
                     qMax(pages * pageSize, (size / pageSize + 1) * pageSize));
    // A database in WAL mode keeps its latest changes in a "-wal" file beside
    // it until they are written back; without one, the file alone is whole
    // and reads as any other.
    if (bytes[18] == 2 || bytes[19] == 2) {
        const QFileInfo wal(path + QStringLiteral("-wal"));
        // A log holding more than its 32-byte header holds changes.
        if (wal.exists() && wal.size() > 32)
            return Named(Kind::ChangesInLog, QDir::toNativeSeparators(wal.filePath()));
        bytes[18] = bytes[19] = 1;
    }
    // A change cut short leaves the file part old, part new, with the old
    // pages in a journal beside it until SQLite puts them back.
    QFile journal(path + QStringLiteral("-journal"));
    if (journal.open(QIODevice::ReadOnly) && journal.read(8) == kJournalMagic)
        return Named(Kind::ChangeUnfinished, QDir::toNativeSeparators(journal.fileName()));
    return {};
}

// Settings that keep SQLite to the data: nothing the file holds runs, no
// text or statement beyond what a book needs is taken on, and a query stops
// when the load does.
void Confine(sqlite3* handle, LoadRun& run) {
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_limit(handle, SQLITE_LIMIT_LENGTH, kSqliteMaxLength);
    sqlite3_limit(handle, SQLITE_LIMIT_SQL_LENGTH, 100000);
    sqlite3_limit(handle, SQLITE_LIMIT_COLUMN, 100);
    sqlite3_limit(handle, SQLITE_LIMIT_EXPR_DEPTH, 100);
    sqlite3_limit(handle, SQLITE_LIMIT_COMPOUND_SELECT, 3);
    sqlite3_limit(handle, SQLITE_LIMIT_VDBE_OP, 25000);
    sqlite3_limit(handle, SQLITE_LIMIT_FUNCTION_ARG, 8);
    sqlite3_limit(handle, SQLITE_LIMIT_ATTACHED, 0);
    sqlite3_limit(handle, SQLITE_LIMIT_LIKE_PATTERN_LENGTH, 100);
    sqlite3_limit(handle, SQLITE_LIMIT_VARIABLE_NUMBER, 10);
    sqlite3_limit(handle, SQLITE_LIMIT_TRIGGER_DEPTH, 1);
    sqlite3_progress_handler(handle, 10000, &LoadRun::OnProgress, &run);
}

std::optional<qint64> PragmaNumber(const QSqlDatabase& db, const char* name) {
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA %1").arg(QLatin1String(name))) || !query.next())
        return std::nullopt;
    return query.value(0).toLongLong();
}

using Entry = BookFileFault::Entry;

Entry EntryKind(const QString& type, const QString& sql) {
    if (type == QLatin1String("view"))
        return Entry::View;
    if (type == QLatin1String("trigger"))
        return Entry::Trigger;
    if (type == QLatin1String("index"))
        return Entry::Index;
    if (sql.startsWith(QLatin1String("CREATE VIRTUAL"), Qt::CaseInsensitive))
        return Entry::VirtualTable;
    return Entry::Table;
}

BookFileFault EntryFault(Kind kind, Entry entry, const QString& name) {
    BookFileFault fault = Named(kind, name);
    fault.entry = entry;
    return fault;
}

// Whether the schema is the one a save writes: the two tables and the key's
// index, nothing else. None, or the refusal.
BookFileFault CheckSchema(QSqlQuery& query, const LoadRun& run) {
    if (!query.exec(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_schema")))
        return run.Failed(query.lastError());
    bool values = false;
    bool chapters = false;
    while (query.next()) {
        const QString type = query.value(0).toString();
        const QString name = query.value(1).toString();
        const QString sql = query.value(3).toString();
        const Entry kind = EntryKind(type, sql);
        if (name == kValuesTable || name == kChaptersTable) {
            if (type != QLatin1String("table") || kind != Entry::Table)
                return run.Refuse(EntryFault(Kind::ReservedNotTable, kind, name));
            if (sql != (name == kValuesTable ? kCreateValues : kCreateChapters))
                return run.Refuse(Named(Kind::TableDiffers, name));
            (name == kValuesTable ? values : chapters) = true;
        } else if (!(type == QLatin1String("index") && name == kValuesKeyIndex &&
                     query.value(2).toString() == kValuesTable && query.value(3).isNull())) {
            return run.Refuse(EntryFault(Kind::ForeignEntry, kind, Shown(name)));
        }
    }
    if (query.lastError().isValid())
        return run.Failed(query.lastError());
    if (!values || !chapters)
        return run.Refuse(Named(Kind::MissingTable, values ? kChaptersTable : kValuesTable));
    return {};
}

// Whether the chapters are as many as a book may hold and numbered as a
// save numbers them, told before any is read. None, or the refusal.
BookFileFault CheckChapterCount(QSqlQuery& query, const LoadRun& run) {
    if (!query.exec(
            QStringLiteral("SELECT count(*), min(position), max(position) FROM chapters")) ||
        !query.next())
        return run.Failed(query.lastError());
    const qint64 count = query.value(0).toLongLong();
    if (count > booklimits::kMaxChapters)
        return run.Refuse(TooManyChapters(count));
    // Positions run 0, 1, 2, … without a gap (they are unique); anything
    // else was not written by a save.
    if (count > 0 && (query.value(1).toLongLong() != 0 || query.value(2).toLongLong() != count - 1))
        return run.Refuse(Fault(Kind::PositionsGap));
    return {};
}

// The book's values; unknown names (from a newer Vellix) are skipped.
BookFileFault ReadValues(QSqlQuery& query, const LoadRun& run, BookContent& book, QString& origin,
                         QString& mark) {
    if (!query.exec(QStringLiteral("SELECT count(*) FROM book_values")) || !query.next())
        return run.Failed(query.lastError());
    if (query.value(0).toLongLong() > kMaxValues)
        return run.Refuse(Fault(Kind::TooManyValues, query.value(0).toLongLong(), kMaxValues));
    if (!query.exec(QStringLiteral(
            "SELECT name, value, typeof(value), length(CAST(value AS BLOB)) FROM book_values")))
        return run.Failed(query.lastError());
    while (query.next()) {
        const QString name = query.value(0).toString();
        if (query.value(2).toString() != QLatin1String("text"))
            return run.Refuse(ValueFault(Kind::ValueNotText, name));
        if (query.value(3).toLongLong() > kMaxElementBytes)
            return run.Refuse(ValueTooLong(name, query.value(3).toLongLong()));
        const QString value = query.value(1).toString();
        if (name == kBookName)
            book.values.bookName = value;
        else if (name == kFileName)
            book.values.fileName = value;
        else if (name == kComment)
            book.values.comment = value;
        else if (name == kOutputFolder)
            book.values.outputFolder = value;
        else if (name == kMaxJarKb) {
            bool ok = false;
            book.values.maxJarKb = value.toInt(&ok);
            if (!ok || book.values.maxJarKb < 0)
                return run.Refuse(Named(Kind::JarLimitNotNumber, Shown(value)));
        } else if (name == kPhonePreset)
            book.values.phonePreset = value;
        else if (name == kReaderLanguage) {
            // A language of a newer Vellix is refused rather than read as
            // another: saving would lose it.
            const std::optional<ReaderLanguage> language = readerlanguage::FromKey(value);
            if (!language)
                return run.Refuse(Named(Kind::UnknownReaderLanguage, Shown(value)));
            book.values.readerLanguage = *language;
        } else if (name == kFont) {
            const std::optional<BookFont> font = bookfont::FromKey(value);
            if (!font)
                return run.Refuse(Named(Kind::UnknownFont, Shown(value)));
            book.values.font = *font;
        } else if (name == kFontFile)
            book.values.fontFile = value;
        else if (name == kOrigin)
            origin = value;
        else if (name == kOutputFolderMark)
            mark = value;
    }
    if (query.lastError().isValid())
        return run.Failed(query.lastError());
    return {};
}

struct Finalize {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

const char* TypeName(int type) {
    switch (type) {
    case SQLITE_INTEGER:
        return "integer";
    case SQLITE_FLOAT:
        return "real";
    case SQLITE_BLOB:
        return "blob";
    case SQLITE_NULL:
        return "null";
    default:
        return "text";
    }
}

// Reads the chapters in order through SQLite's own interface: each row's
// types and sizes are checked before its text is taken, and the text is
// taken as the UTF-8 the file holds, converted once.
BookFileFault ReadChapters(sqlite3* handle, LoadRun& run, qint64 fileBytes, BookContent& book) {
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v2(handle, "SELECT title, text FROM chapters ORDER BY position", -1,
                           &prepared, nullptr) != SQLITE_OK)
        return run.Failed(sqlite3_errcode(handle), QString::fromUtf8(sqlite3_errmsg(handle)));
    const std::unique_ptr<sqlite3_stmt, Finalize> statement(prepared);
    auto column = [&](int i) {
        QString text = QString::fromUtf8(
            reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), i)),
            sqlite3_column_bytes(statement.get(), i));
        // The conversion reserves a unit per byte; a Chinese text needs a
        // third of that for as long as the book is open.
        text.squeeze();
        return text;
    };
    qint64 read = 0;
    int rc;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        const qint64 number = qint64(book.chapters.size()) + 1;
        const int titleType = sqlite3_column_type(statement.get(), 0);
        const int textType = sqlite3_column_type(statement.get(), 1);
        if (titleType != SQLITE_TEXT || textType != SQLITE_TEXT) {
            BookFileFault fault = ChapterFault(Kind::ChapterNotText, number);
            fault.name = QLatin1String(TypeName(titleType));
            fault.other = QLatin1String(TypeName(textType));
            return run.Refuse(fault);
        }
        const qint64 titleBytes = sqlite3_column_bytes(statement.get(), 0);
        const qint64 textBytes = sqlite3_column_bytes(statement.get(), 1);
        if (titleBytes > kMaxElementBytes)
            return run.Refuse(TitleTooLong(number, titleBytes));
        if (textBytes > chapterfile::kMaxChapterUtf8Bytes)
            return run.Refuse(ChapterTooLong(number, textBytes));
        Chapter chapter{column(0), column(1)};
        if (const auto c = ControlCharacter(chapter.title))
            return run.Refuse(TitleWithControl(number, *c));
        book.chapters.push_back(std::move(chapter));
        read += titleBytes + textBytes;
        run.SetDone(fileBytes + qMin(read, fileBytes));
        if (!run.Go())
            return run.Refuse({});
    }
    // A text over SQLite's length limit stops the query at its row.
    if ((rc & 0xFF) == SQLITE_TOOBIG)
        return run.Refuse(ChapterFault(Kind::ChapterOverLimit, qint64(book.chapters.size()) + 1, 0,
                                       kSqliteMaxLength));
    if (rc != SQLITE_DONE)
        return run.Failed(rc, QString::fromUtf8(sqlite3_errmsg(handle)));
    run.SetDone(2 * fileBytes);
    return run.Go() ? BookFileFault() : run.Refuse({});
}

// Reads the book from a database examined in memory.
std::optional<BookContent> Read(const QSqlDatabase& db, sqlite3* handle, qint64 fileBytes,
                                LoadRun& run, BookFileFault* error, QString* origin) {
    const auto applicationId = PragmaNumber(db, "application_id");
    const auto version = PragmaNumber(db, "user_version");
    if (!applicationId || !version) {
        *error = run.Failed(db.lastError());
        return std::nullopt;
    }
    if (static_cast<quint32>(*applicationId) != kApplicationId) {
        *error = run.Refuse(Fault(Kind::NotABook));
        return std::nullopt;
    }
    if (*version > kFormatVersion) {
        *error = run.Refuse(Fault(Kind::NewerFormat, *version, kFormatVersion));
        return std::nullopt;
    }
    if (*version < 1) {
        *error = run.Refuse(Fault(Kind::BadFormatVersion, *version));
        return std::nullopt;
    }

    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (*error = CheckSchema(query, run); *error)
        return std::nullopt;
    // No "PRAGMA quick_check": it is one step SQLite's progress handler does
    // not see (seconds on a large file that a signal could not stop), and
    // every page the book is read from is checked as it is read.
    if (*error = CheckChapterCount(query, run); *error)
        return std::nullopt;

    BookContent book;
    QString storedOrigin;
    QString mark;
    if (*error = ReadValues(query, run, book, storedOrigin, mark); *error)
        return std::nullopt;
    if (*error = ReadChapters(handle, run, fileBytes, book); *error)
        return std::nullopt;
    if (origin)
        *origin = storedOrigin;
    book.outputFolderUnconfirmed =
        outputfoldermark::NeedsConsent(run.Path(), storedOrigin, book.values.outputFolder, mark);
    return book;
}

using StoredValues = std::vector<std::pair<QString, QString>>;

// The values as the file at target keeps them.
StoredValues ValuesToStore(const BookContent& book, const QString& target, const QString& origin) {
    // A recovery file keeps the folder as the book has it (relative to the
    // book file it stands in for).
    const QString outputFolder =
        origin.isEmpty() ? outputfoldermark::StoredForm(book.values.outputFolder, target)
                         : book.values.outputFolder;
    // No folder needs no mark (nor the secret made for one).
    const QString mark = book.outputFolderUnconfirmed || outputFolder.isEmpty()
                             ? QString()
                             : outputfoldermark::Mark(target, origin, outputFolder);
    StoredValues values = {{kBookName, book.values.bookName},
                           {kFileName, book.values.fileName},
                           {kComment, book.values.comment},
                           {kOutputFolder, outputFolder},
                           {kMaxJarKb, QString::number(book.values.maxJarKb)}};
    if (!book.values.phonePreset.isEmpty())
        values.emplace_back(kPhonePreset, book.values.phonePreset);
    if (book.values.readerLanguage != ReaderLanguage::Chinese)
        values.emplace_back(kReaderLanguage, readerlanguage::Key(book.values.readerLanguage));
    // Kept only when chosen, so a book with the phone's font stays as before.
    if (book.values.font != BookFont::Phone)
        values.emplace_back(kFont, bookfont::Key(book.values.font));
    if (!book.values.fontFile.isEmpty())
        values.emplace_back(kFontFile, book.values.fontFile);
    if (!origin.isEmpty())
        values.emplace_back(kOrigin, origin);
    if (!mark.isEmpty())
        values.emplace_back(kOutputFolderMark, mark);
    return values;
}

// A null QString would be stored as NULL.
QString NotNull(const QString& text) {
    return text.isNull() ? QString(QLatin1String("")) : text;
}

bool InsertValues(QSqlQuery& query, const StoredValues& values, QSqlError* reason) {
    if (!query.prepare(QStringLiteral("INSERT INTO book_values (name, value) VALUES (?, ?)"))) {
        *reason = query.lastError();
        return false;
    }
    for (const auto& [name, value] : values) {
        query.bindValue(0, name);
        query.bindValue(1, NotNull(value));
        if (!query.exec()) {
            *reason = query.lastError();
            return false;
        }
    }
    return true;
}

// Prepares the statement that writes a chapter at its position.
bool PrepareChapterRow(QSqlQuery& query, QSqlError* reason) {
    if (query.prepare(QStringLiteral(
            "INSERT OR REPLACE INTO chapters (position, title, text) VALUES (?, ?, ?)")))
        return true;
    *reason = query.lastError();
    return false;
}

bool WriteChapterRow(QSqlQuery& query, qint64 position, const Chapter& chapter, QSqlError* reason) {
    query.bindValue(0, position);
    query.bindValue(1, NotNull(chapter.title));
    query.bindValue(2, NotNull(chapter.text));
    if (query.exec())
        return true;
    *reason = query.lastError();
    return false;
}

// Runs body in a transaction of db, committed when it returns true.
bool InTransaction(const QSqlDatabase& db, QSqlQuery& query, QSqlError* reason,
                   const std::function<bool()>& body) {
    QSqlDatabase transaction = db;
    if (!transaction.transaction()) {
        *reason = db.lastError();
        return false;
    }
    const bool written = body();
    query.finish();
    if (!written) {
        transaction.rollback();
        return false;
    }
    if (!transaction.commit()) {
        *reason = db.lastError();
        return false;
    }
    return true;
}

bool Write(const QSqlDatabase& db, const BookContent& book, const StoredValues& values,
           QSqlError* reason) {
    QSqlQuery query(db);
    // The file is new and takes the book's place only once it is whole, so
    // it needs no journal of its own (and is never in WAL mode).
    for (const QString& pragma : {QStringLiteral("PRAGMA journal_mode = OFF"),
                                  QStringLiteral("PRAGMA application_id = %1").arg(kApplicationId),
                                  QStringLiteral("PRAGMA user_version = %1").arg(kFormatVersion)}) {
        if (!query.exec(pragma)) {
            *reason = query.lastError();
            return false;
        }
    }
    return InTransaction(db, query, reason, [&] {
        if (!Exec(query, kCreateValues, {}, reason) || !Exec(query, kCreateChapters, {}, reason) ||
            !InsertValues(query, values, reason) || !PrepareChapterRow(query, reason))
            return false;
        for (size_t i = 0; i < book.chapters.size(); ++i) {
            // The caller tells the signal.
            if (InterruptSignal() != 0)
                return false;
            if (!WriteChapterRow(query, static_cast<qint64>(i), book.chapters[i], reason))
                return false;
        }
        return true;
    });
}

bool SameText(const QString& a, const QString& b) {
    return a.isSharedWith(b) || a == b;
}

// Flushes a file (or folder) to the disk; false with errno on failure.
bool SyncPath(const QString& path, bool folder, int* error) {
    const int fd = ::open(QFile::encodeName(path).constData(),
                          (folder ? O_RDONLY | O_DIRECTORY : O_RDWR) | O_CLOEXEC);
    if (fd < 0) {
        *error = errno;
        return false;
    }
    const bool synced = ::fsync(fd) == 0;
    if (!synced)
        *error = errno;
    ::close(fd);
    return synced || folder; // some file systems cannot sync a folder
}

// A new file beside the book that a save fills; removed unless kept.
class SaveFile {
public:
    // Empty path() and errno in error() when it cannot be made.
    explicit SaveFile(const QString& target) {
        QByteArray name = QFile::encodeName(leftovers::WorkingFileTemplate(target));
        const int fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0) {
            m_nError = errno;
            return;
        }
        ::close(fd);
        m_strPath = QFile::decodeName(name);
    }
    ~SaveFile() {
        if (!m_strPath.isEmpty() && !m_bKept)
            ::unlink(QFile::encodeName(m_strPath).constData());
    }
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    QString path() const { return m_strPath; }
    int error() const { return m_nError; }
    void Keep() { m_bKept = true; }

private:
    QString m_strPath;
    int m_nError = 0;
    bool m_bKept = false;
};

int StopOnSignal(void*) {
    return InterruptSignal() != 0 ? 1 : 0;
}

} // namespace

BookFileFault TooManyChapters(qint64 chapters) {
    return Fault(Kind::TooManyChapters, chapters, booklimits::kMaxChapters);
}

std::optional<BookContent> Load(const QString& path, BookFileFault* error, QString* origin,
                                const Progress& progress) {
    if (origin)
        origin->clear();
    LoadRun run(path, progress);
    if (!QSqlDatabase::isDriverAvailable(kDriver)) {
        *error = run.Refuse(Fault(Kind::NoDriver));
        return std::nullopt;
    }
    // The file is read whole and examined in memory: SQLite never opens it,
    // so no journal, WAL index or lock is made beside it, whatever folder or
    // file system it is on.
    Image image;
    qint64 size = 0;
    BookFileFault why = ReadWhole(path, run, image, size);
    if (!why)
        why = CheckHeader(path, image.get(), size);
    if (why) {
        *error = run.Refuse(why);
        return std::nullopt;
    }
    Connection connection(QStringLiteral(":memory:"));
    sqlite3* handle = connection.isOpen() ? connection.handle() : nullptr;
    if (!handle) {
        *error = run.Refuse(SqlReason(connection.openError()));
        return std::nullopt;
    }
    Confine(handle, run);
    const int rc =
        sqlite3_deserialize(handle, "main", image.release(), size, size,
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY);
    if (rc != SQLITE_OK) {
        *error = run.Refuse(Named(Kind::Database, QString::fromUtf8(sqlite3_errstr(rc))));
        return std::nullopt;
    }
    return Read(connection.db(), handle, size, run, error, origin);
}

bool Save(const QString& path, const BookContent& book, BookFileFault* error,
          const QString& origin) {
    const QFileInfo info(path);
    // Saving over a link replaces the file it points to, not the link.
    const QString target = info.isSymLink() ? info.symLinkTarget() : info.absoluteFilePath();
    auto fail = [&](const BookFileFault& reason) {
        *error = Refusal(BookFileFault::Step::Save, path, reason);
        return false;
    };
    if (!QSqlDatabase::isDriverAvailable(kDriver))
        return fail(Fault(Kind::NoDriver));
    if (const BookFileFault problem = ContentProblem(book, origin))
        return fail(problem);

    leftovers::RemoveFileLeftovers(QFileInfo(target).absolutePath());
    SaveFile temporary(target);
    if (temporary.path().isEmpty())
        return fail(FolderReason(temporary.error(), QFileInfo(target).absolutePath()));
    // Held locked until the save ends: a later save sees that it is no
    // leftover.
    const leftovers::CLock lock(temporary.path(), leftovers::CLock::Children::DoNotInherit);

    QSqlError reason;
    bool written;
    {
        Connection connection(temporary.path());
        if (sqlite3* handle = connection.isOpen() ? connection.handle() : nullptr)
            sqlite3_progress_handler(handle, 10000, &StopOnSignal, nullptr);
        written = connection.isOpen()
                      ? Write(connection.db(), book, ValuesToStore(book, target, origin), &reason)
                      : (reason = connection.openError(), false);
    }
    if (InterruptSignal() != 0)
        return fail(Fault(Kind::SaveInterrupted));
    if (!written)
        return fail(SqlReason(reason));
    int syncError = 0;
    if (!SyncPath(temporary.path(), false, &syncError))
        return fail(OsReason(syncError));
    if (const qint64 size = QFileInfo(temporary.path()).size(); size > kMaxFileBytes)
        return fail(FileTooLarge(size));

    if (QFile::exists(target))
        QFile::setPermissions(temporary.path(), QFile::permissions(target));
    else
        QFile::setPermissions(temporary.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                    QFile::ReadGroup | QFile::ReadOther);
    // The last moment a signal keeps the earlier file.
    if (InterruptSignal() != 0)
        return fail(Fault(Kind::SaveInterrupted));
    if (::rename(QFile::encodeName(temporary.path()).constData(),
                 QFile::encodeName(target).constData()) != 0)
        return fail(OsReason(errno));
    temporary.Keep();
    SyncPath(QFileInfo(target).absolutePath(), true, &syncError);
    return true;
}

bool Update(const QString& path, const BookContent& held, const QString& heldOrigin,
            const BookContent& book, const QString& origin, int* chaptersWritten,
            BookFileFault* error) {
    *chaptersWritten = 0;
    auto fail = [&](const BookFileFault& reason) {
        *error = Refusal(BookFileFault::Step::Save, path, reason);
        return false;
    };
    const qint64 count = static_cast<qint64>(book.chapters.size());
    if (count > booklimits::kMaxChapters)
        return fail(TooManyChapters(count));
    if (const BookFileFault problem = ValuesProblem(book, origin))
        return fail(problem);
    // Only what differs from the file is checked and written.
    std::vector<qint64> changed;
    for (qint64 i = 0; i < count; ++i) {
        const Chapter& chapter = book.chapters[size_t(i)];
        if (size_t(i) < held.chapters.size() &&
            SameText(held.chapters[size_t(i)].title, chapter.title) &&
            SameText(held.chapters[size_t(i)].text, chapter.text))
            continue;
        qint64 bytes = 0;
        if (const BookFileFault problem = ChapterProblem(i + 1, chapter, &bytes))
            return fail(problem);
        changed.push_back(i);
    }
    const StoredValues values = ValuesToStore(book, path, origin);
    const bool valuesChanged = values != ValuesToStore(held, path, heldOrigin);
    const bool shorter = count < static_cast<qint64>(held.chapters.size());
    if (changed.empty() && !valuesChanged && !shorter)
        return true;

    if (!QSqlDatabase::isDriverAvailable(kDriver))
        return fail(Fault(Kind::NoDriver));
    // Opened only when it is there: SQLite would make an empty one.
    if (!QFileInfo(path).isFile())
        return fail(OsReason(ENOENT));
    Connection connection(path);
    if (!connection.isOpen())
        return fail(SqlReason(connection.openError()));
    const QSqlDatabase db = connection.db();
    QSqlQuery query(db);
    QSqlError reason;
    // The journal keeps the file's pages before the change until it is
    // committed: a crash in between leaves the file as it was.
    if (!query.exec(QStringLiteral("PRAGMA journal_mode = DELETE")))
        return fail(SqlReason(query.lastError()));
    const auto applicationId = PragmaNumber(db, "application_id");
    if (!applicationId || static_cast<quint32>(*applicationId) != kApplicationId)
        return fail(Fault(Kind::NotABook));
    qint64 fileBytes = 0;
    const bool written = InTransaction(db, query, &reason, [&] {
        if (valuesChanged &&
            (!Exec(query, QStringLiteral("DELETE FROM book_values"), {}, &reason) ||
             !InsertValues(query, values, &reason)))
            return false;
        if (shorter && !Exec(query, QStringLiteral("DELETE FROM chapters WHERE position >= ?"),
                             {count}, &reason))
            return false;
        if (!changed.empty() && !PrepareChapterRow(query, &reason))
            return false;
        for (const qint64 i : changed)
            if (!WriteChapterRow(query, i, book.chapters[size_t(i)], &reason))
                return false;
        // A file a load would refuse as too large is never committed.
        const auto pages = PragmaNumber(db, "page_count");
        const auto pageSize = PragmaNumber(db, "page_size");
        fileBytes = pages && pageSize ? *pages * *pageSize : 0;
        return fileBytes <= kMaxFileBytes;
    });
    if (fileBytes > kMaxFileBytes)
        return fail(FileTooLarge(fileBytes));
    if (!written)
        return fail(SqlReason(reason));
    *chaptersWritten = int(changed.size());
    return true;
}

bool Settle(const QString& path, BookFileFault* error) {
    if (!QFileInfo::exists(path + QStringLiteral("-journal")))
        return true;
    Connection connection(path);
    QSqlQuery query(connection.db());
    // The first read puts back what the journal holds.
    if (connection.isOpen() && query.exec(QStringLiteral("SELECT count(*) FROM sqlite_schema")))
        return true;
    *error = Refusal(BookFileFault::Step::Open, path,
                     SqlReason(connection.isOpen() ? query.lastError() : connection.openError()));
    return false;
}

} // namespace bookfile
