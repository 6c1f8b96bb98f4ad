// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "tst_canvas_fixture.h"

#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTest>

#include <cstdlib>
#include <limits>

namespace {

// Tests one-pixel lines, which include their start point, leave out their end point and round an
// exact half to the lower coordinate. The expected pixels come from lists written by hand, from
// ReferenceLine, which works the rule out with FloorDivide and RoundHalfDown, or from a shorter
// drawing of the same line. Expected points are put into the order of Painted() before comparing,
// since a line may run in any direction. The later tests use coordinates far beyond the surface,
// where just the visible part of the line counts.
std::int64_t FloorDivide(std::int64_t numerator, std::int64_t divisor)
{
    const std::int64_t quotient = numerator / divisor;
    // Division truncates towards zero, which leaves a negative inexact quotient one too high: -7 /
    // 2 gives -3, and -3 * 2 = -6 is above -7, so the result is -4. The comparison is right for
    // positive divisors only.
    return quotient * divisor > numerator ? quotient - 1 : quotient;
}

// The nearest integer to numerator / divisor, an exact half going down.
std::int64_t RoundHalfDown(std::int64_t numerator, std::int64_t divisor)
{
    const std::int64_t floor = FloorDivide(numerator, divisor);
    // Compares twice the remainder with the divisor to stay in integers. For 5 / 2 the remainder 1
    // gives 2 > 2, which is false, so the result is 2; for 7 / 4 the remainder 3 gives 6 > 4, so
    // it is 2 as well. For -5 / 2 the floor is -3 and the half stays there.
    return 2 * (numerator - floor * divisor) > divisor ? floor + 1 : floor;
}

// The one-pixel rule of ThinLine.h, written out plainly for small
// coordinates.
PointList ReferenceLine(QPoint start, QPoint end, QSize surface)
{
    const int dx = end.x() - start.x();
    const int dy = end.y() - start.y();
    // The longer of the two distances, so each step moves one pixel along that axis. A line of
    // zero length has no steps, which also keeps the divisions below from dividing by zero.
    const int steps = std::max(std::abs(dx), std::abs(dy));
    const bool flat = std::abs(dx) >= std::abs(dy);
    PointList points;
    // Stops one step short of the end point, which is how it is left out.
    for (int step = 0; step < steps; ++step) {
        QPoint point;
        // The start coordinate is brought over the common divisor before rounding, so nothing is
        // rounded twice. From (2, 2) to (8, 5) there are 6 steps: step 1 gives y = 15 / 6 = 2.5,
        // rounded to 2, and step 2 gives 18 / 6 = 3.
        if (flat)
            point = QPoint(start.x() + (dx > 0 ? step : -step),
                           int(RoundHalfDown(std::int64_t(start.y()) * steps + dy * step, steps)));
        else
            point = QPoint(int(RoundHalfDown(std::int64_t(start.x()) * steps + dx * step, steps)),
                           start.y() + (dy > 0 ? step : -step));
        // Points are dropped only after they have been computed from the true start, so clipping
        // cannot shift the rounding of those that remain.
        if (QRect(QPoint(0, 0), surface).contains(point))
            points.append(point);
    }
    return InRowOrder(points);
}

PointList Row(int y, int first, int last)
{
    // A QRect made from two corners includes both, so Row(5, 5, 8) is four pixels.
    return PointsOf(QRect(QPoint(first, y), QPoint(last, y)));
}
PointList Column(int x, int first, int last)
{
    return PointsOf(QRect(QPoint(x, first), QPoint(x, last)));
}

} // namespace

// Single lines go through the fixture's Line, while the chain tests call MoveTo and LineTo
// themselves, because there the joints between sides matter.
class TestThinLines final : public QObject {
    Q_OBJECT
private slots:
    void endPointIsLeftOut_data();
    void endPointIsLeftOut();
    void chainPaintsEveryJointOnce();
    void closedChainPaintsEachPixelOnce();
    void matchesReference();
    void widthZeroIsOnePixel();
    void hugeCoordinatesAreClipped_data();
    void hugeCoordinatesAreClipped();
    void hugeLineMatchesShortOne_data();
    void hugeLineMatchesShortOne();
};

