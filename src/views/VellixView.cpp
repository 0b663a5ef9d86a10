#include "views/VellixView.h"

#include "app/Config.h"
#include "views/FontDialog.h"

#include <QColorDialog>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

CVellixView::CVellixView(QWidget* parent) : QPlainTextEdit(parent) {
    setFrameShape(QFrame::NoFrame);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Typing changes the book before its text reaches it at the next save
    // point; the document must say so at once.
    // A chapter shown is no typing: told once it is in place.
    auto tell = [this] {
        if (!m_bShowing)
            emit typingChanged();
    };
    connect(document(), &QTextDocument::contentsChanged, this, tell);
    connect(document(), &QTextDocument::modificationChanged, this, tell);
    connect(document(), &QTextDocument::contentsChanged, this, [this] {
        if (!m_bShowing && UndoneBeyondSave())
            emit undoneBeyondSave();
    });
}

bool CVellixView::HasTyping() const {
    return document()->isModified();
}

bool CVellixView::UndoneBeyondSave() const {
    return document()->availableUndoSteps() < m_nSavedUndoSteps;
}

bool CVellixView::event(QEvent* event) {
    // Ctrl+Z and Ctrl+Y are the editor's while it has typing to undo or
    // redo; then they reach the window's undo and redo of the book's steps.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->matches(QKeySequence::Undo) && !document()->isUndoAvailable()) ||
            (key->matches(QKeySequence::Redo) && !document()->isRedoAvailable())) {
            event->ignore();
            return true;
        }
    }
    return QPlainTextEdit::event(event);
}

void CVellixView::OnInitialUpdate(const CConfig& config) {
    m_lfFont = QFont(QStringLiteral("宋体"));
    m_lfFont.setPixelSize(14);
    m_lfFont.setWeight(QFont::Normal);
    m_lfFont.setItalic(false);
    m_lfFont.setUnderline(false);
    m_lfFont.setStrikeOut(false);
    m_crBackground = QColor(255, 255, 255);

    // What an earlier run chose takes the place of the start-up values; the
    // font is set once, a font change lays out the whole editor again.
    if (config.EditorFont() || config.TextColor().isValid()) {
        m_lfFont = config.EditorFont().value_or(m_lfFont);
        m_cfFont = CharFormat{m_lfFont,
                              config.TextColor().isValid() ? config.TextColor() : GetTextColor()};
        SetDefaultCharFormat(m_cfFont);
    } else {
        setFont(m_lfFont);
    }
    if (config.BackgroundColor().isValid())
        SetBackgroundColor(config.BackgroundColor());
}

QColor CVellixView::GetTextColor() const {
    return palette().color(QPalette::Text);
}

void CVellixView::ChooseEditorFont(CConfig& config) {
    CFontDialog dialog(m_lfFont, window());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Confirmed unchanged, the font stays exactly as it was: the chooser's
    // points and face substitutes are not the editor's pixels and face.
    m_cfFont =
        CharFormat{dialog.IsFontChanged() ? dialog.GetCurrentFont() : m_lfFont, dialog.GetColor()};
    m_lfFont = m_cfFont.font;
    SetDefaultCharFormat(m_cfFont);
    config.SetEditorFont(m_lfFont);
    config.SetTextColor(m_cfFont.textColor);
}

void CVellixView::SetDefaultCharFormat(const CharFormat& format) {
    setFont(format.font);
    QPalette colors = palette();
    colors.setColor(QPalette::Text, format.textColor);
    setPalette(colors);
}

QColor CVellixView::ChooseBackgroundColor() const {
    return QColorDialog::getColor(m_crBackground, nullptr);
}

void CVellixView::SetPaneBackground(QWidget* pane, const QColor& color) {
    QPalette colors = pane->palette();
    colors.setColor(QPalette::Base, color);
    pane->setPalette(colors);
}

void CVellixView::SetBackgroundColor(const QColor& color) {
    SetPaneBackground(this, color);
    m_crBackground = color;
}

void CVellixView::ShowChapterText(const QString& text) {
    m_bShowing = true;
    setPlainText(text);
    moveCursor(QTextCursor::Start);
    document()->setModified(false);
    m_nSavedUndoSteps = document()->availableUndoSteps();
    m_bShowing = false;
    emit typingChanged();
}

void CVellixView::MarkSaved() {
    document()->setModified(false);
    m_nSavedUndoSteps = document()->availableUndoSteps();
    emit typingChanged();
}

void CVellixView::SetHasChapter(bool hasChapter) {
    setReadOnly(!hasChapter);
    setPlaceholderText(hasChapter ? QString()
                                  : QCoreApplication::translate("VellixView", "请先增加目录"));
}

void CVellixView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        // The click makes the editor the active pane before the popup
        // enables its items.
        setFocus(Qt::MouseFocusReason);
        emit popupRequested(event->globalPosition().toPoint());
    }
    QPlainTextEdit::mousePressEvent(event);
}

void CVellixView::contextMenuEvent(QContextMenuEvent* event) {
    // The edit popup of the menu bar replaces the control's own menu.
    event->accept();
}
