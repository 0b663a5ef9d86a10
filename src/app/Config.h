#pragma once

#include <QString>
#include <QStringList>

// The program's remembered settings, read once at start-up and written when
// they change.
class CConfig {
public:
    static constexpr int kMaxRecentBooks = 8;

    void Load();

    // Most recent first, at most kMaxRecentBooks.
    const QStringList& RecentBooks() const { return m_recentBooks; }
    void AddRecentBook(const QString& path);
    void RemoveRecentBook(const QString& path);

    // Where the book file dialogs start.
    QString LastBookFolder() const;
    void SetLastBookFolder(const QString& folder);

private:
    QStringList m_recentBooks;
    QString m_strLastBookFolder;
};
