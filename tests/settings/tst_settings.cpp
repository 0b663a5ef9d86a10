// What the window remembers from one run to the next, and where the make
// finds its template and puts the finished package.
#include "Book.h"
#include "BookFile.h"
#include "BookFileWords.h"
#include "WindowFixture.h"
#include "app/Vellix.h"
#include "app/VellixDoc.h"
#include "controls/GfxSplitterWnd.h"
#include "frame/MainFrm.h"
#include "frame/Resource.h"
#include "views/Directory.h"
#include "views/VellixView.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QSettings>
#include <QTest>

namespace {

// GetColumnInfo hands both widths back through its reference arguments. Only the column's width is
// of interest here, so the minimum is dropped.
int SplitterColumn(int col) {
    int cur = 0;
    int min = 0;
    theApp.m_pMainFrame->GetSplitter()->GetColumnInfo(col, cur, min);
    return cur;
}

// The handler is set before the command is triggered, because the dialog is answered while Trigger
// is still running. The names 书 and shu are fixed here, and MadeMessage and the expected file
// lists rely on them. An empty outputFolder leaves the book on its default folder.
void SetBookValues(WindowFixture& w, const QString& outputFolder) {
    OnNextModal([outputFolder](QWidget* dialog) {
        SetEditText(dialog, QStringLiteral("bookName"), QStringLiteral("书"));
        SetEditText(dialog, QStringLiteral("fileName"), QStringLiteral("shu"));
        SetEditText(dialog, QStringLiteral("outputFolder"), outputFolder);
        ClickOk(dialog);
    });
    w.Trigger(ID_SET_BOOK_NAME);
}

// Hidden files and folders are listed too, so a leftover of a make would show up in a comparison.
// QDir sorts by name unless told otherwise, which is why the expected lists have shu.jad before
// shu.jar.
QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
}