void TestThinLines::endPointIsLeftOut_data()
{
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<QPoint>("end");
    QTest::addColumn<PointList>("painted");

    // Opposite directions cover the same stretch but lose different ends: eastwards from 5 to 9
    // paints 5 to 8, westwards it paints 6 to 9.
    QTest::newRow("east") << QPoint(5, 5) << QPoint(9, 5) << Row(5, 5, 8);
    QTest::newRow("west") << QPoint(9, 5) << QPoint(5, 5) << Row(5, 6, 9);
    QTest::newRow("south") << QPoint(5, 5) << QPoint(5, 9) << Column(5, 5, 8);
    QTest::newRow("north") << QPoint(5, 9) << QPoint(5, 5) << Column(5, 6, 9);
    QTest::newRow("south-east") << QPoint(5, 5) << QPoint(9, 9) << PointList{{5, 5}, {6, 6}, {7, 7}, {8, 8}};
    QTest::newRow("north-west") << QPoint(9, 9) << QPoint(5, 5) << PointList{{6, 6}, {7, 7}, {8, 8}, {9, 9}};
    QTest::newRow("north-east") << QPoint(5, 9) << QPoint(9, 5) << PointList{{8, 6}, {7, 7}, {6, 8}, {5, 9}};
    QTest::newRow("south-west") << QPoint(9, 5) << QPoint(5, 9) << PointList{{9, 5}, {8, 6}, {7, 7}, {6, 8}};
    // dy/dx = 1/2: every other step lands on an exact half, which goes up.
    QTest::newRow("flat tie, rightwards")
        << QPoint(2, 2) << QPoint(8, 5) << PointList{{2, 2}, {3, 2}, {4, 3}, {5, 3}, {6, 4}, {7, 4}};
    QTest::newRow("flat tie, leftwards") << QPoint(8, 5) << QPoint(2, 2)
                                         << PointList{{3, 2}, {4, 3}, {5, 3}, {6, 4}, {7, 4}, {8, 5}};
    QTest::newRow("steep tie, downwards")
        << QPoint(2, 2) << QPoint(5, 8) << PointList{{2, 2}, {2, 3}, {3, 4}, {3, 5}, {4, 6}, {4, 7}};
    QTest::newRow("steep tie, upwards") << QPoint(5, 8) << QPoint(2, 2)
                                        << PointList{{2, 3}, {3, 4}, {3, 5}, {4, 6}, {4, 7}, {5, 8}};
    // Rises 3 over 10 steps. Step 2 reaches y = 1.6 and paints 2, step 5 reaches exactly 2.5 and
    // stays on 2, and step 9 reaches 3.7 and paints 4.
    QTest::newRow("shallow slope") << QPoint(1, 1) << QPoint(11, 4)
                                   << PointList{{1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 2},
                                                {6, 2}, {7, 3}, {8, 3}, {9, 3}, {10, 4}};
    QTest::newRow("one step") << QPoint(3, 3) << QPoint(4, 4) << PointList{{3, 3}};
    QTest::newRow("zero length") << QPoint(3, 3) << QPoint(3, 3) << PointList{};
}

void TestThinLines::endPointIsLeftOut()
{
    QFETCH(QPoint, start);
    QFETCH(QPoint, end);
    QFETCH(PointList, painted);

    CanvasFixture fixture(16, 14);
    fixture.Line(start.x(), start.y(), end.x(), end.y());
    QCOMPARE(fixture.Painted(), InRowOrder(painted));
    // The pen rests on the end point although that pixel is not painted; a following LineTo starts
    // there and paints it.
    QCOMPARE(fixture.canvas.PenPos(), (CanvasPoint{end.x(), end.y()}));
}

void TestThinLines::chainPaintsEveryJointOnce()
{
    CanvasFixture fixture(12, 12);
    fixture.canvas.MoveTo(2, 2);
    fixture.canvas.LineTo(8, 2);
    fixture.canvas.LineTo(8, 8);
    fixture.canvas.LineTo(2, 8);

    // Each side contributes the joint it starts from, six pixels apiece. The last end point, (2,
    // 8), has no following side and stays unpainted.
    PointList expected = Row(2, 2, 7) + Column(8, 2, 7) + Row(8, 3, 8);
    QCOMPARE(fixture.Painted(), InRowOrder(expected));
}

