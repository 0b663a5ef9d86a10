// Text files into the window and the book back out: the import dialog's
// encodings, preview, refusals and cancel, the chapters it appends, and the
// export read back by the import.

#include "WindowFixture.h"

#include "Book.h"
#include "BookFile.h"
#include "BookFileWords.h"
#include "BookLimits.h"
#include "ChapterSplit.h"
#include "CodePage.h"
#include "TextExport.h"
#include "TextLines.h"
#include "app/Vellix.h"
#include "app/VellixDoc.h"
#include "frame/BookText.h"
#include "frame/ImportDialog.h"
#include "frame/MainFrm.h"
#include "frame/Resource.h"
#include "state/ChapterFile.h"
#include "views/Directory.h"
#include "views/VellixView.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Traditional characters, so that every offered encoding (Big5 too) holds
// the whole text.
const QString kNovel =
    QStringLiteral("本書由網友整理，僅供閱讀。\n"
                   "\n"
                   "第一章 風起\n"
                   "　　這是一個關於勇氣的故事。少年走進了森林，看見一隻受傷的小鳥。\n"
                   "　　他小心地把它捧在手心裡，決定帶它回家。天色漸漸暗了下來。\n"
                   "\n"
                   "第二章 遠行\n"
                   "　　第二天清晨，他背起行囊，沿著河岸向東走去。\n"
                   "\n"
                   "第十回 歸來\n"
                   "　　多年以後，他回到了村子，小鳥早已長大。\n"
                   "\n"
                   "番外 後來\n"
                   "　　村裡的孩子們常常聽他講起那段往事。\n");
// 前言 is not a line of kNovel: it is the title the split gives to the text before the first
// heading, here the one line about the editors. The other four are heading lines as they stand.
// Several tests count on five chapters, so a heading added to kNovel needs an entry here and new
// counts there.
const QStringList kNovelTitles = {"前言", "第一章 風起", "第二章 遠行", "第十回 歸來", "番外 後來"};

// The result of Convert is dereferenced without a check, so callers may pass only text that the
// target encoding can hold; kNovel is written in traditional characters for this reason.
QByteArray Encoded(const QString& text, const char* encoding) {
    return *codepage::Convert(text.toUtf8(), "UTF-8", encoding);
}

// What the import makes of a text with the default options.
std::vector<Chapter> Split(const QString& text, const QString& name) {
    // The name stands for the file's base name, so a test that writes novel.txt passes "novel".
    // Comparing the dialog with this checks that both split alike, not that the split is right;
    // the literal titles in kNovelTitles check that.
    return chaptersplit::SplitText(text, name, chaptersplit::Options());
}

// Lets a failed QCOMPARE print the titles that differ, where comparing whole chapters with QVERIFY
// would only say false.
QStringList Titles(const std::vector<Chapter>& chapters) {
    QStringList titles;
    for (const Chapter& chapter : chapters)
        titles << chapter.title;
    return titles;
}

// Reads column 1 of the window's chapter list, so it shows what the user sees; BookChapters reads
// the book itself, and the import tests check both sides.
QStringList ListTitles(const WindowFixture& w) {
    QStringList titles;
    for (int i = 0; i < w.RowCount(); ++i)
        titles << w.RowText(i, 1);
    return titles;
}

// Column 0 holds the running number, 1 the title and 2 the character count. A preview without rows
// gives an empty list, which is how the refusal tests check that nothing is shown. The cell's item
// is dereferenced, so the dialog must have filled the asked column in each row.
QStringList PreviewColumn(CImportDialog* dialog, int column) {
    auto* table = dialog->findChild<QTableWidget*>(QStringLiteral("preview"));
    QStringList cells;
    for (int row = 0; row < table->rowCount(); ++row)
        cells << table->item(row, column)->text();
    return cells;
}

// Waits until the dialog's preview shows its files and options.
bool WaitForPreview(CImportDialog* dialog) {
    // Runs the event loop until loading ends, or gives false after 10 seconds. qWaitFor tests the
    // condition before it waits, so this works after an option change only because the dialog
    // already counts as loading when the setter returns; otherwise the old preview would be taken
    // for the new one. Call it after each change, before looking at any widget.
    return QTest::qWaitFor([dialog] { return !dialog->isLoading(); }, 10000);
}

void ChooseEncoding(CImportDialog* dialog, const QString& name) {
    auto* combo = dialog->findChild<QComboBox*>(QStringLiteral("encoding"));
    const int index = combo->findText(name);
    // A failed check returns from this helper only: the failure is recorded, but the calling test
    // goes on with the encoding unchanged.
    QVERIFY2(index >= 0, qPrintable(name));
    combo->setCurrentIndex(index);
}

QString Message(CImportDialog* dialog) {
    auto* label = dialog->findChild<QLabel*>(QStringLiteral("message"));
    // isVisibleTo asks whether the label would show if the dialog did. Many tests never show their
    // dialog, and there isVisible would be false even for a message that is set. An empty string
    // therefore means that no message is displayed.
    return label->isVisibleTo(dialog) ? label->text() : QString();
}

bool OkEnabled(CImportDialog* dialog) {
    return dialog->findChild<QPushButton*>(QStringLiteral("IDOK"))->isEnabled();
}

// Answers the next file dialog with a path (and a name filter).
void AnswerFileDialog(const QString& path, const QString& filter = QString(),
                      std::function<void()> then = {}) {
    // Must be called before the action that opens the dialog, since that action does not return
    // until the dialog is closed. The arguments are captured by value because the answer runs
    // later, when the caller's temporaries may be gone.
    OnNextModal([path, filter, then](QWidget* widget) {
        auto* dialog = qobject_cast<QFileDialog*>(widget);
        QVERIFY2(dialog, "no file dialog");
        if (!filter.isEmpty())
            dialog->selectNameFilter(filter);
        // fileNameEdit is the name box of Qt's own file dialog; a native platform dialog has no
        // such child, and the check below would then fail.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY2(name, "no file name box");
        name->setText(path);
        // Runs just before the dialog is accepted, so a handler for the dialog that comes next is
        // in place before that one opens. importsNovelThroughMenu chains the import dialog to the
        // file dialog in this way.
        if (then)
            then();
        // accept is protected in QFileDialog but public in QDialog, hence the cast. The call is
        // virtual, so QFileDialog's own handling of the typed name still runs.
        static_cast<QDialog*>(dialog)->accept();
    });
}

// Runs action on the next import dialog once its preview is ready.
void OnImportDialog(const std::function<void(CImportDialog*)>& action) {
    // The action runs while the dialog is open, inside the call that opened it. Each action in
    // these tests ends with ClickOk or ClickCancel, which closes the dialog and lets that call
    // return.
    OnNextModal([action](QWidget* widget) {
        auto* dialog = qobject_cast<CImportDialog*>(widget);
        QVERIFY2(dialog, "no import dialog");
        QVERIFY(WaitForPreview(dialog));
        action(dialog);
    });
}

