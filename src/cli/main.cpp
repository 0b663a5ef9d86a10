#include "CommandLineMake.h"
#include "ControlCharacters.h"
#include "Language.h"
#include "MakeOptions.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>
#include <cstring>
#include <malloc.h>
#include <memory>

int main(int argc, char* argv[]) {
    // A make keeps every chapter's text to its end. Taken from the heap, a
    // text needs no mapping of its own (glibc's way with blocks over 128 KB),
    // which costs a system call to make and one to free; and the heap is not
    // given back between volumes, whose texts would take fresh pages again.
    mallopt(M_MMAP_THRESHOLD, 16 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    // A page is drawn with Qt Gui's fonts and painter, on no screen; a make
    // needs neither.
    bool drawing = false;
    for (int i = 1; i < argc; ++i)
        drawing = drawing || std::strcmp(argv[i], "--render-page") == 0;
    if (drawing && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::unique_ptr<QCoreApplication> application(drawing ? new QGuiApplication(argc, argv)
                                                                : new QCoreApplication(argc, argv));
    // --language, else the environment's.
    language::Install(language::FromEnvironment());
    QStringList arguments = QCoreApplication::arguments().mid(1);
    QString error;
    if (const std::optional<language::Language> chosen = language::TakeOption(arguments, &error))
        language::Install(*chosen);
    MakeOptions options;
    if (!error.isEmpty() || !ParseMakeOptions(arguments, options, error)) {
        // The one line that is wrong, and where the rest is told.
        std::fprintf(stderr, "vellix-make: %s\n%s\n",
                     controlcharacters::Escaped(error).toUtf8().constData(),
                     QCoreApplication::translate("MakeOptions", "用法见 vellix-make --help")
                         .toUtf8()
                         .constData());
        return 2;
    }
    if (options.help) {
        std::fputs(MakeUsage().toUtf8().constData(), stdout);
        return 0;
    }
    if (options.version) {
        std::puts("vellix-make " VELLIX_VERSION);
        return 0;
    }
    if (options.listPresets) {
        std::fputs(PresetList().toUtf8().constData(), stdout);
        return 0;
    }
    return RunCommandLineMake(options);
}
