// The send dialog on a small screen: this test runs on an 800×600 offscreen
// screen (screen-800x600.json); the packages read off the window's thread.

#include "WindowFixture.h"

#include "Book.h"
#include "VolumeMake.h"
#include "app/VellixDoc.h"
#include "frame/MainFrm.h"
#include "frame/Resource.h"
#include "frame/SendToPhoneDlg.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

class TestSendDialog : public QObject {
    Q_OBJECT

private slots:
    void fitsTheScreenAtOpeningSize();
    void readingIsAJobThatCancels();
};

// On an 800×600 screen, serving every book of a folder (one in volumes),
// the dialog at the size it opens with shows the whole code with its quiet
// zone, no text over it, and every address whole.
void TestSendDialog::fitsTheScreenAtOpeningSize() {
    WindowFixture w;
    const BookValues values = w.SaveShuBook();
    const QString out = Doc().OutputFolder();
    QVERIFY(MakeBookInFolder(values, RandomBook(8, 6000), w.folder.filePath("ebook.jar"), out, 64)
                .IsMade());
    BookValues other = values;
    other.bookName = QStringLiteral("另一本书");
    other.fileName = QStringLiteral("lingyiben_shu_de_wenjianming");
    QVERIFY(MakeBookInFolder(other, RandomBook(1, 10), w.folder.filePath("ebook.jar"), out, 0)
                .IsMade());
    w.Trigger(ID_FILE_SEND_TO_PHONE);
    QPointer<CSendToPhoneDlg> dialog = w.frame->SendToPhoneDialog();
    QVERIFY(dialog && QTest::qWaitForWindowExposed(dialog));
    auto* what = dialog->findChild<QComboBox*>(QStringLiteral("what"));
    what->setCurrentIndex(what->findText(QStringLiteral("文件夹中的所有书")));
    auto* address = dialog->findChild<QComboBox*>(QStringLiteral("address"));
    address->setCurrentIndex(address->findData(QStringLiteral("127.0.0.1")));
    QVERIFY(dialog->StartServing());
    // The layout settles in the event loop.
    auto* code = dialog->findChild<QLabel*>(QStringLiteral("code"));
    auto* files = dialog->findChild<QPlainTextEdit*>(QStringLiteral("files"));
    const QList<QLabel*> urls = dialog->findChildren<QLabel*>(QStringLiteral("url"));
    QTRY_VERIFY(!code->pixmap().isNull() && files->width() >= files->minimumWidth() &&
                code->width() >= code->pixmap().width() &&
                std::all_of(urls.begin(), urls.end(),
                            [](QLabel* url) { return url->width() >= url->sizeHint().width(); }));
    QVERIFY(files->toPlainText().contains(QStringLiteral("lingyiben_shu_de_wenjianming.jar")));
    QVERIFY2(files->toPlainText().contains(QStringLiteral("shu_2.jad")),
             qPrintable(files->toPlainText()));

    QCOMPARE(dialog->screen()->availableGeometry().size(), QSize(800, 600));
    QVERIFY2(dialog->width() <= 800 && dialog->height() <= 600,
             qPrintable(QStringLiteral("%1×%2").arg(dialog->width()).arg(dialog->height())));
    // The whole code, quiet zone included, is drawn.
    const QRect codeRect(code->mapTo(dialog, QPoint()), code->size());
    QVERIFY(code->width() >= code->pixmap().width() && code->height() >= code->pixmap().height());
    QVERIFY(dialog->rect().contains(codeRect));
    for (QWidget* widget : dialog->findChildren<QWidget*>()) {
        if (widget == code || !widget->isVisible() || widget->isAncestorOf(code) ||
            code->isAncestorOf(widget) || widget->parentWidget() != dialog)
            continue;
        const QRect rect(widget->mapTo(dialog, QPoint()), widget->size());
        QVERIFY2(!rect.intersects(codeRect),
                 qPrintable(widget->metaObject()->className() + (' ' + widget->objectName())));
    }
    // Each address whole: its label as wide as its text, the list without
    // a sideways scroll.
    for (QLabel* url : dialog->findChildren<QLabel*>(QStringLiteral("url"))) {
        QVERIFY(url->text().startsWith(QStringLiteral("http://127.0.0.1:")));
        QVERIFY2(url->width() >= url->sizeHint().width(), qPrintable(url->text()));
        QVERIFY(dialog->rect().contains(QRect(url->mapTo(dialog, QPoint()), url->size())));
    }
    QCOMPARE(files->horizontalScrollBar()->maximum(), 0);
    dialog->close();
}

// The packages are read by the window's job runner: held there, the
// progress dialog's 取消 leaves the dialog not serving, and says so.
void TestSendDialog::readingIsAJobThatCancels() {
    WindowFixture w;
    const BookValues values = w.SaveShuBook();
    QVERIFY(MakeBookInFolder(values, RandomBook(2, 100), w.folder.filePath("ebook.jar"),
                             Doc().OutputFolder(), 0)
                .IsMade());
    w.Trigger(ID_FILE_SEND_TO_PHONE);
    QPointer<CSendToPhoneDlg> dialog = w.frame->SendToPhoneDialog();
    QVERIFY(dialog && QTest::qWaitForWindowExposed(dialog));
    auto* address = dialog->findChild<QComboBox*>(QStringLiteral("address"));
    address->setCurrentIndex(address->findData(QStringLiteral("127.0.0.1")));

    JobHold hold(JobHold::Mode::UntilStopped);
    bool shown = false;
    OnNextModal([&](QWidget* widget) {
        auto* progress = qobject_cast<QProgressDialog*>(widget);
        QVERIFY2(progress, "no progress dialog");
        shown = true;
        QCOMPARE(hold.Held(), 1);
        progress->findChild<QPushButton*>()->click();
    });
    QVERIFY(!dialog->StartServing());
    QVERIFY(shown);
    QCOMPARE(hold.Ended(), 1);
    QVERIFY(!dialog->IsServing());
    auto* log = dialog->findChild<QPlainTextEdit*>(QStringLiteral("log"));
    QVERIFY(log);
    QVERIFY2(log->toPlainText().contains(QStringLiteral("已取消，没有开始发送。")),
             qPrintable(log->toPlainText()));
    dialog->close();
}

QTEST_MAIN(TestSendDialog)
#include "tst_senddialog.moc"
