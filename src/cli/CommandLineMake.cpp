#include "CommandLineMake.h"

#include "Book.h"
#include "BookFile.h"
#include "BookState.h"
#include "ChapterFile.h"
#include "ChapterInput.h"
#include "File.h"
#include "FileErrorReport.h"
#include "Messages.h"
#include "PackageMaker.h"
#include "TextExport.h"
#include "TextLines.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

class CChapterTitles : public CTitleSource {
public:
    explicit CChapterTitles(const std::vector<Chapter>& chapters) : m_chapters(chapters) {}
    QString GetTitle(int chapter) const override { return m_chapters.at(chapter).title; }

private:
    const std::vector<Chapter>& m_chapters;
};

// --template, else ./ebook.jar, else the template installed with the program.
QString FindTemplate(const QString& given) {
    if (!given.isEmpty())
        return given;
    const QString local = QStringLiteral("ebook.jar");
    if (QFileInfo::exists(local))
        return local;
    const QString programDir = QCoreApplication::applicationDirPath();
    for (const QString& candidate : {programDir + QStringLiteral("/ebook.jar"),
                                     programDir + QStringLiteral("/../share/vellix/ebook.jar")}) {
        if (QFileInfo::exists(candidate))
            return QDir::cleanPath(candidate);
    }
    return local;
}

// Copies through the file layer, so that an unreadable file is described the
// way the make describes its own file errors.
void CopyFile(const QString& from, const QString& to) {
    CFile source(from, CFile::modeRead | CFile::shareDenyWrite);
    CFile target(to, CFile::modeCreate | CFile::modeWrite);
    source.CopyTo(target);
    target.Close();
}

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
    // A private working folder beside the output, so the finished files move
    // into place with a rename and no chapter file of the user's is touched.
    QTemporaryDir work(outputDir + QStringLiteral("/.vellix-make-XXXXXX"));
    if (!work.isValid()) {
        AfxMessageBox(
            QStringLiteral("无法在 %1 中建立工作目录: %2").arg(outputDir, work.errorString()));
        return false;
    }
    CopyFile(FindTemplate(options.templatePath), work.filePath(QStringLiteral("ebook.jar")));

    const QString previousDir = QDir::currentPath();
    QDir::setCurrent(work.path());
    struct RestoreDir {
        QString dir;
        ~RestoreDir() { QDir::setCurrent(dir); }
    } restore{previousDir};

    CBookState book;
    book.m_strBookName = content.values.bookName;
    book.m_strFileName = content.values.fileName;
    book.m_strComment = content.values.comment;
    for (const Chapter& chapter : content.chapters)
        chapterfile::Write(book.m_nChapterCount++, chapter.text);
    if (!MakePackage(book, CChapterTitles(content.chapters)))
        return false;

    for (const QString& extension : {QStringLiteral(".jar"), QStringLiteral(".jad")}) {
        const QString name = book.m_strFileName + extension;
        CFile::Replace(work.filePath(name), outputDir + QLatin1Char('/') + name);
    }
    return true;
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
    const QString outputDir =
        QDir(options.outputDir.isEmpty() ? QStringLiteral(".") : options.outputDir).absolutePath();
    CMessageCollector messages;
    bool made = false;
    RunCommand([&] { made = Run(options, outputDir); });
    messages.Print(made);
    return made ? 0 : 1;
}
