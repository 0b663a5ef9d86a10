/*
 * Holds the book's values and chapters in memory and announces real changes by signals. Chapters
 * and their ids sit in two parallel vectors, so inserting, removing, moving and resetting must
 * change both alike, between the two signals of the pair. A setter given what is already there
 * returns without a signal.
 */
#include "Book.h"

#include <algorithm>

int Book::indexOf(quint64 id) const {
    const auto it = std::find(m_ids.begin(), m_ids.end(), id);
    return it == m_ids.end() ? -1 : static_cast<int>(it - m_ids.begin());
}

void Book::setValues(const BookValues& values) {
    if (values == m_content.values)
        return;
    // Has to come before the values are overwritten, since it compares the new folder with the old
    // one.
    if (values.outputFolder != m_content.values.outputFolder)
        m_content.outputFolderUnconfirmed = false;
    m_content.values = values;
    emit valuesChanged();
}

void Book::insertChapters(int index, std::vector<Chapter> chapters, std::vector<quint64> ids) {
    Q_ASSERT(index >= 0 && index <= chapterCount());
    const int count = static_cast<int>(chapters.size());
    if (count == 0)
        return;
    if (ids.empty()) {
        for (int i = 0; i < count; ++i)
            ids.push_back(newChapterId());
    }
    Q_ASSERT(ids.size() == chapters.size());
    // The signals count rows inclusively: three chapters put in at 2 are announced as 2 to 4. No
    // such range exists for zero chapters, hence the early return.
    emit chaptersAboutToBeInserted(index, index + count - 1);
    auto& list = m_content.chapters;
    list.insert(list.begin() + index, std::make_move_iterator(chapters.begin()),
                std::make_move_iterator(chapters.end()));
    m_ids.insert(m_ids.begin() + index, ids.begin(), ids.end());
    emit chaptersInserted(index, index + count - 1);
}

std::vector<Chapter> Book::takeChapters(int index, int count, std::vector<quint64>* ids) {
    Q_ASSERT(index >= 0 && count >= 0 && index + count <= chapterCount());
    if (count == 0)
        return {};
    emit chaptersAboutToBeRemoved(index, index + count - 1);
    auto& list = m_content.chapters;
    std::vector<Chapter> taken(std::make_move_iterator(list.begin() + index),
                               std::make_move_iterator(list.begin() + index + count));
    list.erase(list.begin() + index, list.begin() + index + count);
    // Copied before the erase below, so that the caller can hand the same ids back to
    // insertChapters.
    if (ids)
        ids->assign(m_ids.begin() + index, m_ids.begin() + index + count);
    m_ids.erase(m_ids.begin() + index, m_ids.begin() + index + count);
    emit chaptersRemoved(index, index + count - 1);
    return taken;
}

namespace {
// The block [first, first + count) rotated so that it starts at to.
template <class T> void Rotate(std::vector<T>& list, int first, int count, int to) {
    // With A B C D E, first 1, count 2 and to 2, the range from 1 up to 4 turns about 3 and gives
    // A D B C E.
    if (to > first)
        std::rotate(list.begin() + first, list.begin() + first + count, list.begin() + to + count);
    else
        std::rotate(list.begin() + to, list.begin() + first, list.begin() + first + count);
}
} // namespace

void Book::moveChapters(int first, int count, int to) {
    Q_ASSERT(count > 0 && first >= 0 && first + count <= chapterCount());
    Q_ASSERT(to >= 0 && to + count <= chapterCount());
    if (first == to)
        return;
    // Moving 2 chapters from 1 to 2 announces 4: in the old order they go before row 4.
    const int destination = to > first ? to + count : to;
    emit chaptersAboutToBeMoved(first, first + count - 1, destination);
    Rotate(m_content.chapters, first, count, to);
    Rotate(m_ids, first, count, to);
    emit chaptersMoved(first, first + count - 1, destination);
}

void Book::setChapterTitle(int index, const QString& title) {
    QString& current = m_content.chapters.at(size_t(index)).title;
    if (current == title)
        return;
    current = title;
    emit chapterTitleChanged(index);
}

void Book::setChapterText(int index, const QString& text) {
    QString& current = m_content.chapters.at(size_t(index)).text;
    if (current == text)
        return;
    current = text;
    emit chapterTextChanged(index);
}

void Book::reset(BookContent content) {
    emit aboutToReset();
    m_content = std::move(content);
    m_ids.clear();
    // The id counter runs on across a reset, so an id remembered from the previous content is not
    // given to a new chapter.
    for (size_t i = 0; i < m_content.chapters.size(); ++i)
        m_ids.push_back(newChapterId());
    emit bookReset();
}
