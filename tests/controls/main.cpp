// Runs the test classes of the window furniture in one executable.
#include <QApplication>
#include <QtTest>

int RunGfxSplitterWndTests(int argc, char** argv);
int RunInputEditTests(int argc, char** argv);
int RunResourcesTests(int argc, char** argv);

int main(int argc, char** argv) {
    // The pictures live in the static window library; keep them linked in.
    Q_INIT_RESOURCE(vellix);
    QApplication app(argc, argv);
    int failures = 0;
    failures += RunGfxSplitterWndTests(argc, argv);
    failures += RunInputEditTests(argc, argv);
    failures += RunResourcesTests(argc, argv);
    return failures;
}
