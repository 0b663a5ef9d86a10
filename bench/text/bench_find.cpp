// Find and replace across a book as people have them: 3000 chapters, about
// 7 MB of UTF-8 text. Times, as the window's find dialog runs them, the list
// of every hit of a rare word, of a common character (more hits than the
// list keeps), of regular expressions with and without case, the search for
// the next hit from the book's start when the only one is in its last
// chapter, and the replacement of every hit, beside the plain scan of the
// same texts for the rare word (QString::indexOf). Prints the median times
// and their ratios to the scan (aim: every find at most 100 ms).
//
//   bench_find [rounds]
#include "BenchSupport.h"
#include "BookSearch.h"

#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kChapters = 3000;
constexpr qint64 kBookUtf8Bytes = 7 * 1000 * 1000;
constexpr double kAimMs = 100;

const QString kCommon = QStringLiteral(
    "的一是了我不人在他有这个上们来到时大地为子中你说生国年着就那和要她出也得里后自以会家可下而过"
    "天去能对小多然于心学么之都好看起发当没成只如事把还用第样道想作种开美总从无情己面最女但现前些");

// Chapters of prose: paragraphs of 40 to 300 characters, indented, with a
// comma every 17 characters and a few words of English; "风起云涌" in every
// 100th chapter, and "独一无二" in the last only.
std::vector<Chapter> MakeBook(qint64* utf8Bytes) {
    std::vector<Chapter> chapters;
    quint32 seed = 2024;
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 8; };
    const qint64 perChapter = kBookUtf8Bytes / kChapters;
    *utf8Bytes = 0;
    for (int c = 0; c < kChapters; ++c) {
        QString text;
        qint64 bytes = 0;
        while (bytes < perChapter) {
            QString line = QStringLiteral("　　");
            const int length = 40 + int(next() % 260);
            for (int i = 1; i < length; ++i)
                line += i % 17 == 0 ? QChar(0xFF0C) : kCommon[next() % kCommon.size()];
            if (next() % 20 == 0)
                line += QStringLiteral("Chapter %1").arg(next() % 100);
            line += QChar(0x3002);
            bytes += line.toUtf8().size() + 1;
            text += line + QLatin1Char('\n');
        }
        if (c % 100 == 50)
            text.insert(text.size() / 2, QStringLiteral("风起云涌"));
        if (c == kChapters - 1)
            text += QStringLiteral("独一无二");
        chapters.push_back({QStringLiteral("第%1章").arg(c + 1), text});
        *utf8Bytes += text.toUtf8().size() + chapters.back().title.toUtf8().size();
    }
    return chapters;
}

} // namespace

int main(int argc, char* argv[]) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    qint64 utf8Bytes = 0;
    const std::vector<Chapter> book = MakeBook(&utf8Bytes);
    const booksearch::Scope whole{0, kChapters};
    std::printf("book: %d chapters, %.1f MB of UTF-8 text\n", kChapters, utf8Bytes / 1e6);

    qsizetype scanned = 0;
    const double scanMs = MedianMs(rounds, [&] {
        scanned = 0;
        for (const Chapter& chapter : book)
            for (qsizetype at = chapter.text.indexOf(QStringLiteral("风起云涌")); at >= 0;
                 at = chapter.text.indexOf(QStringLiteral("风起云涌"), at + 1))
                ++scanned;
    });
    std::printf("plain scan (QString::indexOf) of the texts: %8.2f ms, %lld hits\n", scanMs,
                static_cast<long long>(scanned));

    struct Case {
        const char* name;
        SearchQuery query;
    };
    const Case cases[] = {
        {"plain, rare word", {QStringLiteral("风起云涌"), false, false}},
        {"plain, common character", {QStringLiteral("的"), false, false}},
        {"regex, with case", {QStringLiteral("(?<=，)[我你他]们"), true, true}},
        {"regex, ignoring case", {QStringLiteral("chapter\\s*\\d+"), true, false}},
    };
    std::printf("%-32s %10s %8s %10s\n", "find all", "ms", "x scan", "hits");
    bool within = true;
    for (const Case& c : cases) {
        const TextSearch search(c.query);
        booksearch::Found found;
        const double ms =
            MedianMs(rounds, [&] { found = booksearch::FindAll(search, book, whole); });
        std::printf("%-32s %10.2f %8.1f %10lld\n", c.name, ms, scanMs > 0 ? ms / scanMs : 0.0,
                    static_cast<long long>(found.total));
        within = within && ms <= kAimMs;
    }

    const TextSearch last({QStringLiteral("独一无二"), false, false});
    booksearch::Next next;
    const double nextMs = MedianMs(
        rounds, [&] { next = booksearch::FindNext(last, book, whole, 0, 0, true, false); });
    std::printf("%-32s %10.2f %8.1f %10s\n", "find next, in the last chapter", nextMs,
                scanMs > 0 ? nextMs / scanMs : 0.0, next.hit ? "found" : "NONE");
    within = within && nextMs <= kAimMs && next.hit;

    const TextSearch rare({QStringLiteral("风起云涌"), false, false});
    booksearch::Replaced replaced;
    const double replaceMs = MedianMs(rounds, [&] {
        replaced = booksearch::ReplaceAll(rare, book, whole, QStringLiteral("云淡风轻"));
    });
    std::printf("%-32s %10.2f %8.1f %10lld\n", "replace all, rare word", replaceMs,
                scanMs > 0 ? replaceMs / scanMs : 0.0, static_cast<long long>(replaced.count));
    std::printf("every find within %.0f ms: %s\n", kAimMs, within ? "yes" : "NO");
    return 0;
}
