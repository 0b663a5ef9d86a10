// The chapter operations on small books: the list, the editor's chapter and
// the chapter files after each, their undo, a file failing midway; the
// dialogs' focus and keys.

#include "WindowFixture.h"

#include "Book.h"
#include "CodePage.h"
#include "app/Vellix.h"
#include "app/VellixDoc.h"
#include "frame/MainFrm.h"
#include "frame/Resource.h"
#include "views/Directory.h"
#include "views/FontDialog.h"
#include "views/VellixView.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFontDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QUndoStack>

class TestChapters : public QObject {
    Q_OBJECT

private slots:
    void operation_data();
    void operation();
    void splitAtCursorAndUndo();
    void failedFileKeepsListFilesAndText();
    void undoRefusedAfterLaterEdit();
    void currentChapterShownBoldWhateverSelection();
    void oversizeChapterMarked();
    void enterOnFocusedCancel_data();
    void enterOnFocusedCancel();
    void fontDialogKeys_data();
    void fontDialogKeys();

private:
    // Chapters A..D with the texts a..d; D is current.
    static void FourChapters(WindowFixture& w);
    static QStringList Titles(const WindowFixture& w);
    static QStringList Files(const WindowFixture& w);
    static void Select(const WindowFixture& w, const QList<int>& rows);
    static void UndoFromList(WindowFixture& w);
};

void TestChapters::FourChapters(WindowFixture& w) {
    for (int i = 0; i < 4; ++i) {
        w.AddChapter(QString(QLatin1Char('A' + i)));
        w.Type(QString(QLatin1Char('a' + i)));
    }
}

QStringList TestChapters::Titles(const WindowFixture& w) {
    QStringList titles;
    for (int i = 0; i < w.list->topLevelItemCount(); ++i)
        titles << w.list->topLevelItem(i)->text(1);
    return titles;
}

// Every chapter file's text, then whether one more file lies beyond them.
QStringList TestChapters::Files(const WindowFixture& w) {
    QStringList files;
    int i = 0;
    for (; w.ChapterExists(i); ++i)
        files << QString::fromLatin1(w.ChapterBytes(i));
    return files;
}

void TestChapters::Select(const WindowFixture& w, const QList<int>& rows) {
    w.list->clearSelection();
    for (int row : rows)
        w.list->topLevelItem(row)->setSelected(true);
}

void TestChapters::UndoFromList(WindowFixture& w) {
    w.list->setFocus();
    QTRY_VERIFY(w.list->hasFocus());
    QVERIFY(w.frame->GetCommand(ID_EDIT_UNDO)->isEnabled());
    QTest::keyClick(w.list, Qt::Key_Z, Qt::ControlModifier);
}

void TestChapters::operation_data() {
    QTest::addColumn<QString>("op");
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("current");
    const QStringList same{"A", "B", "C", "D"};
    QTest::newRow("up, middle row") << "up" << QList<int>{2} << QStringList{"A", "C", "B", "D"}
                                    << QStringList{"a", "c", "b", "d"} << "D";
    QTest::newRow("down, several rows")
        << "down" << QList<int>{0, 1} << QStringList{"C", "A", "B", "D"}
        << QStringList{"c", "a", "b", "d"} << "D";
    QTest::newRow("down, current last row")
        << "down" << QList<int>{2, 3} << QStringList() << QStringList() << "D";
    QTest::newRow("delete first row") << "delete" << QList<int>{0} << QStringList{"B", "C", "D"}
                                      << QStringList{"b", "c", "d"} << "D";
    QTest::newRow("delete several, current among them")
        << "delete" << QList<int>{1, 3} << QStringList{"A", "C"} << QStringList{"a", "c"} << "C";
    QTest::newRow("merge last row") << "merge" << QList<int>{3} << QStringList{"A", "B", "C"}
                                    << QStringList{"a", "b", "c\r\nd"} << "C";
    QTest::newRow("insert before middle row")
        << "insert" << QList<int>{2} << QStringList{"A", "B", "N", "C", "D"}
        << QStringList{"a", "b", "", "c", "d"} << "N";
}

