/*
 * Keeps the program's settings in members backed by QSettings. Load fills the members and checks
 * fonts, colours, widths and choices, falling back when one does not fit. The member setters go
 * through Update, which compares with the member and writes what changed, so Load belongs before
 * them: the members stand for what is stored. The interface language is apart from this, as its
 * two static functions go straight to QSettings.
 */
#include "app/Config.h"

#include "PhoneScreen.h"

#include <QDir>
#include <QSettings>

namespace {

// Existing settings files hold these strings. Changing a key, or a word such as "builtin", makes
// saved choices fall back to their defaults.
const QString kRecentBooks = QStringLiteral("books/recent");
const QString kLastBookFolder = QStringLiteral("books/lastFolder");
const QString kLastImportFolder = QStringLiteral("import/lastFolder");
const QString kLastOutputFolder = QStringLiteral("output/lastFolder");
const QString kEditorFont = QStringLiteral("editor/font");
const QString kTextColor = QStringLiteral("editor/textColor");
const QString kBackgroundColor = QStringLiteral("editor/backgroundColor");
const QString kWindowGeometry = QStringLiteral("window/geometry");
const QString kWindowState = QStringLiteral("window/state");
const QString kSplitterWidths = QStringLiteral("window/splitterWidths");
const QString kListColumnWidths = QStringLiteral("window/listColumnWidths");
const QString kArchiveTool = QStringLiteral("make/archiveTool");
const QString kBuiltinTool = QStringLiteral("builtin");
const QString kJarTool = QStringLiteral("jar");
const QString kAutoTool = QStringLiteral("auto");
const QString kLanguage = QStringLiteral("interface/language");
const QString kPhonePreviewShown = QStringLiteral("phonePreview/shown");
const QString kPhoneScreenSize = QStringLiteral("phonePreview/screen");
const QString kPhoneTextSize = QStringLiteral("phonePreview/textSize");
const QString kCutChapters = QStringLiteral("make/cutChapters");
const QString kPhoneNight = QStringLiteral("phonePreview/night");

// Colours are stored by name ("#rrggbb"), readable and checkable.
QColor ReadColor(const QSettings& settings, const QString& key) {
    const QString name = settings.value(key).toString();
    return QColor::isValidColorName(name) ? QColor::fromString(name) : QColor();
}

// Widths are positive pixel counts; anything else spoils the whole list.
QList<int> ReadWidths(const QSettings& settings, const QString& key, int count) {
    const QStringList texts = settings.value(key).toStringList();
    if (texts.size() != count)
        return {};
    QList<int> widths;
    for (const QString& text : texts) {
        bool ok = false;
        const int width = text.toInt(&ok);
        // Zero passes. "200" with "abc" gives an empty list rather than one width, so the result
        // has either count entries or none.
        if (!ok || width < 0 || width > 100000)
            return {};
        widths << width;
    }
    return widths;
}

QStringList WidthTexts(const QList<int>& widths) {
    QStringList texts;
    for (int width : widths)
        texts << QString::number(width);
    return texts;
}

// Stores value under key when it differs from member, the value last read
// or written.
template <class T, class Stored>
void Update(T& member, const T& value, const QString& key, const Stored& stored) {
    // The member doubles as a cache of the stored value, and stored is its form in the file, such
    // as "jar" for ArchiveTool::Jar. Setting a default that was never stored writes nothing, and
    // the next Load arrives at the same default.
    if (member == value)
        return;
    member = value;
    QSettings().setValue(key, stored);
}

// The emptiness test is needed because QDir takes an empty path as the working folder, which would
// pass as existing. The remembered folder itself is not cleared, so it is used again once it is
// back.
QString ExistingFolder(const QString& folder, const QString& fallback) {
    // A folder removed since is no place to start from.
    return !folder.isEmpty() && QDir(folder).exists() ? folder : fallback;
}

} // namespace

void CConfig::Load() {
    const QSettings settings;
    m_recentBooks = settings.value(kRecentBooks).toStringList().mid(0, kMaxRecentBooks);
    m_strLastBookFolder = settings.value(kLastBookFolder).toString();
    m_strLastImportFolder = settings.value(kLastImportFolder).toString();
    m_strLastOutputFolder = settings.value(kLastOutputFolder).toString();

    m_editorFont.reset();
    QFont font;
    const QString fontText = settings.value(kEditorFont).toString();
    // A font is taken when its text parses and names a family; otherwise the reset above leaves it
    // unset.
    if (!fontText.isEmpty() && font.fromString(fontText) && !font.family().isEmpty())
        m_editorFont = font;
    m_textColor = ReadColor(settings, kTextColor);
    m_backgroundColor = ReadColor(settings, kBackgroundColor);

    m_windowGeometry = settings.value(kWindowGeometry).toByteArray();
    m_windowState = settings.value(kWindowState).toByteArray();
    m_splitterWidths = ReadWidths(settings, kSplitterWidths, 2);
    m_listColumnWidths = ReadWidths(settings, kListColumnWidths, 2);
    // Anything but a tool's name is the default, 自动.
    const QString tool = settings.value(kArchiveTool).toString();
    m_archiveTool = tool == kBuiltinTool ? ArchiveTool::Builtin
                    : tool == kJarTool   ? ArchiveTool::Jar
                                         : ArchiveTool::Auto;

    // The form of the test sets the default: a missing entry reads as false here, while cutting
    // chapters, below, is true unless the entry is exactly "false".
    m_bPhonePreviewShown = settings.value(kPhonePreviewShown).toString() == QLatin1String("true");
    const QList<int> screen = ReadWidths(settings, kPhoneScreenSize, 2);
    // Testing the shorter and the longer side makes the limits hold for upright and wide screens
    // alike. A failed check keeps the member's present value, at start-up the 176 x 208 it was
    // made with.
    if (screen.size() == 2 && qMin(screen[0], screen[1]) >= PhoneScreen::kMinSide &&
        qMax(screen[0], screen[1]) <= PhoneScreen::kMaxSide)
        m_phoneScreenSize = QSize(screen[0], screen[1]);
    bool ok = false;
    // ok is false for a missing entry too, whose 0 would otherwise pass as a valid size.
    const int textSize = settings.value(kPhoneTextSize).toInt(&ok);
    if (ok && textSize >= 0 && textSize <= 2)
        m_nPhoneTextSize = textSize;
    m_bPhoneNight = settings.value(kPhoneNight).toString() == QLatin1String("true");
    m_bCutChapters = settings.value(kCutChapters).toString() != QLatin1String("false");
}