// The size is read from the finished shu.jar, so this may be called only after the make has run.
// It fits only a book named by SetBookValues, or one with the same two names, that was made as a
// single package.
QString MadeMessage(const QString& folder) {
    return QStringLiteral("恭喜您制作了:书(shu)\n输出文件夹: ") + QDir::toNativeSeparators(folder) +
           QStringLiteral("\n包的大小: ") + JarSizeText(folder + QStringLiteral("/shu.jar"));
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// one it is named after. Each test builds its own WindowFixture, drives the window through its
// commands, answers dialogs with OnNextModal handlers set beforehand, and then looks at the book,
// the folder, the settings or the recorded messages.
class TestSettings : public QObject {
    Q_OBJECT
private slots:
    void settingsWrittenByOneWindowAreReadByTheNext();
    void damagedSettingsGiveStartUpValues_data();
    void damagedSettingsGiveStartUpValues();
    void outputFolderFromTheDialogIsKeptInTheBook();
    void archiveLimitFromTheDialog_data();
    void archiveLimitFromTheDialog();
    void readerLanguageFromTheDialog();
    void windowMakeCutsIntoVolumes();
    void packageGoesToOutputFolder();
    void failedMakeKeepsEarlierPackage();
    void defaultOutputFolderIsTheBookFilesFolder();
    void missingTemplateNamesThePlacesLookedAt();
};

// Runs two windows one after the other. The first changes the font, text colour, background,
// window size and column widths, and the second must come up with all of them.
void TestSettings::settingsWrittenByOneWindowAreReadByTheNext() {
    QFont chosen(QStringLiteral("WenQuanYi Micro Hei"), 17);
    chosen.setUnderline(true);
    const QColor background(0xF0, 0xE6, 0xC8);
    // Keeps the font of an untouched window, so that the end of the test can show that the chosen
    // one really differs from it.
    QFont started;
    {
        // The inner block ends the first window's life before the second is built, so what the
        // second one shows has come through the stored settings.
        WindowFixture w;
        started = w.editor->font();
        w.Type(QStringLiteral("typing writes no setting"));
        // No file may exist yet. This also makes the later check that it exists meaningful, since
        // the dialogs must then be what created it.
        QVERIFY(!QFile::exists(SettingsPath()));

        OnNextModal([&](QWidget* dialog) {
            dialog->findChild<QFontDialog*>()->setCurrentFont(chosen);
            auto* color = dialog->findChild<QComboBox*>(QStringLiteral("color"));
            // The colour is found by the item's data and not by its label or position, so the test
            // does not depend on the order of the list.
            color->setCurrentIndex(color->findData(QColor(Qt::blue)));
            static_cast<QDialog*>(dialog)->accept();
        });
        w.Trigger(ID_FONT_SETTINGS);
        OnNextModal([&](QWidget* dialog) {
            qobject_cast<QColorDialog*>(dialog)->setCurrentColor(background);
            static_cast<QDialog*>(dialog)->accept();
        });
        w.Trigger(ID_BACKGROUND_COLOR);
        QVERIFY(QFile::exists(SettingsPath()));

        // These sizes are set after the file has been seen to exist, so the next window can know
        // them only if they are written later, at the latest when the window closes.
        w.frame->resize(640, 480);
        theApp.m_pMainFrame->GetSplitter()->SetColumnInfo(0, 222, 0);
        theApp.m_pMainFrame->GetSplitter()->RecalcLayout();
        w.list->header()->resizeSection(0, 57);
        w.CloseWindow();
    }

    // Kept leaves the settings file of the first window in place, whereas the fixture above
    // started with none.
    WindowFixture next({}, WindowFixture::Settings::Kept);
    QCOMPARE(next.editor->font().family(), chosen.family());
    QCOMPARE(next.editor->font().pointSize(), 17);
    QVERIFY(next.editor->font().underline());
    QCOMPARE(next.editor->GetTextColor(), QColor(Qt::blue));
    QCOMPARE(next.editor->palette().color(QPalette::Base), background);
    QCOMPARE(next.list->palette().color(QPalette::Base), background);
    QCOMPARE(next.frame->size(), QSize(640, 480));
    QCOMPARE(SplitterColumn(0), 222);
    // The title column takes the rest of the width.
    QCOMPARE(next.list->header()->sectionSize(0), 57);
    // The colour dialog starts from the remembered background.
    QColor start;
    // The colour is copied out while the dialog is open, and the dialog is then rejected so that
    // looking changes nothing.
    OnNextModal([&](QWidget* dialog) {
        start = qobject_cast<QColorDialog*>(dialog)->currentColor();
        static_cast<QDialog*>(dialog)->reject();
    });
    next.Trigger(ID_BACKGROUND_COLOR);
    QCOMPARE(start, background);
    QVERIFY(started != next.editor->font());
}

void TestSettings::damagedSettingsGiveStartUpValues_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("not a settings file") << QByteArray("\x00\xff\xfe[[[=\x01garbage\n\x00", 20);
    // The file is well formed, but its values cannot be used as what their keys ask for. Of the
    // list widths only -5 is out of range, yet the start-up widths are expected for both columns.
    QTest::newRow("values of the wrong kind")
        << QByteArray("[editor]\nfont=nonsense,,,\ntextColor=notacolour\nbackgroundColor=42\n"
                      "[window]\ngeometry=@ByteArray(junk)\nstate=@ByteArray(junk)\n"
                      "splitterWidths=a, b\nlistColumnWidths=-5, 10\n");
    // Here 300 and 80 would be usable numbers, but each list lacks its second entry, and the whole
    // list is expected to be ignored.
    QTest::newRow("too few widths") << QByteArray("[window]\nsplitterWidths=300\n"
                                                  "listColumnWidths=80\n");
}

void TestSettings::damagedSettingsGiveStartUpValues() {
    QFETCH(QByteArray, content);
    // The damaged file is written from the fixture's callback because it must be there before the
    // window reads its settings. The folder is made first, since writing a file does not create
    // it.
    WindowFixture w([&](const WorkingFolder&) {
        QDir().mkpath(QFileInfo(SettingsPath()).absolutePath());
        WriteFileBytes(SettingsPath(), content);
    });
    QCOMPARE(w.editor->font().family(), QStringLiteral("宋体"));
    // The start-up font is sized in pixels, so pointSize() would give -1 here.
    QCOMPARE(w.editor->font().pixelSize(), 14);
    QCOMPARE(w.editor->GetTextColor(), QApplication::palette(w.editor).color(QPalette::Text));
    QCOMPARE(w.editor->palette().color(QPalette::Base),
             QApplication::palette(w.editor).color(QPalette::Base));
    // The product is taken before the division: a screen area of 1920 by 1080 gives a window of
    // 1440 by 810.
    QCOMPARE(w.frame->size(), QGuiApplication::primaryScreen()->availableGeometry().size() * 3 / 4);
    QCOMPARE(w.list->header()->sectionSize(0), 40);
    QCOMPARE(w.list->header()->sectionSize(1), 100);
    int ideal = 0;
    int min = 0;
    theApp.m_pMainFrame->GetSplitter()->GetColumnInfo(0, ideal, min);
    // The first column starts at a fifth of the window width. One pixel either way allows for
    // rounding: a width of 1440 accepts 287 to 289.
    QVERIFY(qAbs(ideal - w.frame->width() / 5) <= 1);

    // A choice made now is kept, damaged file or not.
    OnNextModal([](QWidget* dialog) {
        qobject_cast<QColorDialog*>(dialog)->setCurrentColor(Qt::yellow);
        static_cast<QDialog*>(dialog)->accept();
    });
    w.Trigger(ID_BACKGROUND_COLOR);
    // A fresh CConfig reads the file itself, so this proves the colour was stored and not merely
    // held by the running window.
    CConfig next;
    next.Load();
    QCOMPARE(next.BackgroundColor(), QColor(Qt::yellow));
}

