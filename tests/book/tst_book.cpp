// The book and its file: the values and chapters, their signals, and the
// SQLite book file's round trip and refusals.
#include "Book.h"
#include "BookFile.h"
#include "BookFileWords.h"
#include "TestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTest>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

BookContent SampleBook() {
    BookContent book;
    book.values = {QStringLiteral("三体"),
                   QStringLiteral("santi"),
                   QStringLiteral("简介，第一行\n第二行"),
                   QStringLiteral("/输出/文件夹"),
                   64,
                   QStringLiteral("nokia-s40")};
    book.chapters = {
        {QStringLiteral("第一章 科学边界"), QStringLiteral("正文\n第二段")},
        {QStringLiteral("空的一章"), QString()},
        {QStringLiteral("𠀋 扩展区"), QStringLiteral("\U0002000B\U0001F600 beyond U+FFFF")},
        // 200000 bytes as the chapter file stores it (two bytes a character).
        {QStringLiteral("长"), QString(100000, QChar(0x4E2D))},
        {QString(), QStringLiteral("no title")},
    };
    return book;
}

// Runs SQL on a book file, to spoil it in one way.
void Execute(const QString& path, const QStringList& statements) {
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("spoil"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery query(db);
        for (const QString& sql : statements)
            QVERIFY2(query.exec(sql),
                     qPrintable(sql + QLatin1Char(' ') + query.lastError().text()));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("spoil"));
}

void Execute(const QString& path, const QString& sql) {
    Execute(path, QStringList{sql});
}

// The process's peak memory so far, in bytes.
qint64 PeakMemory() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_maxrss) * 1024;
}

} // namespace

class TestBook : public QObject {
    Q_OBJECT

private slots:
    void operationsSignalInPairs();
    void saveAndLoadRoundTrip();
    void readerLanguageIsKept();
    void saveReplacesWholeAndKeepsOrigin();
    void refusals_data();
    void refusals();
    void loadWritesNothing();
    void saveRefusals_data();
    void saveRefusals();
    void progressAndCancel();
    void failedSaveKeepsPreviousFile();
    void outputFolderStoredAndTrusted_data();
    void outputFolderStoredAndTrusted();
    void outputFolderMarkNotForged_data();
    void outputFolderMarkNotForged();
};

void TestBook::operationsSignalInPairs() {
    Book book;
    QStringList events;
    auto note = [&](const char* name) {
        return [&events, name](int first, int last) {
            events << QStringLiteral("%1 %2,%3").arg(QLatin1String(name)).arg(first).arg(last);
        };
    };
    auto noteMove = [&](const char* name) {
        return [&events, name](int first, int last, int to) {
            events << QStringLiteral("%1 %2,%3,%4")
                          .arg(QLatin1String(name))
                          .arg(first)
                          .arg(last)
                          .arg(to);
        };
    };
    connect(&book, &Book::chaptersAboutToBeInserted, this, note("+?"));
    connect(&book, &Book::chaptersInserted, this, note("+"));
    connect(&book, &Book::chaptersAboutToBeRemoved, this, note("-?"));
    connect(&book, &Book::chaptersRemoved, this, note("-"));
    connect(&book, &Book::chaptersAboutToBeMoved, this, noteMove("m?"));
    connect(&book, &Book::chaptersMoved, this, noteMove("m"));
    QSignalSpy titles(&book, &Book::chapterTitleChanged);
    QSignalSpy texts(&book, &Book::chapterTextChanged);
    book.insertChapters(0, {{QStringLiteral("C"), QStringLiteral("c")}});
    book.insertChapters(0, {{QStringLiteral("A"), QStringLiteral("a")},
                            {QStringLiteral("B"), QStringLiteral("b")}});
    QCOMPARE(events, (QStringList{"+? 0,0", "+ 0,0", "+? 0,1", "+ 0,1"}));
    const std::vector<quint64> ids = book.chapterIds();

    // A block moved down: the destination counts in the rows before it.
    events.clear();
    book.moveChapters(0, 2, 1);
    QCOMPARE(events, (QStringList{"m? 0,1,3", "m 0,1,3"}));
    QCOMPARE(book.chapter(0).title, QStringLiteral("C"));
    QCOMPARE(book.chapterIds(), (std::vector<quint64>{ids[2], ids[0], ids[1]}));
    book.moveChapters(1, 2, 0);
    QCOMPARE(book.chapterIds(), ids);

    // Taken out and put back, chapters keep their ids.
    events.clear();
    std::vector<quint64> taken;
    std::vector<Chapter> chapters = book.takeChapters(1, 2, &taken);
    QCOMPARE(events, (QStringList{"-? 1,2", "- 1,2"}));
    QCOMPARE(chapters.at(1).title, QStringLiteral("C"));
    book.insertChapters(1, chapters, taken);
    QCOMPARE(book.chapterIds(), ids);
    QCOMPARE(book.indexOf(ids[2]), 2);

    // Setting what is already there is no change.
    book.setChapterTitle(0, QStringLiteral("A"));
    book.setChapterText(1, QStringLiteral("b"));
    QCOMPARE(titles.size(), 0);
    QCOMPARE(texts.size(), 0);
    book.setChapterText(1, QStringLiteral("changed"));
    QCOMPARE(texts.size(), 1);

    QSignalSpy reset(&book, &Book::bookReset);
    book.reset(SampleBook());
    QCOMPARE(reset.size(), 1);
    QCOMPARE(book.chapterCount(), 5);
}

