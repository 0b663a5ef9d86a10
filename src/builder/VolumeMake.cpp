#include "VolumeMake.h"

#include "BookLimits.h"
#include "BookValues.h"
#include "ChapterFile.h"
#include "FolderMake.h"
#include "HeldMessages.h"
#include "IndexFile.h"
#include "Interrupt.h"
#include "Leftovers.h"
#include "MakeRefused.h"
#include "Messages.h"
#include "PackageTexts.h"
#include "TemplateLocation.h"
#include "VolumePlan.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>

namespace {

constexpr qint64 kBytesPerKb = 1024;
// Many phones refuse to install a larger archive.
constexpr qint64 kWarnBytes = 300 * kBytesPerKb;

QString SizeText(qint64 bytes) {
    return QStringLiteral("%1 KB").arg(double(bytes) / kBytesPerKb, 0, 'f', 1);
}

QString SizeLine(qint64 bytes) {
    return QCoreApplication::translate("VolumeMake", "\n包的大小: ") + SizeText(bytes);
}

// The packages of this file name an earlier make left that this one did not
// replace (it made more volumes, or one package where there are volumes now):
// named so that a stale one does not go onto the phone. Nothing is removed:
// they are the user's files.
QString EarlierPackages(const QString& outputDir, const QString& fileName, int volumes) {
    const QRegularExpression volume(
        QStringLiteral("^%1_([1-9][0-9]{0,5})\\.jar$").arg(QRegularExpression::escape(fileName)));
    std::vector<std::pair<int, QString>> left;
    const QString whole = fileName + QStringLiteral(".jar");
    for (const QString& name : QDir(outputDir).entryList({QStringLiteral("*.jar")}, QDir::Files)) {
        if (name == whole) {
            if (volumes > 1)
                left.emplace_back(0, name);
        } else if (const QRegularExpressionMatch match = volume.match(name); match.hasMatch()) {
            if (const int number = match.captured(1).toInt(); volumes == 1 || number > volumes)
                left.emplace_back(number, name);
        }
    }
    if (left.empty())
        return QString();
    std::sort(left.begin(), left.end());
    QStringList names;
    for (const auto& [number, name] : left)
        names << name;
    return QCoreApplication::translate("VolumeMake",
                                       "\n输出文件夹中还有以前制作的 %1，不属于这次制作的书")
        .arg(names.join(QCoreApplication::translate("VolumeMake", "、")));
}

// A book whose table of contents the reader cannot hold in one package is
// refused as the make refuses it, adding how many volumes it needs and how
// to ask for them.
bool IndexFitsOnePackage(const BookValues& values, const std::vector<Chapter>& chapters,
                         const QString& volumeAdvice) {
    const int volumes = volumeplan::VolumesForIndex(values.bookName, values.comment, chapters);
    if (volumes == 1)
        return true;
    std::vector<QString> titles;
    titles.reserve(chapters.size() + 1);
    for (const Chapter& chapter : chapters)
        titles.push_back(chapter.title);
    titles.push_back(packagetexts::kNoticeTitle);
    try {
        CIndexFile::CheckLimits(values.bookName, titles, values.comment);
    } catch (const MakeRefused& refused) {
        QString message = refused.message;
        if (volumes > 1)
            message += QCoreApplication::translate("VolumeMake",
                                                   "\n也可以分卷: 这本书至少要分成%1个包，%2")
                           .arg(volumes)
                           .arg(volumeAdvice);
        AfxMessageBox(message);
        return false;
    }
    return true;
}

bool MakeWhole(const BookValues& values, const std::vector<Chapter>& chapters,
               const QString& templatePath, const QString& outputDir, const ReplaceConsent& replace,
               const CMakeChoices& choices) {
    if (!IndexFitsOnePackage(values, chapters, choices.volumeAdvice))
        return false;
    CHeldMessages hold;
    if (!MakePackageInFolder(values, chapters, templatePath, outputDir, replace, 1, choices)) {
        hold.Release();
        return false;
    }
    const qint64 size =
        QFileInfo(outputDir + QLatin1Char('/') + values.fileName + QStringLiteral(".jar")).size();
    QString added = SizeLine(size);
    if (size > kWarnBytes)
        added += QCoreApplication::translate("VolumeMake", "\n部分手机无法安装大于300KB的程序，") +
                 choices.sizeAdvice;
    hold.Release(added + EarlierPackages(outputDir, values.fileName, 1));
    return true;
}

// A chapter's title as the list shows it; one without a title by its number.
QString ChapterTitle(const std::vector<Chapter>& chapters, int index) {
    const QString& title = chapters.at(index).title;
    return title.trimmed().isEmpty() ? QStringLiteral("第%1章").arg(index + 1) : title;
}

QString ChapterName(const std::vector<Chapter>& chapters, int index) {
    return QCoreApplication::translate("VolumeMake", "第%1章(%2)")
        .arg(QString::number(index + 1), chapters.at(index).title);
}

class CVolumeMake {
public:
    CVolumeMake(const BookValues& values, const std::vector<Chapter>& chapters,
                const QString& templateFile, const QString& outputDir, int maxJarKb,
                const ReplaceConsent& replace, const CMakeChoices& choices)
        : m_values(values), m_chapters(chapters), m_strTemplate(templateFile),
          m_strOutputDir(outputDir), m_nMaxJarKb(maxJarKb), m_replace(replace), m_choices(choices),
          m_staging(outputDir + QStringLiteral("/.vellix-volumes-XXXXXX")),
          m_stagingLock(m_staging.path(), leftovers::CLock::Children::Inherit) {}

