/*
 * Drives CInputEdit, a box that edits a title in place over a QTreeWidget, mainly through
 * simulated keys and clicks. ListFixture builds the window and StartRename opens a box on a row;
 * the tests then type, end the edit by a key or by loss of focus, and read the titles back from
 * the list. A finished box goes away by deferred deletion, so it is held in a QPointer, and
 * FlushDeletes runs before a test expects that pointer to be null. The window must be active
 * first, because the edit depends on keyboard focus.
 */
#include "controls/InputEdit.h"

#include <QAction>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QTreeWidget>
#include <QtTest>

namespace {

// A main window with the editing shortcuts of the real one on window-wide
// actions, a chapter list of three rows and a stand-in for the editor pane.
struct ListFixture {
    QMainWindow window;
    QTreeWidget* list = new QTreeWidget;
    QLineEdit* editor = new QLineEdit;
    // Counts the window actions that fired. Where a test expects 0, the key was handled by the box
    // and did not also run a shortcut.
    int triggers = 0;

    ListFixture() {
        auto* central = new QWidget;
        auto* layout = new QHBoxLayout(central);
        layout->addWidget(list);
        layout->addWidget(editor);
        window.setCentralWidget(central);
        list->setColumnCount(2);
        list->setColumnWidth(0, 40);
        list->setColumnWidth(1, 100);
        QFont font = list->font();
        // Set in pixels because pixelSize() returns -1 for a font sized in points, and a test
        // reads 17 back from the box.
        font.setPixelSize(17);
        list->setFont(font);
        const char* titles[] = {"A", "B", "C"};
        for (int i = 0; i < 3; ++i)
            list->addTopLevelItem(
                new QTreeWidgetItem(QStringList{QString::number(i + 1), titles[i]}));

        const QList<QKeySequence> keys = {
            QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::ALT | Qt::Key_Backspace),
            QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::SHIFT | Qt::Key_Delete),
            QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert),
            QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert),
            QKeySequence(Qt::Key_Delete),       QKeySequence(Qt::Key_Return)};
        // A shortcut's default context is the whole window, so these fire whichever child has the
        // focus, unless that child accepts the ShortcutOverride event Qt sends it first.
        for (const QKeySequence& key : keys) {
            auto* action = new QAction(&window);
            action->setShortcut(key);
            QObject::connect(action, &QAction::triggered, [this] { ++triggers; });
            window.addAction(action);
        }
        window.resize(600, 300);
        window.show();
        window.activateWindow();
    }

    QString Title(int row) const { return list->topLevelItem(row)->text(1); }

    // What the rename command does for a row: the row's label rectangle (its
    // first column) in the list's coordinates, moved right and down.
    QPointer<CInputEdit> StartRename(int row) {
        QTreeWidgetItem* item = list->topLevelItem(row);
        QRect rect = list->visualItemRect(item);
        rect.setLeft(list->header()->sectionViewportPosition(0));
        rect.setWidth(list->columnWidth(0));
        // The item rectangle is in viewport coordinates, but the box is a child of the list
        // itself, whose viewport starts lower because of the header.
        rect.translate(list->viewport()->pos());
        // Each edge moves by its own amount: left by 50 and right by 100 turn the 40 pixel column
        // into a rectangle 90 wide, while top and bottom both move by 5 and keep the height.
        rect.adjust(50, 5, 100, 5);
        // The title is read from the list before this box takes the focus, so text still pending
        // in a box that is already open is not seen here.
        auto* box = new CInputEdit(row, 1, item->text(1), list);
        box->Create(rect, list, 109);
        return box;
    }

    static void Type(QWidget* widget, const QString& text) { QTest::keyClicks(widget, text); }
};

// deleteLater only posts an event, and a test function that does not return to the event loop
// would not see it handled. Asking for DeferredDelete by type delivers it now, and the null
// receiver means for all objects.
void FlushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The first x past the viewport, in the list's coordinates, so a box that reaches the edge has x +
// width equal to it. A vertical scroll bar lies outside the viewport and is left uncovered.
int ListRight(const ListFixture& f) {
    QWidget* vp = f.list->viewport();
    return vp->mapTo(f.list, QPoint(vp->width(), 0)).x();
}

} // namespace

