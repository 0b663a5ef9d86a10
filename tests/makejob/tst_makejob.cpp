// The window's make off its thread: cancel at any point leaves every file as
// it was, closing the window asks, the result box fits the screen, and the
// archive tool the window chooses.
#include "Book.h"
#include "Interrupt.h"
#include "MakeTold.h"
#include "VolumeMake.h"
#include "WindowFixture.h"
#include "app/Config.h"
#include "app/Vellix.h"
#include "app/VellixDoc.h"
#include "frame/MainFrm.h"
#include "frame/MakeJob.h"
#include "frame/MakeProgressDialog.h"
#include "frame/Resource.h"
#include "frame/UserMessageBox.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTranslator>
#include <QLibraryInfo>
#include <QScopeGuard>
#include <QThread>

#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <optional>
#include <thread>

namespace {

// The archive being written: every entry of the package is.
constexpr int kArchive = -2;

// Runs a job to its end, waiting in the event loop as the window does.
bool RunToEnd(CMakeJob& job) {
    QSignalSpy finished(&job, &CMakeJob::finished);
    job.Start();
    if (!finished.wait(120000))
        return false;
    return finished.first().first().toBool();
}

// A jar tool that runs the JDK's own only once the test lets it go, so
// that a make is held open for as long as the test needs, whatever the
// machine's speed; the runs before the `heldFrom`th go on at once. It
// stands first on PATH while it lives.
class HeldJarTool {
public:
    explicit HeldJarTool(int heldFrom = 0) : m_path(qgetenv("PATH")) {
        const QString jar = QStandardPaths::findExecutable(QStringLiteral("jar"));
        const QByteArray latch = m_bin.filePath(QStringLiteral("latch")).toLocal8Bit();
        const QByteArray runs = m_bin.filePath(QStringLiteral("runs")).toLocal8Bit();
        QVERIFY(!jar.isEmpty());
        QVERIFY(::mkfifo(latch.constData(), 0600) == 0);
        // Open for both ends, so that neither the test nor the tool waits
        // for the other to open it.
        m_latch = ::open(latch.constData(), O_RDWR | O_CLOEXEC);
        QVERIFY(m_latch >= 0);
        WriteScript(m_bin.filePath(QStringLiteral("jar")),
                    "echo run >> '" + runs + "'\n"
                    "[ \"$(wc -l < '" + runs + "')\" -gt " + QByteArray::number(heldFrom) +
                        " ] && read go < '" + latch + "'\n"
                    "exec '" + jar.toLocal8Bit() + "' \"$@\"\n");
        qputenv("PATH", m_bin.path().toLocal8Bit() + ':' + m_path);
    }
    ~HeldJarTool() {
        qputenv("PATH", m_path);
        if (m_latch >= 0)
            ::close(m_latch);
    }
    HeldJarTool(const HeldJarTool&) = delete;
    HeldJarTool& operator=(const HeldJarTool&) = delete;

    // How many runs of the tool have started.
    int Runs() const {
        return int(ReadFileBytes(m_bin.filePath(QStringLiteral("runs"))).count('\n'));
    }

    // Lets this and every later run of the tool go on.
    void Release() {
        const QByteArray lines = QByteArray("go\n").repeated(64);
        QCOMPARE(::write(m_latch, lines.constData(), size_t(lines.size())), ssize_t(lines.size()));
    }

private:
    QTemporaryDir m_bin;
    QByteArray m_path;
    int m_latch = -1;
};

} // namespace

// Takes the desktop's "open this folder" instead of a file manager.
class CUrlOpener : public QObject {
    Q_OBJECT
public:
    QString opened;
    Q_INVOKABLE void Open(const QUrl& url) { opened = url.toLocalFile(); }
};