// Copies the chapters from index from to the end, so the tests can skip those the book had before:
// with one such chapter, BookChapters(1) is just what the import appended.
std::vector<Chapter> BookChapters(int from = 0) {
    const Book& book = TheBook();
    std::vector<Chapter> chapters;
    for (int i = from; i < book.chapterCount(); ++i)
        chapters.push_back(book.chapter(i));
    return chapters;
}

} // namespace

// The tests work at two levels. Some build a CImportDialog on the stack and read its widgets,
// without a book; the others drive the main window through a WindowFixture and check the book, the
// chapter list and the chapter files. Widgets are found by object name, so renaming one in the
// dialog breaks these tests at run time, not at compile time. QTest runs a slot named with _data
// first and then the test once per row.
class TestTextImport : public QObject {
    Q_OBJECT
private slots:
    void previewInEachEncoding_data();
    void previewInEachEncoding();
    void encodingChoiceChangesPreview();
    void splitOptionsChangePreview();
    void refusalShownWithLine();
    void badBytesShownBeforeImport_data();
    void badBytesShownBeforeImport();
    void encodingPerFile();
    void nameAndAuthorFromText();
    void keyboard_data();
    void keyboard();
    void fitsSmallScreen();
    void replaceSiteAndConvertOptions();
    void booksAndPagesDropped();
    void optionChangeKeepsPreviewPlace();
    void importsNovelThroughMenu();
    void droppedTextIntoEmptyBookKeepsTypedText();
    void cancelAddsNothing();
    void exportThenImport_data();
    void exportThenImport();
    void exportRefusesEmptyBook();
    void importOverChapterLimit();

private:
    // One directory for the whole run, not one per test. Tests reuse names such as novel.txt and
    // each writes its file before reading it, so no test depends on what another left behind.
    QTemporaryDir m_dir;
    // The name matters beyond the path: its base becomes the title of a text that is not split,
    // and the book's name when the text gives none.
    QString WriteFile(const QString& name, const QByteArray& bytes) {
        const QString path = m_dir.filePath(name);
        WriteFileBytes(path, bytes);
        return path;
    }
};

void TestTextImport::previewInEachEncoding_data() {
    QTest::addColumn<QByteArray>("encoding");
    for (const char* encoding : {"GB18030", "BIG5", "UTF-8", "UTF-16LE", "UTF-16BE"})
        QTest::newRow(encoding) << QByteArray(encoding);
}

void TestTextImport::previewInEachEncoding() {
    QFETCH(QByteArray, encoding);
    const QString path = WriteFile(QStringLiteral("novel.txt"), Encoded(kNovel, encoding));
    CImportDialog dialog({path});
    QVERIFY(WaitForPreview(&dialog));
    const std::vector<Chapter> expected = Split(kNovel, QStringLiteral("novel"));
    // Checks the expected value itself against literal titles first. Without this, a fault in the
    // split would show up alike on both sides of the next comparison and pass.
    QCOMPARE(Titles(expected), kNovelTitles);
    QVERIFY(dialog.chapters() == expected);
    QCOMPARE(PreviewColumn(&dialog, 0), (QStringList{"1", "2", "3", "4", "5"}));
    QCOMPARE(PreviewColumn(&dialog, 1), kNovelTitles);
    // The count takes in punctuation and the full-width indents but not the line break: the two
    // lines of 第一章 have 30 and 28 characters after their indents, and the indents add 2 each, so
    // 30 + 28 + 4 = 62.
    QCOMPARE(PreviewColumn(&dialog, 2).at(1), QStringLiteral("62"));
    // The detected encoding is shown beside the file.
    auto* files = dialog.findChild<QTreeWidget*>(QStringLiteral("files"));
    // The prefix 自动： marks an encoding that was detected; one chosen by hand is shown by its bare
    // name, as encodingChoiceChangesPreview checks.
    QCOMPARE(files->topLevelItem(0)->text(1), QStringLiteral("自动：") + encoding);
    // The first chapter selected, its first lines shown.
    auto* sample = dialog.findChild<QPlainTextEdit*>(QStringLiteral("sample"));
    QCOMPARE(sample->toPlainText(), QStringLiteral("本書由網友整理，僅供閱讀。"));
    // Row 1 is 第一章, because 前言 has row 0. The sample follows the selection at once, without a new
    // read, so there is no wait here; the chapter is short enough to be shown whole.
    dialog.findChild<QTableWidget*>(QStringLiteral("preview"))->selectRow(1);
    QCOMPARE(sample->toPlainText(), expected[1].text);
    QVERIFY(OkEnabled(&dialog));
    QVERIFY(Message(&dialog).isEmpty());
}

void TestTextImport::encodingChoiceChangesPreview() {
    const QString path = WriteFile(QStringLiteral("big5.txt"), Encoded(kNovel, "BIG5"));
    CImportDialog dialog({path});
    QVERIFY(WaitForPreview(&dialog));
    QCOMPARE(PreviewColumn(&dialog, 1), kNovelTitles);
    auto* sample = dialog.findChild<QPlainTextEdit*>(QStringLiteral("sample"));
    // Kept to compare with twice: the wrong encoding must change the sample, and the return to
    // BIG5 must bring back exactly this text.
    const QString right = sample->toPlainText();

    // Read as GB18030 the same bytes are other characters: no heading is
    // found, and the sample shows the garbage before anything is imported.
    ChooseEncoding(&dialog, QStringLiteral("GB18030"));
    QVERIFY(WaitForPreview(&dialog));
    QVERIFY(PreviewColumn(&dialog, 1) != kNovelTitles);
    QVERIFY(!sample->toPlainText().isEmpty());
    QVERIFY(sample->toPlainText() != right);
    auto* files = dialog.findChild<QTreeWidget*>(QStringLiteral("files"));
    QCOMPARE(files->topLevelItem(0)->text(1), QStringLiteral("GB18030"));

    // Going back must restore the text, so the choice has to decode the file's bytes again and not
    // convert the garbage on display.
    ChooseEncoding(&dialog, QStringLiteral("BIG5"));
    QVERIFY(WaitForPreview(&dialog));
    QCOMPARE(PreviewColumn(&dialog, 1), kNovelTitles);
    QCOMPARE(sample->toPlainText(), right);
    QVERIFY(dialog.chapters() == Split(kNovel, QStringLiteral("big5")));
}

