#include "ControlCharacters.h"
#include "app/StartupArguments.h"
#include "app/Vellix.h"
#include "app/WorkingFolder.h"
#include "frame/MainFrm.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>

#include <cstdio>

namespace {

// Prints what was asked without a window; false when the window is wanted.
bool AnswerWithoutWindow(const StartupRequest& request, int& status) {
    switch (request.action) {
    case StartupRequest::Action::Help:
        std::fputs(StartupUsage().toUtf8().constData(), stdout);
        status = 0;
        return true;
    case StartupRequest::Action::Version:
        std::puts("vellix " VELLIX_VERSION);
        status = 0;
        return true;
    case StartupRequest::Action::Refused:
        std::fprintf(stderr, "vellix: %s\n%s\n",
                     controlcharacters::Escaped(request.error).toUtf8().constData(),
                     QStringLiteral("用法见 vellix --help").toUtf8().constData());
        status = 2;
        return true;
    case StartupRequest::Action::Start:
        break;
    }
    return false;
}

} // namespace

int main(int argc, char* argv[]) {
    int status = 0;
    {
        // The help, the version and a usage error need no display: answered
        // before Qt looks for one.
        QStringList raw;
        for (int i = 1; i < argc; ++i)
            raw << QString::fromLocal8Bit(argv[i]);
        StartupRequest early = ParseStartupArguments(raw);
        if (early.action == StartupRequest::Action::Refused)
            early = ParseStartupArguments(WithoutQtOptions(raw));
        if (AnswerWithoutWindow(early, status))
            return status;
    }
    QApplication app(argc, argv);
    // Qt has taken its own options out; what is left is ours.
    const StartupRequest request = ParseStartupArguments(QApplication::arguments().mid(1));
    if (AnswerWithoutWindow(request, status))
        return status;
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
    // "vellix BOOK.vellix" opens the book, "vellix NOVEL.txt" imports the
    // text, named from where the program was started.
    theApp.m_strStartupBook = request.book;
    theApp.m_startupTexts = request.texts;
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