class InputEditTest : public QObject {
    Q_OBJECT

private slots:
    void createShowsSelectedTitle();
    void endEditing_data();
    void endEditing();
    void startedTwice_data();
    void startedTwice();
    void ownContextMenuKeepsEditing();
    void rowGoneIsIgnored();
    void widensToTheListEdge();
    void keysActOnTheBox_data();
    void keysActOnTheBox();
};

void InputEditTest::createShowsSelectedTitle() {
    ListFixture f;
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    const QPointer<CInputEdit> box = f.StartRename(1);
    QVERIFY(box);
    QCOMPARE(box->parentWidget(), f.list);
    QCOMPARE(box->text(), QString("B"));
    // The whole title starts out selected, so the first typed character replaces it. The other
    // tests rely on this when they type a new title.
    QCOMPARE(box->selectedText(), QString("B"));
    QVERIFY(box->hasFocus());
    QCOMPARE(box->font().pixelSize(), 17);
    QVERIFY(box->isVisible());
    QCOMPARE(box->m_bEndedByEscape, false);
}

// QtTest keeps table values by meta type, so the enum has to be declared as one before addColumn
// and QFETCH use it.
enum class Ending { Enter, KeypadEnter, ClickEditor, ClickOtherRow, Escape };
Q_DECLARE_METATYPE(Ending)

void InputEditTest::endEditing_data() {
    QTest::addColumn<Ending>("ending");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<bool>("listHasFocus");

    QTest::newRow("Enter") << Ending::Enter << "New" << QStringList{"A", "New", "C"} << true;
    QTest::newRow("keypad Enter") << Ending::KeypadEnter << "New" << QStringList{"A", "New", "C"}
                                  << true;
    QTest::newRow("click into the editor")
        << Ending::ClickEditor << "New" << QStringList{"A", "New", "C"} << false;
    // The text goes to the row being edited, not to the clicked one.
    QTest::newRow("click another row")
        << Ending::ClickOtherRow << "New" << QStringList{"A", "New", "C"} << true;
    QTest::newRow("empty text") << Ending::Enter << "" << QStringList{"A", "", "C"} << true;
    QTest::newRow("unchanged") << Ending::Enter << "B" << QStringList{"A", "B", "C"} << true;
    QTest::newRow("Escape") << Ending::Escape << "New" << QStringList{"A", "B", "C"} << true;
}

void InputEditTest::endEditing() {
    QFETCH(Ending, ending);
    QFETCH(QString, typed);
    QFETCH(QStringList, titles);
    QFETCH(bool, listHasFocus);

    ListFixture f;
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    const QPointer<CInputEdit> box = f.StartRename(1);
    // Typing replaces the selected title; an empty text is made by erasing it.
    if (typed.isEmpty())
        QTest::keyClick(box, Qt::Key_Backspace);
    else
        ListFixture::Type(box, typed);

    switch (ending) {
    case Ending::Enter:
        QTest::keyClick(box, Qt::Key_Return);
        break;
    case Ending::KeypadEnter:
        QTest::keyClick(box, Qt::Key_Enter, Qt::KeypadModifier);
        break;
    case Ending::ClickEditor:
        QTest::mouseClick(f.editor, Qt::LeftButton);
        break;
    case Ending::ClickOtherRow:
        QTest::mouseClick(f.list->viewport(), Qt::LeftButton, {},
                          f.list->visualItemRect(f.list->topLevelItem(2)).center());
        break;
    case Ending::Escape:
        QTest::keyClick(box, Qt::Key_Escape);
        // Read before FlushDeletes: the box has finished but still exists, so the flag that tells
        // a cancel from a normal end can be looked up.
        QVERIFY(box && box->m_bEndedByEscape);
        break;
    }

    QVERIFY(!box || !box->isVisible());
    FlushDeletes();
    QVERIFY(!box);
    QCOMPARE(QStringList({f.Title(0), f.Title(1), f.Title(2)}), titles);
    QCOMPARE(f.list->hasFocus(), listHasFocus);
    QCOMPARE(f.editor->hasFocus(), !listHasFocus);
    // Return is also one of the window's shortcuts, so a count of 0 shows that the key which ended
    // the edit did nothing else.
    QCOMPARE(f.triggers, 0);
}

