// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "tst_canvas_capsule.h"
#include "tst_canvas_fixture.h"

#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTest>

#include <cstdlib>

namespace {

__extension__ typedef __int128 Wide;

// The wide-pen rule of WideLine.h, written out plainly for small
// coordinates. Everything is doubled to stay in integers.
bool InsideCapsule(QPoint pixel, QPoint a, QPoint b, int width)
{
    const std::int64_t c = width % 2 == 0 ? 1 : 0;
    const std::int64_t x = 2 * pixel.x() + c - 2 * a.x();
    const std::int64_t y = 2 * pixel.y() + c - 2 * a.y();
    const std::int64_t dx = 2 * (b.x() - a.x());
    const std::int64_t dy = 2 * (b.y() - a.y());
    return InsideSegmentCapsule(x, y, dx, dy, Wide(width) * width);
}

PointList ReferenceLine(QPoint a, QPoint b, int width, QSize surface)
{
    PointList points;
    for (int y = 0; y < surface.height(); ++y)
        for (int x = 0; x < surface.width(); ++x)
            if (InsideCapsule(QPoint(x, y), a, b, width))
                points.append(QPoint(x, y));
    return points;
}

// Rows given as {row, first column, last column}.
PointList Spans(std::initializer_list<std::array<int, 3>> spans)
{
    PointList points;
    for (const auto& [row, first, last] : spans)
        points += PointsOf(QRect(QPoint(first, row), QPoint(last, row)));
    return InRowOrder(points);
}

PointList Transposed(const PointList& points)
{
    PointList transposed;
    for (const QPoint point : points)
        transposed.append(QPoint(point.y(), point.x()));
    return InRowOrder(transposed);
}

} // namespace

class TestWideLines final : public QObject {
    Q_OBJECT
private slots:
    void roundEndsAndExactWidth_data();
    void roundEndsAndExactWidth();
    void matchesReference();
    void negativeWidthKeepsWidth();
    void hugeWidthFillsSurface_data();
    void hugeWidthFillsSurface();
    void hugeWidthEdgeIsExact_data();
    void hugeWidthEdgeIsExact();
    void hugeWidthShortLineMatchesReference_data();
    void hugeWidthShortLineMatchesReference();
    void hugeLineMatchesShortOne_data();
    void hugeLineMatchesShortOne();
};

void TestWideLines::roundEndsAndExactWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<QPoint>("end");
    QTest::addColumn<PointList>("painted");

    // The flat line from (10, 10) to (20, 10): an odd width is centred on
    // row 10, an even one on the boundary between rows 9 and 10; the ends
    // reach width/2 past both end points, rounded.
    const QList<std::pair<int, PointList>> flat{
        {2, Spans({{9, 9, 20}, {10, 9, 20}})},
        {3, Spans({{9, 9, 21}, {10, 9, 21}, {11, 9, 21}})},
        {4, Spans({{8, 9, 20}, {9, 8, 21}, {10, 8, 21}, {11, 9, 20}})},
        {5, Spans({{8, 9, 21}, {9, 8, 22}, {10, 8, 22}, {11, 8, 22}, {12, 9, 21}})},
    };
    for (const auto& [width, painted] : flat) {
        QTest::addRow("width %d, rightwards", width) << width << QPoint(10, 10) << QPoint(20, 10) << painted;
        QTest::addRow("width %d, leftwards", width) << width << QPoint(20, 10) << QPoint(10, 10) << painted;
        QTest::addRow("width %d, downwards", width) << width << QPoint(10, 10) << QPoint(10, 20) << Transposed(painted);
    }
    QTest::newRow("dot, odd width") << 5 << QPoint(10, 10) << QPoint(10, 10)
                                    << Spans({{8, 9, 11}, {9, 8, 12}, {10, 8, 12}, {11, 8, 12}, {12, 9, 11}});
    QTest::newRow("dot, even width") << 4 << QPoint(10, 10) << QPoint(10, 10)
                                     << Spans({{8, 9, 10}, {9, 8, 11}, {10, 8, 11}, {11, 9, 10}});
}

void TestWideLines::roundEndsAndExactWidth()
{
    QFETCH(int, width);
    QFETCH(QPoint, start);
    QFETCH(QPoint, end);
    QFETCH(PointList, painted);

    CanvasFixture fixture(32, 32);
    fixture.canvas.Pen.Width = width;
    fixture.Line(start.x(), start.y(), end.x(), end.y());
    QCOMPARE(fixture.Painted(), painted);
    QCOMPARE(fixture.canvas.PenPos(), (CanvasPoint{end.x(), end.y()}));
}

