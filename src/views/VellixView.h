#pragma once

#include "ChapterEditor.h"

#include <QColor>
#include <QFont>
#include <QPlainTextEdit>

class CConfig;

// The editor, the right pane: the current chapter's plain text, as the book
// state shows it (CChapterEditor). Its font and effects apply to the whole
// text and survive every chapter switch. Undo and redo reach the window's
// commands once the editor has no typing of its own to undo or redo.
class CVellixView : public QPlainTextEdit, public CChapterEditor {
    Q_OBJECT
public:
    explicit CVellixView(QWidget* parent = nullptr);

    // Sets the initial font: "宋体", 14-pixel character height, regular,
    // unless the settings keep an earlier choice.
    void OnInitialUpdate(const CConfig& config);

    // The font dialog, started from the current font with black as text
    // colour; on "确定" the choice applies to the whole text and goes to the
    // settings.
    void ChooseEditorFont(CConfig& config);

    // The colour dialog for the background; the chosen colour, or an
    // invalid one when cancelled.
    QColor ChooseBackgroundColor() const;
    // The background of a pane (the editor or the chapter list).
    static void SetPaneBackground(QWidget* pane, const QColor& color);
    void SetBackgroundColor(const QColor& color);

    // CChapterEditor.
    QString ChapterText() const override { return toPlainText(); }
    void ShowChapter(const QString& text) override { ShowChapterText(text); }
    bool HasTyping() const override;
    void MarkSaved() override;
    bool UndoneBeyondSave() const override;
    void SetHasChapter(bool hasChapter) override;

    // A chapter's text in place of the editor's, with the caret at its start
    // and an empty undo history.
    void ShowChapterText(const QString& text);

    // The editor's font record and its text colour.
    const QFont& GetFontRecord() const { return m_lfFont; }
    QColor GetTextColor() const;

signals:
    // A right click asks for the edit popup.
    void popupRequested(const QPoint& globalPos);
    // Typing began or was all taken back, or the book took it.
    void typingChanged();
    // The editor's undo went back beyond the text's save point.
    void undoneBeyondSave();

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    struct CharFormat {
        QFont font;
        QColor textColor;
    };
    void SetDefaultCharFormat(const CharFormat& format);

    // While a chapter's text takes the editor's place.
    bool m_bShowing = false;
    // The undo steps the document had at its save point.
    int m_nSavedUndoSteps = 0;
    CharFormat m_cfFont;
    QColor m_crBackground;
    QFont m_lfFont;
};
