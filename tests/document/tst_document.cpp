// The book's life in the window: save and open, the save-changes question,
// refused book files, recovery after a crash, one window per working folder.

#include "WindowFixture.h"

#include "Book.h"
#include "BookFile.h"
#include "BookFileWords.h"
#include "CodePage.h"
#include "app/Vellix.h"
#include "app/VellixDoc.h"
#include "frame/MainFrm.h"
#include "frame/Resource.h"
#include "views/Directory.h"
#include "views/VellixView.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QLockFile>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

#include <map>

namespace {

QStringList Titles(const WindowFixture& w) {
    QStringList titles;
    for (int i = 0; i < w.RowCount(); ++i)
        titles << w.RowText(i, 1);
    return titles;
}

// Answers the next file dialog with a path, checking what it proposed.
void AnswerFileDialog(const QString& path, QString* proposed = nullptr) {
    // The handler is armed first and the command that opens the dialog is triggered afterwards, as
    // the callers do. Path is captured by value, but proposed is a bare pointer, so the caller's
    // string must outlive the dialog.
    OnNextModal([path, proposed](QWidget* widget) {
        auto* dialog = qobject_cast<QFileDialog*>(widget);
        QVERIFY2(dialog, "no file dialog");
        // The object name belongs to the file dialog that Qt draws itself. A platform's native
        // dialog has no such child widget, so the lookup would find nothing there.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY2(name, "no file name box");
        if (proposed)
            *proposed = dialog->directory().absolutePath() + QLatin1Char('/') + name->text();
        // Typed, as a user does: selectFile() settles its folder later.
        name->setText(path);
        // accept() is protected in QFileDialog and public in QDialog, hence the cast. The call is
        // virtual, so QFileDialog's own handling of the typed name still runs.
        static_cast<QDialog*>(dialog)->accept();
    });
}

// Clicks the button of the next message box whose text is given, and
// records the box's text.
void AnswerBox(const QString& button, QString* text = nullptr, std::function<void()> then = {}) {
    // The box is answered in two passes: first as one of Qt's standard buttons, then by the text
    // of the buttons it has. Button and then are copied into the handler, while text must stay
    // alive until the box has appeared.
    OnNextModal([button, text, then](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        QVERIFY2(box, "no message box");
        if (text)
            *text = box->text();
        // Qt's own buttons, named as the Chinese translation names them.
        const std::map<QString, QMessageBox::StandardButton> standard = {
            {QStringLiteral("保存"), QMessageBox::Save},
            {QStringLiteral("不保存"), QMessageBox::Discard},
            {QStringLiteral("取消"), QMessageBox::Cancel},
            {QStringLiteral("OK"), QMessageBox::Ok}};
        const auto named = standard.find(button);
        // button() gives null when the box lacks that standard button, even if the name is in the
        // map. The search by text below then gets its chance.
        if (named != standard.end() && box->button(named->second)) {
            // This runs before the click, because the click lets the waiting command go on and
            // perhaps open its next dialog at once. A handler for that dialog has to be armed by
            // then.
            if (then)
                then();
            box->button(named->second)->click();
            return;
        }
        for (QAbstractButton* b : box->buttons()) {
            // Mnemonic marks are dropped and the start is compared, so "恢复" also matches a button
            // labelled "恢复(&R)", which reads "恢复(R)" without its mark.
            if (b->text().remove(QLatin1Char('&')).startsWith(button)) {
                if (then)
                    then();
                b->click();
                return;
            }
        }
        QFAIL(qPrintable(QStringLiteral("no button ") + button));
    });
}

// The two chapters differ in title and text, so a test can tell from either one which chapter it
// is looking at. The file name in the values stays "file" whatever path the book is saved under.
BookContent TwoChapters(const QString& name) {
    BookContent book;
    book.values.bookName = name;
    book.values.fileName = QStringLiteral("file");
    book.values.comment = QStringLiteral("注释");
    book.chapters = {{QStringLiteral("第一章"), QStringLiteral("一的正文")},
                     {QStringLiteral("第二章"), QStringLiteral("二的正文")}};
    return book;
}

// Writes through bookfile directly and not through the window, so the open book, its title and its
// modified mark stay out of it. Origin is the path of the book that a recovery file was made from;
// other callers leave it empty.
void SaveBookFile(const QString& path, const BookContent& book, const QString& origin = {}) {
    BookFileFault error;
    // The target folder may not exist yet, as with the recovery file, which lives outside the
    // working folder.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QVERIFY2(bookfile::Save(path, book, &error, origin), qPrintable(bookfilewords::Fault(error)));
}

// A failed load comes back as an empty optional and the fault is dropped. That lets a test poll
// for a file that may not have been written yet.
std::optional<BookContent> LoadBookFile(const QString& path) {
    BookFileFault error;
    return bookfile::Load(path, &error);
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data first fills the table of
// rows for the slot it is named after. A test builds its own window or working folder, so nothing
// of one book is meant to carry over to the next test; theApp, however, is shared by them all.
class TestDocument : public QObject {
    Q_OBJECT

private slots:
    void saveThenOpenRoundTrip();
    void everyChangeMarksModified();
    void saveChangesQuestion_data();
    void saveChangesQuestion();
    void refusedBookChangesNothing_data();
    void refusedBookChangesNothing();
    void longOpenShowsProgressAndCancels_data();
    void longOpenShowsProgressAndCancels();
    void recoveryWrittenWhileModified();
    void recoveryOfferedAfterCrash_data();
    void recoveryOfferedAfterCrash();
    void leftoverChapterFiles_data();
    void leftoverChapterFiles();
    void secondWindowRefused();
    void bookFromCommandLineAndDrop();
    void recentBooks();
};

// Builds a book through the window's own commands, saves it, empties the window and opens the file
// again. Titles, texts, book values and chapter files must all come back as they were.
void TestDocument::saveThenOpenRoundTrip() {
    WindowFixture w;
    OnNextModal([](QWidget* dialog) {
        SetEditText(dialog, QStringLiteral("bookName"), QStringLiteral("三体"));
        SetEditText(dialog, QStringLiteral("fileName"), QStringLiteral("santi"));
        SetEditText(dialog, QStringLiteral("comment"), QStringLiteral("科幻"));
        ClickOk(dialog);
    });
    w.Trigger(ID_SET_BOOK_NAME);
    // U+2000B lies beyond the 16-bit range and takes two QChars, so this text checks surrogate
    // pairs as well as a line break on the way to the file and back.
    const QString first = QStringLiteral("第一段\n\U0002000B 扩展区");
    const QString longText(100000, QChar(0x4E2D)); // 200000 bytes in its chapter file
    w.AddChapter(QStringLiteral("第一章 科学边界"));
    w.Type(first);
    w.AddChapter(QStringLiteral("空"));
    w.AddChapter(QStringLiteral("长"));
    w.Type(longText);
    QVERIFY(w.frame->isWindowModified());

    // The first save asks, offering the book's file name.
    QString proposed;
    const QString path = w.folder.filePath(QStringLiteral("santi.vellix"));
    AnswerFileDialog(path, &proposed);
    w.Trigger(ID_FILE_SAVE);
    QCOMPARE(QFileInfo(proposed).fileName(), QStringLiteral("santi.vellix"));
    QCOMPARE(QFileInfo(proposed).absolutePath(), QFileInfo(w.folder.path()).absoluteFilePath());
    QCOMPARE(w.frame->windowTitle(), QStringLiteral("santi.vellix[*] - Vellix"));
    QVERIFY(!w.frame->isWindowModified());
    QVERIFY(!QFile::exists(CVellixDoc::RecoveryPath()));

    // New: nothing to ask about; the book is empty and untitled.
    w.Trigger(ID_FILE_NEW);
    QCOMPARE(w.RowCount(), 0);
    QCOMPARE(w.frame->windowTitle(), QStringLiteral("无标题[*] - Vellix"));
    // New has to clear the working copy too: a chapter file left in the folder would look like
    // part of the next book.
    QVERIFY(!w.ChapterExists(0));

    // No answer to a save-changes question is armed here. If one came up for this unmodified book,
    // the handler would meet a message box and fail with "no file dialog".
    AnswerFileDialog(path);
    w.Trigger(ID_FILE_OPEN);
    QCOMPARE(Titles(w), (QStringList{"第一章 科学边界", "空", "长"}));
    QCOMPARE(w.editor->toPlainText(), first);
    QCOMPARE(ChapterCount(), 3);
    QCOMPARE(CurrentChapter(), 0);
    QCOMPARE(TheBook().values().bookName, QStringLiteral("三体"));
    QCOMPARE(TheBook().values().fileName, QStringLiteral("santi"));
    QCOMPARE(TheBook().values().comment, QStringLiteral("科幻"));
    QCOMPARE(w.frame->windowTitle(), QStringLiteral("santi.vellix[*] - Vellix"));
    QVERIFY(!w.frame->isWindowModified());
    // The chapter files are the book's chapters: the working copy.
    QCOMPARE(w.ChapterBytes(1), QByteArray());
    QCOMPARE(w.ChapterBytes(2).size(), 200000);
    QCOMPARE(codepage::FromAnsi(w.ChapterBytes(2)), longText);
    // After the open the editor holds chapter 0, so the long text is checked in the editor only
    // once its row is selected.
    w.ClickRow(2);
    QCOMPARE(w.editor->toPlainText(), longText);
}

// Five kinds of change are tried in turn: typing, renaming, the book's values, adding a chapter
// and deleting one.
void TestDocument::everyChangeMarksModified() {
    WindowFixture w;
    w.AddChapter(QStringLiteral("A"));
    // Resets the mark before the next change and proves that it is off. Without this, a mark left
    // by an earlier step would hide a change that fails to set its own.
    auto clean = [&] {
        MarkSaved();
        QVERIFY(!w.frame->isWindowModified());
    };
    clean();
    w.Type(QStringLiteral("x"));
    QVERIFY(w.frame->isWindowModified());
    clean();
    // Sets the title through the list's model, the path an edit in the list's cell takes, and then
    // checks that the book itself took the new title.
    w.list->model()->setData(w.list->model()->index(0, 1), QStringLiteral("renamed"));
    QVERIFY(w.frame->isWindowModified());
    QCOMPARE(TheBook().chapter(0).title, QStringLiteral("renamed"));
    clean();
    OnNextModal([](QWidget* dialog) {
        SetEditText(dialog, QStringLiteral("bookName"), QStringLiteral("b"));
        ClickOk(dialog);
    });
    w.Trigger(ID_SET_BOOK_NAME);
    QVERIFY(w.frame->isWindowModified());
    clean();
    w.AddChapter(QStringLiteral("B"));
    QVERIFY(w.frame->isWindowModified());
    clean();
    w.Trigger(ID_DELETE_LAST_CHAPTER);
    QVERIFY(w.frame->isWindowModified());
}

// Three commands times three answers make nine rows, named like "new, 保存".
void TestDocument::saveChangesQuestion_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("answer");
    for (const char* command : {"new", "open", "close"})
        for (const char* answer : {"保存", "不保存", "取消"})
            QTest::newRow(qPrintable(
                QStringLiteral("%1, %2").arg(QLatin1String(command), QString::fromUtf8(answer))))
                << QString::fromLatin1(command) << QString::fromUtf8(answer);
}

// The book is saved once and then typed into, so the disk holds "saved" and the editor "saved and
// more". After the question, the file shows which of the two the answer kept.
void TestDocument::saveChangesQuestion() {
    QFETCH(QString, command);
    QFETCH(QString, answer);
    WindowFixture w;
    const QString mine = w.folder.filePath(QStringLiteral("mine.vellix"));
    const QString other = w.folder.filePath(QStringLiteral("other.vellix"));
    SaveBookFile(other, TwoChapters(QStringLiteral("另一本")));
    w.AddChapter(QStringLiteral("A"));
    w.Type(QStringLiteral("saved"));
    AnswerFileDialog(mine);
    w.Trigger(ID_FILE_SAVE);
    // The exact bytes are kept so that 不保存 and 取消 can be shown to leave the file untouched, not
    // merely to leave a book with the same text.
    const QByteArray savedBytes = ReadFileBytes(mine);
    w.Type(QStringLiteral(" and more"));
    QVERIFY(w.frame->isWindowModified());

    QString question;
    const bool goesOn = answer != QStringLiteral("取消");
    // For open, the file dialog follows the question, so its answer is armed from inside the first
    // one. With 取消 no file dialog comes, and an armed handler would be left waiting for some later
    // dialog.
    AnswerBox(answer, &question, [&] {
        if (command == QLatin1String("open") && goesOn)
            AnswerFileDialog(other);
    });
    if (command == QLatin1String("new"))
        w.Trigger(ID_FILE_NEW);
    else if (command == QLatin1String("open"))
        w.Trigger(ID_FILE_OPEN);
    else
        w.frame->close();
    QCOMPARE(question, QStringLiteral("是否保存对“mine.vellix”的修改？"));

    const auto onDisk = LoadBookFile(mine);
    QVERIFY(onDisk);
    if (answer == QStringLiteral("保存"))
        QCOMPARE(onDisk->chapters.at(0).text, QStringLiteral("saved and more"));
    else
        QCOMPARE(ReadFileBytes(mine), savedBytes);

    // A cancelled command leaves the window open, with the unsaved text, the modified mark and the
    // title all as before.
    if (!goesOn) {
        QVERIFY(w.frame->isVisible());
        QVERIFY(w.frame->isWindowModified());
        QCOMPARE(w.editor->toPlainText(), QStringLiteral("saved and more"));
        QCOMPARE(w.frame->windowTitle(), QStringLiteral("mine.vellix[*] - Vellix"));
        return;
    }
    if (command == QLatin1String("close")) {
        QVERIFY(!w.frame->isVisible());
        QVERIFY(!QFile::exists(CVellixDoc::RecoveryPath()));
    } else if (command == QLatin1String("new")) {
        QCOMPARE(w.RowCount(), 0);
        QCOMPARE(w.frame->windowTitle(), QStringLiteral("无标题[*] - Vellix"));
    } else {
        QCOMPARE(Titles(w), (QStringList{"第一章", "第二章"}));
        QCOMPARE(w.frame->windowTitle(), QStringLiteral("other.vellix[*] - Vellix"));
    }
}

// Spoil picks the damage done to a good book file, and reason is a part of the message that must
// name it.
void TestDocument::refusedBookChangesNothing_data() {
    QTest::addColumn<QByteArray>("spoil");
    QTest::addColumn<QString>("reason");
    QTest::newRow("text file") << QByteArray("text") << QStringLiteral("这不是 Vellix 的书文件");
    QTest::newRow("truncated") << QByteArray("damaged") << QStringLiteral("文件不完整");
    QTest::newRow("newer format") << QByteArray("newer") << QStringLiteral("更新版本的 Vellix");
}

void TestDocument::refusedBookChangesNothing() {
    QFETCH(QByteArray, spoil);
    QFETCH(QString, reason);
    WindowFixture w;
    const QString path = w.folder.filePath(QStringLiteral("bad.vellix"));
    SaveBookFile(path, TwoChapters(QStringLiteral("坏书")));
    QByteArray bytes = ReadFileBytes(path);
    // Text replaces the whole file, and damaged cuts off its last 1000 bytes. For newer, SQLite
    // keeps user_version big-endian in header bytes 60 to 63, so writing 9 to byte 63 sets the
    // lowest byte of that number.
    if (spoil == "text")
        bytes = "第一章\n正文";
    else if (spoil == "damaged")
        bytes = bytes.left(bytes.size() - 1000);
    else
        bytes[63] = 9; // user_version, the file's format version
    WriteFileBytes(path, bytes);

    w.AddChapter(QStringLiteral("mine"));
    w.Type(QStringLiteral("my text"));
    QString message;
    // The save-changes question comes before the refusal. Answering 不保存 arms the handler for the
    // message box that follows, whose text is kept for the checks below.
    AnswerBox(QStringLiteral("不保存"), nullptr,
              [&] { AnswerBox(QStringLiteral("OK"), &message); });
    QVERIFY(!theApp.GetDocument()->OpenBook(path));
    QVERIFY2(message.contains(reason), qPrintable(message));
    QVERIFY(message.contains(QStringLiteral("bad.vellix")));
    // The user has already agreed to drop the changes, yet a refused file must not cost them: the
    // list, the editor, the modified mark and the chapter file all stay.
    QCOMPARE(Titles(w), QStringList{"mine"});
    QCOMPARE(w.editor->toPlainText(), QStringLiteral("my text"));
    QVERIFY(w.frame->isWindowModified());
    QCOMPARE(w.frame->windowTitle(), QStringLiteral("无标题[*] - Vellix"));
    QVERIFY(w.ChapterExists(0));
}

// A long open shows a progress dialog while the window waits and keeps
// painting, through the load and through the last stage, the writing of the
// book's chapter files. "取消" in either stops the open and leaves the open
// book and its files as they were, with no message; let be, the book opens.
void TestDocument::longOpenShowsProgressAndCancels_data() {
    // Stage says which background job is held, 0 for the load and 1 for the writing of the chapter
    // files. The progress dialog's label must match that stage.
    QTest::addColumn<int>("stage");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("label");
    const QString load = QStringLiteral("正在打开 big.vellix…");
    const QString files = QStringLiteral("正在写入目录文件…");
    QTest::newRow("load, cancelled") << 0 << true << load;
    QTest::newRow("load, let go") << 0 << false << load;
    QTest::newRow("chapter files, cancelled") << 1 << true << files;
    QTest::newRow("chapter files, let go") << 1 << false << files;
}

void TestDocument::longOpenShowsProgressAndCancels() {
    QFETCH(int, stage);
    QFETCH(bool, cancel);
    QFETCH(QString, label);
    WindowFixture w;
    const QString path = w.folder.filePath(QStringLiteral("big.vellix"));
    BookContent big = TwoChapters(QStringLiteral("大书"));
    // Two chapters have text and resize() adds 798 empty ones, so a finished open must leave 800
    // rows and 800 chapter files.
    big.chapters.resize(800);
    SaveBookFile(path, big);
    w.AddChapter(QStringLiteral("mine"));
    w.Type(QStringLiteral("my text"));
    const QByteArray mine = w.ChapterBytes(0);

    // The hold must exist before OpenBook starts its jobs. For a cancel it keeps the job waiting
    // until the job is told to stop, otherwise until Release() is called, so the progress dialog
    // has time to appear whatever the speed of the machine.
    JobHold hold(cancel ? JobHold::Mode::UntilStopped : JobHold::Mode::UntilReleased, stage);
    const LoopTurns turns;
    bool shown = false;
    // The dialogs come in order: first the question about the unsaved book, then the progress
    // dialog. The handler for the second is therefore armed while the first is being answered.
    AnswerBox(QStringLiteral("不保存"), nullptr, [&] {
        OnNextModal([&](QWidget* widget) {
            auto* progress = qobject_cast<QProgressDialog*>(widget);
            QVERIFY2(progress, "no progress dialog");
            shown = true;
            QCOMPARE(progress->labelText(), label);
            // The job is still held here, so more than two further turns of the event loop show
            // that the window keeps handling events while it waits. A blocked window would let the
            // check time out.
            const int seen = turns.Count();
            QTRY_VERIFY(turns.Count() > seen + 2);
            // Even with the load finished and the chapter files being written, the list must still
            // show the old book, so that a cancel has nothing to undo in it.
            QCOMPARE(Titles(w), QStringList{"mine"});
            auto* button = progress->findChild<QPushButton*>();
            QVERIFY(button && button->text() == QStringLiteral("取消"));
            if (cancel)
                button->click();
            else
                hold.Release();
        });
    });
    // Both dialogs are answered inside this call, which returns true only if the book was opened.
    QCOMPARE(theApp.GetDocument()->OpenBook(path), !cancel);
    QVERIFY(shown);
    // A load let go goes on to the chapter files, which pass the hold let go.
    QCOMPARE(hold.Held(), stage == 0 && !cancel ? 2 : 1);
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(w.recorder->messages.empty());
    // Hidden files are listed too, so a hidden .dat file left behind by a stopped write would show
    // up in the comparison.
    const QStringList files =
        QDir(w.folder.path()).entryList({QStringLiteral("*.dat")}, QDir::Files | QDir::Hidden);
    if (cancel) {
        QCOMPARE(Titles(w), QStringList{"mine"});
        QVERIFY(w.frame->isWindowModified());
        QCOMPARE(w.ChapterBytes(0), mine);
        QCOMPARE(files, QStringList{"0.dat"});
    } else {
        QCOMPARE(Titles(w).size(), 800);
        QCOMPARE(w.frame->windowTitle(), QStringLiteral("big.vellix[*] - Vellix"));
        QCOMPARE(files.size(), 800);
        QCOMPARE(codepage::FromAnsi(w.ChapterBytes(1)), big.chapters[1].text);
    }
}

void TestDocument::recoveryWrittenWhileModified() {
    WindowFixture w;
    const QString recovery = CVellixDoc::RecoveryPath();
    // The recovery file belongs in the application's data folder, apart from the working folder
    // with its chapter files.
    QVERIFY(recovery.startsWith(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)));
    w.AddChapter(QStringLiteral("A"));
    w.Type(QStringLiteral("typed in A"));
    w.AddChapter(QStringLiteral("B"));
    w.Type(QStringLiteral("typed in B, not yet at a save point"));
    // The chapter switch is a save point: the recovery file follows it, with
    // the editor's text too (written off the window's thread).
    w.ClickRow(0);
    std::optional<BookContent> saved;
    // The file is written on another thread, so it may be absent or still hold an earlier state
    // with one chapter. The condition loads it again on every try until both chapters are there,
    // and saved keeps the copy from the last try.
    QTRY_VERIFY((saved = LoadBookFile(recovery)) && saved->chapters.size() == 2);
    QCOMPARE(saved->chapters[1].text, QStringLiteral("typed in B, not yet at a save point"));
    // The user's own book file is never the recovery file; a save removes it.
    AnswerFileDialog(w.folder.filePath(QStringLiteral("b.vellix")));
    w.Trigger(ID_FILE_SAVE);
    // There is no retry here: the recovery file must be gone by the time the save command returns.
    QVERIFY(!QFile::exists(recovery));
    QVERIFY(QFile::exists(w.folder.filePath(QStringLiteral("b.vellix"))));
}

