#include "VolumeMake.h"

#include "BookLimits.h"
#include "BookValues.h"
#include "ChapterCut.h"
#include "ChapterFile.h"
#include "FolderMake.h"
#include "FontEntry.h"
#include "IndexFile.h"
#include "Interrupt.h"
#include "Leftovers.h"
#include "MakeRefused.h"
#include "PackageTexts.h"
#include "TemplateLocation.h"
#include "VolumePlan.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <optional>
#include <set>

namespace {

using Kind = MakeOutcome::Kind;

constexpr qint64 kBytesPerKb = 1024;
// Many phones refuse to install a larger archive.
constexpr qint64 kWarnBytes = 300 * kBytesPerKb;

// The packages of this file name an earlier make left that this one did not
// replace (it made more volumes, or one package where there are volumes now):
// named so that a stale one does not go onto the phone. Nothing is removed:
// they are the user's files.
QStringList EarlierPackages(const QString& outputDir, const QString& fileName, int volumes) {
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
    std::sort(left.begin(), left.end());
    QStringList names;
    for (const auto& [number, name] : left)
        names << name;
    return names;
}

// A book whose table of contents the reader cannot hold in one package is
// refused as the make refuses it, with how many volumes it needs.
void RefuseIndexBeyondOnePackage(const BookValues& values, const std::vector<Chapter>& chapters) {
    const int volumes = volumeplan::VolumesForIndex(values.bookName, values.comment, chapters);
    if (volumes == 1)
        return;
    std::vector<QString> titles;
    titles.reserve(chapters.size() + 1);
    for (const Chapter& chapter : chapters)
        titles.push_back(chapter.title);
    titles.push_back(packagetexts::kNoticeTitle);
    try {
        CIndexFile::CheckLimits(values.bookName, titles, values.comment, values.readerLanguage);
    } catch (MakeRefused& refused) {
        refused.outcome.volumesNeeded = volumes;
        throw;
    }
}

MakeOutcome MakeWhole(const BookValues& values, const std::vector<Chapter>& chapters,
                      const QString& templatePath, const QString& outputDir,
                      const ReplaceConsent& replace, const CMakeChoices& choices) {
    try {
        RefuseIndexBeyondOnePackage(values, chapters);
    } catch (const MakeRefused& refused) {
        return refused.outcome;
    }
    MakeOutcome outcome =
        MakePackageInFolder(values, chapters, templatePath, outputDir, replace, 1, choices);
    if (outcome.IsMade()) {
        MakeOutcome::Package package;
        package.fileName = values.fileName;
        package.size =
            QFileInfo(outputDir + QLatin1Char('/') + values.fileName + QStringLiteral(".jar"))
                .size();
        outcome.packages.push_back(package);
        outcome.overPhoneSize = package.size > kWarnBytes;
        outcome.earlier = EarlierPackages(outputDir, values.fileName, 1);
    }
    return outcome;
}

// Whether a chapter's stored form is over the reader's limit; its size then.
std::optional<qint64> OverChapterLimit(const QString& text) {
    if (chapterfile::WithinBound(text, chapterfile::kMaxChapterBytes))
        return std::nullopt;
    const qint64 bytes = chapterfile::Encode(text).size();
    return bytes > chapterfile::kMaxChapterBytes ? std::optional<qint64>(bytes) : std::nullopt;
}

class CVolumeMake {
public:
    CVolumeMake(const BookValues& values, const std::vector<Chapter>& chapters,
                const QString& templateFile, const QString& outputDir, int maxJarKb,
                const ReplaceConsent& replace, const CMakeChoices& choices)
        : m_values(values), m_book(chapters), m_strTemplate(templateFile),
          m_strOutputDir(outputDir), m_nMaxJarKb(maxJarKb), m_replace(replace), m_choices(choices),
          m_staging(outputDir + QStringLiteral("/.vellix-volumes-XXXXXX")),
          m_stagingLock(m_staging.path(), leftovers::CLock::Children::Inherit) {}

