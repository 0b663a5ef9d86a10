// Start-up of the main window to its first painted frame, with every
// remembered setting to read and with none, beside a bare QMainWindow that
// carries the same menus, and beside one that carries the same menus and the
// same kinds of panes (a splitter with a two-column tree list and a plain text
// editor, a status bar with a prompt and three indicators): what the
// program's own work costs beyond Qt's widgets. Rounds are taken in turn in
// one run. Prints the median of each and their ratios, and the time of the
// template search the make adds.
//
//   QT_QPA_PLATFORM=offscreen bench_startup [rounds]
#include "BookState.h"
#include "Messages.h"
#include "TemplateLocation.h"
#include "app/Vellix.h"
#include "frame/MainFrm.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

// Sees the first paint of a main window, wherever it comes from.
class CPaintWatch : public QObject {
public:
    CPaintWatch() { qApp->installEventFilter(this); }
    ~CPaintWatch() override { qApp->removeEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && qobject_cast<QMainWindow*>(watched))
            painted = true;
        return false;
    }
};

qint64 UntilPainted(CPaintWatch& watch, const QElapsedTimer& timer) {
    while (!watch.painted)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    return timer.nsecsElapsed();
}

// The menu bar of the window as texts, to build the bare window's from.
struct MenuCopy {
    QString title;
    QStringList items; // an empty text is a separator
};

std::vector<MenuCopy> CopyMenus(const QMainWindow* window) {
    std::vector<MenuCopy> menus;
    for (QAction* popup : window->menuBar()->actions()) {
        MenuCopy copy{popup->text(), {}};
        for (QAction* item : popup->menu()->actions())
            copy.items << (item->isSeparator() ? QString() : item->text());
        menus.push_back(copy);
    }
    return menus;
}

qint64 StartVellix(const QString& parent) {
    QTemporaryDir folder(parent + QStringLiteral("/work-XXXXXX"));
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    // What earlier rounds left to write reaches the disk first: the lock's
    // sync must not pay for it.
    ::sync();
    CPaintWatch watch;
    QElapsedTimer timer;
    timer.start();
    // The start-up ends by showing the window.
    if (!theApp.InitInstance()) {
        std::fprintf(stderr, "the window did not start\n");
        std::exit(1);
    }
    const qint64 ns = UntilPainted(watch, timer);
    delete theApp.m_pMainFrame;
    theApp.ExitInstance();
    QDir::setCurrent(previous);
    return ns;
}

// Stock Qt panes with what the window's panes show at start.
void AddPanes(QMainWindow* window) {
    auto* splitter = new QSplitter;
    auto* list = new QTreeWidget;
    list->setHeaderLabels({QStringLiteral("序号"), QStringLiteral("名称")});
    list->header()->resizeSection(0, 40);
    list->setRootIsDecorated(false);
    splitter->addWidget(list);
    auto* editor = new QPlainTextEdit;
    editor->setPlaceholderText(QStringLiteral("请先增加目录"));
    splitter->addWidget(editor);
    splitter->setSizes({200, 500});
    window->setCentralWidget(splitter);
    QStatusBar* status = window->statusBar();
    status->addWidget(new QLabel(QStringLiteral("就绪")), 1);
    for (const QString& indicator :
         {QStringLiteral("大写"), QStringLiteral("数字"), QStringLiteral("滚动")}) {
        auto* pane = new QLabel;
        pane->setFrameShape(QFrame::Panel);
        pane->setFrameShadow(QFrame::Sunken);
        pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(indicator) + 8);
        status->addPermanentWidget(pane);
    }
}

qint64 StartBare(const std::vector<MenuCopy>& menus, const QSize& size, bool panes) {
    CPaintWatch watch;
    QElapsedTimer timer;
    timer.start();
    auto* window = new QMainWindow;
    for (const MenuCopy& copy : menus) {
        QMenu* menu = window->menuBar()->addMenu(copy.title);
        for (const QString& item : copy.items) {
            if (item.isEmpty())
                menu->addSeparator();
            else
                menu->addAction(item);
        }
    }
    window->setStatusBar(new QStatusBar);
    if (panes)
        AddPanes(window);
    window->resize(size);
    window->show();
    const qint64 ns = UntilPainted(watch, timer);
    delete window;
    return ns;
}

