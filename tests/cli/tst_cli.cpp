// vellix-make as a user runs it: options, input encodings, messages and exit
// status, and what it leaves in the folders.
#include "BookFile.h"
#include "BookFileWords.h"
#include "BookLimits.h"
#include "ChapterFile.h"
#include "ChapterSplit.h"
#include "CodePage.h"
#include "PackageTexts.h"
#include "TerminalProgress.h"
#include "TestSupport.h"
#include "TextExport.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <pty.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Run {
    int status = -1;
    QString out;
    QString err;
};

Run RunMake(const QStringList& arguments,
            const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(VELLIX_MAKE), arguments);
    Run run;
    if (!process.waitForFinished(120000))
        return run;
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// Runs vellix-make with its standard error on a terminal (a pseudo-terminal
// 100 columns wide) and its standard output on a pipe; `err` is what the
// terminal showed.
Run RunOnTerminal(const QStringList& arguments) {
    Run run;
    int master = -1;
    int slave = -1;
    winsize size{};
    size.ws_row = 24;
    size.ws_col = 100;
    int out[2];
    if (::openpty(&master, &slave, nullptr, nullptr, &size) != 0 || ::pipe(out) != 0)
        return run;
    // Everything the child needs is built before it is forked.
    std::vector<QByteArray> words{QByteArrayLiteral(VELLIX_MAKE)};
    for (const QString& argument : arguments)
        words.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<QByteArray> variables{QByteArrayLiteral("TERM=xterm")};
    for (char** variable = environ; *variable; ++variable)
        if (!QByteArray(*variable).startsWith("TERM="))
            variables.emplace_back(*variable);
    std::vector<char*> envp;
    for (QByteArray& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(slave, STDERR_FILENO);
        ::dup2(out[1], STDOUT_FILENO);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(slave);
    ::close(out[1]);
    QByteArray terminal;
    QByteArray output;
    pollfd fds[2] = {{master, POLLIN, 0}, {out[0], POLLIN, 0}};
    int open = 2;
    while (open > 0 && ::poll(fds, 2, 120000) > 0) {
        for (pollfd& fd : fds) {
            if (fd.fd < 0 || !fd.revents)
                continue;
            char buffer[4096];
            const ssize_t got = ::read(fd.fd, buffer, sizeof buffer);
            if (got > 0) {
                (fd.fd == master ? terminal : output).append(buffer, got);
            } else {
                // The terminal's end reads EIO once the child has gone.
                ::close(fd.fd);
                fd.fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = QString::fromUtf8(output);
    // The terminal turns line feeds into CR LF.
    run.err = QString::fromUtf8(terminal.replace("\r\n", "\n"));
    return run;
}

QByteArray Element(const QByteArray& content) {
    return QByteArray(1, char(content.size() >> 8)) + char(content.size() & 0xFF) + content;
}

QString ChapterList(const std::vector<Chapter>& chapters) {
    QString list = QStringLiteral("序号\t标题\t字数\n");
    for (size_t i = 0; i < chapters.size(); ++i)
        list += QStringLiteral("%1\t%2\t%3\n")
                    .arg(i + 1)
                    .arg(chapters[i].title)
                    .arg(chapters[i].text.size() - chapters[i].text.count(QLatin1Char('\n')));
    return list;
}

// A small novel as the era's sites gave it: GB18030, CR LF, a preface,
// full-width indentation.
const QString kNovel = QStringLiteral("《测试》 作者：某人\r\n"
                                      "\r\n"
                                      "第一章 下山\r\n"
                                      "　　少年下山了。\r\n"
                                      "　　“走吧！”他说。\r\n"
                                      "\r\n"
                                      "第二章 进城\r\n"
                                      "　　城里很热闹。\r\n"
                                      "番外 后日谈\r\n"
                                      "　　完。\r\n");

// The environment with `bin` first on the search path: a jar there stands
// in for the real tool.
QProcessEnvironment WithToolsIn(const QString& bin, const QStringList& settings) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PATH"),
                       bin + QLatin1Char(':') + environment.value(QStringLiteral("PATH")));
    for (const QString& setting : settings)
        environment.insert(setting.section(QLatin1Char('='), 0, 0),
                           setting.section(QLatin1Char('='), 1));
    return environment;
}

// Whether a process still runs (a zombie waiting for its reaper does not).
bool Running(pid_t pid) {
    if (pid <= 0 || ::kill(pid, 0) != 0)
        return false;
    const QByteArray stat = ReadFileBytes(QStringLiteral("/proc/%1/stat").arg(pid));
    return !stat.mid(stat.lastIndexOf(')') + 2, 1).startsWith('Z');
}

pid_t ReadPid(const QString& path) {
    return static_cast<pid_t>(ReadFileBytes(path).trimmed().toLong());
}

// A made pair agrees with itself: the descriptor names the archive's size
// and the book that the archive's manifest names.
void CheckPair(const QString& jar, const QString& jad) {
    const QByteArray descriptor = ReadFileBytes(jad);
    QVERIFY2(
        descriptor.contains("MIDlet-Jar-Size: " + QByteArray::number(QFileInfo(jar).size()) + "\n"),
        descriptor.constData());
    // The tool wraps manifest lines at 72 bytes.
    const QByteArray manifest =
        JarEntry(jar, QStringLiteral("META-INF/MANIFEST.MF")).replace("\r\n ", "");
    const qsizetype at = descriptor.indexOf("MIDlet-Name: ");
    const QByteArray name = descriptor.mid(at, descriptor.indexOf('\n', at) - at);
    QVERIFY2(manifest.contains(name + "\r\n"), name.constData());
}

// Chapter files of random CJK text, which hardly deflates: about 21 KB each
// in an archive.
QStringList WriteRandomChapters(int count) {
    QRandomGenerator random(42);
    QStringList files;
    for (int f = 1; f <= count; ++f) {
        QString text;
        for (int i = 0; i < 12000; ++i)
            text += QChar(char16_t(0x4E00 + random.bounded(20000)));
        WriteFileBytes(QStringLiteral("%1.txt").arg(f), text.toUtf8());
        files << QStringLiteral("%1.txt").arg(f);
    }
    return files;
}

// The threads of a process, as /proc shows them.
QStringList Tasks(pid_t pid) {
    return QDir(QStringLiteral("/proc/%1/task").arg(pid))
        .entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

// Whether a thread of the process waits in the system call `number`.
bool InSystemCall(pid_t pid, std::initializer_list<long> numbers) {
    for (const QString& task : Tasks(pid)) {
        const QByteArray call =
            ReadFileBytes(QStringLiteral("/proc/%1/task/%2/syscall").arg(pid).arg(task));
        for (const long number : numbers)
            if (call.startsWith(QByteArray::number(qlonglong(number)) + ' '))
                return true;
    }
    return false;
}

// Whether a thread of the process waits to open a FIFO for the other end.
bool OpeningFifo(pid_t pid) {
    for (const QString& task : Tasks(pid))
        if (ReadFileBytes(QStringLiteral("/proc/%1/task/%2/wchan").arg(pid).arg(task)) ==
            "wait_for_partner")
            return true;
    return false;
}

// The processor time, in clock ticks, that the threads but the first have
// spent.
qint64 WorkerTicks(pid_t pid) {
    qint64 ticks = 0;
    for (const QString& task : Tasks(pid)) {
        if (task == QString::number(pid))
            continue;
        const QByteArray stat =
            ReadFileBytes(QStringLiteral("/proc/%1/task/%2/stat").arg(pid).arg(task));
        const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 12)
            ticks += fields[11].toLongLong() + fields[12].toLongLong(); // utime, stime
    }
    return ticks;
}

// Polls (every millisecond, for the moments some steps last) until the
// condition holds; false when the process ended first or a minute passed.
bool WaitUntil(const QProcess& process, const std::function<bool()>& condition) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (process.state() != QProcess::Running || timer.hasExpired(60000))
            return false;
        ::usleep(1000);
    }
    return true;
}

QString InterruptedLine(int signal) {
    const char* name = signal == SIGINT    ? "SIGINT"
                       : signal == SIGTERM ? "SIGTERM"
                       : signal == SIGXFSZ ? "SIGXFSZ"
                                           : "SIGHUP";
    return QStringLiteral("已被 %1 中断，未完成的文件没有写入\n").arg(QLatin1String(name));
}

} // namespace

class TestCli : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void makesBookFromFiles();
    void detectsEncodings();
    void splitsNovelByHeadings();
    void overLimitChapterIsCutIntoPartsThatMake();
    void refusesUndecodableFile_data();
    void refusesUndecodableFile();
    void importOptions_data();
    void importOptions();
    void namesBookFromText_data();
    void namesBookFromText();
    void runawayPatternRefused_data();
    void runawayPatternRefused();
    void splitOverChapterLimitRefused();
    void interruptedWhileSplitting_data();
    void interruptedWhileSplitting();
    void booksFromOtherSources();
    void exportThenImport();
    void exportOntoFullDiskKeepsEarlierFile();
    void exportKilledLeavesWhatTheNextRunRemoves();
    void fileSizeLimitEndsLikeASignal();
    void usageErrors_data();
    void usageErrors();
    void help();
    void languageOfMessages_data();
    void languageOfMessages();
    void progressOnlyOnTerminal_data();
    void progressOnlyOnTerminal();
    void progressLine_data();
    void progressLine();
    void messagesNameOptions_data();
    void messagesNameOptions();
    void missingTemplate();
    void refusedMakeKeepsEarlierPackage();
    void bookWithoutChapters();
    void savedBookMakesTheSamePackage();
    void bookFileRefusals();
    void bookFilePermissions();
    void maxJarKbCutsIntoVolumes();
    void phonePresets();
    void readerLanguage();
    void hostileCases_data();
    void hostileCases();
    void interrupted_data();
    void interrupted();
    void interruptedWhileReadingPipe();
    void interruptedWhileLoadingBook_data();
    void interruptedWhileLoadingBook();
    void interruptedAtEveryStep_data();
    void interruptedAtEveryStep();
    void listingShowsControlCharactersEscaped();
    void volumesTakeTheLongestName();
    void volumeRefusalNamesTheChapterInTheBook();
    void concurrentMakesKeepPairsWhole();
    void concurrentVolumeMakesNeverMix();
    void killedRunsLeftoversRemoved();
    void archiveToolAndLongNovel();

private:
    QTemporaryDir m_cache;
    QByteArray m_template;         // a good template
    QByteArray m_templateNoReader; // a zip without the reader's class
    QByteArray m_jar, m_jad;       // a good earlier pair f.jar, f.jad
};

void TestCli::initTestCase() {
    MakeTemplateJar(m_cache.filePath(QStringLiteral("t.jar")));
    MakeTemplateJar(m_cache.filePath(QStringLiteral("n.jar")), false);
    m_template = ReadFileBytes(m_cache.filePath(QStringLiteral("t.jar")));
    m_templateNoReader = ReadFileBytes(m_cache.filePath(QStringLiteral("n.jar")));
    WriteFileBytes(m_cache.filePath(QStringLiteral("old.txt")), "an earlier book");
    const Run run = RunMake({"--book-name", "旧书", "--file-name", "f", "--template",
                             m_cache.filePath(QStringLiteral("t.jar")), "--output-dir",
                             m_cache.path(), m_cache.filePath(QStringLiteral("old.txt"))});
    QCOMPARE(run.status, 0);
    m_jar = ReadFileBytes(m_cache.filePath(QStringLiteral("f.jar")));
    m_jad = ReadFileBytes(m_cache.filePath(QStringLiteral("f.jad")));
}

void TestCli::makesBookFromFiles() {
    WorkingFolder folder;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    WriteFileBytes(QStringLiteral("一.txt"), "第一章\n正文");
    WriteFileBytes(QStringLiteral("two.part.txt"), "second");
    WriteFileBytes(QStringLiteral("3.txt"), "third");
    // The user's own chapter file in the current folder is never touched.
    WriteFileBytes(QStringLiteral("0.dat"), "mine");
    QDir().mkdir(QStringLiteral("out"));
    const Run run =
        RunMake({"--book-name", "书", "--file-name", "shu", "--comment", "简介", "--output-dir",
                 "out", "一.txt", "two.part.txt", "--title", "", "3.txt"});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, QStringLiteral("恭喜您制作了:书(shu)\n输出文件夹: %1\n包的大小: %2\n")
                          .arg(QDir(QStringLiteral("out")).absolutePath(),
                               JarSizeText(QStringLiteral("out/shu.jar"))));
    QCOMPARE(run.err, QString());
    QCOMPARE(QDir(QStringLiteral("out"))
                 .entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot),
             (QStringList{"shu.jad", "shu.jar"}));
    QCOMPARE(ReadFileBytes(QStringLiteral("0.dat")), QByteArray("mine"));

    const QString jar = QStringLiteral("out/shu.jar");
    QCOMPARE(JarEntry(jar, QStringLiteral("0")), Utf16Le(QStringLiteral("第一章\r\n正文")));
    const QByteArray index = JarEntry(jar, QStringLiteral("index"));
    QVERIFY(index.contains(Element("0,16," + QStringLiteral("一").toUtf8())));
    QVERIFY(index.contains(Element("1,14,two.part")));
    QVERIFY(index.contains(Element("2,12,")));
    QVERIFY(index.endsWith(Element(QStringLiteral("简介").toUtf8())));
    QVERIFY(ReadFileBytes(QStringLiteral("out/shu.jad"))
                .contains("MIDlet-Jar-Size: " + QByteArray::number(QFileInfo(jar).size()) + "\n"));
}

