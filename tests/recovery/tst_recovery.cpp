// The recovery file of an unsaved book: written off the window's thread,
// only what changed since the last write, and what was typed before a
// pause survives a kill.

#include "WindowFixture.h"

#include "Book.h"
#include "BookCommands.h"
#include "BookFile.h"
#include "BookFileWords.h"
#include "RecoveryFile.h"
#include "app/Vellix.h"
#include "app/VellixDoc.h"
#include "frame/MainFrm.h"
#include "views/VellixView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QSemaphore>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <functional>
#include <map>

namespace {

constexpr char kChildOption[] = "--type-and-wait";

BookContent Chapters(int count) {
    BookContent book;
    book.values.bookName = QStringLiteral("书");
    book.values.fileName = QStringLiteral("shu");
    for (int i = 0; i < count; ++i)
        book.chapters.push_back(
            {QStringLiteral("第%1章").arg(i + 1), QStringLiteral("第%1章的正文").arg(i + 1)});
    return book;
}

std::optional<BookContent> ReadRecovery(const QString& path) {
    BookFileFault error;
    QString origin;
    return CRecoveryFile::Read(path, &error, &origin);
}

// The writes a recovery file reported, in order: chapters written, error.
struct Writes {
    explicit Writes(CRecoveryFile& file) {
        QObject::connect(&file, &CRecoveryFile::written, &context,
                         [this](int chapters, const BookFileFault& error) {
                             reported.emplace_back(chapters, bookfilewords::Fault(error));
                         });
    }
    QObject context;
    std::vector<std::pair<int, QString>> reported;
};

// Clicks a button of the next message box, then answers the box after it.
void AnswerBoxes(const QStringList& buttons, QString* firstText) {
    if (buttons.isEmpty())
        return;
    OnNextModal([buttons, firstText](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        QVERIFY2(box, "no message box");
        if (firstText)
            *firstText = box->text();
        AnswerBoxes(buttons.mid(1), nullptr);
        for (QAbstractButton* b : box->buttons()) {
            if (b->text().remove(QLatin1Char('&')).startsWith(buttons.first())) {
                b->click();
                return;
            }
        }
        QFAIL(qPrintable(QStringLiteral("no button ") + buttons.first()));
    });
}

// The typing that survives: the child adds a chapter and types this, says
// so on its standard output, and waits to be killed.
const QString kTyped = QStringLiteral("停顿之前打的字");

int TypeAndWait(int argc, char** argv) {
    QApplication app(argc, argv);
    if (!theApp.InitInstance())
        return 1;
    CVellixDoc& document = *theApp.GetDocument();
    chaptercommands::Insert(document.GetHistory(), QStringLiteral("增加目录"), 0,
                            {Chapter{QStringLiteral("第一章"), QString()}}, {});
    theApp.m_pMainFrame->GetEditorView()->insertPlainText(kTyped);
    std::printf("typed\n");
    std::fflush(stdout);
    return app.exec();
}

} // namespace

using BookChange = std::function<void(BookContent&)>;
Q_DECLARE_METATYPE(BookChange)

class TestRecovery : public QObject {
    Q_OBJECT

private slots:
    void onlyWhatChangedIsWritten_data();
    void onlyWhatChangedIsWritten();
    void changeCutShortLeavesTheLastWrite();
    void writtenOffTheWindowThread();
    void typingSurvivesAKill();
};

void TestRecovery::onlyWhatChangedIsWritten_data() {
    QTest::addColumn<BookChange>("change");
    QTest::addColumn<int>("chaptersWritten");
    using Change = BookChange;
    QTest::newRow("nothing") << Change([](BookContent&) {}) << 0;
    QTest::newRow("one chapter's text")
        << Change([](BookContent& b) { b.chapters[7].text += QStringLiteral("打字"); }) << 1;
    QTest::newRow("the same text, another string") << Change([](BookContent& b) {
        b.chapters[7].text = QString(b.chapters[7].text.constData(), b.chapters[7].text.size());
    }) << 0;
    QTest::newRow("two titles") << Change([](BookContent& b) {
        b.chapters[0].title = QStringLiteral("楔子");
        b.chapters[49].title = QStringLiteral("尾声");
    }) << 2;
    QTest::newRow("the values only")
        << Change([](BookContent& b) { b.values.comment = QStringLiteral("新的注释"); }) << 0;
    QTest::newRow("the last chapters removed")
        << Change([](BookContent& b) { b.chapters.resize(45); }) << 0;
    QTest::newRow("a chapter added at the end") << Change([](BookContent& b) {
        b.chapters.push_back({QStringLiteral("新"), {}});
    }) << 1;
    // Every chapter after it stands one place further.
    QTest::newRow("a chapter removed in the middle")
        << Change([](BookContent& b) { b.chapters.erase(b.chapters.begin() + 40); }) << 9;
}

void TestRecovery::onlyWhatChangedIsWritten() {
    QFETCH(BookChange, change);
    QFETCH(int, chaptersWritten);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("recovery/book.vellix"));
    const QString origin = folder.filePath(QStringLiteral("书.vellix"));
    CRecoveryFile file;
    Writes writes(file);
    BookContent book = Chapters(50);
    file.Write(path, book, origin);
    QTRY_COMPARE(writes.reported.size(), size_t(1));
    // The first write is the whole book.
    QCOMPARE(writes.reported[0], std::make_pair(50, QString()));

    change(book);
    file.Write(path, book, origin);
    QTRY_COMPARE(writes.reported.size(), size_t(2));
    QCOMPARE(writes.reported[1], std::make_pair(chaptersWritten, QString()));
    BookFileFault error;
    QString storedOrigin;
    const auto read = CRecoveryFile::Read(path, &error, &storedOrigin);
    QVERIFY2(read, qPrintable(bookfilewords::Fault(error)));
    QCOMPARE(read->chapters, book.chapters);
    QCOMPARE(read->values, book.values);
    QCOMPARE(storedOrigin, origin);
    // The file is whole without a journal beside it.
    QVERIFY(!QFile::exists(path + QStringLiteral("-journal")));
}

