// The dialogs on their own, without a main window: their layout, their keys
// and what they hand back.

#include "frame/DialogST.h"
#include "views/FontDialog.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// The tests reach most widgets by object name, such as "comment" or "outputFolder", so renaming
// one in a dialog makes findChild() return null here.
class TestDialogs : public QObject {
    Q_OBJECT

private slots:
    void bookNameDialogCutsNoText();
    void commentKeys_data();
    void commentKeys();
    void commentBytesLeft();
    void fontEffectKeepsFractionalSize_data();
    void fontEffectKeepsFractionalSize();
    void fontSampleShowsChineseBesideLatin();
};

void TestDialogs::bookNameDialogCutsNoText() {
    CDialogST dialog;
    // Showing the dialog settles its layout; before that the widths and positions read below would
    // not be the final ones.
    dialog.show();
    const QRect inside = dialog.rect();
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->text().isEmpty())
            continue;
        // The text's width in the label's own font is what one line needs; a narrower label would
        // cut it.
        QVERIFY2(label->width() >= label->fontMetrics().horizontalAdvance(label->text()),
                 qPrintable(label->text()));
        // geometry() is given in the parent's coordinates, so it can be compared with the dialog's
        // rectangle for widgets placed directly in the dialog.
        QVERIFY2(inside.contains(label->geometry()), qPrintable(label->text()));
    }
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        // The style's frame and margins take a few pixels on either side.
        QVERIFY2(button->width() >= button->fontMetrics().horizontalAdvance(button->text()) + 8,
                 qPrintable(button->text()));
        QVERIFY2(inside.contains(button->geometry()), qPrintable(button->text()));
    }
    // The folder box ends before its button starts.
    auto* folder = dialog.findChild<QLineEdit*>(QStringLiteral("outputFolder"));
    auto* browse = dialog.findChild<QPushButton*>(QStringLiteral("browseOutputFolder"));
    QVERIFY(folder->geometry().right() < browse->geometry().left());
    // The boxes are whole: their own height, inside the dialog, clear of
    // the labels; the presets' list is as wide as its longest name.
    for (QComboBox* box : dialog.findChildren<QComboBox*>()) {
        QVERIFY2(box->height() >= box->sizeHint().height(), qPrintable(box->objectName()));
        QVERIFY2(inside.contains(box->geometry()), qPrintable(box->objectName()));
        // Each box is held against each label, including those with no text, which the first loop
        // skips.
        for (QLabel* label : dialog.findChildren<QLabel*>())
            QVERIFY2(!label->geometry().intersects(box->geometry()), qPrintable(label->text()));
    }
    auto* presets = dialog.findChild<QComboBox*>(QStringLiteral("phonePreset"));
    QVERIFY(presets->view()->minimumWidth() >= presets->view()->sizeHintForColumn(0));
}

void TestDialogs::fontSampleShowsChineseBesideLatin() {
    CFontDialog dialog(QFont(), nullptr);
    auto* sample = dialog.findChild<QLineEdit*>(QStringLiteral("fontSample"));
    QVERIFY(sample);
    QVERIFY(sample->text().contains(QStringLiteral("Aa")));
    QVERIFY(sample->text().contains(QStringLiteral("中文")));
}

void TestDialogs::commentKeys_data() {
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    // The caret starts between "ab" and "cd".
    QTest::newRow("Ctrl+End") << QKeyCombination(Qt::ControlModifier, Qt::Key_End) << "X"
                              << "abcdX";
    QTest::newRow("Ctrl+Home") << QKeyCombination(Qt::ControlModifier, Qt::Key_Home) << "X"
                               << "Xabcd";
    // With Shift the key selects from the caret to the end, so the typed X replaces "cd" and "abX"
    // is left; without Shift it only moves the caret.
    QTest::newRow("Shift+Ctrl+End selects")
        << QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_End) << "X"
        << "abX";
    QTest::newRow("Shift+Ctrl+Home selects")
        << QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Home) << "X"
        << "Xcd";
}