void TestDocument::recoveryOfferedAfterCrash_data() {
    QTest::addColumn<bool>("restore");
    QTest::newRow("恢复") << true;
    QTest::newRow("放弃") << false;
}

void TestDocument::recoveryOfferedAfterCrash() {
    QFETCH(bool, restore);
    QString question;
    // No file is created at this path. It is just recorded as the origin in the recovery file and
    // compared after the restore.
    const QString origin = QDir::temp().filePath(QStringLiteral("原来的书.vellix"));
    // The callback runs before the window starts. The recovery file must be in place by then and
    // the answer armed, because the question comes up during the start, inside the fixture's
    // constructor.
    WindowFixture w([&](const WorkingFolder&) {
        // As a crash leaves it: the recovery file of this folder.
        SaveBookFile(CVellixDoc::RecoveryPath(), TwoChapters(QStringLiteral("崩溃前的书")), origin);
        AnswerBox(restore ? QStringLiteral("恢复") : QStringLiteral("放弃"), &question);
    });
    QVERIFY2(question.contains(QStringLiteral("崩溃前的书")), qPrintable(question));
    if (restore) {
        QCOMPARE(Titles(w), (QStringList{"第一章", "第二章"}));
        QCOMPARE(w.editor->toPlainText(), QStringLiteral("一的正文"));
        QCOMPARE(codepage::FromAnsi(w.ChapterBytes(1)), QStringLiteral("二的正文"));
        QCOMPARE(TheBook().values().bookName, QStringLiteral("崩溃前的书"));
        // Still unsaved, and a save goes to the book it came from.
        QVERIFY(w.frame->isWindowModified());
        QCOMPARE(theApp.GetDocument()->GetPathName(), origin);
        // Restoring does not use up the recovery file. The restored text is not yet in the user's
        // own book, so a second crash must still find it.
        QVERIFY(QFile::exists(CVellixDoc::RecoveryPath()));
    } else {
        // 放弃 starts with an empty book and removes the recovery file, so the next start has
        // nothing to offer.
        QCOMPARE(w.RowCount(), 0);
        QVERIFY(!QFile::exists(CVellixDoc::RecoveryPath()));
    }
}

