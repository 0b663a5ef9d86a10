// The phone preview beside the editor, the phone presets of the book-name
// dialog, and the list's page counts.

#include "WindowFixture.h"

#include "Book.h"
#include "BookCommands.h"
#include "PackageTexts.h"
#include "PageLayout.h"
#include "app/Config.h"
#include "app/Vellix.h"
#include "app/VellixDoc.h"
#include "frame/MainFrm.h"
#include "frame/Resource.h"
#include "views/ChapterListModel.h"
#include "views/Directory.h"
#include "views/PhonePageView.h"
#include "views/PhonePreview.h"
#include "views/VellixView.h"

#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

namespace {
// A chapter of many pages: paragraphs of CJK with some Latin.
QString LongChapter(int paragraphs) {
    QString text;
    for (int i = 0; i < paragraphs; ++i)
        text += QStringLiteral("　　第%1段，天色渐暗，城门外的官道上一骑快马疾驰而来。"
                               "He rode on through the rain.\n")
                    .arg(i);
    return text;
}

PageLayout ReaderLayout(const QString& editorText, const PhoneScreen& screen) {
    return PageLayout(packagetexts::EntryText(editorText), screen);
}

CPhonePreview* ShowPreview(WindowFixture& w) {
    if (!w.frame->GetPhonePreviewDock()->isVisible())
        w.Trigger(ID_VIEW_PHONE_PREVIEW);
    return w.frame->GetPhonePreview();
}

void SetCaret(CVellixView* editor, int position) {
    QTextCursor cursor = editor->textCursor();
    cursor.setPosition(position);
    editor->setTextCursor(cursor);
}
} // namespace

class TestPreview : public QObject {
    Q_OBJECT
private slots:
    void followsTheCaretAndTheTyping();
    void pagesTurnByKeysAndClicks();
    void shownStateAndScreenRemembered();
    void presetInDialogSetsLimitAndScreenAndUndoes();
    void listTooltipGivesPageCount();
    void screenshot();
};

void TestPreview::followsTheCaretAndTheTyping() {
    WindowFixture w;
    QVERIFY(!w.frame->GetPhonePreviewDock()->isVisible());
    w.AddChapter(QStringLiteral("第一章 风起"));
    const QString text = LongChapter(60);
    w.Type(text);
    CPhonePreview* preview = ShowPreview(w);
    QVERIFY(w.frame->GetPhonePreviewDock()->isVisible());
    CPhonePageView* page = preview->PageView();
    const PageLayout layout = ReaderLayout(text, preview->Screen());
    QVERIFY(layout.pageCount() > 5);
    QCOMPARE(page->PageCount(), layout.pageCount());
    // The caret is at the end after typing: the last page.
    QCOMPARE(page->Page(), layout.pageCount() - 1);

    // The caret's page, counting each line break as the reader's CR LF.
    const int paragraph = int(text.indexOf(QStringLiteral("第30段")));
    SetCaret(w.editor, paragraph);
    QCOMPARE(page->Page(), layout.pageOf(paragraph + 30));
    SetCaret(w.editor, 0);
    QCOMPARE(page->Page(), 0);

    // Typing waits for a pause, then lays out again and shows the caret's page.
    w.Type(LongChapter(20));
    QCOMPARE(page->PageCount(), layout.pageCount());
    const PageLayout longer = ReaderLayout(w.editor->toPlainText(), preview->Screen());
    QTRY_COMPARE(page->PageCount(), longer.pageCount());
    QCOMPARE(page->Page(), longer.pageCount() - 1);
    const QString label = w.frame->findChild<QLabel*>(QStringLiteral("phonePageLabel"))->text();
    QVERIFY2(label.startsWith(QStringLiteral("第 %1/%1 页").arg(longer.pageCount())),
             qPrintable(label));

    // Another screen and text size lay out again at once.
    preview->SetView(PhoneScreen(QSize(128, 128), PhoneFont::kLarge), true);
    QCOMPARE(page->PageCount(),
             ReaderLayout(w.editor->toPlainText(), PhoneScreen(QSize(128, 128), 2)).pageCount());
    // An empty chapter shows what the phone shows for it, on one page.
    w.AddChapter(QStringLiteral("空"));
    QTRY_COMPARE(page->PageCount(), 1);
}

