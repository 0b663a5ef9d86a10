// The window on a book as people have them: 3000 chapters, about 7 MB of
// UTF-8 text. Times every step of the chapter list (insert, delete, move,
// drag, split, merge, undo, redo), each with its chapter files, in the
// middle of the book and at its top (where every file after the step's row
// is renamed), beside a chapter switch between two chapters of 200000
// stored bytes (the most the make accepts), the bare read and decode of
// such a chapter's file and the bare renames of as many files as a step at
// the top renames. The switch is timed in the book as saved and, side by
// side, with a character typed before each switch (the book modified: the
// switch takes the typing and asks for the recovery file), with how many
// chapters each recovery write wrote (aim: only the changed one) and the
// window's own part of it.
// Counts the files a step at the top renames and the chapter files each
// step rewrote whose text did not change (aim: none), and prints the window's memory after opening
// the book against its UTF-8 text (aim: at most 2 x). Then makes the book ("制作") with the
// jar tool and with the built-in writer while the window repaints itself and
// takes a key every 16 ms, and prints the longest time between two such
// frames (aim: under 50 ms). Prints the longest frame gap of 全部替换 over
// every chapter, its undo and its redo, and of a delete of every other row
// with its undo and redo (aim: under 100 ms).
//
//   QT_QPA_PLATFORM=offscreen bench_window [rounds | --make-only]
#include "BenchSupport.h"
#include "Book.h"
#include "BookCommands.h"
#include "BookFile.h"
#include "BookFileWords.h"
#include "ChapterFile.h"
#include "MakeChoices.h"
#include "Messages.h"
#include "RecoveryFile.h"
#include "app/Config.h"
#include "app/Vellix.h"
#include "app/VellixDoc.h"
#include "frame/MainFrm.h"
#include "frame/Resource.h"
#include "views/Directory.h"
#include "views/VellixView.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <tuple>

#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>

namespace {

constexpr int kChapters = 3000;
constexpr qint64 kBookUtf8Bytes = 7 * 1000 * 1000;
constexpr int kLargeBytes = 200000;
constexpr double kAimMs = 50;
constexpr double kSwitchAimMs = 30;

// About `bytes` of GB18030 text: Chinese lines of 40 characters.
QString LargeText(QChar mark) {
    const QString line = QString(39, mark) + QLatin1Char('\n');
    QString text;
    while (chapterfile::Encode(text + line).size() <= kLargeBytes)
        text += line;
    return text;
}

// A chapter of ordinary text, `chars` characters in lines.
QString ChapterText(int chapter, int chars) {
    QString text;
    text.reserve(chars + chars / 30);
    for (int i = 0; text.size() < chars; ++i) {
        text += QChar(0x4E00 + (chapter * 131 + i * 7) % 20000);
        if (i % 30 == 29)
            text += QLatin1Char('\n');
    }
    return text;
}

// Chapters 0 and 1 the largest the make takes; the rest share the
// remaining bytes.
BookContent BigBook(qint64* utf8Bytes) {
    BookContent book;
    book.values.bookName = QStringLiteral("基准");
    book.values.fileName = QStringLiteral("bench");
    book.chapters.push_back({QStringLiteral("甲"), LargeText(QChar(0x7532))});
    book.chapters.push_back({QStringLiteral("乙"), LargeText(QChar(0x4E59))});
    qint64 used = 0;
    for (const Chapter& chapter : book.chapters)
        used += chapter.text.toUtf8().size();
    // A Chinese character is three bytes of UTF-8.
    const int chars = int((kBookUtf8Bytes - used) / 3 / (kChapters - 2));
    for (int c = 2; c < kChapters; ++c)
        book.chapters.push_back({QStringLiteral("第%1章").arg(c + 1), ChapterText(c, chars)});
    *utf8Bytes = 0;
    for (const Chapter& chapter : book.chapters)
        *utf8Bytes += chapter.text.toUtf8().size() + chapter.title.toUtf8().size();
    return book;
}

// Every chapter file gets an old time; a file written afterwards has a new
// one, a renamed file keeps it.
constexpr timespec kOld{1000000000, 0};
void AgeFiles(int count) {
    const timespec times[2] = {kOld, kOld};
    for (int i = 0; i < count; ++i)
        utimensat(AT_FDCWD, chapterfile::Name(i).toLocal8Bit().constData(), times, 0);
}
bool Written(int index) {
    struct stat st {};
    return stat(chapterfile::Name(index).toLocal8Bit().constData(), &st) == 0 &&
           st.st_mtim.tv_sec != kOld.tv_sec;
}

struct Result {
    std::vector<double> ms;
    std::vector<double> renamed;
    long long unchangedRewrites = 0;
    long long written = 0;
    double Median() const { return ::Median(ms); }
};

} // namespace

