/*
 * Support for tests that need real files, real packages and captured output. The recorders and the
 * working folder replace process-wide state when constructed and put it back when destroyed, so
 * they nest only if destroyed in reverse order. Packages are built and read by running the
 * external jar tool, and the chapters of a finished package are decoded from its index and
 * numbered entries. The random texts depend on nothing but their arguments, so a failing case can
 * be repeated.
 */
#include "TestSupport.h"

#include "Trace.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>

#include <unistd.h>

WorkingFolder::WorkingFolder() : m_previous(QDir::currentPath()) {
    QDir::setCurrent(m_dir.path());
}

WorkingFolder::~WorkingFolder() {
    // This body runs before the members are destroyed, so the process has already left the folder
    // when m_dir goes.
    QDir::setCurrent(m_previous);
}

QStringList WorkingFolder::files() const {
    return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// The handler captures this, so the recorder must stay where it was built for as long as the
// handler is installed.
MessageRecorder::MessageRecorder()
    : m_previous(SetMessageHandler([this](const UserMessage& m) { messages.push_back(m); })) {}

MessageRecorder::~MessageRecorder() {
    SetMessageHandler(std::move(m_previous));
}

QStringList MessageRecorder::texts() const {
    QStringList list;
    for (const UserMessage& m : messages)
        list << m.text;
    return list;
}

TraceRecorder::TraceRecorder()
    : m_previous(SetTraceHandler([this](const QString& line) { lines << line; })) {}

TraceRecorder::~TraceRecorder() {
    SetTraceHandler(std::move(m_previous));
}

QByteArray ReadFileBytes(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads the same as an empty one; where the difference matters,
    // check that it exists.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

void WriteFileBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A failed check returns from this helper only; the calling test runs on, though it is marked
    // as failed.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

namespace {
QByteArray RunJar(const QStringList& arguments, const QString& workDir = QString()) {
    QProcess jar;
    if (!workDir.isEmpty())
        jar.setWorkingDirectory(workDir);
    jar.start(QStringLiteral("jar"), arguments);
    // Failure to start, a two-minute timeout and a nonzero exit only give a warning; the caller
    // then gets whatever output there was, perhaps none.
    if (!jar.waitForFinished(120000) || jar.exitCode() != 0)
        qWarning() << "jar" << arguments << "failed:" << jar.readAllStandardError();
    return jar.readAllStandardOutput();
}
} // namespace

void MakeTemplateJar(const QString& path, bool withReader) {
    QTemporaryDir dir;
    WriteFileBytes(dir.filePath(QStringLiteral("ebook.png")), QByteArray("\x89PNG fake icon"));
    WriteFileBytes(dir.filePath(QStringLiteral("m.mf")),
                   "Manifest-Version: 1.0\nMIDlet-1: Template,ebook.png , x.Y\n");
    // The letters f and m fix the order of the next two arguments: package, then manifest. The
    // package path is absolute because jar runs inside the temporary folder.
    QStringList arguments{QStringLiteral("cfm"), QFileInfo(path).absoluteFilePath(),
                          QStringLiteral("m.mf"), QStringLiteral("ebook.png")};
    if (withReader) {
        QDir(dir.path()).mkpath(QStringLiteral("com/pelmo/ebook"));
        WriteFileBytes(dir.filePath(QStringLiteral("com/pelmo/ebook/FormBook.class")),
                       QByteArray("\xCA\xFE\xBA\xBE fake class"));
        arguments << QStringLiteral("com");
    }
    RunJar(arguments, dir.path());
}

QStringList JarEntries(const QString& jarPath) {
    return QString::fromUtf8(RunJar({QStringLiteral("tf"), jarPath}))
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QByteArray JarEntry(const QString& jarPath, const QString& entry) {
    QTemporaryDir dir;
    RunJar({QStringLiteral("xf"), QFileInfo(jarPath).absoluteFilePath(), entry}, dir.path());
    return ReadFileBytes(dir.filePath(entry));
}

void WriteScript(const QString& path, const QByteArray& body) {
    WriteFileBytes(path, "#!/bin/sh\n" + body);
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner |
                                    QFileDevice::ExeGroup | QFileDevice::ExeOther);
}

QByteArray Utf16Le(const QString& text) {
    QByteArray bytes;
    for (const QChar c : text) {
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    return bytes;
}

std::vector<Chapter> MadeChapters(const QString& jar) {
    const QByteArray index = JarEntry(jar, QStringLiteral("index"));
    QStringList elements;
    for (int i = 0; i + 2 <= index.size();) {
        // Each element is a two-byte length, high byte first, then that many bytes of UTF-8: 00 03
        // 61 62 63 gives "abc" and moves i from 0 to 5.
        const int length = (uchar(index[i]) << 8) | uchar(index[i + 1]);
        elements << QString::fromUtf8(index.mid(i + 2, length));
        i += 2 + length;
    }
    // Header, book name, entry count, the entries, comment.
    const int entries = elements.value(2).toInt();
    std::vector<Chapter> chapters;
    // The last entry is not returned as a chapter: a count of 3 reads entries 0 and 1. A missing
    // index gives a count of 0 and no chapters.
    for (int e = 0; e + 1 < entries; ++e) {
        const QByteArray utf16 = JarEntry(jar, QString::number(e));
        QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(utf16.constData()),
                                          utf16.size() / 2);
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        // Everything from the third comma-separated field on is the title, so a title keeps its
        // own commas: "0,12,A,B" gives "A,B".
        chapters.push_back({elements.value(3 + e).section(QLatin1Char(','), 2), text});
    }
    return chapters;
}

QString JarSizeText(const QString& jarPath) {
    return QStringLiteral("%1 KB").arg(double(QFileInfo(jarPath).size()) / 1024, 0, 'f', 1);
}

SmallFileSystem::SmallFileSystem(const QString& path, int kilobytes) : m_path(path) {
    // Mounting needs root, and the checks stop at the first failure. Without a mount, path is at
    // best an ordinary folder with no size limit.
    m_mounted = ::geteuid() == 0 && QDir().mkpath(path) &&
                QProcess::execute(QStringLiteral("mount"),
                                  {"-t", "tmpfs", "-o", QStringLiteral("size=%1k").arg(kilobytes),
                                   "vellix-test", path}) == 0;
}

SmallFileSystem::~SmallFileSystem() {
    if (m_mounted)
        QProcess::execute(QStringLiteral("umount"), {m_path});
}

QMap<QString, QByteArray> Snapshot(const QString& root) {
    QMap<QString, QByteArray> all;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Folders are recorded under a marker value, so an empty folder that appears or vanishes
        // also changes the snapshot.
        all.insert(QDir(root).relativeFilePath(path),
                   it.fileInfo().isDir() ? QByteArray("<folder>") : ReadFileBytes(path));
    }
    return all;
}

QString RandomText(int characters, quint32 seed) {
    QRandomGenerator random(seed);
    QString text;
    text.reserve(characters);
    // Every 60th character is a newline, at 59, 119 and so on. The others lie in 0x4E00 to 0x9C1F,
    // one UTF-16 unit each, with no surrogates.
    for (int i = 0; i < characters; ++i)
        text += i % 60 == 59 ? QChar(u'\n') : QChar(char16_t(0x4E00 + random.bounded(20000)));
    return text;
}

std::vector<Chapter> RandomBook(int chapters, int characters, quint32 seed) {
    std::vector<Chapter> book;
    // Chapter i uses seed + i + 1, so books with neighbouring seeds share texts: the second
    // chapter for seed 7 equals the first for seed 8.
    for (int i = 0; i < chapters; ++i)
        book.push_back(
            {QStringLiteral("第%1章 标题").arg(i + 1), RandomText(characters, seed + i + 1)});
    return book;
}

BookValues ShuValues(const QString& comment) {
    BookValues values;
    values.bookName = QStringLiteral("书");
    values.fileName = QStringLiteral("shu");
    values.comment = comment;
    return values;
}
