#pragma once

#include <QString>

// What the book state needs of the editor that shows the current chapter:
// its text, a text to show in place of it, and whether the user typed since
// it was shown. The editor pane implements it; a test may use a plain one.
class CChapterEditor {
public:
    virtual ~CChapterEditor() = default;
    // The editor's whole text, with plain '\n' line breaks.
    virtual QString ChapterText() const = 0;
    // A chapter's text in place of the editor's, with an empty history of
    // typing and the caret at its start.
    virtual void ShowChapter(const QString& text) = 0;
    // Whether anything was typed since the text was shown or marked saved.
    virtual bool HasTyping() const = 0;
    virtual void MarkSaved() = 0;
    // Whether the editor's own undo went back beyond where the text was
    // shown or last marked saved: it took back typing the book holds.
    virtual bool UndoneBeyondSave() const = 0;
    // Without a chapter the editor takes no typing.
    virtual void SetHasChapter(bool hasChapter) = 0;
};
