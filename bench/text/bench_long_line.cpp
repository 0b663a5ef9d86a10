// Splits a 50 MB GB18030 text that is one single line and, in the same run,
// the same bytes with line breaks (every paragraph's CR LF in the one-line
// text is a "，" instead, two bytes as well). Both are read, decoded and split
// as an import does, each in a fresh process, alternating, best of each.
// Prints both times and their ratio.
//
//   bench_long_line                 the whole comparison
//   bench_long_line --split FILE    one import; prints its time and chapters
#include "ChapterSplit.h"
#include "TextDecode.h"
#include "TextFileWords.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <cstdio>
#include <utility>

namespace {

constexpr qsizetype kBytes = 50 * 1000 * 1000;
constexpr int kRounds = 3;

const QString kCommon = QStringLiteral(
    "的一是了我不人在他有这个上们来到时大地为子中你说生国年着就那和要她出也得里后自以会家可下而过"
    "天去能对小多然于心学么之都好看起发当没成只如事把还用第样道想作种开美总从无情己面最女但现前些");

// Paragraphs of prose, `lineEnd` after each, about kBytes of GB18030: every
// character here takes two bytes, and so does either line end.
QByteArray MakeText(const QString& lineEnd) {
    QString text;
    text.reserve(kBytes / 2 + 1000);
    quint32 seed = 4242;
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 8; };
    for (qsizetype bytes = 0; bytes < kBytes;) {
        const qsizetype length = 40 + next() % 260;
        for (qsizetype i = 1; i < length; ++i)
            text += i % 17 == 0 ? QChar(0xFF0C) : kCommon[next() % kCommon.size()];
        text += QChar(0x3002);
        text += lineEnd;
        bytes += 2 * length + 2;
    }
    QStringEncoder gb18030("GB18030");
    return gb18030.encode(text);
}

int Child(const QString& path) {
    QElapsedTimer timer;
    timer.start();
    textdecode::Result read = textdecode::ReadTextFile(path);
    if (!read.ok()) {
        std::fprintf(stderr, "import refused: %s\n",
                     textfilewords::Refusal(read.refusal).toUtf8().constData());
        return 1;
    }
    const size_t chapters =
        chaptersplit::SplitText(std::move(read.text), QStringLiteral("基准"), {}).size();
    std::printf("%lld %zu\n", static_cast<long long>(timer.nsecsElapsed()), chapters);
    return 0;
}

QList<QByteArray> RunChild(const QString& path) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--split"), path});
    child.waitForFinished(-1);
    return child.readAllStandardOutput().trimmed().split(' ');
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--split") == 0)
        return Child(QString::fromLocal8Bit(argv[2]));

    QTemporaryDir dir;
    const QString lines = dir.filePath(QStringLiteral("lines.txt"));
    const QString oneLine = dir.filePath(QStringLiteral("one-line.txt"));
    for (const auto& [path, lineEnd] :
         {std::pair{lines, QStringLiteral("\r\n")}, std::pair{oneLine, QStringLiteral("，")}}) {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(MakeText(lineEnd));
    }
    qint64 linesNs = -1, oneLineNs = -1;
    QByteArray linesChapters, oneLineChapters;
    for (int round = 0; round < kRounds; ++round) {
        const QList<QByteArray> a = RunChild(lines);
        const QList<QByteArray> b = RunChild(oneLine);
        const qint64 aNs = a.value(0).toLongLong(), bNs = b.value(0).toLongLong();
        linesNs = linesNs < 0 ? aNs : qMin(linesNs, aNs);
        oneLineNs = oneLineNs < 0 ? bNs : qMin(oneLineNs, bNs);
        linesChapters = a.value(1);
        oneLineChapters = b.value(1);
    }
    std::printf("50 MB of GB18030, split as an import does (best of %d)\n", kRounds);
    std::printf("with line breaks:  %7.1f ms, %s chapters\n", linesNs / 1e6,
                linesChapters.constData());
    std::printf("one single line:   %7.1f ms, %s chapters\n", oneLineNs / 1e6,
                oneLineChapters.constData());
    std::printf("ratio one line/with line breaks: %.2f (aim: at most 1.5)\n",
                double(oneLineNs) / linesNs);
    return 0;
}
