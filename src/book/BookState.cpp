#include "BookState.h"

#include "ChapterEditor.h"

#include <algorithm>

CBookState::CBookState(Book& book, QObject* parent) : QObject(parent), m_book(book) {}

void CBookState::SetEditor(CChapterEditor* editor) {
    m_pEditor = editor;
    if (!m_pEditor)
        return;
    m_nShownId = 0;
    Show(m_nCurrentChapter);
}

std::optional<QString> CBookState::TypedText() const {
    if (!m_pEditor || ChapterCount() == 0 || !m_pEditor->HasTyping())
        return std::nullopt;
    QString text = m_pEditor->ChapterText();
    if (text == m_book.chapter(m_nCurrentChapter).text)
        return std::nullopt;
    return text;
}

BookContent CBookState::Snapshot() const {
    BookContent content = m_book.content();
    if (const auto typed = TypedText())
        content.chapters[size_t(m_nCurrentChapter)].text = *typed;
    return content;
}

void CBookState::Show(int current) {
    const int count = ChapterCount();
    const int previous = m_nCurrentChapter;
    m_nCurrentChapter = count == 0 ? 0 : std::clamp(current, 0, count - 1);
    if (m_pEditor) {
        m_pEditor->SetHasChapter(count > 0);
        const QString text = count > 0 ? m_book.chapter(m_nCurrentChapter).text : QString();
        const quint64 id = count > 0 ? m_book.chapterId(m_nCurrentChapter) : 0;
        // The chapter the editor shows already, with that text, keeps its
        // typing history (a save point in the same chapter).
        if (id != m_nShownId || m_pEditor->ChapterText() != text) {
            m_pEditor->ShowChapter(text);
            ++m_nEditorShows;
        } else
            m_pEditor->MarkSaved();
        m_nShownId = id;
    }
    emit currentChapterChanged(previous, m_nCurrentChapter);
}

void CBookState::SetCurrentChapter(int index) {
    Show(index);
}

void CBookState::Follow() {
    const int shown = m_nShownId ? m_book.indexOf(m_nShownId) : -1;
    Show(shown >= 0 ? shown : m_nCurrentChapter);
}

void CBookState::InsertChapters(int index, std::vector<Chapter> chapters,
                                std::vector<quint64> ids) {
    std::vector<QString> texts;
    texts.reserve(chapters.size());
    for (const Chapter& chapter : chapters)
        texts.push_back(chapter.text);
    m_files.Insert(index, texts);
    m_book.insertChapters(index, std::move(chapters), std::move(ids));
    Follow();
}

std::vector<Chapter> CBookState::RemoveChapters(int index, int count, std::vector<quint64>* ids) {
    m_files.Remove(index, count);
    std::vector<Chapter> taken = m_book.takeChapters(index, count, ids);
    Follow();
    return taken;
}

void CBookState::MoveChapters(int first, int count, int to) {
    m_files.Move(first, count, to);
    m_book.moveChapters(first, count, to);
    Follow();
}

void CBookState::SetChapterText(int index, const QString& text) {
    if (m_book.chapter(index).text != text) {
        m_files.Write(index, text);
        m_book.setChapterText(index, text);
    }
    // Another chapter's text leaves the editor as it is: a step that changes
    // every chapter does not compare the editor's text thousands of times.
    if (index == m_nCurrentChapter)
        Follow();
}

void CBookState::SetChapterTitle(int index, const QString& title) {
    // Titles live in the book only; the chapter files hold the texts.
    m_book.setChapterTitle(index, title);
}

void CBookState::SetValues(const BookValues& values) {
    m_book.setValues(values);
}

void CBookState::Reset(BookContent content) {
    m_book.reset(std::move(content));
    m_nShownId = 0;
    Show(0);
    m_files.Reset(ChapterCount(), [this](int i) { return m_book.chapter(i).text; });
}
