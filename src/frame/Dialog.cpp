/*
 * Builds fixed-size modal dialogs from template coordinates and runs them. A derived constructor
 * calls SetTemplate and the Add functions, which place child controls through MapDialogRect; the
 * dialog owns those controls. DoModal then loads the controls, picks the focus, runs the event
 * loop and reads the controls back on acceptance.
 */
#include "frame/Dialog.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Rounded a * b / c, as dialog-unit conversions are.
int MulDiv(int a, int b, int c) {
    // The product is taken in 64 bits so it cannot overflow, and half the divisor rounds to
    // nearest for non-negative input: 33 units at a base of 7 give (231 + 2) / 4 = 58.
    return static_cast<int>((static_cast<qint64>(a) * b + c / 2) / c);
}
} // namespace

CDialog::CDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
    // Set before a derived constructor places anything, since MapDialogRect measures the current
    // font; a later change would not move controls already placed.
    setFont(QFont(QStringLiteral("宋体"), 9));
}

QRect CDialog::MapDialogRect(int x, int y, int cx, int cy) const {
    const QFontMetrics metrics(font());
    const int baseX = metrics.averageCharWidth();
    const int baseY = metrics.height();
    return QRect(MulDiv(x, baseX, 4), MulDiv(y, baseY, 8), MulDiv(cx, baseX, 4),
                 MulDiv(cy, baseY, 8));
}

void CDialog::SetTemplate(const QString& caption, int cx, int cy) {
    setWindowTitle(caption);
    setFixedSize(MapDialogRect(0, 0, cx, cy).size());
}

QPushButton* CDialog::AddButton(const QString& text, int x, int y, int cx, int cy, bool bDefault) {
    auto* button = new QPushButton(text, this);
    button->setGeometry(MapDialogRect(x, y, cx, cy));
    button->setDefault(bDefault);
    // A button with the focus is the default one: Enter on "取消" cancels.
    button->setAutoDefault(true);
    return button;
}

QPushButton* CDialog::AddOk(int x, int y) {
    QPushButton* ok = AddButton(QCoreApplication::translate("Dialog", "确定"), x, y, 50, 14, true);
    ok->setObjectName(QStringLiteral("IDOK"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    return ok;
}

QPushButton* CDialog::AddCancel(int x, int y) {
    QPushButton* cancel =
        AddButton(QCoreApplication::translate("Dialog", "取消"), x, y, 50, 14, false);
    cancel->setObjectName(QStringLiteral("IDCANCEL"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    return cancel;
}

QLabel* CDialog::AddStatic(const QString& text, int x, int y, int cx, int cy) {
    auto* label = new QLabel(text, this);
    label->setGeometry(MapDialogRect(x, y, cx, cy));
    return label;
}

QLineEdit* CDialog::AddEdit(const QString& name, int x, int y, int cx, int cy) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(name);
    edit->setGeometry(MapDialogRect(x, y, cx, cy));
    return edit;
}

int CDialog::DoModal() {
    // Loaded before the focus is set, so that selectAll covers the loaded text.
    DoDataExchange(false);
    // Every opening starts in the field the user fills in, else on the
    // first tab stop of the template.
    if (QLineEdit* field = InitialFocus()) {
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
    } else {
        // The focus chain is a ring, so coming back to the dialog ends the search; labels take no
        // tab focus and are passed over.
        for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
            if (w->focusPolicy() & Qt::TabFocus) {
                w->setFocus(Qt::OtherFocusReason);
                break;
            }
        }
    }
    if (!parentWidget()) {
        // Without a parent there is nothing for Qt to centre on, so the active window stands in.
        if (const QWidget* owner = QApplication::activeWindow())
            move(owner->geometry().center() - rect().center());
    }
    if (exec() != QDialog::Accepted)
        return IDCANCEL;
    DoDataExchange(true);
    return IDOK;
}