void TestSettings::outputFolderFromTheDialogIsKeptInTheBook() {
    WindowFixture w;
    // Empty stands for the default, which the box shows greyed.
    QString placeholder;
    OnNextModal([&](QWidget* dialog) {
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("outputFolder"));
        placeholder = edit->placeholderText();
        QVERIFY(edit->text().isEmpty());
        edit->setText(QStringLiteral("/somewhere/out"));
        ClickOk(dialog);
    });
    w.Trigger(ID_SET_BOOK_NAME);
    QCOMPARE(placeholder, QDir::toNativeSeparators(w.folder.path()));
    QCOMPARE(TheBook().values().outputFolder, QStringLiteral("/somewhere/out"));
    QVERIFY(Doc().IsModified());

    // Typing the default out keeps the default.
    SetBookValues(w, w.folder.path());
    // The folder was typed in full, but the book stores an empty string when it equals the
    // default. Such a book still has no folder of its own.
    QCOMPARE(TheBook().values().outputFolder, QString());
}

void TestSettings::archiveLimitFromTheDialog_data() {
    // An item of 0 or more is an index into the box's list, and typed is then unused. A limit of 0
    // means no splitting, which both the first list entry and an empty box lead to.
    QTest::addColumn<int>("item"); // -1: typed
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("shownAgain");
    QTest::newRow("a listed size") << 1 << QString() << 64 << QStringLiteral("64");
    QTest::newRow("any number") << -1 << QStringLiteral("500") << 500 << QStringLiteral("500");
    QTest::newRow("no limit") << 0 << QString() << 0 << QStringLiteral("不分卷");
    QTest::newRow("left empty") << -1 << QString() << 0 << QStringLiteral("不分卷");
}

// The limit box offers the common sizes and takes any number; the book
// keeps what was chosen, and the box shows it the next time.
void TestSettings::archiveLimitFromTheDialog() {
    QFETCH(int, item);
    QFETCH(QString, typed);
    QFETCH(int, limit);
    QFETCH(QString, shownAgain);
    WindowFixture w;
    QStringList items;
    OnNextModal([&](QWidget* dialog) {
        auto* box = dialog->findChild<QComboBox*>(QStringLiteral("maxJarKb"));
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        QCOMPARE(box->currentText(), QStringLiteral("不分卷"));
        if (item >= 0)
            box->setCurrentIndex(item);
        else
            box->setEditText(typed);
        ClickOk(dialog);
    });
    w.Trigger(ID_SET_BOOK_NAME);
    // The order matters as well as the content, because the data rows pick entries by index: 0 is
    // no limit and 1 is 64.
    QCOMPARE(items, (QStringList{"不分卷", "64", "128", "300"}));
    QCOMPARE(TheBook().values().maxJarKb, limit);
    QString shown;
    // The second visit only reads the box and cancels, so the book keeps the limit under test.
    OnNextModal([&](QWidget* dialog) {
        shown = dialog->findChild<QComboBox*>(QStringLiteral("maxJarKb"))->currentText();
        ClickCancel(dialog);
    });
    w.Trigger(ID_SET_BOOK_NAME);
    QCOMPARE(shown, shownAgain);
}

