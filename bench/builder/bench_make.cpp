// Makes a synthetic book (60 chapters of 45000 characters, about 90 KB each
// in the stored form) and, in the same run, times the bare archive tool over
// the very files the make hands it, round after round. Prints the fastest and
// the median time of the whole make through vellix-make (from UTF-8 text
// files) with the jar tool and with the built-in writer, of the window's make
// (from its chapter files) and of the bare tool, their ratios, and the make's
// peak memory for a small and the large book, which should not differ much.
//
// Then a web novel of 3000 chapters (about 7 MB of UTF-8, one text file split
// at its headings) made by vellix-make with its default archive tool (自动:
// the built-in writer for volumes) into 64 KB volumes, beside one bare jar
// run over the whole book's entry files, and the peak memory of that make
// against the book's text.
//
//   bench_make                  the whole comparison
//   bench_make --peak N DIR     one window make of N chapters in DIR; prints its peak memory
//   bench_make --novel-peak DIR one make of the novel's volumes in DIR; prints its peak memory
#include "BookState.h"
#include "ChapterFile.h"
#include "PackageMaker.h"
#include "VolumeMake.h"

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
// The web novel: 3000 chapters of about 780 characters, 7 MB of UTF-8.
constexpr int kNovelChapters = 3000;
constexpr int kNovelChars = 780;
constexpr int kNovelRounds = 3;
constexpr int kNovelLimitKb = 64;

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

// A novel's chapter: common characters and punctuation, repeating as prose
// does, so that it deflates about as well as real text.
QString NovelChapter(int chapter) {
    QString text;
    text.reserve(kNovelChars);
    quint32 state = 2654435761u * quint32(chapter + 1);
    for (int i = 0; i < kNovelChars; ++i) {
        state = state * 1103515245u + 12345u;
        if (i % 60 == 59)
            text += QChar(u'\n');
        else if (i % 12 == 11)
            text += QChar(u'，');
        else
            text += QChar(0x4E00 + (state >> 16) % 2500);
    }
    return text;
}

std::vector<Chapter> Novel() {
    std::vector<Chapter> chapters;
    chapters.reserve(kNovelChapters);
    for (int c = 0; c < kNovelChapters; ++c)
        chapters.push_back({QStringLiteral("第%1章 风起云涌").arg(c + 1), NovelChapter(c)});
    return chapters;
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

// The processor time (user and system, in ms) of the children that ended.
qint64 ChildrenCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000ll +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000;
}

// The fastest and the median of the rounds: on a machine shared with other
// work the fastest round is the one least disturbed. The processor time of a
// program run (all its threads) shows its work apart from the waiting.
struct Times {
    std::vector<qint64> rounds;
    std::vector<qint64> cpu;
    static qint64 Median(std::vector<qint64> values) {
        std::sort(values.begin(), values.end());
        return values.empty() ? 0 : values[values.size() / 2];
    }
    qint64 Fastest() const { return *std::min_element(rounds.begin(), rounds.end()); }
    qint64 Median() const { return Median(rounds); }
    qint64 MedianCpu() const { return Median(cpu); }
};

// Runs the program to its end and adds its times.
void Run(Times& times, const QString& program, const QStringList& arguments,
         const QString& folder) {
    const qint64 cpuBefore = ChildrenCpuMs();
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
    times.rounds.push_back(timer.elapsed());
    times.cpu.push_back(ChildrenCpuMs() - cpuBefore);
}

// "what: fastest, median, processor time" (the last for program runs).
void PrintTimes(const char* what, const Times& t) {
    std::printf("  %-30s %6lld ms %6lld ms", what, static_cast<long long>(t.Fastest()),
                static_cast<long long>(t.Median()));
    if (!t.cpu.empty())
        std::printf(" %6lld ms", static_cast<long long>(t.MedianCpu()));
    std::printf("\n");
}

void PrintRatio(const char* what, const Times& t, const Times& base, const char* aim) {
    std::printf("ratio %-26s %6.2f    %6.2f", what, double(t.Fastest()) / base.Fastest(),
                double(t.Median()) / base.Median());
    if (!t.cpu.empty() && !base.cpu.empty())
        std::printf("    %6.2f", double(t.MedianCpu()) / base.MedianCpu());
    else
        std::printf("         -");
    std::printf("  (aim: %s)\n", aim);
}