void TestChapters::operation() {
    QFETCH(QString, op);
    QFETCH(QList<int>, rows);
    QFETCH(QStringList, titles);
    QFETCH(QStringList, texts);
    QFETCH(QString, current);
    WindowFixture w;
    FourChapters(w);
    const QStringList titlesBefore = Titles(w);
    const QStringList filesBefore{"a", "b", "c", ""}; // d is still in the editor
    QCOMPARE(Files(w), filesBefore);
    Select(w, rows);
    if (op == QLatin1String("up") || op == QLatin1String("down")) {
        w.list->setFocus();
        QTRY_VERIFY(w.list->hasFocus());
        QTest::keyClick(w.list, op == QLatin1String("up") ? Qt::Key_Up : Qt::Key_Down,
                        Qt::ControlModifier);
    } else if (op == QLatin1String("delete")) {
        OnNextModal([](QWidget* box) { ClickButton(box, QStringLiteral("删除")); });
        w.Trigger(ID_DELETE_SELECTED);
    } else if (op == QLatin1String("drag")) {
        auto* data = new QMimeData;
        data->setData(QStringLiteral("application/x-qabstractitemmodeldatalist"), QByteArray());
        const QPoint at =
            w.list->visualItemRect(w.list->topLevelItem(2)).bottomLeft() + QPoint(5, -1);
        QDropEvent drop(at, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w.list->viewport(), &drop);
        delete data;
    } else if (op == QLatin1String("merge")) {
        w.Trigger(ID_MERGE_CHAPTER);
    } else if (op == QLatin1String("insert")) {
        OnNextModal([](QWidget* dialog) {
            SetEditText(dialog, QStringLiteral("title"), QStringLiteral("N"));
            ClickOk(dialog);
        });
        w.Trigger(ID_INSERT_CHAPTER);
    }
    QVERIFY(w.recorder->messages.empty());
    if (titles.isEmpty()) {
        // Nothing could move: nothing changed, nothing to undo.
        QCOMPARE(Titles(w), titlesBefore);
        QCOMPARE(theApp.GetDocument()->GetUndoStack().count(), 4); // the four adds
        return;
    }
    QCOMPARE(Titles(w), titles);
    QCOMPARE(Files(w), texts);
    for (int i = 0; i < titles.size(); ++i)
        QCOMPARE(w.list->topLevelItem(i)->text(0), QString::number(i + 1));
    QCOMPARE(theApp.m_nChapterCount, titles.size());
    QCOMPARE(Titles(w).at(theApp.m_nCurrentChapter), current);
    QCOMPARE(w.editor->toPlainText(),
             QString(texts.at(theApp.m_nCurrentChapter)).replace("\r", ""));

    UndoFromList(w);
    QCOMPARE(Titles(w), titlesBefore);
    QCOMPARE(Files(w), (QStringList{"a", "b", "c", "d"}));
    QCOMPARE(theApp.m_nChapterCount, 4);
}

void TestChapters::splitAtCursorAndUndo() {
    WindowFixture w;
    w.AddChapter(QStringLiteral("A"));
    w.Type(QStringLiteral("前文\n第二章 开始\n正文"));
    QTextCursor cursor = w.editor->textCursor();
    cursor.setPosition(3);
    w.editor->setTextCursor(cursor);
    w.Trigger(ID_SPLIT_CHAPTER);
    QCOMPARE(Titles(w), (QStringList{"A", "第二章 开始"}));
    QCOMPARE(w.ChapterBytes(0), codepage::ToAnsi(QStringLiteral("前文\r\n")));
    QCOMPARE(theApp.m_nCurrentChapter, 1);
    QCOMPARE(w.editor->toPlainText(), QStringLiteral("第二章 开始\n正文"));
    UndoFromList(w);
    QCOMPARE(Titles(w), QStringList{"A"});
    QCOMPARE(w.ChapterBytes(0), codepage::ToAnsi(QStringLiteral("前文\r\n第二章 开始\r\n正文")));
    QVERIFY(!w.ChapterExists(1));
}

void TestChapters::failedFileKeepsListFilesAndText() {
    WindowFixture w;
    FourChapters(w);
    // Chapter 2's file turns into a folder: it cannot be written.
    QVERIFY(QFile::remove(w.folder.filePath(QStringLiteral("2.dat"))));
    QVERIFY(QDir(w.folder.path()).mkdir(QStringLiteral("2.dat")));
    Select(w, {2});
    w.Trigger(ID_MOVE_UP);
    QCOMPARE(w.recorder->messages.size(), size_t(1));
    QCOMPARE(Titles(w), (QStringList{"A", "B", "C", "D"}));
    // Chapter 1's file, written before the failure, has its text back.
    QCOMPARE(w.ChapterBytes(1), QByteArray("b"));
    QCOMPARE(theApp.GetBook().chapter(2).text, QStringLiteral("c"));
    QCOMPARE(theApp.m_nCurrentChapter, 3);
    QCOMPARE(theApp.GetDocument()->GetUndoStack().count(), 4); // the four adds
    // Once the folder is gone the move works and the text is all there.
    QVERIFY(QDir(w.folder.path()).rmdir(QStringLiteral("2.dat")));
    w.Trigger(ID_MOVE_UP);
    QCOMPARE(Titles(w), (QStringList{"A", "C", "B", "D"}));
    QCOMPARE(Files(w), (QStringList{"a", "c", "b", "d"}));
}