// The reader's language is chosen in the dialog, kept by the book, shown
// again the next time, and undone as a step of its own.
void TestSettings::readerLanguageFromTheDialog() {
    WindowFixture w;
    QStringList items;
    OnNextModal([&](QWidget* dialog) {
        auto* box = dialog->findChild<QComboBox*>(QStringLiteral("readerLanguage"));
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        QCOMPARE(box->currentIndex(), 0);
        box->setCurrentIndex(1);
        ClickOk(dialog);
    });
    w.Trigger(ID_SET_BOOK_NAME);
    QCOMPARE(items, (QStringList{"中文", "English"}));
    QCOMPARE(TheBook().values().readerLanguage, ReaderLanguage::English);
    QString shown;
    OnNextModal([&](QWidget* dialog) {
        shown = dialog->findChild<QComboBox*>(QStringLiteral("readerLanguage"))->currentText();
        ClickCancel(dialog);
    });
    w.Trigger(ID_SET_BOOK_NAME);
    QCOMPARE(shown, QStringLiteral("English"));
    // The cancelled dialog just before must not have added an undo step, or this would take back
    // that step and leave the language at English.
    w.Trigger(ID_EDIT_UNDO);
    QCOMPARE(TheBook().values().readerLanguage, ReaderLanguage::Chinese);
}

// The window's make follows the book's limit.
void TestSettings::windowMakeCutsIntoVolumes() {
    WindowFixture w;
    MakeTemplateJar(w.folder.filePath(QStringLiteral("ebook.jar")));
    OnNextModal([](QWidget* dialog) {
        SetEditText(dialog, QStringLiteral("bookName"), QStringLiteral("书"));
        SetEditText(dialog, QStringLiteral("fileName"), QStringLiteral("shu"));
        dialog->findChild<QComboBox*>(QStringLiteral("maxJarKb"))
            ->setEditText(QStringLiteral("64"));
        ClickOk(dialog);
    });
    w.Trigger(ID_SET_BOOK_NAME);
    // Random CJK text hardly deflates: two chapters of about 40 KB each.
    QRandomGenerator random(7);
    for (const QString& title : {QStringLiteral("一"), QStringLiteral("二")}) {
        w.AddChapter(title);
        QString text;
        // The characters are drawn from 20000 values, which carry about 14.3 bits each. 22000 of
        // them cannot pack below roughly 39 KB on average, so one chapter fits into 64 KB but two
        // do not, and the make has to cut between them.
        for (int i = 0; i < 22000; ++i)
            text += QChar(char16_t(0x4E00 + random.bounded(20000)));
        w.Type(text);
    }
    w.Trigger(ID_MAKE_BOOK);
    // The filter leaves out the template, which lies in the same folder. No output folder was set
    // and the book was never saved, so the volumes land in the working folder.
    QCOMPARE(Entries(w.folder.path()).filter(QStringLiteral("shu")),
             (QStringList{"shu_1.jad", "shu_1.jar", "shu_2.jad", "shu_2.jar"}));
    QCOMPARE(w.recorder->texts().size(), 1);
    QVERIFY(w.recorder->texts().first().startsWith(
        QStringLiteral("恭喜您制作了:书(shu)，分成2个包，每个不超过64 KB\n")));
}

void TestSettings::packageGoesToOutputFolder() {
    WindowFixture w;
    MakeTemplateJar(w.folder.filePath(QStringLiteral("ebook.jar")));
    QDir(w.folder.path()).mkdir(QStringLiteral("out"));
    const QString out = w.folder.filePath(QStringLiteral("out"));
    // The folder is given as a relative path, and the checks below expect it to be taken from the
    // working folder.
    SetBookValues(w, QStringLiteral("out"));
    w.AddChapter(QStringLiteral("第一章"));
    w.Type(QStringLiteral("正文"));
    w.Trigger(ID_MAKE_BOOK);

    QCOMPARE(w.recorder->texts(), QStringList{MadeMessage(out)});
    QCOMPARE(Entries(out), (QStringList{"shu.jad", "shu.jar"}));
    // The first chapter is stored in the jar under the name 0, as UTF-16 little endian.
    QCOMPARE(JarEntry(out + QStringLiteral("/shu.jar"), QStringLiteral("0")),
             Utf16Le(QStringLiteral("正文")));
    // The working folder keeps only its own files.
    QVERIFY(!QFile::exists(w.folder.filePath(QStringLiteral("shu.jar"))));
    QVERIFY(w.ChapterExists(0));
    // The full path is remembered, although only "out" was typed.
    QCOMPARE(theApp.GetConfig().LastOutputFolder(QString()), out);
}

