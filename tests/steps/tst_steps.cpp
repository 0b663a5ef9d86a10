// The book's history: every step of the chapter list undone and redone
// restores the list, its bold row and selection, the editor's text and the
// chapter files exactly; the book is modified exactly while it differs from
// its saved point; the panes built alone on a book, without a main window.

#include "WindowFixture.h"

#include "Book.h"
#include "BookCommands.h"
#include "BookState.h"
#include "ChapterFile.h"
#include "FileException.h"
#include "WorkingFiles.h"
#include "app/VellixDoc.h"
#include "controls/InputEdit.h"
#include "frame/BookText.h"
#include "frame/MainFrm.h"
#include "frame/Resource.h"
#include "views/ChapterListModel.h"
#include "views/Directory.h"
#include "views/VellixView.h"

#include <QAction>
#include <QDir>
#include <QHeaderView>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

namespace {

// Everything a step may change that the user sees or the make and a
// recovery read.
struct Seen {
    QStringList rows; // number and title of each row
    int boldRow = -1;
    QList<int> selected;
    int currentRow = -1;
    QString editor;
    QList<QByteArray> files;
    BookValues values;
    bool operator==(const Seen& o) const {
        return rows == o.rows && boldRow == o.boldRow && selected == o.selected &&
               currentRow == o.currentRow && editor == o.editor && files == o.files &&
               values == o.values;
    }
};

QString Describe(const Seen& s) {
    QStringList files;
    for (const QByteArray& f : s.files)
        files << QString::fromLatin1(f);
    QStringList selected;
    for (int row : s.selected)
        selected << QString::number(row);
    return QStringLiteral(
               "rows [%1] bold %2 selected [%3] current %4 editor \"%5\" files [%6] name %7")
        .arg(s.rows.join(QLatin1Char(' ')))
        .arg(s.boldRow)
        .arg(selected.join(QLatin1Char(',')))
        .arg(s.currentRow)
        .arg(s.editor, files.join(QLatin1Char('|')), s.values.bookName);
}

Seen Look(const WindowFixture& w) {
    Seen seen;
    const QAbstractItemModel* model = w.list->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        seen.rows << w.RowText(row, 0) + QLatin1Char(':') + w.RowText(row, 1);
        if (model->index(row, 1).data(Qt::FontRole).value<QFont>().bold())
            seen.boldRow = row;
    }
    seen.selected = w.list->GetSelectedRows();
    seen.currentRow = w.list->currentIndex().row();
    seen.editor = w.editor->toPlainText();
    for (int i = 0; w.ChapterExists(i); ++i)
        seen.files << w.ChapterBytes(i);
    seen.values = TheBook().values();
    return seen;
}

void Undo(WindowFixture& w) {
    w.list->setFocus();
    QTRY_VERIFY(w.list->hasFocus());
    QTest::keyClick(w.list, Qt::Key_Z, Qt::ControlModifier);
}

void Redo(WindowFixture& w, bool shiftZ) {
    w.list->setFocus();
    QTRY_VERIFY(w.list->hasFocus());
    if (shiftZ)
        QTest::keyClick(w.list, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    else
        QTest::keyClick(w.list, Qt::Key_Y, Qt::ControlModifier);
}

} // namespace

class TestSteps : public QObject {
    Q_OBJECT

private slots:
    void stepUndoRedo_data();
    void stepUndoRedo();
    void clickOnUnchangedBookLeavesItUnmodified();
    void modifiedFollowsHistoryAndTyping();
    void editorUndoesTypingThenBookSteps();
    void editorUndoTakesTypingOutOfBookHistory();
    void f2StartsRename();
    void listPaneAloneOnBook();
    void editorPaneAloneOnBookState();
    void workingFilesMove_data();
    void workingFilesMove();
    void workingFilesRunsApart();
};

