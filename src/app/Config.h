#pragma once

#include "Language.h"
#include "MakeChoices.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

// The program's remembered settings, read once at start-up and written when
// they change, a value only when it differs from the one stored. A setting
// that is missing, or that a damaged settings file spoils, reads as unset:
// the window then keeps its own start-up value.
class CConfig {
public:
    static constexpr int kMaxRecentBooks = 8;

    void Load();

    // Most recent first, at most kMaxRecentBooks.
    const QStringList& RecentBooks() const { return m_recentBooks; }
    void AddRecentBook(const QString& path);
    void RemoveRecentBook(const QString& path);

    // Where the file dialogs start: the folder last used, while it exists,
    // else fallback (the working folder for books and imports).
    QString LastBookFolder() const;
    void SetLastBookFolder(const QString& folder);
    QString LastImportFolder() const;
    void SetLastImportFolder(const QString& folder);
    QString LastOutputFolder(const QString& fallback) const;
    void SetLastOutputFolder(const QString& folder);

    // The editor's font and text colour, and the background of the editor
    // and the chapter list; an invalid colour is unset.
    const std::optional<QFont>& EditorFont() const { return m_editorFont; }
    void SetEditorFont(const QFont& font);
    QColor TextColor() const { return m_textColor; }
    void SetTextColor(const QColor& color);
    QColor BackgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(const QColor& color);

    // What writes the make's archives: the JDK's jar tool unless the user
    // chose the built-in writer.
    ArchiveTool GetArchiveTool() const { return m_archiveTool; }
    void SetArchiveTool(ArchiveTool tool);
    // Whether a make with a package limit cuts a chapter too large for a
    // package alone into parts (true unless the user said no).
    bool GetCutChapters() const { return m_bCutChapters; }
    void SetCutChapters(bool cut);

    // The language chosen under 设置 → 语言; none: as the environment asks.
    // Read before the window exists, so a static of its own.
    static std::optional<language::Language> StoredLanguage();
    static void SetStoredLanguage(std::optional<language::Language> chosen);

    // The main window as QMainWindow saves it; empty when unset.
    const QByteArray& WindowGeometry() const { return m_windowGeometry; }
    const QByteArray& WindowState() const { return m_windowState; }
    void SetWindowLayout(const QByteArray& geometry, const QByteArray& state);
    // The splitter's columns and the chapter list's columns, left to right,
    // in pixels; empty when unset.
    const QList<int>& SplitterWidths() const { return m_splitterWidths; }
    void SetSplitterWidths(const QList<int>& widths);
    const QList<int>& ListColumnWidths() const { return m_listColumnWidths; }
    void SetListColumnWidths(const QList<int>& widths);

    // The phone preview: whether it is shown, and the screen, text size and
    // colours it shows the chapter in (PhoneFont's sizes; an unset or
    // damaged value reads as 176 x 208, medium, day).
    bool PhonePreviewShown() const { return m_bPhonePreviewShown; }
    void SetPhonePreviewShown(bool shown);
    QSize PhoneScreenSize() const { return m_phoneScreenSize; }
    int PhoneTextSize() const { return m_nPhoneTextSize; }
    bool PhoneNight() const { return m_bPhoneNight; }
    void SetPhoneView(QSize screen, int textSize, bool night);

private:
    QStringList m_recentBooks;
    QString m_strLastBookFolder;
    QString m_strLastImportFolder;
    QString m_strLastOutputFolder;
    std::optional<QFont> m_editorFont;
    QColor m_textColor;
    QColor m_backgroundColor;
    QByteArray m_windowGeometry;
    QByteArray m_windowState;
    QList<int> m_splitterWidths;
    QList<int> m_listColumnWidths;
    ArchiveTool m_archiveTool = ArchiveTool::Auto;
    bool m_bCutChapters = true;
    bool m_bPhonePreviewShown = false;
    QSize m_phoneScreenSize{176, 208};
    int m_nPhoneTextSize = 1;
    bool m_bPhoneNight = false;
};