// Files in GB18030, Big5 or UTF-16 without a mark come in right without
// --encoding; before, Big5 came out as garbage and UTF-16 was cut at its first
// NUL.
void TestCli::detectsEncodings() {
    WorkingFolder folder;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    const QString traditional =
        QStringLiteral("這是一個關於勇氣的故事。少年走進了森林，看見一隻受傷的小鳥。\n"
                       "他小心地把它捧在手心裡，決定帶它回家。");
    const QString simplified = QStringLiteral("这是一个关于勇气的故事。\n少年走进了森林。");
    WriteFileBytes(QStringLiteral("big5.txt"),
                   codepage::Convert(traditional.toUtf8(), "UTF-8", "BIG5").value());
    WriteFileBytes(QStringLiteral("gb.txt"), codepage::ToAnsi(simplified));
    WriteFileBytes(QStringLiteral("utf16.txt"), Utf16Le(QStringLiteral("Hello world")));
    const Run run =
        RunMake({"--book-name", "b", "--file-name", "f", "big5.txt", "gb.txt", "utf16.txt"});
    QCOMPARE(run.status, 0);
    const std::vector<Chapter> expected{{QStringLiteral("big5"), traditional},
                                        {QStringLiteral("gb"), simplified},
                                        {QStringLiteral("utf16"), QStringLiteral("Hello world")}};
    QCOMPARE(MadeChapters(QStringLiteral("f.jar")), expected);
}

// --split headings gives the chapters the text layer gives: titles from the
// headings, the text before the first one as "前言"; --list-chapters shows
// them and makes nothing.
void TestCli::splitsNovelByHeadings() {
    WorkingFolder folder;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    WriteFileBytes(QStringLiteral("novel.txt"), codepage::ToAnsi(kNovel));
    const std::vector<Chapter> expected{
        {QStringLiteral("前言"), QStringLiteral("《测试》 作者：某人")},
        {QStringLiteral("第一章 下山"), QStringLiteral("　　少年下山了。\n　　“走吧！”他说。")},
        {QStringLiteral("第二章 进城"), QStringLiteral("　　城里很热闹。")},
        {QStringLiteral("番外 后日谈"), QStringLiteral("　　完。")}};
    QCOMPARE(chaptersplit::SplitText(kNovel, QStringLiteral("novel"), {}), expected);

    const Run list = RunMake({"--book-name", "b", "--file-name", "f", "--split", "headings",
                              "--list-chapters", "novel.txt"});
    QCOMPARE(list.status, 0);
    QCOMPARE(list.out, ChapterList(expected));
    QCOMPARE(list.out.section(QLatin1Char('\n'), 2, 2), QStringLiteral("2\t第一章 下山\t18"));
    QCOMPARE(folder.files(), (QStringList{"ebook.jar", "novel.txt"}));

    const Run make =
        RunMake({"--book-name", "b", "--file-name", "f", "--split", "headings", "novel.txt"});
    QCOMPARE(make.status, 0);
    QCOMPARE(MadeChapters(QStringLiteral("f.jar")), expected);

    // Without --split the file stays one chapter, as before.
    QCOMPARE(RunMake({"--list-chapters", "novel.txt"}).out,
             ChapterList({{QStringLiteral("novel"), kNovel}}));
}

// A chapter too long for the make comes in as parts that each make and that
// together hold the whole chapter.
void TestCli::overLimitChapterIsCutIntoPartsThatMake() {
    WorkingFolder folder;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    QStringList paragraphs;
    for (int i = 0; i < 800; ++i)
        paragraphs << QStringLiteral("　　第%1段").arg(i) + QString(250, QChar(0x4E2D + i % 7));
    const QString body = paragraphs.join(QLatin1Char('\n'));
    QVERIFY(chapterfile::Encode(body).size() > 2 * chapterfile::kMaxChapterBytes);
    WriteFileBytes(
        QStringLiteral("long.txt"),
        (QStringLiteral("第一章 长\n") + body + QStringLiteral("\n第二章 短\n乙\n")).toUtf8());
    const Run run =
        RunMake({"--book-name", "b", "--file-name", "f", "--split", "headings", "long.txt"});
    QCOMPARE(run.status, 0);
    const std::vector<Chapter> made = MadeChapters(QStringLiteral("f.jar"));
    QStringList titles;
    QStringList parts;
    for (const Chapter& chapter : made) {
        titles << chapter.title;
        if (chapter.title.startsWith(QStringLiteral("第一章")))
            parts << chapter.text;
    }
    QCOMPARE(titles, (QStringList{"第一章 长 (1)", "第一章 长 (2)", "第一章 长 (3)", "第二章 短"}));
    QCOMPARE(parts.join(QLatin1Char('\n')), body);
}

void TestCli::refusesUndecodableFile_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("message");
    QTest::newRow("UTF-8 with a stray byte")
        << QByteArray("第一行\n第二行\n第三\xFF行\n") << QStringList()
        << QStringLiteral("书.txt 不是有效的 UTF-8 文本：第 3 行有无法解码的字节，"
                          "可用 --encoding 指定编码，或用 --bad-bytes replace 替换\n");
    QTest::newRow("a NUL") << QByteArray("第一行\n第二\0行\n", 20) << QStringList()
                           << QStringLiteral("书.txt 按 UTF-8 读取时第 2 行含有空字节(NUL)，"
                                             "不是文本文件，可用 --encoding 指定编码\n");
    QTest::newRow("named encoding, split")
        << QByteArray("第一章\n甲\n") << QStringList{"--encoding", "ASCII", "--split", "headings"}
        << QStringLiteral("书.txt 不是有效的 ASCII 文本：第 1 行有无法解码的字节，"
                          "可用 --encoding 指定编码，或用 --bad-bytes replace 替换\n");
}

// An FB2 book makes a package of its own chapters, named by the book and
// known by its content whatever its file is called; a broken one is refused
// naming what it is and why.
void TestCli::booksFromOtherSources() {
    WorkingFolder folder;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    WriteFileBytes(
        QStringLiteral("book.xml"),
        QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><FictionBook>"
                       "<description><title-info><author><last-name>某人</last-name>"
                       "</author><book-title>书甲</book-title></title-info></description>"
                       "<body><section><title><p>第一章</p></title><p>正文一</p>"
                       "</section><section><title><p>第二章</p></title><p>正文二</p>"
                       "</section></body></FictionBook>")
            .toUtf8());
    const Run make = RunMake({"--file-name", "f", "book.xml"});
    QCOMPARE(make.status, 0);
    QCOMPARE(MadeChapters(QStringLiteral("f.jar")),
             (std::vector<Chapter>{{QStringLiteral("第一章"), QStringLiteral("正文一")},
                                   {QStringLiteral("第二章"), QStringLiteral("正文二")}}));
    QVERIFY(ReadFileBytes(QStringLiteral("f.jad")).contains("MIDlet-Name: 书甲\n"));

    WriteFileBytes(QStringLiteral("broken.fb2"), "<?xml version=\"1.0\"?><FictionBook><body>");
    const Run refused = RunMake({"--list-chapters", "broken.fb2"});
    QCOMPARE(refused.status, 1);
    QVERIFY2(refused.err.startsWith(QStringLiteral("broken.fb2 不是有效的 FB2 文件(")),
             qPrintable(refused.err));
}

// Nothing is made from a file that does not decode, and the message names
// the file, the encoding and the line.
void TestCli::refusesUndecodableFile() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, options);
    QFETCH(QString, message);
    WorkingFolder folder;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    WriteFileBytes(QStringLiteral("书.txt"), bytes);
    const Run run = RunMake(QStringList{"--book-name", "b", "--file-name", "f"} + options +
                            QStringList{"书.txt"});
    QCOMPARE(run.status, 1);
    QCOMPARE(run.out, QString());
    QCOMPARE(run.err, message);
    QCOMPARE(folder.files(), (QStringList{"ebook.jar", "书.txt"}));
}

// The import's options on one imperfect novel: a stray byte, a volume
// heading, an end mark, a name and an author in its first lines.
void TestCli::importOptions_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    const QString list = QStringLiteral("序号\t标题\t字数\n1\t前言\t%1\n");
    QTest::newRow("bad bytes refused by default")
        << QStringList{} << 1 << QString()
        << QStringLiteral("novel.txt 不是有效的 GB18030 文本：第 5 行有无法解码的字节，"
                          "可用 --encoding 指定编码，或用 --bad-bytes replace 替换\n");
    const QString replacedErr =
        QStringLiteral("novel.txt 按 GB18030 读取时有 1 处无法解码的字节，已替换为 \uFFFD:\n"
                       "  第 5 行: …　　少年\uFFFD下山了。… (字节 FF)\n");
    QTest::newRow("replaced and listed; volume before the chapter")
        << QStringList{"--bad-bytes", "replace"} << 0
        << list.arg(10) + QStringLiteral("2\t第一卷 夜雨 第一章 下山\t24\n3\t第二章 进城\t8\n")
        << replacedErr;
    QTest::newRow("volume as a chapter")
        << QStringList{"--bad-bytes", "replace", "--volume-headings", "chapter"} << 0
        << list.arg(10) +
               QStringLiteral("2\t第一卷 夜雨\t0\n3\t第一章 下山\t24\n4\t第二章 进城\t8\n")
        << replacedErr;
    QTest::newRow("volume dropped, replacements in order")
        << QStringList{"--bad-bytes",
                       "replace",
                       "--volume-headings",
                       "drop",
                       "--replace",
                       "\uFFFD",
                       "",
                       "--replace",
                       "第(.)章",
                       "第$1回",
                       "--replace",
                       "回",
                       "节"}
        << 0 << list.arg(10) + QStringLiteral("2\t第一节 下山\t23\n3\t第二节 进城\t8\n")
        << replacedErr;
    QTest::newRow("converted to traditional, the prefix kept")
        << QStringList{"--bad-bytes", "replace", "--convert", "s2t", "--keep-heading-prefix"} << 0
        << QStringLiteral("序号\t标题\t字数\n1\t前言\t10\n2\t第一卷 夜雨 第一章 下山\t24\n"
                          "3\t第二章 進城\t8\n")
        << replacedErr;
    QTest::newRow("unknown conversion")
        << QStringList{"--convert", "x2y"} << 2 << QString()
        << QStringLiteral("vellix-make: --convert 只能是 s2t、t2s、tw2s 或 hk2s: x2y\n"
                          "用法见 vellix-make --help\n");
}

void TestCli::importOptions() {
    QFETCH(QStringList, options);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    WorkingFolder folder;
    QByteArray bytes = codepage::ToAnsi(QStringLiteral("《测试》 作者：某人\r\n\r\n第一卷 夜雨\r\n"
                                                       "第一章 下山\r\n　　少年下山了。\r\n"
                                                       "　　“走吧！”他说。\r\n第一章 完\r\n"
                                                       "第二章 进城\r\n　　城里很热闹。\r\n"));
    bytes.insert(bytes.indexOf(codepage::ToAnsi(QStringLiteral("下山了"))), '\xFF');
    WriteFileBytes(QStringLiteral("novel.txt"), bytes);
    const Run run =
        RunMake(QStringList{"--encoding", "GB18030", "--split", "headings", "--list-chapters"} +
                options + QStringList{"novel.txt"});
    QCOMPARE(run.err, err);
    QCOMPARE(run.out, out);
    QCOMPARE(run.status, status);
}

// Without --book-name the book is named by the text's 《…》 (else the file's
// name), and without --comment its author goes into the comment.
void TestCli::namesBookFromText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QString>("told"); // what the make says of the name
    QTest::newRow("from the text")
        << QStringLiteral("《青云志异》\n作者：张三\n第一章\n甲") << QStringList{} << "青云志异"
        << "作者：张三"
        << "书名“青云志异”取自第 1 行\n";
    QTest::newRow("from the file") << QStringLiteral("第一章\n甲") << QStringList{} << "novel"
                                   << ""
                                   << "书名“novel”取自文件名\n";
    QTest::newRow("never from a site's line")
        << QStringLiteral("天涯在线书库《www.tianyabook.com》\n《西游记》\n第一章\n甲")
        << QStringList{} << "西游记"
        << ""
        << "书名“西游记”取自第 2 行(不确定: 跳过了网站名或网址，可用 --book-name 指定)\n";
    QTest::newRow("the command line wins")
        << QStringLiteral("《青云志异》\n作者：张三\n第一章\n甲")
        << QStringList{"--book-name", "书", "--comment", "简介"} << "书"
        << "简介"
        << "";
}