void TestSteps::stepUndoRedo_data() {
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("name"); // the step's name in the history
    QTest::addColumn<QList<int>>("selected");
    for (const char* step :
         {"add", "insert", "delete last", "delete selected", "move up", "move down", "drag",
          "split", "merge", "rename", "import", "book values"}) {
        static const QMap<QString, QString> names{{"add", "增加目录"},
                                                  {"insert", "插入目录"},
                                                  {"delete last", "删除最后目录"},
                                                  {"delete selected", "删除所选目录"},
                                                  {"move up", "上移"},
                                                  {"move down", "下移"},
                                                  {"drag", "移动目录"},
                                                  {"split", "拆分目录"},
                                                  {"merge", "合并到上一目录"},
                                                  {"rename", "重命名"},
                                                  {"import", "导入文本"},
                                                  {"book values", "设置书名"}};
        QTest::newRow(step) << QString::fromLatin1(step) << names.value(QString::fromLatin1(step))
                            << QList<int>{1, 2};
    }
    QTest::newRow("delete selected apart") << QStringLiteral("delete selected")
                                           << QStringLiteral("删除所选目录") << QList<int>{0, 2};
}

// Four chapters A..D with texts a..d, chapter 1 current with its text saved,
// rows 1 and 2 selected; the step, its undo, its redo and its undo again.
void TestSteps::stepUndoRedo() {
    QFETCH(QString, step);
    QFETCH(QString, name);
    QFETCH(QList<int>, selected);
    WindowFixture w;
    for (int i = 0; i < 4; ++i) {
        w.AddChapter(QString(QLatin1Char('A' + i)));
        w.Type(QString(QLatin1Char('a' + i)));
    }
    w.ClickRow(1);
    QTextCursor cursor = w.editor->textCursor();
    cursor.setPosition(0);
    w.editor->setTextCursor(cursor);
    w.list->clearSelection();
    for (int row : selected)
        w.SelectRow(row);
    w.list->selectionModel()->setCurrentIndex(w.list->model()->index(selected.first(), 1),
                                              QItemSelectionModel::NoUpdate);
    const Seen before = Look(w);
    QCOMPARE(before.files.size(), 4);
    const int steps = Doc().GetUndoStack().count();

    if (step == QLatin1String("add") || step == QLatin1String("insert")) {
        OnNextModal([](QWidget* dialog) {
            SetEditText(dialog, QStringLiteral("title"), QStringLiteral("N"));
            ClickOk(dialog);
        });
        w.Trigger(step == QLatin1String("add") ? ID_ADD_CHAPTER : ID_INSERT_CHAPTER);
    } else if (step.startsWith(QLatin1String("delete"))) {
        OnNextModal([](QWidget* box) { ClickButton(box, QStringLiteral("删除")); });
        w.Trigger(step == QLatin1String("delete last") ? ID_DELETE_LAST_CHAPTER
                                                       : ID_DELETE_SELECTED);
    } else if (step.startsWith(QLatin1String("move"))) {
        w.Trigger(step == QLatin1String("move up") ? ID_MOVE_UP : ID_MOVE_DOWN);
    } else if (step == QLatin1String("drag")) {
        w.frame->OnRowsDropped(selected, 4);
    } else if (step == QLatin1String("split")) {
        w.Trigger(ID_SPLIT_CHAPTER); // at the caret: all of "b" goes
    } else if (step == QLatin1String("merge")) {
        w.Trigger(ID_MERGE_CHAPTER);
    } else if (step == QLatin1String("rename")) {
        w.Trigger(ID_RENAME_CHAPTER);
        auto* box = w.list->viewport()->findChild<CInputEdit*>();
        QVERIFY(box);
        box->setText(QStringLiteral("新名"));
        QTest::keyClick(box, Qt::Key_Return);
    } else if (step == QLatin1String("import")) {
        QVERIFY(booktext::AppendChapters(
            Doc(), {{QStringLiteral("X"), QStringLiteral("x")}, {QStringLiteral("Y"), QString()}},
            w.list->GetSelection()));
    } else if (step == QLatin1String("book values")) {
        OnNextModal([](QWidget* dialog) {
            SetEditText(dialog, QStringLiteral("bookName"), QStringLiteral("书"));
            ClickOk(dialog);
        });
        w.Trigger(ID_SET_BOOK_NAME);
    }
    QVERIFY(w.recorder->messages.empty());
    QCOMPARE(Doc().GetUndoStack().count(), steps + 1);
    QCOMPARE(Doc().GetUndoStack().undoText(), name);
    const Seen after = Look(w);
    QVERIFY2(!(after == before), qPrintable(Describe(after)));

    Undo(w);
    QVERIFY2(Look(w) == before, qPrintable(Describe(Look(w)) + "\nwanted " + Describe(before)));
    Redo(w, step.size() % 2 == 0);
    QVERIFY2(Look(w) == after, qPrintable(Describe(Look(w)) + "\nwanted " + Describe(after)));
    Undo(w);
    QVERIFY2(Look(w) == before, qPrintable(Describe(Look(w)) + "\nwanted " + Describe(before)));
    QVERIFY(w.recorder->messages.empty());
}