void TestSettings::failedMakeKeepsEarlierPackage() {
    WindowFixture w;
    MakeTemplateJar(w.folder.filePath(QStringLiteral("ebook.jar")));
    QDir(w.folder.path()).mkdir(QStringLiteral("out"));
    const QString out = w.folder.filePath(QStringLiteral("out"));
    WriteFileBytes(out + QStringLiteral("/shu.jar"), "earlier jar");
    WriteFileBytes(out + QStringLiteral("/shu.jad"), "earlier jad");
    SetBookValues(w, out);
    w.AddChapter(QStringLiteral("太长"));
    // The chapter is one character repeated until it is too long for the make, which must then
    // report 字数太多 and give up.
    w.Type(QString(100001, QChar(0x4E2D)));
    // The earlier files are not packages of ours: the make asks first.
    QString question;
    OnNextModal([&question](QWidget* box) {
        question = static_cast<QMessageBox*>(box)->text();
        // Answering yes allows the files to be replaced. They must survive because the make fails,
        // not because the user refused.
        ClickButton(box, QStringLiteral("是"));
    });
    w.Trigger(ID_MAKE_BOOK);

    QVERIFY2(question.contains(QStringLiteral("shu.jar、shu.jad 不是 Vellix 制作的包")),
             qPrintable(question));
    QCOMPARE(w.recorder->texts().size(), 1);
    QVERIFY(w.recorder->texts().first().contains(QStringLiteral("字数太多")));
    // Beyond the two old files nothing may be left behind, not even a hidden one.
    QCOMPARE(Entries(out), (QStringList{"shu.jad", "shu.jar"}));
    QCOMPARE(ReadFileBytes(out + QStringLiteral("/shu.jar")), QByteArray("earlier jar"));
    QCOMPARE(ReadFileBytes(out + QStringLiteral("/shu.jad")), QByteArray("earlier jad"));
}

void TestSettings::defaultOutputFolderIsTheBookFilesFolder() {
    WindowFixture w;
    MakeTemplateJar(w.folder.filePath(QStringLiteral("ebook.jar")));
    QDir(w.folder.path()).mkdir(QStringLiteral("books"));
    const QString books = w.folder.filePath(QStringLiteral("books"));
    BookContent content;
    // The two empty strings leave the output folder unset, so the make has to fall back on the
    // folder of the book file.
    content.values = {QStringLiteral("书"), QStringLiteral("shu"), QString(), QString()};
    content.chapters = {{QStringLiteral("一"), QStringLiteral("正文")}};
    BookFileFault error;
    QVERIFY2(bookfile::Save(books + QStringLiteral("/b.vellix"), content, &error),
             qPrintable(bookfilewords::Fault(error)));
    // The book lies in books while the template stays in the working folder, so the test also
    // shows that the two are looked up separately.
    QVERIFY(theApp.GetDocument()->OpenBook(books + QStringLiteral("/b.vellix")));
    w.Trigger(ID_MAKE_BOOK);

    QCOMPARE(w.recorder->texts(), QStringList{MadeMessage(books)});
    QCOMPARE(Entries(books), (QStringList{"b.vellix", "shu.jad", "shu.jar"}));
}

void TestSettings::missingTemplateNamesThePlacesLookedAt() {
    WindowFixture w;
    SetBookValues(w, QString());
    w.AddChapter(QStringLiteral("一"));
    // Taken after the book is set up but before the make, so any difference at the end comes from
    // the failed make.
    const QStringList before = Entries(w.folder.path());
    w.Trigger(ID_MAKE_BOOK);

    QCOMPARE(w.recorder->texts().size(), 1);
    const QString text = w.recorder->texts().first();
    QVERIFY2(text.startsWith(QStringLiteral("没有找到模板 ebook.jar")), qPrintable(text));
    // The message must name three places: the working folder, the program's own folder, and the
    // share folder beside it. For a program in /usr/bin, cleanPath turns the last into
    // /usr/share/vellix/ebook.jar. The test needs all three to be without a template.
    for (const QString& place :
         {w.folder.filePath(QStringLiteral("ebook.jar")),
          QCoreApplication::applicationDirPath() + QStringLiteral("/ebook.jar"),
          QDir::cleanPath(QCoreApplication::applicationDirPath() +
                          QStringLiteral("/../share/vellix/ebook.jar"))})
        QVERIFY2(text.contains(QDir::toNativeSeparators(place)), qPrintable(place));
    QCOMPARE(Entries(w.folder.path()), before);
}

// QTEST_MAIN supplies main with a QApplication, which the widgets need. The moc file is included
// below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