class TestMakeJob : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cancelLeavesEveryFileAsItWas_data();
    void cancelLeavesEveryFileAsItWas();
    void cancelFromTheDialogStopsTheToolAtOnce();
    void windowStaysUsableAndTheBookMayChange();
    void closingWhileMakingAsks_data();
    void closingWhileMakingAsks();
    void makeEndingWhileCloseIsAsked();
    void volumeResultFitsTheScreen();
    void longMessageNoteNamesTheDetailsButton();
    void archiveToolChosenInTheWindow_data();
    void archiveToolChosenInTheWindow();
};

void TestMakeJob::initTestCase() {
    UsePrivateUserFolders();
}

void TestMakeJob::cancelLeavesEveryFileAsItWas_data() {
    QTest::addColumn<int>("limitKb"); // 0: one package
    QTest::addColumn<bool>("builtin");
    QTest::addColumn<int>("volume"); // cancel in this volume (from 0)
    QTest::addColumn<int>("done");   // at this many entries; -1 any, kArchive the archive
    QTest::newRow("one package, first chapter") << 0 << false << 0 << 0;
    QTest::newRow("one package, amid the chapters") << 0 << false << 0 << 7;
    QTest::newRow("one package, the jar tool") << 0 << false << 0 << kArchive;
    QTest::newRow("one package, built-in writer") << 0 << true << 0 << kArchive;
    QTest::newRow("volumes, first volume") << 64 << false << 0 << 2;
    QTest::newRow("volumes, a later volume") << 64 << true << 2 << -1;
    QTest::newRow("volumes, a later volume's tool") << 64 << false << 1 << kArchive;
    QTest::newRow("volumes, the last archive") << 64 << true << 2 << kArchive;
}

// A cancel at any step, from another thread as the dialog's is: no
// package replaces the earlier ones, which stay byte for byte, nothing of
// the make is left in the output or the working folder, and the window is
// told nothing.
void TestMakeJob::cancelLeavesEveryFileAsItWas() {
    QFETCH(int, limitKb);
    QFETCH(bool, builtin);
    QFETCH(int, volume);
    QFETCH(int, done);
    WorkingFolder folder;
    MakeTemplateJar(folder.filePath(QStringLiteral("ebook.jar")));
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("out")));
    const QString out = folder.filePath(QStringLiteral("out"));
    // Earlier packages of ours (made before), and a file of the user's.
    const std::vector<Chapter> book = RandomBook(12, 6000);
    {
        MessageRecorder earlier;
        QVERIFY(Told(MakeBookInFolder(ShuValues(), RandomBook(12, 6000, 99), QString(), out, limitKb,
                                 [](const QString&, const QStringList&) { return QString(); })));
    }
    WriteFileBytes(out + QStringLiteral("/notes.txt"), "mine");
    const QMap<QString, QByteArray> before = Snapshot(folder.path());

    MessageRecorder messages;
    CMakeJob::Order order;
    order.values = ShuValues();
    order.chapters = book;
    order.outputDir = out;
    order.maxJarKb = limitKb;
    order.choices.archiveTool = builtin ? ArchiveTool::Builtin : ArchiveTool::Jar;
    // Only the tool of the volume to cancel is held.
    std::optional<HeldJarTool> tool;
    if (done == kArchive && !builtin)
        tool.emplace(volume);
    // The progress function is the test's hook, on the make's thread.
    CMakeJob* target = nullptr;
    std::atomic<bool> cancelled{false};
    QElapsedTimer sinceCancel;
    order.choices.progress = [&](const MakeStep& step) {
        const bool archive = step.done == step.entries;
        if (cancelled || step.volume != volume ||
            (done == kArchive ? !archive : done >= 0 && step.done != done))
            return;
        cancelled = true;
        if (done == kArchive && !builtin) {
            // While this volume's jar tool runs: it is held until killed.
            std::thread([target, &sinceCancel, &tool, volume] {
                while (tool->Runs() <= volume)
                    std::this_thread::yield();
                sinceCancel.start();
                target->Cancel();
            }).detach();
        } else {
            sinceCancel.start();
            target->Cancel();
        }
    };
    CMakeJob job(order);
    target = &job;
    QVERIFY(!RunToEnd(job));
    QVERIFY(cancelled);
    QVERIFY(job.IsCancelled());
    // Stopped at once: the tool is killed, not waited for.
    QVERIFY2(sinceCancel.elapsed() < 1000, qPrintable(QString::number(sinceCancel.elapsed())));
    QVERIFY2(messages.texts().isEmpty(), qPrintable(messages.texts().join('\n')));
    QCOMPARE(Snapshot(folder.path()), before);
}