void TestDialogs::commentKeys() {
    QFETCH(QKeyCombination, key);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    CDialogST dialog;
    dialog.show();
    auto* comment = dialog.findChild<QLineEdit*>(QStringLiteral("comment"));
    comment->setText(QStringLiteral("abcd"));
    comment->setFocus();
    // Comes after setText(), which puts the caret at the end; position 2 is between "ab" and "cd".
    comment->setCursorPosition(2);
    QTest::keyClick(comment, key.key(), key.keyboardModifiers());
    QTest::keyClicks(comment, typed);
    QCOMPARE(comment->text(), expected);
}

void TestDialogs::commentBytesLeft() {
    CDialogST dialog;
    dialog.show();
    auto* left = dialog.findChild<QLabel*>(QStringLiteral("commentBytesLeft"));
    auto* comment = dialog.findChild<QLineEdit*>(QStringLiteral("comment"));
    comment->setText(QStringLiteral("注释"));
    // The count is in UTF-8 bytes, not characters: two Chinese characters take three bytes each,
    // so 65529 of 65535 are left.
    QVERIFY2(left->text().contains(QString::number(65535 - 6)), qPrintable(left->text()));
    // One byte per letter makes 65536, a single byte over the limit, so the label must switch to
    // the excess.
    comment->setText(QString(65536, QLatin1Char('a')));
    QVERIFY2(left->text().contains(QStringLiteral("超出 1 字节")), qPrintable(left->text()));
}

void TestDialogs::fontEffectKeepsFractionalSize_data() {
    QTest::addColumn<QString>("effect");
    QTest::addColumn<qreal>("points");
    QTest::addColumn<int>("pixels");
    // -1 marks the unit a row does not use: this one sets 10.5 points, the next 14 pixels.
    QTest::newRow("underline, 10.5 pt") << QStringLiteral("underline") << 10.5 << -1;
    QTest::newRow("strike-out, 14 px") << QStringLiteral("strikeout") << -1.0 << 14;
}

void TestDialogs::fontEffectKeepsFractionalSize() {
    QFETCH(QString, effect);
    QFETCH(qreal, points);
    QFETCH(int, pixels);
    QFont start(QStringLiteral("宋体"));
    // A QFont keeps its size in points or in pixels and answers -1 for the other. Comparing both
    // at the end therefore also catches a dialog that changes the unit or rounds 10.5.
    if (pixels > 0)
        start.setPixelSize(pixels);
    else
        start.setPointSizeF(points);
    CFontDialog dialog(start, nullptr);
    dialog.show();
    // Only the tick box of the effect is touched: the size stays what it was.
    QCheckBox* box = nullptr;
    // The ampersand that marks a shortcut key can stand inside a word, so it is removed before
    // comparing. The second condition also accepts a caption with "Strike" that does not spell
    // "strikeout" in one word.
    for (QCheckBox* b : dialog.findChildren<QCheckBox*>())
        if (b->text().remove(QLatin1Char('&')).contains(effect, Qt::CaseInsensitive) ||
            (effect == QLatin1String("strikeout") &&
             b->text()
                 .remove(QLatin1Char('&'))
                 .contains(QStringLiteral("Strike"), Qt::CaseInsensitive)))
            box = b;
    QVERIFY2(box, qPrintable(effect));
    box->click();
    const QFont chosen = dialog.GetCurrentFont();
    QCOMPARE(chosen.pointSizeF(), start.pointSizeF());
    QCOMPARE(chosen.pixelSize(), start.pixelSize());
    QVERIFY(chosen.underline() || chosen.strikeOut());
    // A tick alone has to count as a change, though the size is the same.
    QVERIFY(dialog.IsFontChanged());
}

// Widgets need a full QApplication, which this macro creates before the tests run.
QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
