#include "CommandLineMake.h"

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
    explicit CChapterTitles(const std::vector<TextChapter>& chapters) : m_chapters(chapters) {}
    QString GetTitle(int chapter) const override { return m_chapters.at(chapter).title; }

private:
    const std::vector<TextChapter>& m_chapters;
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

void PrintChapterList(const std::vector<TextChapter>& chapters) {
    std::printf("序号\t标题\t字数\n");
    for (size_t i = 0; i < chapters.size(); ++i)
        std::printf("%zu\t%s\t%lld\n", i + 1, chapters[i].title.toUtf8().constData(),
                    static_cast<long long>(textlines::CharacterCount(chapters[i].text)));
}

bool Make(const MakeOptions& options, const std::vector<TextChapter>& chapters,
          const QString& outputDir) {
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
    book.m_strBookName = options.bookName;
    book.m_strFileName = options.fileName;
    book.m_strComment = options.comment;
    for (const TextChapter& chapter : chapters)
        chapterfile::Write(book.m_nChapterCount++, chapter.text);
    if (!MakePackage(book, CChapterTitles(chapters)))
        return false;

    for (const QString& extension : {QStringLiteral(".jar"), QStringLiteral(".jad")}) {
        const QString name = options.fileName + extension;
        CFile::Replace(work.filePath(name), outputDir + QLatin1Char('/') + name);
    }
    return true;
}

bool Run(const MakeOptions& options, const QString& outputDir) {
    std::vector<TextChapter> chapters;
    if (!ReadChapterInput(options, chapters))
        return false;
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
    return !options.make || Make(options, chapters, outputDir);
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