void TestBook::saveAndLoadRoundTrip() {
    WorkingFolder folder;
    const BookContent book = SampleBook();
    BookFileFault error;
    QVERIFY2(bookfile::Save(QStringLiteral("书.vellix"), book, &error),
             qPrintable(bookfilewords::Fault(error)));
    QString origin = QStringLiteral("stale");
    const auto loaded = bookfile::Load(QStringLiteral("书.vellix"), &error, &origin);
    QVERIFY2(loaded, qPrintable(bookfilewords::Fault(error)));
    QVERIFY(origin.isEmpty());
    QCOMPARE(loaded->values, book.values);
    QCOMPARE(loaded->chapters.size(), book.chapters.size());
    for (size_t i = 0; i < book.chapters.size(); ++i)
        QVERIFY2(loaded->chapters[i] == book.chapters[i], qPrintable(QString::number(i)));
    // Only the book: no journal, no temporary file is left beside it.
    QCOMPARE(folder.files(), QStringList{QStringLiteral("书.vellix")});

    // The file says what it is, and holds the text as UTF-8.
    const QByteArray bytes = ReadFileBytes(QStringLiteral("书.vellix"));
    QVERIFY(bytes.startsWith(QByteArrayLiteral("SQLite format 3\0")));
    QCOMPARE(bytes.mid(68, 4), QByteArray("VELX"));
    QCOMPARE(bytes.mid(60, 4), QByteArray::fromHex("00000001"));
    QVERIFY(bytes.contains(QStringLiteral("第一章 科学边界").toUtf8()));

    // An empty book too.
    QVERIFY(bookfile::Save(QStringLiteral("empty.vellix"), {}, &error));
    const auto empty = bookfile::Load(QStringLiteral("empty.vellix"), &error);
    QVERIFY(empty && empty->chapters.empty() && empty->values == BookValues());

    // A preset a newer Vellix knows and this one does not stays as it is.
    Execute(QStringLiteral("书.vellix"),
            QStringLiteral("UPDATE book_values SET value = 'future-phone' WHERE name = "
                           "'phone_preset'"));
    const auto newer = bookfile::Load(QStringLiteral("书.vellix"), &error);
    QVERIFY2(newer, qPrintable(bookfilewords::Fault(error)));
    QCOMPARE(newer->values.phonePreset, QStringLiteral("future-phone"));

    // The font choice is kept by its key; an unknown key is a damaged file.
    Execute(QStringLiteral("书.vellix"),
            QStringLiteral("INSERT INTO book_values (name, value) VALUES ('font', 'auto')"));
    const auto autoFont = bookfile::Load(QStringLiteral("书.vellix"), &error);
    QVERIFY2(autoFont, qPrintable(bookfilewords::Fault(error)));
    QVERIFY(autoFont->values.font == BookFont::Auto);
    Execute(QStringLiteral("书.vellix"),
            QStringLiteral("UPDATE book_values SET value = 'comic' WHERE name = 'font'"));
    QVERIFY(!bookfile::Load(QStringLiteral("书.vellix"), &error));
    QCOMPARE(error.kind, BookFileFault::Kind::UnknownFont);
    QCOMPARE(error.name, QStringLiteral("comic"));
    Execute(QStringLiteral("书.vellix"),
            QStringLiteral("DELETE FROM book_values WHERE name = 'font'"));

    // A file written before the output folder, the archive limit and the
    // phone preset were kept has the default folder, no limit and 自定义.
    Execute(QStringLiteral("书.vellix"),
            QStringLiteral("DELETE FROM book_values WHERE name IN ('output_folder', 'max_jar_kb', "
                           "'phone_preset')"));
    const auto older = bookfile::Load(QStringLiteral("书.vellix"), &error);
    QVERIFY2(older, qPrintable(bookfilewords::Fault(error)));
    QCOMPARE(older->values.outputFolder, QString());
    QCOMPARE(older->values.maxJarKb, 0);
    QCOMPARE(older->values.phonePreset, QString());
    QCOMPARE(older->values.bookName, book.values.bookName);
}

