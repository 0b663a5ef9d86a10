/*
 * Runs the application's main window inside a test and drives it. A fixture starts the application
 * on private settings folders, waits for an active window or dialog, and takes the window down
 * when destroyed. Because a modal dialog can block the call that opens it, a dialog's driver is
 * armed first and the command triggered afterwards. The free document helpers go through theApp,
 * so they need a started fixture.
 */
#include "WindowFixture.h"

#include "Book.h"
#include "ChapterEditor.h"
#include "Interrupt.h"
#include "app/Vellix.h"
#include "app/VellixDoc.h"
#include "frame/JobProgress.h"
#include "frame/MainFrm.h"
#include "frame/Resource.h"
#include "state/ChapterFile.h"
#include "views/Directory.h"
#include "views/VellixView.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>

namespace {

// Polls until get() yields a widget, then runs action on it once; gives up
// after five seconds so that a missing dialog fails its test only.
QList<QPointer<QTimer>>& PendingDrivers() {
    // A driver that has run deletes its timer, which turns its entry here null; the fixture's
    // destructor can still delete every entry, since deleting null does nothing.
    static QList<QPointer<QTimer>> timers;
    return timers;
}

template <class Get> void WhenShown(Get get, const std::function<void(QWidget*)>& action) {
    auto* timer = new QTimer;
    PendingDrivers() << timer;
    timer->setInterval(10);
    auto polls = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, get, action, polls] {
        QWidget* widget = get();
        if (++*polls > 500) {
            timer->stop();
            timer->deleteLater();
            return;
        }
        if (!widget || !widget->isVisible())
            return;
        // Stopped before the action, which may open another dialog with its own event loop; a
        // timer still ticking there would run the action again.
        timer->stop();
        timer->deleteLater();
        action(widget);
    });
    timer->start();
}

QString ChapterPath(const WorkingFolder& folder, int index) {
    return folder.filePath(QStringLiteral("%1.dat").arg(index));
}

} // namespace

// Settings and recovery files of the tests' windows go to a folder of their
// own, never to the user's.
void UsePrivateUserFolders() {
    static QTemporaryDir home;
    // Runs once, on the first call, so later fixtures share these folders. home is static too and
    // keeps the directory until the program ends.
    static const bool set = [] {
        qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
        return true;
    }();
    Q_UNUSED(set);
}

QString SettingsPath() {
    UsePrivateUserFolders();
    return QSettings().fileName();
}

WindowFixture::WindowFixture(const std::function<void(const WorkingFolder&)>& beforeStart,
                             Settings settings) {
    UsePrivateUserFolders();
    QFile::remove(CVellixDoc::RecoveryPath());
    if (settings == Settings::Fresh)
        QFile::remove(SettingsPath());
    // Comes after the old files are removed and before InitInstance(), so files prepared here are
    // in place when the application starts.
    if (beforeStart)
        beforeStart(folder);
    if (!theApp.InitInstance())
        qFatal("the main window did not start");
    recorder = std::make_unique<MessageRecorder>();
    frame = theApp.m_pMainFrame;
    list = frame->GetDirectory();
    editor = frame->GetEditorView();
    // Ready when the window is active, or when a dialog opened at the start
    // is (the test drives it). A dialog that came and went leaves the window
    // inactive on the offscreen platform, so it is activated again.
    const bool ready = QTest::qWaitFor([this] {
        if (QApplication::activeModalWidget())
            return true;
        if (QApplication::activeWindow() != frame)
            frame->activateWindow();
        return QApplication::activeWindow() == frame;
    });
    if (!ready)
        qWarning("neither the main window nor a dialog is active");
}

WindowFixture::~WindowFixture() {
    // Drivers of dialogs that never came must not act in the next test.
    for (const QPointer<QTimer>& timer : PendingDrivers())
        delete timer.data();
    PendingDrivers().clear();
    DestroyWindow();
    recorder.reset();
}

void WindowFixture::CloseWindow() {
    // As after a save: the question about unsaved changes has its own test.
    MarkSaved();
    OnNextModal([](QWidget* widget) {
        if (auto* box = qobject_cast<QMessageBox*>(widget))
            box->button(QMessageBox::Yes)->click();
    });
    // QVERIFY leaves this function if the close is refused; the destructor then takes the window
    // down.
    QVERIFY(frame->close());
    DestroyWindow();
}