namespace {

// A book of `chapters` chapters in the window, named 书 (shu), saved.
void WindowBook(WindowFixture& w, int chapters, int characters) {
    MakeTemplateJar(w.folder.filePath(QStringLiteral("ebook.jar")));
    w.NameBook();
    for (const Chapter& chapter : RandomBook(chapters, characters)) {
        w.AddChapter(chapter.title);
        w.Type(chapter.text);
    }
    MarkSaved();
}

} // namespace

// The dialog's 取消 while the jar tool runs: the tool is killed, the make
// ends within a moment, and the working folder is as it was.
void TestMakeJob::cancelFromTheDialogStopsTheToolAtOnce() {
    WindowFixture w;
    WindowBook(w, 3, 3000);
    // The editor's text went into the book at the make's save point: taken
    // before the snapshot.
    QVERIFY(Doc().GetHistory().CommitTyping());
    const QMap<QString, QByteArray> before = Snapshot(w.folder.path());
    w.frame->GetCommand(ID_MAKE_BOOK)->trigger();
    QVERIFY(w.frame->IsMaking());
    auto* dialog = w.frame->findChild<CMakeProgressDialog*>();
    QVERIFY(dialog && dialog->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(w.frame->GetMakeJob()->Progress().entries > 0 &&
                                 w.frame->GetMakeJob()->Progress().done ==
                                     w.frame->GetMakeJob()->Progress().entries,
                             20000);
    QVERIFY2(w.frame->IsMaking(), "the jar tool ended before it could be cancelled");
    QElapsedTimer sinceCancel;
    sinceCancel.start();
    dialog->findChild<QPushButton*>()->click();
    w.WaitForMake();
    QVERIFY2(sinceCancel.elapsed() < 1000, qPrintable(QString::number(sinceCancel.elapsed())));
    QVERIFY2(w.recorder->texts().isEmpty(), qPrintable(w.recorder->texts().join('\n')));
    QCOMPARE(Snapshot(w.folder.path()), before);
    QCOMPARE(w.frame->GetMessageText(), QStringLiteral("就绪"));
    QVERIFY(w.frame->GetCommand(ID_MAKE_BOOK)->isEnabled());
    QVERIFY(!w.frame->findChild<CMakeProgressDialog*>());
}

// While the make runs the window takes commands: it shows what it does,
// keeps no wait cursor, makes no second make, and the book may change; the
// package holds the book as it was when "制作" was chosen, and the result
// is told on the window's thread.
void TestMakeJob::windowStaysUsableAndTheBookMayChange() {
    WindowFixture w;
    WindowBook(w, 2, 2000);
    const std::vector<Chapter> made = TheBook().content().chapters;
    QThread* toldOn = nullptr;
    QStringList told;
    SetMessageHandler([&](const UserMessage& message) {
        toldOn = QThread::currentThread();
        told << message.text;
    });
    w.frame->GetCommand(ID_MAKE_BOOK)->trigger();
    QVERIFY(w.frame->IsMaking());
    QCOMPARE(w.frame->GetMessageText(), QStringLiteral("正在制作…"));
    QVERIFY(!QGuiApplication::overrideCursor());
    QVERIFY(!w.frame->GetCommand(ID_MAKE_BOOK)->isEnabled());
    w.AddChapter(QStringLiteral("制作时加的"));
    w.Type(QStringLiteral("制作时写的"));
    w.WaitForMake();
    QCOMPARE(toldOn, qApp->thread());
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.first().startsWith(QStringLiteral("恭喜您制作了:书(shu)")),
             qPrintable(told.first()));
    const QString jar = w.folder.filePath(QStringLiteral("shu.jar"));
    QVERIFY(JarEntries(jar).contains(QStringLiteral("1")));
    QVERIFY(!JarEntries(jar).contains(QStringLiteral("3")));
    QCOMPARE(ChapterCount(), 3);
    QCOMPARE(w.frame->GetMessageText(), QStringLiteral("就绪"));
}