void TestDocument::leftoverChapterFiles_data() {
    QTest::addColumn<bool>("restore");
    QTest::newRow("恢复") << true;
    QTest::newRow("放弃") << false;
}

// Chapter files with no recovery file beside them are what is left here of an earlier run. 恢复
// makes a book of them, and 放弃 moves them into a subfolder and deletes nothing.
void TestDocument::leftoverChapterFiles() {
    QFETCH(bool, restore);
    QString question;
    QString moved;
    WindowFixture w([&](const WorkingFolder&) {
        // The relative names lead into the working folder, which is the current directory by the
        // time the callback runs.
        WriteFileBytes(QStringLiteral("0.dat"), codepage::ToAnsi(QStringLiteral("崩溃前的正文")));
        WriteFileBytes(QStringLiteral("1.dat"), "second\r\nline");
        // Giving the files up brings a second message, which says where they went, so its answer
        // is armed from the first. After a restore no such message is expected, and none is armed.
        AnswerBox(restore ? QStringLiteral("恢复") : QStringLiteral("放弃"), &question, [&] {
            if (!restore)
                AnswerBox(QStringLiteral("OK"), &moved);
        });
    });
    QVERIFY2(question.contains(QStringLiteral("2 个目录文件")), qPrintable(question));
    const QStringList aside =
        QDir(w.folder.path()).entryList({QStringLiteral("vellix-recovered-*")}, QDir::Dirs);
    if (restore) {
        // A chapter file holds text and no title, so the titles are made from the chapter's place
        // counted from one: 0.dat becomes 目录1.
        QCOMPARE(Titles(w), (QStringList{"目录1", "目录2"}));
        QCOMPARE(w.editor->toPlainText(), QStringLiteral("崩溃前的正文"));
        // The restore must leave the bytes as they were, with the CR LF line end intact.
        QCOMPARE(w.ChapterBytes(1), QByteArray("second\r\nline"));
        QVERIFY(w.frame->isWindowModified());
        QVERIFY(aside.isEmpty());
    } else {
        // Kept whole, out of the way of the new book's chapter files.
        QCOMPARE(aside.size(), 1);
        QVERIFY(moved.contains(aside.first()));
        QCOMPARE(ReadFileBytes(w.folder.filePath(aside.first() + QStringLiteral("/1.dat"))),
                 QByteArray("second\r\nline"));
        QVERIFY(!w.ChapterExists(0));
        // The new chapter writes a 0.dat of its own in the working folder. The old 0.dat keeps its
        // text because it sits in the subfolder.
        w.AddChapter(QStringLiteral("new"));
        QCOMPARE(ReadFileBytes(w.folder.filePath(aside.first() + QStringLiteral("/0.dat"))),
                 codepage::ToAnsi(QStringLiteral("崩溃前的正文")));
    }
}

