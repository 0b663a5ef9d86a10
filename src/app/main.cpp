#include "ControlCharacters.h"
#include "Language.h"
#include "app/Config.h"
#include "app/StartupArguments.h"
#include "app/Vellix.h"
#include "app/WorkingFolder.h"
#include "frame/MainFrm.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>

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
                     QCoreApplication::translate("StartupArguments", "用法见 vellix --help")
                         .toUtf8()
                         .constData());
        status = 2;
        return true;
    case StartupRequest::Action::Start:
        break;
    }
    return false;
}

// Speaks the language asked for: --language, else the one chosen in the
// window's settings, else the environment's; takes the option out of
// arguments. A wrong --language refuses the start.
StartupRequest ParseInLanguage(QStringList arguments) {
    language::Install(CConfig::StoredLanguage().value_or(language::FromEnvironment()));
    QString error;
    const std::optional<language::Language> chosen = language::TakeOption(arguments, &error);
    if (chosen)
        language::Install(*chosen);
    if (!error.isEmpty()) {
        StartupRequest refused;
        refused.action = StartupRequest::Action::Refused;
        refused.error = error;
        return refused;
    }
    return ParseStartupArguments(arguments);
}

} // namespace

int main(int argc, char* argv[]) {
    int status = 0;
    // Settings and the recovery folder are found by these names; the
    // settings are read before the window, for the language.
    QCoreApplication::setOrganizationName(QStringLiteral("Vellix"));
    QCoreApplication::setApplicationName(QStringLiteral("Vellix"));
    {
        // The help, the version and a usage error need no display: answered
        // before Qt looks for one.
        QCoreApplication core(argc, argv);
        const QStringList raw = QCoreApplication::arguments().mid(1);
        StartupRequest early = ParseInLanguage(raw);
        if (early.action == StartupRequest::Action::Refused)
            early = ParseInLanguage(WithoutQtOptions(raw));
        if (AnswerWithoutWindow(early, status))
            return status;
    }
    QApplication app(argc, argv);
    // Qt has taken its own options out; what is left is ours.
    const StartupRequest request = ParseInLanguage(QApplication::arguments().mid(1));
    if (AnswerWithoutWindow(request, status))
        return status;
    // Ties the window to its menu entry and icon on Wayland desktops.
    QGuiApplication::setDesktopFileName(QStringLiteral(VELLIX_APP_ID));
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