void TestTextImport::splitOptionsChangePreview() {
    const QString path = WriteFile(QStringLiteral("novel.txt"), kNovel.toUtf8());
    CImportDialog dialog({path});
    QVERIFY(WaitForPreview(&dialog));
    auto* mode = dialog.findChild<QComboBox*>(QStringLiteral("mode"));
    // Entry 2 of the mode box does not split: the whole text becomes one chapter titled with the
    // file's base name. Entry 0, set further down, splits at headings again, which is where the
    // pattern applies.
    mode->setCurrentIndex(2);
    QVERIFY(WaitForPreview(&dialog));
    QCOMPARE(PreviewColumn(&dialog, 1), QStringList{"novel"});

    mode->setCurrentIndex(0);
    auto* pattern = dialog.findChild<QLineEdit*>(QStringLiteral("pattern"));
    // The dot stands for one character, so 第一章 and 第二章 match, while 第十回 and 番外 do not and stay as
    // text inside the second chapter. The lines before the first match still form 前言, which makes
    // three rows.
    pattern->setText(QStringLiteral("^第.章"));
    QVERIFY(WaitForPreview(&dialog));
    QCOMPARE(PreviewColumn(&dialog, 1), (QStringList{"前言", "第一章 風起", "第二章 遠行"}));
    // A pattern that is no regular expression is refused in the dialog.
    pattern->setText(QStringLiteral("第("));
    // A refused pattern must also end the loading state, or this wait would run out.
    QVERIFY(WaitForPreview(&dialog));
    QVERIFY(!Message(&dialog).isEmpty());
    QVERIFY(!OkEnabled(&dialog));
    QVERIFY(dialog.chapters().empty());

    // A pattern that runs away is stopped and named; the window never hangs.
    WriteFile(QStringLiteral("novel.txt"),
              (QStringLiteral("第一章\n") + QString(38, QLatin1Char('a')) + QStringLiteral("b\n"))
                  .toUtf8());
    // The file was rewritten first, so the read started by this change has to take the new bytes
    // from disk; the old text has no run of a's to trip over. The final b keeps $ from matching
    // after the 38 a's, and the nested repeats can divide those in 2^37 ways, so an unlimited
    // matcher would go on practically for ever.
    pattern->setText(QStringLiteral("(a+)+$"));
    QVERIFY(WaitForPreview(&dialog));
    QVERIFY2(Message(&dialog).contains(QStringLiteral("正则表达式 (a+)+$ 回溯太多")),
             qPrintable(Message(&dialog)));
    QVERIFY(!OkEnabled(&dialog));
}

// A file that cannot be read as text (a NUL) is refused with its line; no
// replacement is offered.
void TestTextImport::refusalShownWithLine() {
    // The NUL is appended as a single char because a QByteArray made from a string literal ends at
    // the first NUL. It falls after 正 on the second line, which is the line the message has to
    // name.
    const QString path = WriteFile(QStringLiteral("refused.txt"),
                                   QByteArray("第一章 风起\n正") + '\0' + QByteArray("文\n"));
    CImportDialog dialog({path});
    QVERIFY(WaitForPreview(&dialog));
    const QString message = Message(&dialog);
    for (const QString& part : {path, QStringLiteral("第 2 行"), QStringLiteral("空字节")})
        QVERIFY2(message.contains(part), qPrintable(message));
    QVERIFY(!OkEnabled(&dialog));
    QVERIFY(
        !dialog.findChild<QPushButton*>(QStringLiteral("replaceAndImport"))->isVisibleTo(&dialog));
    QVERIFY(dialog.chapters().empty());
    QCOMPARE(PreviewColumn(&dialog, 1), QStringList());
    // The refused file keeps its row in the list, with the reason where its encoding would stand,
    // so the user can tell which of several files failed.
    auto* files = dialog.findChild<QTreeWidget*>(QStringLiteral("files"));
    QVERIFY(files->topLevelItem(0)->text(1).contains(QStringLiteral("无法读取")));
}

// Bytes that do not decode: the dialog names the file, the encoding and the
// line, lists the places and counts them before anything is imported; then
// another encoding reads the file, or 替换后导入 imports it with U+FFFD.
void TestTextImport::badBytesShownBeforeImport_data() {
    // chosen is the encoding under which the bytes fail, with 自动 meaning the one detected. The
    // strings in named may appear either in the message or in the list of places.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QStringList>("named");
    QTest::addColumn<QString>("other"); // an encoding that reads the file; empty: replace
    QTest::newRow("stray byte in UTF-8, replaced")
        << QByteArray("第一章 风起\n正文\n坏\xFF字\n") << QStringLiteral("自动")
        << QStringList{"UTF-8", "第 3 行", "1 处", "第 3 行: …坏\uFFFD字… (字节 FF)"} << QString();
    QTest::newRow("GB18030 read as UTF-8, then detected")
        << Encoded(QStringLiteral("Hello\n\n第一章 风起\n正文\n"), "GB18030")
        << QStringLiteral("UTF-8") << QStringList{"UTF-8", "第 3 行", "处无法解码"}
        << QStringLiteral("自动");
}

void TestTextImport::badBytesShownBeforeImport() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, chosen);
    QFETCH(QStringList, named);
    QFETCH(QString, other);
    const QString path = WriteFile(QStringLiteral("bad.txt"), bytes);
    CImportDialog dialog({path});
    QVERIFY(WaitForPreview(&dialog));
    // A new dialog already stands on 自动, so that case needs no choice and no second wait.
    if (chosen != QStringLiteral("自动")) {
        ChooseEncoding(&dialog, chosen);
        QVERIFY(WaitForPreview(&dialog));
    }
    auto* places = dialog.findChild<QPlainTextEdit*>(QStringLiteral("badPlaces"));
    auto* replace = dialog.findChild<QPushButton*>(QStringLiteral("replaceAndImport"));
    // Joined so that a named part may stand in either widget, and so that a failure prints both.
    const QString shown = Message(&dialog) + places->toPlainText();
    QVERIFY2(Message(&dialog).contains(path), qPrintable(shown));
    for (const QString& part : named)
        QVERIFY2(shown.contains(part), qPrintable(shown));
    QVERIFY(places->isVisibleTo(&dialog));
    // Plain 导入 stays disabled while bytes are bad; the user has to accept the loss through the
    // separate button or pick another encoding.
    QVERIFY(!OkEnabled(&dialog));
    QVERIFY(replace->isVisibleTo(&dialog) && replace->isEnabled());
    auto* files = dialog.findChild<QTreeWidget*>(QStringLiteral("files"));
    QVERIFY(files->topLevelItem(0)->text(1).contains(QStringLiteral("处无法解码")));
    if (other.isEmpty()) {
        // The click accepts the dialog directly, with no further read to wait for, so the result
        // and the chapters can be checked on the next lines. The one bad byte gives one U+FFFD
        // between 坏 and 字.
        replace->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.chapters().back().text, QStringLiteral("正文\n坏\uFFFD字"));
        return;
    }
    ChooseEncoding(&dialog, other);
    QVERIFY(WaitForPreview(&dialog));
    QVERIFY(Message(&dialog).isEmpty());
    // Both widgets belong to the bad-bytes state and must disappear with it, or the user could
    // still replace characters in a text that now reads well.
    QVERIFY(!places->isVisibleTo(&dialog) && !replace->isVisibleTo(&dialog));
    QVERIFY(OkEnabled(&dialog));
    QCOMPARE(PreviewColumn(&dialog, 1), (QStringList{"前言", "第一章 风起"}));
}