void TestBook::readerLanguageIsKept() {
    WorkingFolder folder;
    BookFileFault error;
    BookContent book = SampleBook();
    const QString path = QStringLiteral("书.vellix");
    QVERIFY2(bookfile::Save(path, book, &error), qPrintable(bookfilewords::Fault(error)));
    // A Chinese book's file is as before: no value for it at all.
    QVERIFY(!ReadFileBytes(path).contains("reader_language"));
    QCOMPARE(bookfile::Load(path, &error)->values.readerLanguage, ReaderLanguage::Chinese);

    book.values.readerLanguage = ReaderLanguage::English;
    QVERIFY2(bookfile::Save(path, book, &error), qPrintable(bookfilewords::Fault(error)));
    QCOMPARE(bookfile::Load(path, &error)->values.readerLanguage, ReaderLanguage::English);

    // A language this version does not know is refused, not read as another
    // and lost at the next save.
    Execute(path, QStringLiteral("UPDATE book_values SET value = 'fr' WHERE name = "
                                 "'reader_language'"));
    QVERIFY(!bookfile::Load(path, &error));
    QCOMPARE(error.kind, BookFileFault::Kind::UnknownReaderLanguage);
    QCOMPARE(error.name, QStringLiteral("fr"));
}

void TestBook::saveReplacesWholeAndKeepsOrigin() {
    WorkingFolder folder;
    BookFileFault error;
    QVERIFY(bookfile::Save(QStringLiteral("b.vellix"), SampleBook(), &error));
    BookContent shorter;
    shorter.chapters = {{QStringLiteral("只有一章"), QStringLiteral("x")}};
    QVERIFY(bookfile::Save(QStringLiteral("b.vellix"), shorter, &error,
                           QStringLiteral("/home/u/原来的.vellix")));
    QString origin;
    const auto loaded = bookfile::Load(QStringLiteral("b.vellix"), &error, &origin);
    QVERIFY(loaded);
    QCOMPARE(loaded->chapters.size(), size_t(1));
    QCOMPARE(loaded->chapters[0].title, QStringLiteral("只有一章"));
    QCOMPARE(origin, QStringLiteral("/home/u/原来的.vellix"));
}