void PrintHeading(int rounds) {
    std::printf("%d rounds: fastest, median, median processor time:\n", rounds);
}

long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

int PeakOnly(int chapters, const QString& folder) {
    WindowBook book = PrepareWindowBook(folder, chapters);
    const long before = PeakKilobytes();
    const bool made = MakePackage(book.values, book.chapterCount, NumberTitles()).IsMade();
    std::printf("%ld %ld\n", before, PeakKilobytes());
    return made ? 0 : 1;
}

// The novel's volumes made in this process with the built-in writer: the
// peak memory before and after, in KB.
int NovelPeakOnly(const QString& folder) {
    const std::vector<Chapter> novel = Novel();
    BookValues values;
    values.bookName = QStringLiteral("长篇小说");
    values.fileName = QStringLiteral("novel");
    CMakeChoices choices;
    choices.archiveTool = ArchiveTool::Builtin;
    const long before = PeakKilobytes();
    const bool made = MakeBookInFolder(values, novel, QStringLiteral(VELLIX_TEMPLATE), folder,
                                       kNovelLimitKb, {}, choices)
                          .IsMade();
    std::printf("%ld %ld\n", before, PeakKilobytes());
    return made ? 0 : 1;
}

long PeakOfChild(const QStringList& arguments, long& beforeMake) {
    QTemporaryDir dir;
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), arguments + QStringList{dir.path()});
    child.waitForFinished(600000);
    const QList<QByteArray> parts = child.readAllStandardOutput().trimmed().split(' ');
    beforeMake = parts.value(0).toLong();
    return parts.value(1).toLong();
}

} // namespace

