// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "ClippedSurface.h"
#include "LineShapes.h"
#include "PaintRecord.h"
#include "PixelSurface.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

constexpr QSize Size(96, 72);
constexpr QRgb Blank = 0xFFFFFFFF;

QImage BlankImage()
{
    QImage image(Size, QImage::Format_RGB32);
    image.fill(Blank);
    return image;
}

// Paints the record as the rasteriser does; a wide line also from its
// shape's spans, the second time its shape comes.
template <typename P>
void PaintTwice(const PaintRecord& record, P& painter)
{
    LineShapes shapes;
    for (int time = 0; time < 2; ++time)
        if (record.Kind != PaintKind::WideLine || !shapes.Paint(record, painter))
            record.Paint(painter);
}

// The first pixel where the clipped painting differs from the whole one
// inside the box, or from the blank image outside it.
std::optional<QPoint> FirstDifference(const PaintRecord& record, const PixelBox& box)
{
    QImage whole = BlankImage();
    QImage clipped = BlankImage();
    const PixelSurface wholeSurface(whole);
    PaintTwice(record, wholeSurface);
    const PixelSurface clippedSurface(clipped);
    const ClippedSurface clip(clippedSurface, box);
    PaintTwice(record, clip);
    for (int y = 0; y < Size.height(); ++y)
        for (int x = 0; x < Size.width(); ++x) {
            const bool inside = x >= box.Left && x <= box.Right && y >= box.Top && y <= box.Bottom;
            if (clipped.pixel(x, y) != (inside ? whole.pixel(x, y) : Blank))
                return QPoint(x, y);
        }
    return std::nullopt;
}

} // namespace

class TestClippedSurface final : public QObject {
    Q_OBJECT
private slots:
    void paintsInsideTheBoxOnly_data();
    void paintsInsideTheBoxOnly();
};

void TestClippedSurface::paintsInsideTheBoxOnly_data()
{
    QTest::addColumn<QList<qint64>>("line");
    QTest::addColumn<qint64>("width");
    QTest::addColumn<QRect>("box");
    const QRect box(QPoint(30, 20), QPoint(61, 47));
    // Thin lines in every octant through the box, from outside it and
    // ending in it, and far off the surface.
    const QList<QList<qint64>> thin{{0, 25, 95, 40},
                                    {95, 40, 0, 25},
                                    {40, 0, 50, 71},
                                    {50, 71, 40, 0},
                                    {0, 71, 95, 0},
                                    {95, 0, 0, 71},
                                    {10, 10, 45, 30},
                                    {45, 30, 10, 10},
                                    {31, 21, 31, 60},
                                    {-5000, 30, 9000, 35},
                                    {45, -1000000, 47, 1000000},
                                    {-(qint64(1) << 40), -(qint64(1) << 39), qint64(1) << 40, qint64(1) << 39}};
    for (const QList<qint64>& line : thin)
        QTest::newRow(qPrintable(u"thin (%1, %2) to (%3, %4)"_s.arg(line[0]).arg(line[1]).arg(line[2]).arg(line[3])))
            << line << qint64(1) << box;
    const QList<QList<qint64>> wide{{0, 25, 95, 40}, {40, 0, 50, 71}, {20, 60, 70, 10}, {45, 33, 46, 34}};
    for (const qint64 width : {3, 8, 2147483647})
        for (const QList<qint64>& line : wide)
            QTest::newRow(qPrintable(
                u"wide %1 (%2, %3) to (%4, %5)"_s.arg(width).arg(line[0]).arg(line[1]).arg(line[2]).arg(line[3])))
                << line << width << box;
    // Boxes of one pixel, one row and one column.
    QTest::newRow("thin, a one-pixel box") << QList<qint64>{0, 0, 95, 71} << qint64(1) << QRect(40, 30, 1, 1);
    QTest::newRow("thin, a one-row box") << QList<qint64>{0, 0, 95, 71} << qint64(1) << QRect(0, 30, 96, 1);
    QTest::newRow("wide, a one-column box") << QList<qint64>{0, 0, 95, 71} << qint64(6) << QRect(40, 0, 1, 72);
}

void TestClippedSurface::paintsInsideTheBoxOnly()
{
    QFETCH(QList<qint64>, line);
    QFETCH(qint64, width);
    QFETCH(QRect, box);
    const CanvasPoint start{line[0], line[1]};
    const CanvasPoint end{line[2], line[3]};
    const PaintRecord record = width <= 1 ? PaintRecord::ThinLine(start, end, 0x00112233)
                                          : PaintRecord::WideLine(start, end, width, 0x00112233);
    const std::optional<QPoint> difference
        = FirstDifference(record, PixelBox{box.left(), box.top(), box.right(), box.bottom()});
    QVERIFY2(!difference,
             qPrintable(
                 u"differs at (%1, %2)"_s.arg(difference ? difference->x() : 0).arg(difference ? difference->y() : 0)));
}

QTEST_MAIN(TestClippedSurface)
#include "tst_clipped_surface.moc"
