// The book and its file: the values and chapters, their signals, and the
// SQLite book file's round trip and refusals.
#include "Book.h"
#include "BookFile.h"
#include "TestSupport.h"

#include <QFile>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

namespace {

BookContent SampleBook() {
    BookContent book;
    book.values = {QStringLiteral("三体"), QStringLiteral("santi"),
                   QStringLiteral("简介，第一行\n第二行"), QStringLiteral("/输出/文件夹"), 64};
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
void Execute(const QString& path, const QString& sql) {
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("spoil"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY2(query.exec(sql), qPrintable(sql));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("spoil"));
}

} // namespace

class TestBook : public QObject {
    Q_OBJECT

private slots:
    void operationsSignalInPairs();
    void saveAndLoadRoundTrip();
    void saveReplacesWholeAndKeepsOrigin();
    void refusals_data();
    void refusals();
    void failedSaveKeepsPreviousFile();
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
    QString error;
    QVERIFY2(bookfile::Save(QStringLiteral("书.vellix"), book, &error), qPrintable(error));
    QString origin = QStringLiteral("stale");
    const auto loaded = bookfile::Load(QStringLiteral("书.vellix"), &error, &origin);
    QVERIFY2(loaded, qPrintable(error));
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

    // A file written before the output folder and the archive limit were
    // kept has the default folder and no limit.
    Execute(
        QStringLiteral("书.vellix"),
        QStringLiteral("DELETE FROM book_values WHERE name IN ('output_folder', 'max_jar_kb')"));
    const auto older = bookfile::Load(QStringLiteral("书.vellix"), &error);
    QVERIFY2(older, qPrintable(error));
    QCOMPARE(older->values.outputFolder, QString());
    QCOMPARE(older->values.maxJarKb, 0);
    QCOMPARE(older->values.bookName, book.values.bookName);
}

void TestBook::saveReplacesWholeAndKeepsOrigin() {
    WorkingFolder folder;
    QString error;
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
    QTest::addColumn<QString>("spoil");
    QTest::addColumn<QString>("reason");
    QTest::newRow("not SQLite") << QStringLiteral("text")
                                << QStringLiteral("这不是 Vellix 的书文件");
    QTest::newRow("empty file") << QStringLiteral("empty")
                                << QStringLiteral("这不是 Vellix 的书文件");
    QTest::newRow("other database")
        << QStringLiteral("PRAGMA application_id = 1") << QStringLiteral("这不是 Vellix 的书文件");
    QTest::newRow("newer format")
        << QStringLiteral("PRAGMA user_version = 2")
        << QStringLiteral(
               "它是由更新版本的 Vellix 保存的(格式版本 2，本程序只认识到版本 1)，请升级 Vellix");
    QTest::newRow("chapter table missing")
        << QStringLiteral("DROP TABLE chapters") << QStringLiteral("文件已损坏(");
    QTest::newRow("gap in positions") << QStringLiteral("DELETE FROM chapters WHERE position = 1")
                                      << QStringLiteral("文件已损坏(目录的序号不连续)");
    QTest::newRow("archive limit not a number")
        << QStringLiteral("UPDATE book_values SET value = '64K' WHERE name = 'max_jar_kb'")
        << QStringLiteral("文件已损坏(每个包的大小上限不是数字: 64K)");
    QTest::newRow("truncated") << QStringLiteral("truncate") << QStringLiteral("文件已损坏(");
    QTest::newRow("pages overwritten")
        << QStringLiteral("overwrite") << QStringLiteral("文件已损坏(");
    QTest::newRow("missing") << QStringLiteral("remove") << QStringLiteral("文件不存在");
}

void TestBook::refusals() {
    QFETCH(QString, spoil);
    QFETCH(QString, reason);
    WorkingFolder folder;
    const QString path = QStringLiteral("b.vellix");
    QString error;
    QVERIFY(bookfile::Save(path, SampleBook(), &error));
    const QByteArray bytes = ReadFileBytes(path);
    if (spoil == QLatin1String("text"))
        WriteFileBytes(path, "第一章\n这是一个文本文件，不是书。");
    else if (spoil == QLatin1String("empty"))
        WriteFileBytes(path, QByteArray());
    else if (spoil == QLatin1String("truncate"))
        WriteFileBytes(path, bytes.left(bytes.size() / 2));
    else if (spoil == QLatin1String("overwrite"))
        WriteFileBytes(path, bytes.left(4096) + QByteArray(bytes.size() - 4096, '\xA5'));
    else if (spoil == QLatin1String("remove"))
        QFile::remove(path);
    else
        Execute(path, spoil);
    error.clear();
    QVERIFY(!bookfile::Load(path, &error));
    QVERIFY2(error.startsWith(QStringLiteral("无法打开书文件 b.vellix: ") + reason),
             qPrintable(error));
}

// A save that cannot finish leaves the earlier book file as it was.
void TestBook::failedSaveKeepsPreviousFile() {
    WorkingFolder folder;
    QString error;
    QVERIFY(bookfile::Save(QStringLiteral("b.vellix"), SampleBook(), &error));
    const QByteArray before = ReadFileBytes(QStringLiteral("b.vellix"));
    // The book's place is taken by a folder: the new file cannot replace it.
    QVERIFY(QDir().mkdir(QStringLiteral("d.vellix")));
    QVERIFY(!bookfile::Save(QStringLiteral("d.vellix"), SampleBook(), &error));
    QVERIFY2(error.startsWith(QStringLiteral("无法保存书文件 d.vellix: ")), qPrintable(error));
    QVERIFY(!bookfile::Save(QStringLiteral("none/b.vellix"), SampleBook(), &error));
    QCOMPARE(ReadFileBytes(QStringLiteral("b.vellix")), before);
    QCOMPARE(folder.files(), QStringList{QStringLiteral("b.vellix")});
}

QTEST_GUILESS_MAIN(TestBook)
#include "tst_book.moc"
