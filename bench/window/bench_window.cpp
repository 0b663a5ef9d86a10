// The chapter switch between two chapters of 200000 bytes each (the most the
// make accepts), timed from the click until the editor shows the other
// chapter, beside the bare read and decode of the same bytes. Prints both
// times per switch and their ratio.
//
//   QT_QPA_PLATFORM=offscreen bench_window [rounds]
#include "ChapterFile.h"
#include "Messages.h"
#include "app/Vellix.h"
#include "frame/MainFrm.h"
#include "views/Directory.h"
#include "views/VellixView.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTreeWidgetItem>

#include <cstdio>

namespace {

constexpr int kChapterBytes = 200000;

// About kChapterBytes of GB18030 text: Chinese lines of 40 characters.
QString ChapterText(QChar mark) {
    const QString line = QString(39, mark) + QLatin1Char('\n');
    QString text;
    while (chapterfile::Encode(text + line).size() <= kChapterBytes)
        text += line;
    return text;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;

    QTemporaryDir folder;
    QDir::setCurrent(folder.path());
    if (!theApp.InitInstance())
        return 1;
    SetMessageHandler([](const UserMessage& m) {
        std::fprintf(stderr, "message: %s\n", m.text.toUtf8().constData());
    });
    CDirectory* list = theApp.m_pDirectory;
    CVellixView* editor = theApp.m_pEditorView;

    // Two chapters as the add command leaves them, with their texts on disk.
    const QString texts[2] = {ChapterText(QChar(0x7532)), ChapterText(QChar(0x4E59))};
    for (int i = 0; i < 2; ++i) {
        chapterfile::Write(i, texts[i]);
        list->addTopLevelItem(new QTreeWidgetItem({QString::number(i + 1), QString()}));
    }
    theApp.m_nChapterCount = 2;
    theApp.LoadChapter(0);
    QApplication::processEvents();
    std::printf("chapter file: %lld bytes\n",
                static_cast<long long>(chapterfile::Encode(texts[0]).size()));

    // The switch, as a click runs it: save the current chapter, load the other.
    qint64 switchNs = 0;
    for (int r = 0; r < rounds; ++r) {
        const int target = 1 - theApp.m_nCurrentChapter;
        QElapsedTimer timer;
        timer.start();
        theApp.SaveChapter(theApp.m_nCurrentChapter);
        theApp.LoadChapter(target);
        theApp.m_nCurrentChapter = target;
        // Until the editor shows it: laid out and painted.
        editor->viewport()->repaint();
        switchNs += timer.nsecsElapsed();
        if (editor->toPlainText() != texts[target])
            std::fprintf(stderr, "wrong text after switch %d\n", r);
    }

    // The bare file work of one switch: read and decode the same bytes.
    qint64 bareNs = 0;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer timer;
        timer.start();
        const QString text = chapterfile::Read(r % 2);
        bareNs += timer.nsecsElapsed();
        if (text.size() != texts[r % 2].size())
            std::fprintf(stderr, "wrong text after read %d\n", r);
    }

    const double switchMs = switchNs / 1e6 / rounds;
    const double bareMs = bareNs / 1e6 / rounds;
    std::printf("chapter switch:      %8.2f ms\n", switchMs);
    std::printf("bare read + decode:  %8.2f ms\n", bareMs);
    std::printf("ratio switch / bare: %8.1f\n", bareMs > 0 ? switchMs / bareMs : 0.0);
    delete theApp.m_pMainFrame;
    return 0;
}
