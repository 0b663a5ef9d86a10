#include "WorkingFiles.h"

#include "ChapterFile.h"
#include "File.h"
#include "FileException.h"
#include "Interrupt.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <numeric>

namespace {

// A slot's name in the OS form, without allocating. A file taken out of
// the numbered order while a change runs is named so that the leftover check
// of the next start does not take it for a chapter.
struct SlotName {
    explicit SlotName(int slot) {
        if (slot >= 0)
            std::strcpy(text, chapterfile::OsName(slot).c_str());
        else
            std::snprintf(text, sizeof text, ".//.vellix-moving-%d.dat", -1 - slot);
    }
    const char* c_str() const { return text; }
    char text[40];
};

void RemoveQuietly(int slot) noexcept {
    try {
        CFile::Remove(QString::fromLatin1(SlotName(slot).c_str()));
    } catch (const CFileException&) {
    }
}

// Asked every so many files: often enough for a cancel to be felt at once,
// seldom enough to cost nothing.
constexpr int kProgressEvery = 16;

void CheckProgress(const CWorkingFiles::Progress& progress, qint64 done, qint64 total) {
    if (progress && done % kProgressEvery == 0 && !progress(done, total))
        throw CJobCancelled{};
}

} // namespace

void CWorkingFiles::CRenames::Do(int from, int to) {
    CFile::Replace(SlotName(from).c_str(), SlotName(to).c_str());
    m_done.emplace_back(from, to);
    ++m_nCounter;
}

void CWorkingFiles::CRenames::Undo() noexcept {
    for (auto it = m_done.rbegin(); it != m_done.rend(); ++it) {
        try {
            CFile::Replace(SlotName(it->second).c_str(), SlotName(it->first).c_str());
        } catch (const CFileException&) {
        }
    }
    m_done.clear();
}

void CWorkingFiles::WriteFile(int slot, const QString& text) {
    CFile file(QString::fromLatin1(SlotName(slot).c_str()), CFile::modeCreate | CFile::modeWrite);
    file.Write(chapterfile::Encode(text));
    file.Close();
    ++m_nFilesWritten;
}

void CWorkingFiles::WriteParked(int count, const std::function<QString(int)>& text,
                                const Progress& progress) {
    int written = 0;
    try {
        for (; written < count; ++written) {
            CheckProgress(progress, written, count);
            WriteFile(Parked(written), text(written));
        }
    } catch (...) {
        // The failed file may exist too.
        for (int k = 0; k <= written && k < count; ++k)
            RemoveQuietly(Parked(k));
        throw;
    }
}

void CWorkingFiles::Reset(int count, const std::function<QString(int)>& text,
                          const Progress& progress) {
    WriteParked(count, text, progress);
    // The new files take their places. A load has no earlier state to go
    // back to once they do: what took its place stays with the book it
    // belongs to, the rest are removed.
    const int previous = m_nCount;
    m_nCount = 0;
    // Not a step's renames: uncounted.
    long long uncounted = 0;
    CRenames renames(uncounted);
    try {
        for (int i = 0; i < count; ++i) {
            renames.Do(Parked(i), i);
            m_nCount = i + 1;
        }
    } catch (const CFileException&) {
        for (int k = m_nCount; k < count; ++k)
            RemoveQuietly(Parked(k));
        throw;
    }
    for (int i = count; i < previous; ++i)
        RemoveQuietly(i);
}

void CWorkingFiles::Write(int index, const QString& text) {
    WriteFile(index, text);
}

void CWorkingFiles::WriteTexts(const std::vector<std::pair<int, QString>>& texts,
                               const Progress& progress) {
    const int count = static_cast<int>(texts.size());
    WriteParked(
        count, [&texts](int k) { return texts[size_t(k)].second; }, progress);
    // Each earlier file steps aside for its new one, so that a failure can
    // put every one back; then the earlier ones go.
    CRenames renames(m_nFilesRenamed);
    try {
        for (int k = 0; k < count; ++k) {
            const int index = texts[size_t(k)].first;
            renames.Do(index, Parked(count + k));
            renames.Do(Parked(k), index);
        }
    } catch (const CFileException&) {
        renames.Undo();
        for (int k = 0; k < count; ++k)
            RemoveQuietly(Parked(k));
        throw;
    }
    for (int k = 0; k < count; ++k)
        RemoveQuietly(Parked(count + k));
}