    // Raises MakeRefused, MakeInterrupted.
    MakeOutcome Run();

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
    // Refuses what no volume can hold, before any is made.
    void CheckChapters() const;
    // The chapters the packages hold: the book's, each too large for a
    // package alone cut into parts (or, without cutting, the make refused
    // naming every such chapter). Fills m_chapters, m_numbers and m_costs.
    void PackChapters(MakeOutcome& made);
    // With a carried font: what the font entry adds to every volume, and
    // what a glyph adds (counted once a volume).
    void AddFontCosts(volumeplan::Costs& costs) const;
    // The characters a chapter's entry carries glyphs for, ascending.
    std::vector<char32_t> Carried(const QString& text) const;
    // What a chapter's glyphs add to a volume of it alone.
    qint64 GlyphCost(const volumeplan::Costs& costs, const QString& text) const;
    void MakeVolume(int volume);
    // Moves the whole set into the output folder.
    void Finish(MakeOutcome& made);
    // A refusal naming packed chapter `index` by its number in the book.
    MakeRefused Refused(Kind kind, qint64 index) const;

    const BookValues& m_values;
    const std::vector<Chapter>& m_book;
    QString m_strTemplate;
    QString m_strOutputDir;
    int m_nMaxJarKb;
    ReplaceConsent m_replace;
    const CMakeChoices& m_choices;
    QTemporaryDir m_staging;
    // Keeps a later run from taking the folder for a leftover.
    leftovers::CLock m_stagingLock;
    // What the packages hold, and each one's number in the book's list.
    std::vector<Chapter> m_chapters;
    std::vector<int> m_numbers;
    volumeplan::Costs m_costs;
    std::vector<volumeplan::Volume> m_plan;
    // What each staged volume's make noted about characters.
    std::vector<MakeOutcome> m_noted;
};

MakeRefused CVolumeMake::Refused(Kind kind, qint64 index) const {
    return Refusal(kind, [&](MakeOutcome& o) {
        o.chapter = m_numbers[size_t(index)];
        o.title = m_chapters[size_t(index)].title;
        o.limitKb = m_nMaxJarKb;
    });
}

void CVolumeMake::CheckChapters() const {
    for (size_t i = 0; i < m_book.size(); ++i) {
        CIndexFile::RefuseTitle(m_book[i].title, qint64(i) + 1);
        // A zero is refused where the book numbers it, before any cut.
        if (const qsizetype zero = m_book[i].text.indexOf(QChar(0)); zero >= 0)
            throw Refusal(Kind::ChapterZero, [&](MakeOutcome& o) {
                o.chapter = qint64(i) + 1;
                o.title = m_book[i].title;
                o.line = QStringView(m_book[i].text).left(zero).count(u'\n') + 1;
            });
        if (m_choices.cutChapters)
            continue;
        if (const std::optional<qint64> bytes = OverChapterLimit(m_book[i].text))
            throw Refusal(Kind::VolumeChapterTooLong, [&](MakeOutcome& o) {
                o.chapter = qint64(i) + 1;
                o.title = m_book[i].title;
                o.size = *bytes;
            });
    }
}

void CVolumeMake::PackChapters(MakeOutcome& made) {
    const ArchiveTool tool = m_choices.archiveTool;
    volumeplan::Costs book = volumeplan::BookCosts(m_values.bookName, m_values.comment, m_book,
                                                   QFileInfo(m_strTemplate).size(), tool);
    AddFontCosts(book);
    if (book.volume > LimitBytes())
        throw Refusal(Kind::NoRoom, [&](MakeOutcome& o) {
            o.limitKb = m_nMaxJarKb;
            o.size = book.volume;
        });
    const qint64 room = LimitBytes() - book.volume;
    std::vector<MakeOutcome::Chapter> unfit;
    for (size_t i = 0; i < m_book.size(); ++i) {
        const qint64 glyphs = GlyphCost(book, m_book[i].text);
        if (book.chapters[i] + glyphs > room || OverChapterLimit(m_book[i].text))
            unfit.push_back(
                {qint64(i) + 1, m_book[i].title, book.volume + book.chapters[i] + glyphs, 0});
    }
    if (!unfit.empty() && !m_choices.cutChapters)
        throw Refusal(Kind::ChaptersUnfit, [&](MakeOutcome& o) {
            o.unfit = unfit;
            o.limitKb = m_nMaxJarKb;
        });
    m_costs = book;
    m_costs.chapters.clear();
    m_costs.indexChapters.clear();
    m_costs.glyphs.clear();
    auto add = [this](Chapter chapter, int number, qint64 cost) {
        m_costs.chapters.push_back(cost);
        m_costs.indexChapters.push_back(volumeplan::IndexChapterCost(chapter.title));
        if (m_costs.glyphBytes > 0)
            m_costs.glyphs.push_back(Carried(chapter.text));
        m_chapters.push_back(std::move(chapter));
        m_numbers.push_back(number);
    };
    auto cut = unfit.begin();
    for (size_t i = 0; i < m_book.size(); ++i) {
        const int number = int(i) + 1;
        if (cut == unfit.end() || cut->number != number) {
            add(m_book[i], number, book.chapters[i]);
            continue;
        }
        ThrowIfInterrupted();
        // The longest part title stands for every part's.
        const Chapter longest{chaptercut::PartTitle(m_book[i].title, 99999), QString()};
        const std::vector<QString> parts = chaptercut::Cut(m_book[i].text, [&](QStringView part) {
            Chapter piece = longest;
            piece.text = part.toString();
            return volumeplan::ChapterCost(int(i), piece, tool) + GlyphCost(book, piece.text) <=
                       room &&
                   !OverChapterLimit(piece.text);
        });
        // Not even one character fits beside what every volume holds.
        if (parts.empty())
            throw Refusal(Kind::ChaptersUnfit, [&](MakeOutcome& o) {
                o.unfit = {*cut};
                o.limitKb = m_nMaxJarKb;
            });
        for (size_t p = 0; p < parts.size(); ++p) {
            Chapter part{chaptercut::PartTitle(m_book[i].title, int(p) + 1), parts[p]};
            const qint64 cost = volumeplan::ChapterCost(int(i), part, tool);
            add(std::move(part), number, cost);
        }
        cut->parts = int(parts.size());
        made.cut.push_back(*cut);
        ++cut;
    }
}

std::vector<char32_t> CVolumeMake::Carried(const QString& text) const {
    std::set<char32_t> codes;
    fontentry::AddCharacters(m_values, text.isEmpty() ? packagetexts::kGreetingText : text, codes);
    return {codes.begin(), codes.end()};
}

qint64 CVolumeMake::GlyphCost(const volumeplan::Costs& costs, const QString& text) const {
    return costs.glyphBytes == 0 ? 0 : volumeplan::GlyphCost(costs, Carried(text));
}

void CVolumeMake::AddFontCosts(volumeplan::Costs& costs) const {
    if (m_values.font == BookFont::Phone)
        return;
    std::set<char32_t> all;
    for (const Chapter& chapter : m_book) {
        ThrowIfInterrupted();
        const std::vector<char32_t> codes = Carried(chapter.text);
        all.insert(codes.begin(), codes.end());
    }
    const std::vector<char32_t> notice = Carried(packagetexts::kNoticeText);
    all.insert(notice.begin(), notice.end());
    qint64 headers = 0;
    costs.glyphBytes = fontentry::GlyphBytes(m_values, all, &headers);
    if (costs.glyphBytes == 0)
        return;
    costs.volumeGlyphs = notice;
    costs.volume += headers + qint64(notice.size()) * costs.glyphBytes;
}

void CVolumeMake::MakeVolume(int volume) {
    const volumeplan::Volume& part = m_plan[volume];
    BookValues values = m_values;
    values.bookName = m_plan.size() == 1 ? m_values.bookName
                                         : packagetexts::VolumeName(m_values.bookName, volume + 1,
                                                                    int(m_plan.size()));
    values.fileName = FileName(volume);
    const std::vector<Chapter> chapters(m_chapters.begin() + part.first,
                                        m_chapters.begin() + part.first + part.count);
    CMakeChoices choices = m_choices;
    if (m_plan.size() > 1) {
        const int count = int(m_plan.size());
        choices.volume = {volume + 1, count,
                          volume + 1 < count
                              ? packagetexts::VolumeName(m_values.bookName, volume + 2, count)
                              : QString()};
    }
    if (m_choices.progress) {
        // The package's make knows only its own entries.
        choices.progress = [this, volume](MakeStep step) {
            step.volume = volume;
            step.volumes = int(m_plan.size());
            m_choices.progress(step);
        };
    }
    const int first = part.count > 0 ? m_numbers[size_t(part.first)] : 1;
    MakeOutcome outcome =
        MakePackageInFolder(values, chapters, m_strTemplate, m_staging.path(), {}, first, choices);
    if (outcome.kind == Kind::Interrupted)
        throw MakeInterrupted{};
    if (!outcome.IsMade())
        throw MakeRefused{std::move(outcome)};
    m_noted.resize(m_plan.size());
    m_noted[size_t(volume)] = std::move(outcome);
}

MakeOutcome CVolumeMake::Run() {
    if (!m_staging.isValid()) {
        throw Refusal(Kind::WorkFolderFailed, [&](MakeOutcome& o) {
            o.folder = m_strOutputDir;
            o.detail = m_staging.errorString();
        });
    }
    CheckChapters();
    MakeOutcome made;
    PackChapters(made);
    std::map<int, int> caps;
    std::vector<volumeplan::Volume> staged; // what the staged archives hold
    for (;;) {
        const volumeplan::Plan plan = volumeplan::MakePlan(m_costs, LimitBytes(), caps);
        if (plan.noRoom)
            throw Refusal(Kind::NoRoom, [&](MakeOutcome& o) {
                o.limitKb = m_nMaxJarKb;
                o.size = m_costs.volume;
            });
        if (plan.unfitChapter >= 0 && plan.unfitIndex) {
            MakeRefused refused = Refused(Kind::ChapterIndexUnfit, plan.unfitChapter);
            refused.outcome.limit = booklimits::kIndexHeapBytes;
            throw refused;
        }
        if (plan.unfitChapter >= 0) {
            // Its estimate fitted; the archive made of it alone did not.
            MakeRefused refused = Refused(Kind::ChaptersUnfit, plan.unfitChapter);
            refused.outcome.unfit.push_back({refused.outcome.chapter, refused.outcome.title,
                                             volumeplan::AloneCost(m_costs, plan.unfitChapter),
                                             0});
            throw refused;
        }
        // A volume is made again only when its chapters or its name changed.
        if (plan.volumes.size() != staged.size())
            staged.clear();
        m_plan = plan.volumes;
        staged.resize(m_plan.size(), {-1, -1});
        for (size_t v = 0; v < m_plan.size(); ++v) {
            if (staged[v] == m_plan[v])
                continue;
            MakeVolume(int(v));
            staged[v] = m_plan[v];
        }
        bool over = false;
        for (size_t v = 0; v < m_plan.size(); ++v) {
            const volumeplan::Volume& part = m_plan[v];
            const qint64 size = QFileInfo(StagedJar(int(v))).size();
            if (size <= LimitBytes())
                continue;
            over = true;
            if (part.count == 0)
                throw Refusal(Kind::NoRoom, [&](MakeOutcome& o) {
                    o.limitKb = m_nMaxJarKb;
                    o.size = size;
                    o.measured = true;
                });
            caps[part.first] = volumeplan::CapForOver(m_costs, part, size - LimitBytes());
        }
        if (!over)
            break;
    }
    // A signal while the archives were measured places none of them.
    ThrowIfInterrupted();
    Finish(made);
    return made;
}

void CVolumeMake::Finish(MakeOutcome& made) {
    QStringList names;
    std::vector<COutputFolder::Placement> files;
    for (size_t v = 0; v < m_plan.size(); ++v) {
        const volumeplan::Volume& part = m_plan[v];
        const QString name = FileName(int(v));
        for (const QString& extension : {QStringLiteral(".jar"), QStringLiteral(".jad")}) {
            names << name + extension;
            files.push_back({m_staging.filePath(name + extension), name + extension});
        }
        // Titles, not positions: a reader looks for the chapter by the
        // title the book shows.
        MakeOutcome::Package package;
        package.fileName = name;
        package.size = QFileInfo(StagedJar(int(v))).size();
        if (part.count > 0) {
            const size_t first = size_t(part.first);
            const size_t last = size_t(part.first + part.count - 1);
            package.first = m_chapters[first].title;
            package.last = m_chapters[last].title;
            package.firstNumber = m_numbers[first];
            package.lastNumber = m_numbers[last];
        }
        made.packages.push_back(package);
    }
    // Every volume takes its place under the folder's lock, together:
    // another make into this folder places its whole set before or after.
    const COutputFolder output(m_strOutputDir);
    output.CheckReplace(names, m_replace);
    // A stop until now (the question's time too) places nothing.
    ThrowIfInterrupted();
    output.Install(files);
    made.earlier = EarlierPackages(m_strOutputDir, m_values.fileName, int(m_plan.size()));
    // One line for all volumes: each character once, where it first stands.
    fontentry::Outcome font;
    std::set<char32_t> missing;
    std::set<char32_t> seen;
    for (const MakeOutcome& noted : m_noted) {
        if (!noted.fontFile.isEmpty())
            font.fontFile = noted.fontFile;
        missing.insert(noted.fontMissing.begin(), noted.fontMissing.end());
        for (const fontentry::Lacking& place : noted.lacking) {
            if (seen.insert(place.code).second)
                made.lacking.push_back(place);
        }
    }
    font.missing.assign(missing.begin(), missing.end());
    made.fontFile = font.fontFile;
    made.fontMissing = font.missing;
    made.phonePreset = m_values.phonePreset;
    made.bookName = m_values.bookName;
    made.fileName = m_values.fileName;
    made.folder = m_strOutputDir;
    made.limitKb = m_nMaxJarKb;
}

} // namespace

