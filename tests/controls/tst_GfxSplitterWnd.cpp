/*
 * Checks CGfxSplitterWnd by its geometry, its pixels and its answers to mouse and keyboard. The
 * shared setup is SplitterFixture, which sets a palette, fills two panes and lays them out; the
 * tests then compare pane rectangles or grabbed images with numbers that follow from a 1 pixel
 * border, panes starting at y = 9 and a 4 pixel bar. Drag tests send press, move and release in
 * that order, and the column keeps its old width until the release. Each test builds its own
 * window, so no state passes between them.
 */
#include "controls/GfxSplitterWnd.h"

#include <QTreeWidget>
#include <QtTest>

#include <memory>

namespace {

const QColor kFace(212, 208, 200);
const QColor kShadow(128, 128, 128);
const QColor kHighlight(255, 255, 255);
const QColor kLeftPane(0, 128, 0);
const QColor kRightPane(0, 0, 200);

// The pane has no parent yet; SetPane makes the splitter its parent and so its owner. Auto fill is
// needed because a plain child QWidget paints no background of its own, and the pixel checks would
// then see what lies behind it.
QWidget* MakePane(const QColor& color) {
    auto* pane = new QWidget;
    QPalette pal = pane->palette();
    pal.setColor(QPalette::Window, color);
    pane->setPalette(pal);
    pane->setAutoFillBackground(true);
    return pane;
}

// A window holding a 1 x 2 splitter of W x H pixels whose left column has the
// given ideal width, with two plain coloured panes, as the main frame builds it.
struct SplitterFixture {
    QWidget host;
    // On the heap because CreateStatic makes host its parent, and a QWidget deletes its children
    // when it is destroyed.
    CGfxSplitterWnd* splitter = new CGfxSplitterWnd;

    SplitterFixture(int width, int height, int cxIdeal, int cxMin = 0) {
        QPalette pal = host.palette();
        pal.setColor(QPalette::Button, kFace);
        pal.setColor(QPalette::Dark, kShadow);
        pal.setColor(QPalette::Light, kHighlight);
        // Matches none of the colours the tests look for, so a spot the splitter leaves unpainted
        // fails a pixel check instead of passing by chance.
        pal.setColor(QPalette::Window, QColor(10, 20, 30));
        host.setPalette(pal);
        splitter->CreateStatic(&host, 1, 2);
        splitter->SetPane(0, 0, MakePane(kLeftPane));
        splitter->SetPane(0, 1, MakePane(kRightPane));
        splitter->SetColumnInfo(0, cxIdeal, cxMin);
        splitter->SetColumnInfo(1, 0, 0);
        host.resize(width, height);
        splitter->setGeometry(0, 0, width, height);
        // The host is still hidden, and Qt holds back resize events for hidden widgets until they
        // are shown. The direct call places the panes from the geometry and column values set
        // above.
        splitter->RecalcLayout();
        host.show();
    }

    // RGB32 carries no alpha, so pixelColor gives opaque colours that compare equal to the
    // constants, and two grabs can be compared as whole images.
    QImage Grab() const { return splitter->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    QRect Left() const { return splitter->GetPane(0, 0)->geometry(); }
    QRect Right() const { return splitter->GetPane(0, 1)->geometry(); }
    // Gives the current width, not the ideal one: with an ideal of 200 in a splitter 100 pixels
    // wide it is 96.
    int LeftWidth() const {
        int cxCur = 0, cxMin = 0;
        splitter->GetColumnInfo(0, cxCur, cxMin);
        return cxCur;
    }
};

// Every pixel of rect in image has the colour.
bool AllPixels(const QImage& image, const QRect& rect, const QColor& color) {
    // The bottom and right of a QRect are the last pixels inside it, hence the <=. With zero width
    // or height they lie one before the start, so nothing is compared and the result is true.
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (image.pixelColor(x, y) != color) {
                qWarning("pixel (%d, %d) is %s, expected %s", x, y,
                         qPrintable(image.pixelColor(x, y).name()), qPrintable(color.name()));
                return false;
            }
        }
    }
    return true;
}

QColor Inverted(const QColor& color) {
    return QColor(255 - color.red(), 255 - color.green(), 255 - color.blue());
}

} // namespace

