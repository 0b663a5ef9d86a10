/*
 * Builds the about box wholly in its constructor: title and size first, then picture, texts and OK
 * button at fixed positions.
 */
#include "app/AboutDlg.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPixmap>

CAboutDlg::CAboutDlg() : CDialog(nullptr) {
    SetTemplate(QCoreApplication::translate("AboutDlg", "关于Vellix"), 188, 99);
    // A picture control takes the size of its bitmap (116 x 52).
    QLabel* picture = AddStatic(QString(), 15, 12, 77, 35);
    const QPixmap bitmap(QStringLiteral(":/about.png"));
    picture->setPixmap(bitmap);
    // A bitmap that failed to load is 0 x 0 and would shrink the label to nothing.
    if (!bitmap.isNull())
        picture->resize(bitmap.size());
    QLabel* version =
        AddStatic(QCoreApplication::translate("AboutDlg", "Vellix 1.1 版"), 13, 53, 119, 8);
    // Without this QLabel guesses from the string whether it is rich text.
    version->setTextFormat(Qt::PlainText);
    AddStatic(QCoreApplication::translate("AboutDlg", "作者：Vellix 开发组"), 13, 68, 166, 9);
    AddOk(131, 7);
    AddStatic(QCoreApplication::translate("AboutDlg", "联系：请在项目的问题列表中留言"), 13, 81,
              164, 11);
}
