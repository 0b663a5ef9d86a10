// Makes a synthetic book (60 chapters of 45000 characters, about 90 KB each
// in the stored form) and, in the same run, times the bare archive tool over
// the very files the make hands it, round after round. Prints the fastest and
// the median time of the whole make through vellix-make (from UTF-8 text
// files), of the package make from chapter files and of the bare tool,
// their ratios, and the make's peak memory for a small and the large book,
// which should not differ much.
//
//   bench_make                the whole comparison
//   bench_make --peak N DIR   one window make of N chapters in DIR; prints its peak memory
#include "BookState.h"
#include "ChapterFile.h"
#include "Messages.h"
#include "PackageMaker.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

namespace {

constexpr int kChapters = 60;
constexpr int kCharsPerChapter = 45000; // about 90 KB in the stored form
constexpr int kRounds = 7;

class NumberTitles : public CTitleSource {
public:
    QString GetTitle(int chapter) const override {
        return QStringLiteral("第%1章").arg(chapter + 1);
    }
};

QString ChapterText(int chapter) {
    QString text;
    text.reserve(kCharsPerChapter);
    for (int i = 0; i < kCharsPerChapter; ++i)
        text += (i % 40 == 39) ? QChar(u'\n') : QChar(0x4E00 + (i * 7919 + chapter) % 20000);
    return text;
}

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
}

// The window's working folder: the template and the chapter files.
struct WindowBook {
    BookValues values;
    int chapterCount = 0;
};

WindowBook PrepareWindowBook(const QString& folder, int chapters) {
    QDir::setCurrent(folder);
    QFile::copy(QStringLiteral(VELLIX_TEMPLATE), QStringLiteral("ebook.jar"));
    WindowBook book;
    book.values.bookName = QStringLiteral("基准测试");
    book.values.fileName = QStringLiteral("bench");
    for (int c = 0; c < chapters; ++c)
        chapterfile::Write(book.chapterCount++, ChapterText(c));
    return book;
}

qint64 Run(const QString& program, const QStringList& arguments, const QString& folder) {
    QElapsedTimer timer;
    timer.start();
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    if (!process.waitForFinished(600000) || process.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program),
                     process.readAllStandardError().constData());
        std::exit(1);
    }
    return timer.elapsed();
}

// The fastest and the median of the rounds: on a machine shared with other
// work the fastest round is the one least disturbed.
struct Times {
    std::vector<qint64> rounds;
    qint64 Fastest() const { return *std::min_element(rounds.begin(), rounds.end()); }
    qint64 Median() const {
        std::vector<qint64> sorted = rounds;
        std::sort(sorted.begin(), sorted.end());
        return sorted[sorted.size() / 2];
    }
};

long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

int PeakOnly(int chapters, const QString& folder) {
    WindowBook book = PrepareWindowBook(folder, chapters);
    SetMessageHandler([](const UserMessage&) {});
    const long before = PeakKilobytes();
    const bool made = MakePackage(book.values, book.chapterCount, NumberTitles());
    std::printf("%ld %ld\n", before, PeakKilobytes());
    return made ? 0 : 1;
}

