#include "CommandLineMake.h"

#include "Book.h"
#include "BookFile.h"
#include "BookFileWords.h"
#include "BookLimits.h"
#include "ChapterInput.h"
#include "ControlCharacters.h"
#include "FileErrorReport.h"
#include "Interrupt.h"
#include "Language.h"
#include "MakeOutcomeText.h"
#include "Messages.h"
#include "PageRender.h"
#include "PhonePreset.h"
#include "SourceFormat.h"
#include "TerminalProgress.h"
#include "TextExport.h"
#include "TextLines.h"
#include "VolumeMake.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Returns the messages' stream choice: the make's success text goes to
// stdout, every other message to stderr. Control characters from a file or
// an option are shown escaped, never sent to the terminal.
class CMessageCollector {
public:
    CMessageCollector()
        : m_previous(SetMessageHandler([this](const UserMessage& m) { m_messages << m; })) {}
    ~CMessageCollector() { SetMessageHandler(std::move(m_previous)); }
    void Print(bool success) const {
        for (const UserMessage& message : m_messages)
            Write(success ? stdout : stderr, message.FullText());
    }
    // After a signal: a file error then is the signal's doing (a wait it
    // cut short) and says nothing the signal's message does not.
    void PrintBesidesFileErrors() const {
        for (const UserMessage& message : m_messages)
            if (message.icon != MessageIcon::Stop)
                Write(stderr, message.FullText());
    }

private:
    static void Write(std::FILE* stream, const QString& text) {
        std::fprintf(stream, "%s\n", controlcharacters::Escaped(text, true).toUtf8().constData());
    }

    QList<UserMessage> m_messages;
    MessageHandler m_previous;
};

const char* SignalName(int signal) {
    switch (signal) {
    case SIGINT:
        return "SIGINT";
    case SIGTERM:
        return "SIGTERM";
    case SIGHUP:
        return "SIGHUP";
    case SIGXFSZ:
        return "SIGXFSZ";
    default:
        return "?";
    }
}

void PrintInterrupted(int signal) {
    std::fprintf(
        stderr, "%s\n",
        QCoreApplication::translate("CommandLineMake", "已被 %1 中断，未完成的文件没有写入")
            .arg(QLatin1String(SignalName(signal)))
            .toUtf8()
            .constData());
}

// The book the options describe: a book file, or the chapters of the text
// files; the names given on the command line take the place of the book's.
std::optional<BookContent> GatherBook(const MakeOptions& options) {
    BookContent book;
    if (!options.bookPath.isEmpty()) {
        BookFileFault error;
        auto loaded = bookfile::Load(options.bookPath, &error);
        if (!loaded) {
            AfxMessageBox(bookfilewords::Fault(error));
            return std::nullopt;
        }
        book = std::move(*loaded);
    }
    bookinfo::Found found;
    if (!ReadChapterInput(options, book.chapters, &found))
        return std::nullopt;
    // A novel split into chapters, or a book, names itself when the command
    // line does not.
    if (!found.name.isEmpty()) {
        book.values.bookName = found.name;
        // Which line named the book, told with the make's outcome.
        if (!options.bookNameSet && options.make && options.split &&
            sourceformat::Identify(options.chapters.front().path) == sourceformat::Format::Text) {
            const QString from =
                found.nameLine > 0
                    ? QCoreApplication::translate("CommandLineMake", "第 %1 行").arg(found.nameLine)
                    : QCoreApplication::translate("CommandLineMake", "文件名");
            AfxMessageBox(QCoreApplication::translate("CommandLineMake", "书名“%1”取自%2")
                                  .arg(found.name, from) +
                              (found.uncertain
                                   ? QCoreApplication::translate("CommandLineMake",
                                                                 "(不确定: 跳过了网站名或网址，"
                                                                 "可用 --book-name 指定)")
                                   : QString()),
                          MessageIcon::Information);
        }
        if (!options.commentSet)
            book.values.comment = bookinfo::AuthorComment(found.author);
    }
    if (options.bookNameSet)
        book.values.bookName = options.bookName;
    if (options.fileNameSet)
        book.values.fileName = options.fileName;
    if (options.commentSet)
        book.values.comment = options.comment;
    if (options.preset) {
        book.values.phonePreset = *options.preset;
        if (!options.preset->isEmpty()) {
            book.values.maxJarKb = PhonePreset::Find(*options.preset).maxJarKb;
            book.values.font = PhonePreset::Find(*options.preset).font;
        }
    }
    if (options.maxJarKb)
        book.values.maxJarKb = *options.maxJarKb;
    if (options.readerLanguage)
        book.values.readerLanguage = *options.readerLanguage;
    if (options.font)
        book.values.font = *options.font;
    if (options.fontFile)
        book.values.fontFile = *options.fontFile;
    return book;
}

