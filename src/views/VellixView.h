#pragma once

#include <QColor>
#include <QFont>
#include <QPlainTextEdit>

// The editor, the right pane: the current chapter's plain text. Its font and
// effects apply to the whole text and survive every chapter switch.
class CVellixView : public QPlainTextEdit {
    Q_OBJECT
public:
    // Registers itself in the book state as the editor.
    explicit CVellixView(QWidget* parent = nullptr);

    // Sets the initial font: "宋体", 14-pixel character height, regular.
    void OnInitialUpdate();

    // The font dialog, started from the current font with black as text
    // colour; on "确定" the choice applies to the whole text.
    void ChooseEditorFont();

    // The colour dialog for the background of the editor and the chapter list.
    void OnBackgroundColor();

    // Empties the text and the undo history.
    void DeleteContents();
    // A chapter's text in place of the editor's, with the caret at its start
    // and an empty undo history.
    void ShowChapterText(const QString& text);
    // Without a chapter the editor takes no typing and says what to do.
    void SetHasChapter(bool hasChapter);

    // The editor's font record and its text colour.
    const QFont& GetFontRecord() const { return m_lfFont; }
    QColor GetTextColor() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    struct CharFormat {
        QFont font;
        QColor textColor;
    };
    void SetDefaultCharFormat(const CharFormat& format);
    // The background of the editor and of the chapter list.
    void SetBackgroundColor(const QColor& color);

    CharFormat m_cfFont;
    QColor m_crBackground;
    QFont m_lfFont;
};