void TestSteps::clickOnUnchangedBookLeavesItUnmodified() {
    WindowFixture w;
    for (const char* title : {"A", "B"})
        w.AddChapter(QString::fromLatin1(title));
    MarkSaved();
    QVERIFY(!w.frame->isWindowModified());
    const QByteArray file = w.ChapterBytes(0);
    w.ClickRow(0);
    w.ClickRow(1);
    w.ClickRow(1);
    QVERIFY(!w.frame->isWindowModified());
    QVERIFY(!Doc().IsModified());
    QCOMPARE(w.ChapterBytes(0), file);
}

void TestSteps::modifiedFollowsHistoryAndTyping() {
    WindowFixture w;
    w.AddChapter(QStringLiteral("A"));
    MarkSaved();
    // Typing, then taking it back, is no change.
    w.Type(QStringLiteral("x"));
    QVERIFY(w.frame->isWindowModified());
    w.editor->undo();
    QVERIFY(!w.frame->isWindowModified());
    // A step and its undo: back at the saved point.
    w.Trigger(ID_MOVE_UP); // nothing to move: no step
    QVERIFY(!w.frame->isWindowModified());
    w.AddChapter(QStringLiteral("B"));
    QVERIFY(w.frame->isWindowModified());
    Undo(w);
    QVERIFY(!w.frame->isWindowModified());
    Redo(w, false);
    QVERIFY(w.frame->isWindowModified());
}