// Each file of an import has its own encoding.
void TestTextImport::encodingPerFile() {
    const QString gb = WriteFile(QStringLiteral("gb.txt"), Encoded(kNovel, "GB18030"));
    const QString big5 = WriteFile(QStringLiteral("big5.txt"), Encoded(kNovel, "BIG5"));
    // The chapters follow the order of the paths: rows 0 to 4 of the preview come from gb.txt and
    // rows 5 to 9 from big5.txt, which the slices below rely on.
    CImportDialog dialog({gb, big5});
    QVERIFY(WaitForPreview(&dialog));
    auto* files = dialog.findChild<QTreeWidget*>(QStringLiteral("files"));
    // Finds the encoding box that sits in column 2 of a file's row. It is looked up on each call,
    // so the test keeps no pointer to a box across reads.
    auto combo = [files](int row) {
        return qobject_cast<QComboBox*>(files->itemWidget(files->topLevelItem(row), 2));
    };
    for (const char* offered : {"GBK", "GB2312", "BIG5-HKSCS", "SHIFT_JIS"})
        QVERIFY(combo(0)->findText(QString::fromLatin1(offered)) >= 0);
    QCOMPARE(PreviewColumn(&dialog, 1), kNovelTitles + kNovelTitles);
    // The second file forced to GBK: its bytes go wrong, the first's stay.
    combo(1)->setCurrentIndex(combo(1)->findText(QStringLiteral("GBK")));
    QVERIFY(WaitForPreview(&dialog));
    QCOMPARE(files->topLevelItem(0)->text(1), QStringLiteral("自动：GB18030"));
    // Only the start is compared, because the cell may go on with the number of places that could
    // not be decoded.
    QVERIFY(files->topLevelItem(1)->text(1).startsWith(QStringLiteral("GBK")));
    QCOMPARE(PreviewColumn(&dialog, 1).mid(0, 5), kNovelTitles);
    QVERIFY(PreviewColumn(&dialog, 1).mid(5) != kNovelTitles);
    combo(1)->setCurrentIndex(combo(1)->findText(QStringLiteral("BIG5-HKSCS")));
    QVERIFY(WaitForPreview(&dialog));
    QCOMPARE(PreviewColumn(&dialog, 1), kNovelTitles + kNovelTitles);
    // Only the chapters' text is counted, not their titles. Both files hold the same novel, so the
    // total is twice the sum for one: 10 chapters and 2 × characters.
    qsizetype characters = 0;
    for (const Chapter& chapter : Split(kNovel, QStringLiteral("gb")))
        characters += textlines::CharacterCount(chapter.text);
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("total"))->text(),
             QStringLiteral("共 10 章，%1 字").arg(2 * characters));
}

// The name and author found in the text are shown, editable, and fill what
// the book lacks; the user's edit is kept over a later read.
void TestTextImport::nameAndAuthorFromText() {
    WindowFixture w;
    const QString path =
        WriteFile(QStringLiteral("青云.txt"),
                  QStringLiteral("《青云志异》\n作者：张三\n第一章\n甲\n").toUtf8());
    // The handler has to be set before OnImportText, which opens the dialog and returns after it
    // is closed; the checks on the book can therefore follow that call directly.
    OnImportDialog([](CImportDialog* dialog) {
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("bookName"));
        auto* author = dialog->findChild<QLineEdit*>(QStringLiteral("author"));
        QCOMPARE(name->text(), QStringLiteral("青云志异"));
        QCOMPARE(author->text(), QStringLiteral("张三"));
        name->setFocus();
        // Puts the cursor at the end with nothing selected, so that each Backspace removes one
        // character: 青云志异 becomes 青云. Keys are used instead of setText because a QLineEdit reports
        // only typed changes as the user's edit.
        name->end(false);
        QTest::keyClick(name, Qt::Key_Backspace);
        QTest::keyClick(name, Qt::Key_Backspace);
        // Another read (a changed option) leaves the typed name alone.
        dialog->findChild<QCheckBox*>(QStringLiteral("trimIndent"))->setChecked(true);
        QVERIFY(WaitForPreview(dialog));
        QCOMPARE(name->text(), QStringLiteral("青云"));
        QCOMPARE(author->text(), QStringLiteral("张三"));
        ClickOk(dialog);
    });
    w.frame->OnImportText({path});
    QCOMPARE(Doc().GetBook().values().bookName, QStringLiteral("青云"));
    // The author has no field of its own here: the import writes it into the book's comment, with
    // the label 作者： before it.
    QCOMPARE(Doc().GetBook().values().comment, QStringLiteral("作者：张三"));
    // The name and author are part of the import's one step.
    Doc().GetHistory().Undo();
    QCOMPARE(Doc().GetBook().values().bookName, QString());
    // One Undo takes back the chapters together with the name. Were they separate steps, either
    // the name or the chapter would still be there.
    QCOMPARE(Doc().GetBook().chapterCount(), 0);
    Doc().GetHistory().Redo();
    QCOMPARE(Doc().GetBook().values().bookName, QStringLiteral("青云"));

    // A book that has a name and a comment keeps them.
    const QString other =
        WriteFile(QStringLiteral("别的.txt"), QStringLiteral("作者：李四\n第一章\n乙\n").toUtf8());
    OnImportDialog([](CImportDialog* dialog) {
        // This text names an author but no book, so the dialog falls back to the file's base name.
        // The book must still keep 青云 afterwards, since the import fills only what is empty.
        QCOMPARE(dialog->bookName(), QStringLiteral("别的"));
        ClickOk(dialog);
    });
    w.frame->OnImportText({other});
    QCOMPARE(Doc().GetBook().values().bookName, QStringLiteral("青云"));
    QCOMPARE(Doc().GetBook().values().comment, QStringLiteral("作者：张三"));
}

// Enter imports wherever the focus is, also once 导入 has had the focus and
// lost it; Tab and Shift+Tab leave the preview.
void TestTextImport::keyboard_data() {
    QTest::addColumn<QString>("focus");
    // True gives 导入 the focus before the field under test. QDialog lets a focused button take over
    // as the default one, so Enter has to be checked again after the focus has moved on.
    QTest::addColumn<bool>("okFirst");
    QTest::newRow("pattern field") << QStringLiteral("pattern") << false;
    QTest::newRow("preview") << QStringLiteral("preview") << false;
    QTest::newRow("file list") << QStringLiteral("files") << false;
    QTest::newRow("name field") << QStringLiteral("bookName") << false;
    QTest::newRow("pattern field after 导入") << QStringLiteral("pattern") << true;
    QTest::newRow("preview after 导入") << QStringLiteral("preview") << true;
}