void InputEditTest::startedTwice_data() {
    QTest::addColumn<int>("secondRow");
    QTest::addColumn<QString>("secondInitial");
    QTest::addColumn<QStringList>("titlesWhileSecondOpen");
    QTest::addColumn<QStringList>("titlesAtEnd");

    // The second box reads the title before the first one writes it back, so
    // on the same row it shows the old title and its Enter restores it.
    QTest::newRow("same row") << 1 << "B" << QStringList{"A", "B2", "C"}
                              << QStringList{"A", "B", "C"};
    QTest::newRow("another row") << 2 << "C" << QStringList{"A", "B2", "C"}
                                 << QStringList{"A", "B2", "C"};
}

void InputEditTest::startedTwice() {
    QFETCH(int, secondRow);
    QFETCH(QString, secondInitial);
    QFETCH(QStringList, titlesWhileSecondOpen);
    QFETCH(QStringList, titlesAtEnd);

    ListFixture f;
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    const QPointer<CInputEdit> first = f.StartRename(1);
    ListFixture::Type(first, "B2");
    // Opening this box takes the focus from the first one, which ends that edit as a click
    // elsewhere does: its title is written at once and the box is deleted later.
    const QPointer<CInputEdit> second = f.StartRename(secondRow);

    QCOMPARE(second->text(), secondInitial);
    QVERIFY(second->hasFocus());
    QCOMPARE(QStringList({f.Title(0), f.Title(1), f.Title(2)}), titlesWhileSecondOpen);
    FlushDeletes();
    QVERIFY(!first);
    QVERIFY(second);

    QTest::keyClick(second, Qt::Key_Return);
    FlushDeletes();
    QVERIFY(!second);
    QCOMPARE(QStringList({f.Title(0), f.Title(1), f.Title(2)}), titlesAtEnd);
}

void InputEditTest::ownContextMenuKeepsEditing() {
    ListFixture f;
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    const QPointer<CInputEdit> box = f.StartRename(1);
    ListFixture::Type(box, "New");
    // Sent by hand so that no real menu has to open. A context menu takes the focus with this
    // reason, and if that ended the edit, the menu's commands would have no box left to act on.
    QFocusEvent popupOpens(QEvent::FocusOut, Qt::PopupFocusReason);
    QCoreApplication::sendEvent(box, &popupOpens);
    FlushDeletes();
    QVERIFY(box && box->isVisible());
    QCOMPARE(f.Title(1), QString("B"));
}

void InputEditTest::rowGoneIsIgnored() {
    ListFixture f;
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    const QPointer<CInputEdit> box = f.StartRename(2);
    ListFixture::Type(box, "New");
    // takeTopLevelItem hands the item over to the caller, so it must be deleted here. The box was
    // opened for row 2, and the last row is now 1, so Enter has nowhere to write.
    delete f.list->takeTopLevelItem(2);
    QTest::keyClick(box, Qt::Key_Return);
    FlushDeletes();
    QVERIFY(!box);
    QCOMPARE(f.list->topLevelItemCount(), 2);
    QCOMPARE(QStringList({f.Title(0), f.Title(1)}), QStringList({"A", "B"}));
}

