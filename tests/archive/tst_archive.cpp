// The built-in archive writer beside the real jar tool: the same entries in
// the same order, the same merged manifest, archives that libzip, unzip and
// jar read, the template's compressed data kept as it is, no data
// descriptors, extra fields or zip64 records, and the same bytes for the same
// book.
#include "ArchiveWriter.h"
#include "BookValues.h"
#include "Interrupt.h"
#include "JarManifest.h"
#include "MakeRefused.h"
#include "MakeTold.h"
#include "TestSupport.h"
#include "VolumeMake.h"
#include "ZipArchive.h"

#include <QDateTime>
#include <QDir>
#include <QProcess>
#include <QTest>

#include <csignal>
#include <optional>
#include <zip.h>

namespace {

struct Run {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

Run RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    Run run;
    if (process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit)
        run.status = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// A template made by the jar tool from a manifest (none: no manifest) and a
// few entries, one of them stored. With `rawName`, the manifest is an entry
// of that name holding the bytes as they are (the tool reads no manifest).
void MakeTemplate(const QString& path, const QByteArray& manifest,
                  const QString& rawName = QString()) {
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("com/pelmo/ebook"));
    WriteFileBytes(dir.filePath(QStringLiteral("com/pelmo/ebook/FormBook.class")),
                   QByteArray(3000, 'c') + "\xCA\xFE\xBA\xBE fake class");
    WriteFileBytes(dir.filePath(QStringLiteral("ebook.png")), QByteArray("\x89PNG fake icon"));
    const bool read = !manifest.isNull() && rawName.isEmpty();
    QStringList arguments{read ? "cfm" : "cfM", QFileInfo(path).absoluteFilePath()};
    if (read) {
        WriteFileBytes(dir.filePath(QStringLiteral("m.mf")), manifest);
        arguments << QStringLiteral("m.mf");
    } else if (!rawName.isEmpty()) {
        QDir(dir.path()).mkpath(QFileInfo(rawName).path());
        WriteFileBytes(dir.filePath(rawName), manifest);
        arguments << rawName;
    }
    arguments << QStringLiteral("com") << QStringLiteral("ebook.png");
    QProcess jar;
    jar.setWorkingDirectory(dir.path());
    jar.start(QStringLiteral("jar"), arguments);
    QVERIFY(jar.waitForFinished(120000) && jar.exitCode() == 0);
}

QByteArray Entry(const QString& jar, const QByteArray& name) {
    CZipArchive archive;
    if (!archive.Open(jar, nullptr))
        return QByteArray();
    return archive.Read(name, 1 << 24).value_or(QByteArray());
}

// An entry's data as the archive stores it, how, and its time.
struct Stored {
    QByteArray data;
    zip_uint16_t method = 0;
    time_t time = 0;
};

Stored StoredEntry(const QString& jar, const QByteArray& name) {
    Stored stored;
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(jar).constData(), ZIP_RDONLY, &code);
    if (!archive)
        return stored;
    zip_stat_t stat;
    if (zip_stat(archive, name.constData(), 0, &stat) == 0) {
        stored.method = stat.comp_method;
        stored.time = stat.mtime;
        zip_file_t* file = zip_fopen(archive, name.constData(), ZIP_FL_COMPRESSED);
        stored.data.resize(qsizetype(stat.comp_size));
        if (file) {
            zip_fread(file, stored.data.data(), stat.comp_size);
            zip_fclose(file);
        }
    }
    zip_discard(archive);
    return stored;
}

// What the archive's local headers say, entry by entry, read from its bytes:
// "name flags extra method date time"; a data descriptor (flag 8), an extra
// field or a zip64 record shows here.
QStringList LocalHeaders(const QByteArray& bytes) {
    auto u16 = [&](qsizetype at) { return int(uchar(bytes[at]) | uchar(bytes[at + 1]) << 8); };
    auto u32 = [&](qsizetype at) { return qint64(u16(at)) | qint64(u16(at + 2)) << 16; };
    QStringList headers;
    qsizetype at = 0;
    while (bytes.mid(at, 4) == QByteArray("PK\x03\x04", 4)) {
        const int nameLength = u16(at + 26);
        const int extra = u16(at + 28);
        headers << QStringLiteral("%1 flags=%2 extra=%3 method=%4 date=%5 time=%6")
                       .arg(QString::fromUtf8(bytes.mid(at + 30, nameLength)))
                       .arg(u16(at + 6))
                       .arg(extra)
                       .arg(u16(at + 8))
                       .arg(u16(at + 12))
                       .arg(u16(at + 10));
        at += 30 + nameLength + extra + u32(at + 18);
    }
    if (bytes.mid(at, 4) != QByteArray("PK\x01\x02", 4))
        headers << QStringLiteral("no central directory after the entries");
    if (bytes.contains(QByteArray("PK\x06\x06", 4)))
        headers << QStringLiteral("zip64 end record");
    return headers;
}

