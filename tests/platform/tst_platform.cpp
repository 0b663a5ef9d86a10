// Our stand-in for the framework: files and their errors, the ANSI code page,
// the chapter file form and the batch runner.
#include "BatchRun.h"
#include "ChapterFile.h"
#include "CodePage.h"
#include "ControlCharacters.h"
#include "File.h"
#include "Interrupt.h"
#include "SharedText.h"
#include "TestSupport.h"

#include <QFile>
#include <QTest>

#include <cerrno>
#include <csignal>

class TestPlatform : public QObject {
    Q_OBJECT

private slots:
    void fileErrorsCarryCauseAndFile_data();
    void fileErrorsCarryCauseAndFile();
    void sharingAmongOpeners_data();
    void sharingAmongOpeners();
    void createTruncatesOnlyWhenNotLocked();
    void shortWriteRaises();
    void renameAndReplace();
    void ansiCodePage_data();
    void ansiCodePage();
    void ansiCodePageKeepsTextAroundUnmappedCharacter();
    void storedSizeBoundIsAboveStoredSize_data();
    void storedSizeBoundIsAboveStoredSize();
    void chapterFileForm_data();
    void chapterFileForm();
    void signalNotedOnlyWhileGuarded();
    void controlCharactersEscaped_data();
    void controlCharactersEscaped();
    void batchStartResult();
    void batchRunsCommands();
    void batchStopsAtFailure_data();
    void batchStopsAtFailure();
    void batchTimeOut();
    void sharedTextPiecesActAsCopies();
};

void TestPlatform::fileErrorsCarryCauseAndFile_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("cause");
    QTest::addColumn<int>("osError");
    QTest::addColumn<QString>("file");
    QTest::newRow("missing file") << "open missing" << int(CFileException::fileNotFound) << ENOENT
                                  << QStringLiteral(".\\missing.txt");
    QTest::newRow("missing folder") << "open folder" << int(CFileException::accessDenied) << EISDIR
                                    << QStringLiteral("adir");
    QTest::newRow("remove names no file")
        << "remove" << int(CFileException::fileNotFound) << ENOENT << QString();
}

void TestPlatform::fileErrorsCarryCauseAndFile() {
    QFETCH(QString, operation);
    QFETCH(int, cause);
    QFETCH(int, osError);
    QFETCH(QString, file);
    WorkingFolder folder;
    QDir().mkdir(QStringLiteral("adir"));
    try {
        if (operation == QLatin1String("open missing"))
            CFile file(QStringLiteral(".\\missing.txt"), CFile::modeRead);
        else if (operation == QLatin1String("open folder"))
            CFile file(QStringLiteral("adir"), CFile::modeCreate | CFile::modeWrite);
        else
            CFile::Remove(QStringLiteral(".//-1.dat"));
        QFAIL("no exception");
    } catch (const CFileException& e) {
        QCOMPARE(int(e.m_cause), cause);
        QCOMPARE(e.m_lOsError, osError);
        QCOMPARE(e.m_strFileName, file);
    }
}

void TestPlatform::sharingAmongOpeners_data() {
    QTest::addColumn<uint>("first");
    QTest::addColumn<uint>("second");
    QTest::addColumn<bool>("secondOpens");
    const uint denyWriteReader = CFile::modeRead | CFile::shareDenyWrite;
    const uint exclusiveWriter = CFile::modeWrite | CFile::shareExclusive;
    const uint writer = CFile::modeWrite;
    const uint reader = CFile::modeRead;
    QTest::newRow("two deny-write readers") << denyWriteReader << denyWriteReader << true;
    QTest::newRow("writer after deny-write reader") << denyWriteReader << writer << false;
    QTest::newRow("deny-write reader after writer") << writer << denyWriteReader << false;
    QTest::newRow("reader after exclusive") << exclusiveWriter << denyWriteReader << false;
    QTest::newRow("plain reader beside writer") << writer << reader << true;
}

void TestPlatform::sharingAmongOpeners() {
    QFETCH(uint, first);
    QFETCH(uint, second);
    QFETCH(bool, secondOpens);
    WorkingFolder folder;
    WriteFileBytes(QStringLiteral("f"), "data");
    CFile a(QStringLiteral("f"), first);
    CFile b;
    CFileException error;
    QCOMPARE(b.Open(QStringLiteral("f"), second, &error), secondOpens);
    if (!secondOpens) {
        QCOMPARE(error.m_cause, CFileException::sharingViolation);
        QCOMPARE(error.m_strFileName, QStringLiteral("f"));
    }
}

