// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "tst_canvas_fixture.h"

#include <QGuiApplication>
#include <QTest>

#include <limits>

namespace {

constexpr QSize SurfaceSize(24, 20);

// Both corners belong to the box, as QRect's two-point constructor takes them: Box(2, 3, 7, 6) is
// 6 columns by 4 rows.
QRect Box(int left, int top, int right, int bottom)
{
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

PointList Without(PointList points, const PointList& removed)
{
    // The list came by value, so the caller's stays whole. The points left keep their order, which
    // matters because whole lists are compared.
    points.removeIf([&](QPoint point) { return removed.contains(point); });
    return points;
}

// The pen columns of one row, as a list of x values.
QList<int> PenColumns(CanvasFixture& fixture, int row)
{
    QList<int> columns;
    for (int x = 0; x < fixture.Image().width(); ++x)
        if (fixture.Image().pixel(x, row) == PenRgb)
            columns.append(x);
    return columns;
}

} // namespace

// Each picture is predicted as boxes of pixels and compared with the pixels found in the pen's and
// the brush's colours. QtTest calls a _data slot first, then the slot of the same name once for
// each row.
class TestRectangle final : public QObject {
    Q_OBJECT
private slots:
    void outlineAndFill_data();
    void outlineAndFill();
    void wideOutlineIsCentredLikeALine();
    void clearsTheDesignSurface_data();
    void clearsTheDesignSurface();
    void hugeCoordinates_data();
    void hugeCoordinates();
};

void TestRectangle::outlineAndFill_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QRect>("corners"); // x1, y1 as top-left; x2, y2 as given
    QTest::addColumn<QRect>("outline");
    QTest::addColumn<QRect>("fill");

    // The QRect merely carries four numbers. Swapped corners give it a negative size: (8, 7, 2, 3)
    // has width −6, and the test gets x2 back as 8 + (−6) = 2.
    const auto corners = [](int x1, int y1, int x2, int y2) { return QRect(x1, y1, x2 - x1, y2 - y1); };
    QTest::newRow("thin: x2 and y2 exclusive") << 1 << corners(2, 3, 8, 7) << Box(2, 3, 7, 6) << Box(3, 4, 6, 5);
    QTest::newRow("width 0 is thin") << 0 << corners(2, 3, 8, 7) << Box(2, 3, 7, 6) << Box(3, 4, 6, 5);
    QTest::newRow("swapped corners") << 1 << corners(8, 7, 2, 3) << Box(2, 3, 7, 6) << Box(3, 4, 6, 5);
    // With x2 = 5 left out, column 4 is the left and the right side at once, and nothing remains
    // for the brush.
    QTest::newRow("one column") << 1 << corners(4, 4, 5, 9) << Box(4, 4, 4, 8) << QRect();
    QTest::newRow("two columns") << 1 << corners(4, 4, 6, 9) << Box(4, 4, 5, 8) << QRect();
    QTest::newRow("no area") << 1 << corners(5, 5, 5, 10) << QRect() << QRect();
    // Wider outlines as TCanvas::Rectangle describes them.
    QTest::newRow("width 2") << 2 << corners(5, 5, 15, 12) << Box(4, 4, 15, 12) << Box(6, 6, 13, 10);
    // An odd pen is centred on the thin outline's pixels: the sides at columns 5 and 14 widen to
    // 4–6 and 13–15, which leaves 7–12 to the brush.
    QTest::newRow("width 3") << 3 << corners(5, 5, 15, 12) << Box(4, 4, 15, 12) << Box(7, 7, 12, 9);
    // An even pen is centred on the boundaries 5 and 15, with two columns on either side of each:
    // 3–6 and 13–16.
    QTest::newRow("width 4") << 4 << corners(5, 5, 15, 12) << Box(3, 3, 16, 13) << Box(7, 7, 12, 9);
    QTest::newRow("width 5") << 5 << corners(5, 5, 15, 12) << Box(3, 3, 16, 13) << Box(8, 8, 11, 8);
    // The left side covers columns 6–14 and the right side 9–17. They overlap, so the whole box is
    // pen.
    QTest::newRow("pen wider than the rectangle") << 9 << corners(10, 10, 14, 13) << Box(6, 6, 17, 16) << QRect();
    QTest::newRow("clipped at every edge")
        << 1 << corners(-3, -2, 30, 25) << Box(-3, -2, 29, 24) << Box(-2, -1, 28, 23);
    QTest::newRow("wide, clipped") << 6 << corners(-1, 2, 21, 30) << Box(-4, -1, 23, 32) << Box(2, 5, 17, 26);
}

void TestRectangle::outlineAndFill()
{
    QFETCH(int, width);
    QFETCH(QRect, corners);
    QFETCH(QRect, outline);
    QFETCH(QRect, fill);

    CanvasFixture fixture(SurfaceSize.width(), SurfaceSize.height());
    fixture.canvas.Pen.Width = width;
    fixture.canvas.Rectangle(corners.left(), corners.top(), corners.left() + corners.width(),
                             corners.top() + corners.height());

    const QRect surface(QPoint(0, 0), SurfaceSize);
    // The table's boxes may reach past the surface and are cut to it here. In the row clipped at
    // every edge the fill then covers the whole surface, and no pen pixel is expected.
    const PointList filled = PointsOf(fill & surface);
    QCOMPARE(fixture.PixelsOf(BrushRgb), filled);
    QCOMPARE(fixture.PixelsOf(PenRgb), Without(PointsOf(outline & surface), filled));
}