void TestBook::refusals_data() {
    QTest::addColumn<QStringList>("spoil");
    QTest::addColumn<BookFileFault::Kind>("kind");
    QTest::addColumn<QString>("reason");
    using Kind = BookFileFault::Kind;
    auto row = [](const char* name, const QStringList& spoil, Kind kind, const QString& reason) {
        QTest::newRow(name) << spoil << kind << reason;
    };
    const QString notData = QStringLiteral("“chapters”是视图而不是表，书文件只能有数据");
    row("not SQLite", {"text"}, Kind::NotABook, "这不是 Vellix 的书文件");
    row("empty file", {"empty"}, Kind::NotABook, "这不是 Vellix 的书文件");
    row("other database", {"PRAGMA application_id = 1"}, Kind::NotABook, "这不是 Vellix 的书文件");
    row("newer format", {"PRAGMA user_version = 2"}, Kind::NewerFormat,
        "它是由更新版本的 Vellix 保存的(格式版本 2，本程序只认识到版本 1)，请升级 Vellix");
    row("chapter table missing", {"DROP TABLE chapters"}, Kind::MissingTable,
        "文件已损坏(缺少表 chapters)");
    row("gap in positions", {"DELETE FROM chapters WHERE position = 1"}, Kind::PositionsGap,
        "文件已损坏(目录的序号不连续)");
    row("archive limit not a number",
        {"UPDATE book_values SET value = '64K' WHERE name = 'max_jar_kb'"}, Kind::JarLimitNotNumber,
        "文件已损坏(每个包的大小上限不是数字: 64K)");
    row("truncated", {"truncate"}, Kind::TruncatedPages, "文件不完整(只有 ");
    row("pages overwritten", {"overwrite"}, Kind::Damaged, "文件已损坏(");
    row("missing", {"remove"}, Kind::System, "文件不存在");
    row("a folder", {"folder"}, Kind::IsFolder, "它是文件夹，不是书文件");
    // Opening a pipe would wait for a writer for ever.
    row("a pipe", {"fifo"}, Kind::IsPipe, "它是管道，不是普通文件");
    // Sparse: the size is refused before a byte is read.
    row("over the file bound", {"sparse"}, Kind::FileTooLarge, "书文件太大(300 MB，最多 256 MB)");
    row("still open in WAL mode", {"open wal"}, Kind::ChangesInLog, "它的部分改动还在日志文件 ");

    // What runs when a query touches it: refused before any query does.
    row("chapters a view",
        {"DROP TABLE chapters",
         "CREATE VIEW chapters (position, title, text) AS SELECT 0, 't', 'x'"},
        Kind::ReservedNotTable, notData);
    row("endless rows",
        {"DROP TABLE chapters",
         "CREATE VIEW chapters (position, title, text) AS WITH RECURSIVE r(n) AS "
         "(SELECT 0 UNION ALL SELECT n + 1 FROM r) SELECT n, 't', 'x' FROM r"},
        Kind::ReservedNotTable, notData);
    row("a 1 GB text",
        {"DROP TABLE chapters", "CREATE VIEW chapters (position, title, text) AS "
                                "SELECT 0, 't', CAST(zeroblob(1000000000) AS TEXT)"},
        Kind::ReservedNotTable, notData);
    row("a virtual table",
        {"DROP TABLE chapters", "CREATE VIRTUAL TABLE chapters USING fts5(position, title, text)"},
        Kind::ReservedNotTable, "“chapters”是虚拟表而不是表，书文件只能有数据");
    row("a trigger",
        {"CREATE TRIGGER grow AFTER INSERT ON chapters BEGIN "
         "INSERT INTO chapters SELECT max(position) + 1, 't', 'x' FROM chapters; END"},
        Kind::ForeignEntry, "它含有触发器“grow”，书文件只能有 Vellix 保存的两个表");
    row("another view",
        {"CREATE VIEW slow AS WITH RECURSIVE r(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM r) "
         "SELECT n FROM r"},
        Kind::ForeignEntry, "它含有视图“slow”，书文件只能有 Vellix 保存的两个表");
    row("an index", {"CREATE INDEX by_title ON chapters (title)"}, Kind::ForeignEntry,
        "它含有索引“by_title”");
    row("a name with an escape", {"CREATE VIEW \"\x1b]0;x\x07\" AS SELECT 1"}, Kind::ForeignEntry,
        "它含有视图“\uFFFD]0;x\uFFFD”");
    row("wrong column type",
        {"DROP TABLE chapters", "CREATE TABLE chapters (position INTEGER PRIMARY KEY NOT NULL, "
                                "title TEXT NOT NULL, text BLOB NOT NULL)"},
        Kind::TableDiffers, "表“chapters”的列或类型与 Vellix 保存的不同");
    row("a generated column",
        {"DROP TABLE chapters",
         "CREATE TABLE chapters (position INTEGER PRIMARY KEY NOT NULL, title TEXT NOT NULL, "
         "text TEXT GENERATED ALWAYS AS (CAST(zeroblob(1000000000) AS TEXT)))"},
        Kind::TableDiffers, "表“chapters”的列或类型与 Vellix 保存的不同");
    row("a text stored as bytes",
        {"UPDATE chapters SET text = CAST(text AS BLOB) WHERE position = 1"}, Kind::ChapterNotText,
        "第 2 章的标题或正文不是文字(而是 text、blob)");

    // Real rows beyond what a book may hold, counted before they are read.
    row("100 000 chapters",
        {"INSERT INTO chapters (position, title, text) WITH RECURSIVE r(n) AS (SELECT 5 UNION ALL "
         "SELECT n + 1 FROM r WHERE n < 99999) SELECT n, 't', 'x' FROM r"},
        Kind::TooManyChapters, "书有 100000 章，超过手机上的阅读器能容纳的 5460 章");
    row("a chapter just over", {"UPDATE chapters SET text = text || 'x' WHERE position = 3"},
        Kind::ChapterTooLong, "第 4 章太长(300001 字节，一章最多 300000 字节，请拆分)");
    row("a chapter far over",
        {"UPDATE chapters SET text = text || text || text || text || text WHERE position = 3"},
        Kind::ChapterOverLimit, "第 4 章的标题或正文太长(超过 1200000 字节)");
    row("a title too long",
        {"UPDATE chapters SET title = printf('%.*c', 70000, 'x') WHERE position = 0"},
        Kind::TitleTooLong, "第 1 章的标题太长(70000 字节，最多 65535 字节)");
    row("a comment too long",
        {"UPDATE book_values SET value = printf('%.*c', 70000, 'x') WHERE name = 'comment'"},
        Kind::ValueTooLong, "注释太长(70000 字节，最多 65535 字节)");
    row("too many values",
        {"INSERT INTO book_values (name, value) WITH RECURSIVE r(n) AS (SELECT 0 UNION ALL "
         "SELECT n + 1 FROM r WHERE n < 99) SELECT 'v' || n, '' FROM r"},
        Kind::TooManyValues, "文件已损坏(书的值有 107 个，最多 64 个)");
    row("a title with a line break",
        {"UPDATE chapters SET title = 'a' || char(10) || 'b' WHERE position = 2"},
        Kind::TitleControl, "第 3 章的标题含有控制字符 U+000a，标题只能是一行文字");
    row("a title with NUL", {"UPDATE chapters SET title = 'a' || char(0) WHERE position = 4"},
        Kind::TitleControl, "第 5 章的标题含有控制字符 U+0000");
    row("a title with an escape",
        {"UPDATE chapters SET title = char(27) || ']0;PWNED' || char(7) WHERE position = 0"},
        Kind::TitleControl, "第 1 章的标题含有控制字符 U+001b");
}