void TestChapters::undoRefusedAfterLaterEdit() {
    WindowFixture w;
    FourChapters(w);
    w.Trigger(ID_MERGE_CHAPTER); // D into C; C current
    w.Type(QStringLiteral("!"));
    UndoFromList(w);
    // Undoing would drop the "!": refused, with the chapter named.
    QCOMPARE(w.recorder->messages.size(), size_t(1));
    QVERIFY(w.recorder->messages.front().text.contains(QStringLiteral("“C”")));
    QCOMPARE(Titles(w), (QStringList{"A", "B", "C"}));
    QCOMPARE(w.ChapterBytes(2), QByteArray("c\r\nd!"));

    // A move keeps texts typed after it when undone.
    w.Trigger(ID_MOVE_UP);
    w.Type(QStringLiteral("?"));
    UndoFromList(w);
    QCOMPARE(Titles(w), (QStringList{"A", "B", "C"}));
    QCOMPARE(w.ChapterBytes(2), QByteArray("c\r\nd!?"));
}

void TestChapters::currentChapterShownBoldWhateverSelection() {
    WindowFixture w;
    FourChapters(w);
    Select(w, {0});
    for (int row = 0; row < 4; ++row)
        QCOMPARE(w.list->topLevelItem(row)->font(1).bold(), row == 3);
    w.ClickRow(1);
    QCOMPARE(theApp.m_nCurrentChapter, 1);
    QVERIFY(w.list->topLevelItem(1)->font(1).bold());
    QVERIFY(!w.list->topLevelItem(3)->font(1).bold());
    // The selection shows only while the list has the focus.
    w.editor->setFocus();
    QTRY_VERIFY(w.editor->hasFocus());
    QCOMPARE(w.list->palette().color(QPalette::Highlight), w.list->palette().color(QPalette::Base));
    w.list->setFocus();
    QTRY_VERIFY(w.list->hasFocus());
    QVERIFY(w.list->palette().color(QPalette::Highlight) !=
            w.list->palette().color(QPalette::Base));
}

void TestChapters::oversizeChapterMarked() {
    WindowFixture w;
    w.AddChapter(QStringLiteral("长"));
    w.Type(QString(100001, QChar(0x4E2D))); // 200002 bytes stored
    w.AddChapter(QStringLiteral("短"));
    QTreeWidgetItem* big = w.list->topLevelItem(0);
    QVERIFY(!big->icon(0).isNull());
    QVERIFY(big->toolTip(0).contains(QStringLiteral("200002 字节")));
    QVERIFY(w.list->topLevelItem(1)->icon(0).isNull());
}

void TestChapters::enterOnFocusedCancel_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("field");
    QTest::newRow("添加文章") << int(ID_ADD_CHAPTER) << QStringLiteral("title");
    QTest::newRow("书名") << int(ID_SET_BOOK_NAME) << QStringLiteral("bookName");
}

void TestChapters::enterOnFocusedCancel() {
    QFETCH(int, command);
    QFETCH(QString, field);
    WindowFixture w;
    w.AddChapter(QStringLiteral("第3章"));
    QString focused;
    QString selected;
    OnNextModal([&](QWidget* dialog) {
        auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        focused = edit ? edit->objectName() : QString();
        selected = edit ? edit->selectedText() : QString();
        if (edit)
            edit->setText(QStringLiteral("typed"));
        auto* cancel = dialog->findChild<QPushButton*>(QStringLiteral("IDCANCEL"));
        cancel->setFocus();
        QTest::keyClick(cancel, Qt::Key_Return);
    });
    w.Trigger(command);
    QCOMPARE(focused, field);
    if (command == ID_ADD_CHAPTER)
        QCOMPARE(selected, QStringLiteral("第4章"));
    QCOMPARE(Titles(w), QStringList{"第3章"});
    QVERIFY(theApp.GetBook().values().bookName.isEmpty());
}

void TestChapters::fontDialogKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("确定") << int(Qt::Key_Return) << true;
    QTest::newRow("取消") << int(Qt::Key_Escape) << false;
}

void TestChapters::fontDialogKeys() {
    QFETCH(int, key);
    QFETCH(bool, accepted);
    WindowFixture w;
    bool chooserShown = false;
    OnNextModal([&](QWidget* dialog) {
        chooserShown = dialog->findChild<QFontDialog*>(QStringLiteral("fontChooser"))->isVisible();
        ClickButton(dialog,
                    key == Qt::Key_Return ? QStringLiteral("确定") : QStringLiteral("取消"));
    });
    const QFont before = w.editor->font();
    QPalette colors = w.editor->palette();
    colors.setColor(QPalette::Text, Qt::red);
    w.editor->setPalette(colors);
    w.Trigger(ID_FONT_SETTINGS);
    QVERIFY(chooserShown);
    // Confirmed unchanged, the font is exactly as it was: 14 pixels, 宋体.
    QCOMPARE(w.editor->font(), before);
    QCOMPARE(w.editor->font().pixelSize(), 14);
    QCOMPARE(w.editor->GetTextColor() == QColor(Qt::black), accepted);
}

QTEST_MAIN(TestChapters)
#include "tst_chapters.moc"