// The make's entry files in the current folder, and its manifest.
const QByteArray kManifest = "Manifest-Version: 1.1\n"
                             "MIDlet-Name: 书名\n"
                             "MIDlet-1: " +
                             QStringLiteral("很长的书名").repeated(12).toUtf8() +
                             ",ebook.png , com.pelmo.ebook.FormBook\n"
                             "MIDlet-Vendor: pelmo(http://www.example.com)\n";
const QStringList kFiles{"index", "0", "1"};

void WriteEntryFiles() {
    WriteFileBytes(QStringLiteral("index"), QByteArray("\x00\x01"
                                                       "0",
                                                       3) +
                                                "the index");
    WriteFileBytes(QStringLiteral("0"), Utf16Le(QStringLiteral("第一章的正文。").repeated(2000)));
    WriteFileBytes(QStringLiteral("1"), QByteArray());
    WriteFileBytes(QStringLiteral("MANIFEST.MF"), kManifest);
}

BookValues Names() {
    return ShuValues(QStringLiteral("简介"));
}

// Five chapters of text that deflates little, about 3 KB each.
std::vector<Chapter> Book() {
    std::vector<Chapter> book;
    for (int i = 0; i < 5; ++i) {
        QString text;
        for (int c = 0; c < 1500; ++c)
            text += c % 50 == 49 ? QChar(u'\n') : QChar(0x4E00 + (c * 7919 + i * 104729) % 20000);
        book.push_back({QStringLiteral("第%1章").arg(i + 1), text});
    }
    return book;
}

class EnvironmentValue {
public:
    EnvironmentValue(const char* name, const QByteArray& value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name)) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~EnvironmentValue() {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

} // namespace

class TestArchive : public QObject {
    Q_OBJECT

private slots:
    void sameArchiveAsJar_data();
    void sameArchiveAsJar();
    void sameBookSameBytes();
    void entryTimes_data();
    void entryTimes();
    void refusals_data();
    void refusals();
    void signalLeavesArchiveAsItWas();
    void withoutJar();
    void automaticTool_data();
    void automaticTool();
};

void TestArchive::sameArchiveAsJar_data() {
    QTest::addColumn<QByteArray>("templateManifest"); // null: none
    QTest::addColumn<QString>("rawName");             // empty: the jar tool wrote the manifest
    const QString raw = QStringLiteral("META-INF/MANIFEST.MF");
    QTest::newRow("the reader's template") << QByteArray("Manifest-Version: 1.0\n"
                                                         "MIDlet-1: Template,ebook.png , x.Y\n"
                                                         "MIDlet-Name: Template\n")
                                           << QString();
    QTest::newRow("other spelling, long lines, a section")
        << QByteArray("manifest-version: 1.0\r\nmidlet-name: Old\r\nX-Long: ") +
               QByteArray(150, 'x') +
               "\r\nMIDlet-Vendor: old\r\n\r\nName: ebook.png\r\nX-Kind: icon\r\n"
        << QString();
    QTest::newRow("no manifest") << QByteArray() << QString();
    // Each ill-formed sequence is one U+FFFD as the JDK takes it, also
    // where a continuation line cuts a character.
    QTest::newRow("ill-formed UTF-8") << QByteArray("Manifest-Version: 1.0\r\nCreated-By: t\r\n"
                                                    "X-A: a\xFF"
                                                    "b\xE4\xB8"
                                                    "c\xC0\x80"
                                                    "d\xED\xA0\x80"
                                                    "e\r\n"
                                                    "X-B: \xF4\x90\x80\x80"
                                                    "f\xF0\x9F\x98"
                                                    "g\x80"
                                                    "h\xE4\xB8\xE4\xB8\xAD\r\n"
                                                    "X-C: \xE4\r\n \xB8\xAD\xC3\r\n\r\n"
                                                    "Name: \xE4\xB8"
                                                    "a\r\nX-D: 1\r\n")
                                      << raw;
    QTest::newRow("a section named twice")
        << QByteArray("Manifest-Version: 1.0\r\nCreated-By: t\r\n\r\nName: a\r\nX-A: 1\r\n\r\n"
                      "Name: b\r\nX-B: 2\r\n\r\nName: a\r\nX-C: 3\r\nx-a: 4\r\n")
        << raw;
    QTest::newRow("an attribute named twice")
        << QByteArray("Manifest-Version: 1.0\r\nCreated-By: t\r\nX-A: 1\r\nX-B: 2\r\nx-a: 3\r\n")
        << raw;
    QTest::newRow("manifest named in lower case")
        << QByteArray("Manifest-Version: 1.0\r\nCreated-By: t\r\nMIDlet-Vendor: old\r\n")
        << QStringLiteral("meta-inf/manifest.mf");
}

