#include "WorkingFiles.h"

#include "ChapterFile.h"
#include "File.h"
#include "FileException.h"

namespace {

// A file taken out of the numbered order while a change runs: the leftover
// check of the next start does not take it for a chapter.
QString ParkedName(int index) {
    return QStringLiteral(".//.vellix-moving-%1.dat").arg(index);
}

void RemoveQuietly(const QString& name) noexcept {
    try {
        CFile::Remove(name);
    } catch (const CFileException&) {
    }
}

} // namespace

void CWorkingFiles::CRenames::Do(const QString& from, const QString& to) {
    CFile::Replace(from, to);
    m_done.emplace_back(from, to);
}

void CWorkingFiles::CRenames::Undo() noexcept {
    for (auto it = m_done.rbegin(); it != m_done.rend(); ++it) {
        try {
            CFile::Replace(it->second, it->first);
        } catch (const CFileException&) {
        }
    }
    m_done.clear();
}

void CWorkingFiles::WriteFile(int index, const QString& text) {
    chapterfile::Write(index, text);
    ++m_nFilesWritten;
}

void CWorkingFiles::Reset(int count, const std::function<QString(int)>& text) {
    // A load has no earlier state to go back to: the files written stay
    // with the book they belong to, the rest are removed.
    const int previous = m_nCount;
    m_nCount = 0;
    for (int i = 0; i < count; ++i) {
        WriteFile(i, text(i));
        m_nCount = i + 1;
    }
    for (int i = count; i < previous; ++i)
        RemoveQuietly(chapterfile::Name(i));
}

void CWorkingFiles::Write(int index, const QString& text) {
    WriteFile(index, text);
}

void CWorkingFiles::Insert(int index, const std::vector<QString>& texts) {
    const int added = static_cast<int>(texts.size());
    if (added == 0)
        return;
    CRenames renames;
    int written = 0;
    try {
        // From the end, so every new name is free.
        for (int i = m_nCount - 1; i >= index; --i)
            renames.Do(chapterfile::Name(i), chapterfile::Name(i + added));
        for (; written < added; ++written)
            WriteFile(index + written, texts[size_t(written)]);
    } catch (const CFileException&) {
        // The failed file may exist too.
        for (int i = 0; i <= written && i < added; ++i)
            RemoveQuietly(chapterfile::Name(index + i));
        renames.Undo();
        throw;
    }
    m_nCount += added;
}

void CWorkingFiles::Remove(int index, int count) {
    if (count <= 0)
        return;
    CRenames renames;
    try {
        for (int i = 0; i < count; ++i)
            renames.Do(chapterfile::Name(index + i), ParkedName(i));
        for (int i = index + count; i < m_nCount; ++i)
            renames.Do(chapterfile::Name(i), chapterfile::Name(i - count));
    } catch (const CFileException&) {
        renames.Undo();
        throw;
    }
    m_nCount -= count;
    for (int i = 0; i < count; ++i)
        RemoveQuietly(ParkedName(i));
}

void CWorkingFiles::Move(int first, int count, int to) {
    if (count <= 0 || first == to)
        return;
    CRenames renames;
    try {
        for (int i = 0; i < count; ++i)
            renames.Do(chapterfile::Name(first + i), ParkedName(i));
        if (to > first) {
            // The chapters after the block move down into its place.
            for (int i = first + count; i < to + count; ++i)
                renames.Do(chapterfile::Name(i), chapterfile::Name(i - count));
        } else {
            for (int i = first - 1; i >= to; --i)
                renames.Do(chapterfile::Name(i), chapterfile::Name(i + count));
        }
        for (int i = 0; i < count; ++i)
            renames.Do(ParkedName(i), chapterfile::Name(to + i));
    } catch (const CFileException&) {
        renames.Undo();
        throw;
    }
}

void CWorkingFiles::RemoveAll() {
    for (int i = 0; i < m_nCount; ++i)
        RemoveQuietly(chapterfile::Name(i));
    m_nCount = 0;
}
