/*
 * Divides a phone screen, its sides held within fixed bounds, into a header and whole lines of
 * text.
 */
#include "PhoneScreen.h"

PhoneScreen::PhoneScreen(QSize size, int textSize, CarriedFontPtr carried)
    : m_size(Bounded(size)), m_textFont(textSize, std::move(carried)) {}

// At 176x208 in the medium size: (208 - 14) / 14 gives 13 lines; the rest stays blank.
int PhoneScreen::linesPerPage() const {
    return qMax(1, (m_size.height() - headerHeight()) / m_textFont.height());
}

const QList<QSize>& PhoneScreen::CommonSizes() {
    static const QList<QSize> sizes = {QSize(128, 128), QSize(128, 160), QSize(176, 208),
                                       QSize(176, 220), QSize(240, 320), QSize(320, 240)};
    return sizes;
}

QSize PhoneScreen::Bounded(QSize size) {
    return QSize(qBound(kMinSide, size.width(), kMaxSide),
                 qBound(kMinSide, size.height(), kMaxSide));
}