// The built-in writer and "jar ufm" over the same template and files: the
// same entries in the same order, each with the same bytes; the manifest
// attribute by attribute (jar names itself in Created-By when the template
// has none), and byte for byte otherwise; the template's entries keep their
// compressed data and stored entries stay stored.
void TestArchive::sameArchiveAsJar() {
    QFETCH(QByteArray, templateManifest);
    QFETCH(QString, rawName);
    WorkingFolder folder;
    MakeTemplate(QStringLiteral("template.jar"), templateManifest, rawName);
    WriteEntryFiles();
    QFile::copy(QStringLiteral("template.jar"), QStringLiteral("jar.jar"));
    QFile::copy(QStringLiteral("template.jar"), QStringLiteral("builtin.jar"));
    const Run jar =
        RunTool(QStringLiteral("jar"), QStringList{"ufm", "jar.jar", "MANIFEST.MF"} + kFiles);
    QVERIFY2(jar.status == 0, jar.err.constData());
    QVERIFY(!archivewriter::Update(QStringLiteral("builtin.jar"), kManifest, kFiles));

    const QStringList names = JarEntries(QStringLiteral("jar.jar"));
    QCOMPARE(JarEntries(QStringLiteral("builtin.jar")), names);
    for (const QString& name : names) {
        if (name == QLatin1String("META-INF/MANIFEST.MF"))
            continue;
        QCOMPARE(Entry(QStringLiteral("builtin.jar"), name.toUtf8()),
                 Entry(QStringLiteral("jar.jar"), name.toUtf8()));
    }

    const QByteArray byJar = Entry(QStringLiteral("jar.jar"), "META-INF/MANIFEST.MF");
    const QByteArray builtin = Entry(QStringLiteral("builtin.jar"), "META-INF/MANIFEST.MF");
    QString error;
    jarmanifest::Fault fault;
    const auto expected = jarmanifest::Parse(byJar, &fault);
    const auto made = jarmanifest::Parse(builtin, &fault);
    QVERIFY(expected && made);
    QCOMPARE(made->main.size(), expected->main.size());
    for (qsizetype a = 0; a < expected->main.size(); ++a) {
        const auto& [name, value] = expected->main[a];
        QCOMPARE(made->main[a].first, name);
        if (name == "Created-By" && templateManifest.isNull())
            QCOMPARE(made->main[a].second, QByteArray("Vellix"));
        else
            QCOMPARE(made->main[a].second, value);
    }
    QCOMPARE(made->sections, expected->sections);
    if (!templateManifest.isNull())
        QCOMPARE(builtin, byJar);
    for (const QByteArray& line : builtin.split('\n'))
        QVERIFY2(line.size() <= 73, line.constData()); // 72 bytes and the '\r'

    for (const QByteArray name : {"com/pelmo/ebook/FormBook.class", "com/", "ebook.png"}) {
        const Stored before = StoredEntry(QStringLiteral("template.jar"), name);
        const Stored after = StoredEntry(QStringLiteral("builtin.jar"), name);
        QCOMPARE(after.method, before.method);
        QCOMPARE(after.data, before.data);
    }
    for (const QString& header : LocalHeaders(ReadFileBytes(QStringLiteral("builtin.jar"))))
        QVERIFY2(header.contains(QLatin1String(" flags=0 extra=0 ")), qPrintable(header));
    for (const QString& name : kFiles)
        QCOMPARE(StoredEntry(QStringLiteral("builtin.jar"), name.toUtf8()).method,
                 zip_uint16_t(ZIP_CM_DEFLATE));

    const Run unzip = RunTool(QStringLiteral("unzip"), {"-t", "builtin.jar"});
    QVERIFY2(unzip.status == 0, unzip.out.constData());
    CZipArchive archive;
    QVERIFY(archive.Open(QStringLiteral("builtin.jar"), &error));
}