void TestCli::namesBookFromText() {
    QFETCH(QString, text);
    QFETCH(QStringList, options);
    QFETCH(QString, name);
    QFETCH(QString, comment);
    QFETCH(QString, told);
    WorkingFolder folder;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    WriteFileBytes(QStringLiteral("novel.txt"), text.toUtf8());
    const Run run = RunMake(QStringList{"--file-name", "f", "--split", "headings"} + options +
                            QStringList{"novel.txt"});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    QVERIFY2(run.out.startsWith(told + QStringLiteral("恭喜您制作了")), qPrintable(run.out));
    QVERIFY(
        ReadFileBytes(QStringLiteral("f.jad")).contains("MIDlet-Name: " + name.toUtf8() + "\n"));
    const QByteArray index = JarEntry(QStringLiteral("f.jar"), QStringLiteral("index"));
    QVERIFY(index.endsWith(Element(comment.toUtf8())));
}

// A runaway pattern, in the heading rule or a replacement, is stopped with a
// message that names it; nothing is made.
void TestCli::runawayPatternRefused_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("line");
    const QByteArray shortLine = QByteArray(38, 'a') + "b";
    QTest::newRow("--pattern") << QStringList{"--split", "headings", "--pattern", "(a+)+$"}
                               << shortLine;
    QTest::newRow("--replace") << QStringList{"--replace", "(a+)+$", "x"} << shortLine;
    // Each match within its budget, thousands of them on the line.
    QTest::newRow("--replace, long line")
        << QStringList{"--replace", "(.*.*)x|a", "b"} << QByteArray(3000, 'a');
}

void TestCli::runawayPatternRefused() {
    QFETCH(QStringList, options);
    QFETCH(QByteArray, line);
    WorkingFolder folder;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    WriteFileBytes(QStringLiteral("a.txt"), "first\n" + line + "\n");
    const Run run = RunMake(QStringList{"--book-name", "b", "--file-name", "f"} + options +
                            QStringList{"a.txt"});
    QCOMPARE(run.status, 1);
    const QString pattern = options.at(qMax(options.indexOf(QStringLiteral("--pattern")),
                                            options.indexOf(QStringLiteral("--replace"))) +
                                       1);
    QVERIFY2(
        run.err.startsWith(QStringLiteral("a.txt 第 2 行: 正则表达式 %1 回溯太多").arg(pattern)),
        qPrintable(run.err));
    QCOMPARE(folder.files(), (QStringList{"a.txt", "ebook.jar"}));
}

// A split into more chapters than a book file holds is refused before
// anything is written, with the numbers and the coarser splits to use; the
// split by volume headings it names saves.
void TestCli::splitOverChapterLimitRefused() {
    WorkingFolder folder;
    QByteArray text;
    for (int v = 1; v <= 60; ++v) {
        text += "第" + QByteArray::number(v) + "卷\n";
        for (int c = 1; c <= 100; ++c)
            text += "第" + QByteArray::number((v - 1) * 100 + c) + "章\n正文。\n";
    }
    WriteFileBytes(QStringLiteral("many.txt"), text);
    const QStringList save{"--save-book", "b.vellix", "--no-make", "--export-text", "e.txt"};
    const Run refused = RunMake(save + QStringList{"--split", "headings", "many.txt"});
    QCOMPARE(refused.status, 1);
    QVERIFY2(refused.err.startsWith(
                 QStringLiteral("分章得到 6000 章，超过书最多能容纳的 %1 章，没有保存；"
                                "可用 --split volumes 只按卷标题分章，或用 --split size "
                                "--chapter-chars ")
                     .arg(booklimits::kMaxChapters)),
             qPrintable(refused.err));
    QCOMPARE(folder.files(), QStringList{"many.txt"});

    const Run saved = RunMake(save + QStringList{"--split", "volumes", "many.txt"});
    QVERIFY2(saved.status == 0, qPrintable(saved.err));
    BookFileFault error;
    const std::optional<BookContent> book = bookfile::Load(QStringLiteral("b.vellix"), &error);
    QVERIFY2(book, qPrintable(bookfilewords::Fault(error)));
    QCOMPARE(book->chapters.size(), size_t(60));
    QCOMPARE(book->chapters.back().title, QStringLiteral("第60卷"));
}

// Ctrl-C ends a split by a slow pattern (each line settled within the
// budget, the whole file in minutes) within a second.
void TestCli::interruptedWhileSplitting_data() {
    QTest::addColumn<QStringList>("options");
    QTest::newRow("--pattern") << QStringList{"--split", "headings", "--pattern", "(a+)+$"};
    QTest::newRow("--replace") << QStringList{"--split", "none", "--replace", "(a+)+$", "x"};
}

void TestCli::interruptedWhileSplitting() {
    QFETCH(QStringList, options);
    WorkingFolder folder;
    WriteFileBytes(QStringLiteral("slow.txt"), (QByteArray(18, 'a') + "b\n").repeated(200000));
    QProcess make;
    make.start(QStringLiteral(VELLIX_MAKE), QStringList{"--book-name", "b", "--file-name", "f"} +
                                                options + QStringList{"slow.txt"});
    QVERIFY(make.waitForStarted());
    // Stopped once the pattern has had the worker a twentieth of a second.
    const auto pid = static_cast<pid_t>(make.processId());
    QVERIFY2(WaitUntil(make, [pid] { return WorkerTicks(pid) >= ::sysconf(_SC_CLK_TCK) / 20; }),
             qPrintable(make.readAllStandardError()));
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(::kill(static_cast<pid_t>(make.processId()), SIGINT), 0);
    QVERIFY(make.waitForFinished(10000));
    QVERIFY2(timer.elapsed() < 1000, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(make.exitStatus(), QProcess::NormalExit);
    QCOMPARE(make.exitCode(), 128 + SIGINT);
    QCOMPARE(folder.files(), QStringList{"slow.txt"});
}

// Chapter files titled by headings, exported as one text and imported back
// with --split headings: the same titles and texts.
void TestCli::exportThenImport() {
    WorkingFolder folder;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    const std::vector<Chapter> book{
        {QStringLiteral("第一章 下山"), QStringLiteral("　　少年下山了。\n\n　　“走吧！”他说。")},
        {QStringLiteral("第二章 进城"), QStringLiteral("城里很热闹。")}};
    WriteFileBytes(QStringLiteral("1.txt"), book[0].text.toUtf8());
    WriteFileBytes(QStringLiteral("2.txt"), codepage::ToAnsi(book[1].text));
    const QStringList chapterArgs{"--title", book[0].title, "1.txt",
                                  "--title", book[1].title, "2.txt"};

    const Run exported = RunMake(
        QStringList{"--export-text", "book.txt", "--export-encoding", "GB18030"} + chapterArgs);
    QCOMPARE(exported.status, 0);
    QCOMPARE(exported.out, QStringLiteral("已把 2 章导出到 book.txt\n"));
    QCOMPARE(ReadFileBytes(QStringLiteral("book.txt")),
             textexport::ExportText(book, textexport::Encoding::Gb18030));

    const Run made =
        RunMake({"--book-name", "b", "--file-name", "f", "--split", "headings", "book.txt"});
    QCOMPARE(made.status, 0);
    QCOMPARE(MadeChapters(QStringLiteral("f.jar")), book);

    // With a book named, the export comes with a make.
    const Run both =
        RunMake(QStringList{"--book-name", "c", "--file-name", "c", "--export-text", "again.txt"} +
                chapterArgs);
    QCOMPARE(both.status, 0);
    QCOMPARE(ReadFileBytes(QStringLiteral("again.txt")),
             textexport::ExportText(book, textexport::Encoding::Utf8));
    QCOMPARE(MadeChapters(QStringLiteral("c.jar")), book);
}

// An export that does not fit leaves the earlier file whole and says which
// file it could not write.
void TestCli::exportOntoFullDiskKeepsEarlierFile() {
    WorkingFolder folder;
    const SmallFileSystem small(folder.filePath(QStringLiteral("small")), 64);
    if (!small.isMounted())
        QSKIP("no small file system can be mounted here");
    WriteFileBytes(QStringLiteral("small/book.txt"), "earlier export\r\n");
    WriteFileBytes(QStringLiteral("long.txt"), QString(100000, QChar(0x4E2D)).toUtf8());

    const Run run = RunMake({"--export-text", "small/book.txt", "--title", "长", "long.txt"});
    QVERIFY(run.status != 0);
    QVERIFY2(run.err.contains(QStringLiteral("写入 small/book.txt 时磁盘已满")),
             qPrintable(run.err));
    QCOMPARE(ReadFileBytes(QStringLiteral("small/book.txt")), QByteArray("earlier export\r\n"));
    QCOMPARE(QDir(QStringLiteral("small"))
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList{"book.txt"});
}

// An export killed before its file takes its place leaves its working file;
// the next export into that folder removes it (once it is old enough to be
// no running export's) and writes its own.
void TestCli::exportKilledLeavesWhatTheNextRunRemoves() {
    WorkingFolder folder;
    WriteFileBytes(QStringLiteral("book.txt"), "earlier export\r\n");
    WriteFileBytes(QStringLiteral("a.txt"), QString(1000, QChar(0x4E2D)).toUtf8());
    const QStringList exportArgs{"--export-text", "book.txt", "--title", "长", "a.txt"};
    const auto entries = [] {
        return QDir().entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    };

    QProcessEnvironment killed = QProcessEnvironment::systemEnvironment();
    killed.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(KILL_AT_RENAME));
    QCOMPARE(RunMake(exportArgs, killed).status, -1);
    const QStringList left = entries();
    QCOMPARE(left.size(), 3);
    const QString leftover = left.front();
    QVERIFY2(leftover.startsWith(QStringLiteral(".book.txt.")), qPrintable(leftover));
    QCOMPARE(ReadFileBytes(QStringLiteral("book.txt")), QByteArray("earlier export\r\n"));

    // A minute old: no export under way holds it.
    QFile file(leftover);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-120),
                             QFileDevice::FileModificationTime));
    file.close();
    const Run again = RunMake(exportArgs);
    QCOMPARE(again.status, 0);
    QCOMPARE(entries(), (QStringList{"a.txt", "book.txt"}));
    QVERIFY(ReadFileBytes(QStringLiteral("book.txt")).contains(QByteArrayLiteral("长")));
}