// Every book file that is not one a save wrote, or holds more than a book
// may, is refused with its reason, soon and without taking much memory, and
// nothing is written beside it.
void TestBook::refusals() {
    QFETCH(QStringList, spoil);
    QFETCH(BookFileFault::Kind, kind);
    QFETCH(QString, reason);
    WorkingFolder folder;
    const QString path = QStringLiteral("b.vellix");
    BookFileFault error;
    QVERIFY(bookfile::Save(path, SampleBook(), &error));
    const QByteArray bytes = ReadFileBytes(path);
    const QString how = spoil.constFirst();
    std::unique_ptr<QSqlDatabase> writer; // holds the file open, in WAL mode
    if (how == QLatin1String("text")) {
        WriteFileBytes(path, "第一章\n这是一个文本文件，不是书。");
    } else if (how == QLatin1String("empty")) {
        WriteFileBytes(path, QByteArray());
    } else if (how == QLatin1String("truncate")) {
        WriteFileBytes(path, bytes.left(bytes.size() / 2));
    } else if (how == QLatin1String("overwrite")) {
        WriteFileBytes(path, bytes.left(4096) + QByteArray(bytes.size() - 4096, '\xA5'));
    } else if (how == QLatin1String("remove")) {
        QFile::remove(path);
    } else if (how == QLatin1String("folder")) {
        QFile::remove(path);
        QVERIFY(QDir().mkdir(path));
    } else if (how == QLatin1String("fifo")) {
        QFile::remove(path);
        QCOMPARE(::mkfifo("b.vellix", 0600), 0);
    } else if (how == QLatin1String("sparse")) {
        QVERIFY(::truncate("b.vellix", 300 * 1024 * 1024) == 0);
    } else if (how == QLatin1String("open wal")) {
        writer = std::make_unique<QSqlDatabase>(
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("writer")));
        writer->setDatabaseName(path);
        QVERIFY(writer->open());
        QSqlQuery query(*writer);
        QVERIFY(query.exec(QStringLiteral("PRAGMA journal_mode = WAL")));
        QVERIFY(query.exec(QStringLiteral("UPDATE chapters SET title = 'new'")));
    } else {
        Execute(path, spoil);
    }
    const QStringList files = folder.files();
    const qint64 peak = PeakMemory();
    QElapsedTimer timer;
    timer.start();
    error = {};
    QVERIFY(!bookfile::Load(path, &error));
    // Loose bounds: the cases refused late in the load (endless rows, 1 GB)
    // once took minutes and gigabytes.
    QVERIFY2(timer.elapsed() < 10000, qPrintable(QString::number(timer.elapsed())));
    QVERIFY2(PeakMemory() - peak < 100 * 1024 * 1024, qPrintable(QString::number(PeakMemory())));
    const QString words = bookfilewords::Fault(error);
    QCOMPARE(error.step, BookFileFault::Step::Open);
    QVERIFY2(error.kind == kind, qPrintable(words));
    QCOMPARE(error.path, path);
    QVERIFY2(words.startsWith(QStringLiteral("无法打开书文件 b.vellix: ") + reason),
             qPrintable(words));
    QCOMPARE(folder.files(), files);
    if (writer) {
        writer->close();
        writer.reset();
        QSqlDatabase::removeDatabase(QStringLiteral("writer"));
    }
}

