// Vellix as a desktop program: the tree `cmake --install` makes, checked by
// the desktop's own validators and used as installed; the .deb; and the
// folder the window works in when a desktop menu starts it.
#include "TestSupport.h"
#include "app/WorkingFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

namespace {

const QString kAppId = QStringLiteral(VELLIX_APP_ID);

// How a finished program is reported. The status stays -1 when the program did not start, ran out
// of time or crashed, so comparing it with 0 covers those cases as well as an ordinary failing
// exit code.
struct Run {
    int status = -1;
    QString out;
    QString err;
};

// Starts the program and blocks until it ends. With an empty `workDir` the child inherits the
// test's own current folder, which the tests that pass relative file names rely on.
Run RunProgram(const QString& program, const QStringList& arguments,
               const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
               const QString& workDir = QString()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    if (!workDir.isEmpty())
        process.setWorkingDirectory(workDir);
    process.start(program, arguments);
    Run run;
    // False both when the program could not be started and when five minutes (300000 ms) have
    // passed. The error string then stands in for the program's own messages, and the QProcess
    // destructor kills a child that is still running.
    if (!process.waitForFinished(300000)) {
        run.err = process.errorString();
        return run;
    }
    // An exit code means something only after a normal exit; a crash is turned into -1 so that it
    // cannot pass for 0.
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err += QString::fromUtf8(process.readAllStandardError());
    return run;
}

// Every file under `root`, relative to it.
QSet<QString> FilesUnder(const QString& root) {
    QSet<QString> files;
    // Hidden files count too, but folders are not listed, so an empty folder leaves no trace in
    // the set. Relative names let two trees with different roots compare equal.
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.insert(QDir(root).relativeFilePath(it.next()));
    return files;
}

// The first 100 bytes of an SQLite database, the part the file type looks at:
// the format string, and the application id, big-endian at offset 68.
QByteArray SqliteHeader(quint32 applicationId) {
    QByteArray header(100, '\0');
    // The text has 15 characters and the format string 16 bytes, the last one a NUL. The length is
    // given so that the NUL is kept: without it 15 bytes would replace 16 and the header would
    // shrink to 99.
    header.replace(0, 16, QByteArray("SQLite format 3\0", 16));
    // Writes the same bytes on any host: kBookApplicationId becomes 56 45 4C 58 at offsets 68 to
    // 71.
    qToBigEndian(applicationId, header.data() + 68);
    return header;
}

const quint32 kBookApplicationId = 0x56454C58; // "VELX"

} // namespace

class TestDesktop : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void installedFiles_data();
    void installedFiles();
    void validatorsAcceptInstalledFiles_data();
    void validatorsAcceptInstalledFiles();
    void installedMakeUsesInstalledTemplate();
    void manualPageDescribesEveryOption_data();
    void manualPageDescribesEveryOption();
    void bookFileType_data();
    void bookFileType();
    void debHoldsTheInstalledTree();

    void workingFolder_data();
    void workingFolder();
    void secondWindowTakesNextFolder();
    void unusableDataFolderIsRefused();
    void menuStartWorksInDataFolder();

private:
    // Turns a path below the install prefix into its place in the staged tree: "bin/vellix"
    // becomes m_root + "/usr/bin/vellix". It needs m_root, so it is of use only once
    // initTestCase() has run.
    QString installed(const QString& path) const { return m_root + QStringLiteral("/usr/") + path; }

    // Owns the staged tree that the other tests read; it is deleted with the test object, so no
    // test may change what is in it.
    QTemporaryDir m_destDir;
    QString m_root;
    // Holds the MIME database that bookFileType_data() builds once and each row of bookFileType()
    // reads, which is why it is a member and not a local.
    QTemporaryDir m_mimeShare;
};

