#include "Book.h"

void Book::setValues(const BookValues& values) {
    if (values == m_content.values)
        return;
    if (values.outputFolder != m_content.values.outputFolder)
        m_content.outputFolderUnconfirmed = false;
    m_content.values = values;
    emit valuesChanged();
    setModified(true);
}

void Book::insertChapter(int index, const Chapter& chapter) {
    Q_ASSERT(index >= 0 && index <= chapterCount());
    m_content.chapters.insert(m_content.chapters.begin() + index, chapter);
    m_ids.insert(m_ids.begin() + index, newChapterId());
    emit chapterInserted(index);
    setModified(true);
}

void Book::removeChapter(int index) {
    Q_ASSERT(index >= 0 && index < chapterCount());
    m_content.chapters.erase(m_content.chapters.begin() + index);
    m_ids.erase(m_ids.begin() + index);
    emit chapterRemoved(index);
    setModified(true);
}

void Book::setChapterTitle(int index, const QString& title) {
    QString& current = m_content.chapters.at(index).title;
    if (current == title)
        return;
    current = title;
    emit chapterTitleChanged(index);
    setModified(true);
}

void Book::setChapterText(int index, const QString& text) {
    QString& current = m_content.chapters.at(index).text;
    if (current == text)
        return;
    current = text;
    emit chapterTextChanged(index);
    setModified(true);
}

void Book::reset(BookContent content) {
    m_content = std::move(content);
    renumberIds();
    emit bookReset();
    setModified(false);
}

void Book::setModified(bool modified) {
    if (modified == m_bModified)
        return;
    m_bModified = modified;
    emit modifiedChanged(modified);
}

void Book::renumberIds() {
    m_ids.clear();
    for (size_t i = 0; i < m_content.chapters.size(); ++i)
        m_ids.push_back(newChapterId());
}

void Book::rearrange(std::vector<Chapter> chapters, std::vector<quint64> ids) {
    Q_ASSERT(chapters.size() == ids.size());
    m_content.chapters = std::move(chapters);
    m_ids = std::move(ids);
    emit chaptersRearranged();
    setModified(true);
}