// Two makes of one book, into two folders and through volumes, give the
// same bytes.
void TestArchive::sameBookSameBytes() {
    WorkingFolder folder;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    CMakeChoices choices;
    choices.archiveTool = ArchiveTool::Builtin;
    MessageRecorder messages;
    for (const QString name : {"a", "b"}) {
        const QString out = folder.filePath(name);
        QDir().mkpath(out + QStringLiteral("/volumes"));
        QVERIFY2(
            Told(MakeBookInFolder(Names(), Book(), QStringLiteral("ebook.jar"), out, 0, {}, choices)),
            qPrintable(messages.texts().join('\n')));
        QVERIFY2(Told(MakeBookInFolder(Names(), Book(), QStringLiteral("ebook.jar"),
                                  out + QStringLiteral("/volumes"), 8, {}, choices)),
                 qPrintable(messages.texts().join('\n')));
    }
    const QStringList volumes = QDir(QStringLiteral("a/volumes")).entryList(QDir::Files);
    QVERIFY2(volumes.size() >= 6, qPrintable(volumes.join(' ')));
    for (const QString& name : QStringList{"shu.jar", "shu.jad"} + volumes) {
        const QString path = volumes.contains(name) ? QStringLiteral("volumes/") + name : name;
        QVERIFY(QFileInfo::exists(QStringLiteral("a/") + path));
        QVERIFY2(ReadFileBytes(QStringLiteral("a/") + path) ==
                     ReadFileBytes(QStringLiteral("b/") + path),
                 qPrintable(path));
    }
    QVERIFY(MadeChapters(QStringLiteral("a/shu.jar")) == Book());
}

void TestArchive::entryTimes_data() {
    QTest::addColumn<QByteArray>("epoch"); // null: unset
    QTest::addColumn<int>("date");         // DOS date and time of the new entries
    QTest::addColumn<int>("time");
    QTest::newRow("unset: 1980-01-01 00:00") << QByteArray() << (1 << 5 | 1) << 0;
    // 2023-11-14 22:13:20 UTC
    QTest::newRow("SOURCE_DATE_EPOCH, in UTC")
        << QByteArray("1700000000") << (43 << 9 | 11 << 5 | 14) << (22 << 11 | 13 << 5 | 10);
    QTest::newRow("before 1980: the earliest") << QByteArray("0") << (1 << 5 | 1) << 0;
}

// The entries the writer adds carry the fixed time; the template's keep
// theirs.
void TestArchive::entryTimes() {
    QFETCH(QByteArray, epoch);
    QFETCH(int, date);
    QFETCH(int, time);
    WorkingFolder folder;
    EnvironmentValue zone("TZ", "Asia/Shanghai");
    EnvironmentValue sourceDate("SOURCE_DATE_EPOCH", epoch);
    MakeTemplate(QStringLiteral("template.jar"), "Manifest-Version: 1.0\n");
    WriteEntryFiles();
    QFile::copy(QStringLiteral("template.jar"), QStringLiteral("builtin.jar"));
    QVERIFY(!archivewriter::Update(QStringLiteral("builtin.jar"), kManifest, kFiles));
    const QString fixed = QStringLiteral(" date=%1 time=%2").arg(date).arg(time);
    for (const QString& header : LocalHeaders(ReadFileBytes(QStringLiteral("builtin.jar")))) {
        const QString name = header.section(QLatin1Char(' '), 0, 0);
        if (kFiles.contains(name) || name == QLatin1String("META-INF/MANIFEST.MF")) {
            QVERIFY2(header.endsWith(fixed), qPrintable(header));
        } else {
            QCOMPARE(StoredEntry(QStringLiteral("builtin.jar"), name.toUtf8()).time,
                     StoredEntry(QStringLiteral("template.jar"), name.toUtf8()).time);
        }
    }
}