// Gathering the book writes nothing, but it may wait where a signal does not
// reach (opening a book file that is a FIFO nobody writes) or work for
// seconds without looking (decoding and splitting a large file, loading a
// large book). So it runs on a thread of its own, and a signal ends the wait
// for it at once: false, and the process must then end without waiting for
// the thread or unwinding what it uses. True when the thread ended; `book`
// holds the book unless it was refused (and the user told why).
bool GatherUnlessInterrupted(const MakeOptions& options, std::optional<BookContent>& book) {
    struct Gathering {
        std::mutex mutex;
        std::condition_variable ended;
        bool done = false;
        std::optional<BookContent> book;
    };
    const auto gathering = std::make_shared<Gathering>();
    std::thread worker([gathering, options] {
        std::optional<BookContent> gathered;
        RunCommand([&] { gathered = GatherBook(options); });
        const std::lock_guard lock(gathering->mutex);
        gathering->book = std::move(gathered);
        gathering->done = true;
        gathering->ended.notify_one();
    });
    std::unique_lock lock(gathering->mutex);
    while (!gathering->ended.wait_for(lock, std::chrono::milliseconds(20),
                                      [&] { return gathering->done; })) {
        if (InterruptSignal()) {
            worker.detach();
            return false;
        }
    }
    lock.unlock();
    worker.join();
    book = std::move(gathering->book);
    return true;
}

bool SaveBook(const BookContent& book, const QString& path) {
    BookFileFault error;
    if (!bookfile::Save(path, book, &error)) {
        // A save a signal cut short is told by the signal's own line.
        if (InterruptSignal() == 0)
            AfxMessageBox(bookfilewords::Fault(error));
        return false;
    }
    AfxMessageBox(QCoreApplication::translate("CommandLineMake", "已保存书文件 %1").arg(path),
                  MessageIcon::Information);
    return true;
}

void PrintChapterList(const std::vector<Chapter>& chapters) {
    std::printf(
        "%s\n",
        QCoreApplication::translate("CommandLineMake", "序号\t标题\t字数").toUtf8().constData());
    for (size_t i = 0; i < chapters.size() && !InterruptSignal(); ++i)
        std::printf("%zu\t%s\t%lld\n", i + 1,
                    controlcharacters::Escaped(chapters[i].title).toUtf8().constData(),
                    static_cast<long long>(textlines::CharacterCount(chapters[i].text)));
}

bool Make(const BookContent& content, const MakeOptions& options, const QString& outputDir,
          const MakeProgress& progress) {
    const bool overwrite = options.overwrite;
    CMakeChoices choices;
    choices.archiveTool = options.archiveTool;
    choices.cutChapters = options.cutChapters;
    choices.progress = progress;
    const MakeOutcome outcome = MakeBookInFolder(
        content.values, content.chapters, options.templatePath, outputDir, content.values.maxJarKb,
        [overwrite](const QString& folder, const QStringList& names) {
            if (overwrite)
                return QString();
            return QCoreApplication::translate("CommandLineMake",
                                               "输出文件夹 %1 中的 %2 不是 Vellix 制作的"
                                               "包，没有替换；要替换它们，请加 --overwrite")
                .arg(QDir::toNativeSeparators(folder),
                     names.join(QCoreApplication::translate("CommandLineMake", "、")));
        },
        choices);
    if (outcome.kind != MakeOutcome::Kind::Interrupted)
        RaiseMessage(MakeOutcomeMessage(outcome, AdviceFor::CommandLine));
    return outcome.IsMade();
}

