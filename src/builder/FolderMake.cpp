#include "FolderMake.h"

#include "BookState.h"
#include "ChapterFile.h"
#include "File.h"
#include "HeldMessages.h"
#include "Messages.h"
#include "PackageMaker.h"
#include "TemplateLocation.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

class CChapterTitles : public CTitleSource {
public:
    explicit CChapterTitles(const std::vector<Chapter>& chapters) : m_chapters(chapters) {}
    QString GetTitle(int chapter) const override { return m_chapters.at(chapter).title; }

private:
    const std::vector<Chapter>& m_chapters;
};

// Copies through the file layer, so that an unreadable file is described the
// way the make describes its own file errors.
void CopyFile(const QString& from, const QString& to) {
    CFile source(from, CFile::modeRead | CFile::shareDenyWrite);
    CFile target(to, CFile::modeCreate | CFile::modeWrite);
    source.CopyTo(target);
    target.Close();
}

// Runs in the working folder it is given and returns to the folder before.
class CFolderVisit {
public:
    explicit CFolderVisit(const QString& folder) : m_strPrevious(QDir::currentPath()) {
        QDir::setCurrent(folder);
    }
    ~CFolderVisit() { QDir::setCurrent(m_strPrevious); }
    CFolderVisit(const CFolderVisit&) = delete;
    CFolderVisit& operator=(const CFolderVisit&) = delete;

private:
    QString m_strPrevious;
};

} // namespace

bool MakePackageInFolder(const CBookState& values, const std::vector<Chapter>& chapters,
                         const QString& templatePath, const QString& outputDir) {
    const QString templateFile = templatePath.isEmpty() ? templatelocation::Find() : templatePath;
    if (templateFile.isEmpty())
        return false;
    // Beside the output, so the finished files move into place with a rename.
    QTemporaryDir work(outputDir + QStringLiteral("/.vellix-make-XXXXXX"));
    if (!work.isValid()) {
        AfxMessageBox(QStringLiteral("无法在 %1 中建立工作目录: %2")
                          .arg(QDir::toNativeSeparators(outputDir), work.errorString()));
        return false;
    }
    CopyFile(templateFile, work.filePath(QStringLiteral("ebook.jar")));

    CBookState book;
    book.m_strBookName = values.m_strBookName;
    book.m_strFileName = values.m_strFileName;
    book.m_strComment = values.m_strComment;
    CHeldMessages messages;
    bool made = false;
    {
        CFolderVisit visit(work.path());
        for (const Chapter& chapter : chapters)
            chapterfile::Write(book.m_nChapterCount++, chapter.text);
        made = MakePackage(book, CChapterTitles(chapters));
    }
    if (!made) {
        messages.Release(QString());
        return false;
    }
    for (const QString& extension : {QStringLiteral(".jar"), QStringLiteral(".jad")}) {
        const QString name = book.m_strFileName + extension;
        CFile::Replace(work.filePath(name), outputDir + QLatin1Char('/') + name);
    }
    messages.Release(QStringLiteral("\n输出文件夹: ") + QDir::toNativeSeparators(outputDir));
    return true;
}