// QtTest runs the private slots and uses a slot with the _data suffix to fill the table for its
// namesake, so those names must stay paired. Q_OBJECT inside a .cpp file is why the .moc file is
// included at the end.
class GfxSplitterWndTest : public QObject {
    Q_OBJECT

private slots:
    void createStaticRejectsBadCounts();
    void layout_data();
    void layout();
    void painting_data();
    void painting();
    void framedPaneLosesFrame();
    void dragSetsIdealWidth_data();
    void dragSetsIdealWidth();
    void dragLeavesNoTrace();
    void escapeCancelsDrag();
    void resizeRestoresIdealWidth();
    void cursorOverBar();
    void rows();
};

// The refused calls must leave the splitter usable, as the valid call after them still has to
// succeed; repeating that call is refused because the grid exists by then. The host is declared
// first so that the splitter, also on the stack, is destroyed before it. The other way round, host
// would try to delete its child.
void GfxSplitterWndTest::createStaticRejectsBadCounts() {
    QWidget host;
    CGfxSplitterWnd splitter;
    QVERIFY(!splitter.CreateStatic(&host, 0, 2));
    QVERIFY(!splitter.CreateStatic(&host, 1, 17));
    QVERIFY(splitter.CreateStatic(&host, 1, 2));
    QCOMPARE(splitter.parentWidget(), &host);
    QVERIFY(!splitter.CreateStatic(&host, 1, 2));
}

void GfxSplitterWndTest::layout_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("cxIdeal");
    QTest::addColumn<QRect>("left");
    QTest::addColumn<QRect>("right");

    QTest::newRow("1000x600") << QSize(1000, 600) << 200 << QRect(1, 9, 200, 590)
                              << QRect(205, 9, 794, 590);
    // Inside width 98, at most ideal + 4: the left pane takes it less 2.
    QTest::newRow("narrow") << QSize(100, 600) << 200 << QRect(1, 9, 96, 590)
                            << QRect(101, 9, 0, 590);
    QTest::newRow("narrow, ideal + 4")
        << QSize(206, 600) << 200 << QRect(1, 9, 202, 590) << QRect(207, 9, 0, 590);
    // One pixel more than the case above: 205 inside exceeds ideal + 4, so the left pane drops
    // back to 200 and the right one gets 205 - 200 - 4 = 1.
    QTest::newRow("one pixel for the right")
        << QSize(207, 600) << 200 << QRect(1, 9, 200, 590) << QRect(205, 9, 1, 590);
    QTest::newRow("10 high") << QSize(1000, 10) << 200 << QRect(1, 9, 200, 0)
                             << QRect(205, 9, 794, 0);
    QTest::newRow("5 high") << QSize(1000, 5) << 200 << QRect(1, 9, 200, 0)
                            << QRect(205, 9, 794, 0);
    QTest::newRow("ideal 0") << QSize(1000, 600) << 0 << QRect(1, 9, 0, 590)
                             << QRect(5, 9, 994, 590);
}

void GfxSplitterWndTest::layout() {
    QFETCH(QSize, size);
    QFETCH(int, cxIdeal);
    QFETCH(QRect, left);
    QFETCH(QRect, right);

    SplitterFixture f(size.width(), size.height(), cxIdeal);
    QCOMPARE(f.Left(), left);
    QCOMPARE(f.Right(), right);
    QCOMPARE(f.LeftWidth(), left.width());
    // Built from two corner points because the inside height may be negative: 5 high gives rows 9
    // to 3, a height of -5. GetInsideRect reports that as it is, while the panes are held at 0.
    QCOMPARE(f.splitter->GetInsideRect(),
             QRect(QPoint(1, 9), QPoint(size.width() - 2, size.height() - 2)));
}

void GfxSplitterWndTest::painting_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("1000x600") << QSize(1000, 600);
    QTest::newRow("10 high") << QSize(1000, 10);
}

void GfxSplitterWndTest::painting() {
    QFETCH(QSize, size);
    SplitterFixture f(size.width(), size.height(), 200);
    QVERIFY(QTest::qWaitForWindowExposed(&f.host));
    const QImage image = f.Grab();
    const int w = size.width();
    const int h = size.height();

    // Etched line across the full width, bar included; band below it.
    QVERIFY(AllPixels(image, QRect(0, 0, w, 1), kShadow));
    QVERIFY(AllPixels(image, QRect(0, 1, w, 1), kHighlight));
    QVERIFY(AllPixels(image, QRect(1, 2, w - 2, 7), kFace));
    // The flat bar over x = 201 ... 204 down to the bottom row.
    QVERIFY(AllPixels(image, QRect(201, 2, 4, h - 2), kFace));
    if (h > 10) {
        // Panes fill their rectangles up to their edges: no frames.
        QVERIFY(AllPixels(image, QRect(1, 9, 200, h - 10), kLeftPane));
        QVERIFY(AllPixels(image, QRect(205, 9, w - 206, h - 10), kRightPane));
    }
}