void WindowFixture::DestroyWindow() {
    if (!frame)
        return;
    delete frame;
    theApp.m_pMainFrame = nullptr;
    frame = nullptr;
    list = nullptr;
    editor = nullptr;
    theApp.ExitInstance();
    QFile::remove(CVellixDoc::RecoveryPath());
}

// A missing or unreadable file gives the same empty array as an empty one; ChapterExists() tells a
// missing file apart.
QByteArray WindowFixture::ChapterBytes(int index) const {
    QFile file(ChapterPath(folder, index));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WindowFixture::ChapterExists(int index) const {
    return QFile::exists(ChapterPath(folder, index));
}

// A failed check returns from here, not from the calling test. trigger() may not return until a
// dialog closes, so its driver must be armed before.
void WindowFixture::Trigger(int nID) {
    QAction* action = frame->GetCommand(nID);
    QVERIFY2(action, qPrintable(QStringLiteral("no command %1").arg(nID)));
    action->trigger();
    if (nID == ID_MAKE_BOOK)
        WaitForMake();
    // A window manager activates the main window again after a dialog; the
    // offscreen platform needs telling.
    if (frame && frame->isVisible() && QApplication::activeWindow() != frame) {
        frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frame));
    }
}

void WindowFixture::WaitForMake() {
    QTRY_VERIFY_WITH_TIMEOUT(!frame->IsMaking(), 120000);
}

void WindowFixture::AddChapter(const QString& title) {
    OnNextModal([title](QWidget* dialog) {
        SetEditText(dialog, QStringLiteral("title"), title);
        ClickOk(dialog);
    });
    Trigger(136);
}

void WindowFixture::NameBook() {
    OnNextModal([](QWidget* dialog) {
        SetEditText(dialog, QStringLiteral("bookName"), QStringLiteral("书"));
        SetEditText(dialog, QStringLiteral("fileName"), QStringLiteral("shu"));
        ClickOk(dialog);
    });
    Trigger(ID_SET_BOOK_NAME);
}

BookValues WindowFixture::SaveShuBook() const {
    MakeTemplateJar(folder.filePath(QStringLiteral("ebook.jar")));
    BookValues values = TheBook().values();
    values.bookName = QStringLiteral("书");
    values.fileName = QStringLiteral("shu");
    TheBook().setValues(values);
    MarkSaved();
    return values;
}

QPoint WindowFixture::RowCenter(int row) const {
    if (row < 0) {
        // A negative row means a spot near the bottom edge, clear of the rows while they do not
        // fill the viewport. In a viewport of 200 by 100 pixels it is (99, 97), since QRect's
        // bottom is 99.
        const QRect viewport = list->viewport()->rect();
        return QPoint(viewport.center().x(), viewport.bottom() - 2);
    }
    const QRect number = list->visualRect(list->model()->index(row, 0));
    const QRect title = list->visualRect(list->model()->index(row, 1));
    return (number | title).center();
}

int WindowFixture::RowCount() const {
    return list->model()->rowCount();
}

QString WindowFixture::RowText(int row, int column) const {
    return list->GetItemText(row, column);
}

void WindowFixture::SelectRow(int row) const {
    // Adds to the selection without clearing it: calls for rows 1 and 3 leave both selected.
    list->selectionModel()->select(list->model()->index(row, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

CVellixDoc& Doc() {
    return *theApp.GetDocument();
}

Book& TheBook() {
    return Doc().GetBook();
}

int CurrentChapter() {
    return Doc().GetBookState().CurrentChapter();
}

int ChapterCount() {
    return TheBook().chapterCount();
}

void MarkSaved() {
    // The undo stack and the chapter editor, which may be absent, are both marked before
    // OnEditorChanged(), so the document is notified with both already clean.
    Doc().GetUndoStack().setClean();
    if (CChapterEditor* editor = Doc().GetBookState().GetEditor())
        editor->MarkSaved();
    Doc().OnEditorChanged();
}

void WindowFixture::ClickRow(int row, Qt::KeyboardModifiers modifiers) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, RowCenter(row));
}

void WindowFixture::Type(const QString& text) {
    editor->moveCursor(QTextCursor::End);
    editor->insertPlainText(text);
}

void TypeText(QWidget* widget, const QString& text) {
    // Sends a press and a release per QChar, whereas Type() inserts the text in one edit. A
    // character beyond 16 bits arrives as two halves.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

void OnNextModal(const std::function<void(QWidget*)>& action) {
    WhenShown([] { return QApplication::activeModalWidget(); }, action);
}

void OnNextPopup(const std::function<void(QMenu*)>& action) {
    // A popup that is not a menu casts to null and polling goes on, so the static_cast gets a real
    // QMenu.
    WhenShown([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); },
              [action](QWidget* menu) { action(static_cast<QMenu*>(menu)); });
}

void ClickOk(QWidget* dialog) {
    if (auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("IDOK")))
        ok->click();
}

