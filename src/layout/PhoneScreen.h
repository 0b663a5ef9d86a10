#pragma once

#include "PhoneFont.h"

#include <QList>
#include <QSize>

// A phone's reading screen as the reader divides it: a header line in the
// small font (the chapter's title, "page/pages percent%" and a rule under
// them), then whole lines of text in the chosen size, with a margin of two
// pixels left and right (com.pelmo.ebook.PageCanvas).
class PhoneScreen {
public:
    static constexpr int kMargin = 2;
    // A custom size is kept within these, so a typo cannot ask for a
    // screen of a million lines.
    static constexpr int kMinSide = 64;
    static constexpr int kMaxSide = 1024;

    PhoneScreen(QSize size = QSize(176, 208), int textSize = PhoneFont::kMedium,
                CarriedFontPtr carried = nullptr);

    QSize size() const { return m_size; }
    int textSize() const { return m_textFont.size(); }
    const PhoneFont& textFont() const { return m_textFont; }
    const PhoneFont& headerFont() const { return m_headerFont; }

    int headerHeight() const { return m_headerFont.height() + 2; }
    // The width lines are broken to.
    int textWidth() const { return m_size.width() - 2 * kMargin; }
    // At least one, as the reader keeps it.
    int linesPerPage() const;

    bool operator==(const PhoneScreen& other) const {
        return m_size == other.m_size && textSize() == other.textSize() &&
               m_textFont.carried() == other.m_textFont.carried();
    }
    bool operator!=(const PhoneScreen& other) const { return !(*this == other); }

    // The screens phones of these books commonly have, smallest first.
    static const QList<QSize>& CommonSizes();
    static QSize Bounded(QSize size);

private:
    QSize m_size;
    PhoneFont m_textFont;
    PhoneFont m_headerFont{PhoneFont::kSmall};
};
