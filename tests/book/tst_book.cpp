// The book and its file: the values and chapters, their signals, and the
// SQLite book file's round trip and refusals.
#include "Book.h"
#include "BookFile.h"
#include "TestSupport.h"

#include <QDir>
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
    void operationsSignalAndMarkModified();
    void saveAndLoadRoundTrip();
    void saveReplacesWholeAndKeepsOrigin();
    void refusals_data();
    void refusals();
    void failedSaveKeepsPreviousFile();
    void outputFolderStoredAndTrusted_data();
    void outputFolderStoredAndTrusted();
};

void TestBook::operationsSignalAndMarkModified() {
    Book book;
    QSignalSpy modified(&book, &Book::modifiedChanged);
    QSignalSpy inserted(&book, &Book::chapterInserted);
    QSignalSpy titles(&book, &Book::chapterTitleChanged);
    QSignalSpy texts(&book, &Book::chapterTextChanged);
    book.insertChapter(0, {QStringLiteral("B"), QStringLiteral("b")});
    book.insertChapter(0, {QStringLiteral("A"), QStringLiteral("a")});
    QCOMPARE(inserted.size(), 2);
    QCOMPARE(inserted.at(1).at(0).toInt(), 0);
    QCOMPARE(book.chapter(1).title, QStringLiteral("B"));
    QVERIFY(book.isModified());
    QCOMPARE(modified.size(), 1); // only the flip

    book.setModified(false);
    // Setting what is already there is no change.
    book.setChapterTitle(0, QStringLiteral("A"));
    book.setChapterText(1, QStringLiteral("b"));
    book.setValues({});
    QVERIFY(!book.isModified());
    QCOMPARE(titles.size(), 0);
    QCOMPARE(texts.size(), 0);

    book.setChapterText(1, QStringLiteral("changed"));
    QCOMPARE(texts.size(), 1);
    QVERIFY(book.isModified());
    QSignalSpy removed(&book, &Book::chapterRemoved);
    book.removeChapter(0);
    QCOMPARE(removed.at(0).at(0).toInt(), 0);
    QCOMPARE(book.chapterCount(), 1);
    QCOMPARE(book.chapter(0).text, QStringLiteral("changed"));

    QSignalSpy reset(&book, &Book::bookReset);
    book.reset(SampleBook());
    QCOMPARE(reset.size(), 1);
    QVERIFY(!book.isModified());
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
    QString error;
    QVERIFY2(bookfile::Save(saved, book, &error), qPrintable(error));
    QString path = saved;
    if (moved) {
        path = work.filePath(QStringLiteral("moved/b.vellix"));
        QVERIFY(QFile::rename(saved, path));
    }
    auto loaded = bookfile::Load(path, &error);
    QVERIFY2(loaded, qPrintable(error));
    QCOMPARE(loaded->values.outputFolder, stored);
    QCOMPARE(loaded->outputFolderUnconfirmed, unconfirmed);

    // Saved again where it is, an unconfirmed folder stays unconfirmed.
    QVERIFY(bookfile::Save(path, *loaded, &error));
    QCOMPARE(bookfile::Load(path, &error)->outputFolderUnconfirmed, unconfirmed);
}

QTEST_GUILESS_MAIN(TestBook)
#include "tst_book.moc"