// A write past the file-size limit (ulimit -f) ends vellix-make as a signal
// does: one line saying so, exit 128 + SIGXFSZ, the earlier file whole and
// no working file left.
void TestCli::fileSizeLimitEndsLikeASignal() {
    WorkingFolder folder;
    WriteFileBytes(QStringLiteral("book.txt"), "earlier export\r\n");
    WriteFileBytes(QStringLiteral("long.txt"), QString(100000, QChar(0x4E2D)).toUtf8());
    QProcess process;
    process.setChildProcessModifier([] {
        const rlimit limit{64 * 1024, 64 * 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    process.start(QStringLiteral(VELLIX_MAKE),
                  {"--export-text", "book.txt", "--title", "长", "long.txt"});
    QVERIFY(process.waitForFinished(120000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 128 + SIGXFSZ);
    QCOMPARE(QString::fromUtf8(process.readAllStandardError()), InterruptedLine(SIGXFSZ));
    QCOMPARE(ReadFileBytes(QStringLiteral("book.txt")), QByteArray("earlier export\r\n"));
    QCOMPARE(QDir().entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name),
             (QStringList{"book.txt", "long.txt"}));
}

void TestCli::usageErrors_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no book name") << QStringList{"--file-name", "f", "a.txt"};
    QTest::newRow("no file name") << QStringList{"--book-name", "b"};
    QTest::newRow("value missing") << QStringList{"--book-name", "b", "--file-name"};
    QTest::newRow("unknown option") << QStringList{"--book-name", "b", "--file-name", "f", "--x"};
    QTest::newRow("title without file")
        << QStringList{"--book-name", "b", "--file-name", "f", "--title", "t"};
    QTest::newRow("unknown encoding")
        << QStringList{"--book-name", "b", "--file-name", "f", "--encoding", "NO-SUCH-CODE"};
    QTest::newRow("unknown split") << QStringList{"--list-chapters", "--split", "chapters"};
    QTest::newRow("invalid pattern")
        << QStringList{"--list-chapters", "--split", "headings", "--pattern", "(第"};
    QTest::newRow("chapter size not a number")
        << QStringList{"--list-chapters", "--split", "size", "--chapter-chars", "0"};
    QTest::newRow("clean-up without --split") << QStringList{"--list-chapters", "--join-lines"};
    QTest::newRow("unknown export encoding")
        << QStringList{"--export-text", "o.txt", "--export-encoding", "BIG5"};
    QTest::newRow("unknown phone preset")
        << QStringList{"--book-name", "b", "--file-name", "f", "--preset", "nokia-s41"};
    QTest::newRow("archive limit not a number")
        << QStringList{"--book-name", "b", "--file-name", "f", "--max-jar-kb", "64K"};
    QTest::newRow("unknown reader language")
        << QStringList{"--book-name", "b", "--file-name", "f", "--reader-language", "fr"};
    QTest::newRow("unknown archive tool")
        << QStringList{"--book-name", "b", "--file-name", "f", "--archive-tool", "zip"};
    QTest::newRow("archive limit below zero")
        << QStringList{"--book-name", "b", "--file-name", "f", "--max-jar-kb", "-1"};
    QTest::newRow("export with half a book")
        << QStringList{"--export-text", "o.txt", "--book-name", "b"};
    QTest::newRow("unknown bad-bytes choice")
        << QStringList{"--list-chapters", "--bad-bytes", "skip", "a.txt"};
    QTest::newRow("replace without its replacement")
        << QStringList{"--list-chapters", "a.txt", "--replace", "x"};
    QTest::newRow("invalid replace pattern")
        << QStringList{"--list-chapters", "--replace", "(第", "x", "a.txt"};
    QTest::newRow("volume headings without --split")
        << QStringList{"--list-chapters", "--volume-headings", "drop", "a.txt"};
    QTest::newRow("unknown volume headings choice") << QStringList{
        "--list-chapters", "--split", "headings", "--volume-headings", "keep", "a.txt"};
    QTest::newRow("split without a file name") << QStringList{"--split", "headings", "a.txt"};
    QTest::newRow("no chapter file") << QStringList{"--book-name", "b", "--file-name", "f"};
    QTest::newRow("saving and making without a chapter file")
        << QStringList{"--book-name", "b", "--file-name", "f", "--save-book", "b.vellix"};
}

// A usage error is its line and where the help is, never the whole help.
void TestCli::usageErrors() {
    QFETCH(QStringList, arguments);
    WorkingFolder folder;
    const Run run = RunMake(arguments);
    QCOMPARE(run.status, 2);
    QCOMPARE(run.out, QString());
    const QStringList lines = run.err.split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 3);
    QVERIFY2(lines[0].startsWith(QStringLiteral("vellix-make: ")), qPrintable(run.err));
    QCOMPARE(lines[1], QStringLiteral("用法见 vellix-make --help"));
    QCOMPARE(lines[2], QString());
    QCOMPARE(folder.files(), QStringList());
}

void TestCli::help() {
    const Run run = RunMake({"--help"});
    QCOMPARE(run.status, 0);
    QVERIFY(run.out.startsWith(QStringLiteral("用法: vellix-make --book-name NAME")));
    const Run version = RunMake({"--version"});
    QCOMPARE(version.status, 0);
    QCOMPARE(version.out, QStringLiteral("vellix-make " VELLIX_VERSION "\n"));
    QCOMPARE(version.err, QString());
}

void TestCli::languageOfMessages_data() {
    QTest::addColumn<QStringList>("environment"); // NAME=VALUE
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("err"); // its start; empty: nothing
    QTest::addColumn<QString>("out"); // its start; empty: nothing
    const QStringList bogus{"--bogus"};
    const QString chinese =
        QStringLiteral("vellix-make: 未知的选项: --bogus\n用法见 vellix-make --help\n");
    const QString english =
        QStringLiteral("vellix-make: Unknown option: --bogus\nSee vellix-make --help for usage\n");
    QTest::newRow("C locale") << QStringList{"LC_ALL=C.UTF-8"} << bogus << 2 << chinese << "";
    QTest::newRow("zh_CN") << QStringList{"LANGUAGE=zh_CN"} << bogus << 2 << chinese << "";
    QTest::newRow("LANGUAGE en") << QStringList{"LANGUAGE=en"} << bogus << 2 << english << "";
    QTest::newRow("LC_MESSAGES en")
        << QStringList{"LC_MESSAGES=en_US.UTF-8"} << bogus << 2 << english << "";
    QTest::newRow("--language en over the environment")
        << QStringList{"LANGUAGE=zh_CN"} << QStringList{"--language", "en", "--bogus"} << 2
        << english << "";
    QTest::newRow("--language=zh_CN over the environment")
        << QStringList{"LANGUAGE=en"} << QStringList{"--bogus", "--language=zh_CN"} << 2 << chinese
        << "";
    QTest::newRow("unknown language")
        << QStringList{"LANGUAGE=en"} << QStringList{"--language", "fr", "--help"} << 2
        << "vellix-make: Unknown language: fr (use zh_CN or en)\n"
           "See vellix-make --help for usage\n"
        << "";
    QTest::newRow("help in English")
        << QStringList() << QStringList{"--language", "en", "--help"} << 0 << ""
        << "Usage: vellix-make --book-name NAME";
    QTest::newRow("presets in English")
        << QStringList() << QStringList{"--list-presets", "--language=en"} << 0 << ""
        << "custom\tCustom";
    QTest::newRow("refused make in English")
        << QStringList{"LANGUAGE=en"}
        << QStringList{"--book-name", " b", "--file-name", "f", "--title", "t", "a.txt"} << 1
        << "The book name cannot start or end with blanks; please set it again"
        << "";
}

// Messages and the help speak English when asked to, Chinese
// otherwise; the option wins over the environment.
void TestCli::languageOfMessages() {
    QFETCH(QStringList, environment);
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, err);
    QFETCH(QString, out);
    WorkingFolder folder;
    WriteFileBytes(QStringLiteral("ebook.jar"), m_template);
    WriteFileBytes(QStringLiteral("a.txt"), "text");
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        variables.remove(QString::fromLatin1(name));
    for (const QString& variable : environment)
        variables.insert(variable.section(QLatin1Char('='), 0, 0),
                         variable.section(QLatin1Char('='), 1));
    const Run run = RunMake(arguments, variables);
    QCOMPARE(run.status, status);
    // Empty: nothing printed there.
    QVERIFY2(err.isEmpty() ? run.err.isEmpty() : run.err.startsWith(err), qPrintable(run.err));
    QVERIFY2(out.isEmpty() ? run.out.isEmpty() : run.out.startsWith(out), qPrintable(run.out));
}

void TestCli::progressOnlyOnTerminal_data() {
    QTest::addColumn<bool>("terminal");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("progress");
    QTest::addColumn<bool>("told"); // the success message on stdout
    QTest::newRow("terminal") << true << QStringList() << true << true;
    QTest::newRow("terminal, volumes") << true << QStringList{"--max-jar-kb", "64"} << true << true;
    QTest::newRow("terminal, quiet") << true << QStringList{"--quiet"} << false << false;
    QTest::newRow("pipe") << false << QStringList() << false << true;
    QTest::newRow("pipe, quiet") << false << QStringList{"-q"} << false << false;
}

// The bar shows while standard error is a terminal and is gone before the
// messages; a log gets nothing of it, and --quiet says nothing on success.
void TestCli::progressOnlyOnTerminal() {
    QFETCH(bool, terminal);
    QFETCH(QStringList, options);
    QFETCH(bool, progress);
    QFETCH(bool, told);
    WorkingFolder folder;
    WriteFileBytes(QStringLiteral("ebook.jar"), m_template);
    const QStringList arguments =
        QStringList{"--book-name", "书", "--file-name", "shu", "--archive-tool", "builtin"} +
        options + WriteRandomChapters(4);
    const Run run = terminal ? RunOnTerminal(arguments) : RunMake(arguments);
    QCOMPARE(run.status, 0);
    QVERIFY(QFile::exists(options.contains("--max-jar-kb") ? QStringLiteral("shu_2.jar")
                                                           : QStringLiteral("shu.jar")));
    QCOMPARE(run.out.startsWith(QStringLiteral("恭喜您制作了:书(shu)")), told);
    if (told)
        QVERIFY(run.out.endsWith(QLatin1Char('\n')));
    else
        QCOMPARE(run.out, QString());
    if (!progress) {
        QCOMPARE(run.err, QString());
        return;
    }
    // Drawn over itself and cleared at the end.
    QVERIFY2(run.err.startsWith(QLatin1Char('\r')), qPrintable(run.err));
    QVERIFY2(run.err.endsWith(QStringLiteral("\r\033[K")), qPrintable(run.err));
    QVERIFY(!run.err.contains(QLatin1Char('\n')));
    const QString volumes = options.isEmpty() ? QString() : QStringLiteral("第 2/2 卷 ");
    QVERIFY2(run.err.contains(volumes + QStringLiteral("正在打包 [") + QString(40, '#') +
                              QStringLiteral("] 100%")),
             qPrintable(run.err));
}

void TestCli::progressLine_data() {
    QTest::addColumn<int>("volume");
    QTest::addColumn<int>("volumes");
    QTest::addColumn<int>("done");
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("line");
    QTest::newRow("first chapter")
        << 0 << 1 << 0 << 5 << 80 << "第 1/4 章 [----------------------------------------]   0%";
    QTest::newRow("half way") << 0 << 1 << 2 << 4 << 80
                              << "第 3/3 章 [####################--------------------]  50%";
    QTest::newRow("second of four volumes, packing")
        << 1 << 4 << 3 << 3 << 80
        << "第 2/4 卷 正在打包 [####################--------------------]  50%";
    // Wide characters take two columns: the line stays within the terminal.
    QTest::newRow("narrow terminal") << 0 << 1 << 1 << 3 << 30 << "第 2/2 章 [####--------]  33%";
    QTest::newRow("too narrow for a bar") << 0 << 1 << 1 << 3 << 16 << "第 2/2 章  33%";
}

void TestCli::progressLine() {
    QFETCH(int, volume);
    QFETCH(int, volumes);
    QFETCH(int, done);
    QFETCH(int, entries);
    QFETCH(int, columns);
    QFETCH(QString, line);
    QCOMPARE(CTerminalProgress::Line({volume, volumes, done, entries}, columns), line);
}

void TestCli::messagesNameOptions_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message"); // the last line on stdout or stderr
    QTest::newRow("package over 300 KB")
        << QStringList{"--book-name", "书", "--file-name", "shu", "--archive-tool", "builtin"} << 0
        << "部分手机无法安装大于300KB的程序，可用 --max-jar-kb N 分卷(例如 --max-jar-kb 300)";
    QTest::newRow("book file without names")
        << QStringList{"--book", "nameless.vellix"} << 1
        << "您还没有设置书名或文件名，请用 --book-name 和 --file-name 设置";
}

// The make's advice names the options that do it here, not the window's
// dialogs.
void TestCli::messagesNameOptions() {
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, message);
    WorkingFolder folder;
    WriteFileBytes(QStringLiteral("ebook.jar"), m_template);
    // About 330 KB in an archive.
    const QStringList files = WriteRandomChapters(16);
    QCOMPARE(RunMake(QStringList{"--save-book", "nameless.vellix", "--no-make"} + files).status, 0);
    if (!arguments.contains(QStringLiteral("--book")))
        arguments += files;
    const Run run = RunMake(arguments);
    QCOMPARE(run.status, status);
    const QStringList lines = (status == 0 ? run.out : run.err).split(QLatin1Char('\n'));
    QCOMPARE(lines.value(lines.size() - 2), message);
    // The window's words: "在设置书名中", "“设置书名”".
    QVERIFY(!(run.out + run.err).contains(QStringLiteral("设置书名中")));
    QVERIFY(!(run.out + run.err).contains(QStringLiteral("“设置书名”")));
}