// Another window works in the folder: it holds the lock, and its chapter
// files are there. A start in that folder is refused before it changes any
// of them (chapter files of a run that ended would go aside).
void TestDocument::secondWindowRefused() {
    // WindowFixture is not used, since it would start the window itself. Here InitInstance() is
    // called directly so that its refusal can be seen.
    WorkingFolder folder;
    // This object plays the other window. It holds the lock from within the same process until the
    // test ends, and tryLock(0) takes it without waiting.
    QLockFile otherWindow(QStringLiteral(".vellix.lock"));
    QVERIFY(otherWindow.tryLock(0));
    WriteFileBytes(folder.filePath(QStringLiteral("0.dat")), "first window's text");
    WriteFileBytes(folder.filePath(QStringLiteral("1.dat")), "B");
    const QStringList files = folder.files();

    QString message;
    AnswerBox(QStringLiteral("OK"), &message);
    QVERIFY(!theApp.InitInstance());
    QVERIFY2(message.contains(QDir::toNativeSeparators(QDir::currentPath())), qPrintable(message));
    QVERIFY(message.contains(QStringLiteral("只能打开一个窗口")));
    QCOMPARE(folder.files(), files);
    QCOMPARE(ReadFileBytes(folder.filePath(QStringLiteral("0.dat"))),
             QByteArray("first window's text"));
    QCOMPARE(ReadFileBytes(folder.filePath(QStringLiteral("1.dat"))), QByteArray("B"));
    // No window is left behind.
    QVERIFY(!theApp.m_pMainFrame);
    for (QWidget* window : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<CMainFrame*>(window));
}

