#include "views/VellixView.h"

#include "Book.h"
#include "app/Vellix.h"
#include "app/VellixDoc.h"
#include "frame/MainFrm.h"
#include "views/Directory.h"
#include "views/FontDialog.h"

#include <QColorDialog>
#include <QContextMenuEvent>
#include <QMouseEvent>

CVellixView::CVellixView(QWidget* parent) : QPlainTextEdit(parent) {
    theApp.m_pEditorView = this;
    setFrameShape(QFrame::NoFrame);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Typing changes the book before its text reaches it at the next save
    // point; the book must say so at once.
    connect(document(), &QTextDocument::modificationChanged, this, [](bool modified) {
        if (modified)
            theApp.GetBook().setModified(true);
    });
    connect(document(), &QTextDocument::contentsChanged, this, [] {
        if (CVellixDoc* doc = theApp.GetDocument())
            doc->NoteChange();
    });
}

void CVellixView::OnInitialUpdate() {
    m_lfFont = QFont(QStringLiteral("宋体"));
    m_lfFont.setPixelSize(14);
    m_lfFont.setWeight(QFont::Normal);
    m_lfFont.setItalic(false);
    m_lfFont.setUnderline(false);
    m_lfFont.setStrikeOut(false);
    m_crBackground = QColor(255, 255, 255);

    // What an earlier run chose takes the place of the start-up values; the
    // font is set once, a font change lays out the whole editor again.
    const CConfig& config = theApp.GetConfig();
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

void CVellixView::ChooseEditorFont() {
    CFontDialog dialog(m_lfFont, theApp.m_pMainFrame);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Confirmed unchanged, the font stays exactly as it was: the chooser's
    // points and face substitutes are not the editor's pixels and face.
    m_cfFont =
        CharFormat{dialog.IsFontChanged() ? dialog.GetCurrentFont() : m_lfFont, dialog.GetColor()};
    m_lfFont = m_cfFont.font;
    SetDefaultCharFormat(m_cfFont);
    CConfig& config = theApp.GetConfig();
    config.SetEditorFont(m_lfFont);
    config.SetTextColor(m_cfFont.textColor);
}

void CVellixView::SetDefaultCharFormat(const CharFormat& format) {
    setFont(format.font);
    QPalette colors = palette();
    colors.setColor(QPalette::Text, format.textColor);
    setPalette(colors);
}

void CVellixView::OnBackgroundColor() {
    const QColor color = QColorDialog::getColor(m_crBackground, nullptr);
    if (!color.isValid())
        return;
    SetBackgroundColor(color);
    theApp.GetConfig().SetBackgroundColor(color);
}

void CVellixView::SetBackgroundColor(const QColor& color) {
    for (QWidget* pane :
         {static_cast<QWidget*>(this), static_cast<QWidget*>(theApp.m_pDirectory)}) {
        if (!pane)
            continue;
        QPalette colors = pane->palette();
        colors.setColor(QPalette::Base, color);
        pane->setPalette(colors);
    }
    m_crBackground = color;
}

void CVellixView::DeleteContents() {
    clear();
}

void CVellixView::ShowChapterText(const QString& text) {
    setPlainText(text);
    moveCursor(QTextCursor::Start);
}

void CVellixView::SetHasChapter(bool hasChapter) {
    setReadOnly(!hasChapter);
    setPlaceholderText(hasChapter ? QString() : QStringLiteral("请先增加目录"));
}

void CVellixView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        // The click makes the editor the active pane before the popup
        // enables its items.
        setFocus(Qt::MouseFocusReason);
        if (theApp.m_pMainFrame)
            theApp.m_pMainFrame->TrackPopup(CMainFrame::kEditPopup,
                                            event->globalPosition().toPoint());
    }
    QPlainTextEdit::mousePressEvent(event);
}

void CVellixView::contextMenuEvent(QContextMenuEvent* event) {
    // The edit popup of the menu bar replaces the control's own menu.
    event->accept();
}