// A book file is only read: one saved in WAL mode, and one in a read-only
// folder, load without a journal, log or lock file made beside them, and the
// file itself is not changed.
void TestBook::loadWritesNothing() {
    WorkingFolder folder;
    QVERIFY(QDir().mkdir(QStringLiteral("ro")));
    BookFileFault error;
    QVERIFY(bookfile::Save(QStringLiteral("ro/b.vellix"), SampleBook(), &error));
    Execute(QStringLiteral("ro/b.vellix"), QStringLiteral("PRAGMA journal_mode = WAL"));
    const QByteArray bytes = ReadFileBytes(QStringLiteral("ro/b.vellix"));
    QCOMPARE(bytes.mid(18, 2), QByteArray("\x02\x02"));
    QVERIFY(QFile::setPermissions(QStringLiteral("ro"), QFile::ReadOwner | QFile::ExeOwner));
    const auto loaded = bookfile::Load(QStringLiteral("ro/b.vellix"), &error);
    QFile::setPermissions(QStringLiteral("ro"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY2(loaded, qPrintable(bookfilewords::Fault(error)));
    QCOMPARE(loaded->chapters.size(), SampleBook().chapters.size());
    QCOMPARE(QDir(QStringLiteral("ro")).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("b.vellix")});
    QCOMPARE(ReadFileBytes(QStringLiteral("ro/b.vellix")), bytes);

    // Saved again, it is an ordinary file with no log of its own.
    QVERIFY(bookfile::Save(QStringLiteral("ro/b.vellix"), *loaded, &error));
    QCOMPARE(ReadFileBytes(QStringLiteral("ro/b.vellix")).mid(18, 2), QByteArray("\x01\x01"));
}

void TestBook::saveRefusals_data() {
    QTest::addColumn<int>("chapters");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("textBytes");
    QTest::addColumn<int>("commentBytes");
    QTest::addColumn<BookFileFault::Kind>("kind");
    QTest::addColumn<QString>("reason");
    using Kind = BookFileFault::Kind;
    QTest::newRow("one chapter too many")
        << 5461 << QString() << 0 << 0 << Kind::TooManyChapters
        << QStringLiteral("书有 5461 章，超过手机上的阅读器能容纳的 5460 章");
    QTest::newRow("a title with a line break")
        << 3 << QStringLiteral("第一章\n正文") << 0 << 0 << Kind::TitleControl
        << QStringLiteral("第 3 章的标题含有控制字符 U+000a");
    QTest::newRow("a title with a tab")
        << 1 << QStringLiteral("a\tb") << 0 << 0 << Kind::TitleControl
        << QStringLiteral("第 1 章的标题含有控制字符 U+0009");
    QTest::newRow("a chapter too long") << 2 << QString() << 300003 << 0 << Kind::ChapterTooLong
                                        << QStringLiteral("第 2 章太长(300003 字节");
    QTest::newRow("a comment too long") << 1 << QString() << 0 << 65536 << Kind::ValueTooLong
                                        << QStringLiteral("注释太长(65536 字节，最多 65535 字节)");
}

// A book that a load would refuse is not saved (it could never be opened
// again): the refusal names the reason, and an earlier file stays.
void TestBook::saveRefusals() {
    QFETCH(int, chapters);
    QFETCH(QString, title);
    QFETCH(int, textBytes);
    QFETCH(int, commentBytes);
    QFETCH(BookFileFault::Kind, kind);
    QFETCH(QString, reason);
    WorkingFolder folder;
    BookFileFault error;
    QVERIFY(bookfile::Save(QStringLiteral("b.vellix"), SampleBook(), &error));
    const QByteArray before = ReadFileBytes(QStringLiteral("b.vellix"));
    BookContent book;
    book.values.comment = QString(commentBytes, QLatin1Char('c'));
    book.chapters.resize(size_t(chapters));
    book.chapters.back() = {title, QString(textBytes / 3, QChar(0x4E2D)) +
                                       QString(textBytes % 3, QLatin1Char('x'))};
    QVERIFY(!bookfile::Save(QStringLiteral("b.vellix"), book, &error));
    QCOMPARE(error.step, BookFileFault::Step::Save);
    QCOMPARE(error.kind, kind);
    QVERIFY2(bookfilewords::Fault(error).startsWith(QStringLiteral("无法保存书文件 b.vellix: ") +
                                                    reason),
             qPrintable(bookfilewords::Fault(error)));
    QCOMPARE(ReadFileBytes(QStringLiteral("b.vellix")), before);
    QCOMPARE(folder.files(), QStringList{QStringLiteral("b.vellix")});

    // One less is saved and loads again.
    book.values.comment.chop(1);
    book.chapters.back() = {QString(), book.chapters.back().text.left(100000)};
    if (chapters > 5460)
        book.chapters.pop_back();
    QVERIFY2(bookfile::Save(QStringLiteral("b.vellix"), book, &error),
             qPrintable(bookfilewords::Fault(error)));
    const auto loaded = bookfile::Load(QStringLiteral("b.vellix"), &error);
    QVERIFY2(loaded, qPrintable(bookfilewords::Fault(error)));
    QCOMPARE(loaded->chapters.size(), book.chapters.size());
}

// The load tells its progress up to the whole, and stops when told to.
void TestBook::progressAndCancel() {
    WorkingFolder folder;
    BookFileFault error;
    BookContent book = SampleBook();
    for (int i = 0; i < 200; ++i)
        book.chapters.push_back({QStringLiteral("第%1章").arg(i), QString(5000, QChar(0x4E2D))});
    QVERIFY(bookfile::Save(QStringLiteral("b.vellix"), book, &error));

    qint64 last = -1;
    qint64 whole = 0;
    int calls = 0;
    const auto loaded =
        bookfile::Load(QStringLiteral("b.vellix"), &error, nullptr, [&](qint64 done, qint64 total) {
            ++calls;
            if (done < last || done > total)
                return false;
            last = done;
            whole = total;
            return true;
        });
    QVERIFY2(loaded, qPrintable(bookfilewords::Fault(error)));
    QVERIFY(calls > 200);
    QCOMPARE(last, whole);

    for (const int stopAt : {1, 3, 100, calls - 1}) {
        int told = 0;
        error = {};
        QVERIFY(!bookfile::Load(QStringLiteral("b.vellix"), &error, nullptr,
                                [&](qint64, qint64) { return ++told < stopAt; }));
        QCOMPARE(error.kind, BookFileFault::Kind::Cancelled);
        QCOMPARE(bookfilewords::Fault(error), QStringLiteral("无法打开书文件 b.vellix: 已取消"));
        QCOMPARE(told, stopAt);
    }
    QCOMPARE(folder.files(), QStringList{QStringLiteral("b.vellix")});
}

// A save that cannot finish leaves the earlier book file as it was.
void TestBook::failedSaveKeepsPreviousFile() {
    WorkingFolder folder;
    BookFileFault error;
    QVERIFY(bookfile::Save(QStringLiteral("b.vellix"), SampleBook(), &error));
    const QByteArray before = ReadFileBytes(QStringLiteral("b.vellix"));
    // The book's place is taken by a folder: the new file cannot replace it.
    QVERIFY(QDir().mkdir(QStringLiteral("d.vellix")));
    QVERIFY(!bookfile::Save(QStringLiteral("d.vellix"), SampleBook(), &error));
    QCOMPARE(error.step, BookFileFault::Step::Save);
    QCOMPARE(error.kind, BookFileFault::Kind::System);
    QCOMPARE(error.code, EISDIR);
    QVERIFY(!bookfile::Save(QStringLiteral("none/b.vellix"), SampleBook(), &error));
    QCOMPARE(ReadFileBytes(QStringLiteral("b.vellix")), before);
    QCOMPARE(folder.files(), QStringList{QStringLiteral("b.vellix")});
}

void TestBook::outputFolderStoredAndTrusted_data() {
    QTest::addColumn<QString>("folder"); // {book}: the book file's folder
    QTest::addColumn<bool>("moved");     // the file is loaded from another folder
    QTest::addColumn<QString>("stored"); // as the file keeps it
    QTest::addColumn<bool>("unconfirmed");
    QTest::newRow("inside, absolute: kept relative") << "{book}/out/a" << false << "out/a" << false;
    QTest::newRow("inside, moved: follows the book") << "{book}/out" << true << "out" << false;
    QTest::newRow("the book's own folder") << "{book}" << true << "." << false;
    QTest::newRow("absolute elsewhere, saved here")
        << "/srv/books" << false << "/srv/books" << false;
    QTest::newRow("absolute elsewhere, moved") << "/srv/books" << true << "/srv/books" << true;
    QTest::newRow("up and out, moved") << "../../x" << true << "../../x" << true;
    QTest::newRow("up and back in, moved") << "a/../b" << true << "a/../b" << false;
    QTest::newRow("none") << "" << true << "" << false;
}

// The output folder goes into the file relative to the book where it lies
// inside the book's folder; a folder that leaves it is trusted only from a
// file this user saved at the place it is loaded from.
void TestBook::outputFolderStoredAndTrusted() {
    QFETCH(QString, folder);
    QFETCH(bool, moved);
    QFETCH(QString, stored);
    QFETCH(bool, unconfirmed);
    WorkingFolder work;
    QVERIFY(QDir().mkpath(QStringLiteral("saved")) && QDir().mkpath(QStringLiteral("moved")));
    const QString saved = work.filePath(QStringLiteral("saved/b.vellix"));
    BookContent book;
    book.values.outputFolder = folder.replace(QStringLiteral("{book}"), work.filePath("saved"));
    BookFileFault error;
    QVERIFY2(bookfile::Save(saved, book, &error), qPrintable(bookfilewords::Fault(error)));
    QString path = saved;
    if (moved) {
        path = work.filePath(QStringLiteral("moved/b.vellix"));
        QVERIFY(QFile::rename(saved, path));
    }
    auto loaded = bookfile::Load(path, &error);
    QVERIFY2(loaded, qPrintable(bookfilewords::Fault(error)));
    QCOMPARE(loaded->values.outputFolder, stored);
    QCOMPARE(loaded->outputFolderUnconfirmed, unconfirmed);

    // Saved again where it is, an unconfirmed folder stays unconfirmed.
    QVERIFY(bookfile::Save(path, *loaded, &error));
    QCOMPARE(bookfile::Load(path, &error)->outputFolderUnconfirmed, unconfirmed);
}

// How a book file is changed after this user saved it.
enum Tamper {
    Untouched,
    MarkRemoved,
    OriginAdded,      // a row naming another book file it would stand in for
    PublicMark,       // a hash of what anyone knows (the mark of earlier versions)
    MarkOfOtherPlace, // the user's own mark of the same book saved elsewhere
    SecretLeaked,     // the user's secret became readable by others
};

// The permission bits of a file.
mode_t Mode(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

void TestBook::outputFolderMarkNotForged_data() {
    QTest::addColumn<bool>("linkOut"); // the book's folder `out` is a link to a folder elsewhere
    QTest::addColumn<int>("tamper");
    QTest::addColumn<bool>("unconfirmed");
    QTest::newRow("own save, link out") << true << int(Untouched) << false;
    QTest::newRow("no mark, folder inside") << false << int(MarkRemoved) << false;
    QTest::newRow("no mark, link out") << true << int(MarkRemoved) << true;
    QTest::newRow("forged origin, link out") << true << int(OriginAdded) << true;
    QTest::newRow("forged origin, folder inside") << false << int(OriginAdded) << true;
    QTest::newRow("public mark, link out") << true << int(PublicMark) << true;
    QTest::newRow("mark of another place, link out") << true << int(MarkOfOtherPlace) << true;
    QTest::newRow("leaked secret, link out") << true << int(SecretLeaked) << true;
}

// The mark is judged against where the book file really is, under a secret
// only this user can read: a link in the book's folder that leads out, a
// book naming another origin, a mark anyone could compute or one copied from
// elsewhere all leave the folder to be confirmed; once confirmed and saved
// here the folder is trusted.
void TestBook::outputFolderMarkNotForged() {
    QFETCH(bool, linkOut);
    QFETCH(int, tamper);
    QFETCH(bool, unconfirmed);
    QStandardPaths::setTestModeEnabled(true);
    WorkingFolder work;
    for (const char* name : {"books", "elsewhere", "other"})
        QVERIFY(QDir().mkpath(QLatin1String(name)));
    if (linkOut)
        QVERIFY(
            QFile::link(work.filePath(QStringLiteral("elsewhere")), QStringLiteral("books/out")));
    else
        QVERIFY(QDir().mkpath(QStringLiteral("books/out")));
    const QString path = work.filePath(QStringLiteral("books/b.vellix"));
    BookContent book;
    book.values.outputFolder = QStringLiteral("out");
    BookFileFault error;
    QVERIFY2(bookfile::Save(path, book, &error), qPrintable(bookfilewords::Fault(error)));
    const QString secret = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                           QStringLiteral("/Vellix/output-folder.key");
    QCOMPARE(Mode(secret), mode_t(0600));

    const QString setMark =
        QStringLiteral("UPDATE book_values SET value = '%1' WHERE name = 'output_folder_mark'");
    switch (tamper) {
    case Untouched:
        break;
    case MarkRemoved:
        Execute(path, QStringLiteral("DELETE FROM book_values WHERE name = 'output_folder_mark'"));
        break;
    case OriginAdded:
        Execute(path, {QStringLiteral("DELETE FROM book_values WHERE name = 'output_folder_mark'"),
                       QStringLiteral("INSERT INTO book_values VALUES ('origin', '%1')")
                           .arg(work.filePath(QStringLiteral("elsewhere/b.vellix")))});
        break;
    case PublicMark: {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        hash.addData(QByteArrayLiteral("vellix output folder\n"));
        hash.addData(QSysInfo::machineUniqueId() + '\n' + QByteArray::number(::getuid()) + '\n');
        hash.addData(QFileInfo(path).canonicalFilePath().toUtf8() + "\nout");
        Execute(path, setMark.arg(QString::fromLatin1(hash.result().toHex())));
        break;
    }
    case MarkOfOtherPlace: {
        const QString other = work.filePath(QStringLiteral("other/b.vellix"));
        QVERIFY(bookfile::Save(other, book, &error));
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "read");
        db.setDatabaseName(other);
        QVERIFY(db.open());
        QSqlQuery query(QStringLiteral("SELECT value FROM book_values "
                                       "WHERE name = 'output_folder_mark'"),
                        db);
        QVERIFY(query.next());
        const QString mark = query.value(0).toString();
        query = QSqlQuery();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("read"));
        Execute(path, setMark.arg(mark));
        break;
    }
    case SecretLeaked:
        QVERIFY(::chmod(QFile::encodeName(secret).constData(), 0644) == 0);
        break;
    }

    auto loaded = bookfile::Load(path, &error);
    QVERIFY2(loaded, qPrintable(bookfilewords::Fault(error)));
    QCOMPARE(loaded->outputFolderUnconfirmed, unconfirmed);
    QCOMPARE(Mode(secret), mode_t(0600));

    // Confirmed once and saved here, the folder is this user's.
    loaded->outputFolderUnconfirmed = false;
    QVERIFY(bookfile::Save(path, *loaded, &error));
    QVERIFY(!bookfile::Load(path, &error)->outputFolderUnconfirmed);
}

QTEST_GUILESS_MAIN(TestBook)
#include "tst_book.moc"