void GfxSplitterWndTest::framedPaneLosesFrame() {
    QWidget host;
    CGfxSplitterWnd splitter;
    splitter.CreateStatic(&host, 1, 2);
    auto* list = new QTreeWidget;
    QVERIFY(list->frameWidth() > 0);
    splitter.SetPane(0, 0, list);
    QCOMPARE(list->frameWidth(), 0);
    QCOMPARE(list->parentWidget(), &splitter);
    QCOMPARE(splitter.GetPane(0, 0), list);
    QCOMPARE(splitter.GetPane(0, 1), nullptr);
}

void GfxSplitterWndTest::dragSetsIdealWidth_data() {
    QTest::addColumn<int>("cxMin");
    QTest::addColumn<int>("toX");
    QTest::addColumn<int>("leftWidth");

    // Pressed at x = 202, one pixel into the bar: the bar's left edge ends at
    // toX - 1, and the left column's ideal width is that less the border.
    QTest::newRow("wider") << 0 << 302 << 300;
    QTest::newRow("narrower") << 0 << 52 << 50;
    // The pointer asks for a bar at -41, but the bar stops at the border. The ideal width becomes
    // 0 and the bar stays in view at x = 1 to 4.
    QTest::newRow("past the left edge") << 0 << -40 << 0;
    // The bar stops 4 pixels before the right edge (ideal 994); the layout
    // then gives the left pane the whole inside width less 2.
    QTest::newRow("past the right edge") << 0 << 2000 << 996;
    // The bar would end at x = 30, an ideal width of 29. Being under 50, it becomes 0 and is not
    // raised to the minimum.
    QTest::newRow("below the minimum hides") << 50 << 31 << 0;
    QTest::newRow("at the minimum") << 50 << 52 << 50;
}

void GfxSplitterWndTest::dragSetsIdealWidth() {
    QFETCH(int, cxMin);
    QFETCH(int, toX);
    QFETCH(int, leftWidth);

    SplitterFixture f(1000, 600, 200, cxMin);
    QVERIFY(QTest::qWaitForWindowExposed(&f.host));
    QTest::mousePress(f.splitter, Qt::LeftButton, {}, QPoint(202, 300));
    QTest::mouseMove(f.splitter, QPoint(toX, 300));
    QTest::mouseRelease(f.splitter, Qt::LeftButton, {}, QPoint(toX, 300));

    QCOMPARE(f.LeftWidth(), leftWidth);
    QCOMPARE(f.Left().width(), leftWidth);
    QCOMPARE(f.Right().left(), 1 + leftWidth + 4);
}

void GfxSplitterWndTest::dragLeavesNoTrace() {
    SplitterFixture f(1000, 600, 200);
    QVERIFY(QTest::qWaitForWindowExposed(&f.host));
    const QImage before = f.Grab();

    QTest::mousePress(f.splitter, Qt::LeftButton, {}, QPoint(202, 300));
    // The tracker starts over the bar itself.
    QVERIFY(AllPixels(f.Grab(), QRect(201, 2, 4, 598), Inverted(kFace)));
    QTest::mouseMove(f.splitter, QPoint(402, 300));
    const QImage during = f.Grab();
    // A solid inverted bar over the right pane and the etched line...
    QVERIFY(AllPixels(during, QRect(401, 9, 4, 590), Inverted(kRightPane)));
    QVERIFY(AllPixels(during, QRect(401, 0, 4, 1), Inverted(kShadow)));
    QVERIFY(AllPixels(during, QRect(401, 2, 4, 7), Inverted(kFace)));
    // ...and the old position shows the bar again.
    QVERIFY(AllPixels(during, QRect(201, 2, 4, 598), kFace));
    QCOMPARE(f.LeftWidth(), 200);

    // Back to the start: the release leaves exactly the picture of before.
    QTest::mouseMove(f.splitter, QPoint(202, 300));
    QTest::mouseRelease(f.splitter, Qt::LeftButton, {}, QPoint(202, 300));
    QCOMPARE(f.LeftWidth(), 200);
    QCOMPARE(f.Grab(), before);

    // A real move looks exactly like a splitter laid out with the new width.
    QTest::mousePress(f.splitter, Qt::LeftButton, {}, QPoint(202, 300));
    QTest::mouseMove(f.splitter, QPoint(402, 300));
    QTest::mouseRelease(f.splitter, Qt::LeftButton, {}, QPoint(402, 300));
    QCOMPARE(f.LeftWidth(), 400);
    SplitterFixture reference(1000, 600, 400);
    QVERIFY(QTest::qWaitForWindowExposed(&reference.host));
    QCOMPARE(f.Grab(), reference.Grab());
}