// Writes what the options ask for, in turn; a signal noted before a step
// ends the run there, so nothing is written after it.
bool Run(const BookContent& book, const MakeOptions& options, const QString& outputDir,
         const MakeProgress& progress) {
    const std::vector<Chapter>& chapters = book.chapters;
    // The window makes a book of no chapter (the reader shows its notice);
    // asked for here, that is a mistake in the command, told before
    // anything is written.
    if (options.make && chapters.empty()) {
        AfxMessageBox(
            options.bookPath.isEmpty()
                ? QCoreApplication::translate("CommandLineMake", "没有一章可以制作，没有制作")
                : QCoreApplication::translate("CommandLineMake", "书文件 %1 中没有目录，没有制作")
                      .arg(options.bookPath));
        return false;
    }
    // A split finer than a book file holds: told before anything is
    // written, with the coarser splits that would do.
    if (!options.saveBookPath.isEmpty() && options.split &&
        chapters.size() > size_t(booklimits::kMaxChapters)) {
        AfxMessageBox(
            QCoreApplication::translate("CommandLineMake",
                                        "分章得到 %1 章，超过书最多能容纳的 %2 章，没有保存；"
                                        "可用 --split volumes 只按卷标题分章，或用 --split size "
                                        "--chapter-chars %3 按字数分章")
                .arg(chapters.size())
                .arg(booklimits::kMaxChapters)
                .arg(chaptersplit::ChapterCharsForAtMost(chapters, booklimits::kMaxChapters)));
        return false;
    }
    if (!options.exportPath.isEmpty()) {
        if (InterruptSignal())
            return false;
        textexport::WriteExport(options.exportPath, chapters, options.exportEncoding);
        if (!options.make && !options.listChapters)
            AfxMessageBox(QCoreApplication::translate("CommandLineMake", "已把 %1 章导出到 %2")
                              .arg(chapters.size())
                              .arg(options.exportPath));
    }
    if (InterruptSignal())
        return false;
    if (options.listChapters) {
        PrintChapterList(chapters);
        return true;
    }
    if (!options.saveBookPath.isEmpty() && !SaveBook(book, options.saveBookPath))
        return false;
    if (InterruptSignal())
        return false;
    if (options.renderPage)
        return RenderPage(book, *options.renderPage);
    return !options.make || Make(book, options, outputDir, progress);
}

// The serving program: where it is installed beside vellix-make, or beside
// vellix-make itself in the build folder.
QString ServeProgram() {
    const QString folder = QCoreApplication::applicationDirPath();
    for (const QString& path : {folder + QStringLiteral("/" VELLIX_SERVE_FROM_BIN "/vellix-serve"),
                                folder + QStringLiteral("/vellix-serve")}) {
        if (QFileInfo(path).isExecutable())
            return path;
    }
    return QString();
}

// Serving needs Qt Network, which a make does not load: it is a program of
// its own, run in this process's place (the same process for a signal).
// Returns only when it could not be run, with the exit status.
int ServeInPlace(const QString& folder, const QString& fileName, const QString& listen) {
    const QString program = ServeProgram();
    if (program.isEmpty()) {
        std::fprintf(stderr, "%s\n",
                     QCoreApplication::translate(
                         "CommandLineMake",
                         "无法发送: 找不到发送程序 vellix-serve(应与 vellix-make 一起安装)")
                         .toUtf8()
                         .constData());
        return 1;
    }
    const QByteArray path = QFile::encodeName(program);
    const QByteArray folderArgument = QFile::encodeName(folder);
    const QByteArray fileArgument = QFile::encodeName(fileName);
    const QByteArray listenArgument = listen.toLocal8Bit();
    // It speaks the make's language, whatever the environment says.
    const QByteArray languageArgument =
        "--language=" + language::Name(language::Current()).toLatin1();
    char* const arguments[] = {const_cast<char*>(path.constData()),
                               const_cast<char*>(languageArgument.constData()),
                               const_cast<char*>(folderArgument.constData()),
                               const_cast<char*>(fileArgument.constData()),
                               const_cast<char*>(listenArgument.constData()),
                               nullptr};
    std::fflush(nullptr);
    ::execv(path.constData(), arguments);
    const int error = errno;
    std::fprintf(
        stderr, "%s\n",
        QCoreApplication::translate("CommandLineMake", "无法发送: 无法启动 %1: %2")
            .arg(controlcharacters::Escaped(program), QString::fromLocal8Bit(std::strerror(error)))
            .toUtf8()
            .constData());
    return 1;
}

} // namespace

int RunCommandLineMake(const MakeOptions& options) {
    // A signal ends the make; the private working folder goes with it.
    CInterruptGuard interrupt;
    const QString outputDir =
        QDir(options.outputDir.isEmpty() ? QStringLiteral(".") : options.outputDir).absolutePath();
    CMessageCollector messages;
    std::optional<BookContent> book;
    if (!GatherUnlessInterrupted(options, book)) {
        // What the thread said of its interrupted work is no news: only the
        // signal is told.
        PrintInterrupted(InterruptSignal());
        std::fflush(nullptr);
        ::_exit(128 + InterruptSignal());
    }
    bool made = false;
    if (book) {
        CTerminalProgress progress(stderr, !options.quiet);
        RunCommand([&] { made = Run(*book, options, outputDir, progress.Callback()); });
    }
    if (const int signal = InterruptSignal()) {
        // What was done before the signal is told, then the signal.
        messages.PrintBesidesFileErrors();
        PrintInterrupted(signal);
        return 128 + signal;
    }
    // Quiet: a success says nothing.
    if (!made || !options.quiet)
        messages.Print(made);
    if (made && !options.serve.isEmpty() && !InterruptSignal())
        return ServeInPlace(outputDir, options.serveAll ? QString() : book->values.fileName,
                            options.serve);
    return made ? 0 : 1;
}
