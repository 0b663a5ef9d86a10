// The phone preview while typing in a chapter of 200000 stored bytes (the
// most the make accepts): keystrokes into the editor with the preview hidden
// and shown, side by side in one run, and the preview's update (the whole
// chapter laid out again, the caret's page shown) after each keystroke, the
// worst case of a typist who pauses after every key. Aim: at most 5 ms a
// keystroke with its update.
//
//   QT_QPA_PLATFORM=offscreen bench_preview [keystrokes]
#include "BenchSupport.h"
#include "Book.h"
#include "BookFile.h"
#include "BookFileWords.h"
#include "ChapterFile.h"
#include "Messages.h"
#include "PackageTexts.h"
#include "PageLayout.h"
#include "app/Vellix.h"
#include "app/VellixDoc.h"
#include "frame/MainFrm.h"
#include "views/PhonePreview.h"
#include "views/VellixView.h"

#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kLargeBytes = 200000;
constexpr double kAimMs = 5;

// About 200000 bytes of GB18030: paragraphs of Chinese with some Latin.
QString LargeText() {
    const QString paragraph =
        QStringLiteral("　　天色渐暗，城门外的官道上，一骑快马疾驰而来。马上的人"
                       "披着黑色斗篷，看不清面目。He rode on through the rain, "
                       "and nobody stopped him.\n");
    QString text;
    while (chapterfile::Encode(text + paragraph).size() <= kLargeBytes)
        text += paragraph;
    return text;
}

void Key(QWidget* widget, QChar c) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
    QApplication::processEvents();
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const int keystrokes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;

    QTemporaryDir folder;
    QDir::setCurrent(folder.path());
    BookContent book;
    book.values.bookName = QStringLiteral("基准");
    book.values.fileName = QStringLiteral("bench");
    book.chapters.push_back({QStringLiteral("长的一章"), LargeText()});
    BookFileFault error;
    if (!bookfile::Save(QStringLiteral("long.vellix"), book, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(bookfilewords::Fault(error)));
        return 1;
    }
    QDir().mkdir(QStringLiteral("work"));
    QDir::setCurrent(folder.filePath(QStringLiteral("work")));
    SetMessageHandler([](const UserMessage& m) {
        std::fprintf(stderr, "message: %s\n", m.text.toUtf8().constData());
    });
    if (!theApp.InitInstance())
        return 1;
    CMainFrame* frame = theApp.m_pMainFrame;
    frame->GetDocument().OpenBook(folder.filePath(QStringLiteral("long.vellix")));
    CVellixView* editor = frame->GetEditorView();
    CPhonePreview* preview = frame->GetPhonePreview();
    QDockWidget* dock = frame->GetPhonePreviewDock();
    QApplication::processEvents();
    const QString text = editor->toPlainText();
    std::printf("chapter: %lld stored bytes, %lld characters\n",
                static_cast<long long>(chapterfile::Encode(text).size()),
                static_cast<long long>(text.size()));

    // Typing in the middle of the chapter, where every later page moves.
    QTextCursor cursor = editor->textCursor();
    cursor.setPosition(int(text.size() / 2));
    editor->setTextCursor(cursor);
    editor->setFocus();

    const int rounds = keystrokes;
    dock->hide();
    QApplication::processEvents();
    const double hidden = MedianMs(rounds, [&] { Key(editor, QChar(0x5B57)); });
    dock->show();
    QApplication::processEvents();
    preview->Update();
    const double shown = MedianMs(rounds, [&] { Key(editor, QChar(0x5B57)); });
    preview->Update();
    const double update = MedianMs(rounds, [&] { preview->Update(); });
    const double both = MedianMs(rounds, [&] {
        Key(editor, QChar(0x5B57));
        preview->Update();
    });
    const QString entry = packagetexts::EntryText(editor->toPlainText());
    const double layout = MedianMs(rounds, [&] { PageLayout(entry, preview->Screen()); });

    std::printf("keystroke, preview hidden:             %.3f ms\n", hidden);
    std::printf("keystroke, preview shown:              %.3f ms (%.2f x hidden)\n", shown,
                shown / hidden);
    std::printf(
        "preview update (layout of the chapter): %.3f ms, of which the bare layout %.3f ms\n",
        update, layout);
    std::printf("keystroke with its update:             %.3f ms (aim: at most %.0f ms) %s\n", both,
                kAimMs, both <= kAimMs ? "ok" : "OVER");
    delete theApp.m_pMainFrame;
    theApp.m_pMainFrame = nullptr;
    theApp.ExitInstance();
    return 0;
}
