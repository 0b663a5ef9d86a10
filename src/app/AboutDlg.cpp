#include "app/AboutDlg.h"

#include <QLabel>
#include <QPixmap>

CAboutDlg::CAboutDlg() : CDialog(nullptr) {
    SetTemplate(QStringLiteral("关于Vellix"), 188, 99);
    // A picture control takes the size of its bitmap (116 x 52).
    QLabel* picture = AddStatic(QString(), 15, 12, 77, 35);
    const QPixmap bitmap(QStringLiteral(":/about.png"));
    picture->setPixmap(bitmap);
    if (!bitmap.isNull())
        picture->resize(bitmap.size());
    QLabel* version = AddStatic(QStringLiteral("Vellix 1.1 版"), 13, 53, 119, 8);
    version->setTextFormat(Qt::PlainText);
    AddStatic(QStringLiteral("作者：Vellix 开发组"), 13, 68, 166, 9);
    AddOk(131, 7);
    AddStatic(QStringLiteral("联系：请在项目的问题列表中留言"), 13, 81, 164, 11);
}