void TestWideLines::matchesReference()
{
    // Random lines of random widths reaching past every edge, zero-length
    // ones included.
    QRandomGenerator random(7919);
    const QSize size(41, 33);
    for (int line = 0; line < 2500; ++line) {
        const QPoint a(random.bounded(-30, 75), random.bounded(-30, 65));
        const QPoint b = line % 50 == 0 ? a : QPoint(random.bounded(-30, 75), random.bounded(-30, 65));
        const int width = line % 97 == 0 ? random.bounded(40, 200) : random.bounded(2, 15);
        CanvasFixture fixture(size.width(), size.height());
        fixture.canvas.Pen.Width = width;
        fixture.Line(a.x(), a.y(), b.x(), b.y());
        if (fixture.Painted() != ReferenceLine(a, b, width, size))
            QFAIL(qPrintable(
                QStringLiteral("(%1,%2)-(%3,%4) width %5").arg(a.x()).arg(a.y()).arg(b.x()).arg(b.y()).arg(width)));
    }
}

void TestWideLines::negativeWidthKeepsWidth()
{
    CanvasFixture fixture(32, 32);
    fixture.canvas.Pen.Width = 5;
    fixture.canvas.Pen.Width = -2;
    QCOMPARE(int(fixture.canvas.Pen.Width), 5);
    fixture.Line(10, 10, 20, 10);
    QCOMPARE(fixture.Painted(), Spans({{8, 9, 21}, {9, 8, 22}, {10, 8, 22}, {11, 8, 22}, {12, 9, 21}}));
}

void TestWideLines::hugeWidthFillsSurface_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<Coordinate>("x1");
    QTest::addColumn<Coordinate>("y1");
    QTest::addColumn<Coordinate>("x2");
    QTest::addColumn<Coordinate>("y2");

    QTest::newRow("largest width, short line")
        << 2147483647 << Coordinate(3) << Coordinate(4) << Coordinate(5) << Coordinate(9);
    QTest::newRow("largest even width, dot")
        << 2147483646 << Coordinate(3) << Coordinate(4) << Coordinate(3) << Coordinate(4);
    QTest::newRow("beyond what Qt draws")
        << 40000 << Coordinate(-100) << Coordinate(20) << Coordinate(100) << Coordinate(-20);
    QTest::newRow("largest width, far line") << 2147483647 << -Power(50) << Power(29) << Power(50) << Power(29) + 3;
}

void TestWideLines::hugeWidthFillsSurface()
{
    QFETCH(int, width);
    QFETCH(Coordinate, x1);
    QFETCH(Coordinate, y1);
    QFETCH(Coordinate, x2);
    QFETCH(Coordinate, y2);

    CanvasFixture fixture(50, 40);
    fixture.canvas.Pen.Width = width;
    fixture.Line(x1, y1, x2, y2);
    QCOMPARE(fixture.PixelsOf(Paper), PointList{});
}

void TestWideLines::hugeWidthEdgeIsExact_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("slope");
    QTest::addColumn<Coordinate>("offset");

    // The edge of a line 2^31 − 1 wide, a billion pixels off, crosses the
    // surface; every pixel beside it must come out right.
    for (const int width : {2147483647, 2147483646, 1000000001}) {
        for (const int slope : {1, -1, 0}) {
            // For the flat line the edge is row 9; for the diagonals the edge
            // runs through the surface a few pixels from its corner.
            const Coordinate offset = slope == 0 ? -(Coordinate(width) / 2) + 10
                                                 : -Coordinate(width / 1.4142135623730951) + (slope > 0 ? -10 : 40);
            QTest::addRow("width %d, slope %d", width, slope) << width << slope << offset;
        }
    }
}