void TestThinLines::closedChainPaintsEachPixelOnce()
{
    // The symbol's triangle in small: the three joints are painted, each by
    // the side that starts there, and no pixel twice, so the sides' step
    // counts add up to the pixel count.
    CanvasFixture fixture(14, 14);
    fixture.canvas.MoveTo(2, 12);
    fixture.canvas.LineTo(2, 2);
    fixture.canvas.LineTo(10, 7);
    // Returns to the first point, which this side leaves out because the first side has already
    // painted it.
    fixture.canvas.LineTo(2, 12);

    const PointList painted = fixture.Painted();
    QVERIFY(painted.contains(QPoint(2, 12)));
    QVERIFY(painted.contains(QPoint(2, 2)));
    QVERIFY(painted.contains(QPoint(10, 7)));
    // Steps per side are the longer distance: 10 down the left edge, then max(8, 5) = 8 for each
    // slanted side.
    QCOMPARE(painted.size(), 10 + 8 + 8);
}

void TestThinLines::matchesReference()
{
    // Random lines reaching past every edge of a small surface, each drawn
    // in both directions.
    QRandomGenerator random(20240611);
    const QSize size(37, 29);
    for (int line = 0; line < 3000; ++line) {
        // The upper bound is excluded, so x runs from -40 to 79 and y from -40 to 69, on both
        // sides of the 37 by 29 surface.
        const QPoint a(random.bounded(-40, 80), random.bounded(-40, 70));
        const QPoint b(random.bounded(-40, 80), random.bounded(-40, 70));
        CanvasFixture forwards(size.width(), size.height());
        forwards.Line(a.x(), a.y(), b.x(), b.y());
        CanvasFixture backwards(size.width(), size.height());
        backwards.Line(b.x(), b.y(), a.x(), a.y());

        const QByteArray where = QStringLiteral("(%1,%2)-(%3,%4)").arg(a.x()).arg(a.y()).arg(b.x()).arg(b.y()).toUtf8();
        const PointList expected = ReferenceLine(a, b, size);
        if (forwards.Painted() != expected)
            QFAIL(QByteArray("forwards " + where).constData());
        if (backwards.Painted() != ReferenceLine(b, a, size))
            QFAIL(QByteArray("backwards " + where).constData());
        // The same pixels either way, but for the end point left out.
        PointList forwardsClosed = forwards.Painted() + PointList{b};
        PointList backwardsClosed = backwards.Painted() + PointList{a};
        // The point just added may lie off the surface, where nothing can be painted, so it has to
        // go before the lists are compared.
        forwardsClosed.removeIf([&](QPoint p) { return !QRect(QPoint(), size).contains(p); });
        backwardsClosed.removeIf([&](QPoint p) { return !QRect(QPoint(), size).contains(p); });
        if (InRowOrder(forwardsClosed) != InRowOrder(backwardsClosed))
            QFAIL(QByteArray("direction " + where).constData());
    }
}

void TestThinLines::widthZeroIsOnePixel()
{
    CanvasFixture widthOne(20, 20);
    CanvasFixture widthZero(20, 20);
    widthZero.canvas.Pen.Width = 0;
    // The width must read back as 0 and not be replaced by 1, even though both paint alike.
    QCOMPARE(int(widthZero.canvas.Pen.Width), 0);
    for (CanvasFixture* fixture : {&widthOne, &widthZero}) {
        // One flat and one steep line, so that both cases are covered for each width.
        fixture->Line(1, 1, 17, 9);
        fixture->Line(15, 2, 3, 18);
    }
    QCOMPARE(widthZero.Image(), widthOne.Image());
    // The second line does not pass through (17, 9), so finding it painted would mean that the
    // first line had included its end point.
    QVERIFY(!widthZero.Painted().contains(QPoint(17, 9)));
}

