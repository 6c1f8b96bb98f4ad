// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "LineShapes.h"

#include <QTest>

#include <vector>

namespace {

constexpr QSize Size(120, 90);

PaintRecord Line(CanvasPoint first, CanvasPoint delta, std::int64_t width)
{
    return {PaintKind::WideLine, width, 0x00336699, 0, first, {first.X + delta.X, first.Y + delta.Y}, DeviceScale(),
            nullptr};
}

// Forty shapes: more than one of them lands on a taken slot.
std::vector<PaintRecord> ManyShapes()
{
    std::vector<PaintRecord> lines;
    for (int index = 0; index < 40; ++index)
        lines.push_back(Line({10 + index, 20 + index % 7}, {30 - index, 5 + 3 * index % 40}, 2 + index % 9));
    return lines;
}

QImage Blank()
{
    QImage image(Size, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

} // namespace

class LineShapesTest final : public QObject {
    Q_OBJECT
private slots:
    void keepsOnlyTheShapesOfTheLastRedraw();
    void keptShapesPaintWhatTheLinePaints();
};

void LineShapesTest::keepsOnlyTheShapesOfTheLastRedraw()
{
    QImage image = Blank();
    const PixelSurface surface(image);
    LineShapes shapes;
    const PaintRecord thick = Line({10, 10}, {50, 20}, 5);
    const PaintRecord thicker = Line({10, 10}, {50, 20}, 9);

    // A shape is worked out the second time it comes, and kept while the
    // redraws use it.
    QVERIFY(!shapes.Paint(thick, surface));
    QVERIFY(shapes.Paint(thick, surface));
    shapes.ForgetUnused();
    QVERIFY(shapes.Paint(thick, surface));
    shapes.ForgetUnused();
    QCOMPARE(shapes.Known(), std::size_t(1));

    // The pen changes: the old shape goes with the next redraw.
    QVERIFY(!shapes.Paint(thicker, surface));
    QVERIFY(shapes.Paint(thicker, surface));
    shapes.ForgetUnused();
    QCOMPARE(shapes.Known(), std::size_t(1));
    QVERIFY2(!shapes.Paint(thick, surface), "the old pen's shape was kept");
    shapes.ForgetUnused();
    QCOMPARE(shapes.Known(), std::size_t(1));

    // A redraw with no wide line keeps nothing.
    shapes.ForgetUnused();
    QCOMPARE(shapes.Known(), std::size_t(0));
    QVERIFY(!shapes.Paint(thick, surface));
}

void LineShapesTest::keptShapesPaintWhatTheLinePaints()
{
    QImage image = Blank();
    const PixelSurface surface(image);
    LineShapes shapes;
    const std::vector<PaintRecord> lines = ManyShapes();
    for (int pass = 0; pass < 2; ++pass)
        for (const PaintRecord& line : lines)
            shapes.Paint(line, surface);
    shapes.ForgetUnused();
    // Every other shape drawn again: the rest are dropped from between the
    // kept ones.
    for (std::size_t index = 0; index < lines.size(); index += 2)
        QVERIFY(shapes.Paint(lines[index], surface));
    shapes.ForgetUnused();
    QCOMPARE(shapes.Known(), lines.size() / 2);

    for (std::size_t index = 0; index < lines.size(); index += 2) {
        QImage fromShape = Blank();
        const PixelSurface shapeSurface(fromShape);
        QVERIFY2(shapes.Paint(lines[index], shapeSurface), qPrintable(QStringLiteral("line %1").arg(index)));
        QImage direct = Blank();
        const PixelSurface directSurface(direct);
        lines[index].Paint(directSurface);
        QVERIFY2(fromShape == direct, qPrintable(QStringLiteral("line %1 painted other pixels").arg(index)));
    }
}

QTEST_MAIN(LineShapesTest)
#include "tst_line_shapes.moc"