// Qt Test calls this before any other test or data function, and skips them all if it fails.
// DESTDIR is put in front of the /usr prefix, so the files land in the temporary folder as
// /usr/... and the system's own /usr is left alone.
void TestDesktop::initTestCase() {
    QVERIFY(m_destDir.isValid());
    m_root = m_destDir.path();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DESTDIR"), m_root);
    const Run run = RunProgram(QStringLiteral(VELLIX_CMAKE),
                               {"--install", VELLIX_BUILD_DIR, "--prefix", "/usr"}, environment);
    QVERIFY2(run.status == 0, qPrintable(run.out + run.err));
}

void TestDesktop::installedFiles_data() {
    QTest::addColumn<QString>("path");
    // 0 marks a file that is not an icon; any other value is the width and height the picture must
    // have.
    QTest::addColumn<int>("iconSize");
    QTest::newRow("window") << "bin/vellix" << 0;
    QTest::newRow("command line") << "bin/vellix-make" << 0;
    QTest::newRow("serving program") << "libexec/vellix/vellix-serve" << 0;
    QTest::newRow("template") << "share/vellix/ebook.jar" << 0;
    QTest::newRow("menu entry") << "share/applications/" + kAppId + ".desktop" << 0;
    QTest::newRow("AppStream") << "share/metainfo/" + kAppId + ".metainfo.xml" << 0;
    QTest::newRow("file type") << "share/mime/packages/vellix.xml" << 0;
    QTest::newRow("manual page") << "share/man/man1/vellix-make.1.gz" << 0;
    QTest::newRow("window's manual page") << "share/man/man1/vellix.1.gz" << 0;
    // Both %1 marks take the same number, so 16 gives share/icons/hicolor/16x16/apps/vellix.png in
    // the row "icon 16".
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
        QTest::addRow("icon %d", size)
            << QStringLiteral("share/icons/hicolor/%1x%1/apps/vellix.png").arg(size) << size;
}

// Checks one installed file per row: present and not empty first, then what its path calls for.
// The MimeType text is searched for with a newline on both sides, so the whole line has to match,
// order included; an added or missing type fails.
void TestDesktop::installedFiles() {
    QFETCH(QString, path);
    QFETCH(int, iconSize);
    const QFileInfo file(installed(path));
    QVERIFY2(file.isFile() && file.size() > 0, qPrintable(path));
    if (path.startsWith(QLatin1String("bin/")) || path.startsWith(QLatin1String("libexec/")))
        QVERIFY(file.isExecutable());
    // The menu entry opens books, and text files, EPUB, FB2 and pages to
    // import.
    if (path.endsWith(QLatin1String(".desktop")))
        QVERIFY(ReadFileBytes(file.filePath())
                    .contains("\nMimeType=application/x-vellix-book;text/plain;application/"
                              "epub+zip;application/x-fictionbook+xml;text/html;\n"));
    // A picture that does not decode has the size 0x0 and fails the comparison, so no separate
    // null check is needed.
    if (iconSize) {
        const QImage icon(file.filePath());
        QCOMPARE(icon.size(), QSize(iconSize, iconSize));
        QVERIFY(icon.hasAlphaChannel());
    }
}

void TestDesktop::validatorsAcceptInstalledFiles_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("desktop-file-validate")
        << "desktop-file-validate" << QStringList{"share/applications/" + kAppId + ".desktop"};
    // --no-net keeps the result independent of the network: the addresses in the metainfo are not
    // fetched.
    QTest::newRow("appstreamcli validate")
        << "appstreamcli"
        << QStringList{"validate", "--no-net", "share/metainfo/" + kAppId + ".metainfo.xml"};
    // The component together with its menu entry and icons.
    QTest::newRow("appstreamcli validate-tree")
        << "appstreamcli" << QStringList{"validate-tree", "--no-net", "."};
}

// The validators run inside the staged usr folder. That makes the relative paths of the table
// work, and "." in the validate-tree row stand for the whole prefix.
void TestDesktop::validatorsAcceptInstalledFiles() {
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    const Run run = RunProgram(program, arguments, QProcessEnvironment::systemEnvironment(),
                               m_root + QStringLiteral("/usr"));
    QVERIFY2(run.status == 0, qPrintable(run.out + run.err));
    // desktop-file-validate reports hints on success too.
    QVERIFY2(!run.out.contains(QLatin1String("error")), qPrintable(run.out));
}