void TestRecovery::changeCutShortLeavesTheLastWrite() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("book.vellix"));
    const BookContent book = Chapters(50);
    {
        CRecoveryFile file;
        Writes writes(file);
        file.Write(path, book, QString());
        QTRY_COMPARE(writes.reported.size(), size_t(1));
    }
    // A change in the middle of its transaction, with pages of it already in
    // the file, as a kill at that moment leaves the file and its journal.
    const QString crashed = folder.filePath(QStringLiteral("crashed.vellix"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "cut");
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec(QStringLiteral("PRAGMA cache_size = 1")));
        QVERIFY(db.transaction());
        QVERIFY(query.prepare(QStringLiteral("UPDATE chapters SET text = ?")));
        query.addBindValue(QString(100000, QChar(0x65B0)));
        QVERIFY(query.exec());
        QVERIFY(QFile::exists(path + QStringLiteral("-journal")));
        QVERIFY(QFile::copy(path, crashed));
        QVERIFY(
            QFile::copy(path + QStringLiteral("-journal"), crashed + QStringLiteral("-journal")));
        QVERIFY(db.rollback());
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("cut"));
    // A plain load refuses it; the start-up's read puts the last write back.
    BookFileFault error;
    QVERIFY(!bookfile::Load(crashed, &error));
    QCOMPARE(error.kind, BookFileFault::Kind::ChangeUnfinished);
    QString origin;
    const auto read = CRecoveryFile::Read(crashed, &error, &origin);
    QVERIFY2(read, qPrintable(bookfilewords::Fault(error)));
    QCOMPARE(read->chapters, book.chapters);
    QVERIFY(!QFile::exists(crashed + QStringLiteral("-journal")));
}

void TestRecovery::writtenOffTheWindowThread() {
    WindowFixture w;
    CRecoveryFile& file = Doc().GetRecoveryFile();
    Writes writes(file);
    // The writer stays in its first write until released; the window goes on
    // meanwhile.
    QSemaphore release;
    QThread* writer = nullptr;
    file.SetWriteHook([&] {
        writer = QThread::currentThread();
        // Bounded, so that a write on the window's thread fails the test
        // instead of hanging it.
        release.tryAcquire(1, 30000);
    });
    w.AddChapter(QStringLiteral("甲"));
    w.Type(QStringLiteral("甲的正文"));
    w.AddChapter(QStringLiteral("乙"));
    w.ClickRow(0);
    QTRY_VERIFY(writer);
    QVERIFY(writer != QThread::currentThread());
    // More typing and a switch while the write is held: the newest state is
    // what the file gets.
    w.Type(QStringLiteral("，又打的字"));
    w.ClickRow(1);
    w.Type(QStringLiteral("乙的正文"));
    Doc().WriteRecovery();
    QVERIFY(writes.reported.empty());
    release.release(2);
    QTRY_COMPARE(writes.reported.size(), size_t(2));
    file.SetWriteHook({});
    QCOMPARE(writes.reported[1].second, QString());
    const auto read = ReadRecovery(CVellixDoc::RecoveryPath());
    QVERIFY(read);
    QCOMPARE(read->chapters,
             (std::vector<Chapter>{{QStringLiteral("甲"), QStringLiteral("甲的正文，又打的字")},
                                   {QStringLiteral("乙"), QStringLiteral("乙的正文")}}));
}

void TestRecovery::typingSurvivesAKill() {
    QString question;
    WindowFixture w([&](const WorkingFolder& folder) {
        // Another window in this folder adds a chapter, types and stops: no
        // switch and no save follow, only the pause.
        QProcess child;
        child.setWorkingDirectory(folder.path());
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kChildOption)});
        QVERIFY(child.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(child.canReadLine() || child.state() == QProcess::NotRunning,
                                 60000);
        QCOMPARE(child.readLine(), QByteArray("typed\n"));
        // Well before the 30-second tick.
        const QString recovery = CVellixDoc::RecoveryPath();
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                const auto book = ReadRecovery(recovery);
                return book && book->chapters.size() == 1 && book->chapters[0].text == kTyped;
            }(),
            20000);
        ::kill(pid_t(child.processId()), SIGKILL);
        QVERIFY(child.waitForFinished());
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        // The next start offers it, then says where the killed window's
        // chapter files went.
        AnswerBoxes({QStringLiteral("恢复"), QStringLiteral("OK")}, &question);
    });
    QVERIFY2(question.contains(QStringLiteral("1 个目录")), qPrintable(question));
    QCOMPARE(w.RowCount(), 1);
    QCOMPARE(w.editor->toPlainText(), kTyped);
    QVERIFY(w.frame->isWindowModified());
}

int main(int argc, char** argv) {
    if (argc == 2 && qstrcmp(argv[1], kChildOption) == 0)
        return TypeAndWait(argc, argv);
    QApplication app(argc, argv);
    TestRecovery test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_recovery.moc"