void TestArchive::refusals_data() {
    using Kind = archivewriter::Failure::Kind;
    const QByteArray kManifestOnly("Manifest-Version: 1.0\n");
    QTest::addColumn<QByteArray>("epoch");
    QTest::addColumn<QByteArray>("templateBytes"); // null: a template with `manifest`
    QTest::addColumn<QByteArray>("manifest");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<int>("manifestLine");
    QTest::newRow("SOURCE_DATE_EPOCH not a number")
        << QByteArray("yesterday") << QByteArray() << kManifestOnly << kFiles
        << Kind::BadSourceDateEpoch
        << QString() << QStringLiteral("yesterday") << 0;
    QTest::newRow("an entry file missing")
        << QByteArray() << QByteArray() << kManifestOnly << QStringList{"index", "7"}
        << Kind::EntryUnreadable
        << QStringLiteral("7") << QStringLiteral("No such file or directory") << 0;
    QTest::newRow("not an archive")
        << QByteArray() << QByteArray("not a zip") << kManifestOnly << kFiles
        << Kind::ArchiveUnwritable << QString() << QStringLiteral("Not a zip archive") << 0;
    QTest::newRow("a manifest line the jar tool refuses")
        << QByteArray() << QByteArray() << QByteArray("Manifest-Version: 1.0\nno colon here\n")
        << kFiles << Kind::ManifestFaulty << QString() << QString() << 2;
}

// What the writer cannot do it says, and leaves the archive as it was.
void TestArchive::refusals() {
    QFETCH(QByteArray, epoch);
    QFETCH(QByteArray, templateBytes);
    QFETCH(QByteArray, manifest);
    QFETCH(QStringList, files);
    QFETCH(archivewriter::Failure::Kind, kind);
    QFETCH(QString, entry);
    QFETCH(QString, reason);
    QFETCH(int, manifestLine);
    WorkingFolder folder;
    EnvironmentValue sourceDate("SOURCE_DATE_EPOCH", epoch);
    // The manifest as an entry of its own: the jar tool would refuse a bad one.
    if (templateBytes.isNull())
        MakeTemplate(QStringLiteral("builtin.jar"), manifest, QStringLiteral("META-INF/MANIFEST.MF"));
    else
        WriteFileBytes(QStringLiteral("builtin.jar"), templateBytes);
    WriteEntryFiles();
    const QByteArray before = ReadFileBytes(QStringLiteral("builtin.jar"));
    const archivewriter::Failure failure =
        archivewriter::Update(QStringLiteral("builtin.jar"), kManifest, files);
    QCOMPARE(failure.kind, kind);
    QCOMPARE(failure.entry, entry);
    QCOMPARE(failure.reason, reason);
    QCOMPARE(failure.manifest.line, manifestLine);
    QCOMPARE(ReadFileBytes(QStringLiteral("builtin.jar")), before);
    QCOMPARE(folder.files(), (QStringList{"0", "1", "MANIFEST.MF", "builtin.jar", "index"}));
}

// A signal noted while the writer works stops it: the archive stays as it
// was and the make learns of it (MakeInterrupted).
void TestArchive::signalLeavesArchiveAsItWas() {
    WorkingFolder folder;
    MakeTemplate(QStringLiteral("builtin.jar"), "Manifest-Version: 1.0\n");
    WriteEntryFiles();
    const QByteArray before = ReadFileBytes(QStringLiteral("builtin.jar"));
    CInterruptGuard guard;
    std::raise(SIGTERM);
    QCOMPARE(InterruptSignal(), int(SIGTERM));
    QVERIFY_THROWS_EXCEPTION(
        MakeInterrupted, archivewriter::Update(QStringLiteral("builtin.jar"), kManifest, kFiles));
    QCOMPARE(ReadFileBytes(QStringLiteral("builtin.jar")), before);
    QCOMPARE(folder.files(), (QStringList{"0", "1", "MANIFEST.MF", "builtin.jar", "index"}));
}