// Makes a book with the installed command line program and checks that what it needs besides its
// input is found through the installed tree. The child shares the test's current folder, so the
// chapter is passed by its bare name and shu.jar and shu.jad are looked for there.
void TestDesktop::installedMakeUsesInstalledTemplate() {
    WorkingFolder folder; // holds no ebook.jar
    WriteFileBytes(QStringLiteral("第一章.txt"), "正文");
    const Run run = RunProgram(installed(QStringLiteral("bin/vellix-make")),
                               {"--book-name", "书", "--file-name", "shu", "第一章.txt"});
    QVERIFY2(run.status == 0, qPrintable(run.err));
    const QStringList book = JarEntries(QStringLiteral("shu.jar"));
    QVERIFY(book.contains(QStringLiteral("index")));
    QVERIFY(book.contains(QStringLiteral("0")));
    // The reader's classes came from the installed template.
    const QStringList reader = JarEntries(installed(QStringLiteral("share/vellix/ebook.jar")))
                                   .filter(QRegularExpression(QStringLiteral("\\.class$")));
    // With an empty list the loop below would check nothing and the test would pass without
    // proving anything.
    QVERIFY(!reader.isEmpty());
    for (const QString& entry : reader)
        QVERIFY2(book.contains(entry), qPrintable(entry));
    QVERIFY(QFileInfo(QStringLiteral("shu.jad")).isFile());
    // --serve runs the installed serving program, which looks for the packages.
    const Run serve =
        RunProgram(installed(QStringLiteral("bin/vellix-make")),
                   {"--file-name", "nothere", "--serve", "127.0.0.1:0", "--serve-only"});
    // There are no packages named "nothere", so a failure is expected, and exactly 1: a crash or a
    // failed start would give -1. The message must name the packages and not vellix-serve, which
    // tells missing packages from trouble with the serving program itself.
    QCOMPARE(serve.status, 1);
    QVERIFY2(serve.err.contains(QLatin1String("nothere")) &&
                 !serve.err.contains(QLatin1String("vellix-serve")),
             qPrintable(serve.err));
}

void TestDesktop::manualPageDescribesEveryOption_data() {
    QTest::addColumn<QString>("program");
    // Arguments put before --help; an empty list asks for the help in the default language. Both
    // languages are held against the same manual page.
    QTest::addColumn<QStringList>("language");
    QTest::newRow("vellix-make") << "vellix-make" << QStringList();
    QTest::newRow("vellix") << "vellix" << QStringList();
    QTest::newRow("vellix-make, English") << "vellix-make" << QStringList{"--language", "en"};
    QTest::newRow("vellix, English") << "vellix" << QStringList{"--language", "en"};
}