// The window's frames while a make runs: every 16 ms a repaint and a key for
// the chapter list; the longest gap between two frames and the median, in ms,
// and how long the make took.
struct Frames {
    double longest = 0;
    double median = 0;
    double makeSeconds = 0;
    int frames = 0;
};

// Runs step and gives the longest time, in ms, the window's event loop did
// not turn meanwhile (a zero timer fires at every turn).
double LongestGap(const std::function<void()>& step) {
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    QTimer ticker;
    ticker.setInterval(0);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    ticker.start();
    clock.start();
    step();
    longest = std::max(longest, clock.nsecsElapsed() - last);
    return longest / 1e6;
}

Frames FramesWhileMaking(CMainFrame* frame) {
    std::vector<double> gaps;
    QElapsedTimer clock;
    QElapsedTimer make;
    QTimer ticker;
    ticker.setInterval(16);
    bool down = true;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        gaps.push_back(clock.nsecsElapsed() / 1e6);
        clock.start();
        QTest::keyClick(frame->GetDirectory(), down ? Qt::Key_Down : Qt::Key_Up);
        down = !down;
        frame->repaint();
    });
    make.start();
    clock.start();
    ticker.start();
    frame->GetCommand(ID_MAKE_BOOK)->trigger();
    while (frame->IsMaking())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    ticker.stop();
    Frames result;
    result.makeSeconds = make.nsecsElapsed() / 1e9;
    result.frames = int(gaps.size());
    if (!gaps.empty()) {
        std::sort(gaps.begin(), gaps.end());
        result.longest = gaps.back();
        result.median = gaps[gaps.size() / 2];
    }
    return result;
}

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // The archive tool chosen here must not stay in the user's settings.
    QStandardPaths::setTestModeEnabled(true);
    // --make-only: the frames while making, nothing else.
    const bool makeOnly = argc > 1 && QByteArray(argv[1]) == "--make-only";
    const int rounds = argc > 1 && !makeOnly ? std::max(1, std::atoi(argv[1])) : 5;

    QTemporaryDir folder;
    QDir::setCurrent(folder.path());
    qint64 utf8Bytes = 0;
    {
        const BookContent book = BigBook(&utf8Bytes);
        BookFileFault error;
        if (!bookfile::Save(QStringLiteral("big.vellix"), book, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(bookfilewords::Fault(error)));
            return 1;
        }
    }
    malloc_trim(0);
    QDir().mkdir(QStringLiteral("work"));
    QDir::setCurrent(folder.filePath(QStringLiteral("work")));
    if (!theApp.InitInstance())
        return 1;
    // After the start-up, which installs the window's message boxes.
    SetMessageHandler([](const UserMessage& m) {
        std::fprintf(stderr, "message: %s\n", m.text.toUtf8().constData());
    });
    CMainFrame* frame = theApp.m_pMainFrame;
    CVellixDoc& document = frame->GetDocument();
    const Book& book = document.GetBook();
    CBookState& state = document.GetBookState();
    CBookHistory& history = document.GetHistory();
    CVellixView* editor = frame->GetEditorView();
    QApplication::processEvents();

    malloc_trim(0);
    const long before = StatusKb("VmRSS");
    document.OpenBook(folder.filePath(QStringLiteral("big.vellix")));
    QApplication::processEvents();
    malloc_trim(0);
    const long after = StatusKb("VmRSS");
    std::printf("book: %d chapters, %.1f MB of UTF-8 text\n", book.chapterCount(), utf8Bytes / 1e6);
    std::printf("window memory: %.1f MB before opening, %.1f MB after: +%.1f MB, %.2f x the "
                "UTF-8 text (aim: at most 2)\n",
                before / 1024.0, after / 1024.0, (after - before) / 1024.0,
                (after - before) * 1024.0 / utf8Bytes);

    // The make of the whole book while the window is used: with the jar
    // tool, cut where the reader's table of contents is full, and with the
    // built-in writer into 64 KB volumes.
    QFile::copy(QStringLiteral(VELLIX_TEMPLATE), QStringLiteral("ebook.jar"));
    BookValues values = book.values();
    values.outputFolder = folder.filePath(QStringLiteral("out"));
    QDir().mkdir(values.outputFolder);
    bool framesWithin = true;
    for (const auto& [tool, limit, name] :
         {std::tuple{ArchiveTool::Jar, 8000, "jar tool, 8000 KB"},
          std::tuple{ArchiveTool::Builtin, 64, "built-in writer, 64 KB"}}) {
        theApp.GetConfig().SetArchiveTool(tool);
        values.maxJarKb = limit;
        chaptercommands::SetValues(history, values);
        const Frames frames = FramesWhileMaking(frame);
        std::printf("frames while making (%s): %d in %.1f s, longest gap %.1f ms, median %.1f ms "
                    "(aim: under %.0f)\n",
                    name, frames.frames, frames.makeSeconds, frames.longest, frames.median, kAimMs);
        framesWithin = framesWithin && frames.longest < kAimMs;
    }
    std::printf("the window's frames while making within %.0f ms: %s\n", kAimMs,
                framesWithin ? "yes" : "NO");
    std::fflush(stdout);
    if (makeOnly) {
        delete theApp.m_pMainFrame;
        theApp.m_pMainFrame = nullptr;
        theApp.ExitInstance();
        return 0;
    }

    // The chapter switch as a click runs it, until the editor has painted,
    // between chapters first and second: in the book as saved, and with a
    // character typed before each switch (the switch takes the typing into
    // the book and its chapter file and asks for the recovery file, which is
    // written off the window's thread, only the changed chapter).
    std::vector<int> recoveryChapters;
    // The window's part of a recovery write after typing: taking the book
    // as it stands, with the editor's text, and handing it to the writer.
    std::vector<double> recoveryRequests;
    QObject::connect(
        &document.GetRecoveryFile(), &CRecoveryFile::written, &app,
        [&](int chapters, const BookFileFault&) { recoveryChapters.push_back(chapters); });
    auto switchRounds = [&](int first, int second, bool typing) {
        frame->OnChapterSwitch(first);
        if (!typing) {
            // As just saved.
            document.GetUndoStack().setClean();
            editor->MarkSaved();
        }
        std::vector<double> ms;
        for (int r = 0; r < 2 * rounds; ++r) {
            const int target = state.CurrentChapter() == first ? second : first;
            if (typing) {
                editor->insertPlainText(QStringLiteral("字"));
                // Each round waits for the last round's recovery write.
                const size_t writes = recoveryChapters.size();
                QElapsedTimer request;
                request.start();
                document.WriteRecovery();
                recoveryRequests.push_back(request.nsecsElapsed() / 1e6);
                while (recoveryChapters.size() == writes)
                    QApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
                editor->insertPlainText(QStringLiteral("字"));
            }
            QElapsedTimer timer;
            timer.start();
            frame->OnChapterSwitch(target);
            editor->viewport()->repaint();
            ms.push_back(timer.nsecsElapsed() / 1e6);
            if (editor->toPlainText() != book.chapter(target).text)
                std::fprintf(stderr, "wrong text after switch %d\n", r);
        }
        return Median(ms);
    };
    const double switchMs = switchRounds(0, 1, false);
    const double ordinarySwitchMs = switchRounds(kChapters / 2, kChapters / 2 + 1, false);
    // The first write after this is the whole book.
    document.RemoveRecovery();
    QApplication::processEvents();
    recoveryChapters.clear();
    const double typedSwitchMs = switchRounds(0, 1, true);
    const double typedOrdinarySwitchMs = switchRounds(kChapters / 2, kChapters / 2 + 1, true);
    // The first write is the whole book; what each later one wrote.
    std::sort(recoveryChapters.begin() + 1, recoveryChapters.end());
    const int mostChaptersWritten = recoveryChapters.back();
    // A switch to an ordinary chapter not shown before, as when reading on:
    // its characters are new to the editor's font caches.
    std::vector<double> firstViews;
    for (int r = 0; r < 2 * rounds; ++r) {
        QElapsedTimer timer;
        timer.start();
        frame->OnChapterSwitch(kChapters / 3 + r);
        editor->viewport()->repaint();
        firstViews.push_back(timer.nsecsElapsed() / 1e6);
    }
    const double firstViewMs = Median(firstViews);
    // The bare file work of one switch: read and decode the same bytes.
    std::vector<double> reads;
    for (int r = 0; r < 2 * rounds; ++r) {
        QElapsedTimer timer;
        timer.start();
        const QString text = chapterfile::Read(r % 2);
        reads.push_back(timer.nsecsElapsed() / 1e6);
        if (text.size() != book.chapter(r % 2).text.size())
            std::fprintf(stderr, "wrong text after read %d\n", r);
    }
    const double readMs = Median(reads);

    ChapterSelection selection;
    auto timed = [&](Result& result, const std::function<void()>& step) {
        AgeFiles(book.chapterCount());
        std::map<quint64, QString> texts;
        for (int i = 0; i < book.chapterCount(); ++i)
            texts[book.chapterId(i)] = book.chapter(i).text;
        const long long writtenBefore = state.Files().FilesWritten();
        const long long renamedBefore = state.Files().FilesRenamed();
        QElapsedTimer timer;
        timer.start();
        step();
        editor->viewport()->repaint();
        result.ms.push_back(timer.nsecsElapsed() / 1e6);
        result.written += state.Files().FilesWritten() - writtenBefore;
        result.renamed.push_back(double(state.Files().FilesRenamed() - renamedBefore));
        for (int i = 0; i < book.chapterCount(); ++i) {
            const auto was = texts.find(book.chapterId(i));
            if (Written(i) && was != texts.end() && was->second == book.chapter(i).text)
                ++result.unchangedRewrites;
        }
    };
    const char* names[] = {"insert", "delete", "move", "drag", "split", "merge", "undo", "redo"};
    // The steps at a row: chapter `row` current; a drag takes the row after
    // it to the end.
    auto runSteps = [&](int row, std::map<std::string, Result>& results) {
        frame->OnChapterSwitch(row);
        for (int r = 0; r < rounds; ++r) {
            timed(results["insert"], [&] {
                chaptercommands::Insert(history, QStringLiteral("插入目录"), row,
                                        {Chapter{QStringLiteral("新"), QStringLiteral("")}},
                                        selection);
            });
            timed(results["delete"], [&] {
                chaptercommands::Remove(history, QStringLiteral("删除所选目录"), {row}, selection);
            });
            timed(results["move"], [&] { chaptercommands::Move(history, {row}, 1, selection); });
            timed(results["drag"], [&] {
                chaptercommands::MoveTo(history, {row + 1}, book.chapterCount(), selection);
            });
            timed(results["undo"], [&] { history.Undo(); });
            timed(results["redo"], [&] { history.Redo(); });
            // Split the current chapter in the middle, merge it back.
            timed(results["split"], [&] {
                chaptercommands::Split(
                    history, book.chapter(state.CurrentChapter()).text.size() / 2, selection);
            });
            timed(results["merge"],
                  [&] { chaptercommands::Merge(history, state.CurrentChapter(), selection); });
        }
    };
    std::map<std::string, Result> middle;
    std::map<std::string, Result> top;
    runSteps(kChapters / 2, middle);
    runSteps(1, top);

    // "全部替换" that changes every chapter's text (one character appended
    // to each), its undo and its redo: each one step writing every file, off
    // the window's thread; the longest time the window's loop stood still.
    Result replaceAll;
    Result replaceUndo;
    Result replaceRedo;
    std::vector<double> replaceGaps[3];
    for (int r = 0; r < rounds; ++r) {
        std::vector<std::pair<int, QString>> texts;
        for (int i = 0; i < book.chapterCount(); ++i)
            texts.emplace_back(i, book.chapter(i).text + QLatin1Char('.'));
        timed(replaceAll, [&] {
            replaceGaps[0].push_back(LongestGap(
                [&] { chaptercommands::SetTexts(history, QStringLiteral("全部替换"), texts); }));
        });
        timed(replaceUndo, [&] { replaceGaps[1].push_back(LongestGap([&] { history.Undo(); })); });
        timed(replaceRedo, [&] { replaceGaps[2].push_back(LongestGap([&] { history.Redo(); })); });
        history.Undo();
    }

    // 删除所选目录 of every other row (rows apart, half the book), its undo
    // and its redo: the files in one job off the window's thread too.
    Result deleteApart;
    std::vector<double> deleteGaps[3];
    for (int r = 0; r < rounds; ++r) {
        QList<int> rows;
        for (int i = 0; i < book.chapterCount(); i += 2)
            rows << i;
        timed(deleteApart, [&] {
            deleteGaps[0].push_back(LongestGap([&] {
                chaptercommands::Remove(history, QStringLiteral("删除所选目录"), rows, {});
            }));
        });
        deleteGaps[1].push_back(LongestGap([&] { history.Undo(); }));
        deleteGaps[2].push_back(LongestGap([&] { history.Redo(); }));
        history.Undo();
    }

    // The bare file work of a step at the top: renames of as many files.
    std::vector<double> renames;
    QDir().mkdir(QStringLiteral("bare"));
    for (int i = 0; i < kChapters; ++i)
        QFile(QStringLiteral("bare/%1").arg(i)).open(QIODevice::WriteOnly);
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer timer;
        timer.start();
        for (int i = kChapters - 1; i >= 1; --i)
            std::rename(QStringLiteral("bare/%1").arg(i).toLocal8Bit().constData(),
                        QStringLiteral("bare/%1").arg(i + 1).toLocal8Bit().constData());
        renames.push_back(timer.nsecsElapsed() / 1e6);
        for (int i = 2; i <= kChapters; ++i)
            std::rename(QStringLiteral("bare/%1").arg(i).toLocal8Bit().constData(),
                        QStringLiteral("bare/%1").arg(i - 1).toLocal8Bit().constData());
    }
    const double renameMs = Median(renames);
    QDir(QStringLiteral("bare")).removeRecursively();

    // Every file still holds its chapter's text.
    int wrong = 0;
    for (int i = 0; i < book.chapterCount(); i += 97) {
        if (chapterfile::Read(i) != chapterfile::Decode(chapterfile::Encode(book.chapter(i).text)))
            ++wrong;
    }

    std::printf("chapter switch (200000 bytes): %8.2f ms; bare read + decode %.2f ms, ratio %.1f\n",
                switchMs, readMs, readMs > 0 ? switchMs / readMs : 0.0);
    std::printf("chapter switch (ordinary chapter, first view): %.2f ms\n", firstViewMs);
    std::printf("chapter switch, saved book vs after typing (aim: at most %.0f ms, the same):\n"
                "  200000-byte chapters: %8.2f ms vs %8.2f ms\n"
                "  ordinary chapters:    %8.2f ms vs %8.2f ms\n"
                "  recovery writes after typing: %zu, the first %d chapters (the whole book), "
                "the others at most %d;\n"
                "  the window's part of each (the book as it stands handed to the writer): "
                "%.2f ms\n",
                kSwitchAimMs, switchMs, typedSwitchMs, ordinarySwitchMs, typedOrdinarySwitchMs,
                recoveryChapters.size(), recoveryChapters.front(), mostChaptersWritten,
                Median(recoveryRequests));
    std::printf("bare renames of %d files:     %8.2f ms\n", kChapters - 1, renameMs);
    std::printf("%-8s %12s %10s %14s %14s %24s\n", "step", "middle (ms)", "top (ms)",
                "renamed (top)", "files written", "unchanged texts written");
    bool withinMiddle = true;
    bool withinTop = true;
    long long unchanged = 0;
    for (const char* name : names) {
        const Result& mid = middle[name];
        const Result& high = top[name];
        std::printf("%-8s %12.2f %10.2f %14.0f %14lld %24lld\n", name, mid.Median(), high.Median(),
                    Median(high.renamed), mid.written + high.written,
                    mid.unchangedRewrites + high.unchangedRewrites);
        withinMiddle = withinMiddle && mid.Median() <= kAimMs;
        withinTop = withinTop && high.Median() <= kAimMs;
        unchanged += mid.unchangedRewrites + high.unchangedRewrites;
    }
    std::printf("replace all, every chapter: %.2f ms, its undo %.2f ms, its redo %.2f ms (%lld "
                "files written, %lld unchanged)\n",
                replaceAll.Median(), replaceUndo.Median(), replaceRedo.Median(),
                replaceAll.written + replaceUndo.written + replaceRedo.written,
                replaceAll.unchangedRewrites + replaceUndo.unchangedRewrites +
                    replaceRedo.unchangedRewrites);
    double longestGap = 0;
    for (const auto& gaps : replaceGaps)
        longestGap = std::max(longestGap, *std::max_element(gaps.begin(), gaps.end()));
    std::printf("longest frame gap of replace all %.1f ms, its undo %.1f ms, its redo %.1f ms "
                "(median of the rounds; aim: under 100): %s\n",
                Median(replaceGaps[0]), Median(replaceGaps[1]), Median(replaceGaps[2]),
                longestGap < 100 ? "yes" : "NO");
    double longestDeleteGap = 0;
    for (const auto& gaps : deleteGaps)
        longestDeleteGap =
            std::max(longestDeleteGap, *std::max_element(gaps.begin(), gaps.end()));
    std::printf("delete of every other row (%d rows apart): %.2f ms; longest frame gap %.1f ms, "
                "its undo %.1f ms, its redo %.1f ms (aim: under 100): %s\n",
                kChapters / 2, deleteApart.Median(), Median(deleteGaps[0]), Median(deleteGaps[1]),
                Median(deleteGaps[2]), longestDeleteGap < 100 ? "yes" : "NO");
    std::printf("every step within %.0f ms: in the middle %s, at the top %s; unchanged texts "
                "written: %lld (aim: 0); files checked wrong: %d\n",
                kAimMs, withinMiddle ? "yes" : "NO", withinTop ? "yes" : "NO", unchanged, wrong);
    delete theApp.m_pMainFrame;
    theApp.m_pMainFrame = nullptr;
    theApp.ExitInstance();
    return 0;
}