void TestThinLines::hugeCoordinatesAreClipped_data()
{
    QTest::addColumn<Coordinate>("x1");
    QTest::addColumn<Coordinate>("y1");
    QTest::addColumn<Coordinate>("x2");
    QTest::addColumn<Coordinate>("y2");
    // Compared with Painted() exactly as written, so the points have to be listed in row order.
    QTest::addColumn<PointList>("painted");

    constexpr Coordinate far = Power(40);
    // The distance between the lowest and the highest value does not fit in a Coordinate, so this
    // row also covers end points whose plain difference would overflow.
    constexpr Coordinate lowest = std::numeric_limits<Coordinate>::min();
    constexpr Coordinate highest = std::numeric_limits<Coordinate>::max();
    QTest::newRow("flat, rightwards") << -far << Coordinate(5) << far << Coordinate(5) << Row(5, 0, 23);
    QTest::newRow("flat, leftwards") << far << Coordinate(5) << -far << Coordinate(5) << Row(5, 0, 23);
    QTest::newRow("steep, upwards") << Coordinate(7) << far << Coordinate(7) << -far << Column(7, 0, 15);
    QTest::newRow("beyond 2^60") << lowest << Coordinate(3) << highest << Coordinate(3) << Row(3, 0, 23);
    // The surface is 24 wide but only 16 high, so the diagonal leaves through the bottom after
    // (15, 15).
    QTest::newRow("diagonal through a corner")
        << -far << -far << far << far
        << PointList{{0, 0}, {1, 1}, {2, 2},   {3, 3},   {4, 4},   {5, 5},   {6, 6},   {7, 7},
                     {8, 8}, {9, 9}, {10, 10}, {11, 11}, {12, 12}, {13, 13}, {14, 14}, {15, 15}};
    QTest::newRow("passing outside") << -far << Coordinate(-1) << far << Coordinate(-1) << PointList{};
    // The end point is visible here and still left out: the line ends at x = 4 and paints 0 to 3.
    QTest::newRow("ending on the surface") << -far << Coordinate(9) << Coordinate(4) << Coordinate(9) << Row(9, 0, 3);
}

void TestThinLines::hugeCoordinatesAreClipped()
{
    QFETCH(Coordinate, x1);
    QFETCH(Coordinate, y1);
    QFETCH(Coordinate, x2);
    QFETCH(Coordinate, y2);
    QFETCH(PointList, painted);

    // The rows above count on this size: x runs to 23 and y to 15.
    CanvasFixture fixture(24, 16);
    fixture.Line(x1, y1, x2, y2);
    QCOMPARE(fixture.Painted(), painted);
}

void TestThinLines::hugeLineMatchesShortOne_data()
{
    QTest::addColumn<QPoint>("direction");
    QTest::addColumn<Coordinate>("reach");
    QTest::addColumn<bool>("fromPoint");

    const QList<QPoint> directions{{3, 1}, {1, 3}, {-5, 2}, {2, -7}, {1, 1}, {4, -4}, {-6, -5}};
    for (const QPoint direction : directions) {
        // The largest component of a direction is 7, and 7 · 2^57 + 17 is still below 2^60, so
        // even the longest lines keep their coordinates under that bound.
        for (const int exponent : {30, 40, 57}) {
            for (const bool fromPoint : {false, true}) {
                const QString name = QStringLiteral("(%1,%2) × 2^%3%4")
                                         .arg(direction.x())
                                         .arg(direction.y())
                                         .arg(exponent)
                                         .arg(fromPoint ? QStringLiteral(", from the point") : QString());
                QTest::newRow(qPrintable(name)) << direction << Power(exponent) << fromPoint;
            }
        }
    }
}

void TestThinLines::hugeLineMatchesShortOne()
{
    QFETCH(QPoint, direction);
    QFETCH(Coordinate, reach);
    QFETCH(bool, fromPoint);

    // The same line through (17, 11), once reaching just past the surface
    // and once reaching far beyond 32 bits: the visible pixels agree.
    const auto draw = [&](Coordinate along) {
        CanvasFixture fixture(40, 30);
        // Starting at the point itself gives a line with one distant end; otherwise both ends lie
        // equally far away on opposite sides. Either way the line passes exactly through (17, 11)
        // with the same slope, so the rounding at each visible pixel does not depend on the reach.
        const Coordinate startAlong = fromPoint ? 0 : -along;
        fixture.Line(17 + startAlong * direction.x(), 11 + startAlong * direction.y(), 17 + along * direction.x(),
                     11 + along * direction.y());
        return fixture.Painted();
    };
    // With 60 steps the short line already leaves the 40 by 30 surface: direction (1, 1) ends at
    // (77, 71).
    const PointList near = draw(60);
    // Keeps the comparison from passing on two lists that are empty or nearly so.
    QVERIFY(near.size() >= 10);
    QCOMPARE(draw(reach), near);
}

QTEST_MAIN(TestThinLines)
#include "tst_canvas_thinlines.moc"