// A create that is refused for sharing must not cut the file short first.
void TestPlatform::createTruncatesOnlyWhenNotLocked() {
    WorkingFolder folder;
    WriteFileBytes(QStringLiteral("f"), "keep me");
    {
        CFile reader(QStringLiteral("f"), CFile::modeRead | CFile::shareDenyWrite);
        CFile writer;
        QVERIFY(!writer.Open(QStringLiteral("f"), CFile::modeCreate | CFile::modeWrite));
    }
    QCOMPARE(ReadFileBytes(QStringLiteral("f")), QByteArray("keep me"));
    CFile writer(QStringLiteral("f"), CFile::modeCreate | CFile::modeWrite);
    QCOMPARE(writer.GetLength(), 0);
}

void TestPlatform::shortWriteRaises() {
    CFile file(QStringLiteral("/dev/full"), CFile::modeWrite);
    try {
        file.Write(QByteArray(10, 'x'));
        QFAIL("no exception");
    } catch (const CFileException& e) {
        QCOMPARE(e.m_cause, CFileException::diskFull);
        QCOMPARE(e.m_strFileName, QStringLiteral("/dev/full"));
    }
}

void TestPlatform::renameAndReplace() {
    WorkingFolder folder;
    WriteFileBytes(QStringLiteral("a"), "new");
    WriteFileBytes(QStringLiteral("b"), "old");
    QVERIFY_THROWS_EXCEPTION(CFileException,
                             CFile::Rename(QStringLiteral("a"), QStringLiteral("b")));
    QCOMPARE(ReadFileBytes(QStringLiteral("b")), QByteArray("old"));
    CFile::Replace(QStringLiteral(".\\a"), QStringLiteral(".//b"));
    QCOMPARE(ReadFileBytes(QStringLiteral("b")), QByteArray("new"));
    QVERIFY(!QFile::exists(QStringLiteral("a")));
}

void TestPlatform::ansiCodePage_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("ansi");
    QTest::newRow("GBK text as GBK") << QStringLiteral("中文") << QByteArray("\xD6\xD0\xCE\xC4");
    QTest::newRow("ASCII") << QStringLiteral("Hello!") << QByteArray("Hello!");
    // Outside GBK, yet kept: four-byte GB18030 forms, never "?".
    QTest::newRow("supplementary")
        << QStringLiteral("\U0002000B") << QByteArray("\x95\x32\x83\x37");
}

void TestPlatform::ansiCodePage() {
    QFETCH(QString, text);
    QFETCH(QByteArray, ansi);
    QCOMPARE(codepage::ToAnsi(text), ansi);
    QCOMPARE(codepage::FromAnsi(ansi), text);
}

// A character glibc's GB18030 has no form for must not take the whole text
// with it: the chapter files are written in this code page.
void TestPlatform::ansiCodePageKeepsTextAroundUnmappedCharacter() {
    const QString text = QStringLiteral("前文\uE78D后文");
    const QByteArray ansi = codepage::ToAnsi(text);
    QVERIFY(!ansi.isEmpty());
    const QString back = codepage::FromAnsi(ansi);
    QVERIFY2(back.startsWith(QStringLiteral("前文")) && back.endsWith(QStringLiteral("后文")),
             qPrintable(back));
    QCOMPARE(back.size(), text.size());
}

// The bound the make and the import trust instead of converting must never
// be below the stored size, whatever the line breaks and characters.
void TestPlatform::storedSizeBoundIsAboveStoredSize_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("lone CRs") << QString(1000, QLatin1Char('\r'));
    QTest::newRow("CR LF and LF") << QStringLiteral("a\r\nb\nc\r\n\n");
    QTest::newRow("separators") << QStringLiteral("\u2028\u2029\u2028");
    QTest::newRow("Chinese and ASCII") << QStringLiteral("甲乙 abc 丙，丁。");
    QTest::newRow("beyond the BMP") << QStringLiteral("\U0002000B\U0001F600");
    QTest::newRow("lone surrogate") << QString(QChar(0xD800));
    QTest::newRow("no form in glibc") << QStringLiteral("\uE78D\uFE10");
}

void TestPlatform::storedSizeBoundIsAboveStoredSize() {
    QFETCH(QString, text);
    const qint64 bound = chapterfile::StoredSizeBound(text);
    QVERIFY(bound >= chapterfile::Encode(text).size());
    // The shortcut that skips counting short texts answers as the count does.
    for (const qint64 limit :
         {bound - 1, bound, 4 * qint64(text.size()) - 1, 4 * qint64(text.size())})
        QCOMPARE(chapterfile::WithinBound(text, limit), bound <= limit);
}