void TestCli::missingTemplate() {
    WorkingFolder folder;
    WriteFileBytes(QStringLiteral("a.txt"), "text");
    const Run run =
        RunMake({"--book-name", "b", "--file-name", "f", "--template", "nosuch.jar", "a.txt"});
    QCOMPARE(run.status, 1);
    QCOMPARE(run.err,
             QStringLiteral("没有找到 %1。\n").arg(folder.filePath(QStringLiteral("nosuch.jar"))));
    QCOMPARE(folder.files(), QStringList{"a.txt"});
    QCOMPARE(QDir().entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

// A refused make reports on stderr, exits 1, keeps the earlier package and
// leaves no working folder behind.
void TestCli::refusedMakeKeepsEarlierPackage() {
    WorkingFolder folder;
    MakeTemplateJar(QStringLiteral("t.jar"));
    WriteFileBytes(QStringLiteral("big.txt"), QByteArray(200001, 'a'));
    WriteFileBytes(QStringLiteral("f.jar"), "earlier");
    WriteFileBytes(QStringLiteral("f.jad"), "earlier");
    const Run run = RunMake(
        {"--book-name", "b", "--file-name", "f", "--template", "t.jar", "--overwrite", "big.txt"});
    QCOMPARE(run.status, 1);
    QCOMPARE(run.out, QString());
    QCOMPARE(
        run.err,
        QStringLiteral("您在第1个目录“big”文章字数太多(共200001 byte,>200kb),请缩短字数再制作\n"));
    QCOMPARE(folder.files(), (QStringList{"big.txt", "f.jad", "f.jar", "t.jar"}));
    QCOMPARE(ReadFileBytes(QStringLiteral("f.jar")), QByteArray("earlier"));
    QCOMPARE(run.err.count(QLatin1Char('\n')), 1); // the make's refusal, no help
    QCOMPARE(QDir().entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());

    WriteFileBytes(QStringLiteral("a.txt"), "text");
    const Run comma =
        RunMake({"--book-name", "a,b", "--file-name", "f", "--template", "t.jar", "a.txt"});
    QCOMPARE(comma.status, 1);
    QCOMPARE(comma.err, QStringLiteral("书名不能含有逗号或控制字符，请重设\n"));
}

// The window makes a book of no chapter (the notice alone); on the
// command line that is a mistake, refused before anything is written:
// without chapter files as a usage error (see usageErrors), from a book file
// with none as a refusal naming it. Saving such a book alone is no make.
void TestCli::bookWithoutChapters() {
    WorkingFolder folder;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    const Run save =
        RunMake({"--book-name", "b", "--file-name", "f", "--save-book", "b.vellix", "--no-make"});
    QCOMPARE(save.status, 0);
    const Run run = RunMake({"--book", "b.vellix", "--save-book", "again.vellix"});
    QCOMPARE(run.status, 1);
    QCOMPARE(run.out, QString());
    QCOMPARE(run.err, QStringLiteral("书文件 b.vellix 中没有目录，没有制作\n"));
    QCOMPARE(folder.files(), (QStringList{"b.vellix", "ebook.jar"}));
}

// --save-book keeps what the chapter files hold; --book makes from it the
// package the files make directly (the jar tool stamps entries with the clock,
// so the archives are compared entry by entry).
void TestCli::savedBookMakesTheSamePackage() {
    WorkingFolder folder;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    WriteFileBytes(QStringLiteral("一.txt"), QStringLiteral("第一章\n正文 \U0002000B").toUtf8());
    WriteFileBytes(QStringLiteral("b.txt"), codepage::ToAnsi(QStringLiteral("国标的正文")));
    WriteFileBytes(QStringLiteral("c.txt"), "");
    const QStringList names = {"--book-name", "书", "--file-name", "shu", "--comment", "简介"};
    const QStringList files = {"一.txt", "--title", "第二章", "b.txt", "c.txt"};
    QDir().mkdir(QStringLiteral("direct"));
    QDir().mkdir(QStringLiteral("viabook"));

    QCOMPARE(RunMake(names + QStringList{"--output-dir", "direct"} + files).status, 0);
    const Run save = RunMake(names + QStringList{"--save-book", "b.vellix", "--no-make"} + files);
    QCOMPARE(save.status, 0);
    QCOMPARE(save.out, QStringLiteral("已保存书文件 b.vellix\n"));
    QVERIFY(!QFile::exists(QStringLiteral("shu.jar")));
    const Run make = RunMake({"--book", "b.vellix", "--output-dir", "viabook"});
    QCOMPARE(make.status, 0);
    QCOMPARE(make.out, QStringLiteral("恭喜您制作了:书(shu)\n输出文件夹: %1\n包的大小: %2\n")
                           .arg(QDir(QStringLiteral("viabook")).absolutePath(),
                                JarSizeText(QStringLiteral("viabook/shu.jar"))));

    const QString direct = QStringLiteral("direct/shu.jar");
    const QString viaBook = QStringLiteral("viabook/shu.jar");
    QCOMPARE(ReadFileBytes(QStringLiteral("viabook/shu.jad")),
             ReadFileBytes(QStringLiteral("direct/shu.jad")));
    QCOMPARE(QFileInfo(viaBook).size(), QFileInfo(direct).size());
    const QStringList entries = JarEntries(direct);
    QCOMPARE(JarEntries(viaBook), entries);
    for (const QString& entry : entries) {
        if (!entry.endsWith(QLatin1Char('/')))
            QVERIFY2(JarEntry(viaBook, entry) == JarEntry(direct, entry), qPrintable(entry));
    }

    // Names on the command line override the book's; both at once save and make.
    const Run both = RunMake({"--book", "b.vellix", "--book-name", "另一本", "--file-name", "other",
                              "--save-book", "other.vellix"});
    QCOMPARE(both.status, 0);
    QCOMPARE(both.out, QStringLiteral("已保存书文件 other.vellix\n恭喜您制作了:另一本(other)\n"
                                      "输出文件夹: %1\n包的大小: %2\n")
                           .arg(QDir::currentPath(), JarSizeText(QStringLiteral("other.jar"))));
    QVERIFY(JarEntry(QStringLiteral("other.jar"), QStringLiteral("1")) ==
            JarEntry(direct, QStringLiteral("1")));
}

void TestCli::bookFileRefusals() {
    WorkingFolder folder;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    WriteFileBytes(QStringLiteral("text.vellix"), "not a database");
    WriteFileBytes(QStringLiteral("a.txt"), "a");
    const Run notBook = RunMake({"--book", "text.vellix"});
    QCOMPARE(notBook.status, 1);
    QCOMPARE(notBook.err, QStringLiteral("无法打开书文件 text.vellix: 这不是 Vellix 的书文件\n"));
    const Run missing = RunMake({"--book", "none.vellix"});
    QCOMPARE(missing.status, 1);
    QCOMPARE(missing.err, QStringLiteral("无法打开书文件 none.vellix: 文件不存在\n"));
    QCOMPARE(RunMake({"--book", "text.vellix", "a.txt"}).status, 2);
    QCOMPARE(RunMake({"--book-name", "b", "--file-name", "f", "--no-make", "a.txt"}).status, 2);
    const Run noFolder = RunMake({"--book-name", "b", "--file-name", "f", "--no-make",
                                  "--save-book", "no/such/folder/b.vellix", "a.txt"});
    QCOMPARE(noFolder.status, 1);
    QVERIFY(noFolder.err.startsWith(QStringLiteral("无法保存书文件 no/such/folder/b.vellix: ")));
    QCOMPARE(folder.files(), (QStringList{"a.txt", "ebook.jar", "text.vellix"}));

    // A pipe that no one writes would keep the open waiting for ever.
    QCOMPARE(::mkfifo("pipe.vellix", 0600), 0);
    const Run pipe = RunMake({"--book", "pipe.vellix"});
    QCOMPARE(pipe.status, 1);
    QCOMPARE(pipe.err, QStringLiteral("无法打开书文件 pipe.vellix: 它是管道，不是普通文件\n"));
}

// What another user may not do is refused with that reason: reading a book
// without the permission, saving one into a read-only folder. (Run as
// "nobody" when the tests run as root, whom permissions do not stop.)
void TestCli::bookFilePermissions() {
    WorkingFolder folder;
    QVERIFY(QFile::setPermissions(folder.path(), QFileDevice::Permissions(0x7755)));
    WriteFileBytes(QStringLiteral("a.txt"), "a");
    QCOMPARE(RunMake({"--book-name", "b", "--file-name", "f", "--no-make", "--save-book",
                      "b.vellix", "a.txt"})
                 .status,
             0);
    QVERIFY(QFile::setPermissions(QStringLiteral("b.vellix"), {}));
    QVERIFY(QDir().mkdir(QStringLiteral("ro")));
    QVERIFY(QFile::setPermissions(QStringLiteral("ro"), QFileDevice::Permissions(0x5555)));
    const QStringList asUser = ::geteuid() == 0 ? QStringList{"setpriv", "--reuid=65534",
                                                              "--regid=65534", "--clear-groups"}
                                                : QStringList();
    auto run = [&](const QStringList& arguments) {
        QProcess process;
        const QStringList command = asUser + QStringList{QStringLiteral(VELLIX_MAKE)} + arguments;
        process.start(command.first(), command.mid(1));
        process.waitForFinished(60000);
        return std::pair{process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
    };
    const auto [readStatus, readError] = run({"--book", "b.vellix", "--list-chapters"});
    QCOMPARE(readStatus, 1);
    QCOMPARE(readError, QStringLiteral("无法打开书文件 b.vellix: 没有读取它的权限\n"));
    const auto [saveStatus, saveError] = run({"--book-name", "b", "--file-name", "f", "--no-make",
                                              "--save-book", "ro/c.vellix", "a.txt"});
    QCOMPARE(saveStatus, 1);
    QCOMPARE(saveError, QStringLiteral("无法保存书文件 ro/c.vellix: 文件夹 %1 是只读的"
                                       "(没有在其中写文件的权限)\n")
                            .arg(folder.filePath(QStringLiteral("ro"))));
    QVERIFY(
        QDir(QStringLiteral("ro")).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

void TestCli::hostileCases_data() {
    QTest::addColumn<QStringList>(
        "arguments");                       // after --book-name 书 --file-name f --template t.jar
    QTest::addColumn<QVariantMap>("files"); // written beside the earlier pair f.jar, f.jad
    QTest::addColumn<QByteArray>("tool");   // stands in for jar; empty: the real one
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("expected"); // in the message, or in the descriptor when made

    const QByteArray text = "第一行\n第二行\n";
    const QVariantMap chapter{{"a.txt", text}};
    const QByteArray warning = "echo 'Dec 15, 2026 5:14:49 AM java.util.jar.Attributes read' >&2\n"
                               "echo 'WARNING: Duplicate name in Manifest: MIDlet-Name.' >&2\n";

    QTest::newRow("made") << QStringList{"a.txt"} << chapter << QByteArray() << QStringList() << 0
                          << "MIDlet-Jar-URL:f.jar\n";
    QTest::newRow("file name made a URL")
        << QStringList{"--file-name", "a b#?%书", "a.txt"} << chapter << QByteArray()
        << QStringList() << 0 << "MIDlet-Jar-URL:a%20b%23%3F%25%E4%B9%A6.jar\n";
    QTest::newRow("name at the manifest line's limit")
        << QStringList{"--book-name", QString(464, QLatin1Char('n')), "a.txt"} << chapter
        << QByteArray() << QStringList() << 0
        << "MIDlet-Name: " + QString(464, QLatin1Char('n')) + "\n";
    QTest::newRow("name over the manifest line's limit")
        << QStringList{"--book-name", QString(465, QLatin1Char('n')), "a.txt"} << chapter
        << QByteArray() << QStringList() << 1
        << QStringLiteral("书名太长(共465 byte,>464 byte),请缩短再制作");
    QTest::newRow("name of blanks")
        << QStringList{"--book-name", "   ", "a.txt"} << chapter << QByteArray() << QStringList()
        << 1 << QStringLiteral("书名不能只有空白，请重设");
    QTest::newRow("name with blanks around")
        << QStringList{"--book-name", " 书 ", "a.txt"} << chapter << QByteArray() << QStringList()
        << 1 << QStringLiteral("书名的前后不能有空白，请重设");
    // Control characters in titles, from every source, refused at the make
    // with the chapter's number in the whole book and shown escaped.
    QTest::newRow("title with terminal commands")
        << QStringList{"a.txt", "--title", "第二章\x1B]0;PWNED\a\x1B[2J", "a.txt"} << chapter
        << QByteArray() << QStringList() << 1
        << QStringLiteral(
               "第2个目录的标题“第二章\\x1B]0;PWNED\\x07\\x1B[2J”含有控制字符，请修改标题再制作");
    QTest::newRow("file name with a control character")
        << QStringList{"c\a.txt"} << QVariantMap{{"c\a.txt", text}} << QByteArray() << QStringList()
        << 1 << QStringLiteral("第1个目录的标题“c\\x07”含有控制字符");
    QTest::newRow("heading with a control character")
        << QStringList{"--split", "headings", "n.txt"}
        << QVariantMap{{"n.txt", QByteArray("第一章\n正文\n第二章 \x1B[2J\n正文\n")}}
        << QByteArray() << QStringList() << 1
        << QStringLiteral("第2个目录的标题“第二章 \\x1B[2J”含有控制字符");
    QTest::newRow("control character in the third chapter, made in volumes")
        << QStringList{"--max-jar-kb", "64", "a.txt", "a.txt", "--title", "\t", "a.txt"} << chapter
        << QByteArray() << QStringList() << 1
        << QStringLiteral("第3个目录的标题“\\x09”含有控制字符");
    // Any message naming a file shows it escaped.
    QTest::newRow("refused file named with terminal commands")
        << QStringList{"x\x1B[2J.txt"}
        << QVariantMap{{"x\x1B[2J.txt", QByteArray("\xEF\xBB\xBF\x41\xFF")}} << QByteArray()
        << QStringList() << 1 << QStringLiteral("x\\x1B[2J.txt 不是有效的 UTF-8 文本");
    // Recognised by where its zero bytes fall, not cut at the first one.
    QTest::newRow("UTF-16 without a mark")
        << QStringList{"a.txt"} << QVariantMap{{"a.txt", Utf16Le(QStringLiteral("Hello world"))}}
        << QByteArray() << QStringList() << 0 << "MIDlet-Jar-URL:f.jar\n";
    QTest::newRow("NUL in the second line")
        << QStringList{"a.txt"} << QVariantMap{{"a.txt", QByteArray("one\ntw\0o\n", 9)}}
        << QByteArray() << QStringList() << 1
        << QStringLiteral("a.txt 按 UTF-8 读取时第 2 行含有空字节(NUL)");
    QTest::newRow("bad UTF-16 after its mark")
        << QStringList{"a.txt"} << QVariantMap{{"a.txt", QByteArray("\xFF\xFE\x41\x00\x00\xD8", 6)}}
        << QByteArray() << QStringList() << 1 << QStringLiteral("a.txt 不是有效的 UTF-16LE 文本");
    QTest::newRow("bad UTF-8 after its mark")
        << QStringList{"a.txt"} << QVariantMap{{"a.txt", QByteArray("\xEF\xBB\xBF\x41\xFF")}}
        << QByteArray() << QStringList() << 1 << QStringLiteral("a.txt 不是有效的 UTF-8 文本");
    QTest::newRow("a chapter without end")
        << QStringList{"/dev/zero"} << QVariantMap() << QByteArray() << QStringList() << 1
        << QStringLiteral(
               "/dev/zero 太长(超过 1600000 字节)，一章最多 200000 字节，可用 --split 分章");
    QStringList many{"--"};
    for (int i = 0; i <= 5460; ++i)
        many << QStringLiteral("a.txt");
    QTest::newRow("more chapters than the reader reads")
        << many << chapter << QByteArray() << QStringList() << 1
        << QStringLiteral("目录太多(共5461个,>5460个),请减少目录再制作");
    const QString longTitle(65000, QLatin1Char('t'));
    QTest::newRow("titles too big for the reader's heap")
        << QStringList{"--title", longTitle, "a.txt",   "--title", longTitle,
                       "a.txt",   "--title", longTitle, "a.txt"}
        << chapter << QByteArray() << QStringList() << 1
        << QStringLiteral("第1个目录的标题太长(共65000 byte,>12264 byte)");
    QTest::newRow("template of text")
        << QStringList{"--template", "bad.jar", "a.txt"}
        << QVariantMap{{"a.txt", text}, {"bad.jar", QByteArray("text")}} << QByteArray()
        << QStringList() << 1 << QStringLiteral("bad.jar 不是可读的 jar 文件");
    QTest::newRow("template without the reader")
        << QStringList{"--template", "n.jar", "a.txt"}
        << QVariantMap{{"a.txt", text}, {"n.jar", m_templateNoReader}} << QByteArray()
        << QStringList() << 1
        << QStringLiteral("n.jar 中没有阅读器 com/pelmo/ebook/FormBook.class");
    QTest::newRow("package over its template")
        << QStringList{"--template",  "d/reader.jar", "--output-dir", "d",
                       "--file-name", "reader",       "a.txt"}
        << QVariantMap{{"a.txt", text}, {"d/reader.jar", m_template}} << QByteArray()
        << QStringList() << 1 << QStringLiteral("reader.jar 就是模板");
    QTest::newRow("archive of another program")
        << QStringList{"a.txt"} << QVariantMap{{"a.txt", text}, {"f.jar", m_template}}
        << QByteArray() << QStringList() << 1
        << QStringLiteral("f.jar 不是 Vellix 制作的包，没有替换；要替换它们，请加 --overwrite");
    QTest::newRow("descriptor of another program")
        << QStringList{"a.txt"} << QVariantMap{{"a.txt", text}, {"f.jad", "MIDlet-Name: x\n"}}
        << QByteArray() << QStringList() << 1 << QStringLiteral("f.jad 不是 Vellix 制作的包");
    QTest::newRow("another program's files with --overwrite")
        << QStringList{"--overwrite", "a.txt"}
        << QVariantMap{{"a.txt", text}, {"f.jar", "not a package"}, {"f.jad", m_template}}
        << QByteArray() << QStringList() << 0 << "MIDlet-Name: 书\n";
    QTest::newRow("descriptor that cannot be replaced")
        << QStringList{"--overwrite", "--file-name", "g", "a.txt"}
        << QVariantMap{{"a.txt", text}, {"g.jar", QByteArray("earlier")}, {"g.jad/x", QByteArray()}}
        << QByteArray() << QStringList() << 1
        << QStringLiteral("g.jad。原来的 g.jar 和 g.jad 没有改变。");
    QTest::newRow("tool that does nothing")
        << QStringList{"a.txt"} << chapter << QByteArray("exit 0") << QStringList() << 1
        << QStringLiteral("index 0 1\n做出的归档中没有 0");
    QTest::newRow("tool that hangs")
        << QStringList{"a.txt"} << chapter << QByteArray("sleep 600")
        << QStringList{"VELLIX_TOOL_TIMEOUT=1"} << 1 << QStringLiteral("运行超过 1 秒，已被终止。");
    QTest::newRow("tool whose child keeps its error stream")
        << QStringList{"a.txt"} << chapter
        << QByteArray("setsid sh -c 'echo $$ > {bin}/child.pid; exec sleep 600' &\n"
                      "while [ ! -s {bin}/child.pid ]; do sleep 0.1; done\nexec {jar} \"$@\"")
        << QStringList() << 0 << "MIDlet-Name: 书\n";
    QTest::newRow("tool flooding its error stream")
        << QStringList{"a.txt"} << chapter
        << QByteArray("echo first >&2\nhead -c 67108864 /dev/zero | tr '\\0' x >&2\nexit 1")
        << QStringList() << 1 << QStringLiteral("字节)…\nxxx");
    QTest::newRow("tool failing amid warnings")
        << QStringList{"a.txt"} << chapter
        << warning + warning + "echo 'java.io.IOException: No space left on device' >&2\nexit 1"
        << QStringList() << 1
        << QStringLiteral("index 0 1\njava.io.IOException: No space left on device\n");
}

// vellix-make against bad input, bad templates and misbehaving tools: the
// exit status and message, an earlier good pair untouched by a failure, and
// no working folder left behind either way.
void TestCli::hostileCases() {
    QFETCH(QStringList, arguments);
    QFETCH(QVariantMap, files);
    QFETCH(QByteArray, tool);
    QFETCH(QStringList, environment);
    QFETCH(int, status);
    QFETCH(QString, expected);
    WorkingFolder folder;
    QTemporaryDir bin;
    WriteFileBytes(QStringLiteral("t.jar"), m_template);
    WriteFileBytes(QStringLiteral("f.jar"), m_jar);
    WriteFileBytes(QStringLiteral("f.jad"), m_jad);
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        QDir().mkpath(QFileInfo(it.key()).path());
        WriteFileBytes(it.key(), it.value().toByteArray());
    }
    if (!tool.isEmpty())
        WriteScript(
            bin.filePath(QStringLiteral("jar")),
            tool.replace("{bin}", bin.path().toLocal8Bit())
                .replace("{jar}",
                         QStandardPaths::findExecutable(QStringLiteral("jar")).toLocal8Bit()));
    const QMap<QString, QByteArray> before = Snapshot(folder.path());

    const Run run = RunMake(
        QStringList{"--book-name", "书", "--file-name", "f", "--template", "t.jar"} + arguments,
        WithToolsIn(bin.path(), environment));
    if (const pid_t child = ReadPid(bin.filePath(QStringLiteral("child.pid"))))
        ::kill(child, SIGKILL);

    QCOMPARE(run.status, status);
    QMap<QString, QByteArray> after = Snapshot(folder.path());
    if (status != 0) {
        QVERIFY2(run.err.contains(expected), qPrintable(run.err.left(2000)));
        QVERIFY(run.err.size() < 3 * 8192);
        QCOMPARE(run.out, QString());
        QCOMPARE(after.keys(), before.keys());
        QVERIFY(after == before);
        return;
    }
    QCOMPARE(run.err, QString());
    const QString name = arguments.contains(QStringLiteral("--file-name"))
                             ? arguments.at(arguments.indexOf(QStringLiteral("--file-name")) + 1)
                             : QStringLiteral("f");
    QVERIFY(ReadFileBytes(name + QStringLiteral(".jad")).contains(expected.toUtf8()));
    CheckPair(name + QStringLiteral(".jar"), name + QStringLiteral(".jad"));
    // Nothing but the pair has changed.
    QMap<QString, QByteArray> untouched = before;
    for (const QString& made : {name + QStringLiteral(".jar"), name + QStringLiteral(".jad")}) {
        QVERIFY(after.remove(made) == 1);
        untouched.remove(made);
    }
    QCOMPARE(after.keys(), untouched.keys());
    QVERIFY(after == untouched);
}

void TestCli::interrupted_data() {
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGHUP") << int(SIGHUP);
}

// A signal to vellix-make's process group while the tool runs (as Ctrl-C
// from a terminal) ends the tool and all it started, removes the private
// working folder, keeps the earlier pair and exits with 128 + the signal.
void TestCli::interrupted() {
    QFETCH(int, signal);
    WorkingFolder folder;
    QTemporaryDir bin;
    WriteFileBytes(QStringLiteral("t.jar"), m_template);
    WriteFileBytes(QStringLiteral("f.jar"), m_jar);
    WriteFileBytes(QStringLiteral("f.jad"), m_jad);
    WriteFileBytes(QStringLiteral("a.txt"), "text");
    WriteScript(bin.filePath(QStringLiteral("jar")),
                "sleep 600 &\necho $! > '" + bin.path().toLocal8Bit() +
                    "/helper.pid'\n"
                    "echo $$ > '" +
                    bin.path().toLocal8Bit() + "/tool.pid'\nexec sleep 600\n");
    const QMap<QString, QByteArray> before = Snapshot(folder.path());

    QProcess make;
    make.setProcessEnvironment(WithToolsIn(bin.path(), {}));
    make.setChildProcessModifier([] { ::setpgid(0, 0); });
    make.start(QStringLiteral(VELLIX_MAKE),
               {"--book-name", "书", "--file-name", "f", "--template", "t.jar", "a.txt"});
    QVERIFY(make.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(ReadPid(bin.filePath(QStringLiteral("tool.pid"))) > 0 &&
                                 ReadPid(bin.filePath(QStringLiteral("helper.pid"))) > 0,
                             60000);
    const pid_t tool = ReadPid(bin.filePath(QStringLiteral("tool.pid")));
    const pid_t helper = ReadPid(bin.filePath(QStringLiteral("helper.pid")));
    QVERIFY(Running(tool) && Running(helper));
    QCOMPARE(::kill(-static_cast<pid_t>(make.processId()), signal), 0);
    QVERIFY(make.waitForFinished(30000));

    QCOMPARE(make.exitStatus(), QProcess::NormalExit);
    QCOMPARE(make.exitCode(), 128 + signal);
    QTRY_VERIFY(!Running(tool) && !Running(helper));
    QVERIFY(Snapshot(folder.path()) == before);
}

// A pipe whose writer never finishes keeps a read waiting: a signal still
// ends vellix-make, with 128 + the signal and no file made.
void TestCli::interruptedWhileReadingPipe() {
    WorkingFolder folder;
    WriteFileBytes(QStringLiteral("t.jar"), m_template);
    QVERIFY(::mkfifo("chapter.fifo", 0600) == 0);
    // Held open for writing (which a FIFO allows without a reader), so the
    // read sees no end.
    const int writer = ::open("chapter.fifo", O_RDWR | O_CLOEXEC);
    QVERIFY(writer >= 0);
    QProcess make;
    make.start(QStringLiteral(VELLIX_MAKE),
               {"--book-name", "书", "--file-name", "f", "--template", "t.jar", "chapter.fifo"});
    QVERIFY(make.waitForStarted());
    // Once what was written is read, the make waits for more.
    QCOMPARE(::write(writer, "text", 4), ssize_t(4));
    int unread = -1;
    const auto pid = static_cast<pid_t>(make.processId());
    QVERIFY(WaitUntil(make, [&] {
        return ::ioctl(writer, FIONREAD, &unread) == 0 && unread == 0 &&
               InSystemCall(pid, {SYS_read});
    }));
    QCOMPARE(::kill(static_cast<pid_t>(make.processId()), SIGINT), 0);
    const bool ended = make.waitForFinished(10000);
    ::close(writer);
    QVERIFY(ended);
    QCOMPARE(make.exitStatus(), QProcess::NormalExit);
    QCOMPARE(make.exitCode(), 128 + SIGINT);
    QVERIFY(!QFileInfo::exists(QStringLiteral("f.jar")));
}

void TestCli::interruptedWhileLoadingBook_data() {
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("examining"); // else still reading the file
    QTest::newRow("SIGINT while reading") << int(SIGINT) << false;
    QTest::newRow("SIGTERM while examining") << int(SIGTERM) << true;
    QTest::newRow("SIGINT while examining") << int(SIGINT) << true;
}

// A signal ends the load of a large book at once, wherever it is, with
// 128 + the signal, and nothing is made or saved.
void TestCli::interruptedWhileLoadingBook() {
    QFETCH(int, signal);
    QFETCH(bool, examining);
    WorkingFolder folder;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    // 800 chapters of 120000 bytes: about 100 MB, a second or more of work.
    WriteFileBytes(QStringLiteral("a.txt"), "a");
    QStringList files;
    for (int i = 0; i < 800; ++i)
        files << QStringLiteral("a.txt");
    QCOMPARE(RunMake(QStringList{"--book-name", "b", "--file-name", "f", "--no-make", "--save-book",
                                 "big.vellix"} +
                     files)
                 .status,
             0);
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("grow"));
        db.setDatabaseName(QStringLiteral("big.vellix"));
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(
            query.exec(QStringLiteral("UPDATE chapters SET text = printf('%.*c', 120000, 'x')")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("grow"));
    const qint64 size = QFileInfo(QStringLiteral("big.vellix")).size();
    const QStringList before = folder.files();

    QProcess make;
    make.start(QStringLiteral(VELLIX_MAKE), {"--book", "big.vellix", "--save-book", "copy.vellix"});
    QVERIFY(make.waitForStarted());
    // The bytes the process has read so far.
    const QString io = QStringLiteral("/proc/%1/io").arg(make.processId());
    auto read = [&] {
        const QByteArray text = ReadFileBytes(io);
        const qsizetype at = text.indexOf("rchar: ");
        return at < 0 ? qint64(0) : text.mid(at + 7, text.indexOf('\n', at) - at - 7).toLongLong();
    };
    QTRY_VERIFY_WITH_TIMEOUT(read() > (examining ? size : size / 5), 60000);
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(::kill(static_cast<pid_t>(make.processId()), signal), 0);
    QVERIFY(make.waitForFinished(10000));
    QVERIFY2(timer.elapsed() < 1000, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(make.exitStatus(), QProcess::NormalExit);
    QCOMPARE(make.exitCode(), 128 + signal);
    QCOMPARE(folder.files(), before);
}

// Where a signal can come while vellix-make works.
enum Step {
    OpeningChapterFifo,  // a chapter file is a FIFO nobody opens for writing
    ReadingChapterFifo,  // its writer never finishes
    OpeningExportFifo,   // --export-text names a FIFO nobody opens for reading
    OpeningTemplateFifo, // --template names a FIFO nobody opens for writing
    Splitting,           // a pattern of the user's runs away
    Saving,              // the book file is being written
    WaitingForOutput,    // another make holds the output folder
    MakingVolume,        // the archive tool makes a volume
};

void TestCli::interruptedAtEveryStep_data() {
    QTest::addColumn<int>("step");
    QTest::addColumn<QStringList>("arguments"); // {fifo} is the FIFO
    QTest::addColumn<int>("signal");
    const QStringList make{"--book-name", "书", "--file-name", "f", "--template", "t.jar"};
    const QStringList writeAll{"--save-book", "b.vellix", "--export-text", "e.txt"};
    QTest::newRow("opening a chapter FIFO")
        << int(OpeningChapterFifo) << make + writeAll + QStringList{"{fifo}"} << SIGINT;
    QTest::newRow("reading a chapter FIFO")
        << int(ReadingChapterFifo) << make + writeAll + QStringList{"{fifo}"} << SIGTERM;
    QTest::newRow("opening an export FIFO")
        << int(OpeningExportFifo) << QStringList{"--export-text", "{fifo}", "a.txt"} << SIGTERM;
    QTest::newRow("opening a template FIFO")
        << int(OpeningTemplateFifo)
        << QStringList{"--book-name", "书", "--file-name", "f", "--template", "{fifo}", "a.txt"}
        << SIGINT;
    QTest::newRow("splitting with a runaway pattern")
        << int(Splitting)
        << make + writeAll + QStringList{"--split", "headings", "--pattern", "(a+)+$", "aaa.txt"}
        << SIGINT;
    QTest::newRow("saving a large book")
        << int(Saving)
        << QStringList{"--book-name", "书",          "--file-name", "f",         "--split",
                       "headings",    "--save-book", "b.vellix",    "--no-make", "large.txt"}
        << SIGTERM;
    QTest::newRow("waiting for the output folder")
        << int(WaitingForOutput) << make + QStringList{"a.txt"} << SIGHUP;
    QTest::newRow("making a volume")
        << int(MakingVolume)
        << make + QStringList{"--max-jar-kb", "64", "--archive-tool", "jar", "a.txt"} << SIGINT;
}

// A signal at any step ends vellix-make at once with 128 + the signal and a
// short message: the earlier book file, export and package stay as they
// were, nothing is written after the signal and no working file is left.
// Each step is reached for sure before the signal is sent: a FIFO the test
// holds, the system call the process waits in, a file that appears.
void TestCli::interruptedAtEveryStep() {
    QFETCH(int, step);
    QFETCH(QStringList, arguments);
    QFETCH(int, signal);
    WorkingFolder folder;
    QTemporaryDir elsewhere; // a FIFO is no file to compare
    QTemporaryDir bin;
    WriteFileBytes(QStringLiteral("t.jar"), m_template);
    WriteFileBytes(QStringLiteral("f.jar"), m_jar);
    WriteFileBytes(QStringLiteral("f.jad"), m_jad);
    WriteFileBytes(QStringLiteral("b.vellix"), "an earlier book file");
    WriteFileBytes(QStringLiteral("e.txt"), "an earlier export");
    WriteFileBytes(QStringLiteral("a.txt"), "text");
    const QString fifo = elsewhere.filePath(QStringLiteral("fifo"));
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    arguments.replaceInStrings(QStringLiteral("{fifo}"), fifo);
    int writer = -1;
    if (step == ReadingChapterFifo) {
        // Held open for writing (which a FIFO allows without a reader), so
        // the read sees no end.
        writer = ::open(QFile::encodeName(fifo).constData(), O_RDWR | O_CLOEXEC);
        QVERIFY(writer >= 0);
        QCOMPARE(::write(writer, "text", 4), ssize_t(4));
    }
    if (step == Splitting) {
        // Each line takes the pattern milliseconds to refuse, within its
        // step budget: seconds of work in all.
        QByteArray lines;
        for (int i = 0; i < 1000; ++i)
            lines += QByteArray(20, 'a') + "!\n";
        WriteFileBytes(QStringLiteral("aaa.txt"), lines);
    }
    if (step == Saving) {
        // 16 MB: the save lasts long enough to be caught in the act.
        const QByteArray chapter = QString(3300, QChar(0x4E66)).toUtf8() + '\n';
        QByteArray text;
        for (int c = 1; c <= 1600; ++c)
            text += QStringLiteral("第%1章\n").arg(c).toUtf8() + chapter;
        WriteFileBytes(QStringLiteral("large.txt"), text);
    }
    const int folderLock = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    QVERIFY(folderLock >= 0);
    if (step == WaitingForOutput)
        QCOMPARE(::flock(folderLock, LOCK_EX), 0);
    if (step == MakingVolume)
        WriteScript(bin.filePath(QStringLiteral("jar")),
                    "echo $$ > '" + bin.path().toLocal8Bit() + "/tool.pid'\nexec sleep 600\n");
    const QMap<QString, QByteArray> before = Snapshot(folder.path());

    QProcess make;
    make.setProcessEnvironment(WithToolsIn(bin.path(), {}));
    make.start(QStringLiteral(VELLIX_MAKE), arguments);
    QVERIFY(make.waitForStarted());
    const pid_t pid = static_cast<pid_t>(make.processId());
    bool reached = false;
    switch (step) {
    case OpeningChapterFifo:
    case OpeningExportFifo:
    case OpeningTemplateFifo:
        reached = WaitUntil(make, [&] { return OpeningFifo(pid); });
        break;
    case ReadingChapterFifo:
        reached = WaitUntil(make, [&] {
            int unread = -1;
            return ::ioctl(writer, FIONREAD, &unread) == 0 && unread == 0 &&
                   InSystemCall(pid, {SYS_read});
        });
        break;
    case Splitting:
        // Reading the small file takes the thread no measurable time: a
        // twentieth of a second of the processor is the pattern's.
        reached = WaitUntil(make, [&] { return WorkerTicks(pid) >= ::sysconf(_SC_CLK_TCK) / 20; });
        break;
    case Saving:
        // Stopped while its new file is there, the save gets the signal
        // before it can go on.
        reached = WaitUntil(make, [] {
            return !QDir()
                        .entryList({QStringLiteral(".b.vellix.*")}, QDir::Files | QDir::Hidden)
                        .isEmpty();
        });
        QCOMPARE(::kill(pid, SIGSTOP), 0);
        break;
    case WaitingForOutput:
        reached = WaitUntil(make, [&] {
            return InSystemCall(pid, {SYS_clock_nanosleep, SYS_nanosleep});
        });
        break;
    case MakingVolume:
        reached =
            WaitUntil(make, [&] { return ReadPid(bin.filePath(QStringLiteral("tool.pid"))) > 0; });
        break;
    }
    QVERIFY2(reached, qPrintable(make.readAllStandardError()));
    QCOMPARE(::kill(pid, signal), 0);
    if (step == Saving) {
        QVERIFY(!QDir()
                     .entryList({QStringLiteral(".b.vellix.*")}, QDir::Files | QDir::Hidden)
                     .isEmpty());
        QCOMPARE(::kill(pid, SIGCONT), 0);
    }
    const bool ended = make.waitForFinished(5000);
    if (writer >= 0)
        ::close(writer);
    ::close(folderLock);
    QVERIFY(ended);

    QCOMPARE(make.exitStatus(), QProcess::NormalExit);
    QCOMPARE(make.exitCode(), 128 + signal);
    const QString err = QString::fromUtf8(make.readAllStandardError());
    // Only the signal is told: one line, whatever it cut short.
    QCOMPARE(err, InterruptedLine(signal));
    QCOMPARE(make.readAllStandardOutput(), QByteArray());
    const QMap<QString, QByteArray> after = Snapshot(folder.path());
    QCOMPARE(after.keys(), before.keys());
    QVERIFY(after == before);
    if (step == MakingVolume)
        QTRY_VERIFY(!Running(ReadPid(bin.filePath(QStringLiteral("tool.pid")))));
}

// --list-chapters shows control characters in titles escaped, whatever gave
// the title: a heading, a file name, --title.
void TestCli::listingShowsControlCharactersEscaped() {
    WorkingFolder folder;
    WriteFileBytes(QStringLiteral("n.txt"), "第一章 \x1B]0;PWNED\a\x1B[2J\n正文\n");
    WriteFileBytes(QStringLiteral("a\x1B[31mb.txt"), "x");
    WriteFileBytes(QStringLiteral("c.txt"), "y");
    const Run run = RunMake({"--split", "headings", "--list-chapters", "n.txt", "a\x1B[31mb.txt",
                             "--title", "t\tx\r", "c.txt"});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, QStringLiteral("序号\t标题\t字数\n"
                                     "1\t第一章 \\x1B]0;PWNED\\x07\\x1B[2J\t2\n"
                                     "2\ta\\x1B[31mb\t1\n"
                                     "3\tt\\x09x\\x0D\t1\n"));
    QCOMPARE(run.err, QString());
}

// The longest book name one package takes works for volumes too: each
// volume's name is cut to leave room for its number, and the descriptor and
// the manifest name the same MIDlet.
void TestCli::volumesTakeTheLongestName() {
    WorkingFolder folder;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    const QStringList files = WriteRandomChapters(4);
    const QString name = QString(154, QChar(0x4E66)) + QStringLiteral("nn"); // 464 bytes
    QCOMPARE(name.toUtf8().size(), packagetexts::MaxBookNameBytes());
    const Run run =
        RunMake(QStringList{"--book-name", name, "--file-name", "f", "--max-jar-kb", "64"} + files);
    QCOMPARE(run.status, 0);
    QVERIFY2(run.out.startsWith(QStringLiteral("恭喜您制作了:%1(f)，分成2个包").arg(name)),
             qPrintable(run.out));
    for (int v = 1; v <= 2; ++v) {
        const QString jar = QStringLiteral("f_%1.jar").arg(v);
        const QString jad = QStringLiteral("f_%1.jad").arg(v);
        CheckPair(jar, jad);
        const QString volumeName = packagetexts::VolumeName(name, v, 2);
        QVERIFY(volumeName.endsWith(QStringLiteral("… (%1/2)").arg(v)));
        QVERIFY(ReadFileBytes(jad).contains("MIDlet-Name: " + volumeName.toUtf8() + "\n"));
    }
}

// A chapter refused in the make of a later volume is named by its number in
// the whole book, not in its volume.
void TestCli::volumeRefusalNamesTheChapterInTheBook() {
    WorkingFolder folder;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    BookContent book;
    book.values.bookName = QStringLiteral("b");
    book.values.fileName = QStringLiteral("f");
    book.values.maxJarKb = 64;
    for (const QString& file : WriteRandomChapters(4))
        book.chapters.push_back({file, QString::fromUtf8(ReadFileBytes(file))});
    // Only a book file can bring a NUL into a chapter's text.
    book.chapters.back().text.prepend(QChar(0));
    BookFileFault error;
    QVERIFY2(bookfile::Save(QStringLiteral("b.vellix"), book, &error),
             qPrintable(bookfilewords::Fault(error)));
    const QMap<QString, QByteArray> before = Snapshot(folder.path());
    const Run run = RunMake({"--book", "b.vellix"});
    QCOMPARE(run.status, 1);
    QCOMPARE(run.err,
             QStringLiteral("您在第4个目录“4.txt”文章的第1行有空字符(NUL),请删除后再制作\n"));
    QVERIFY(Snapshot(folder.path()) == before);
}

// Makes into one output folder at the same time take turns: the archive and
// the descriptor always come from the same make.
void TestCli::concurrentMakesKeepPairsWhole() {
    WorkingFolder folder;
    WriteFileBytes(QStringLiteral("t.jar"), m_template);
    WriteFileBytes(QStringLiteral("a.txt"), "text");
    for (int round = 0; round < 3; ++round) {
        std::vector<std::unique_ptr<QProcess>> makes;
        for (const char* name : {"甲", "乙"}) {
            makes.push_back(std::make_unique<QProcess>());
            makes.back()->start(QStringLiteral(VELLIX_MAKE),
                                {"--book-name", QString::fromUtf8(name), "--file-name", "f",
                                 "--template", "t.jar", "a.txt"});
        }
        for (auto& make : makes) {
            QVERIFY(make->waitForFinished(120000));
            QCOMPARE(make->exitCode(), 0);
        }
        CheckPair(QStringLiteral("f.jar"), QStringLiteral("f.jad"));
        QCOMPARE(folder.files(), (QStringList{"a.txt", "f.jad", "f.jar", "t.jar"}));
    }
}

// Volume makes into one output folder at the same time place their whole
// sets in turn: the volumes there always come from one make.
void TestCli::concurrentVolumeMakesNeverMix() {
    WorkingFolder folder;
    MakeTemplateJar(QStringLiteral("t.jar"));
    // Random CJK text hardly deflates: two volumes of 64 KB for each book.
    QRandomGenerator random(7);
    QMap<QString, QStringList> books;
    for (const QString& name : {QStringLiteral("甲"), QStringLiteral("乙")}) {
        for (int f = 1; f <= 4; ++f) {
            QString text;
            for (int i = 0; i < 12000; ++i)
                text += QChar(char16_t(0x4E00 + random.bounded(20000)));
            const QString file = QStringLiteral("%1%2.txt").arg(name).arg(f);
            WriteFileBytes(file, text.toUtf8());
            books[name] << file;
        }
    }
    QDir().mkdir(QStringLiteral("out"));
    for (int round = 0; round < 3; ++round) {
        std::vector<std::unique_ptr<QProcess>> makes;
        for (auto it = books.cbegin(); it != books.cend(); ++it) {
            makes.push_back(std::make_unique<QProcess>());
            makes.back()->start(QStringLiteral(VELLIX_MAKE),
                                QStringList{"--book-name", it.key(), "--file-name", "f",
                                            "--template", "t.jar", "--max-jar-kb", "64",
                                            "--output-dir", "out"} +
                                    it.value());
        }
        for (auto& make : makes) {
            QVERIFY(make->waitForFinished(120000));
            QCOMPARE(make->exitCode(), 0);
        }
        QCOMPARE(QDir(QStringLiteral("out"))
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
                 (QStringList{"f_1.jad", "f_1.jar", "f_2.jad", "f_2.jar"}));
        QString first;
        for (int v = 1; v <= 2; ++v) {
            const QString jar = QStringLiteral("out/f_%1.jar").arg(v);
            CheckPair(jar, QStringLiteral("out/f_%1.jad").arg(v));
            const QString name =
                QString::fromUtf8(ReadFileBytes(QStringLiteral("out/f_%1.jad").arg(v)))
                    .section(QLatin1Char('\n'), 0, 0)
                    .section(QLatin1Char(' '), 1, 1);
            if (v == 1)
                first = name;
            QCOMPARE(name, first);
        }
    }
}

// A make, and a save of a book file, remove what killed runs left under the
// program's working names in their folder: only those names, only what no
// process holds, never anything else.
void TestCli::killedRunsLeftoversRemoved() {
    WorkingFolder folder;
    MakeTemplateJar(QStringLiteral("t.jar"));
    WriteFileBytes(QStringLiteral("a.txt"), "text");
    const QStringList removed{".vellix-make-Ab12Cd", ".vellix-volumes-XyZ789", ".b.vellix.Qw3Er5"};
    const QStringList kept{".vellix-make-held00",    // a killed make's tool still works in it
                           ".vellix-make-young0",    // just made by a running make
                           ".vellix-make-abc",       // not a name of ours
                           ".vellix-volumes-file00", // a file, not a folder
                           ".c.vellix.link00",       // a link
                           "vellix-make-Ab12Cd",     "notes.vellix.Qw3Er5"};
    for (const QString name :
         {".vellix-make-Ab12Cd", ".vellix-volumes-XyZ789", ".vellix-make-held00",
          ".vellix-make-young0", ".vellix-make-abc", "vellix-make-Ab12Cd"}) {
        QVERIFY(QDir().mkpath(name + QStringLiteral("/.vellix-make-Inner1")));
        WriteFileBytes(name + QStringLiteral("/temp.jar"), "left");
    }
    for (const QString name : {".b.vellix.Qw3Er5", ".vellix-volumes-file00", "notes.vellix.Qw3Er5"})
        WriteFileBytes(name, "left");
    WriteFileBytes(QStringLiteral("target"), "the user's");
    QVERIFY(QFile::link(QStringLiteral("target"), QStringLiteral(".c.vellix.link00")));
    WriteFileBytes(QStringLiteral(".vellix-make-held00/.vellix-lock"), "");
    const int held = ::open(".vellix-make-held00/.vellix-lock", O_RDWR | O_CLOEXEC);
    QVERIFY(held >= 0 && ::flock(held, LOCK_EX) == 0);
    const timespec old[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    for (const QString& name : removed + kept) {
        if (name != QLatin1String(".vellix-make-young0"))
            QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(name).constData(), old,
                                AT_SYMLINK_NOFOLLOW) == 0);
    }

    const Run run = RunMake({"--book-name", "书", "--file-name", "f", "--template", "t.jar",
                             "--save-book", "b.vellix", "a.txt"});
    ::close(held);
    QCOMPARE(run.status, 0);
    for (const QString& name : removed)
        QVERIFY2(!QFileInfo::exists(name), qPrintable(name));
    for (const QString& name : kept)
        QVERIFY2(QFileInfo(name).exists() || QFileInfo(name).isSymLink(), qPrintable(name));
    QCOMPARE(ReadFileBytes(QStringLiteral("target")), QByteArray("the user's"));
    QVERIFY(QFile::exists(QStringLiteral("f.jar")) && QFile::exists(QStringLiteral("b.vellix")));
}

// --max-jar-kb cuts the book into volumes and is kept by --save-book; a
// book's own limit is overridden by the option, 0 making one package again.
void TestCli::maxJarKbCutsIntoVolumes() {
    WorkingFolder folder;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    // About 86 KB in all: two volumes of 64 KB.
    const QStringList files = WriteRandomChapters(4);
    QDir().mkdir(QStringLiteral("cut"));
    const Run cut = RunMake(QStringList{"--book-name", "b", "--file-name", "f", "--max-jar-kb",
                                        "64", "--save-book", "b.vellix", "--output-dir", "cut"} +
                            files);
    QCOMPARE(cut.status, 0);
    QVERIFY2(cut.out.startsWith(QStringLiteral("已保存书文件 b.vellix\n恭喜您制作了:b(f)，"
                                               "分成2个包，每个不超过64 KB\n")),
             qPrintable(cut.out));
    QCOMPARE(
        QDir(QStringLiteral("cut"))
            .entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name),
        (QStringList{"f_1.jad", "f_1.jar", "f_2.jad", "f_2.jar"}));
    for (const char* jar : {"cut/f_1.jar", "cut/f_2.jar"})
        QVERIFY2(QFileInfo(QString::fromLatin1(jar)).size() <= 64 * 1024, jar);

    const Run again = RunMake({"--book", "b.vellix"});
    QCOMPARE(again.status, 0);
    QVERIFY(QFile::exists(QStringLiteral("f_2.jar")) && !QFile::exists(QStringLiteral("f.jar")));
    const Run whole = RunMake({"--book", "b.vellix", "--max-jar-kb", "0"});
    QCOMPARE(whole.status, 0);
    std::vector<Chapter> volumes = MadeChapters(QStringLiteral("cut/f_1.jar"));
    const std::vector<Chapter> second = MadeChapters(QStringLiteral("cut/f_2.jar"));
    volumes.insert(volumes.end(), second.begin(), second.end());
    QVERIFY(volumes == MadeChapters(QStringLiteral("f.jar")));
}

// A preset sets the archive limit and, for older phones, refuses a file name
// that is not ASCII, naming the preset; it is kept in the saved book.
void TestCli::phonePresets() {
    WorkingFolder folder;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    const Run list = RunMake({"--list-presets"});
    QCOMPARE(list.status, 0);
    for (const char* key :
         {"custom\t", "nokia-s40\t", "se-s40\t", "nokia-s60\t", "qvga\t", "android\t"})
        QVERIFY2(list.out.contains(QLatin1String(key)), key);
    QVERIFY(list.out.contains(QStringLiteral("诺基亚 S40\t64 KB\t128×160\t文件名只用 ASCII")));

    const QStringList files = WriteRandomChapters(4);
    const Run refused = RunMake(
        QStringList{"--book-name", "b", "--file-name", "书", "--preset", "nokia-s40"} + files);
    QVERIFY(refused.status != 0);
    QVERIFY2((refused.out + refused.err).contains(QStringLiteral("“诺基亚 S40”")),
             qPrintable(refused.out + refused.err));
    QVERIFY(!QFile::exists(QStringLiteral("书.jar")) && !QFile::exists(QStringLiteral("书_1.jar")));

    // About 86 KB: the preset's 64 KB cuts it in two. The random text is
    // mostly outside GB2312, so the phone's font is asked for: the preset's
    // automatic font would carry thousands of glyphs.
    const Run made =
        RunMake(QStringList{"--book-name", "b", "--file-name", "f", "--preset", "Nokia-S40",
                            "--font", "phone", "--save-book", "b.vellix"} +
                files);
    QCOMPARE(made.status, 0);
    QVERIFY(QFile::exists(QStringLiteral("f_2.jar")));
    const Run kept = RunMake({"--book", "b.vellix", "--file-name", "书"});
    QVERIFY(kept.status != 0);
    QVERIFY((kept.out + kept.err).contains(QStringLiteral("“诺基亚 S40”")));
    // 自定义 lifts the rule and keeps the limit; --max-jar-kb still wins over a preset.
    QCOMPARE(RunMake({"--book", "b.vellix", "--file-name", "书", "--preset", "custom"}).status, 0);
    QVERIFY(QFile::exists(QStringLiteral("书_2.jar")));
    QCOMPARE(RunMake({"--book", "b.vellix", "--file-name", "w", "--preset", "se-s40", "--font",
                      "phone", "--max-jar-kb", "0"})
                 .status,
             0);
    QVERIFY(QFile::exists(QStringLiteral("w.jar")));
}

// --reader-language en puts the reader's English words in the package and is
// kept in the saved book; zh takes them out again.
void TestCli::readerLanguage() {
    WorkingFolder folder;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    const QStringList files = WriteRandomChapters(2);
    const Run made = RunMake(QStringList{"--book-name", "b", "--file-name", "f",
                                         "--reader-language", "en", "--save-book", "b.vellix"} +
                             files);
    QVERIFY2(made.status == 0, qPrintable(made.out + made.err));
    QVERIFY(JarEntry(QStringLiteral("f.jar"), QStringLiteral("words")).startsWith("Read\n"));
    QCOMPARE(RunMake({"--book", "b.vellix", "--file-name", "g"}).status, 0);
    QVERIFY(JarEntries(QStringLiteral("g.jar")).contains(QStringLiteral("words")));
    QCOMPARE(RunMake({"--book", "b.vellix", "--file-name", "h", "--reader-language", "zh"}).status,
             0);
    QVERIFY(!JarEntries(QStringLiteral("h.jar")).contains(QStringLiteral("words")));
    // Nothing of the make is left beside the packages.
    QCOMPARE(QDir().entryList({QStringLiteral("words")}, QDir::Files | QDir::Hidden),
             QStringList());
}

// Without a jar tool a make told to use jar names --archive-tool builtin,
// which makes the book without Java; a novel whose table of contents the
// reader cannot hold whole is made as one package without a limit, and in
// volumes with one.
void TestCli::archiveToolAndLongNovel() {
    WorkingFolder folder;
    WriteFileBytes(QStringLiteral("t.jar"), m_template);
    QString novel;
    for (int i = 1; i <= 3062; ++i)
        novel += QStringLiteral("第%1章 一个不太短的标题\n正文，正文。\n").arg(i);
    WriteFileBytes(QStringLiteral("novel.txt"), novel.toUtf8());
    QDir().mkdir(QStringLiteral("empty"));
    QProcessEnvironment noJava = QProcessEnvironment::systemEnvironment();
    noJava.insert(QStringLiteral("PATH"), folder.filePath(QStringLiteral("empty")));
    const QStringList book{"--book-name", "书",    "--file-name", "f",
                           "--template",  "t.jar", "--split",     "headings"};

    const Run noJar = RunMake(
        book + QStringList{"--archive-tool", "jar", "novel.txt", "--max-jar-kb", "8000"}, noJava);
    QCOMPARE(noJar.status, 1);
    QVERIFY2(noJar.err.contains(QStringLiteral("'jar' 不是内部或外部命令")), qPrintable(noJar.err));
    QVERIFY2(noJar.err.endsWith(QStringLiteral("--archive-tool builtin 改用内置的打包程序"
                                               "(不需要 Java)\n")),
             qPrintable(noJar.err));

    // Without a limit: one package, its contents in groups.
    const Run whole = RunMake(book + QStringList{"--archive-tool", "builtin", "novel.txt"}, noJava);
    QVERIFY2(whole.status == 0, qPrintable(whole.err));
    QCOMPARE(folder.files(), (QStringList{"f.jad", "f.jar", "novel.txt", "t.jar"}));
    QFile::remove(QStringLiteral("f.jad"));
    QFile::remove(QStringLiteral("f.jar"));

    const Run volumes = RunMake(
        book + QStringList{"--archive-tool", "builtin", "--max-jar-kb", "8000", "novel.txt"},
        noJava);
    QVERIFY2(volumes.status == 0, qPrintable(volumes.err));
    QCOMPARE(folder.files(),
             (QStringList{"f_1.jad", "f_1.jar", "f_2.jad", "f_2.jar", "novel.txt", "t.jar"}));
}

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