void TestDesktop::manualPageDescribesEveryOption() {
    QFETCH(QString, program);
    QFETCH(QStringList, language);
    // Only %1 is replaced, the ".1.gz" after it being the section and the compression: "vellix"
    // gives vellix.1.gz.
    const QString page = installed(QStringLiteral("share/man/man1/%1.1.gz").arg(program));
    const Run source = RunProgram(QStringLiteral("gzip"), {"-dc", page});
    QCOMPARE(source.status, 0);
    // Manual source writes a literal hyphen as \-, so "\-\-book\-name" has to become "--book-name"
    // before an option from the help can be found in it.
    const QString text = QString(source.out).replace(QLatin1String("\\-"), QLatin1String("-"));
    const Run help =
        RunProgram(installed(QStringLiteral("bin/") + program), language + QStringList{"--help"});
    QCOMPARE(help.status, 0);
    // Collects the options from the help text. The look-behind refuses a hyphen that follows a
    // letter, a digit or another hyphen: "--file-name" is taken whole, while "vellix-make" does
    // not yield "-make".
    QRegularExpressionMatchIterator options =
        QRegularExpression(QStringLiteral("(?<![\\w-])--?[a-z][a-z-]*")).globalMatch(help.out);
    int count = 0;
    while (options.hasNext()) {
        const QString option = options.next().captured();
        QVERIFY2(text.contains(option), qPrintable(option + " is not in the manual page"));
        ++count;
    }
    // Guards the loop: a help text in which the pattern finds next to nothing would otherwise
    // pass.
    QVERIFY(count >= 3);
    // groff reads it without a warning.
    const Run lint = RunProgram(QStringLiteral("sh"),
                                {"-c", "gzip -dc \"$0\" | groff -k -man -ww -z -Tutf8", page});
    // The shell's status is that of groff, the last program in the pipe. With -z no formatted page
    // is written and -ww turns on all warnings, which go to the error stream, so that must be
    // empty as well. The page's path reaches the script as $0 and needs no quoting inside it.
    QCOMPARE(lint.status, 0);
    QCOMPARE(lint.err, QString());
}

void TestDesktop::bookFileType_data() {
    // The database as a system builds it once the package is installed: the
    // installed package merged with the freedesktop.org types.
    const QString packages = m_mimeShare.filePath(QStringLiteral("mime/packages"));
    QVERIFY(QDir().mkpath(packages));
    QVERIFY(QFile::copy(QStringLiteral("/usr/share/mime/packages/freedesktop.org.xml"),
                        packages + QStringLiteral("/freedesktop.org.xml")));
    QVERIFY(QFile::copy(installed(QStringLiteral("share/mime/packages/vellix.xml")),
                        packages + QStringLiteral("/vellix.xml")));
    // The tool reads the packages subfolder of the folder it is given and writes the merged
    // database beside it, so both copies must be in place first.
    const Run update = RunProgram(QStringLiteral("update-mime-database"),
                                  {m_mimeShare.filePath(QStringLiteral("mime"))});
    QVERIFY2(update.status == 0, qPrintable(update.err));

    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("type");
    const QString book = QStringLiteral("application/x-vellix-book");
    const QString sqlite = QStringLiteral("application/vnd.sqlite3");
    QTest::newRow("book") << "小说.vellix" << SqliteHeader(kBookApplicationId) << book;
    // The name says nothing about books here, so the application id in the header has to decide.
    QTest::newRow("book renamed") << "backup.db" << SqliteHeader(kBookApplicationId) << book;
    // The swapped id is stored as 58 4C 45 56. It must not count as a book's, and the file falls
    // back to the plain SQLite type.
    QTest::newRow("id stored little-endian")
        << "other.db" << SqliteHeader(qbswap(kBookApplicationId)) << sqlite;
    QTest::newRow("other database") << "other.db" << SqliteHeader(0) << sqlite;
    // With no bytes to look at, only the .vellix ending can give the type.
    QTest::newRow("new empty book") << "new.vellix" << QByteArray() << book;
}

// Asks Qt for the type of a file with the row's name and content. The two variables are set before
// the QMimeDatabase is used, so that it reads the merged database; the data home points to a
// folder that is not created here, which keeps the user's own types out. Both stay set for this
// process and for programs it starts later.
void TestDesktop::bookFileType() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, type);
    qputenv("XDG_DATA_DIRS", QFile::encodeName(m_mimeShare.path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_mimeShare.filePath(QStringLiteral("nothing"))));
    WorkingFolder folder;
    WriteFileBytes(name, content);
    const QMimeType mime = QMimeDatabase().mimeTypeForFile(folder.filePath(name));
    QCOMPARE(mime.name(), type);
    if (type.endsWith(QLatin1String("vellix-book"))) {
        // Only rows that expect a book get here. The type has to remain a kind of SQLite database,
        // and its icon name has to match the installed vellix.png files.
        QVERIFY(mime.inherits(QStringLiteral("application/vnd.sqlite3")));
        QCOMPARE(mime.iconName(), QStringLiteral("vellix"));
    }
}

