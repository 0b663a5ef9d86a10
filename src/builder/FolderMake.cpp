#include "FolderMake.h"

#include "BookValues.h"
#include "ChapterFile.h"
#include "ChapterTexts.h"
#include "CodePage.h"
#include "File.h"
#include "Leftovers.h"
#include "MakeRefused.h"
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

MakeOutcome MakePackageInFolder(const BookValues& values, const std::vector<Chapter>& chapters,
                                const QString& templatePath, const QString& outputDir,
                                const ReplaceConsent& replace, int firstChapterNumber,
                                const CMakeChoices& choices) {
    QString templateFile;
    try {
        templateFile = templatelocation::Resolve(templatePath);
    } catch (const MakeRefused& refused) {
        return refused.outcome;
    }
    leftovers::RemoveMakeLeftovers(outputDir);
    // Beside the output, so the finished files move into place with a rename.
    QTemporaryDir work(outputDir + QStringLiteral("/.vellix-make-XXXXXX"));
    if (!work.isValid()) {
        return Refusal(MakeOutcome::Kind::WorkFolderFailed,
                       [&](MakeOutcome& o) {
                           o.folder = leftovers::UserFolder(outputDir);
                           o.detail = work.errorString();
                       })
            .outcome;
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
    MakeOutcome outcome;
    {
        CFolderVisit visit(work.path());
        outcome =
            MakePackage(values, static_cast<int>(chapters.size()), CChapterTitles(chapters), place);
    }
    if (outcome.IsMade())
        outcome.folder = outputDir;
    return outcome;
}