std::optional<language::Language> CConfig::StoredLanguage() {
    return language::FromName(QSettings().value(kLanguage).toString());
}

// No choice removes the key instead of storing a word for it. There is no member to compare with,
// so a call writes even when nothing changed.
void CConfig::SetStoredLanguage(std::optional<language::Language> chosen) {
    QSettings settings;
    if (chosen)
        settings.setValue(kLanguage, language::Name(*chosen));
    else
        settings.remove(kLanguage);
}

// Removing first keeps a path from standing twice: with A, B, C stored, adding C gives C, A, B. A
// ninth book pushes the oldest off the end. Paths match by exact text.
void CConfig::AddRecentBook(const QString& path) {
    QStringList books = m_recentBooks;
    books.removeAll(path);
    books.prepend(path);
    Update(m_recentBooks, books.mid(0, kMaxRecentBooks), kRecentBooks,
           books.mid(0, kMaxRecentBooks));
}

// An unknown path leaves the list equal, and Update then writes nothing.
void CConfig::RemoveRecentBook(const QString& path) {
    QStringList books = m_recentBooks;
    books.removeAll(path);
    Update(m_recentBooks, books, kRecentBooks, books);
}

QString CConfig::LastBookFolder() const {
    return ExistingFolder(m_strLastBookFolder, QDir::currentPath());
}

void CConfig::SetLastBookFolder(const QString& folder) {
    Update(m_strLastBookFolder, folder, kLastBookFolder, folder);
}

QString CConfig::LastImportFolder() const {
    return ExistingFolder(m_strLastImportFolder, QDir::currentPath());
}

void CConfig::SetLastImportFolder(const QString& folder) {
    Update(m_strLastImportFolder, folder, kLastImportFolder, folder);
}

QString CConfig::LastOutputFolder(const QString& fallback) const {
    return ExistingFolder(m_strLastOutputFolder, fallback);
}

void CConfig::SetLastOutputFolder(const QString& folder) {
    Update(m_strLastOutputFolder, folder, kLastOutputFolder, folder);
}

// The optional makes the comparison fit the member: an unset one differs from any font, so a first
// choice is written even if it is the default font.
void CConfig::SetEditorFont(const QFont& font) {
    Update(m_editorFont, std::optional<QFont>(font), kEditorFont, font.toString());
}

void CConfig::SetTextColor(const QColor& color) {
    Update(m_textColor, color, kTextColor, color.name());
}

void CConfig::SetBackgroundColor(const QColor& color) {
    Update(m_backgroundColor, color, kBackgroundColor, color.name());
}

void CConfig::SetWindowLayout(const QByteArray& geometry, const QByteArray& state) {
    Update(m_windowGeometry, geometry, kWindowGeometry, geometry);
    Update(m_windowState, state, kWindowState, state);
}

// Load accepts exactly two widths here and for the list columns; another number would be stored
// but read back as unset.
void CConfig::SetSplitterWidths(const QList<int>& widths) {
    Update(m_splitterWidths, widths, kSplitterWidths, WidthTexts(widths));
}

void CConfig::SetListColumnWidths(const QList<int>& widths) {
    Update(m_listColumnWidths, widths, kListColumnWidths, WidthTexts(widths));
}

void CConfig::SetArchiveTool(ArchiveTool tool) {
    Update(m_archiveTool, tool, kArchiveTool,
           tool == ArchiveTool::Builtin ? kBuiltinTool
           : tool == ArchiveTool::Jar   ? kJarTool
                                        : kAutoTool);
}

void CConfig::SetCutChapters(bool cut) {
    Update(m_bCutChapters, cut, kCutChapters,
           cut ? QStringLiteral("true") : QStringLiteral("false"));
}

void CConfig::SetPhonePreviewShown(bool shown) {
    Update(m_bPhonePreviewShown, shown, kPhonePreviewShown,
           shown ? QStringLiteral("true") : QStringLiteral("false"));
}

// Load takes back text sizes 0 to 2 and screens within PhoneScreen's limits, so values outside
// these would not survive a restart.
void CConfig::SetPhoneView(QSize screen, int textSize, bool night) {
    Update(m_phoneScreenSize, screen, kPhoneScreenSize,
           WidthTexts({screen.width(), screen.height()}));
    Update(m_nPhoneTextSize, textSize, kPhoneTextSize, textSize);
    Update(m_bPhoneNight, night, kPhoneNight,
           night ? QStringLiteral("true") : QStringLiteral("false"));
}