void TestMakeJob::closingWhileMakingAsks_data() {
    QTest::addColumn<bool>("cancel");
    QTest::newRow("go on making") << false;
    QTest::newRow("cancel and close") << true;
}

// Closing the window while a make runs asks first: "否" keeps the window
// and the make, which ends as usual; "是" cancels it, leaves nothing of it,
// and the window closes.
void TestMakeJob::closingWhileMakingAsks() {
    QFETCH(bool, cancel);
    WindowFixture w;
    WindowBook(w, 3, 3000);
    HeldJarTool tool;
    QVERIFY(Doc().GetHistory().CommitTyping());
    MarkSaved();
    const QMap<QString, QByteArray> before = Snapshot(w.folder.path());
    w.frame->GetCommand(ID_MAKE_BOOK)->trigger();
    QString question;
    OnNextModal([&question, cancel](QWidget* box) {
        question = static_cast<QMessageBox*>(box)->text();
        if (cancel) {
            // Then the usual question before the window closes.
            OnNextModal([](QWidget* next) {
                static_cast<QMessageBox*>(next)->button(QMessageBox::Yes)->click();
            });
        }
        ClickButton(box, cancel ? QStringLiteral("是") : QStringLiteral("否"));
    });
    QCOMPARE(w.frame->close(), cancel);
    QVERIFY2(question.startsWith(QStringLiteral("正在制作电子书。要取消制作并关闭窗口吗？")),
             qPrintable(question));
    if (cancel) {
        QVERIFY(!w.frame->IsMaking());
        QCOMPARE(Snapshot(w.folder.path()), before);
        QVERIFY(w.recorder->texts().isEmpty());
        w.DestroyWindow();
        return;
    }
    QVERIFY(w.frame->IsMaking());
    tool.Release();
    w.WaitForMake();
    QVERIFY(QFile::exists(w.folder.filePath(QStringLiteral("shu.jar"))));
    QCOMPARE(w.recorder->texts().size(), 1);
}

// A make that ends while the close question is open takes the question
// with it; its result is told once, and the close goes on with the usual
// "确定要退出吗？".
void TestMakeJob::makeEndingWhileCloseIsAsked() {
    WindowFixture w;
    WindowBook(w, 3, 3000);
    HeldJarTool tool;
    QVERIFY(Doc().GetHistory().CommitTyping());
    MarkSaved();
    w.frame->GetCommand(ID_MAKE_BOOK)->trigger();
    QStringList asked;
    OnNextModal([&](QWidget* box) {
        auto* question = static_cast<QMessageBox*>(box);
        asked << question->text();
        tool.Release();
        QTRY_VERIFY_WITH_TIMEOUT(!question->isVisible(), 120000);
        QVERIFY(!w.frame->IsMaking());
        OnNextModal([&asked](QWidget* next) {
            asked << static_cast<QMessageBox*>(next)->text();
            static_cast<QMessageBox*>(next)->button(QMessageBox::Yes)->click();
        });
    });
    QVERIFY(w.frame->close());
    QCOMPARE(asked.size(), 2);
    QVERIFY2(asked[0].startsWith(QStringLiteral("正在制作电子书。要取消制作并关闭窗口吗？")),
             qPrintable(asked[0]));
    QCOMPARE(asked[1], QStringLiteral("确定要退出吗？"));
    QCOMPARE(w.recorder->texts().size(), 1);
    QVERIFY2(w.recorder->texts().first().startsWith(QStringLiteral("恭喜您制作了")),
             qPrintable(w.recorder->texts().first()));
    QVERIFY(QFile::exists(w.folder.filePath(QStringLiteral("shu.jar"))));
    w.DestroyWindow();
}

