#include "frame/DialogST.h"

#include <QLineEdit>

CDialogST::CDialogST(QWidget* parent) : CDialog(parent) {
    SetTemplate(QStringLiteral("书名"), 187, 109);
    AddOk(130, 65);
    AddCancel(130, 88);
    AddStatic(QStringLiteral("书名"), 9, 15, 17, 8);
    AddStatic(QStringLiteral("文件名"), 8, 37, 25, 8);
    m_pBookNameEdit = AddEdit(QStringLiteral("bookName"), 36, 13, 69, 12);
    m_pFileNameEdit = AddEdit(QStringLiteral("fileName"), 36, 33, 69, 14);
    AddStatic(QStringLiteral("注释"), 9, 58, 17, 8);
    // The comment is one line of plain text, in a taller box.
    m_pCommentEdit = AddEdit(QStringLiteral("comment"), 35, 57, 86, 45);
    m_pCommentEdit->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void CDialogST::DoDataExchange(bool bSaveAndValidate) {
    if (bSaveAndValidate) {
        m_strBookName = m_pBookNameEdit->text();
        m_strFileName = m_pFileNameEdit->text();
        m_strComment = m_pCommentEdit->text();
    } else {
        m_pBookNameEdit->setText(m_strBookName);
        m_pFileNameEdit->setText(m_strFileName);
        m_pCommentEdit->setText(m_strComment);
    }
}
