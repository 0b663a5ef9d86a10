#include "CommandLineMake.h"
#include "ControlCharacters.h"
#include "MakeOptions.h"

#include <QCoreApplication>

#include <cstdio>
#include <malloc.h>

int main(int argc, char* argv[]) {
    // A make keeps every chapter's text to its end: taken from the heap,
    // they need no mapping of their own each, which costs more to set up and
    // tear down than the texts cost to decode.
    mallopt(M_MMAP_THRESHOLD, 16 * 1024 * 1024);
    QCoreApplication app(argc, argv);
    MakeOptions options;
    QString error;
    if (!ParseMakeOptions(app.arguments().mid(1), options, error)) {
        // The one line that is wrong, and where the rest is told.
        std::fprintf(stderr, "vellix-make: %s\n%s\n",
                     controlcharacters::Escaped(error).toUtf8().constData(),
                     QStringLiteral("用法见 vellix-make --help").toUtf8().constData());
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