// A make of 96 volumes tells its result in one short box: the folder, the
// number of packages and their total size, the volumes (file, size, first
// and last title) in the details, and "打开文件夹". The box fits the screen
// with its details shown too.
void TestMakeJob::volumeResultFitsTheScreen() {
    WorkingFolder folder;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    // Random CJK text hardly deflates: one chapter a 64 KB volume.
    const std::vector<Chapter> book = RandomBook(96, 25000);
    CMakeChoices choices;
    choices.archiveTool = ArchiveTool::Builtin;
    MessageRecorder messages;
    QVERIFY(Told(MakeBookInFolder(ShuValues(), book, QStringLiteral("ebook.jar"), folder.path(), 64, {},
                             choices)));
    QCOMPARE(messages.messages.size(), size_t(1));
    const UserMessage& result = messages.messages.front();
    const QStringList text = result.text.split(QLatin1Char('\n'));
    QCOMPARE(text.size(), 3);
    QCOMPARE(text[0], QStringLiteral("恭喜您制作了:书(shu)，分成96个包，每个不超过64 KB"));
    QVERIFY2(text[2].startsWith(QStringLiteral("共96个包，总大小 ")), qPrintable(text[2]));
    const QStringList volumes = result.details.split(QLatin1Char('\n'));
    QCOMPARE(volumes.size(), 96);
    QCOMPARE(volumes[4], QStringLiteral("shu_5.jar (%1): 第5章 标题")
                             .arg(JarSizeText(folder.filePath(QStringLiteral("shu_5.jar")))));
    QCOMPARE(result.folder, folder.path());

    const std::unique_ptr<QMessageBox> box = NewUserMessageBox(result, nullptr);
    CUrlOpener opener;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &opener, "Open");
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    const int screen = box->screen()->availableGeometry().height();
    QVERIFY2(box->frameGeometry().height() <= screen,
             qPrintable(QStringLiteral("%1 > %2").arg(box->frameGeometry().height()).arg(screen)));
    for (QAbstractButton* button : box->findChildren<QAbstractButton*>()) {
        if (box->buttonRole(button) == QMessageBox::ActionRole &&
            button->objectName() != QStringLiteral("openFolder"))
            button->click(); // "Show Details..."
    }
    QTRY_VERIFY(box->findChild<QTextEdit*>() && box->findChild<QTextEdit*>()->isVisible());
    auto* details = box->findChild<QTextEdit*>();
    QCOMPARE(details->toPlainText(), result.details);
    QVERIFY2(box->frameGeometry().height() <= screen,
             qPrintable(QStringLiteral("%1 > %2").arg(box->frameGeometry().height()).arg(screen)));
    auto* open = box->findChild<QPushButton*>(QStringLiteral("openFolder"));
    QVERIFY(open);
    QCOMPARE(open->text(), QStringLiteral("打开文件夹"));
    open->click();
    QCOMPARE(opener.opened, folder.path());
    QVERIFY(box->isVisible());
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    // With no program that opens folders, a box says so and names the folder.
    QTemporaryDir noPrograms;
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", noPrograms.path().toLocal8Bit());
    QString told;
    OnNextModal([&told](QWidget* next) {
        told = static_cast<QMessageBox*>(next)->text();
        static_cast<QMessageBox*>(next)->button(QMessageBox::Ok)->click();
    });
    open->click();
    qputenv("PATH", path);
    QVERIFY2(told.contains(QDir::toNativeSeparators(folder.path())), qPrintable(told));
    QVERIFY(box->isVisible());
}

