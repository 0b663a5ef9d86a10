#include "frame/DialogST.h"

#include "app/Config.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {
// What the limit box shows for no limit.
const QString kNoLimit = QStringLiteral("不分卷");
} // namespace

CDialogST::CDialogST(QWidget* parent) : CDialog(parent) {
    SetTemplate(QStringLiteral("书名"), 187, 147);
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
    AddStatic(QStringLiteral("输出文件夹"), 8, 111, 42, 8);
    m_pOutputFolderEdit = AddEdit(QStringLiteral("outputFolder"), 50, 109, 104, 12);
    QPushButton* browse = AddButton(QStringLiteral("浏览…"), 157, 108, 24, 14, false);
    browse->setObjectName(QStringLiteral("browseOutputFolder"));
    connect(browse, &QPushButton::clicked, this, &CDialogST::OnBrowseOutputFolder);
    // The sizes phones commonly refuse beyond, or any number typed in.
    AddStatic(QStringLiteral("每个包不超过"), 8, 129, 50, 8);
    m_pMaxJarKbBox = new QComboBox(this);
    m_pMaxJarKbBox->setObjectName(QStringLiteral("maxJarKb"));
    m_pMaxJarKbBox->setGeometry(MapDialogRect(58, 127, 52, 12));
    m_pMaxJarKbBox->setEditable(true);
    m_pMaxJarKbBox->setInsertPolicy(QComboBox::NoInsert);
    m_pMaxJarKbBox->addItems(
        {kNoLimit, QStringLiteral("64"), QStringLiteral("128"), QStringLiteral("300")});
    m_pMaxJarKbBox->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("%1|[0-9]{0,7}").arg(kNoLimit)), m_pMaxJarKbBox));
    AddStatic(QStringLiteral("KB"), 113, 129, 12, 8);
}

void CDialogST::OnBrowseOutputFolder() {
    QString start = m_pOutputFolderEdit->text();
    if (start.isEmpty())
        start = m_pConfig ? m_pConfig->LastOutputFolder(m_strDefaultOutputFolder)
                          : m_strDefaultOutputFolder;
    const QString folder =
        QFileDialog::getExistingDirectory(this, QStringLiteral("输出文件夹"), start);
    if (folder.isEmpty())
        return;
    m_pOutputFolderEdit->setText(QDir::toNativeSeparators(folder));
    if (m_pConfig)
        m_pConfig->SetLastOutputFolder(folder);
}

void CDialogST::DoDataExchange(bool bSaveAndValidate) {
    if (bSaveAndValidate) {
        m_strBookName = m_pBookNameEdit->text();
        m_strFileName = m_pFileNameEdit->text();
        m_strComment = m_pCommentEdit->text();
        // The default typed out is still the default: it follows the book
        // file when that moves.
        const QString folder = m_pOutputFolderEdit->text();
        m_strOutputFolder = QDir::cleanPath(folder) == QDir::cleanPath(m_strDefaultOutputFolder)
                                ? QString()
                                : folder;
        // Anything but a number (the "no limit" text, an empty box) is no limit.
        m_nMaxJarKb = qMax(0, m_pMaxJarKbBox->currentText().toInt());
    } else {
        m_pBookNameEdit->setText(m_strBookName);
        m_pFileNameEdit->setText(m_strFileName);
        m_pCommentEdit->setText(m_strComment);
        m_pOutputFolderEdit->setText(m_strOutputFolder);
        m_pOutputFolderEdit->setPlaceholderText(QDir::toNativeSeparators(m_strDefaultOutputFolder));
        m_pMaxJarKbBox->setEditText(m_nMaxJarKb > 0 ? QString::number(m_nMaxJarKb) : kNoLimit);
    }
}
