#include "FolderMake.h"

#include "BookValues.h"
#include "ChapterFile.h"
#include "ChapterTexts.h"
#include "CodePage.h"
#include "File.h"
#include "HeldMessages.h"
#include "Leftovers.h"
#include "Messages.h"
#include "PackageMaker.h"
#include "TemplateLocation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

class CChapterTitles : public CTitleSource {
public:
    explicit CChapterTitles(const std::vector<Chapter>& chapters) : m_chapters(chapters) {}
    QString GetTitle(int chapter) const override { return m_chapters.at(chapter).title; }

private:
    const std::vector<Chapter>& m_chapters;
};

// The chapters' texts as the book holds them, each in its stored line
// breaks when the make comes to it.
class CChapterList : public CChapterTexts {
public:
    explicit CChapterList(const std::vector<Chapter>& chapters) : m_chapters(chapters) {}

    QString Text(int chapter) override {
        chapterfile::WithCrLf(m_chapters.at(chapter).text, m_text);
        // Only a text near the limit has to be measured.
        constexpr qint64 kLimit = chapterfile::kMaxChapterBytes;
        if (!chapterfile::WithinBound(m_text, kLimit)) {
            const qint64 stored = codepage::AnsiLength(m_text);
            if (stored > kLimit)
                RefuseLongChapter(chapter, stored);
        }
        return m_text;
    }

private:
    const std::vector<Chapter>& m_chapters;
    QString m_text;
};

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

bool MakePackageInFolder(const BookValues& values, const std::vector<Chapter>& chapters,
                         const QString& templatePath, const QString& outputDir,
                         const ReplaceConsent& replace, int firstChapterNumber,
                         const CMakeChoices& choices) {
    const QString templateFile = templatePath.isEmpty() ? templatelocation::Find() : templatePath;
    if (templateFile.isEmpty())
        return false;
    leftovers::RemoveMakeLeftovers(outputDir);
    // Beside the output, so the finished files move into place with a rename.
    QTemporaryDir work(outputDir + QStringLiteral("/.vellix-make-XXXXXX"));
    if (!work.isValid()) {
        AfxMessageBox(QCoreApplication::translate("FolderMake", "无法在 %1 中建立工作目录: %2")
                          .arg(QDir::toNativeSeparators(leftovers::UserFolder(outputDir)),
                               work.errorString()));
        return false;
    }
    // Held by the archive tool too, so that no later run takes the folder
    // for a leftover while the tool still works in it.
    const leftovers::CLock lock(work.path(), leftovers::CLock::Children::Inherit);
    CChapterList texts(chapters);
    CPackagePlace place;
    place.templatePath = QFileInfo(templateFile).absoluteFilePath();
    place.outputDir = outputDir;
    place.texts = &texts;
    place.replace = replace;
    place.firstChapterNumber = firstChapterNumber;
    place.choices = choices;

    CHeldMessages messages;
    bool made = false;
    {
        CFolderVisit visit(work.path());
        // A file error leaves with the messages held so far: they are passed
        // on first.
        struct ReleaseOnError {
            CHeldMessages& held;
            bool& made;
            ~ReleaseOnError() {
                if (!made)
                    held.Release(QString());
            }
        } release{messages, made};
        made =
            MakePackage(values, static_cast<int>(chapters.size()), CChapterTitles(chapters), place);
    }
    if (made)
        messages.Release(QCoreApplication::translate("FolderMake", "\n输出文件夹: ") +
                         QDir::toNativeSeparators(outputDir));
    return made;
}