void TestTextImport::keyboard() {
    QFETCH(QString, focus);
    QFETCH(bool, okFirst);
    const QString path = WriteFile(QStringLiteral("novel.txt"), kNovel.toUtf8());
    CImportDialog dialog({path});
    dialog.show();
    // Keyboard focus is given only in an active window, so the dialog must be shown and active
    // before the focus checks below mean anything.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QVERIFY(WaitForPreview(&dialog));
    auto* widget = dialog.findChild<QWidget*>(focus);
    QVERIFY(widget);
    if (okFirst) {
        auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("IDOK"));
        ok->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), ok);
    }
    widget->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), widget);
    if (focus == QStringLiteral("preview")) {
        // By default a QTableWidget uses Tab to go from cell to cell, which would trap a keyboard
        // user in the preview. Both directions are checked, and the focus is put back after each.
        QTest::keyClick(widget, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != widget);
        widget->setFocus();
        QTest::keyClick(widget, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(QApplication::focusWidget() != widget);
        widget->setFocus();
    }
    // Enter once opened the file chooser: close any such window and say so.
    bool otherWindow = false;
    QTimer guard;
    // A second modal window would run its own event loop inside keyClick and the test would hang
    // there. The timer still fires in that loop, closes the window and leaves the flag to be
    // checked afterwards.
    connect(&guard, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != &dialog) {
            otherWindow = true;
            modal->close();
        }
    });
    guard.start(50);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(!otherWindow);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // Accepting must also close the window: result alone does not tell that it has gone from the
    // screen.
    QVERIFY(dialog.isHidden());
}

// On a screen as small as a netbook's, the preview gives way and 导入 and
// 取消 stay in sight.
void TestTextImport::fitsSmallScreen() {
    const QString path = WriteFile(QStringLiteral("novel.txt"), kNovel.toUtf8());
    CImportDialog dialog({path});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(WaitForPreview(&dialog));
    // The size the dialog picks for itself must fit the screen it is on; the fixed limit below
    // covers smaller screens than the one running the test.
    QVERIFY(dialog.screen()->availableGeometry().contains(dialog.geometry()));
    // What a 1024x600 screen leaves, less the panel and the title bar.
    QVERIFY(dialog.minimumSizeHint().height() <= 520);
    dialog.resize(1000, 520);
    QTRY_COMPARE(dialog.height(), 520);
    // The resize only posts the layout work. Delivering it now makes sure the buttons are measured
    // at their new places and not at the old ones.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    for (const QString& name : {QStringLiteral("IDOK"), QStringLiteral("IDCANCEL")}) {
        auto* button = dialog.findChild<QPushButton*>(name);
        // The button may sit inside nested containers, so its corner is mapped into the dialog's
        // coordinates before it is compared with the dialog's rectangle.
        const QRect place(button->mapTo(&dialog, QPoint(0, 0)), button->size());
        QVERIFY2(dialog.rect().contains(place), qPrintable(name));
    }
    // The preview gives up height for the buttons but must not be squeezed to nothing.
    QVERIFY(dialog.findChild<QTableWidget*>(QStringLiteral("preview"))->height() > 40);
}

// The replace row (on the text before the split, or on the found titles
// only), the site clean-up, the prefix box and the conversion all show in
// the preview before anything is imported.
void TestTextImport::replaceSiteAndConvertOptions() {
    const QString path =
        WriteFile(QStringLiteral("site.txt"),
                  QStringLiteral("正文 第一章 风起\n本书由喜书网免费提供下载\n他要远行。\n"
                                 "正文 第二章 远行\n到了。\n")
                      .toUtf8());
    CImportDialog dialog({path});
    QVERIFY(WaitForPreview(&dialog));
    // By default the word 正文 before a heading is cut from the title, while the site's advertising
    // line stays in the text until its option is set.
    QCOMPARE(PreviewColumn(&dialog, 1), (QStringList{"第一章 风起", "第二章 远行"}));
    QCOMPARE(dialog.chapters().front().text,
             QStringLiteral("本书由喜书网免费提供下载\n他要远行。"));

    dialog.findChild<QCheckBox*>(QStringLiteral("keepHeadingPrefix"))->setChecked(true);
    QVERIFY(WaitForPreview(&dialog));
    QCOMPARE(PreviewColumn(&dialog, 1), (QStringList{"正文 第一章 风起", "正文 第二章 远行"}));
    dialog.findChild<QCheckBox*>(QStringLiteral("keepHeadingPrefix"))->setChecked(false);
    dialog.findChild<QCheckBox*>(QStringLiteral("dropSiteLines"))->setChecked(true);
    QVERIFY(WaitForPreview(&dialog));
    QCOMPARE(dialog.chapters().front().text, QStringLiteral("他要远行。"));

    // Plain text: "$" and "(" mean themselves; the text and its headings change.
    auto* pattern = dialog.findChild<QLineEdit*>(QStringLiteral("replacePattern"));
    auto* replacement = dialog.findChild<QLineEdit*>(QStringLiteral("replacement"));
    // 远行 stands both in the second heading and in the first chapter's text, so one pattern shows
    // whether each of them changed. Two fields are set in a row and one wait follows, so the
    // preview has to end up with both values.
    pattern->setText(QStringLiteral("远行"));
    replacement->setText(QStringLiteral("远方($1)"));
    QVERIFY(WaitForPreview(&dialog));
    QCOMPARE(PreviewColumn(&dialog, 1), (QStringList{"第一章 风起", "第二章 远方($1)"}));
    QCOMPARE(dialog.chapters().front().text, QStringLiteral("他要远方($1)。"));
    // On the titles only, the text keeps its words.
    dialog.findChild<QCheckBox*>(QStringLiteral("replaceTitles"))->setChecked(true);
    QVERIFY(WaitForPreview(&dialog));
    // The title looks the same as in the step before; what tells the two settings apart is the
    // text checked next, which keeps 远行.
    QCOMPARE(PreviewColumn(&dialog, 1), (QStringList{"第一章 风起", "第二章 远方($1)"}));
    QCOMPARE(dialog.chapters().front().text, QStringLiteral("他要远行。"));
    // A regular expression, with a group.
    dialog.findChild<QCheckBox*>(QStringLiteral("replaceRegex"))->setChecked(true);
    // replaceTitles is still set, so the split finds 第一章 in the unchanged text and only then does
    // the title become 第一回; the group $1 carries the number over. The second title ends in 远行
    // again because the earlier pattern has been replaced.
    pattern->setText(QStringLiteral("^第(.)章"));
    replacement->setText(QStringLiteral("第$1回"));
    QVERIFY(WaitForPreview(&dialog));
    QCOMPARE(PreviewColumn(&dialog, 1), (QStringList{"第一回 风起", "第二回 远行"}));
    pattern->setText(QStringLiteral("第("));
    QVERIFY(WaitForPreview(&dialog));
    QVERIFY(!Message(&dialog).isEmpty());
    QVERIFY(!OkEnabled(&dialog));
    // An empty pattern turns the replacement off, although both of its check boxes stay set. The
    // error must clear with it, or OK would still be disabled in the last check.
    pattern->clear();
    QVERIFY(WaitForPreview(&dialog));

    auto* convert = dialog.findChild<QComboBox*>(QStringLiteral("convert"));
    convert->setCurrentIndex(convert->findText(QStringLiteral("简→繁")));
    QVERIFY(WaitForPreview(&dialog));
    QCOMPARE(PreviewColumn(&dialog, 1), (QStringList{"第一章 風起", "第二章 遠行"}));
    QVERIFY(OkEnabled(&dialog));
}

