/*
 * Builds the dialog that asks for a conversion direction and a scope, and reports both choices. It
 * converts nothing itself: the caller runs it and then reads Direction() and WholeBook().
 */
#include "frame/ConvertDlg.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CConvertDlg::CConvertDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("简繁转换"));
    // The widgets are created without a parent; the dialog takes ownership of them once their
    // layouts are installed in its own layout below.
    m_pDirection = new QComboBox;
    m_pDirection->setObjectName(QStringLiteral("direction"));
    AddDirections(m_pDirection);
    m_pWholeBook = new QRadioButton(tr("整本书(&B)"));
    m_pWholeBook->setObjectName(QStringLiteral("wholeBook"));
    m_pWholeBook->setChecked(true);
    // Radio buttons with the same parent exclude each other, so checking this one clears
    // m_pWholeBook. That is why only the other button is kept as a member.
    auto* chapter = new QRadioButton(tr("本目录(&T)"));
    chapter->setObjectName(QStringLiteral("thisChapter"));
    auto* scope = new QHBoxLayout;
    scope->addWidget(m_pWholeBook);
    scope->addWidget(chapter);
    scope->addStretch();

    auto* form = new QFormLayout;
    form->addRow(tr("转换："), m_pDirection);
    form->addRow(tr("范围："), scope);
    auto* buttons = new QDialogButtonBox;
    QPushButton* ok = buttons->addButton(tr("转换"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("IDOK"));
    buttons->addButton(tr("取消"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("IDCANCEL"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // Set once the button is in the dialog, so that Enter converts.
    ok->setDefault(true);
}

// Reads the value stored with the item, not its position, so the entries can be reordered without
// changing what they mean.
chineseconvert::Direction CConvertDlg::Direction() const {
    return static_cast<chineseconvert::Direction>(m_pDirection->currentData().toInt());
}

bool CConvertDlg::WholeBook() const {
    return m_pWholeBook->isChecked();
}

// Items are added after those already in the box. The translation context is named explicitly as
// "ConvertDlg", whereas tr() would look under the class name, CConvertDlg.
void CConvertDlg::AddDirections(QComboBox* box) {
    using chineseconvert::Direction;
    box->addItem(QCoreApplication::translate("ConvertDlg", "简→繁"),
                 int(Direction::SimplifiedToTraditional));
    box->addItem(QCoreApplication::translate("ConvertDlg", "繁→简"),
                 int(Direction::TraditionalToSimplified));
    box->addItem(QCoreApplication::translate("ConvertDlg", "繁→简(台湾用语)"),
                 int(Direction::TaiwanToSimplified));
    box->addItem(QCoreApplication::translate("ConvertDlg", "繁→简(香港)"),
                 int(Direction::HongKongToSimplified));
}