void CWorkingFiles::Insert(int index, const std::vector<QString>& texts, const Progress& progress) {
    InsertRuns({{index, static_cast<int>(texts.size())}}, texts, progress);
}

void CWorkingFiles::InsertRuns(const Runs& runs, const std::vector<QString>& texts,
                               const Progress& progress) {
    const int added = static_cast<int>(texts.size());
    if (added == 0)
        return;
    std::vector<int> places; // the new chapters' places, in order
    places.reserve(size_t(added));
    for (const auto& [index, count] : runs) {
        for (int i = index; i < index + count; ++i)
            places.push_back(i);
    }
    CRenames renames(m_nFilesRenamed);
    const qint64 total = m_nCount - runs.front().first + added;
    qint64 done = 0;
    // -1 while files are renamed: the new places still hold earlier files.
    int written = -1;
    try {
        // From the end, so every new name is free: each file goes up past
        // the new places before its own.
        int k = added - 1;
        int old = m_nCount - 1;
        for (int slot = m_nCount + added - 1; old < slot; --slot) {
            if (k >= 0 && places[size_t(k)] == slot) {
                --k;
                continue;
            }
            CheckProgress(progress, done++, total);
            renames.Do(old--, slot);
        }
        for (written = 0; written < added; ++written) {
            CheckProgress(progress, done++, total);
            WriteFile(places[size_t(written)], texts[size_t(written)]);
        }
    } catch (...) {
        // The failed file may exist too.
        for (int i = 0; i <= written && i < added; ++i)
            RemoveQuietly(places[size_t(i)]);
        renames.Undo();
        throw;
    }
    m_nCount += added;
}

void CWorkingFiles::Remove(int index, int count, const Progress& progress) {
    RemoveRuns({{index, count}}, progress);
}

void CWorkingFiles::RemoveRuns(const Runs& runs, const Progress& progress) {
    int removed = 0;
    for (const auto& run : runs)
        removed += run.second;
    if (removed <= 0)
        return;
    CRenames renames(m_nFilesRenamed);
    const int first = runs.front().first;
    const qint64 total = m_nCount - first;
    qint64 done = 0;
    try {
        int parked = 0;
        for (const auto& [index, count] : runs) {
            for (int i = index; i < index + count; ++i) {
                CheckProgress(progress, done++, total);
                renames.Do(i, Parked(parked++));
            }
        }
        // The files that stay go down past the removed ones before them,
        // from the front, so every new name is free.
        size_t run = 0;
        int before = 0;
        for (int i = first; i < m_nCount; ++i) {
            if (run < runs.size() && i == runs[run].first) {
                before += runs[run].second;
                i += runs[run].second - 1;
                ++run;
                continue;
            }
            CheckProgress(progress, done++, total);
            renames.Do(i, i - before);
        }
    } catch (...) {
        renames.Undo();
        throw;
    }
    m_nCount -= removed;
    for (int k = 0; k < removed; ++k)
        RemoveQuietly(Parked(k));
}

void CWorkingFiles::Move(int first, int count, int to) {
    if (count <= 0 || first == to)
        return;
    // The files from lo on turn round: each goes `shift` places on, those
    // past the end wrapping to the front. Following the cycles of the turn
    // renames every file once, plus one parking per cycle, whichever of the
    // two blocks is the larger.
    const int lo = std::min(first, to);
    const int length = std::max(first, to) + count - lo;
    const int shift = ((to - first) % length + length) % length;
    const int cycles = std::gcd(length, shift);
    auto source = [&](int target) { return lo + (target - lo - shift + length) % length; };
    CRenames renames(m_nFilesRenamed);
    try {
        for (int start = lo; start < lo + cycles; ++start) {
            renames.Do(start, Parked(0));
            int free = start;
            for (int from = source(free); from != start; from = source(free)) {
                renames.Do(from, free);
                free = from;
            }
            renames.Do(Parked(0), free);
        }
    } catch (const CFileException&) {
        renames.Undo();
        throw;
    }
}

void CWorkingFiles::RemoveAll() {
    for (int i = 0; i < m_nCount; ++i)
        RemoveQuietly(i);
    m_nCount = 0;
}
