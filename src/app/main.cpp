#include "app/Vellix.h"
#include "app/WorkingFolder.h"
#include "frame/MainFrm.h"

#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Settings and the recovery folder are found by these names.
    QApplication::setOrganizationName(QStringLiteral("Vellix"));
    QApplication::setApplicationName(QStringLiteral("Vellix"));
    // Ties the window to its menu entry and icon on Wayland desktops.
    QGuiApplication::setDesktopFileName(QStringLiteral(VELLIX_APP_ID));
    // The program speaks Chinese; so should Qt's own dialogs and buttons.
    QTranslator qtTexts;
    if (qtTexts.load(QStringLiteral("qtbase_zh_CN"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);
    // "vellix BOOK.vellix" opens the book, named from where the program
    // was started.
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1)
        theApp.m_strStartupBook = QFileInfo(arguments.at(1)).absoluteFilePath();
    // After the names are set: the program's own folder is named after them.
    CWorkingFolder workingFolder;
    if (!workingFolder.Enter()) {
        QMessageBox::critical(nullptr, QStringLiteral("Vellix"), workingFolder.ErrorText());
        return 1;
    }
    theApp.AdoptFolderLock(workingFolder.TakeLock());
    if (!theApp.InitInstance())
        return 1;
    const int result = QApplication::exec();
    // Destroying the main window removes the chapter files.
    delete theApp.m_pMainFrame;
    theApp.ExitInstance();
    return result;
}