void TestPlatform::chapterFileForm_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("readBack");
    QTest::newRow("empty") << QString() << QByteArray() << QString();
    QTest::newRow("LF") << "a\nb" << QByteArray("a\r\nb") << "a\nb";
    QTest::newRow("CR LF stays one break") << "a\r\nb" << QByteArray("a\r\nb") << "a\nb";
    QTest::newRow("lone CR") << "a\rb\n" << QByteArray("a\r\nb\r\n") << "a\nb\n";
    QTest::newRow("paragraph separator")
        << QStringLiteral("甲\u2029乙") << QByteArray("\xBC\xD7\r\n\xD2\xD2")
        << QStringLiteral("甲\n乙");
}

void TestPlatform::chapterFileForm() {
    QFETCH(QString, text);
    QFETCH(QByteArray, file);
    QFETCH(QString, readBack);
    WorkingFolder folder;
    chapterfile::Write(3, text);
    QCOMPARE(ReadFileBytes(QStringLiteral("3.dat")), file);
    QCOMPARE(chapterfile::Read(3), readBack);
}

void TestPlatform::batchStartResult() {
    WorkingFolder folder;
    CBatchRun batch;
    QVERIFY(batch.Start(QStringLiteral("do.bat")) < 31);
    WriteFileBytes(QStringLiteral("do.bat"), "");
    QVERIFY(batch.Start(QStringLiteral("do.bat")) >= 32);
    QVERIFY(batch.WaitForEnd(10000));
    QCOMPARE(batch.ExitStatus(), 0);
}

// Variables, %VAR% expansion (any case), the batch's path with ".\", and
// arguments split at blanks.
void TestPlatform::batchRunsCommands() {
    WorkingFolder folder;
    QDir().mkdir(QStringLiteral("tools"));
    WriteScript(QStringLiteral("tools/show"), "echo \"$# $1 $2 $greeting\" > out.txt\n");
    qputenv("VELLIX_TEST_DIR", "tools");
    WriteFileBytes(QStringLiteral("do.bat"), "greeting=hello %vellix_test_dir%\r\n"
                                             "path=.\\;;%Vellix_Test_Dir%\n"
                                             "show  one   two\n");
    CBatchRun batch;
    QVERIFY(batch.Start(QStringLiteral("do.bat")) >= 32);
    QVERIFY(batch.WaitForEnd(10000));
    QCOMPARE(batch.ExitStatus(), 0);
    QCOMPARE(ReadFileBytes(QStringLiteral("out.txt")), QByteArray("2 one two hello tools\n"));
}

void TestPlatform::batchStopsAtFailure_data() {
    QTest::addColumn<QByteArray>("batch");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("error");
    QTest::newRow("command not found") << QByteArray("path=.\\\nnosuchtool x\nok") << 9009
                                       << QByteArray("'nosuchtool' 不是内部或外部命令");
    QTest::newRow("failing command")
        << QByteArray("path=.\\\nfail\nok") << 4 << QByteArray("it broke");
}

void TestPlatform::batchStopsAtFailure() {
    QFETCH(QByteArray, batch);
    QFETCH(int, status);
    QFETCH(QByteArray, error);
    WorkingFolder folder;
    WriteScript(QStringLiteral("fail"), "echo 'it broke' >&2\nexit 4\n");
    WriteScript(QStringLiteral("ok"), "touch ran-ok\n");
    WriteFileBytes(QStringLiteral("do.bat"), batch);
    CBatchRun run;
    QVERIFY(run.Start(QStringLiteral("do.bat")) >= 32);
    QVERIFY(run.WaitForEnd(10000));
    QCOMPARE(run.ExitStatus(), status);
    QVERIFY2(run.ErrorOutput().contains(error), run.ErrorOutput().constData());
    QVERIFY(!QFile::exists(QStringLiteral("ran-ok")));
}

// A tool that never ends is ended, with all it started, and reported.
void TestPlatform::batchTimeOut() {
    WorkingFolder folder;
    WriteScript(QStringLiteral("hang"), "sleep 60 &\nsleep 60\n");
    WriteFileBytes(QStringLiteral("do.bat"), "path=.\\\nhang");
    CBatchRun run;
    QVERIFY(run.Start(QStringLiteral("do.bat")) >= 32);
    QVERIFY(!run.WaitForEnd(300));
    QVERIFY(run.ExitStatus() != 0);
    QVERIFY(run.ErrorOutput().contains("已被终止"));
}