void TestDocument::bookFromCommandLineAndDrop() {
    QString path;
    WindowFixture w([&](const WorkingFolder& folder) {
        path = folder.filePath(QStringLiteral("start.vellix"));
        SaveBookFile(path, TwoChapters(QStringLiteral("启动时的书")));
        // The startup path must be set before the application starts, as the command line would
        // have done, so this happens in the fixture's callback.
        theApp.m_strStartupBook = path;
    });
    // theApp outlives this test. With the path left in place, the windows of later tests would try
    // to open this book at their start.
    theApp.m_strStartupBook.clear();
    QCOMPARE(Titles(w), (QStringList{"第一章", "第二章"}));
    QCOMPARE(w.frame->windowTitle(), QStringLiteral("start.vellix[*] - Vellix"));

    BookContent dropped;
    dropped.chapters = {{QStringLiteral("拖进来的"), QStringLiteral("x")}};
    const QString droppedPath = w.folder.filePath(QStringLiteral("dropped.vellix"));
    SaveBookFile(droppedPath, dropped);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(droppedPath)});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // A text editor receives drags at its viewport, not at its frame. The enter event has to be
    // accepted, or a real drag would never be followed by a drop.
    QApplication::sendEvent(w.editor->viewport(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.editor->viewport(), &drop);
    // The check is repeated for a while because the book may open after the drop event has
    // returned. The book from the command line is unmodified, so no question is expected in
    // between.
    QTRY_COMPARE(Titles(w), QStringList{"拖进来的"});
    // Nothing of the drop reached the editor as text.
    QCOMPARE(w.editor->toPlainText(), QStringLiteral("x"));
}