// Packs the same build with CPack and compares the package with the tree from initTestCase(), then
// reads its dependency fields.
void TestDesktop::debHoldsTheInstalledTree() {
    QTemporaryDir out;
    QVERIFY(out.isValid());
    const Run pack = RunProgram(QStringLiteral(VELLIX_CPACK),
                                {"-G", "DEB", "-B", out.path(), "--config",
                                 QStringLiteral(VELLIX_BUILD_DIR "/CPackConfig.cmake")});
    QVERIFY2(pack.status == 0, qPrintable(pack.out + pack.err));
    const QStringList debs = QDir(out.path()).entryList({"vellix_*.deb"}, QDir::Files);
    // Exactly one package must be there, since the next line takes the first without looking
    // further.
    QCOMPARE(debs.size(), 1);
    const QString deb = out.filePath(debs.first());

    const Run unpack = RunProgram(QStringLiteral("dpkg-deb"), {"-x", deb, out.filePath("tree")});
    QCOMPARE(unpack.status, 0);
    // Both sides hold names like usr/bin/vellix. The sets compare names only, not contents; a file
    // missing from either side fails.
    QCOMPARE(FilesUnder(out.filePath("tree")), FilesUnder(m_root));

    const Run depends = RunProgram(QStringLiteral("dpkg-deb"), {"-f", deb, "Depends"});
    QCOMPARE(depends.status, 0);
    // Looks for each name as part of the field, which also carries version conditions and other
    // packages.
    for (const char* package : {"libqt6widgets6", "libqt6core6", "libc6"})
        QVERIFY2(depends.out.contains(QLatin1String(package)), qPrintable(depends.out));
    // The built-in archive writer makes books without Java.
    QVERIFY2(!depends.out.contains(QLatin1String("jdk")), qPrintable(depends.out));
    // Java belongs among the recommended packages: it is offered on installation without being
    // required.
    const Run recommends = RunProgram(QStringLiteral("dpkg-deb"), {"-f", deb, "Recommends"});
    QVERIFY2(recommends.out.contains(QLatin1String("java-sdk-headless")),
             qPrintable(recommends.out));
}

void TestDesktop::workingFolder_data() {
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("expected");
    // Relative to a fresh folder holding home/, data/ and elsewhere/.
    QTest::newRow("desktop menu: home folder") << "home"
                                               << "data/work";
    // QDir::filePath() returns an absolute path unchanged, so this row really passes "/" and not a
    // folder inside the fresh one.
    QTest::newRow("session service: root folder") << "/"
                                                  << "data/work";
    QTest::newRow("started in a folder") << "elsewhere"
                                         << "elsewhere";
    QTest::newRow("started in a folder inside home") << "home/books"
                                                     << "home/books";
}

// Choose() takes the current folder, the home folder and the data folder, in that order. Home
// itself and "/" lead to data/work; any other folder, even one inside home, is kept as it is.
void TestDesktop::workingFolder() {
    QFETCH(QString, current);
    QFETCH(QString, expected);
    QTemporaryDir root;
    QVERIFY(QDir(root.path()).mkpath(QStringLiteral("home/books")));
    QVERIFY(QDir(root.path()).mkpath(QStringLiteral("elsewhere")));
    CWorkingFolder folder;
    QVERIFY(folder.Choose(QDir(root.path()).filePath(current), root.filePath("home"),
                          root.filePath("data")));
    QCOMPARE(folder.Path(), root.filePath(expected));
    QVERIFY(QFileInfo(folder.Path()).isDir());
    // Only a menu start makes the program's own folder.
    QCOMPARE(QFileInfo::exists(root.filePath("data")), expected.startsWith(QLatin1String("data")));
}

