#include "app/Vellix.h"
#include "app/WorkingFolder.h"
#include "frame/MainFrm.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vellix"));
    // Ties the window to its menu entry and icon on Wayland desktops.
    QGuiApplication::setDesktopFileName(QStringLiteral(VELLIX_APP_ID));
    // The program speaks Chinese; so should Qt's own dialogs and buttons.
    QTranslator qtTexts;
    if (qtTexts.load(QStringLiteral("qtbase_zh_CN"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);
    // After the names are set: the program's own folder is named after them.
    CWorkingFolder workingFolder;
    if (!workingFolder.Enter()) {
        QMessageBox::critical(nullptr, QStringLiteral("Vellix"), workingFolder.ErrorText());
        return 1;
    }
    if (!theApp.InitInstance())
        return 0;
    const int result = QApplication::exec();
    // Destroying the main window removes the chapter files.
    delete theApp.m_pMainFrame;
    return result;
}