// The novel in 64 KB volumes with the default archive tool beside one bare
// jar run over the whole book's entries.
int NovelComparison() {
    const std::vector<Chapter> novel = Novel();
    QTemporaryDir novelDir;
    QString text;
    for (const Chapter& chapter : novel)
        text += chapter.title + QLatin1Char('\n') + chapter.text + QLatin1Char('\n');
    const QByteArray utf8 = text.toUtf8();
    Write(novelDir.filePath(QStringLiteral("novel.txt")), utf8);
    QDir(novelDir.path()).mkdir(QStringLiteral("out"));
    const QStringList makeArguments{"--book-name",    "长篇小说",
                                    "--file-name",    "novel",
                                    "--template",     QStringLiteral(VELLIX_TEMPLATE),
                                    "--output-dir",   "out",
                                    "--max-jar-kb",   QString::number(kNovelLimitKb),
                                    "--split",        "headings",
                                    "novel.txt"};

    // The entries as the make writes them: UTF-16LE with CR LF line breaks.
    QTemporaryDir bareDir;
    QStringList bareArguments{"ufmv", "temp.jar", "MANIFEST.MF", "index"};
    Write(bareDir.filePath(QStringLiteral("MANIFEST.MF")),
          "Manifest-Version: 1.1\nMIDlet-Name: novel\n");
    QByteArray index;
    for (int c = 0; c < kNovelChapters; ++c) {
        const QString entry = chapterfile::WithCrLf(novel[c].text);
        Write(bareDir.filePath(QString::number(c)),
              QByteArray(reinterpret_cast<const char*>(entry.utf16()), entry.size() * 2));
        index += novel[c].title.toUtf8() + '\n';
        bareArguments << QString::number(c);
    }
    Write(bareDir.filePath(QStringLiteral("index")), index);

    Times made, bare;
    int volumes = 0;
    for (int round = 0; round < kNovelRounds; ++round) {
        QDir(novelDir.filePath(QStringLiteral("out"))).removeRecursively();
        QDir(novelDir.path()).mkdir(QStringLiteral("out"));
        Run(made, QStringLiteral(VELLIX_MAKE), makeArguments, novelDir.path());
        volumes = QDir(novelDir.filePath(QStringLiteral("out")))
                      .entryList({QStringLiteral("*.jar")}, QDir::Files)
                      .size();
        QFile::remove(bareDir.filePath(QStringLiteral("temp.jar")));
        QFile::copy(QStringLiteral(VELLIX_TEMPLATE), bareDir.filePath(QStringLiteral("temp.jar")));
        Run(bare, QStringLiteral("jar"), bareArguments, bareDir.path());
    }
    long before = 0;
    const long peak = PeakOfChild({QStringLiteral("--novel-peak")}, before);
    qint64 textBytes = 0;
    for (const Chapter& chapter : novel)
        textBytes += chapter.title.toUtf8().size() + chapter.text.toUtf8().size();

    std::printf("\nnovel: %d chapters, %.1f MB of UTF-8, %d volumes of at most %d KB\n",
                kNovelChapters, utf8.size() / 1e6, volumes, kNovelLimitKb);
    PrintHeading(kNovelRounds);
    PrintTimes("vellix-make, default tool, 64 KB:", made);
    PrintTimes("bare jar ufmv, whole book:", bare);
    PrintRatio("volumes / one jar:", made, bare, "at most 2");
    std::printf("peak memory of the volumes' make: %ld KB, %ld KB more than before it; the "
                "book's text: %lld KB (aim: growth at most 2 x the text)\n",
                peak, peak - before, static_cast<long long>(textBytes / 1024));
    return 0;
}

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc == 4 && QByteArray(argv[1]) == "--peak")
        return PeakOnly(QByteArray(argv[2]).toInt(), QString::fromLocal8Bit(argv[3]));
    if (argc == 3 && QByteArray(argv[1]) == "--novel-peak")
        return NovelPeakOnly(QString::fromLocal8Bit(argv[2]));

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
    Times cli, builtin, window, bare;
    const QStringList builtinArguments = QStringList{"--archive-tool", "builtin"} + cliArguments;
    for (int round = 0; round < kRounds; ++round) {
        Run(cli, QStringLiteral(VELLIX_MAKE), cliArguments, cliDir.path());
        Run(builtin, QStringLiteral(VELLIX_MAKE), builtinArguments, cliDir.path());

        QElapsedTimer timer;
        timer.start();
        if (const MakeOutcome made = MakePackage(book.values, book.chapterCount, NumberTitles());
            !made.IsMade()) {
            std::fprintf(stderr, "make failed (outcome %d)\n", int(made.kind));
            return 1;
        }
        window.rounds.push_back(timer.elapsed());

        QFile::remove(bareDir.filePath(QStringLiteral("temp.jar")));
        QFile::copy(QStringLiteral(VELLIX_TEMPLATE), bareDir.filePath(QStringLiteral("temp.jar")));
        Run(bare, QStringLiteral("jar"), bareArguments, bareDir.path());
    }

    long smallBefore = 0, largeBefore = 0;
    const long smallPeak =
        PeakOfChild({QStringLiteral("--peak"), QStringLiteral("10")}, smallBefore);
    const long largePeak =
        PeakOfChild({QStringLiteral("--peak"), QString::number(kChapters)}, largeBefore);

    std::printf("book: %d chapters of %d characters (%.1f MB stored, %.1f MB of UTF-8 files)\n",
                kChapters, kCharsPerChapter, storedBytes / 1e6, inputBytes / 1e6);
    PrintHeading(kRounds);
    PrintTimes("vellix-make, the whole make:", cli);
    PrintTimes("vellix-make, built-in writer:", builtin);
    PrintTimes("the window's make:", window);
    PrintTimes("bare jar ufmv, same files:", bare);
    PrintRatio("vellix-make / jar:", cli, bare, "under 1.10");
    PrintRatio("window make / jar:", window, bare, "under 1.10");
    PrintRatio("built-in / jar:", builtin, bare, "at most 0.35");
    std::printf("peak memory, 10 chapters:  %ld KB (%ld KB before the make)\n", smallPeak,
                smallBefore);
    std::printf("peak memory, %d chapters:  %ld KB (%ld KB before the make)\n", kChapters,
                largePeak, largeBefore);
    std::printf("memory growth 10 -> %d chapters during the make: %ld KB\n", kChapters,
                (largePeak - largeBefore) - (smallPeak - smallBefore));
    return NovelComparison();
}