// A signal noted by a guard is the guard's: once it is gone, later checks
// (a save in the window) do not take it for theirs.
void TestPlatform::signalNotedOnlyWhileGuarded() {
    {
        CInterruptGuard guard;
        QCOMPARE(InterruptSignal(), 0);
        {
            CInterruptGuard inner;
            QCOMPARE(::raise(SIGTERM), 0);
        }
        QCOMPARE(InterruptSignal(), SIGTERM);
    }
    QCOMPARE(InterruptSignal(), 0);
}

void TestPlatform::controlCharactersEscaped_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("keepLineFeeds");
    QTest::addColumn<QString>("escaped");
    QTest::newRow("plain text kept")
        << QStringLiteral("第一章 下山\\x") << false << QStringLiteral("第一章 下山\\x");
    // A heading that would retitle the terminal and clear it.
    QTest::newRow("terminal commands") << QStringLiteral("第一章 \x1B]0;PWNED\a\x1B[2J") << false
                                       << QStringLiteral("第一章 \\x1B]0;PWNED\\x07\\x1B[2J");
    QTest::newRow("C0 at both ends, DEL, C1")
        << QStringLiteral("\tA\x7F\u009B\x01") << false << QStringLiteral("\\x09A\\x7F\\x9B\\x01");
    QTest::newRow("line feed in a title")
        << QStringLiteral("a\nb\r") << false << QStringLiteral("a\\x0Ab\\x0D");
    QTest::newRow("line feeds of a message kept")
        << QStringLiteral("a\nb\r") << true << QStringLiteral("a\nb\\x0D");
    // Not control characters: a terminal shows them as text.
    QTest::newRow("private-use and other characters kept")
        << QStringLiteral("\u200B\uE000\u3000") << false << QStringLiteral("\u200B\uE000\u3000");
    // Not control characters either, but they reorder or break the line a
    // terminal shows ("evil\u202Etxt.exe" looks like "evilexe.txt").
    QTest::newRow("bidirectional controls and separators")
        << QStringLiteral("a\u202Ab\u202Ec\u2066d\u2069e\u2028f\u2029") << true
        << QStringLiteral("a\\u202Ab\\u202Ec\\u2066d\\u2069e\\u2028f\\u2029");
}

void TestPlatform::controlCharactersEscaped() {
    QFETCH(QString, text);
    QFETCH(bool, keepLineFeeds);
    QFETCH(QString, escaped);
    QCOMPARE(controlcharacters::Escaped(text, keepLineFeeds), escaped);
    // Only control characters make a title unfit; the others are only
    // escaped for the terminal.
    const bool bidirectional = QByteArray(QTest::currentDataTag()).startsWith("bidirectional");
    QCOMPARE(controlcharacters::Contains(text),
             controlcharacters::Escaped(text) != text && !bidirectional);
}

QTEST_GUILESS_MAIN(TestPlatform)
// Pieces of a text that share its memory read and change as separate copies
// would: a change to one never shows in another or in the text, and each
// outlives the text.
void TestPlatform::sharedTextPiecesActAsCopies() {
    QString whole = QStringLiteral("第一章\n风起云涌\n第二章\n雨打芭蕉\n尾声");
    QString other = whole; // a copy made before: it never sees the NULs
    whole.detach();
    QString first = sharedtext::Slice(whole, 4, 8);
    QString second = sharedtext::Slice(whole, 13, 17);
    QCOMPARE(first, QStringLiteral("风起云涌"));
    QCOMPARE(second, QStringLiteral("雨打芭蕉"));
    QCOMPARE(other, QStringLiteral("第一章\n风起云涌\n第二章\n雨打芭蕉\n尾声"));
    // NUL-terminated, as utf16() promises; only the break after each piece
    // changed in the text.
    QCOMPARE(first.utf16()[4], ushort(0));
    QCOMPARE(whole.left(8), QStringLiteral("第一章\n风起云涌"));
    QCOMPARE(whole.at(8), QChar(0));
    // Written to, a piece copies itself first.
    first.append(QStringLiteral("。"));
    first[0] = QChar(0x6E05);
    QCOMPARE(first, QStringLiteral("清起云涌。"));
    QCOMPARE(whole.mid(9, 3), QStringLiteral("第二章"));
    QCOMPARE(second, QStringLiteral("雨打芭蕉"));
    // A piece outlives the text and, alone at last, grows as any string.
    whole = QString();
    first = QString();
    QCOMPARE(second, QStringLiteral("雨打芭蕉"));
    second += QStringLiteral("，夜来风雨声").repeated(1000);
    QVERIFY(second.startsWith(QStringLiteral("雨打芭蕉，夜来风雨声")));
    QCOMPARE(second.size(), 4 + 6 * 1000);
    QCOMPARE(other.mid(13, 4), QStringLiteral("雨打芭蕉"));
}

#include "tst_platform.moc"