// A message too long for its box ends with a note that names the details
// button by the words the button shows.
void TestMakeJob::longMessageNoteNamesTheDetailsButton() {
    // In Chinese, as the window shows Qt's own buttons.
    QTranslator qtTexts;
    QVERIFY(qtTexts.load(QStringLiteral("qtbase_zh_CN"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    QCoreApplication::installTranslator(&qtTexts);
    const auto removeTexts =
        qScopeGuard([&qtTexts] { QCoreApplication::removeTranslator(&qtTexts); });
    UserMessage message;
    message.text = QStringList(40, QStringLiteral("第 1 行")).join(QLatin1Char('\n'));
    const std::unique_ptr<QMessageBox> box = NewUserMessageBox(message, nullptr);
    QString button;
    for (QAbstractButton* candidate : box->findChildren<QAbstractButton*>()) {
        if (box->buttonRole(candidate) == QMessageBox::ActionRole)
            button = candidate->text();
    }
    while (button.endsWith(QLatin1Char('.')) || button.endsWith(QChar(0x2026)))
        button.chop(1);
    QVERIFY(!button.isEmpty());
    QVERIFY2(box->text().endsWith(QStringLiteral("（全文见“%1”）").arg(button)),
             qPrintable(box->text().right(40)));
}

void TestMakeJob::archiveToolChosenInTheWindow_data() {
    QTest::addColumn<int>("choice");
    QTest::addColumn<bool>("withJdk");
    QTest::addColumn<bool>("made");
    QTest::newRow("jar tool, with a JDK") << int(ID_ARCHIVE_TOOL_JAR) << true << true;
    QTest::newRow("jar tool, no JDK") << int(ID_ARCHIVE_TOOL_JAR) << false << false;
    QTest::newRow("built-in writer, no JDK") << int(ID_ARCHIVE_TOOL_BUILTIN) << false << true;
    QTest::newRow("自动, no JDK") << int(ID_ARCHIVE_TOOL_AUTO) << false << true;
}

// The window's archive tool is chosen under "设置" → "打包程序" and
// remembered; a make told to use jar that finds none says where to choose
// the built-in writer, and 自动 makes with the built-in writer and says so.
void TestMakeJob::archiveToolChosenInTheWindow() {
    QFETCH(int, choice);
    QFETCH(bool, withJdk);
    QFETCH(bool, made);
    WindowFixture w;
    WindowBook(w, 1, 100);
    w.Trigger(choice);
    QVERIFY(w.frame->GetCommand(choice)->isChecked());
    CConfig stored;
    stored.Load();
    QCOMPARE(stored.GetArchiveTool(), choice == ID_ARCHIVE_TOOL_BUILTIN ? ArchiveTool::Builtin
                                      : choice == ID_ARCHIVE_TOOL_JAR   ? ArchiveTool::Jar
                                                                        : ArchiveTool::Auto);

    const QByteArray path = qgetenv("PATH");
    QTemporaryDir empty;
    if (!withJdk)
        qputenv("PATH", empty.path().toLocal8Bit());
    w.Trigger(ID_MAKE_BOOK);
    qputenv("PATH", path);
    QCOMPARE(QFile::exists(w.folder.filePath(QStringLiteral("shu.jar"))), made);
    QCOMPARE(w.recorder->texts().size(), 1);
    const QString text = w.recorder->texts().first();
    QCOMPARE(text.contains(QStringLiteral("“设置”→“打包程序”中选“内置打包程序”")), !made);
    QCOMPARE(text.endsWith(QStringLiteral("\n没有找到 JDK 的 jar 工具，这次用内置的打包程序制作")),
             choice == ID_ARCHIVE_TOOL_AUTO);
}

QTEST_MAIN(TestMakeJob)
#include "tst_makejob.moc"
