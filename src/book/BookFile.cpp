#include "BookFile.h"

#include "Interrupt.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <QVariant>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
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
const QString kOrigin = QStringLiteral("origin");
const QByteArray kSqliteMagic = QByteArrayLiteral("SQLite format 3\0");

// A private connection for the life of one load or save; the database is
// closed and the connection removed when it goes.
class Connection {
public:
    explicit Connection(const QString& path, bool readOnly) {
        static QAtomicInt counter;
        m_name = QStringLiteral("vellix-book-%1").arg(counter.fetchAndAddRelaxed(1));
        QSqlDatabase db = QSqlDatabase::addDatabase(kDriver, m_name);
        db.setDatabaseName(path);
        if (readOnly)
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        m_bOpen = db.open();
        if (!m_bOpen)
            m_error = db.lastError().text();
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
    QString openError() const { return m_error; }
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }

private:
    QString m_name;
    bool m_bOpen = false;
    QString m_error;
};

// Runs one statement with bound values; false and the reason on failure.
bool Exec(QSqlQuery& query, const QString& sql, const QVariantList& values, QString* reason) {
    if (!query.prepare(sql)) {
        *reason = query.lastError().text();
        return false;
    }
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec()) {
        *reason = query.lastError().text();
        return false;
    }
    return true;
}

std::optional<qint64> PragmaNumber(const QSqlDatabase& db, const char* name) {
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA %1").arg(QLatin1String(name))) || !query.next())
        return std::nullopt;
    return query.value(0).toLongLong();
}

QString Refusal(const QString& path, const QString& why) {
    return QStringLiteral("无法打开书文件 %1: %2").arg(QDir::toNativeSeparators(path), why);
}

QString Damaged(const QString& path, const QString& detail) {
    return Refusal(path, QStringLiteral("文件已损坏(%1)").arg(detail));
}

QString Interrupted() {
    return QStringLiteral("保存被信号中断");
}

std::optional<BookContent> Read(const QSqlDatabase& db, const QString& path, QString* error,
                                QString* origin) {
    const auto applicationId = PragmaNumber(db, "application_id");
    const auto version = PragmaNumber(db, "user_version");
    if (!applicationId || !version) {
        *error = Damaged(path, db.lastError().text());
        return std::nullopt;
    }
    if (static_cast<quint32>(*applicationId) != kApplicationId) {
        *error = Refusal(path, QStringLiteral("这不是 Vellix 的书文件"));
        return std::nullopt;
    }
    if (*version > kFormatVersion) {
        *error = Refusal(path, QStringLiteral("它是由更新版本的 Vellix 保存的(格式版本 %1，"
                                              "本程序只认识到版本 %2)，请升级 Vellix")
                                   .arg(*version)
                                   .arg(kFormatVersion));
        return std::nullopt;
    }
    if (*version < 1) {
        *error = Damaged(path, QStringLiteral("格式版本 %1").arg(*version));
        return std::nullopt;
    }

    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("PRAGMA quick_check")) || !query.next() ||
        query.value(0).toString() != QLatin1String("ok")) {
        *error = Damaged(path, query.lastError().isValid() ? query.lastError().text()
                                                           : query.value(0).toString());
        return std::nullopt;
    }

    BookContent book;
    if (!query.exec(QStringLiteral("SELECT name, value FROM book_values"))) {
        *error = Damaged(path, query.lastError().text());
        return std::nullopt;
    }
    while (query.next()) {
        const QString name = query.value(0).toString();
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
            if (!ok || book.values.maxJarKb < 0) {
                *error = Damaged(path, QStringLiteral("每个包的大小上限不是数字: %1").arg(value));
                return std::nullopt;
            }
        } else if (name == kOrigin && origin)
            *origin = value;
    }

    if (!query.exec(
            QStringLiteral("SELECT position, title, text FROM chapters ORDER BY position"))) {
        *error = Damaged(path, query.lastError().text());
        return std::nullopt;
    }
    while (query.next()) {
        // Positions run 0, 1, 2, … without a gap; anything else was not
        // written by a save.
        if (query.value(0).toLongLong() != static_cast<qint64>(book.chapters.size())) {
            *error = Damaged(path, QStringLiteral("目录的序号不连续"));
            return std::nullopt;
        }
        book.chapters.push_back({query.value(1).toString(), query.value(2).toString()});
    }
    if (query.lastError().isValid()) {
        *error = Damaged(path, query.lastError().text());
        return std::nullopt;
    }
    return book;
}