void TestWideLines::hugeWidthEdgeIsExact()
{
    QFETCH(int, width);
    QFETCH(int, slope);
    QFETCH(Coordinate, offset);

    const QSize size(40, 30);
    CanvasFixture fixture(size.width(), size.height());
    fixture.canvas.Pen.Width = width;
    PointList expected;
    if (slope == 0) {
        // Row y is painted while |y + c − offset| <= width / 2.
        fixture.Line(-Power(40), offset, Power(40), offset);
        const Coordinate c2 = width % 2 == 0 ? 1 : 0;
        for (int y = 0; y < size.height(); ++y)
            if (std::abs(2 * (y - offset) + c2) <= width)
                expected += PointsOf(QRect(0, y, size.width(), 1));
    } else {
        // Along the direction (1, slope) through a point with x − slope·y =
        // offset, the distance of the point (x + c, y + c) is
        // |x + c − slope·(y + c) − offset| / √2; doubled, as below, it is
        // at most the width.
        const Coordinate along = Power(40);
        fixture.Line(offset - along, -slope * along, offset + along, slope * along);
        const int c2 = width % 2 == 0 ? 1 : 0;
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                const Wide across = Wide(2 * x + c2) - Wide(slope) * (2 * y + c2) - 2 * offset;
                if (across * across <= 2 * Wide(width) * width)
                    expected.append(QPoint(x, y));
            }
        }
    }
    QVERIFY(!expected.isEmpty());
    QVERIFY(expected.size() < size.width() * size.height());
    QCOMPARE(fixture.Painted(), expected);
}

void TestWideLines::hugeWidthShortLineMatchesReference_data()
{
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<QPoint>("end");
    QTest::addColumn<int>("width");

    // One-pixel segments whose side, a billion pixels away, crosses the
    // surface: a band half-width off by one unit moves the edge visibly.
    // Ax − Ay ≈ −w/√2 puts the side on the surface, Ax + Ay ≈ 30 its
    // middle.
    QTest::newRow("diagonal, odd width") << QPoint(-759250107, 759250137) << QPoint(-759250106, 759250138)
                                         << 2147483647;
    QTest::newRow("diagonal, even width")
        << QPoint(-759250107, 759250137) << QPoint(-759250106, 759250138) << 2147483646;
    QTest::newRow("slanted") << QPoint(-480191917, 960383885) << QPoint(-480191915, 960383886) << 2147483647;
    QTest::newRow("flat") << QPoint(20, -1073741816) << QPoint(21, -1073741816) << 2147483647;
}

void TestWideLines::hugeWidthShortLineMatchesReference()
{
    QFETCH(QPoint, start);
    QFETCH(QPoint, end);
    QFETCH(int, width);

    const QSize size(40, 30);
    CanvasFixture fixture(size.width(), size.height());
    fixture.canvas.Pen.Width = width;
    fixture.Line(start.x(), start.y(), end.x(), end.y());
    const PointList expected = ReferenceLine(start, end, width, size);
    QVERIFY(!expected.isEmpty());
    QVERIFY(expected.size() < size.width() * size.height());
    QCOMPARE(fixture.Painted(), expected);
}

void TestWideLines::hugeLineMatchesShortOne_data()
{
    QTest::addColumn<QPoint>("direction");
    QTest::addColumn<int>("width");
    QTest::addColumn<Coordinate>("reach");

    const QList<QPoint> directions{{3, 1}, {1, 3}, {-5, 2}, {2, -7}, {1, 1}, {1, 0}, {0, 1}};
    for (const QPoint direction : directions)
        for (const int width : {2, 3, 8, 25})
            for (const int exponent : {31, 45, 57})
                QTest::addRow("(%d,%d), width %d, × 2^%d", direction.x(), direction.y(), width, exponent)
                    << direction << width << Power(exponent);
}

void TestWideLines::hugeLineMatchesShortOne()
{
    QFETCH(QPoint, direction);
    QFETCH(int, width);
    QFETCH(Coordinate, reach);

    // The same line through (17, 11), once with its ends just off the
    // surface and once far beyond 32 bits: the visible pixels agree.
    const auto draw = [&](Coordinate along) {
        CanvasFixture fixture(40, 30);
        fixture.canvas.Pen.Width = width;
        fixture.Line(17 - along * direction.x(), 11 - along * direction.y(), 17 + along * direction.x(),
                     11 + along * direction.y());
        return fixture.Painted();
    };
    const PointList near = draw(60);
    QCOMPARE(near,
             ReferenceLine(QPoint(17 - 60 * direction.x(), 11 - 60 * direction.y()),
                           QPoint(17 + 60 * direction.x(), 11 + 60 * direction.y()), width, QSize(40, 30)));
    QCOMPARE(draw(reach), near);
}

QTEST_MAIN(TestWideLines)
#include "tst_canvas_widelines.moc"
