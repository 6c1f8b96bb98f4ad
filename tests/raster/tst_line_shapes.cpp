// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "CoverMask.h"
#include "LineShapes.h"
#include "PixelSurface.h"

#include <QTest>

#include <vector>

namespace {

constexpr QSize Size(120, 90);

PaintRecord Line(CanvasPoint first, CanvasPoint delta, std::int64_t width)
{
    return PaintRecord::WideLine(first, {first.X + delta.X, first.Y + delta.Y}, width, 0x00336699);
}

// Forty shapes, more than one landing on a taken slot of the table, each
// drawn from its own start shifted by the same offset.
std::vector<PaintRecord> ManyShapes(CanvasPoint offset)
{
    std::vector<PaintRecord> lines;
    for (int index = 0; index < 40; ++index)
        lines.push_back(Line({offset.X + 10 + index, offset.Y + 20 + index % 7},
                             {30 - index, 5 + 3 * index % 40 - (index % 3 == 0 ? 30 : 0)}, 2 + index % 9));
    return lines;
}

QImage Blank()
{
    QImage image(Size, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

enum class Through { Surface, Mask };

// Paints each line as the rasteriser does: from its shape's spans where
// the shapes have them, else by itself.
QImage PaintedThroughShapes(LineShapes& shapes, const std::vector<PaintRecord>& lines, Through through)
{
    QImage image = Blank();
    const PixelSurface surface(image);
    CoverMask mask;
    mask.Reset(surface);
    for (const PaintRecord& line : lines) {
        if (through == Through::Surface) {
            if (!shapes.Paint(line, surface))
                line.Paint(surface);
        } else if (!shapes.Paint(line, mask)) {
            line.Paint(mask);
        }
    }
    shapes.ForgetUnused();
    return image;
}

QImage PaintedDirectly(const std::vector<PaintRecord>& lines, Through through)
{
    QImage image = Blank();
    const PixelSurface surface(image);
    CoverMask mask;
    mask.Reset(surface);
    for (const PaintRecord& line : lines) {
        if (through == Through::Surface)
            line.Paint(surface);
        else
            line.Paint(mask);
    }
    return image;
}

} // namespace

Q_DECLARE_METATYPE(Through)

class LineShapesTest final : public QObject {
    Q_OBJECT
private slots:
    void shapesPaintWhatTheLinesPaint_data();
    void shapesPaintWhatTheLinesPaint();
};

void LineShapesTest::shapesPaintWhatTheLinesPaint_data()
{
    QTest::addColumn<CanvasPoint>("offset");
    QTest::addColumn<Through>("through");
    const std::pair<const char*, CanvasPoint> offsets[] = {
        {"inside", {20, 10}},
        {"over the left edge", {-30, 10}},
        {"over the right edge", {80, 10}},
        {"over the top edge", {20, -40}},
        {"over the bottom edge", {20, 60}},
        {"off the surface", {500, -300}},
    };
    for (const auto& [name, offset] : offsets) {
        QTest::newRow(QByteArray(QByteArray(name) + ", on the surface").constData()) << offset << Through::Surface;
        QTest::newRow(QByteArray(QByteArray(name) + ", through the mask").constData()) << offset << Through::Mask;
    }
}

// Redraw after redraw, with the shapes of earlier ones kept or dropped, a
// line painted from its shape's spans paints exactly its own pixels.
void LineShapesTest::shapesPaintWhatTheLinesPaint()
{
    QFETCH(CanvasPoint, offset);
    QFETCH(Through, through);
    LineShapes shapes;
    const std::vector<PaintRecord> all = ManyShapes(offset);
    std::vector<PaintRecord> everyOther;
    for (std::size_t index = 0; index < all.size(); index += 2)
        everyOther.push_back(all[index]);
    const std::vector<PaintRecord> moved = ManyShapes({offset.X + 3, offset.Y - 2});
    const std::vector<const std::vector<PaintRecord>*> redraws = {&all, &all, &everyOther, &all, &moved, &moved};
    for (std::size_t redraw = 0; redraw < redraws.size(); ++redraw) {
        const QImage expected = PaintedDirectly(*redraws[redraw], through);
        QVERIFY2(PaintedThroughShapes(shapes, *redraws[redraw], through) == expected,
                 qPrintable(QStringLiteral("redraw %1").arg(redraw)));
    }
}

QTEST_MAIN(LineShapesTest)
#include "tst_line_shapes.moc"