// Ctrl+Z in the editor takes back typing while there is any, then the
// book's last step; Ctrl+Y brings them back in turn.
void TestSteps::editorUndoesTypingThenBookSteps() {
    WindowFixture w;
    w.AddChapter(QStringLiteral("A"));
    w.Type(QStringLiteral("a"));
    w.Trigger(ID_SPLIT_CHAPTER); // the caret is at the end: an empty chapter
    QCOMPARE(CurrentChapter(), 1);
    w.editor->setFocus();
    QTRY_VERIFY(w.editor->hasFocus());
    TypeText(w.editor, QStringLiteral("b"));
    QCOMPARE(w.editor->toPlainText(), QStringLiteral("b"));
    QTest::keyClick(w.editor, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w.editor->toPlainText(), QString());
    QCOMPARE(ChapterCount(), 2);
    // No typing left: the split goes.
    QTest::keyClick(w.editor, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(ChapterCount(), 1);
    QCOMPARE(w.editor->toPlainText(), QStringLiteral("a"));
    QTest::keyClick(w.editor, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(ChapterCount(), 2);
    QCOMPARE(CurrentChapter(), 1);
}

// Typing taken into the book by 设置书名 and then taken back by the
// editor's own undo leaves the book's history too: no book undo or redo
// brings the text back, and the prompts name the steps they will take.
void TestSteps::editorUndoTakesTypingOutOfBookHistory() {
    WindowFixture w;
    w.AddChapter(QStringLiteral("A"));
    w.editor->setFocus();
    QTRY_VERIFY(w.editor->hasFocus());
    TypeText(w.editor, QStringLiteral("XYZ"));
    w.NameBook();
    QCOMPARE(TheBook().chapter(0).text, QStringLiteral("XYZ"));
    QUndoStack& steps = Doc().GetUndoStack();
    const auto names = [&steps] {
        QStringList names;
        for (int i = 0; i < steps.count(); ++i)
            names << steps.text(i);
        return names;
    };
    QCOMPARE(names(), (QStringList{"增加目录", "输入文字", "设置书名"}));
    w.editor->setFocus();
    QTRY_VERIFY(w.editor->hasFocus());
    QAction* undo = w.frame->GetCommand(ID_EDIT_UNDO);
    QAction* redo = w.frame->GetCommand(ID_EDIT_REDO);
    QCOMPARE(undo->statusTip(), QStringLiteral("撤消“输入文字”"));
    while (w.editor->document()->isUndoAvailable())
        QTest::keyClick(w.editor, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w.editor->toPlainText(), QString());
    // The typing went with the editor's undo: from the book and its history.
    QCOMPARE(TheBook().chapter(0).text, QString());
    QCOMPARE(w.ChapterBytes(0), QByteArray());
    QCOMPARE(names(), (QStringList{"增加目录", "设置书名"}));

    // The book's undo and redo, from the list.
    w.list->setFocus();
    QTRY_VERIFY(w.list->hasFocus());
    QCOMPARE(undo->statusTip(), QStringLiteral("撤消“设置书名”"));
    w.Trigger(ID_EDIT_UNDO);
    QCOMPARE(TheBook().values().bookName, QString());
    QCOMPARE(TheBook().chapter(0).text, QString());
    QCOMPARE(undo->statusTip(), QStringLiteral("撤消“增加目录”"));
    QCOMPARE(redo->statusTip(), QStringLiteral("重做“设置书名”"));
    w.Trigger(ID_EDIT_REDO);
    QCOMPARE(TheBook().values().bookName, QStringLiteral("书"));
    QCOMPARE(w.editor->toPlainText(), QString());

    // Typing after the editor's undo is typing of its own; through every
    // step of the history, back and forth, XYZ never comes back.
    w.editor->setFocus();
    QTRY_VERIFY(w.editor->hasFocus());
    TypeText(w.editor, QStringLiteral("Q"));
    QVERIFY(Doc().GetHistory().CommitTyping());
    QCOMPARE(names(), (QStringList{"增加目录", "设置书名", "输入文字"}));
    while (Doc().GetHistory().Undo())
        QVERIFY(ChapterCount() == 0 || TheBook().chapter(0).text.isEmpty());
    while (Doc().GetHistory().Redo())
        QVERIFY(TheBook().chapter(0).text.isEmpty() || TheBook().chapter(0).text == "Q");
    QCOMPARE(TheBook().chapter(0).text, QStringLiteral("Q"));
    QCOMPARE(w.ChapterBytes(0), QByteArray("Q"));
}

void TestSteps::f2StartsRename() {
    WindowFixture w;
    w.AddChapter(QStringLiteral("A"));
    w.SelectRow(0);
    w.list->setFocus();
    QTRY_VERIFY(w.list->hasFocus());
    QTest::keyClick(w.list, Qt::Key_F2);
    auto* box = w.list->viewport()->findChild<CInputEdit*>();
    QVERIFY(box);
    QCOMPARE(box->text(), QStringLiteral("A"));
    // The box shows its selected text in the standard colours, whatever the
    // list does with its own.
    QCOMPARE(box->palette().color(QPalette::Highlight),
             QApplication::palette(box).color(QPalette::Highlight));
    QTest::keyClick(box, Qt::Key_Escape);
}

// The list pane on a book with no window around it: rows follow the book,
// the current chapter is bold, and what the user does comes out as signals.
void TestSteps::listPaneAloneOnBook() {
    Book book;
    CBookState state(book);
    CDirectory list(book, state);
    list.Create(nullptr);
    list.resize(300, 400);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    book.insertChapters(0, {{QStringLiteral("A"), QString()},
                            {QStringLiteral("B"), QString(100001, QChar(0x4E2D))},
                            {QStringLiteral("C"), QString()}});
    QAbstractItemModel* model = list.model();
    QCOMPARE(model->rowCount(), 3);
    QCOMPARE(list.GetItemText(2, 0), QStringLiteral("3"));
    QVERIFY(!model->index(1, 0).data(Qt::DecorationRole).isNull());
    state.SetCurrentChapter(2);
    QVERIFY(model->index(2, 1).data(Qt::FontRole).value<QFont>().bold());
    QVERIFY(model->index(0, 1).data(Qt::FontRole).isNull());

    // A move of rows: the model moves them, no rebuild.
    QSignalSpy moved(model, &QAbstractItemModel::rowsMoved);
    QSignalSpy reset(model, &QAbstractItemModel::modelReset);
    book.moveChapters(0, 1, 2);
    QCOMPARE(moved.size(), 1);
    QCOMPARE(reset.size(), 0);
    QCOMPARE(list.GetItemText(0, 1), QStringLiteral("B"));
    QCOMPARE(list.GetItemText(0, 0), QStringLiteral("1"));
    book.setChapterText(0, QStringLiteral("short"));
    QVERIFY(model->index(0, 0).data(Qt::DecorationRole).isNull());

    QSignalSpy clicked(&list, &CDirectory::chapterClicked);
    QSignalSpy renamed(list.GetModel(), &CChapterListModel::renameRequested);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                      list.visualRect(model->index(1, 1)).center());
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(clicked.at(0).at(0).toInt(), 1);
    model->setData(model->index(1, 1), QStringLiteral("C2"));
    QCOMPARE(renamed.size(), 1);
    QCOMPARE(renamed.at(0).at(1).toString(), QStringLiteral("C2"));
    QCOMPARE(book.chapter(1).title, QStringLiteral("C")); // the history renames

    // Thousands of rows: the numbers stay whole and in sight.
    std::vector<Chapter> many(3100,
                              Chapter{QStringLiteral("很长的标题很长的标题很长的标题"), QString()});
    book.insertChapters(3, many);
    list.scrollTo(model->index(3099, 1));
    QCOMPARE(list.horizontalScrollBar()->value(), 0);
    QVERIFY(list.header()->sectionSize(0) >=
            list.fontMetrics().horizontalAdvance(QStringLiteral("3103")));
}

// The editor as the book state's editor: a switch shows the chapter, typing
// is told, a save point takes it into the book as a step.
void TestSteps::editorPaneAloneOnBookState() {
    Book book;
    CBookState state(book);
    CBookHistory history(state);
    CVellixView editor;
    state.SetEditor(&editor);
    QVERIFY(editor.isReadOnly());
    QTemporaryDir folder;
    QDir::setCurrent(folder.path());
    QVERIFY(chaptercommands::Insert(
        history, QStringLiteral("增加目录"), 0,
        {{QStringLiteral("A"), QStringLiteral("a")}, {QStringLiteral("B"), QStringLiteral("b")}},
        {}, 0));
    QCOMPARE(editor.toPlainText(), QStringLiteral("a"));
    QVERIFY(!editor.isReadOnly());
    QSignalSpy typing(&editor, &CVellixView::typingChanged);
    editor.moveCursor(QTextCursor::End);
    editor.insertPlainText(QStringLiteral("!"));
    QVERIFY(!typing.isEmpty());
    QVERIFY(editor.HasTyping());
    QVERIFY(history.CommitTyping());
    QCOMPARE(book.chapter(0).text, QStringLiteral("a!"));
    QCOMPARE(history.GetUndoStack().undoText(), QStringLiteral("输入文字"));
    state.SetCurrentChapter(1);
    QCOMPARE(editor.toPlainText(), QStringLiteral("b"));
    QVERIFY(history.Undo());
    QCOMPARE(state.CurrentChapter(), 0);
    QCOMPARE(editor.toPlainText(), QStringLiteral("a"));
    QVERIFY(history.Redo());
    QCOMPARE(editor.toPlainText(), QStringLiteral("a!"));
    state.SetEditor(nullptr);
    state.RemoveFiles();
    QDir::setCurrent(QDir::tempPath());
}

void TestSteps::workingFilesMove_data() {
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("to");
    // Every file whose position changes is renamed once, plus one parking
    // per cycle of the turn (one unless both blocks share a divisor).
    QTest::addColumn<int>("renames");
    QTest::newRow("first to last") << 0 << 1 << 11 << 13;
    QTest::newRow("last to first") << 11 << 1 << 0 << 13;
    QTest::newRow("block down") << 2 << 3 << 7 << 9;
    QTest::newRow("block up") << 7 << 3 << 2 << 9;
    QTest::newRow("large block up one") << 1 << 10 << 0 << 12;
    QTest::newRow("four cycles") << 0 << 4 << 8 << 16;
    QTest::newRow("halves swapped") << 0 << 6 << 6 << 18;
    QTest::newRow("nowhere") << 5 << 2 << 5 << 0;
}

// The working files alone: a move turns the files between the block and its
// place round, each file renamed, none written.
void TestSteps::workingFilesMove() {
    QFETCH(int, first);
    QFETCH(int, count);
    QFETCH(int, to);
    QFETCH(int, renames);
    QTemporaryDir folder;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    auto restore = qScopeGuard([&] { QDir::setCurrent(previous); });
    constexpr int kFiles = 12;
    CWorkingFiles files;
    files.Reset(kFiles, [](int i) { return QString::number(i); });
    auto texts = [] {
        QStringList seen;
        for (int i = 0; i < kFiles; ++i)
            seen << chapterfile::Read(i);
        return seen;
    };
    QStringList expected = texts();
    QStringList moved = expected.mid(first, count);
    expected.remove(first, count);
    for (int i = 0; i < count; ++i)
        expected.insert(to + i, moved.at(i));

    const long long written = files.FilesWritten();
    files.Move(first, count, to);
    QCOMPARE(texts(), expected);
    QCOMPARE(files.FilesRenamed(), renames);
    QCOMPARE(files.FilesWritten(), written);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), kFiles);

    // Where no file can be parked, the move raises and changes nothing.
    if (renames == 0)
        return;
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral(".vellix-moving-0.dat/in")));
    QVERIFY_THROWS_EXCEPTION(CFileException, files.Move(to, count, first));
    QCOMPARE(texts(), expected);
}

