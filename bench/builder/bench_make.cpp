// Makes a synthetic book (100 chapters of about 100 KB of Chinese text) and,
// in the same run, times the bare archive tool over the same files. Prints
// the make's time, the tool's time, their ratio, and the make's peak memory
// for a small and a large book, which should not differ much.
//
//   bench_make            the whole comparison
//   bench_make --peak N   one make of N chapters; prints its peak memory
#include "BookState.h"
#include "ChapterFile.h"
#include "File.h"
#include "Messages.h"
#include "PackageMaker.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/resource.h>

namespace {

constexpr int kChapters = 100;
constexpr int kCharsPerChapter = 50000; // 100 KB in the ANSI code page

class NumberTitles : public CTitleSource {
public:
    QString GetTitle(int chapter) const override {
        return QStringLiteral("第%1章").arg(chapter + 1);
    }
};

bool RunTool(const QStringList& arguments) {
    QProcess tool;
    tool.start(QStringLiteral("jar"), arguments);
    return tool.waitForFinished(600000) && tool.exitCode() == 0;
}

// A working folder with a template and `chapters` chapter files.
CBookState PrepareBook(const QString& folder, int chapters) {
    QDir::setCurrent(folder);
    QFile manifest(QStringLiteral("m.mf"));
    manifest.open(QIODevice::WriteOnly);
    manifest.write("Manifest-Version: 1.0\n");
    manifest.close();
    QFile icon(QStringLiteral("ebook.png"));
    icon.open(QIODevice::WriteOnly);
    icon.write(QByteArray(2000, 'i'));
    icon.close();
    RunTool({"cfm", "ebook.jar", "m.mf", "ebook.png"});
    QFile::remove(QStringLiteral("m.mf"));
    QFile::remove(QStringLiteral("ebook.png"));

    CBookState book;
    book.m_strBookName = QStringLiteral("基准测试");
    book.m_strFileName = QStringLiteral("bench");
    QString text;
    for (int i = 0; i < kCharsPerChapter; ++i)
        text += (i % 40 == 39) ? QChar(u'\n') : QChar(0x4E00 + (i * 7919) % 20000);
    for (int c = 0; c < chapters; ++c)
        chapterfile::Write(book.m_nChapterCount++, text);
    return book;
}

long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

int PeakOnly(int chapters) {
    QTemporaryDir dir;
    CBookState book = PrepareBook(dir.path(), chapters);
    SetMessageHandler([](const UserMessage&) {});
    const long before = PeakKilobytes();
    const bool made = MakePackage(book, NumberTitles());
    std::printf("%ld %ld\n", before, PeakKilobytes());
    return made ? 0 : 1;
}

long PeakOfChild(int chapters, long& beforeMake) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--peak"), QString::number(chapters)});
    child.waitForFinished(600000);
    const QList<QByteArray> parts = child.readAllStandardOutput().trimmed().split(' ');
    beforeMake = parts.value(0).toLong();
    return parts.value(1).toLong();
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--peak")
        return PeakOnly(QByteArray(argv[2]).toInt());

    QTemporaryDir dir;
    CBookState book = PrepareBook(dir.path(), kChapters);
    QStringList messages;
    SetMessageHandler([&](const UserMessage& m) { messages << m.text; });

    QElapsedTimer timer;
    timer.start();
    const bool made = MakePackage(book, NumberTitles());
    const qint64 makeMs = timer.elapsed();
    if (!made) {
        std::fprintf(stderr, "make failed: %s\n", messages.join('\n').toUtf8().constData());
        return 1;
    }

    // The same files again, for the bare tool: a make whose tool is a no-op
    // leaves them all in place.
    QFile::rename(QStringLiteral("bench.jar"), QStringLiteral("made.jar"));
    QFile stub(QStringLiteral("jar"));
    stub.open(QIODevice::WriteOnly);
    stub.write("#!/bin/sh\nexit 1\n");
    stub.close();
    stub.setPermissions(stub.permissions() | QFileDevice::ExeOwner);
    MakePackage(book, NumberTitles());
    QFile::remove(QStringLiteral("jar"));
    QStringList arguments{"ufmv", "temp.jar", "MANIFEST.MF", "index"};
    for (int e = 0; e <= kChapters; ++e)
        arguments << QString::number(e);
    timer.restart();
    if (!RunTool(arguments)) {
        std::fprintf(stderr, "bare jar failed\n");
        return 1;
    }
    const qint64 toolMs = timer.elapsed();

    long smallBefore = 0, largeBefore = 0;
    const long smallPeak = PeakOfChild(10, smallBefore);
    const long largePeak = PeakOfChild(kChapters, largeBefore);

    std::printf("book: %d chapters of %d characters (%.1f MB of chapter files)\n", kChapters,
                kCharsPerChapter, kChapters * kCharsPerChapter * 2 / 1e6);
    std::printf("make (with the tool): %lld ms\n", static_cast<long long>(makeMs));
    std::printf("bare jar ufmv:        %lld ms\n", static_cast<long long>(toolMs));
    std::printf("ratio make/tool:      %.2f (aim: under 1.30)\n",
                toolMs > 0 ? double(makeMs) / double(toolMs) : 0.0);
    std::printf("peak memory, 10 chapters:  %ld KB (%ld KB before the make)\n", smallPeak,
                smallBefore);
    std::printf("peak memory, %d chapters: %ld KB (%ld KB before the make)\n", kChapters, largePeak,
                largeBefore);
    std::printf("memory growth 10 -> %d chapters during the make: %ld KB\n", kChapters,
                (largePeak - largeBefore) - (smallPeak - smallBefore));
    return 0;
}