// An FB2 book and a saved page dropped on the window: the dialog shows their
// chapters through the same import, says what each is and what was marked.
void TestTextImport::booksAndPagesDropped() {
    WindowFixture w;
    // The bytes are really in windows-1251, as the XML declaration says, so the Cyrillic titles
    // come out right only if the reader follows that declaration.
    const QString fb2 =
        WriteFile(QStringLiteral("book.fb2"),
                  *codepage::Convert(QStringLiteral(R"(<?xml version="1.0" encoding="windows-1251"?>
<FictionBook xmlns="http://www.gribuser.ru/xml/fictionbook/2.0"><description><title-info>
<author><first-name>Антон</first-name><last-name>Чехов</last-name></author><book-title>Рассказы</book-title>
</title-info></description><body><section><title><p>Глава 1</p></title><p>Текст.</p><image/></section>
<section><title><p>Глава 2</p></title><p>Ещё.</p></section></body></FictionBook>)")
                                         .toUtf8(),
                                     "UTF-8", "windows-1251"));
    // The file name has no extension, so the page has to be recognised by its content. Its title 页
    // must not become the book's name: the dialog shows the name given by the FB2 book.
    const QString page = WriteFile(
        QStringLiteral("saved"),
        QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>页</title></head>"
                       "<body><h2>第三章</h2><p>甲</p><h2>第四章</h2><p>乙</p></body></html>")
            .toUtf8());
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(fb2), QUrl::fromLocalFile(page)});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Drag and drop events for an item view arrive at its viewport, so they are sent there, and
    // the enter event must be accepted before a real drop could follow.
    QApplication::sendEvent(w.list->viewport(), &enter);
    QVERIFY(enter.isAccepted());
    bool shown = false;
    OnImportDialog([&shown](CImportDialog* dialog) {
        shown = true;
        QCOMPARE(PreviewColumn(dialog, 1), (QStringList{"Глава 1", "Глава 2", "第三章", "第四章"}));
        auto* files = dialog->findChild<QTreeWidget*>(QStringLiteral("files"));
        QCOMPARE(files->topLevelItem(0)->text(1), QStringLiteral("FB2"));
        QCOMPARE(files->topLevelItem(1)->text(1), QStringLiteral("HTML"));
        const QString total = dialog->findChild<QLabel*>(QStringLiteral("total"))->text();
        // The empty image element in the book's first chapter is counted here and leaves the mark
        // ［图］ in the chapter's text, which is checked after the import.
        QVERIFY2(total.contains(QStringLiteral("1 张图片")), qPrintable(total));
        QCOMPARE(dialog->bookName(), QStringLiteral("Рассказы"));
        QCOMPARE(dialog->author(), QStringLiteral("Антон Чехов"));
        ClickOk(dialog);
    });
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.list->viewport(), &drop);
    // The dialog may open after the drop event has returned, so both the flag and the chapter
    // count are waited for.
    QTRY_VERIFY(shown);
    QTRY_COMPARE(TheBook().chapterCount(), 4);
    QCOMPARE(TheBook().chapter(0).text, QStringLiteral("Текст.\n［图］"));
    QCOMPARE(TheBook().values().bookName, QStringLiteral("Рассказы"));
}

// A changed clean-up keeps the preview's row and scroll place.
void TestTextImport::optionChangeKeepsPreviewPlace() {
    QString text;
    for (int i = 1; i <= 300; ++i)
        text += QStringLiteral("第%1章\n正文\n").arg(i);
    const QString path = WriteFile(QStringLiteral("long.txt"), text.toUtf8());
    CImportDialog dialog({path});
    // The dialog is shown because the scroll range depends on a laid-out table; without it the
    // scroll value might stay 0.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(WaitForPreview(&dialog));
    auto* preview = dialog.findChild<QTableWidget*>(QStringLiteral("preview"));
    // Row 200 of 300 lies far below the first screenful, so the scroll bar has to move. Staying at
    // the top would otherwise pass for keeping the place.
    preview->selectRow(200);
    preview->scrollToItem(preview->item(200, 0));
    const int scroll = preview->verticalScrollBar()->value();
    QVERIFY(scroll > 0);
    // The text has no blank lines, so this option starts a new read but leaves 300 rows, and row
    // 200 still means the same chapter.
    dialog.findChild<QCheckBox*>(QStringLiteral("dropBlankLines"))->setChecked(true);
    QVERIFY(WaitForPreview(&dialog));
    QCOMPARE(preview->currentRow(), 200);
    QCOMPARE(preview->verticalScrollBar()->value(), scroll);
}

