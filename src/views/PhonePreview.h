#pragma once

#include "GlyphCache.h"
#include "PhoneScreen.h"

#include <QTimer>
#include <QWidget>

#include <vector>

class Book;
class CBookState;
class CPhonePageView;
class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;

// The phone preview pane: the current chapter as the reader will show it on
// a chosen screen, in a chosen text size, by day or by night. It follows the
// editor: the page that holds the caret. Typing lays the chapter out again
// once the typing pauses (a full layout of the largest chapter takes about a
// millisecond), so no keystroke waits for it; while the pane is hidden it
// does nothing.
class CPhonePreview : public QWidget {
    Q_OBJECT
public:
    // How long typing must pause before the chapter is laid out again.
    static constexpr int kTypingPauseMs = 150;

    CPhonePreview(const Book& book, const CBookState& state, QWidget* parent = nullptr);

    const PhoneScreen& Screen() const { return m_screen; }
    bool Night() const { return m_bNight; }
    void SetView(const PhoneScreen& screen, bool night);

    // The editor's text changed; laid out again after kTypingPauseMs.
    void OnTextChanged();
    // The caret moved to position (in the editor's text).
    void OnCaretMoved(int position);
    // Lays the chapter out now, from the editor's text.
    void Update();

    CPhonePageView* PageView() const { return m_pPage; }

signals:
    // The screen, text size or colours were chosen.
    void viewChosen();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnScreenChosen();
    void ShowControls();
    void ShowPageLabel();
    // The offset in the reader's text (CR LF line breaks) of an editor position.
    int ReaderOffset(int position) const;

    const Book& m_book;
    const CBookState& m_state;
    // The screen chosen; the page is laid out with the book's font on it.
    PhoneScreen m_screen;
    GlyphCache m_glyphs;
    bool m_bNight = false;
    QTimer m_typingPause;
    bool m_bStale = true;
    int m_nCaret = 0;
    // Where the editor's text has its line breaks, to map the caret.
    std::vector<int> m_breaks;
    bool m_bEmpty = true;

    QComboBox* m_pScreenBox;
    QSpinBox* m_pWidthBox;
    QSpinBox* m_pHeightBox;
    QComboBox* m_pSizeBox;
    QCheckBox* m_pNightBox;
    CPhonePageView* m_pPage;
    QLabel* m_pPageLabel;
};