    bool Run();

private:
    qint64 LimitBytes() const { return m_nMaxJarKb * kBytesPerKb; }
    QString FileName(int volume) const {
        return m_plan.size() == 1
                   ? m_values.fileName
                   : QStringLiteral("%1_%2").arg(m_values.fileName, QString::number(volume + 1));
    }
    QString StagedJar(int volume) const {
        return m_staging.filePath(FileName(volume) + QStringLiteral(".jar"));
    }
    bool MakeVolume(int volume);
    // Tells why the make ends; a volume's held success text goes unsaid.
    bool Refuse(const QString& why);
    // Moves the whole set into the output folder and says what was made.
    bool Finish();

    const BookValues& m_values;
    const std::vector<Chapter>& m_chapters;
    QString m_strTemplate;
    QString m_strOutputDir;
    int m_nMaxJarKb;
    ReplaceConsent m_replace;
    const CMakeChoices& m_choices;
    QTemporaryDir m_staging;
    // Keeps a later run from taking the folder for a leftover.
    leftovers::CLock m_stagingLock;
    std::vector<volumeplan::Volume> m_plan;
    CHeldMessages m_hold;
};

bool CVolumeMake::Refuse(const QString& why) {
    m_hold.Clear();
    m_hold.Release();
    AfxMessageBox(why);
    return false;
}

bool CVolumeMake::MakeVolume(int volume) {
    const volumeplan::Volume& part = m_plan[volume];
    BookValues values = m_values;
    values.bookName = m_plan.size() == 1 ? m_values.bookName
                                         : packagetexts::VolumeName(m_values.bookName, volume + 1,
                                                                    int(m_plan.size()));
    values.fileName = FileName(volume);
    const std::vector<Chapter> chapters(m_chapters.begin() + part.first,
                                        m_chapters.begin() + part.first + part.count);
    m_hold.Clear();
    CMakeChoices choices = m_choices;
    if (m_choices.progress) {
        // The package's make knows only its own entries.
        choices.progress = [this, volume](MakeStep step) {
            step.volume = volume;
            step.volumes = int(m_plan.size());
            m_choices.progress(step);
        };
    }
    return MakePackageInFolder(values, chapters, m_strTemplate, m_staging.path(), {},
                               part.first + 1, choices);
}

bool CVolumeMake::Run() {
    if (!m_staging.isValid()) {
        return Refuse(QCoreApplication::translate("VolumeMake", "无法在 %1 中建立工作目录: %2")
                          .arg(QDir::toNativeSeparators(m_strOutputDir), m_staging.errorString()));
    }
    // Checked before any volume is made.
    for (size_t i = 0; i < m_chapters.size(); ++i) {
        if (const QString why = CIndexFile::TitleRefusal(m_chapters[i].title, qint64(i) + 1);
            !why.isEmpty())
            return Refuse(why);
        const QString& text = m_chapters[i].text;
        if (chapterfile::WithinBound(text, chapterfile::kMaxChapterBytes))
            continue;
        const qint64 bytes = chapterfile::Encode(text).size();
        if (bytes > chapterfile::kMaxChapterBytes) {
            return Refuse(QCoreApplication::translate(
                              "VolumeMake", "您在%1文章字数太多(共%2 byte,>200kb),请缩短字数再制作")
                              .arg(ChapterName(m_chapters, int(i)), QString::number(bytes)));
        }
    }
    const volumeplan::Costs costs =
        volumeplan::BookCosts(m_values.bookName, m_values.comment, m_chapters,
                              QFileInfo(m_strTemplate).size(), m_choices.archiveTool);
    std::map<int, int> caps;
    std::vector<volumeplan::Volume> made; // what the staged archives hold
    for (;;) {
        const volumeplan::Plan plan = volumeplan::MakePlan(costs, LimitBytes(), caps);
        if (plan.noRoom) {
            return Refuse(
                QCoreApplication::translate(
                    "VolumeMake", "每个包不超过%1 KB时放不下阅读器模板和目录(约需%2)，请放宽上限")
                    .arg(m_nMaxJarKb)
                    .arg(SizeText(costs.volume)));
        }
        if (plan.unfitChapter >= 0 && plan.unfitIndex) {
            return Refuse(QCoreApplication::translate(
                              "VolumeMake",
                              "%1的标题和书名、注释一起，单独做成一个包也超过阅读器目录的"
                              "内存上限%2 byte，请缩短标题或注释再制作")
                              .arg(ChapterName(m_chapters, plan.unfitChapter))
                              .arg(booklimits::kIndexHeapBytes));
        }
        if (plan.unfitChapter >= 0) {
            return Refuse(
                QCoreApplication::translate(
                    "VolumeMake", "%1单独做成一个包也超过每个包的上限%2 KB，请缩短或拆分这一章，"
                                  "或放宽上限")
                    .arg(ChapterName(m_chapters, plan.unfitChapter), QString::number(m_nMaxJarKb)));
        }
        // A volume is made again only when its chapters or its name changed.
        if (plan.volumes.size() != made.size())
            made.clear();
        m_plan = plan.volumes;
        made.resize(m_plan.size(), {-1, -1});
        for (size_t v = 0; v < m_plan.size(); ++v) {
            if (made[v] == m_plan[v])
                continue;
            if (!MakeVolume(int(v))) {
                m_hold.Release();
                return false;
            }
            made[v] = m_plan[v];
        }
        bool over = false;
        for (size_t v = 0; v < m_plan.size(); ++v) {
            const volumeplan::Volume& part = m_plan[v];
            const qint64 size = QFileInfo(StagedJar(int(v))).size();
            if (size <= LimitBytes())
                continue;
            over = true;
            if (part.count == 0) {
                return Refuse(QCoreApplication::translate(
                                  "VolumeMake",
                                  "每个包不超过%1 KB时放不下阅读器模板和目录(已有%2)，"
                                  "请放宽上限")
                                  .arg(m_nMaxJarKb)
                                  .arg(SizeText(size)));
            }
            caps[part.first] = volumeplan::CapForOver(costs, part, size - LimitBytes());
        }
        if (!over)
            break;
    }
    // A signal while the archives were measured places none of them.
    ThrowIfInterrupted();
    return Finish();
}

bool CVolumeMake::Finish() {
    QStringList details;
    QStringList names;
    std::vector<COutputFolder::Placement> files;
    qint64 total = 0;
    for (size_t v = 0; v < m_plan.size(); ++v) {
        const volumeplan::Volume& part = m_plan[v];
        const QString name = FileName(int(v));
        for (const QString& extension : {QStringLiteral(".jar"), QStringLiteral(".jad")}) {
            names << name + extension;
            files.push_back({m_staging.filePath(name + extension), name + extension});
        }
        const qint64 size = QFileInfo(StagedJar(int(v))).size();
        total += size;
        // Titles, not positions: a reader looks for the chapter by the
        // title the book shows.
        const QString first = ChapterTitle(m_chapters, part.first);
        const QString range =
            part.count == 1
                ? first
                : QCoreApplication::translate("VolumeMake", "%1 至 %2")
                      .arg(first, ChapterTitle(m_chapters, part.first + part.count - 1));
        details << QStringLiteral("%1.jar (%2): %3").arg(name, SizeText(size), range);
    }
    QString earlier;
    CInterruptGuard guard;
    try {
        // Every volume takes its place under the folder's lock, together:
        // another make into this folder places its whole set before or after.
        const COutputFolder output(m_strOutputDir);
        output.CheckReplace(names, m_replace);
        // A stop until now (the question's time too) places nothing.
        ThrowIfInterrupted();
        output.Install(files);
        earlier = EarlierPackages(m_strOutputDir, m_values.fileName, int(m_plan.size()));
    } catch (const MakeRefused& refused) {
        return Refuse(refused.message);
    } catch (const MakeInterrupted&) {
        m_hold.Clear();
        m_hold.Release();
        guard.PassOn();
        return false;
    }
    m_hold.Clear();
    m_hold.Release();
    QString text = QCoreApplication::translate("VolumeMake", "恭喜您制作了:%1(%2)")
                       .arg(m_values.bookName, m_values.fileName);
    const QString folder = QCoreApplication::translate("VolumeMake", "\n输出文件夹: ") +
                           QDir::toNativeSeparators(m_strOutputDir);
    if (m_plan.size() == 1) {
        AfxMessageBox(text + folder + SizeLine(total) + earlier);
        return true;
    }
    // One short box however many volumes: the list goes into its details.
    UserMessage message;
    message.caption = ApplicationCaption();
    message.text = text +
                   QCoreApplication::translate("VolumeMake", "，分成%1个包，每个不超过%2 KB")
                       .arg(m_plan.size())
                       .arg(m_nMaxJarKb) +
                   folder +
                   QCoreApplication::translate("VolumeMake", "\n共%1个包，总大小 %2")
                       .arg(m_plan.size())
                       .arg(SizeText(total)) +
                   earlier;
    message.details = details.join(QLatin1Char('\n'));
    message.folder = m_strOutputDir;
    RaiseMessage(message);
    return true;
}

} // namespace

bool MakeBookInFolder(const BookValues& values, const std::vector<Chapter>& chapters,
                      const QString& templatePath, const QString& outputDir, int maxJarKb,
                      const ReplaceConsent& replace, const CMakeChoices& choices) {
    // Without names there are no volume names to make: the make itself
    // refuses the book as it does without a limit.
    if (values.bookName.isEmpty() || values.fileName.isEmpty())
        return MakePackageInFolder(values, chapters, templatePath, outputDir, replace, 1, choices);
    if (maxJarKb <= 0)
        return MakeWhole(values, chapters, templatePath, outputDir, replace, choices);
    const QString templateFile = templatePath.isEmpty() ? templatelocation::Find() : templatePath;
    if (templateFile.isEmpty())
        return false;
    leftovers::RemoveMakeLeftovers(outputDir);
    try {
        return CVolumeMake(values, chapters, templateFile, outputDir, maxJarKb, replace, choices)
            .Run();
    } catch (const MakeInterrupted&) {
        // The staging folder went with the make; the caller looks at the
        // signal.
        return false;
    }
}