void InputEditTest::widensToTheListEdge() {
    ListFixture f;
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    const QPointer<CInputEdit> box = f.StartRename(0);
    const QRect start = box->geometry();
    const QFontMetrics metrics(f.list->font());

    // A short title fits: nothing moves.
    ListFixture::Type(box, "ab");
    QCOMPARE(box->geometry(), start);

    // A longer one widens the box to the right until the text fits.
    QString text = "ab";
    while (metrics.horizontalAdvance(text) < start.width() + 20)
        text += 'W';
    ListFixture::Type(box, text.mid(2));
    QRect grown = box->geometry();
    QVERIFY(grown.width() > start.width());
    QVERIFY(grown.width() > metrics.horizontalAdvance(text));
    QCOMPARE(grown.x(), start.x());
    QCOMPARE(grown.y(), start.y());
    QCOMPARE(grown.height(), start.height());
    // The box grows by what the text needs and does not jump to the full width, so it still ends
    // before the edge here.
    QVERIFY(grown.x() + grown.width() < ListRight(f));

    // Erasing never narrows it.
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(box, Qt::Key_Backspace);
    QCOMPARE(box->geometry(), grown);

    // Far too long a title: the box stops at the right edge of the list.
    ListFixture::Type(box, QString(80, 'W'));
    QCOMPARE(box->x() + box->width(), ListRight(f));
    QCOMPARE(box->x(), start.x());

    QTest::keyClick(box, Qt::Key_Return);
    // The box is read before FlushDeletes, while its deletion is still pending. If it were already
    // gone, the expected title would be empty and the comparison would fail.
    QCOMPARE(f.Title(0), box ? box->text() : QString());
}

void InputEditTest::keysActOnTheBox_data() {
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<QString>("typedFirst");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("clipboard");

    // The box starts with "Hello" selected and "Pasted" on the clipboard.
    QTest::newRow("Ctrl+C") << QKeySequence(Qt::CTRL | Qt::Key_C) << ""
                            << "Hello"
                            << "Hello";
    QTest::newRow("Ctrl+Insert") << QKeySequence(Qt::CTRL | Qt::Key_Insert) << ""
                                 << "Hello"
                                 << "Hello";
    QTest::newRow("Ctrl+X") << QKeySequence(Qt::CTRL | Qt::Key_X) << ""
                            << ""
                            << "Hello";
    QTest::newRow("Shift+Delete") << QKeySequence(Qt::SHIFT | Qt::Key_Delete) << ""
                                  << ""
                                  << "Hello";
    QTest::newRow("Ctrl+V") << QKeySequence(Qt::CTRL | Qt::Key_V) << ""
                            << "Pasted"
                            << "Pasted";
    QTest::newRow("Shift+Insert") << QKeySequence(Qt::SHIFT | Qt::Key_Insert) << ""
                                  << "Pasted"
                                  << "Pasted";
    QTest::newRow("Delete") << QKeySequence(Qt::Key_Delete) << ""
                            << ""
                            << "Pasted";
    // Typing x over the selection counts as one change, so a single undo brings back Hello and
    // does not stop at an empty box. The clipboard keeps its text.
    QTest::newRow("Ctrl+Z") << QKeySequence(Qt::CTRL | Qt::Key_Z) << "x"
                            << "Hello"
                            << "Pasted";
    QTest::newRow("Alt+Backspace") << QKeySequence(Qt::ALT | Qt::Key_Backspace) << "x"
                                   << "Hello"
                                   << "Pasted";
}

void InputEditTest::keysActOnTheBox() {
    QFETCH(QKeySequence, key);
    QFETCH(QString, typedFirst);
    QFETCH(QString, text);
    QFETCH(QString, clipboard);

    ListFixture f;
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    // The window's shortcuts do work where the box is not.
    f.list->setFocus();
    QTest::keySequence(f.list, key);
    // Shows that the shortcut is live. Without this check, the count of 0 expected further down
    // would also be met by a key that is bound to no action.
    QCOMPARE(f.triggers, 1);
    f.triggers = 0;

    f.list->topLevelItem(0)->setText(1, "Hello");
    QGuiApplication::clipboard()->setText("Pasted");
    const QPointer<CInputEdit> box = f.StartRename(0);
    ListFixture::Type(box, typedFirst);
    QTest::keySequence(box, key);

    QCOMPARE(f.triggers, 0);
    // These keys change the text but must neither end the edit nor move the focus. Return is a
    // window shortcut too, yet it is not in this table because it closes the box.
    QVERIFY(box && box->hasFocus());
    QCOMPARE(box->text(), text);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
}

int RunInputEditTests(int argc, char** argv) {
    InputEditTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_InputEdit.moc"