bool Write(const QSqlDatabase& db, const BookContent& book, const QString& origin,
           QString* reason) {
    QSqlQuery query(db);
    // The file is new and takes the book's place only once it is whole, so
    // it needs no journal of its own.
    for (const QString& pragma : {QStringLiteral("PRAGMA journal_mode = OFF"),
                                  QStringLiteral("PRAGMA application_id = %1").arg(kApplicationId),
                                  QStringLiteral("PRAGMA user_version = %1").arg(kFormatVersion)}) {
        if (!query.exec(pragma)) {
            *reason = query.lastError().text();
            return false;
        }
    }
    QSqlDatabase transaction = db;
    if (!transaction.transaction()) {
        *reason = db.lastError().text();
        return false;
    }
    const bool written = [&] {
        if (!Exec(query,
                  QStringLiteral("CREATE TABLE book_values (name TEXT PRIMARY KEY NOT NULL, "
                                 "value TEXT NOT NULL)"),
                  {}, reason) ||
            !Exec(query,
                  QStringLiteral("CREATE TABLE chapters (position INTEGER PRIMARY KEY NOT NULL, "
                                 "title TEXT NOT NULL, text TEXT NOT NULL)"),
                  {}, reason))
            return false;
        std::vector<std::pair<QString, QString>> values = {
            {kBookName, book.values.bookName},
            {kFileName, book.values.fileName},
            {kComment, book.values.comment},
            {kOutputFolder, book.values.outputFolder},
            {kMaxJarKb, QString::number(book.values.maxJarKb)}};
        if (!origin.isEmpty())
            values.emplace_back(kOrigin, origin);
        if (!query.prepare(QStringLiteral("INSERT INTO book_values (name, value) VALUES (?, ?)"))) {
            *reason = query.lastError().text();
            return false;
        }
        for (const auto& [name, value] : values) {
            query.bindValue(0, name);
            // A null QString would be stored as NULL.
            query.bindValue(1, value.isNull() ? QString(QLatin1String("")) : value);
            if (!query.exec()) {
                *reason = query.lastError().text();
                return false;
            }
        }
        if (!query.prepare(
                QStringLiteral("INSERT INTO chapters (position, title, text) VALUES (?, ?, ?)"))) {
            *reason = query.lastError().text();
            return false;
        }
        for (size_t i = 0; i < book.chapters.size(); ++i) {
            if (InterruptSignal()) {
                *reason = Interrupted();
                return false;
            }
            const Chapter& chapter = book.chapters[i];
            query.bindValue(0, static_cast<qint64>(i));
            query.bindValue(1, chapter.title.isNull() ? QString(QLatin1String("")) : chapter.title);
            query.bindValue(2, chapter.text.isNull() ? QString(QLatin1String("")) : chapter.text);
            if (!query.exec()) {
                *reason = query.lastError().text();
                return false;
            }
        }
        return true;
    }();
    query.finish();
    if (!written) {
        transaction.rollback();
        return false;
    }
    if (!transaction.commit()) {
        *reason = db.lastError().text();
        return false;
    }
    return true;
}

// Flushes a file (or folder) to the disk; false with errno's text on failure.
bool SyncPath(const QString& path, bool folder, QString* reason) {
    const int fd = ::open(QFile::encodeName(path).constData(),
                          (folder ? O_RDONLY | O_DIRECTORY : O_RDWR) | O_CLOEXEC);
    if (fd < 0) {
        *reason = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    const bool synced = ::fsync(fd) == 0;
    if (!synced)
        *reason = QString::fromLocal8Bit(std::strerror(errno));
    ::close(fd);
    return synced || folder; // some file systems cannot sync a folder
}

} // namespace

std::optional<BookContent> Load(const QString& path, QString* error, QString* origin) {
    if (origin)
        origin->clear();
    if (!QSqlDatabase::isDriverAvailable(kDriver)) {
        *error = Refusal(path, QStringLiteral("缺少 Qt 的 SQLite 驱动(libqt6sql6-sqlite)"));
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = Refusal(path, file.exists() ? file.errorString() : QStringLiteral("文件不存在"));
        return std::nullopt;
    }
    // SQLite would take an empty or foreign file for a new database or fail
    // only at the first query; the header tells at once.
    const QByteArray header = file.read(100);
    file.close();
    if (!header.startsWith(kSqliteMagic)) {
        *error = Refusal(path, QStringLiteral("这不是 Vellix 的书文件"));
        return std::nullopt;
    }
    Connection connection(path, true);
    if (!connection.isOpen()) {
        *error = Damaged(path, connection.openError());
        return std::nullopt;
    }
    return Read(connection.db(), path, error, origin);
}

bool Save(const QString& path, const BookContent& book, QString* error, const QString& origin) {
    const QFileInfo info(path);
    // Saving over a link replaces the file it points to, not the link.
    const QString target = info.isSymLink() ? info.symLinkTarget() : info.absoluteFilePath();
    auto fail = [&](const QString& reason) {
        *error =
            QStringLiteral("无法保存书文件 %1: %2").arg(QDir::toNativeSeparators(path), reason);
        return false;
    };
    if (!QSqlDatabase::isDriverAvailable(kDriver))
        return fail(QStringLiteral("缺少 Qt 的 SQLite 驱动(libqt6sql6-sqlite)"));

    QTemporaryFile temporary(QFileInfo(target).absolutePath() + QStringLiteral("/.") +
                             QFileInfo(target).fileName() + QStringLiteral(".XXXXXX"));
    if (!temporary.open())
        return fail(temporary.errorString());
    const QString temporaryPath = temporary.fileName();
    temporary.close();

    QString reason;
    bool written;
    {
        Connection connection(temporaryPath, false);
        written = connection.isOpen() ? Write(connection.db(), book, origin, &reason)
                                      : (reason = connection.openError(), false);
    }
    if (!written || !SyncPath(temporaryPath, false, &reason))
        return fail(reason); // the temporary file goes with its object
    // A signal that came while the file was written ends the save here:
    // the earlier file stays.
    if (InterruptSignal())
        return fail(Interrupted());

    if (QFile::exists(target))
        QFile::setPermissions(temporaryPath, QFile::permissions(target));
    else
        QFile::setPermissions(temporaryPath, QFile::ReadOwner | QFile::WriteOwner |
                                                 QFile::ReadGroup | QFile::ReadOther);
    if (::rename(QFile::encodeName(temporaryPath).constData(),
                 QFile::encodeName(target).constData()) != 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    temporary.setAutoRemove(false);
    SyncPath(QFileInfo(target).absolutePath(), true, &reason);
    return true;
}

} // namespace bookfile
