#include "app/Vellix.h"
#include "frame/MainFrm.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Settings and the recovery folder are found by these names.
    QApplication::setOrganizationName(QStringLiteral("Vellix"));
    QApplication::setApplicationName(QStringLiteral("Vellix"));
    // The program speaks Chinese; so should Qt's own dialogs and buttons.
    QTranslator qtTexts;
    if (qtTexts.load(QStringLiteral("qtbase_zh_CN"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);
    // "vellix BOOK.vellix" opens the book.
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1)
        theApp.m_strStartupBook = arguments.at(1);
    if (!theApp.InitInstance())
        return 1;
    const int result = QApplication::exec();
    // Destroying the main window removes the chapter files.
    delete theApp.m_pMainFrame;
    theApp.ExitInstance();
    return result;
}