void TestDocument::recentBooks() {
    WindowFixture w;
    QMenu* recent = nullptr;
    // The submenu is found by being an action that has a menu; its title is checked afterwards, so
    // another submenu taken by mistake would fail there.
    for (QAction* action : w.frame->GetSubMenu(CMainFrame::kFilePopup)->actions())
        if (action->menu())
            recent = action->menu();
    QVERIFY(recent);
    QCOMPARE(recent->title(), QStringLiteral("最近的书"));
    QVERIFY(!recent->isEnabled());
    // The first save of a new book ungreys the menu at once (a greyed menu
    // never opens to update itself).
    w.AddChapter(QStringLiteral("A"));
    const QString first = w.folder.filePath(QStringLiteral("first.vellix"));
    AnswerFileDialog(first);
    w.Trigger(ID_FILE_SAVE);
    QVERIFY(QFile::exists(first));
    QVERIFY(recent->isEnabled());
    QCOMPARE(recent->actions().size(), 1);
    QCOMPARE(recent->actions().at(0)->text(), QStringLiteral("&1 first.vellix"));

    QStringList paths;
    for (int i = 0; i < 10; ++i) {
        // Prepending puts the latest book first, the order in which the menu lists them: after the
        // loop paths.at(0) is book9 and paths.at(9) is book0.
        paths.prepend(w.folder.filePath(QStringLiteral("book%1.vellix").arg(i)));
        SaveBookFile(paths.first(), TwoChapters(QStringLiteral("书%1").arg(i)));
        QVERIFY(theApp.GetDocument()->OpenBook(paths.first()));
    }
    // With first.vellix, eleven books have been used and eight are kept, book9 down to book2.
    QCOMPARE(theApp.GetConfig().RecentBooks(), paths.mid(0, 8));
    QCOMPARE(recent->actions().size(), 8);
    QCOMPARE(recent->actions().size(), 8);
    QCOMPARE(recent->actions().at(0)->text(), QStringLiteral("&1 book9.vellix"));
    // Index 3 counts back from book9 and lands on book6, whose name is 书6. Opening it also moves
    // it to the head of the list, which the check on the reloaded settings relies on.
    recent->actions().at(3)->trigger();
    QCOMPARE(TheBook().values().bookName, QStringLiteral("书6"));
    // Read again by the next start.
    CConfig next;
    next.Load();
    QCOMPARE(next.RecentBooks().first(), paths.at(3));
}

QTEST_MAIN(TestDocument)
#include "tst_document.moc"
