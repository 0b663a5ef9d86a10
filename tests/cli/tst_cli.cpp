// vellix-make as a user runs it: options, input encodings, messages and exit
// status, and what it leaves in the folders.
#include "ChapterInput.h"
#include "CodePage.h"
#include "TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <csignal>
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

QByteArray Element(const QByteArray& content) {
    return QByteArray(1, char(content.size() >> 8)) + char(content.size() & 0xFF) + content;
}

// Everything under a folder: each file's bytes, each folder as "<folder>".
QMap<QString, QByteArray> Snapshot(const QString& root) {
    QMap<QString, QByteArray> all;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        all.insert(QDir(root).relativeFilePath(path),
                   it.fileInfo().isDir() ? QByteArray("<folder>") : ReadFileBytes(path));
    }
    return all;
}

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

} // namespace

class TestCli : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void makesBookFromFiles();
    void inputEncodings_data();
    void inputEncodings();
    void usageErrors_data();
    void usageErrors();
    void help();
    void missingTemplate();
    void refusedMakeKeepsEarlierPackage();
    void bookWithoutChapters();
    void hostileCases_data();
    void hostileCases();
    void interrupted_data();
    void interrupted();
    void concurrentMakesKeepPairsWhole();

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
    QCOMPARE(run.out, QStringLiteral("恭喜您制作了:书(shu)\n"));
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

void TestCli::inputEncodings_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("encoding");
    QTest::addColumn<QString>("text");
    const QString text = QStringLiteral("中文 \U0002000B\n二");
    const QByteArray utf16le = Utf16Le(text);
    QByteArray utf16be;
    for (int i = 0; i < utf16le.size(); i += 2)
        utf16be += utf16le.mid(i + 1, 1) + utf16le.mid(i, 1);
    QTest::newRow("UTF-8") << text.toUtf8() << QByteArray() << text;
    QTest::newRow("UTF-8 with BOM") << "\xEF\xBB\xBF" + text.toUtf8() << QByteArray() << text;
    QTest::newRow("UTF-16LE with BOM") << "\xFF\xFE" + utf16le << QByteArray() << text;
    QTest::newRow("UTF-16BE with BOM") << "\xFE\xFF" + utf16be << QByteArray() << text;
    QTest::newRow("GB18030 without BOM") << codepage::ToAnsi(text) << QByteArray() << text;
    QTest::newRow("named BIG5") << QByteArray("\xA4\xA4\xA4\xE5") << QByteArray("BIG5")
                                << QStringLiteral("中文");
    QTest::newRow("named overrides detection")
        << QByteArray("\xC3\xA9") << QByteArray("ISO-8859-1") << QStringLiteral("Ã©");
    QTest::newRow("invalid in named encoding")
        << QByteArray("\xFF\xFF\xFF") << QByteArray("UTF-8") << QString();
    // Forms that look like UTF-8 but are not.
    QTest::newRow("overlong slash") << QByteArray("a\xC0\xAF") << QByteArray("UTF-8") << QString();
    QTest::newRow("encoded surrogate")
        << QByteArray("a\xED\xA0\x80") << QByteArray("UTF-8") << QString();
    QTest::newRow("beyond U+10FFFF")
        << QByteArray("a\xF4\x90\x80\x80") << QByteArray("UTF-8") << QString();
    QTest::newRow("cut short") << QByteArray("a\xE4\xB8") << QByteArray("UTF-8") << QString();
}

void TestCli::inputEncodings() {
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, encoding);
    QFETCH(QString, text);
    const auto decoded = DecodeChapterInput(bytes, encoding);
    QCOMPARE(decoded.has_value(), !text.isEmpty());
    if (decoded)
        QCOMPARE(*decoded, text);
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
}

void TestCli::usageErrors() {
    QFETCH(QStringList, arguments);
    WorkingFolder folder;
    const Run run = RunMake(arguments);
    QCOMPARE(run.status, 2);
    QVERIFY(run.err.contains(QStringLiteral("用法: vellix-make")));
    QCOMPARE(folder.files(), QStringList());
}

void TestCli::help() {
    const Run run = RunMake({"--help"});
    QCOMPARE(run.status, 0);
    QVERIFY(run.out.startsWith(QStringLiteral("用法: vellix-make --book-name NAME")));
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
    const Run run =
        RunMake({"--book-name", "b", "--file-name", "f", "--template", "t.jar", "big.txt"});
    QCOMPARE(run.status, 1);
    QCOMPARE(run.out, QString());
    QCOMPARE(run.err,
             QStringLiteral("您在0目录文章字数太多(共200001 byte,>200kb),请缩短字数再制作\n"));
    QCOMPARE(folder.files(), (QStringList{"big.txt", "f.jad", "f.jar", "t.jar"}));
    QCOMPARE(ReadFileBytes(QStringLiteral("f.jar")), QByteArray("earlier"));
    QCOMPARE(QDir().entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());

    const Run comma = RunMake({"--book-name", "a,b", "--file-name", "f", "--template", "t.jar"});
    QCOMPARE(comma.status, 1);
    QCOMPARE(comma.err, QStringLiteral("书名不能含有逗号或控制字符，请重设\n"));
}

void TestCli::bookWithoutChapters() {
    WorkingFolder folder;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    const Run run = RunMake({"--book-name", "b", "--file-name", "f"});
    QCOMPARE(run.status, 0);
    QCOMPARE(JarEntry(QStringLiteral("f.jar"), QStringLiteral("index")),
             QByteArray::fromHex("000130") + Element("b") + Element("1") +
                 Element("0,44," + QStringLiteral("站长提示").toUtf8()) + Element(""));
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
    QTest::newRow("UTF-16 without a mark")
        << QStringList{"a.txt"} << QVariantMap{{"a.txt", Utf16Le(QStringLiteral("Hello world"))}}
        << QByteArray() << QStringList() << 1
        << QStringLiteral("a.txt 的第1行有空字符(NUL)，它也许不是 UTF-8 文本，请用 --encoding "
                          "指明它的编码");
    QTest::newRow("NUL in the second line")
        << QStringList{"a.txt"} << QVariantMap{{"a.txt", QByteArray("one\ntw\0o\n", 9)}}
        << QByteArray() << QStringList() << 1 << QStringLiteral("a.txt 的第2行有空字符(NUL)");
    QTest::newRow("bad UTF-16 after its mark")
        << QStringList{"a.txt"} << QVariantMap{{"a.txt", QByteArray("\xFF\xFE\x41\x00\x00\xD8", 6)}}
        << QByteArray() << QStringList() << 1 << QStringLiteral("a.txt 不是有效的 UTF-16LE 文本");
    QTest::newRow("bad UTF-8 after its mark")
        << QStringList{"a.txt"} << QVariantMap{{"a.txt", QByteArray("\xEF\xBB\xBF\x41\xFF")}}
        << QByteArray() << QStringList() << 1 << QStringLiteral("a.txt 不是有效的 UTF-8 文本");
    QTest::newRow("a chapter without end")
        << QStringList{"/dev/zero"} << QVariantMap() << QByteArray() << QStringList() << 1
        << QStringLiteral("您在0目录文章字数太多(共超过200000 byte,>200kb),请缩短字数再制作");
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
        << chapter << QByteArray() << QStringList() << 1 << QStringLiteral("目录太大:3个目录");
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
    QTest::newRow("descriptor that cannot be replaced")
        << QStringList{"--file-name", "g", "a.txt"}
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

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