// Without a jar tool the make with jar fails with its message and where to
// choose the built-in writer; the built-in writer makes the book.
void TestArchive::withoutJar() {
    WorkingFolder folder;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    QDir().mkdir(QStringLiteral("empty"));
    EnvironmentValue path("PATH", QFile::encodeName(folder.filePath(QStringLiteral("empty"))));
    CMakeChoices choices;
    MessageRecorder messages;
    const MakeOutcome failed =
        MakeBookInFolder(Names(), Book(), QStringLiteral("ebook.jar"), folder.path(), 0, {}, choices);
    QCOMPARE(failed.kind, MakeOutcome::Kind::ToolFailed);
    QVERIFY(failed.toolMissing);
    QVERIFY(!Told(failed, AdviceFor::CommandLine));
    QCOMPARE(messages.texts().size(), 1);
    const QString failure = messages.texts().front();
    QVERIFY2(failure.startsWith(QStringLiteral("您此次制作不成功:path=.\\;%classpath%\njar ufmv "
                                               "temp.jar MANIFEST.MF index 0 1 2 3 4 5\n'jar' ")),
             qPrintable(failure));
    QVERIFY2(failure.endsWith(QStringLiteral(
                 "\n没有 JDK 时可以用 --archive-tool builtin 改用内置的打包程序(不需要 Java)")),
             qPrintable(failure));
    QCOMPARE(folder.files(), (QStringList{"ebook.jar"}));

    choices.archiveTool = ArchiveTool::Builtin;
    QVERIFY(Told(MakeBookInFolder(Names(), Book(), QStringLiteral("ebook.jar"), folder.path(), 0, {},
                             choices)));
    QCOMPARE(folder.files(), (QStringList{"ebook.jar", "shu.jad", "shu.jar"}));
}

void TestArchive::automaticTool_data() {
    QTest::addColumn<ArchiveTool>("tool");
    QTest::addColumn<int>("limitKb");
    QTest::addColumn<bool>("jarInstalled");
    QTest::addColumn<bool>("builtinWrote");
    QTest::newRow("自动, one package: jar") << ArchiveTool::Auto << 0 << true << false;
    QTest::newRow("自动, volumes: built-in") << ArchiveTool::Auto << 64 << true << true;
    QTest::newRow("自动, no jar: built-in, said") << ArchiveTool::Auto << 0 << false << true;
    QTest::newRow("jar chosen, volumes: jar") << ArchiveTool::Jar << 64 << true << false;
    QTest::newRow("built-in chosen, one package") << ArchiveTool::Builtin << 0 << true << true;
}

// 自动 makes one package with jar as always, volumes with the built-in
// writer (one JVM a volume is slow), and one package with the built-in
// writer too where no jar is installed, which the make then says; a tool
// chosen by name is used whatever the make.
void TestArchive::automaticTool() {
    QFETCH(ArchiveTool, tool);
    QFETCH(int, limitKb);
    QFETCH(bool, jarInstalled);
    QFETCH(bool, builtinWrote);
    WorkingFolder folder;
    EnvironmentValue sourceDate("SOURCE_DATE_EPOCH", QByteArray());
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    QDir().mkdir(QStringLiteral("empty"));
    std::optional<EnvironmentValue> path;
    if (!jarInstalled)
        path.emplace("PATH", QFile::encodeName(folder.filePath(QStringLiteral("empty"))));
    CMakeChoices choices;
    choices.archiveTool = tool;
    const MakeOutcome made = MakeBookInFolder(Names(), Book(), QStringLiteral("ebook.jar"),
                                              folder.path(), limitKb, {}, choices);
    QVERIFY(made.IsMade());
    QCOMPARE(made.builtinForMissingJar, !jarInstalled);
    // jar dates the entries it adds now; the built-in writer, without
    // SOURCE_DATE_EPOCH, at 1980-01-01.
    const time_t added = StoredEntry(folder.filePath(QStringLiteral("shu.jar")), "index").time;
    QCOMPARE(QDateTime::fromSecsSinceEpoch(added).date().year() == 1980, builtinWrote);
    MessageRecorder messages;
    Told(made);
    QCOMPARE(messages.texts().front().endsWith(
                 QStringLiteral("\n没有找到 JDK 的 jar 工具，这次用内置的打包程序制作")),
             !jarInstalled);
}

QTEST_GUILESS_MAIN(TestArchive)
#include "tst_archive.moc"
