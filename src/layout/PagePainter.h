#pragma once

#include <QString>
#include <QStringView>

class PageLayout;
class PhoneScreen;
class QImage;
class QPainter;

// Draws one page of a chapter as the reader draws it, in the phone's pixels
// (the caller scales the painter): the header (title, "page/pages percent%",
// a rule), then the page's lines in day or night colours, each glyph where
// the widths put it. Carried glyphs are drawn pixel for pixel as the reader
// draws them (runs of set pixels); the phone's own font is stood in for by
// the desktop's.
namespace pagepainter {

void Draw(QPainter& painter, const PhoneScreen& screen, const PageLayout& layout, QStringView text,
          const QString& title, int page, bool night);

// The page as an image of the screen's size.
QImage Image(const PhoneScreen& screen, const PageLayout& layout, QStringView text,
             const QString& title, int page, bool night);

} // namespace pagepainter
