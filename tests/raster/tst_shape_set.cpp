// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "ShapeSet.h"

#include <QTest>

#include <vector>

// Checks that ShapeSet tells paint records apart by kind, points and line or frame width but not
// by colour, and still does so far beyond the room it was told to make. The result of Insert
// carries the tests: true for a shape that was new, false for one already held. Each test calls
// Clear before its first Insert.
Q_DECLARE_METATYPE(PaintRecord)

namespace {

PaintRecord Wide(CanvasPoint start, CanvasPoint end, std::int64_t width, std::uint32_t colour = 0)
{
    return PaintRecord::WideLine(start, end, width, colour);
}

PaintRecord Box(CanvasPoint topLeft, CanvasPoint bottomRight, Coordinate frame, std::uint32_t colour = 0)
{
    // The colour fills both colour arguments, so boxes given different colours differ in both.
    return PaintRecord::Rectangle(topLeft, bottomRight, frame, colour, colour);
}

} // namespace

class TestShapeSet final : public QObject {
    Q_OBJECT
private slots:
    void findsOnlyTheSameShape_data();
    void findsOnlyTheSameShape();
    void holdsMoreShapesThanItMadeRoomFor();
};

void TestShapeSet::findsOnlyTheSameShape_data()
{
    QTest::addColumn<PaintRecord>("first");
    QTest::addColumn<PaintRecord>("second");
    QTest::addColumn<bool>("same");
    QTest::newRow("line in another colour") << Wide({1, 2}, {30, 9}, 5, 1) << Wide({1, 2}, {30, 9}, 5, 2) << true;
    QTest::newRow("line of another width") << Wide({1, 2}, {30, 9}, 5) << Wide({1, 2}, {30, 9}, 6) << false;
    QTest::newRow("line moved") << Wide({1, 2}, {30, 9}, 5) << Wide({2, 2}, {31, 9}, 5) << false;
    // The order of the end points counts: swapped, they make another shape.
    QTest::newRow("line reversed") << Wide({1, 2}, {30, 9}, 5) << Wide({30, 9}, {1, 2}, 5) << false;
    QTest::newRow("rectangle in another colour") << Box({0, 0}, {9, 9}, 3, 1) << Box({0, 0}, {9, 9}, 3, 2) << true;
    QTest::newRow("rectangle of another frame") << Box({0, 0}, {9, 9}, 3) << Box({0, 0}, {9, 9}, 2) << false;
    // Points and the 5 agree, so only the kind of record can separate these two.
    QTest::newRow("rectangle and line on the same points")
        << Box({1, 2}, {30, 9}, 5) << Wide({1, 2}, {30, 9}, 5) << false;
}

void TestShapeSet::findsOnlyTheSameShape()
{
    QFETCH(PaintRecord, first);
    QFETCH(PaintRecord, second);
    QFETCH(bool, same);
    ShapeSet shapes;
    shapes.Clear(4);
    QVERIFY(shapes.Insert(first));
    // Insert refuses a shape it holds, hence the negation: a refused second record means the same
    // shape.
    QCOMPARE(!shapes.Insert(second), same);
    // Either way the first is still found.
    QVERIFY(!shapes.Insert(first));
}

// Room for a few, then many more: every shape is told apart all the same.
void TestShapeSet::holdsMoreShapesThanItMadeRoomFor()
{
    std::vector<PaintRecord> lines;
    // Column and row together give back the index, so no start point repeats: 40 gives (3, 1) and
    // 599 gives (7, 16).
    for (int index = 0; index < 600; ++index)
        lines.push_back(Wide({index % 37, index / 37}, {100, 50}, 2 + index % 3));
    ShapeSet shapes;
    shapes.Clear(16);
    for (const PaintRecord& line : lines)
        QVERIFY(shapes.Insert(line));
    // The second pass starts after all insertions, so a shape lost while the set grew would be
    // taken as new here.
    for (const PaintRecord& line : lines)
        QVERIFY(!shapes.Insert(line));
    // The refused insertions must not have raised the size above 600.
    QCOMPARE(shapes.Size(), lines.size());
}

QTEST_MAIN(TestShapeSet)
#include "tst_shape_set.moc"