// Rows apart removed and put back in one pass each: every file after the
// first run renamed once, the removed ones parked once, nothing rewritten
// but the texts put back.
void TestSteps::workingFilesRunsApart() {
    QTemporaryDir folder;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    auto restore = qScopeGuard([&] { QDir::setCurrent(previous); });
    constexpr int kFiles = 12;
    CWorkingFiles files;
    files.Reset(kFiles, [](int i) { return QString::number(i); });
    auto texts = [&files] {
        QStringList seen;
        for (int i = 0; i < files.Count(); ++i)
            seen << chapterfile::Read(i);
        return seen;
    };
    const QStringList all = texts();
    const CWorkingFiles::Runs runs = {{1, 2}, {5, 1}, {9, 3}};
    const QStringList staying = {"0", "3", "4", "6", "7", "8"};
    const long long renamed = files.FilesRenamed();
    const long long written = files.FilesWritten();
    files.RemoveRuns(runs);
    QCOMPARE(texts(), staying);
    // 6 parked, and the 5 that stay after row 1.
    QCOMPARE(files.FilesRenamed() - renamed, 11);
    QCOMPARE(files.FilesWritten(), written);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), staying.size());

    files.InsertRuns(runs, {"1", "2", "5", "9", "10", "11"});
    QCOMPARE(texts(), all);
    QCOMPARE(files.FilesRenamed() - renamed, 16);
    QCOMPARE(files.FilesWritten() - written, 6);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), kFiles);

    // A rename that fails puts back the ones done before it.
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral(".vellix-moving-3.dat/in")));
    QVERIFY_THROWS_EXCEPTION(CFileException, files.RemoveRuns(runs));
    QCOMPARE(texts(), all);
}

QTEST_MAIN(TestSteps)
#include "tst_steps.moc"
