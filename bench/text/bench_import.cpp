// Imports a synthetic 20 MB GB18030 novel of about 2000 chapters (read,
// detect, decode, split by headings) and, in the same run, times the bare
// decode of the same bytes: the file read and converted to UTF-16LE in
// process by one iconv call, and the `iconv` command. The import and the
// bare decode each run in a fresh process, as a vellix-make run does, so
// both pay for the memory they first touch alike. Also side by side: the
// import with bad bytes replaced instead of refused (the file is clean, so
// both give the same chapters), and what a shell user would run instead:
// `iconv | csplit` into one file per chapter. Prints the times, the ratios
// and the import's peak memory beside the file's size.
//
//   bench_import                 the whole comparison
//   bench_import --import FILE   one import; prints its time and VmHWM
//   bench_import --import-replace FILE
//                                one import replacing bad bytes
//   bench_import --bare FILE     one bare decode; prints its time
//   bench_import --touch FILE    first touch of memory for the text and its
//                                chapters (twice the file); prints its time
//   bench_import --write FILE    writes the novel only, to profile with
#include "BenchSupport.h"
#include "ChapterSplit.h"
#include "TextDecode.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <iconv.h>

namespace {

constexpr int kChapters = 2000;
constexpr int kCharsPerChapter = 5000; // about 20 MB of GB18030 in all
constexpr int kRounds = 5;

// Common characters, so that the text reads to the encoding detector as
// Chinese does.
const QString kCommon = QStringLiteral(
    "的一是了我不人在他有这个上们来到时大地为子中你说生国年着就那和要她出也得里后自以会家可下而过"
    "天去能对小多然于心学么之都好看起发当没成只如事把还用第样道想作种开美总从无情己面最女但现前些"
    "所同日手又行意动方期它头经长儿回位分爱老因很给名法间斯知世什两次使身者被高已亲其进此话常与活"
    "正感见明问力理尔点文几定本公特做外孩相西果走将月十实向声车全信重三机工物气每并别真打太新比才"
    "便夫再书部水像眼等体却加电主界门利海受听表德少克代员许先口由死安写性马光白或住难望教命花结乐");

// A novel as the era's sites gave it: headings, indented paragraphs of
// varying length with punctuation and dialogue, CR LF line ends.
QByteArray MakeNovel() {
    QString text;
    text.reserve(kChapters * (kCharsPerChapter + 200));
    text += QStringLiteral("《基准》 作者：某人\r\n\r\n");
    quint32 seed = 12345;
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 8; };
    for (int c = 1; c <= kChapters; ++c) {
        text += QStringLiteral("第%1章 风起云涌之%2\r\n").arg(c).arg(next() % 100);
        int written = 0;
        while (written < kCharsPerChapter) {
            const int length = 40 + int(next() % 260);
            text += QStringLiteral("　　");
            if (next() % 4 == 0)
                text += QChar(0x201C);
            for (int i = 1; i <= length; ++i) {
                if (i % 17 == 0)
                    text += QChar(0xFF0C);
                else
                    text += kCommon[next() % kCommon.size()];
            }
            text += QStringLiteral("。\r\n");
            written += length + 3;
        }
        text += QStringLiteral("\r\n");
    }
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

size_t Import(const QString& path, textdecode::BadBytes badBytes) {
    textdecode::Result read = textdecode::ReadTextFile(path, {}, {}, badBytes);
    if (!read.ok()) {
        std::fprintf(stderr, "import refused: %s\n", read.refusal.toUtf8().constData());
        std::exit(1);
    }
    return chaptersplit::SplitText(std::move(read.text), QStringLiteral("基准"), {}).size();
}

// The bare decode: the file's bytes read whole and converted to UTF-16LE by
// one iconv call.
qsizetype BareDecode(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    QByteArray bytes(file.size(), Qt::Uninitialized);
    file.read(bytes.data(), bytes.size());
    QByteArray out(bytes.size() * 2 + 16, Qt::Uninitialized);
    iconv_t cd = iconv_open("UTF-16LE", "GB18030");
    char* in = bytes.data();
    size_t inLeft = size_t(bytes.size());
    char* outPtr = out.data();
    size_t outLeft = size_t(out.size());
    if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) == size_t(-1))
        std::fprintf(stderr, "bare decode failed\n");
    iconv_close(cd);
    return outPtr - out.data();
}

int Child(const QByteArray& mode, const QString& path) {
    const long before = StatusKb("VmHWM");
    QElapsedTimer timer;
    timer.start();
    size_t result = 0;
    if (mode == "--import") {
        result = Import(path, textdecode::BadBytes::Refuse);
    } else if (mode == "--import-replace") {
        result = Import(path, textdecode::BadBytes::Replace);
    } else if (mode == "--bare") {
        result = size_t(BareDecode(path));
    } else {
        QByteArray memory(2 * QFileInfo(path).size(), Qt::Uninitialized);
        std::memset(memory.data(), 1, size_t(memory.size()));
        result = size_t(memory.count('\1'));
    }
    const qint64 ns = timer.nsecsElapsed();
    std::printf("%lld %ld %ld %zu\n", static_cast<long long>(ns), before, StatusKb("VmHWM"),
                result);
    return 0;
}

