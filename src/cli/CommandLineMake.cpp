#include "CommandLineMake.h"

#include "Book.h"
#include "BookFile.h"
#include "BookState.h"
#include "ChapterInput.h"
#include "FileErrorReport.h"
#include "Interrupt.h"
#include "Messages.h"
#include "TextExport.h"
#include "TextLines.h"
#include "VolumeMake.h"

#include <QDir>

#include <cstdio>
#include <vector>

namespace {

// Returns the messages' stream choice: the make's success text goes to
// stdout, every other message to stderr.
class CMessageCollector {
public:
    CMessageCollector()
        : m_previous(SetMessageHandler([this](const UserMessage& m) { m_texts << m.text; })) {}
    ~CMessageCollector() { SetMessageHandler(std::move(m_previous)); }
    void Print(bool success) const {
        for (const QString& text : m_texts)
            std::fprintf(success ? stdout : stderr, "%s\n", text.toUtf8().constData());
    }

private:
    QStringList m_texts;
    MessageHandler m_previous;
};

// The book the options describe: a book file, or the chapters of the text
// files; the names given on the command line take the place of the book's.
std::optional<BookContent> GatherBook(const MakeOptions& options) {
    BookContent book;
    if (!options.bookPath.isEmpty()) {
        QString error;
        auto loaded = bookfile::Load(options.bookPath, &error);
        if (!loaded) {
            AfxMessageBox(error);
            return std::nullopt;
        }
        book = std::move(*loaded);
    }
    if (!ReadChapterInput(options, book.chapters))
        return std::nullopt;
    if (options.bookNameSet)
        book.values.bookName = options.bookName;
    if (options.fileNameSet)
        book.values.fileName = options.fileName;
    if (options.commentSet)
        book.values.comment = options.comment;
    if (options.maxJarKb)
        book.values.maxJarKb = *options.maxJarKb;
    return book;
}

bool SaveBook(const BookContent& book, const QString& path) {
    QString error;
    if (!bookfile::Save(path, book, &error)) {
        AfxMessageBox(error);
        return false;
    }
    AfxMessageBox(QStringLiteral("已保存书文件 %1").arg(path), MessageIcon::Information);
    return true;
}

void PrintChapterList(const std::vector<Chapter>& chapters) {
    std::printf("序号\t标题\t字数\n");
    for (size_t i = 0; i < chapters.size(); ++i)
        std::printf("%zu\t%s\t%lld\n", i + 1, chapters[i].title.toUtf8().constData(),
                    static_cast<long long>(textlines::CharacterCount(chapters[i].text)));
}

bool Make(const BookContent& content, const MakeOptions& options, const QString& outputDir) {
    CBookState values;
    values.m_strBookName = content.values.bookName;
    values.m_strFileName = content.values.fileName;
    values.m_strComment = content.values.comment;
    CMakeChoices choices;
    choices.archiveTool = options.archiveTool;
    choices.volumeAdvice = QStringLiteral("请用 --max-jar-kb N 设置每个包不超过 N KB");
    choices.builtinAdvice =
        QStringLiteral("没有 JDK 时可以用 --archive-tool builtin 改用内置的打包程序(不需要 Java)");
    return MakeBookInFolder(values, content.chapters, options.templatePath, outputDir,
                            content.values.maxJarKb, choices);
}

bool Run(const MakeOptions& options, const QString& outputDir) {
    const auto book = GatherBook(options);
    if (!book)
        return false;
    const std::vector<Chapter>& chapters = book->chapters;
    if (!options.exportPath.isEmpty()) {
        textexport::WriteExport(options.exportPath, chapters, options.exportEncoding);
        if (!options.make && !options.listChapters)
            AfxMessageBox(
                QStringLiteral("已把 %1 章导出到 %2").arg(chapters.size()).arg(options.exportPath));
    }
    if (options.listChapters) {
        PrintChapterList(chapters);
        return true;
    }
    if (!options.saveBookPath.isEmpty() && !SaveBook(*book, options.saveBookPath))
        return false;
    return !options.make || Make(*book, options, outputDir);
}

} // namespace

int RunCommandLineMake(const MakeOptions& options) {
    // A signal ends the make; the private working folder goes with it.
    CInterruptGuard interrupt;
    const QString outputDir =
        QDir(options.outputDir.isEmpty() ? QStringLiteral(".") : options.outputDir).absolutePath();
    CMessageCollector messages;
    bool made = false;
    RunCommand([&] { made = Run(options, outputDir); });
    if (const int signal = InterruptSignal())
        return 128 + signal;
    messages.Print(made);
    return made ? 0 : 1;
}