MakeOutcome MakeBookInFolder(const BookValues& values, const std::vector<Chapter>& chapters,
                             const QString& templatePath, const QString& outputDir, int maxJarKb,
                             const ReplaceConsent& replace, const CMakeChoices& asked) {
    CMakeChoices choices = asked;
    bool builtinForMissingJar = false;
    if (choices.archiveTool == ArchiveTool::Auto) {
        // Volumes take one jar run each; one package is made as always,
        // with jar where there is one.
        builtinForMissingJar = maxJarKb <= 0 && !JarToolInstalled();
        choices.archiveTool =
            maxJarKb > 0 || builtinForMissingJar ? ArchiveTool::Builtin : ArchiveTool::Jar;
    }
    MakeOutcome outcome;
    // Without names there are no volume names to make: the make itself
    // refuses the book as it does without a limit.
    if (values.bookName.isEmpty() || values.fileName.isEmpty()) {
        outcome =
            MakePackageInFolder(values, chapters, templatePath, outputDir, replace, 1, choices);
    } else if (maxJarKb <= 0) {
        outcome = MakeWhole(values, chapters, templatePath, outputDir, replace, choices);
    } else {
        CInterruptGuard guard;
        try {
            const QString templateFile = templatelocation::Resolve(templatePath);
            leftovers::RemoveMakeLeftovers(outputDir);
            outcome =
                CVolumeMake(values, chapters, templateFile, outputDir, maxJarKb, replace, choices)
                    .Run();
        } catch (const MakeRefused& refused) {
            outcome = refused.outcome;
        } catch (const MakeInterrupted&) {
            // The staging folder went with the make; the caller looks at the
            // signal.
            guard.PassOn();
            outcome = Refusal(Kind::Interrupted).outcome;
        }
    }
    if (outcome.IsMade())
        outcome.builtinForMissingJar = builtinForMissingJar;
    return outcome;
}

bool JarToolInstalled() {
    return !QStandardPaths::findExecutable(QStringLiteral("jar")).isEmpty();
}