QList<QByteArray> RunChild(const QString& mode, const QString& path) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {mode, path});
    child.waitForFinished(600000);
    return child.readAllStandardOutput().trimmed().split(' ');
}

qint64 Best(qint64 best, qint64 ns) {
    return best < 0 ? ns : qMin(best, ns);
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--write") != 0)
        return Child(argv[1], QString::fromLocal8Bit(argv[2]));

    QTemporaryDir dir;
    const bool writeOnly = argc == 3 && qstrcmp(argv[1], "--write") == 0;
    const QString path =
        writeOnly ? QString::fromLocal8Bit(argv[2]) : dir.filePath(QStringLiteral("novel.txt"));
    {
        const QByteArray utf16 = MakeNovel();
        QByteArray gb(utf16.size() * 2, Qt::Uninitialized);
        iconv_t cd = iconv_open("GB18030", "UTF-16LE");
        char* in = const_cast<char*>(utf16.constData());
        size_t inLeft = size_t(utf16.size());
        char* outPtr = gb.data();
        size_t outLeft = size_t(gb.size());
        iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        iconv_close(cd);
        gb.truncate(outPtr - gb.data());
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(gb);
    }
    if (writeOnly)
        return 0;
    const qint64 fileBytes = QFileInfo(path).size();

    // Alternating rounds, best of each: the machine is shared.
    qint64 importNs = -1, replaceNs = -1, bareNs = -1, commandNs = -1, touchNs = -1, shellNs = -1;
    QTemporaryDir shellDir;
    long beforeKb = 0, peakKb = 0;
    size_t chapters = 0;
    for (int round = 0; round < kRounds; ++round) {
        const QList<QByteArray> import = RunChild(QStringLiteral("--import"), path);
        importNs = Best(importNs, import.value(0).toLongLong());
        beforeKb = import.value(1).toLong();
        peakKb = qMax(peakKb, import.value(2).toLong());
        chapters = import.value(3).toULongLong();
        replaceNs = Best(replaceNs,
                         RunChild(QStringLiteral("--import-replace"), path).value(0).toLongLong());
        bareNs = Best(bareNs, RunChild(QStringLiteral("--bare"), path).value(0).toLongLong());
        touchNs = Best(touchNs, RunChild(QStringLiteral("--touch"), path).value(0).toLongLong());
        QElapsedTimer timer;
        timer.start();
        QProcess::execute(QStringLiteral("iconv"),
                          {"-f", "GB18030", "-t", "UTF-16LE", path, "-o", "/dev/null"});
        commandNs = Best(commandNs, timer.nsecsElapsed());
        // The shell's way: decode, then one file per chapter at each heading.
        QProcess shell;
        shell.setWorkingDirectory(shellDir.path());
        timer.restart();
        shell.start(QStringLiteral("sh"),
                    {"-c", QStringLiteral("rm -f chapter-*; iconv -f GB18030 -t UTF-8 '%1' | "
                                          "LC_ALL=C.UTF-8 csplit -s -z -f chapter- - "
                                          "'/^第[0-9]*章/' '{*}'")
                               .arg(path)});
        shell.waitForFinished(600000);
        shellNs = Best(shellNs, timer.nsecsElapsed());
    }
    const qsizetype shellChapters =
        QDir(shellDir.path()).entryList({QStringLiteral("chapter-*")}, QDir::Files).size();

    std::printf("novel: %.1f MB of GB18030, %zu chapters\n", fileBytes / 1e6, chapters);
    std::printf("import and split:             %6.1f ms\n", importNs / 1e6);
    std::printf("bare decode (read + iconv):   %6.1f ms\n", bareNs / 1e6);
    std::printf("iconv command (to /dev/null): %6.1f ms, process start included\n",
                commandNs / 1e6);
    std::printf("first touch of 2 x the file: %6.1f ms (the least holding the text and its "
                "chapters costs)\n",
                touchNs / 1e6);
    std::printf("ratio import/bare decode:     %.2f (aim: under 2)\n", double(importNs) / bareNs);
    std::printf("ratio import/iconv command:   %.2f (the command keeps no text in memory)\n",
                double(importNs) / commandNs);
    std::printf("iconv | csplit (%lld files):  %6.1f ms\n", static_cast<long long>(shellChapters),
                shellNs / 1e6);
    std::printf("ratio import/iconv | csplit:  %.2f (aim: at most 0.5)\n",
                double(importNs) / shellNs);
    std::printf("import, bad bytes replaced:   %6.1f ms\n", replaceNs / 1e6);
    std::printf("ratio replace/refuse:         %.2f (aim: at most 1.1)\n",
                double(replaceNs) / importNs);
    std::printf("peak memory of the import:    %ld KB (%ld KB before it), %.2f x the file "
                "(aim: under 4)\n",
                peakKb, beforeKb, peakKb * 1024.0 / fileBytes);
    return 0;
}