void TestTextImport::importsNovelThroughMenu() {
    WindowFixture w;
    w.AddChapter(QStringLiteral("已有的章"));
    // This text is so far only in the editor; the import has to store it in the book before it
    // appends, which is checked below.
    w.Type(QStringLiteral("原有的文字"));
    const QString path = WriteFile(QStringLiteral("novel.txt"), Encoded(kNovel, "GB18030"));
    AnswerFileDialog(path, QString(), [] {
        OnImportDialog([](CImportDialog* dialog) {
            QCOMPARE(PreviewColumn(dialog, 1), kNovelTitles);
            ClickOk(dialog);
        });
    });
    // Returns after both dialogs have closed, the file chooser and then the import dialog, so the
    // results can be checked at once.
    w.Trigger(ID_FILE_IMPORT_TEXT);

    const std::vector<Chapter> expected = Split(kNovel, QStringLiteral("novel"));
    QCOMPARE(TheBook().chapterCount(), 6);
    QCOMPARE(ChapterCount(), 6);
    // Chapter 0 is the one the book had before; the five after it must equal the split in title
    // and text.
    QVERIFY(BookChapters(1) == expected);
    QCOMPARE(ListTitles(w), QStringList{"已有的章"} + kNovelTitles);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(w.ChapterBytes(i + 1), chapterfile::Encode(expected[size_t(i)].text));
    // Files are numbered from 0 like the chapters, so 0 to 5 exist and 6 would be one too many.
    QVERIFY(!w.ChapterExists(6));
    // The editor stays on its chapter, whose text went to the book first.
    QCOMPARE(CurrentChapter(), 0);
    QCOMPARE(w.editor->toPlainText(), QStringLiteral("原有的文字"));
    QCOMPARE(TheBook().chapter(0).text, QStringLiteral("原有的文字"));
    QCOMPARE(w.ChapterBytes(0), chapterfile::Encode(QStringLiteral("原有的文字")));
    QVERIFY(theApp.GetDocument()->IsModified());
    // The recorder collects the messages the window shows; a successful import shows none.
    QVERIFY(w.recorder->texts().isEmpty());

    // An imported chapter opens from its file like any other.
    w.ClickRow(3);
    QTRY_COMPARE(w.editor->toPlainText(), expected[2].text);
}

void TestTextImport::droppedTextIntoEmptyBookKeepsTypedText() {
    WindowFixture w;
    // Typed while the book has no chapter, so there is no place for this text yet; the import must
    // not lose it.
    w.Type(QStringLiteral("还没有目录时打的字"));
    const QString first = WriteFile(QStringLiteral("上.txt"), kNovel.toUtf8());
    const QString second =
        WriteFile(QStringLiteral("下.txt"), QStringLiteral("尾声\n全书完。\n").toUtf8());
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(first), QUrl::fromLocalFile(second)});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.list->viewport(), &enter);
    QVERIFY(enter.isAccepted());
    bool shown = false;
    OnImportDialog([&shown](CImportDialog* dialog) {
        shown = true;
        QCOMPARE(PreviewColumn(dialog, 1), kNovelTitles + QStringList{"尾声"});
        ClickOk(dialog);
    });
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.list->viewport(), &drop);
    QTRY_VERIFY(shown);
    // One chapter for the typed text, five from the novel and one from the second file make 7.
    QTRY_COMPARE(TheBook().chapterCount(), 7);

    // The typed text is a chapter of its own, shown in the editor as before.
    QCOMPARE(ListTitles(w),
             QStringList{booktext::UntitledTitle()} + kNovelTitles + QStringList{"尾声"});
    QCOMPARE(TheBook().chapter(0).text, QStringLiteral("还没有目录时打的字"));
    // 尾声 is taken as a heading, so the chapter's text is only the line below it.
    QCOMPARE(TheBook().chapter(6).text, QStringLiteral("全书完。"));
    QCOMPARE(CurrentChapter(), 0);
    QCOMPARE(w.editor->toPlainText(), QStringLiteral("还没有目录时打的字"));
    for (int i = 0; i < 7; ++i)
        QCOMPARE(w.ChapterBytes(i), chapterfile::Encode(TheBook().chapter(i).text));

    // A mix of a book and text files is no drop of either.
    QMimeData mixed;
    mixed.setUrls({QUrl::fromLocalFile(first), QUrl::fromLocalFile(m_dir.filePath("a.vellix"))});
    QDragEnterEvent mixedEnter(QPoint(5, 5), Qt::CopyAction, &mixed, Qt::LeftButton,
                               Qt::NoModifier);
    // The second URL ends in .vellix, the book's own type. Books are opened and texts are
    // imported, so a drop holding both has no single meaning and is refused on entering.
    QApplication::sendEvent(w.frame, &mixedEnter);
    QVERIFY(!mixedEnter.isAccepted());
}

void TestTextImport::cancelAddsNothing() {
    WindowFixture w;
    w.AddChapter(QStringLiteral("已有的章"));
    const QString path = WriteFile(QStringLiteral("novel.txt"), Encoded(kNovel, "GB18030"));
    {
        // The read runs on the window's job runner, held until it is stopped.
        JobHold hold(JobHold::Mode::UntilStopped);
        // Set at the end of the handler. The checks inside return from the handler alone when they
        // fail, so this flag tells the test whether the cancel was reached.
        bool cancelled = false;
        OnNextModal([&](QWidget* widget) {
            auto* dialog = qobject_cast<CImportDialog*>(widget);
            QVERIFY2(dialog, "no import dialog");
            // Waits until the read has really started and is being held; a cancel before that
            // would not exercise stopping a running job.
            QTRY_COMPARE(hold.Held(), 1);
            QVERIFY(dialog->isLoading());
            QVERIFY(!OkEnabled(dialog));
            ClickCancel(dialog);
            cancelled = true;
        });
        w.frame->OnImportText({path});
        QVERIFY(cancelled);
        // The dialog had stopped its read and waited for it.
        QCOMPARE(hold.Ended(), 1);
        QVERIFY(hold.SawStop());
    }
    QCOMPARE(ListTitles(w), QStringList{"已有的章"});
    QCOMPARE(TheBook().chapterCount(), 1);
    // The book still has just chapter 0, so a file with index 1 could only come from the cancelled
    // import.
    QVERIFY(!w.ChapterExists(1));

    // Cancelled after the preview is ready: nothing either.
    OnImportDialog([](CImportDialog* dialog) {
        // Confirms that the chapters were ready to be added, so that the empty result after the
        // cancel is due to the cancel.
        QCOMPARE(dialog->chapters().size(), size_t(kNovelTitles.size()));
        ClickCancel(dialog);
    });
    w.frame->OnImportText({path});
    QCOMPARE(TheBook().chapterCount(), 1);
    QVERIFY(!w.ChapterExists(1));
}

void TestTextImport::exportThenImport_data() {
    QTest::addColumn<QString>("filter");
    // Passed as an int, which test data can hold without registering the enum; it is cast back for
    // the comparison and also makes the file name different for each row.
    QTest::addColumn<int>("encoding");
    QTest::newRow("UTF-8") << QStringLiteral("UTF-8 文本 (*.txt)")
                           << int(textexport::Encoding::Utf8);
    QTest::newRow("GB18030") << QStringLiteral("GB18030 文本 (*.txt)")
                             << int(textexport::Encoding::Gb18030);
}