void ClickCancel(QWidget* dialog) {
    if (auto* cancel = dialog->findChild<QPushButton*>(QStringLiteral("IDCANCEL")))
        cancel->click();
}

void ClickButton(QWidget* dialog, const QString& text) {
    for (auto* button : dialog->findChildren<QAbstractButton*>()) {
        // The whole text must match, including any & that marks a mnemonic.
        if (button->text() == text) {
            button->click();
            return;
        }
    }
    qWarning() << "no button" << text;
}

void SetEditText(QWidget* dialog, const QString& name, const QString& text) {
    if (auto* edit = dialog->findChild<QLineEdit*>(name))
        edit->setText(text);
    else
        qWarning() << "no edit" << name;
}

struct JobHold::Shared {
    Mode mode;
    int pass;
    std::mutex mutex;
    // Read by the held jobs' waits, which take no lock of ours.
    std::atomic<bool> released{false};
    int held = 0;
    int ended = 0;
    bool sawStop = false;
    // The stops of the jobs waiting in the hold, woken by Release().
    std::vector<const CJobStop*> waiting;
};

// The hook shares ownership of the state, so a job still leaving the hold after this object is
// gone finds it alive.
JobHold::JobHold(Mode mode, int pass) : m_pShared(std::make_shared<Shared>()) {
    m_pShared->mode = mode;
    m_pShared->pass = pass;
    jobprogress::SetHoldForTests([shared = m_pShared](const CJobStop& stop) {
        {
            const std::lock_guard lock(shared->mutex);
            // With pass 2, the first two jobs go straight through and the third is held.
            if (shared->pass > 0) {
                --shared->pass;
                return;
            }
            ++shared->held;
            // Listed before waiting: a Release() that misses this job has already set released,
            // which the wait's condition reads. The lock ends before the wait, or Release() would
            // block.
            shared->waiting.push_back(&stop);
        }
        const bool untilStopped = shared->mode == Mode::UntilStopped;
        // A stop ends the wait only in UntilStopped mode; otherwise the job stays until Release(),
        // and the stop is noted as it leaves.
        stop.Wait([&](bool stopped) { return shared->released || (stopped && untilStopped); });
        const std::lock_guard lock(shared->mutex);
        shared->waiting.erase(std::find(shared->waiting.begin(), shared->waiting.end(), &stop));
        shared->sawStop = shared->sawStop || stop.IsStopped();
        ++shared->ended;
    });
}

JobHold::~JobHold() {
    // Unhooked first so that later jobs are not held; those already waiting are then let go, but
    // not waited for.
    jobprogress::SetHoldForTests({});
    Release();
}

void JobHold::Release() {
    m_pShared->released = true;
    // The lock keeps each listed stop alive during Wake(), because a job needs it to unlist itself
    // before returning.
    const std::lock_guard lock(m_pShared->mutex);
    for (const CJobStop* stop : m_pShared->waiting)
        stop->Wake();
}

int JobHold::Held() const {
    const std::lock_guard lock(m_pShared->mutex);
    // Includes jobs that have left: with 3 held and 1 ended, 2 are still in the hold.
    return m_pShared->held;
}

int JobHold::Ended() const {
    const std::lock_guard lock(m_pShared->mutex);
    return m_pShared->ended;
}

bool JobHold::SawStop() const {
    const std::lock_guard lock(m_pShared->mutex);
    return m_pShared->sawStop;
}

LoopTurns::LoopTurns() : m_pCount(std::make_shared<int>(0)) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [count = m_pCount] { ++*count; });
    // A zero interval fires as the event loop turns, so the count stands still while the thread is
    // blocked.
    timer->start(0);
    m_pTimer.reset(timer);
}

LoopTurns::~LoopTurns() = default;