double MedianMs(std::vector<qint64> ns) {
    std::sort(ns.begin(), ns.end());
    return ns[ns.size() / 2] / 1e6;
}

} // namespace

int main(int argc, char* argv[]) {
    // Settings of this run only, with every remembered value present.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Vellix"));
    QApplication::setApplicationName(QStringLiteral("VellixBench"));
    const int rounds = argc > 1 ? std::max(3, std::atoi(argv[1])) : 21;
    SetMessageHandler([](const UserMessage& m) {
        std::fprintf(stderr, "message: %s\n", m.text.toUtf8().constData());
    });

    CConfig settings;
    settings.Load();
    QFont font(QStringLiteral("WenQuanYi Micro Hei"), 16);
    settings.SetEditorFont(font);
    settings.SetTextColor(Qt::darkBlue);
    settings.SetBackgroundColor(QColor(0xF0, 0xE6, 0xC8));
    settings.SetSplitterWidths({200, 500});
    settings.SetListColumnWidths({40, 140});
    for (int i = 0; i < CConfig::kMaxRecentBooks; ++i)
        settings.AddRecentBook(home.filePath(QStringLiteral("book%1.vellix").arg(i)));

    // A first start of each, not timed: fonts, styles and plugins load once.
    StartVellix(home.path());
    QTemporaryDir probe(home.path() + QStringLiteral("/probe-XXXXXX"));
    QDir::setCurrent(probe.path());
    theApp.InitInstance();
    const std::vector<MenuCopy> menus = CopyMenus(theApp.m_pMainFrame);
    const QSize size = theApp.m_pMainFrame->size();
    delete theApp.m_pMainFrame;
    theApp.ExitInstance();
    QDir::setCurrent(home.path());
    StartBare(menus, size, false);
    StartBare(menus, size, true);

    // The settings file as the setters left it, put back before each round
    // that reads it and taken away before each that starts without.
    const QString settingsPath = QSettings().fileName();
    QFile settingsFile(settingsPath);
    if (!settingsFile.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "no settings file at %s\n", qPrintable(settingsPath));
        return 1;
    }
    const QByteArray settingsBytes = settingsFile.readAll();
    settingsFile.close();
    auto writeSettings = [&] {
        QFile file(settingsPath);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(settingsBytes);
    };

    std::vector<qint64> remembered;
    std::vector<qint64> fresh;
    std::vector<qint64> bare;
    std::vector<qint64> barePanes;
    for (int r = 0; r < rounds; ++r) {
        writeSettings();
        remembered.push_back(StartVellix(home.path()));
        QFile::remove(settingsPath);
        fresh.push_back(StartVellix(home.path()));
        bare.push_back(StartBare(menus, size, false));
        barePanes.push_back(StartBare(menus, size, true));
    }
    const double v = MedianMs(remembered);
    const double f = MedianMs(fresh);
    const double b = MedianMs(bare);
    const double p = MedianMs(barePanes);

    // The search the make runs when the working folder holds no template:
    // every place looked at, and the message.
    SetMessageHandler([](const UserMessage&) {});
    QElapsedTimer search;
    search.start();
    for (int r = 0; r < rounds; ++r)
        templatelocation::Find();
    const double searchMs = search.nsecsElapsed() / 1e6 / rounds;

    std::printf("window %dx%d, %d rounds, median to first painted frame\n", size.width(),
                size.height(), rounds);
    std::printf("Vellix window, settings remembered: %.2f ms\n", v);
    std::printf("Vellix window, no settings file:    %.2f ms\n", f);
    std::printf("bare QMainWindow, same menus:       %.2f ms\n", b);
    std::printf("bare QMainWindow, menus and panes:  %.2f ms\n", p);
    std::printf("ratio remembered / no settings:     %.2f\n", v / f);
    std::printf("ratio remembered / bare:            %.2f\n", v / b);
    std::printf("ratio remembered / bare with panes: %.2f\n", v / p);
    std::printf("template search (none found): %.3f ms, %.3f of the start-up\n", searchMs,
                searchMs / v);
    return 0;
}