void TestPreview::pagesTurnByKeysAndClicks() {
    WindowFixture w;
    w.AddChapter(QStringLiteral("A"));
    w.Type(LongChapter(30));
    CPhonePreview* preview = ShowPreview(w);
    CPhonePageView* page = preview->PageView();
    SetCaret(w.editor, 0);
    QCOMPARE(page->Page(), 0);
    QTest::keyClick(page, Qt::Key_PageUp);
    QCOMPARE(page->Page(), 0);
    QTest::keyClick(page, Qt::Key_PageDown);
    QTest::keyClick(page, Qt::Key_PageDown);
    QCOMPARE(page->Page(), 2);
    QTest::keyClick(page, Qt::Key_PageUp);
    QCOMPARE(page->Page(), 1);
    QTest::keyClick(page, Qt::Key_End);
    QCOMPARE(page->Page(), page->PageCount() - 1);
    QTest::keyClick(page, Qt::Key_PageDown);
    QCOMPARE(page->Page(), page->PageCount() - 1);
    // Below the diagonal from the top right corner forward, above it back.
    const QPoint center = page->rect().center();
    QTest::mouseClick(page, Qt::LeftButton, {}, center + QPoint(0, -40));
    QCOMPARE(page->Page(), page->PageCount() - 2);
    QTest::mouseClick(page, Qt::LeftButton, {}, center + QPoint(0, 40));
    QCOMPARE(page->Page(), page->PageCount() - 1);
    QTest::keyClick(page, Qt::Key_Home);
    QCOMPARE(page->Page(), 0);
}

void TestPreview::shownStateAndScreenRemembered() {
    {
        WindowFixture w;
        CPhonePreview* preview = ShowPreview(w);
        auto* screen = preview->findChild<QComboBox*>(QStringLiteral("phoneScreen"));
        // 自定义 shows the size boxes.
        screen->setCurrentIndex(screen->count() - 1);
        emit screen->activated(screen->count() - 1);
        auto* width = preview->findChild<QSpinBox*>(QStringLiteral("phoneWidth"));
        QVERIFY(width->isVisible());
        width->setValue(200);
        auto* size = preview->findChild<QComboBox*>(QStringLiteral("phoneTextSize"));
        size->setCurrentIndex(0);
        emit size->activated(0);
        QCOMPARE(preview->Screen(), PhoneScreen(QSize(200, 208), PhoneFont::kSmall));
        // Closing the window hides the dock too; shown it stays.
        w.CloseWindow();
    }
    {
        WindowFixture w({}, WindowFixture::Settings::Kept);
        QVERIFY(w.frame->GetPhonePreviewDock()->isVisible());
        QCOMPARE(w.frame->GetPhonePreview()->Screen(),
                 PhoneScreen(QSize(200, 208), PhoneFont::kSmall));
        // Closed by its own button: hidden next time.
        w.frame->GetPhonePreviewDock()->close();
    }
    WindowFixture w({}, WindowFixture::Settings::Kept);
    QVERIFY(!w.frame->GetPhonePreviewDock()->isVisible());
    QVERIFY(!w.frame->GetCommand(ID_VIEW_PHONE_PREVIEW)->isChecked());
}