void TestRectangle::wideOutlineIsCentredLikeALine()
{
    // Halfway down, each side of the frame covers the same columns as a
    // line of the pen's width along that side: through the thin outline's
    // pixels for odd widths, along the boundary for even ones.
    for (int width = 2; width <= 9; ++width) {
        // Row 20 meets the two upright sides alone: even with pen 9 the top side ends at row 9.
        CanvasFixture rectangle(60, 40);
        rectangle.canvas.Pen.Width = width;
        rectangle.canvas.Rectangle(15, 5, 45, 35);

        CanvasFixture lines(60, 40);
        lines.canvas.Pen.Width = width;
        // x2 = 45 is exclusive, so the thin outline's right side is column 44; an even pen is
        // centred on the boundary, 45.
        const int right = width % 2 == 1 ? 44 : 45;
        lines.Line(15, 0, 15, 40);
        lines.Line(right, 0, right, 40);
        QCOMPARE(PenColumns(rectangle, 20), PenColumns(lines, 20));
    }
}

void TestRectangle::clearsTheDesignSurface_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("sameColour");

    QTest::newRow("thin") << 1 << false;
    QTest::newRow("largest width") << 2147483647 << false;
    QTest::newRow("largest width, one colour") << 2147483647 << true;
    QTest::newRow("thin, one colour") << 1 << true;
}

void TestRectangle::clearsTheDesignSurface()
{
    QFETCH(int, width);
    QFETCH(bool, sameColour);

    CanvasFixture fixture(740, 693);
    fixture.canvas.Pen.Width = width;
    if (sameColour)
        fixture.canvas.Pen.Color = BrushColour;
    fixture.canvas.Rectangle(0, 0, 1000, 1000);

    if (sameColour) {
        QCOMPARE(fixture.PixelsOf(BrushRgb).size(), 740 * 693);
    } else if (width == 1) {
        // Only the top and left outline lie on the surface.
        QCOMPARE(fixture.PixelsOf(PenRgb), InRowOrder(PointsOf(Box(0, 0, 739, 0)) + PointsOf(Box(0, 0, 0, 692))));
        // The pen has 740 + 693 − 1 = 1432 pixels, the corner counted once; the other 511388 are
        // the brush's.
        QCOMPARE(fixture.PixelsOf(BrushRgb).size(), 739 * 692);
    } else {
        QCOMPARE(fixture.PixelsOf(PenRgb).size(), 740 * 693);
    }
}

// These boxes are already cut to the surface, so the test compares them as they stand. In the last
// row x1 = 2^30 + 10, less the 2^30 − 1 columns outside it, makes column 11 the first one painted.
void TestRectangle::hugeCoordinates_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<Coordinate>("x1");
    QTest::addColumn<Coordinate>("y1");
    QTest::addColumn<Coordinate>("x2");
    QTest::addColumn<Coordinate>("y2");
    QTest::addColumn<QRect>("outline");
    QTest::addColumn<QRect>("fill");

    constexpr Coordinate far = Power(50);
    // From lowest to highest, x2 − x1 does not fit in a Coordinate, so that row asks for a width
    // which the corners' own type cannot hold.
    constexpr Coordinate lowest = std::numeric_limits<Coordinate>::min();
    constexpr Coordinate highest = std::numeric_limits<Coordinate>::max();
    // Outline and fill are the same box because the sides lie far outside; once the fill is taken
    // away, no pen pixel is left.
    QTest::newRow("around the surface") << 1 << -far << -far << far << far << Box(0, 0, 23, 19) << Box(0, 0, 23, 19);
    QTest::newRow("a band across") << 1 << -far << Coordinate(3) << far << Coordinate(9) << Box(0, 3, 23, 8)
                                   << Box(0, 4, 23, 7);
    QTest::newRow("beyond 2^60") << 1 << lowest << Coordinate(3) << highest << Coordinate(9) << Box(0, 3, 23, 8)
                                 << Box(0, 4, 23, 7);
    QTest::newRow("far away") << 2147483647 << far << far << far + 5 << far + 5 << QRect() << QRect();
    // floor((2^31 − 1) / 2) = 2^30 − 1 columns outside the left edge.
    QTest::newRow("largest width, edge on the surface")
        << 2147483647 << Power(30) + 10 << Coordinate(0) << Power(30) + 20 << Coordinate(10) << Box(11, 0, 23, 19)
        << QRect();
}

void TestRectangle::hugeCoordinates()
{
    QFETCH(int, width);
    QFETCH(Coordinate, x1);
    QFETCH(Coordinate, y1);
    QFETCH(Coordinate, x2);
    QFETCH(Coordinate, y2);
    QFETCH(QRect, outline);
    QFETCH(QRect, fill);

    CanvasFixture fixture(SurfaceSize.width(), SurfaceSize.height());
    fixture.canvas.Pen.Width = width;
    fixture.canvas.Rectangle(x1, y1, x2, y2);
    const PointList filled = PointsOf(fill);
    QCOMPARE(fixture.PixelsOf(BrushRgb), filled);
    QCOMPARE(fixture.PixelsOf(PenRgb), Without(PointsOf(outline), filled));
}

QTEST_MAIN(TestRectangle)
#include "tst_canvas_rectangle.moc"