long PeakOfChild(int chapters, long& beforeMake) {
    QTemporaryDir dir;
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--peak"), QString::number(chapters), dir.path()});
    child.waitForFinished(600000);
    const QList<QByteArray> parts = child.readAllStandardOutput().trimmed().split(' ');
    beforeMake = parts.value(0).toLong();
    return parts.value(1).toLong();
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc == 4 && QByteArray(argv[1]) == "--peak")
        return PeakOnly(QByteArray(argv[2]).toInt(), QString::fromLocal8Bit(argv[3]));

    // The command line's book: one UTF-8 file per chapter.
    QTemporaryDir cliDir;
    QStringList cliArguments{"--book-name", "基准测试",   "--file-name",
                             "bench",       "--template", QStringLiteral(VELLIX_TEMPLATE)};
    qint64 inputBytes = 0;
    for (int c = 0; c < kChapters; ++c) {
        const QString name = QStringLiteral("%1.txt").arg(c);
        const QByteArray utf8 = ChapterText(c).toUtf8();
        inputBytes += utf8.size();
        Write(cliDir.filePath(name), utf8);
        cliArguments << QStringLiteral("--title") << QStringLiteral("第%1章").arg(c + 1) << name;
    }

    // The window's book, and the files its make hands the tool: a make whose
    // tool fails leaves them all in place.
    QTemporaryDir windowDir;
    WindowBook book = PrepareWindowBook(windowDir.path(), kChapters);
    qint64 storedBytes = 0;
    for (int c = 0; c < kChapters; ++c)
        storedBytes += QFileInfo(chapterfile::Name(c)).size();
    QStringList messages;
    SetMessageHandler([&](const UserMessage& m) { messages << m.text; });
    QTemporaryDir toolDir;
    Write(toolDir.filePath(QStringLiteral("jar")), "#!/bin/sh\nexit 1\n");
    QFile::setPermissions(toolDir.filePath(QStringLiteral("jar")),
                          QFile::ReadOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", toolDir.path().toLocal8Bit() + ':' + path);
    MakePackage(book.values, book.chapterCount, NumberTitles());
    qputenv("PATH", path);
    QTemporaryDir bareDir;
    QStringList bareArguments{"ufmv", "temp.jar", "MANIFEST.MF", "index"};
    for (const QString& name : {QStringLiteral("MANIFEST.MF"), QStringLiteral("index")})
        QFile::copy(name, bareDir.filePath(name));
    for (int e = 0; e <= kChapters; ++e) {
        QFile::copy(QString::number(e), bareDir.filePath(QString::number(e)));
        bareArguments << QString::number(e);
    }

    // Side by side, round after round, so that a busy machine slows all alike.
    Times cli, window, bare;
    for (int round = 0; round < kRounds; ++round) {
        cli.rounds.push_back(Run(QStringLiteral(VELLIX_MAKE), cliArguments, cliDir.path()));

        messages.clear();
        QElapsedTimer timer;
        timer.start();
        if (!MakePackage(book.values, book.chapterCount, NumberTitles())) {
            std::fprintf(stderr, "make failed: %s\n", qPrintable(messages.join('\n')));
            return 1;
        }
        window.rounds.push_back(timer.elapsed());

        QFile::remove(bareDir.filePath(QStringLiteral("temp.jar")));
        QFile::copy(QStringLiteral(VELLIX_TEMPLATE), bareDir.filePath(QStringLiteral("temp.jar")));
        bare.rounds.push_back(Run(QStringLiteral("jar"), bareArguments, bareDir.path()));
    }

    long smallBefore = 0, largeBefore = 0;
    const long smallPeak = PeakOfChild(10, smallBefore);
    const long largePeak = PeakOfChild(kChapters, largeBefore);

    std::printf("book: %d chapters of %d characters (%.1f MB stored, %.1f MB of UTF-8 files)\n",
                kChapters, kCharsPerChapter, storedBytes / 1e6, inputBytes / 1e6);
    std::printf("%d rounds, fastest and median:\n", kRounds);
    auto line = [](const char* what, const Times& t) {
        std::printf("  %-28s %5lld ms %5lld ms\n", what, static_cast<long long>(t.Fastest()),
                    static_cast<long long>(t.Median()));
    };
    line("vellix-make, the whole make:", cli);
    line("make from chapter files:", window);
    line("bare jar ufmv, same files:", bare);
    auto ratio = [&bare](const char* what, const Times& t) {
        std::printf("ratio %-24s %5.2f    %5.2f  (aim: under 1.10)\n", what,
                    double(t.Fastest()) / bare.Fastest(), double(t.Median()) / bare.Median());
    };
    ratio("vellix-make / jar:", cli);
    ratio("window make / jar:", window);
    std::printf("peak memory, 10 chapters:  %ld KB (%ld KB before the make)\n", smallPeak,
                smallBefore);
    std::printf("peak memory, %d chapters:  %ld KB (%ld KB before the make)\n", kChapters,
                largePeak, largeBefore);
    std::printf("memory growth 10 -> %d chapters during the make: %ld KB\n", kChapters,
                (largePeak - largeBefore) - (smallPeak - smallBefore));
    return 0;
}