void TestPreview::presetInDialogSetsLimitAndScreenAndUndoes() {
    WindowFixture w;
    w.AddChapter(QStringLiteral("A"));
    CPhonePreview* preview = ShowPreview(w);
    OnNextModal([](QWidget* dialog) {
        SetEditText(dialog, QStringLiteral("bookName"), QStringLiteral("书"));
        SetEditText(dialog, QStringLiteral("fileName"), QStringLiteral("shu"));
        auto* preset = dialog->findChild<QComboBox*>(QStringLiteral("phonePreset"));
        preset->setCurrentIndex(2); // Sony Ericsson / later S40
        emit preset->activated(2);
        QCOMPARE(dialog->findChild<QComboBox*>(QStringLiteral("maxJarKb"))->currentText(),
                 QStringLiteral("300"));
        ClickOk(dialog);
    });
    w.Trigger(ID_SET_BOOK_NAME);
    QCOMPARE(TheBook().values().phonePreset, QStringLiteral("se-s40"));
    QCOMPARE(TheBook().values().maxJarKb, 300);
    QCOMPARE(preview->Screen(), PhoneScreen(QSize(176, 220), PhoneFont::kMedium));
    QCOMPARE(theApp.GetConfig().PhoneScreenSize(), QSize(176, 220));

    // The preset is part of the dialog's one step.
    w.Trigger(ID_EDIT_UNDO);
    QCOMPARE(TheBook().values().phonePreset, QString());
    QCOMPARE(TheBook().values().maxJarKb, 0);
    w.Trigger(ID_EDIT_REDO);
    QCOMPARE(TheBook().values().phonePreset, QStringLiteral("se-s40"));

    // 自定义 keeps the limit as typed; the dialog shows the book's preset again.
    OnNextModal([](QWidget* dialog) {
        auto* preset = dialog->findChild<QComboBox*>(QStringLiteral("phonePreset"));
        QCOMPARE(preset->currentIndex(), 2);
        preset->setCurrentIndex(0);
        emit preset->activated(0);
        QCOMPARE(dialog->findChild<QComboBox*>(QStringLiteral("maxJarKb"))->currentText(),
                 QStringLiteral("300"));
        ClickOk(dialog);
    });
    w.Trigger(ID_SET_BOOK_NAME);
    QCOMPARE(TheBook().values().phonePreset, QString());
    QCOMPARE(TheBook().values().maxJarKb, 300);
    QCOMPARE(preview->Screen().size(), QSize(176, 220));
}

void TestPreview::listTooltipGivesPageCount() {
    WindowFixture w;
    w.AddChapter(QStringLiteral("A"));
    const QString text = LongChapter(25);
    w.Type(text);
    w.AddChapter(QStringLiteral("B")); // A's text goes into the book
    CPhonePreview* preview = ShowPreview(w);
    preview->SetView(PhoneScreen(QSize(240, 320), PhoneFont::kSmall), false);
    emit preview->viewChosen();
    const QString tip =
        w.list->model()->data(w.list->model()->index(0, 1), Qt::ToolTipRole).toString();
    const int pages =
        ReaderLayout(text, PhoneScreen(QSize(240, 320), PhoneFont::kSmall)).pageCount();
    QVERIFY2(tip.endsWith(QStringLiteral("在 240×320 的手机上（小字）共 %1 页").arg(pages)),
             qPrintable(tip));
}

// With VELLIX_PREVIEW_SCREENSHOT set, the preview of a sample chapter is
// written there, as the README shows it.
void TestPreview::screenshot() {
    const QString path = qEnvironmentVariable("VELLIX_PREVIEW_SCREENSHOT");
    if (path.isEmpty())
        QSKIP("VELLIX_PREVIEW_SCREENSHOT not set");
    WindowFixture w;
    w.AddChapter(QStringLiteral("第一章 风起"));
    w.Type(LongChapter(12));
    CPhonePreview* preview = ShowPreview(w);
    preview->SetView(PhoneScreen(QSize(176, 208), PhoneFont::kMedium), false);
    SetCaret(w.editor, 0);
    w.frame->resize(1000, 560);
    QTest::qWait(50);
    QVERIFY(w.frame->grab().save(path));
}

QTEST_MAIN(TestPreview)
#include "tst_preview.moc"
