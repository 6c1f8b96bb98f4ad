// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "RandomRun.h"
#include "RegionOfBoxes.h"

#include <QTest>

#include <vector>

// Checks RegionOfBoxes in two ways: against lists of rectangles written out by hand, and against
// the region Qt builds when the same boxes are added one at a time. The random half draws steps
// from a seed, turns each step into a box and hands the boxes to a check that returns a message or
// nothing. The same conversion also prints the boxes of a failure, so a step has to give the same
// box whenever it is asked.
Q_DECLARE_METATYPE(std::vector<QRect>)

namespace {

QRegion AddedOneByOne(const std::vector<QRect>& boxes)
{
    QRegion region;
    // Adding an empty QRect leaves a region as it is, so boxes without width or height count for
    // nothing.
    for (const QRect& box : boxes)
        region += box;
    return region;
}

// The region covers what the boxes cover, with no more rectangles than
// Qt's own union, which keeps the same form.
std::optional<QString> Differs(const std::vector<QRect>& boxes)
{
    const QRegion region = RegionOfBoxes(boxes);
    const QRegion expected = AddedOneByOne(boxes);
    // The exclusive or holds the pixels that only one of the two regions has. It is empty exactly
    // when both cover the same area, however each is cut up.
    if (!region.xored(expected).isEmpty())
        return QStringLiteral("covers other pixels than the boxes");
    // Fewer rectangles would pass. Two touching boxes that Qt joins into one but that come back as
    // two fail here, though their pixels agree.
    if (region.rectCount() > expected.rectCount())
        return QStringLiteral("%1 rectangles, where Qt's union has %2")
            .arg(region.rectCount())
            .arg(expected.rectCount());
    return std::nullopt;
}

QRect BoxOf(const RandomStep& step)
{
    // Small coordinates, so that boxes overlap, touch and share edges.
    QRandomGenerator choices = step.Choices();
    // The upper bound is exclusive, so corners lie from -2 to 23, on both sides of zero.
    const int left = choices.bounded(-2, 24);
    const int top = choices.bounded(-2, 24);
    // Sizes run from 0 to 11, so empty boxes turn up too. A braced list is evaluated left to
    // right, which fixes that the width is drawn before the height.
    return {left, top, choices.bounded(0, 12), choices.bounded(0, 12)};
}

} // namespace

class TestRegionOfBoxes final : public QObject {
    Q_OBJECT
private slots:
    void coversTheBoxesInQtsForm_data();
    void coversTheBoxesInQtsForm();
    void agreesWithQtsUnion_data();
    void agreesWithQtsUnion();
};

void TestRegionOfBoxes::coversTheBoxesInQtsForm_data()
{
    QTest::addColumn<std::vector<QRect>>("boxes");
    QTest::addColumn<QList<QRect>>("rects");

    QTest::newRow("none") << std::vector<QRect>{} << QList<QRect>{};
    QTest::newRow("only empty ones") << std::vector<QRect>{QRect(3, 3, 0, 5), QRect(1, 1, 4, 0)} << QList<QRect>{};
    QTest::newRow("one") << std::vector<QRect>{QRect(2, 3, 4, 5)} << QList<QRect>{QRect(2, 3, 4, 5)};
    QTest::newRow("one inside another") << std::vector<QRect>{QRect(0, 0, 10, 10), QRect(2, 2, 3, 3)}
                                        << QList<QRect>{QRect(0, 0, 10, 10)};
    // The right box comes first. Columns 0 to 4 and 5 to 9 leave no gap, so one rectangle 10 wide
    // is due.
    QTest::newRow("side by side, touching")
        << std::vector<QRect>{QRect(5, 0, 5, 4), QRect(0, 0, 5, 4)} << QList<QRect>{QRect(0, 0, 10, 4)};
    // Column 5 stays free between the two, which is enough to keep them apart.
    QTest::newRow("side by side, apart") << std::vector<QRect>{QRect(6, 0, 4, 4), QRect(0, 0, 5, 4)}
                                         << QList<QRect>{QRect(0, 0, 5, 4), QRect(6, 0, 4, 4)};
    QTest::newRow("one on the other, touching")
        << std::vector<QRect>{QRect(0, 4, 5, 4), QRect(0, 0, 5, 4)} << QList<QRect>{QRect(0, 0, 5, 8)};
    // Three bands: the first box alone, both, the second alone.
    QTest::newRow("overlapping corners") << std::vector<QRect>{QRect(0, 0, 4, 4), QRect(2, 2, 4, 4)}
                                         << QList<QRect>{QRect(0, 0, 4, 2), QRect(0, 2, 6, 2), QRect(2, 4, 4, 2)};
    QTest::newRow("a gap between bands") << std::vector<QRect>{QRect(0, 0, 4, 2), QRect(0, 5, 4, 2)}
                                         << QList<QRect>{QRect(0, 0, 4, 2), QRect(0, 5, 4, 2)};
}

void TestRegionOfBoxes::coversTheBoxesInQtsForm()
{
    QFETCH(std::vector<QRect>, boxes);
    QFETCH(QList<QRect>, rects);
    const QRegion region = RegionOfBoxes(boxes);
    // Comparing lists checks the order too: QRegion goes through its bands from top to bottom and
    // through each band from left to right, so expected rectangles must be listed that way.
    QCOMPARE(QList<QRect>(region.begin(), region.end()), rects);
}

void TestRegionOfBoxes::agreesWithQtsUnion_data()
{
    QTest::addColumn<quint32>("seed");
    for (const quint32 seed : RandomRun::Seeds(1, 40))
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
}

void TestRegionOfBoxes::agreesWithQtsUnion()
{
    QFETCH(quint32, seed);
    const PlaySteps play = [](const RandomSteps& steps) {
        std::vector<QRect> boxes;
        for (const RandomStep& step : steps)
            boxes.push_back(BoxOf(step));
        return Differs(boxes);
    };
    const NameStep name = [](const RandomStep& step) {
        const QRect box = BoxOf(step);
        return QStringLiteral("QRect(%1, %2, %3, %4)").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height());
    };
    // As many boxes as a tick that moves the newest symbol compares, and more.
    const RandomSteps steps = RandomRun::Draw(seed, 4 + seed % 29, 1);
    if (const std::optional<QString> failure = RandomRun::Check(seed, steps, play, name))
        QFAIL(qPrintable(*failure));
}

QTEST_APPLESS_MAIN(TestRegionOfBoxes)

#include "tst_region_of_boxes.moc"
