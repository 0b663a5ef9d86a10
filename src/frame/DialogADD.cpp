/*
 * Asks for a single title, copied between m_strTitle and the edit box by DoDataExchange.
 */
#include "frame/DialogADD.h"

#include <QCoreApplication>
#include <QLineEdit>

CDialogADD::CDialogADD(QWidget* parent) : CDialog(parent) {
    SetTemplate(QCoreApplication::translate("DialogADD", "添加文章"), 150, 89);
    // The buttons precede the edit box in tab order, so InitialFocus is what starts the user in
    // the title.
    AddOk(33, 68);
    AddCancel(93, 68);
    m_pTitleEdit = AddEdit(QStringLiteral("title"), 18, 32, 114, 12);
    AddStatic(QCoreApplication::translate("DialogADD", "标题"), 16, 17, 17, 8);
}

void CDialogADD::DoDataExchange(bool bSaveAndValidate) {
    if (bSaveAndValidate)
        m_strTitle = m_pTitleEdit->text();
    else
        m_pTitleEdit->setText(m_strTitle);
}
