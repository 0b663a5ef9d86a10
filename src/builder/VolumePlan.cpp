#include "VolumePlan.h"

#include "ArchiveWriter.h"
#include "BookLimits.h"
#include "ChapterFile.h"
#include "CodePage.h"
#include "IndexFile.h"
#include "MakeRefused.h"
#include "PackageTexts.h"

namespace volumeplan {

namespace {

// Zip's local header (30 bytes), data descriptor (16) and central header
// (46), each naming the entry, and room for an extra field the tool may add.
constexpr qint64 kEntryHeaders = 30 + 16 + 46 + 32;
// The end of the central directory.
constexpr qint64 kEndRecord = 22;

// Raw deflate as the tool that writes the archive deflates: the jar tool
// with zlib at its default level, 6; the built-in writer with libdeflate,
// whose output differs a little, more on very repetitive text.
qint64 DeflatedSize(const QByteArray& data, ArchiveTool tool) {
    if (tool == ArchiveTool::Builtin)
        return archivewriter::DeflatedSize(data);
    // qCompress adds a 4-byte length and zlib's 2-byte header and 4-byte
    // checksum around the raw stream.
    return qMax<qint64>(0, qCompress(data, 6).size() - 4 - 6);
}

// The UTF-8 bytes an index element takes: a 16-bit length and the content.
qint64 IndexElement(const QString& text) {
    return 2 + text.toUtf8().size();
}

// The longest name a volume gets.
QString VolumeName(const QString& bookName) {
    return bookName + QStringLiteral(" (99999/99999)");
}

// The reader's memory for every volume's table of contents, as the make's
// check counts it (CIndexFile::CheckLimits).
void AddIndexCosts(Costs& costs, const QString& bookName, const QString& comment,
                   const std::vector<Chapter>& chapters) {
    using booklimits::IndexHeapBytes;
    costs.indexVolume =
        IndexHeapBytes(1, VolumeName(bookName).toUtf8().size() + comment.toUtf8().size() +
                              packagetexts::kNoticeTitle.toUtf8().size());
    costs.indexChapters.clear();
    costs.indexChapters.reserve(chapters.size());
    for (const Chapter& chapter : chapters)
        costs.indexChapters.push_back(IndexChapterCost(chapter.title));
}

} // namespace

qint64 EntryCost(const QString& name, const QByteArray& data, ArchiveTool tool) {
    return DeflatedSize(data, tool) + kEntryHeaders + 2 * name.toUtf8().size();
}

QByteArray ChapterEntry(const QString& text) {
    // As the make writes it: the stored line breaks, the greeting for an
    // empty chapter, UTF-16LE.
    QString entry = text.isEmpty() ? packagetexts::kGreetingText : chapterfile::WithCrLf(text);
    return QByteArray(reinterpret_cast<const char*>(entry.utf16()), entry.size() * 2);
}

Costs BookCosts(const QString& bookName, const QString& comment,
                const std::vector<Chapter>& chapters, qint64 templateBytes, ArchiveTool tool) {
    const QString volumeName = VolumeName(bookName);
    const QString notice = packagetexts::kNoticeText;
    // The index is counted undeflated: it is small and mostly titles.
    const qint64 indexFixed =
        3 + IndexElement(volumeName) + IndexElement(QStringLiteral("99999")) +
        IndexElement(QStringLiteral("99999,99999999,") + packagetexts::kNoticeTitle) +
        IndexElement(comment);
    Costs costs;
    costs.volume = templateBytes + kEndRecord +
                   EntryCost(QStringLiteral("META-INF/MANIFEST.MF"),
                             packagetexts::Manifest(volumeName), tool) +
                   EntryCost(QStringLiteral("99999"), ChapterEntry(notice), tool) + kEntryHeaders +
                   2 * qint64(sizeof("index")) + indexFixed;
    AddIndexCosts(costs, bookName, comment, chapters);
    costs.chapters.reserve(chapters.size());
    for (size_t i = 0; i < chapters.size(); ++i) {
        // Deflating a large book takes seconds.
        ThrowIfInterrupted();
        costs.chapters.push_back(ChapterCost(int(i), chapters[i], tool));
    }
    return costs;
}

qint64 ChapterCost(int index, const Chapter& chapter, ArchiveTool tool) {
    const QString number = QString::number(index);
    const QByteArray entry = ChapterEntry(chapter.text);
    return EntryCost(number, entry, tool) +
           IndexElement(QStringLiteral("%1,%2,").arg(number).arg(entry.size() + 2) + chapter.title);
}

qint64 IndexChapterCost(const QString& title) {
    return booklimits::IndexHeapBytes(1, title.toUtf8().size());
}

Plan MakePlan(const Costs& costs, qint64 limitBytes, const std::map<int, int>& caps) {
    Q_ASSERT(costs.indexChapters.size() == costs.chapters.size());
    Plan plan;
    if (costs.volume > limitBytes) {
        plan.noRoom = true;
        return plan;
    }
    const int chapters = static_cast<int>(costs.chapters.size());
    if (chapters == 0) {
        plan.volumes.push_back({0, 0});
        return plan;
    }
    for (int first = 0; first < chapters;) {
        const auto cap = caps.find(first);
        const int most = cap == caps.end() ? chapters - first : cap->second;
        qint64 size = costs.volume;
        qint64 heap = costs.indexVolume;
        int count = 0;
        // A volume's entries are its chapters and the notice.
        for (; first + count < chapters && count < most && count + 2 <= booklimits::kMaxEntries;
             ++count) {
            const int chapter = first + count;
            if (size + costs.chapters[chapter] > limitBytes ||
                heap + costs.indexChapters[chapter] > booklimits::kIndexHeapBytes)
                break;
            size += costs.chapters[chapter];
            heap += costs.indexChapters[chapter];
        }
        if (count == 0) {
            plan.unfitChapter = first;
            plan.unfitIndex = heap + costs.indexChapters[first] > booklimits::kIndexHeapBytes;
            plan.volumes.clear();
            return plan;
        }
        plan.volumes.push_back({first, count});
        first += count;
    }
    return plan;
}

int CapForOver(const Costs& costs, Volume volume, qint64 over) {
    int count = volume.count;
    for (qint64 dropped = 0; count > 0 && dropped < over;)
        dropped += costs.chapters[size_t(volume.first + --count)];
    // One chapter is tried alone before the plan says it fits nowhere.
    return volume.count == 1 ? 0 : qMax(count, 1);
}

int VolumesForIndex(const QString& bookName, const QString& comment,
                    const std::vector<Chapter>& chapters) {
    Costs costs;
    AddIndexCosts(costs, bookName, comment, chapters);
    costs.chapters.assign(chapters.size(), 0);
    return static_cast<int>(MakePlan(costs, kNoSizeLimit).volumes.size());
}

} // namespace volumeplan
