// Saving and opening a book of 200 chapters of about 100 KB each, beside
// writing and reading the same texts as plain UTF-8 files in the same run;
// then the window's memory after it opens that book.
//
//   QT_QPA_PLATFORM=offscreen bench_book [rounds]
#include "BenchSupport.h"
#include "Book.h"
#include "BookFile.h"
#include "BookFileWords.h"
#include "Messages.h"
#include "app/Vellix.h"
#include "app/VellixDoc.h"
#include "frame/MainFrm.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

// Builds one book in memory and times five steps over it through BestMs: saving the book file,
// writing plain files with and without a sync, opening the book file and reading the plain files.
// The order matters, because the opening and reading steps use what the writing steps left in one
// temporary folder. The window comes last and opens the saved book once, with resident memory
// sampled on both sides. A failed save or load is printed to stderr and the run goes on, while a
// window that does not start ends it with code 1.
constexpr int kChapters = 200;
constexpr int kChapterBytes = 100 * 1024;

// A chapter of about kChapterBytes of UTF-8: Chinese lines and some Latin.
QString ChapterText(int chapter) {
    QString text;
    int line = 0;
    while (text.toUtf8().size() < kChapterBytes - 200) {
        // The remainder keeps each code between 0x4E00 and 0x9C1F, clear of the surrogates, so one
        // QChar is a whole character.
        for (int i = 0; i < 30; ++i)
            text += QChar(0x4E00 + (chapter * 131 + line * 17 + i * 7) % 20000);
        text += QStringLiteral(" line %1 of chapter %2\n").arg(line++).arg(chapter);
    }
    return text;
}

// Returns the smallest time of the rounds in milliseconds. It needs at least one round: with none,
// the starting 1e300 would come back as the result.
template <class F> double BestMs(int rounds, F&& run) {
    double best = 1e300;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer timer;
        timer.start();
        run();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // A word or a zero as the argument becomes 1 round, as atoi gives 0 for text that is no
    // number.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    QTemporaryDir folder;
    // The relative "plain/..." names below resolve here, and the folder goes when main returns,
    // early or not.
    QDir::setCurrent(folder.path());

    BookContent book;
    book.values.bookName = QStringLiteral("测试书");
    book.values.fileName = QStringLiteral("test");
    book.values.comment = QStringLiteral("注释");
    qint64 textBytes = 0;
    for (int i = 0; i < kChapters; ++i) {
        book.chapters.push_back({QStringLiteral("第%1章").arg(i + 1), ChapterText(i)});
        textBytes += book.chapters.back().text.toUtf8().size();
    }
    std::printf("book: %d chapters, %.1f MB of UTF-8 text\n", kChapters, textBytes / 1048576.0);

    const QString path = folder.filePath(QStringLiteral("book.vellix"));
    BookFileFault error;
    // Each round saves over the same path; the last file is the one opened, measured for size and
    // shown in the window.
    const double saveMs = BestMs(rounds, [&] {
        if (!bookfile::Save(path, book, &error))
            std::fprintf(stderr, "%s\n", bookfilewords::Fault(error).toUtf8().constData());
    });
    QDir().mkdir(QStringLiteral("plain"));
    // The plain files are written as a careful program writes a file: whole
    // or not at all, synced to the disk, as the book file is.
    const double plainWriteMs = BestMs(rounds, [&] {
        for (int i = 0; i < kChapters; ++i) {
            QSaveFile file(QStringLiteral("plain/%1.txt").arg(i));
            file.open(QIODevice::WriteOnly);
            file.write(book.chapters[i].title.toUtf8() + '\n' + book.chapters[i].text.toUtf8());
            file.commit();
        }
    });

    // And without the sync, the least any program does.
    const double bareWriteMs = BestMs(rounds, [&] {
        for (int i = 0; i < kChapters; ++i) {
            // The file closes at the end of each pass, so flushing Qt's buffer is inside the
            // measured time.
            QFile file(QStringLiteral("plain/%1.txt").arg(i));
            file.open(QIODevice::WriteOnly);
            file.write(book.chapters[i].title.toUtf8() + '\n' + book.chapters[i].text.toUtf8());
        }
    });

    const double openMs = BestMs(rounds, [&] {
        const auto loaded = bookfile::Load(path, &error);
        if (!loaded || loaded->chapters.size() != book.chapters.size())
            std::fprintf(stderr, "load failed: %s\n",
                         bookfilewords::Fault(error).toUtf8().constData());
    });
    const double plainReadMs = BestMs(rounds, [&] {
        std::vector<Chapter> chapters;
        for (int i = 0; i < kChapters; ++i) {
            QFile file(QStringLiteral("plain/%1.txt").arg(i));
            file.open(QIODevice::ReadOnly);
            const QString all = QString::fromUtf8(file.readAll());
            // The first line break ends the title, and later ones belong to the text.
            const qsizetype end = all.indexOf(QLatin1Char('\n'));
            chapters.push_back({all.left(end), all.mid(end + 1)});
        }
        if (chapters.size() != book.chapters.size())
            std::fprintf(stderr, "read failed\n");
    });

    std::printf("save book file:          %8.1f ms\n", saveMs);
    std::printf("write plain files:       %8.1f ms\n", plainWriteMs);
    std::printf("ratio save / plain:      %8.2f   (aim: within 2)\n", saveMs / plainWriteMs);
    std::printf("write plain, no sync:    %8.1f ms\n", bareWriteMs);
    std::printf("ratio save / no sync:    %8.2f\n", saveMs / bareWriteMs);
    std::printf("open book file:          %8.1f ms\n", openMs);
    std::printf("read plain files:        %8.1f ms\n", plainReadMs);
    std::printf("ratio open / plain:      %8.2f   (aim: within 2)\n", openMs / plainReadMs);
    std::printf("book file size:          %8.1f MB\n", QFile(path).size() / 1048576.0);

    // The window opens the book: its memory before and after.
    QDir().mkdir(QStringLiteral("work"));
    // The path of the book was built from the temporary folder's own path, so it still holds after
    // this change of folder.
    QDir::setCurrent(folder.filePath(QStringLiteral("work")));
    SetMessageHandler([](const UserMessage& m) {
        std::fprintf(stderr, "message: %s\n", m.text.toUtf8().constData());
    });
    if (!theApp.InitInstance())
        return 1;
    // Events left from the start are handled first, so that their memory counts as before. The
    // book built above is still held and is part of both samples.
    QApplication::processEvents();
    const long before = StatusKb("VmRSS");
    QElapsedTimer timer;
    timer.start();
    theApp.GetDocument()->OpenBook(path);
    // Work the opening has queued runs before the clock and the memory are read.
    QApplication::processEvents();
    const double windowOpenMs = timer.nsecsElapsed() / 1e6;
    const long after = StatusKb("VmRSS");
    std::printf("window opens the book:   %8.1f ms (chapter files written too)\n", windowOpenMs);
    // VmRSS is taken in KB, hence the factor 1024 against bytes: growth of 40000 KB beside
    // 20480000 bytes of text prints 2.0 x.
    std::printf("window memory:           %8.1f MB before, %.1f MB after (+%.1f MB, %.1f x the "
                "UTF-8 text)\n",
                before / 1024.0, after / 1024.0, (after - before) / 1024.0,
                (after - before) * 1024.0 / textBytes);
    // The window has to go while the QApplication still exists, since widgets cannot outlive it.
    delete theApp.m_pMainFrame;
    theApp.ExitInstance();
    return 0;
}