void TestTextImport::exportThenImport() {
    QFETCH(QString, filter);
    QFETCH(int, encoding);
    // Chosen for what a round trip could lose: full-width indents, a blank line inside a chapter,
    // and a line that mentions 第一章 within a sentence and must not be taken for a heading when it
    // is read back.
    const std::vector<Chapter> book = {
        {QStringLiteral("序章 雨夜"), QStringLiteral("　　雨下了一整夜。\n\n　　天亮时停了。")},
        {QStringLiteral("第一章 开端"), QStringLiteral("　　他推开门，走进风里。")},
        {QStringLiteral("第二章 远行"),
         QStringLiteral("　　路很长。\n　　他说：“第一章已经过去了。”\n　　English too.")},
    };
    const QString path = m_dir.filePath(QStringLiteral("export-%1.txt").arg(encoding));
    {
        WindowFixture w;
        // Fills the book directly, without the import dialog, so the export is tested on known
        // chapters.
        QVERIFY(booktext::AppendChapters(Doc(), book, {}));
        // The editor's text not yet in the book is exported too.
        w.Type(QStringLiteral("\n　　门外有人。"));
        AnswerFileDialog(path, filter);
        w.Trigger(ID_FILE_EXPORT_TEXT);
        QVERIFY(w.recorder->texts().isEmpty());
    }
    std::vector<Chapter> expected = book;
    // The typed words land at the end of the first chapter, the one in the editor. They must be in
    // the file although nothing was saved before the export.
    expected[0].text += QStringLiteral("\n　　门外有人。");
    QCOMPARE(ReadFileBytes(path), textexport::ExportText(expected, textexport::Encoding(encoding)));

    // A second window with an empty book; the first was closed at the end of the block, so the
    // chapters compared below can come only from the file.
    WindowFixture w;
    OnImportDialog([](CImportDialog* dialog) { ClickOk(dialog); });
    w.frame->OnImportText({path});
    QVERIFY(BookChapters() == expected);
}

void TestTextImport::exportRefusesEmptyBook() {
    WindowFixture w;
    w.Trigger(ID_FILE_EXPORT_TEXT);
    // No answer to a file dialog is prepared, because the refusal has to come as a single message
    // before a path is asked for.
    QCOMPARE(w.recorder->texts().size(), 1);
    QVERIFY(w.recorder->texts().first().contains(QStringLiteral("没有章节")));
}

// A text that splits into more chapters than the book holds besides its
// own is refused before anything is added, with the numbers; the coarser
// splits offered give an import it holds; and no command adds chapters past
// what the book can save.
void TestTextImport::importOverChapterLimit() {
    WindowFixture w;
    QVERIFY(
        booktext::AppendChapters(Doc(), {{QStringLiteral("已有的章"), QStringLiteral("甲")}}, {}));
    // 60 volumes of 100 chapters each.
    QString text;
    // The chapter numbers run on through the volumes: volume 2 starts at (2 - 1) * 100 + 1 = 101.
    // Split at headings this gives 6000 chapters, not 6060, so a volume line does not count as a
    // chapter of its own.
    for (int v = 1; v <= 60; ++v) {
        text += QStringLiteral("第%1卷\n").arg(v);
        for (int c = 1; c <= 100; ++c)
            text += QStringLiteral("第%1章\n　　正文。\n").arg((v - 1) * 100 + c);
    }
    const QString path = WriteFile(QStringLiteral("many.txt"), text.toUtf8());
    const int limit = booklimits::kMaxChapters;
    const QString refusal =
        QStringLiteral("分章得到 6000 章，加上书中已有的 1 章，超过书最多能容纳的 %1 章")
            .arg(limit);
    // Capturing by reference works because OnImportText returns only after the dialog is closed,
    // while these locals still exist.
    OnImportDialog([&](CImportDialog* dialog) {
        auto* mode = dialog->findChild<QComboBox*>(QStringLiteral("mode"));
        auto* byVolumes = dialog->findChild<QPushButton*>(QStringLiteral("byVolumes"));
        auto* bySize = dialog->findChild<QPushButton*>(QStringLiteral("bySize"));
        QVERIFY2(Message(dialog).startsWith(refusal), qPrintable(Message(dialog)));
        QVERIFY(!OkEnabled(dialog));
        // The refused split is not kept: neither chapters() nor the preview offers a part of it
        // that could be imported by mistake.
        QVERIFY(dialog->chapters().empty());
        QVERIFY(PreviewColumn(dialog, 1).isEmpty());
        QVERIFY(byVolumes->isVisibleTo(dialog) && bySize->isVisibleTo(dialog));

        bySize->click();
        QVERIFY(WaitForPreview(dialog));
        QVERIFY(OkEnabled(dialog));
        QVERIFY2(dialog->chapters().size() > 1 && dialog->chapters().size() < size_t(limit),
                 qPrintable(QString::number(dialog->chapters().size())));
        // The offers belong to the refusal and go away once a split fits the book.
        QVERIFY(!bySize->isVisibleTo(dialog));

        // Looked up by the entry's data, so the order of the box does not matter. Going back to
        // headings must bring the refusal again, which shows that the click on bySize changed only
        // the mode and did not lift the limit.
        mode->setCurrentIndex(mode->findData(int(chaptersplit::Mode::Headings)));
        QVERIFY(WaitForPreview(dialog));
        QVERIFY(Message(dialog).startsWith(refusal));
        byVolumes->click();
        QVERIFY(WaitForPreview(dialog));
        // One chapter for each volume. The chapter headings inside a volume are kept as lines of
        // its text, so no words are lost by the coarser split.
        QCOMPARE(dialog->chapters().size(), size_t(60));
        QCOMPARE(dialog->chapters().front().title, QStringLiteral("第1卷"));
        QVERIFY(dialog->chapters().front().text.startsWith(QStringLiteral("第1章\n　　正文。")));
        ClickOk(dialog);
    });
    w.frame->OnImportText({path});
    QCOMPARE(TheBook().chapterCount(), 61);

    // One chapter past the limit: nothing added, no chapter file written.
    w.recorder->messages.clear();
    // The book now has 61 chapters, so limit - 60 more would make limit + 1, the smallest number
    // that must be refused.
    const std::vector<Chapter> more(size_t(limit - 60),
                                    {QStringLiteral("章"), QStringLiteral("乙")});
    QVERIFY(!booktext::AppendChapters(Doc(), more, {}));
    QCOMPARE(TheBook().chapterCount(), 61);
    QVERIFY(!w.ChapterExists(61));
    // The list of messages was cleared just before, so this one is the refusal of this call. It
    // must give the same reason, with the number limit + 1, as bookfile gives for a book with too
    // many chapters.
    QCOMPARE(w.recorder->texts().size(), 1);
    QVERIFY2(w.recorder->texts().first().contains(
                 bookfilewords::Reason(bookfile::TooManyChapters(limit + 1))),
             qPrintable(w.recorder->texts().first()));
}

// Creates the QApplication that the widgets need and runs the slots. The class is declared in this
// .cpp, so the moc output has to be included below it; without that the program would not link.
QTEST_MAIN(TestTextImport)
#include "tst_textimport.moc"