void GfxSplitterWndTest::escapeCancelsDrag() {
    SplitterFixture f(1000, 600, 200);
    QVERIFY(QTest::qWaitForWindowExposed(&f.host));
    const QImage before = f.Grab();

    QTest::mousePress(f.splitter, Qt::LeftButton, {}, QPoint(202, 300));
    QTest::mouseMove(f.splitter, QPoint(402, 300));
    // Escape cancels wherever the keyboard focus is.
    QTest::keyClick(&f.host, Qt::Key_Escape);
    QCOMPARE(f.Grab(), before);
    // The release comes at x = 402, which would make the width 400 if the drag were still active.
    // After Escape it must change nothing.
    QTest::mouseRelease(f.splitter, Qt::LeftButton, {}, QPoint(402, 300));
    QCOMPARE(f.LeftWidth(), 200);
    QCOMPARE(f.Grab(), before);
}

void GfxSplitterWndTest::resizeRestoresIdealWidth() {
    SplitterFixture f(1000, 600, 200);
    QTest::mousePress(f.splitter, Qt::LeftButton, {}, QPoint(202, 300));
    QTest::mouseMove(f.splitter, QPoint(302, 300));
    QTest::mouseRelease(f.splitter, Qt::LeftButton, {}, QPoint(302, 300));

    // The inside width is 248, under 300 + 4, so the left pane gets 248 - 2 = 246. That squeezed
    // width must not replace the ideal of 300, which the next resize brings back.
    f.splitter->resize(250, 600);
    QCOMPARE(f.Left().width(), 246);
    QCOMPARE(f.Right().width(), 0);
    f.splitter->resize(800, 600);
    QCOMPARE(f.Left().width(), 300);
    QCOMPARE(f.Right(), QRect(305, 9, 494, 590));
}

void GfxSplitterWndTest::cursorOverBar() {
    SplitterFixture f(1000, 600, 200);
    QVERIFY(QTest::qWaitForWindowExposed(&f.host));
    QTest::mouseMove(f.splitter, QPoint(203, 300));
    QCOMPARE(f.splitter->cursor().shape(), Qt::SplitHCursor);
    // This point is in the top band, above the panes, so the splitter itself gets the move and has
    // to drop the cursor it showed over the bar.
    QTest::mouseMove(f.splitter, QPoint(100, 5));
    QCOMPARE(f.splitter->cursor().shape(), Qt::ArrowCursor);
}

// Rows follow the same rule below the top band, with bars across the width.
void GfxSplitterWndTest::rows() {
    QWidget host;
    auto* splitter = new CGfxSplitterWnd;
    splitter->CreateStatic(&host, 2, 1);
    splitter->SetPane(0, 0, MakePane(kLeftPane));
    splitter->SetPane(1, 0, MakePane(kRightPane));
    // The second row needs no size of its own: the inside height of 290 leaves it 290 - 100 - 4 =
    // 186. The bar between them covers y = 109 to 112.
    splitter->SetRowInfo(0, 100, 0);
    host.resize(400, 300);
    splitter->setGeometry(0, 0, 400, 300);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QCOMPARE(splitter->GetPane(0, 0)->geometry(), QRect(1, 9, 398, 100));
    QCOMPARE(splitter->GetPane(1, 0)->geometry(), QRect(1, 113, 398, 186));

    QTest::mouseMove(splitter, QPoint(200, 110));
    QCOMPARE(splitter->cursor().shape(), Qt::SplitVCursor);
    // Pressed one pixel into the bar, so with the pointer at y = 160 the bar's top is at 159, and
    // 159 - 9 gives the first row a height of 150.
    QTest::mousePress(splitter, Qt::LeftButton, {}, QPoint(200, 110));
    QTest::mouseMove(splitter, QPoint(200, 160));
    QTest::mouseRelease(splitter, Qt::LeftButton, {}, QPoint(200, 160));
    int cyCur = 0, cyMin = 0;
    splitter->GetRowInfo(0, cyCur, cyMin);
    QCOMPARE(cyCur, 150);
    QCOMPARE(splitter->GetPane(1, 0)->geometry(), QRect(1, 163, 398, 136));
}

int RunGfxSplitterWndTests(int argc, char** argv) {
    GfxSplitterWndTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_GfxSplitterWnd.moc"
