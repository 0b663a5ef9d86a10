#include "app/Config.h"

#include <QDir>
#include <QSettings>

namespace {
const QString kRecentBooks = QStringLiteral("books/recent");
const QString kLastBookFolder = QStringLiteral("books/lastFolder");
} // namespace

void CConfig::Load() {
    QSettings settings;
    m_recentBooks = settings.value(kRecentBooks).toStringList().mid(0, kMaxRecentBooks);
    m_strLastBookFolder = settings.value(kLastBookFolder).toString();
}

void CConfig::AddRecentBook(const QString& path) {
    QStringList books = m_recentBooks;
    books.removeAll(path);
    books.prepend(path);
    books = books.mid(0, kMaxRecentBooks);
    if (books == m_recentBooks)
        return;
    m_recentBooks = books;
    QSettings().setValue(kRecentBooks, m_recentBooks);
}

void CConfig::RemoveRecentBook(const QString& path) {
    if (m_recentBooks.removeAll(path) > 0)
        QSettings().setValue(kRecentBooks, m_recentBooks);
}

QString CConfig::LastBookFolder() const {
    // A folder removed since is no place to start from.
    return QDir(m_strLastBookFolder).exists() && !m_strLastBookFolder.isEmpty()
               ? m_strLastBookFolder
               : QDir::currentPath();
}

void CConfig::SetLastBookFolder(const QString& folder) {
    if (folder == m_strLastBookFolder)
        return;
    m_strLastBookFolder = folder;
    QSettings().setValue(kLastBookFolder, folder);
}
