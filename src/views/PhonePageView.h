#pragma once

#include "PageLayout.h"
#include "PhoneScreen.h"

#include <QString>
#include <QWidget>

// One page of a chapter drawn as the reader draws it on the phone: the
// header (title, "page/pages percent%", a rule), then the page's lines, in
// day or night colours, each glyph where the phone font's widths put it
// (pagepainter::Draw).
// The screen is scaled up by a whole factor as far as the pane has room.
// PgUp/PgDn and a click turn pages (a click right of or below the diagonal
// from the top right corner forward, elsewhere back, as on a touch phone).
class CPhonePageView : public QWidget {
    Q_OBJECT
public:
    explicit CPhonePageView(QWidget* parent = nullptr);

    // The chapter as the reader holds it, its layout for screen, and its title.
    void SetChapter(QString text, PageLayout layout, const PhoneScreen& screen,
                    const QString& title);
    const PageLayout& Layout() const { return m_layout; }
    void SetTitle(const QString& title);
    void SetNight(bool night);
    // Shows page p (kept within the chapter's pages).
    void ShowPage(int page);
    int Page() const { return m_nPage; }
    int PageCount() const { return m_layout.pageCount(); }
    // The phone's pixels per screen pixel.
    int Zoom() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void pageChanged(int page);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QRect ScreenRect() const;

    QString m_strText;
    PageLayout m_layout;
    PhoneScreen m_screen;
    QString m_strTitle;
    bool m_bNight = false;
    int m_nPage = 0;
};