// All choosers in the inner block are alive together, so each lock taken there is held until its
// closing brace. The numbers count up from there: work, work-2, work-3.
void TestDesktop::secondWindowTakesNextFolder() {
    QTemporaryDir root;
    const QString home = root.path();
    const QString data = root.filePath("data");
    {
        CWorkingFolder first;
        QVERIFY(first.Choose(home, home, data));
        QCOMPARE(first.Path(), data + QStringLiteral("/work"));
        // The folder is locked from the moment it is chosen: a start in
        // between takes the next one.
        CWorkingFolder between;
        QVERIFY(between.Choose(home, home, data));
        QCOMPARE(between.Path(), data + QStringLiteral("/work-2"));
        // The window keeps the lock it was handed.
        const std::unique_ptr<QLockFile> held = first.TakeLock();
        QVERIFY(held && held->isLocked());
        CWorkingFolder second;
        QVERIFY(second.Choose(home, home, data));
        QCOMPARE(second.Path(), data + QStringLiteral("/work-3"));
        // A folder of the user's own is locked by the window itself.
        CWorkingFolder own;
        // The data folder exists by now, made for the work folders inside it. As the current
        // folder it is neither home nor "/", so it is used as it stands and there is no lock to
        // hand over.
        QVERIFY(own.Choose(root.filePath("data"), home, data));
        QVERIFY(!own.TakeLock());
    }
    // Closed windows free their folders.
    CWorkingFolder again;
    QVERIFY(again.Choose(home, home, data));
    QCOMPARE(again.Path(), data + QStringLiteral("/work"));
}

void TestDesktop::unusableDataFolderIsRefused() {
    WorkingFolder root;
    // A plain file stands where a parent folder is needed, so file/Vellix/work cannot be made
    // whatever rights the test runs with.
    WriteFileBytes(QStringLiteral("file"), "not a folder");
    const QString data = root.filePath(QStringLiteral("file/Vellix"));
    CWorkingFolder folder;
    QVERIFY(!folder.Choose(root.path(), root.path(), data));
    // Only the beginning is compared, up to the colon after the path; what follows it is left
    // open.
    QVERIFY2(folder.ErrorText().startsWith(QStringLiteral("无法建立工作目录 %1/work：").arg(data)),
             qPrintable(folder.ErrorText()));
}

// Starts the installed window as a process of its own and watches which folder it moves to. HOME
// and the XDG folders all lie in the temporary folder, so the user's real settings and data are
// not touched, and the offscreen platform needs no display.
void TestDesktop::menuStartWorksInDataFolder() {
    // As a launcher starts it: in the home folder, nothing else given.
    QTemporaryDir root;
    const QString home = root.filePath("home");
    const QString data = root.filePath("data");
    QVERIFY(QDir().mkpath(home));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), data);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), root.filePath("config"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess window;
    window.setProcessEnvironment(environment);
    window.setWorkingDirectory(home);
    window.start(installed(QStringLiteral("bin/vellix")), QStringList());
    QVERIFY(window.waitForStarted());
    // On Linux this link points to the process's current folder, which lets the test see it from
    // outside.
    const QString cwd = QStringLiteral("/proc/%1/cwd").arg(window.processId());
    // The program changes folder some time after its start, so the link is read again and again
    // for up to 30 seconds; each try makes a new QFileInfo and thus sees the present target.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(cwd).symLinkTarget().startsWith(data + QLatin1Char('/')),
                             30000);
    const QString folder = QFileInfo(cwd).symLinkTarget();
    QVERIFY(folder.endsWith(QLatin1String("/work")));
    // Reaching the folder is not enough: the window must not have quit right after it.
    QCOMPARE(window.state(), QProcess::Running);
    window.kill();
    // Waits until the process is gone, so that nothing can still be written to home while it is
    // listed.
    window.waitForFinished();
    // Hidden entries are listed too, so a dot file or settings folder left in home fails the test.
    QCOMPARE(QDir(home).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
}

// No GUI application is needed in this process: QImage works without one, and the window runs as a
// separate program.
QTEST_GUILESS_MAIN(TestDesktop)
#include "tst_desktop.moc"
