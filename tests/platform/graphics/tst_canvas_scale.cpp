// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "PixelSurface.h"
#include "TBitmap.h"
#include "TextMask.h"
#include "TextMaskCache.h"
#include "tst_canvas_capsule.h"
#include "tst_canvas_fixture.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>

#include <cmath>
#include <functional>
#include <map>
#include <optional>

namespace {

using Drawing = std::function<void(CanvasFixture&)>;

constexpr DeviceScale Double(2);
constexpr TColor TextColour = 0xFF0000; // blue
// The same blue as TextColour in the other byte order: TColor has red in its lowest byte, QRgb has
// blue there.
constexpr QRgb TextRgb = qRgb(0, 0, 255);

// "" when the pictures agree, else where they first differ.
QString FirstDifference(const QImage& actual, const QImage& expected)
{
    // The sizes must agree before the loop, which walks the actual picture and reads the expected
    // one at the same places.
    if (actual.size() != expected.size())
        return QStringLiteral("size %1×%2, expected %3×%4")
            .arg(actual.width())
            .arg(actual.height())
            .arg(expected.width())
            .arg(expected.height());
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y))
                return QStringLiteral("device pixel %1,%2 is %3, expected %4")
                    .arg(x)
                    .arg(y)
                    .arg(actual.pixel(x, y), 0, 16)
                    .arg(expected.pixel(x, y), 0, 16);
    return {};
}

// Each logical pixel as its block of the scale, whole or fractional.
QImage Blocks(const QImage& image, DeviceScale scale)
{
    // The size is rounded to whole device pixels: a 16 × 10 picture at 1.25 becomes 20 × 13, since
    // 12.5 goes up.
    QImage blocks(int(scale.ToDevice(image.width())), int(scale.ToDevice(image.height())), QImage::Format_RGB32);
    // Walking the device pixels and asking for the logical one behind each leaves no gap and no
    // pixel written twice, even where neighbouring blocks differ in width.
    for (int y = 0; y < blocks.height(); ++y)
        for (int x = 0; x < blocks.width(); ++x)
            blocks.setPixel(x, y, image.pixel(int(scale.LogicalPixelOf(x)), int(scale.LogicalPixelOf(y))));
    return blocks;
}

// A picture in letters, a row a line: '.' paper, 'R' pen, 'G' brush.
QImage Picture(const QByteArrayList& rows)
{
    // The first row sets the width, so the other rows must be at least as long. An empty list
    // gives an empty picture, because value(0) returns a default where rows[0] would be out of
    // range.
    QImage picture(int(rows.value(0).size()), int(rows.size()), QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const char letter = rows[y][x];
            picture.setPixel(x, y, letter == 'R' ? PenRgb : letter == 'G' ? BrushRgb : Paper);
        }
    return picture;
}

// sameLogicalPixels_data picks these three by index, so a ratio added here is not drawn there
// until it is named there too.
const DeviceScale Fractional[]
    = {DeviceScale::Fraction(5, 4), DeviceScale::Fraction(3, 2), DeviceScale::Fraction(7, 4)};

QByteArray NameOf(DeviceScale scale)
{
    return QByteArray::number(scale.Ratio());
}

// The wide-pen rule at scale 1, carried to device pixels: the device
// pixel's centre, in logical units, lies within width / 2 of the segment
// between the logical sample points, a + (1/2 − c) with c = 0 for odd and
// 1/2 for even widths. Everything is multiplied by 2 × factor to stay in
// integers.
bool InsideScaledCapsule(QPoint pixel, QPoint a, QPoint b, int width, int factor)
{
    // Twice the factor times the sample point's offset 1/2 − c: the factor itself for odd widths,
    // 0 for even ones.
    const std::int64_t shift = width % 2 == 0 ? 0 : factor;
    // The pixel's centre is (p + 1/2) / factor in logical units, which becomes 2p + 1. For factor
    // 2, width 3 and a.x = 4, device column 6 gives 13 − 2 − 16 = −5.
    const std::int64_t x = 2 * pixel.x() + 1 - shift - 2 * factor * a.x();
    const std::int64_t y = 2 * pixel.y() + 1 - shift - 2 * factor * a.y();
    const std::int64_t dx = 2 * factor * (b.x() - a.x());
    const std::int64_t dy = 2 * factor * (b.y() - a.y());
    // Half the width, times 2 × factor, is width × factor, and the distance is compared squared.
    // Width 3 at factor 2 gives 36. The first operand is an Int128, so the whole product is
    // computed in that type.
    return InsideSegmentCapsule(x, y, dx, dy, Int128(width) * width * factor * factor);
}

// Aligned factor × factor blocks of the area that hold more than one
// colour: none at all where a picture was drawn at scale 1 and enlarged.
int MixedBlocks(const QImage& image, const QRect& area, int factor)
{
    int mixed = 0;
    // The blocks are counted from the area's own corner, so the area has to begin on a multiple of
    // the factor for them to match logical pixels. A block that does not fit whole at the right or
    // bottom is left out.
    for (int y = area.top(); y + factor - 1 <= area.bottom(); y += factor) {
        for (int x = area.left(); x + factor - 1 <= area.right(); x += factor) {
            QSet<QRgb> colours;
            for (int dy = 0; dy < factor; ++dy)
                for (int dx = 0; dx < factor; ++dx)
                    colours.insert(image.pixel(x + dx, y + dy));
            mixed += colours.size() > 1 ? 1 : 0;
        }
    }
    return mixed;
}

// What QPainter makes of the text on an image of that device pixel ratio:
// the cell filled with the brush, the text on its baseline.
QImage PainterText(QSize logicalSize, int factor, const TFont& font, QPoint at, const QString& text)
{
    QImage image(logicalSize * factor, QImage::Format_RGB32);
    // With the ratio set, the painter takes logical coordinates and draws the glyphs at device
    // size, so the calls below need no factor.
    image.setDevicePixelRatio(factor);
    image.fill(Paper);
    // The probe keeps ratio 1, so the advance, height and ascent measured on it are logical pixels
    // whatever the factor.
    QImage probe(1, 1, QImage::Format_RGB32);
    const QFont qtFont = font.ToQFont();
    const QFontMetrics metrics(qtFont, &probe);
    QPainter painter(&image);
    painter.fillRect(QRect(at, QSize(metrics.horizontalAdvance(text), metrics.height())), QColor::fromRgb(BrushRgb));
    painter.setFont(qtFont);
    painter.setPen(QColor::fromRgb(ColorToRGB(font.Color)));
    // drawText takes the baseline, while the position passed in is the cell's top, hence the
    // ascent added.
    painter.drawText(at.x(), at.y() + metrics.ascent(), text);
    // The painter has to let go of the image before its ratio is changed and it is returned.
    painter.end();
    // This changes no pixel: the image stays at device size, ready to be compared one to one with
    // a canvas of that scale.
    image.setDevicePixelRatio(1);
    return image;
}

} // namespace

// QTest columns hold their values as Qt meta-types, so Drawing and DeviceScale are declared as
// such. The macro specialises a Qt template and must therefore stand outside the anonymous
// namespace.
Q_DECLARE_METATYPE(Drawing)
Q_DECLARE_METATYPE(DeviceScale)

class TestScale final : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs the slots in the order declared here. The arithmetic of DeviceScale comes first,
    // because later tests compute their expected pixels with it: when those early slots fail,
    // failures in the picture tests say little about the drawing.
    void scaleForPixelRatio_data();
    void scaleForPixelRatio();
    void logicalPixelsAsDevicePixels_data();
    void logicalPixelsAsDevicePixels();
    void bitmapIsLogicalSize_data();
    void bitmapIsLogicalSize();
    void fractionalPixelTable_data();
    void fractionalPixelTable();
    void sameLogicalPixels_data();
    void sameLogicalPixels();
    void thinSlantIsCrisp();
    void thinSlantKeepsItsThickness_data();
    void thinSlantKeepsItsThickness();
    void wideLineAcrossIsItsBlocks_data();
    void wideLineAcrossIsItsBlocks();
    void textAtFractionalScale_data();
    void textAtFractionalScale();
    void wideLinesMatchTheRuleAtDeviceResolution_data();
    void wideLinesMatchTheRuleAtDeviceResolution();
    void wideRoundEndIsFiner();
    void textInItsLogicalCell_data();
    void textInItsLogicalCell();
    void textAtEachScaleFromOneCache();
};

// Ratios a hair away from a whole number must become that number, while 1.25 or 4/3 must be kept.
// QCOMPARE's tolerance for doubles is far finer than the 0.0000001 used here, so a ratio passed
// through unrounded would fail.
void TestScale::scaleForPixelRatio_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<double>("drawnAt");
    QTest::newRow("1") << 1.0 << 1.0;
    QTest::newRow("1 and a rounding error") << 1.0000001 << 1.0;
    QTest::newRow("below 1") << 0.75 << 1.0;
    QTest::newRow("1.25, LogPixels 120") << 1.25 << 1.25;
    QTest::newRow("1.5, LogPixels 144") << 1.5 << 1.5;
    QTest::newRow("1.75, LogPixels 168") << 1.75 << 1.75;
    QTest::newRow("4/3, LogPixels 128") << 128 / 96.0 << 128 / 96.0;
    QTest::newRow("2 less a rounding error") << 1.9999999 << 2.0;
    QTest::newRow("2") << 2.0 << 2.0;
    QTest::newRow("2.5") << 2.5 << 2.5;
    // Ratios beyond the largest scale are cut down to it, as those below 1 are raised to 1.
    QTest::newRow("6, at most the largest scale") << 6.0 << double(DeviceScale::Max);
    // Comparisons with NaN are false, so it slips past a plain range check; the row asks for scale
    // 1 instead.
    QTest::newRow("not a number") << std::nan("") << 1.0;
}

void TestScale::scaleForPixelRatio()
{
    QFETCH(double, ratio);
    QFETCH(double, drawnAt);
    const DeviceScale scale = DeviceScale::ForPixelRatio(ratio);
    QCOMPARE(scale.Ratio(), drawnAt);
    // Wholeness is judged from the expected ratio: 2 and the capped 6 are whole, 1.25 and 4/3 are
    // not.
    QCOMPARE(scale.IsWhole(), drawnAt == std::floor(drawnAt));
}

void TestScale::logicalPixelsAsDevicePixels_data()
{
    QTest::addColumn<DeviceScale>("scale");
    QTest::addColumn<QList<int>>("firstDevicePixels");
    // Logical pixels 0 to 8, as in DeviceScale's header.
    QTest::newRow("1.25") << DeviceScale::Fraction(5, 4) << QList<int>{0, 1, 3, 4, 5, 6, 8, 9, 10};
    // Each entry is the logical index times 1.5, with halves rounded up: 1.5 gives 2, 3 stays 3,
    // 4.5 gives 5. Logical pixels are thus 2 and 1 device pixels wide in turn.
    QTest::newRow("1.5") << DeviceScale::Fraction(3, 2) << QList<int>{0, 2, 3, 5, 6, 8, 9, 11, 12};
    // Here 1.75 gives 2, 3.5 gives 4 and 5.25 gives 5, so the widths begin 2, 2, 1.
    QTest::newRow("1.75") << DeviceScale::Fraction(7, 4) << QList<int>{0, 2, 4, 5, 7, 9, 11, 12, 14};
    QTest::newRow("2") << DeviceScale(2) << QList<int>{0, 2, 4, 6, 8, 10, 12, 14, 16};
    QTest::newRow("1") << DeviceScale(1) << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8};
}

// Logical pixels tile the device pixels, each of them ⌊s⌋ or ⌈s⌉ wide,
// and every device pixel maps back to the logical pixel that holds it,
// on both sides of 0 and far out.
void TestScale::logicalPixelsAsDevicePixels()
{
    QFETCH(DeviceScale, scale);
    QFETCH(QList<int>, firstDevicePixels);

    for (int logical = 0; logical < firstDevicePixels.size(); ++logical)
        QCOMPARE(scale.FirstDevicePixel(logical), std::int64_t(firstDevicePixels[logical]));
    const auto narrowest = std::int64_t(std::floor(scale.Ratio()));
    // Sixty logical pixels from each base: −30 to 29 cross 0, where rounding could change
    // direction, and the other two lie at 2^40 and −2^59, where a calculation in double or int
    // would lose pixels.
    for (const std::int64_t base : {std::int64_t(-30), Power(40), -Power(59)}) {
        for (std::int64_t logical = base; logical < base + 60; ++logical) {
            const QByteArray where = QByteArray::number(qlonglong(logical));
            // No gap and no overlap between neighbours. Together with the loop over the device
            // pixels below, this ties each device pixel of the range to exactly one logical pixel.
            QVERIFY2(scale.LastDevicePixel(logical) + 1 == scale.FirstDevicePixel(logical + 1), where);
            QVERIFY2(scale.Span(logical) == narrowest || scale.Span(logical) == scale.Factor(), where);
            for (std::int64_t device = scale.FirstDevicePixel(logical); device <= scale.LastDevicePixel(logical);
                 ++device)
                QVERIFY2(scale.LogicalPixelOf(device) == logical, where);
        }
    }
    // At 2^60 the result is held at the limit for every scale in the table, 1 included, and so is
    // its negative.
    QCOMPARE(scale.ToDevice(Power(60)), DeviceScale::CoordinateLimit);
    QCOMPARE(scale.ToDevice(-Power(60)), -DeviceScale::CoordinateLimit);
}

// The 12 × 7 bitmap gives 18 × 10.5 at 1.5 and 15 × 8.75 at 1.25; both heights round up, to 11 and
// 9.
void TestScale::bitmapIsLogicalSize_data()
{
    QTest::addColumn<DeviceScale>("scale");
    QTest::addColumn<QSize>("devicePixels");
    QTest::newRow("2") << Double << QSize(24, 14);
    QTest::newRow("1.5") << DeviceScale::Fraction(3, 2) << QSize(18, 11);
    QTest::newRow("1.25") << DeviceScale::Fraction(5, 4) << QSize(15, 9);
}

void TestScale::bitmapIsLogicalSize()
{
    QFETCH(DeviceScale, scale);
    QFETCH(QSize, devicePixels);
    TBitmap bitmap(12, 7, scale);
    QCOMPARE(bitmap.Image().size(), devicePixels);
    // The image carries the scale as its pixel ratio, so Qt treats it as having its logical size
    // when it is drawn.
    QCOMPARE(bitmap.Image().devicePixelRatio(), scale.Ratio());
    QCOMPARE(bitmap.Canvas().Scale(), scale);
    // The last device pixel lies in the row that rounding may have added; it has to be paper like
    // the rest.
    QCOMPARE(bitmap.Image().pixel(devicePixels.width() - 1, devicePixels.height() - 1), Paper);
}

// At 1.25 logical pixels 0 to 5 begin at device pixels 0, 1, 3, 4, 5 and 6, so the rectangle's
// left side, column 1, is two device pixels wide and its right side, column 4, is one. At 1.5 they
// begin at 0, 2, 3, 5, 6 and 8, and the left side is the narrow one.
void TestScale::fractionalPixelTable_data()
{
    QTest::addColumn<DeviceScale>("scale");
    QTest::addColumn<QByteArrayList>("expected");
    // The 6 × 5 surface with the rectangle (1, 1)–(5, 4) and thin lines
    // along row 0 from column 1 to 5 and along row 4 from column 4 to 0,
    // their ends left out: logical columns and rows 1 or 2 device pixels
    // wide as they fall.
    QTest::newRow("1.25") << DeviceScale::Fraction(5, 4)
                          << QByteArrayList{
                                 ".RRRRR..", ".RRRRR..", ".RRRRR..", ".RRGGR..", ".RRRRR..", ".RRRRR..",
                             };
    QTest::newRow("1.5") << DeviceScale::Fraction(3, 2)
                         << QByteArrayList{
                                "..RRRRRR.", "..RRRRRR.", "..RRRRRR.", "..RGGGRR.",
                                "..RGGGRR.", "..RRRRRR.", "..RRRRRR.", "..RRRRRR.",
                            };
}

void TestScale::fractionalPixelTable()
{
    QFETCH(DeviceScale, scale);
    QFETCH(QByteArrayList, expected);

    CanvasFixture fixture(6, 5, scale);
    // The rectangle takes rows 1 to 3 and the lines rows 0 and 4. The shapes touch without
    // overlapping, so a side rounded differently from its neighbour would show as paper between
    // them or as a shifted edge.
    fixture.canvas.Rectangle(1, 1, 5, 4);
    fixture.Line(1, 0, 5, 0);
    fixture.Line(4, 4, 0, 4);
    QCOMPARE(FirstDifference(fixture.Image(), Picture(expected)), QString());
}

void TestScale::sameLogicalPixels_data()
{
    QTest::addColumn<DeviceScale>("scale");
    QTest::addColumn<Drawing>("drawing");
    // One drawing becomes four rows, at scale 2 and at the three fractional ones.
    const auto add = [](const char* name, const Drawing& drawing) {
        for (const DeviceScale scale : {Double, Fractional[0], Fractional[1], Fractional[2]})
            QTest::newRow(QByteArray(QByteArray("at ") + NameOf(scale) + ", " + name).constData()) << scale << drawing;
    };

    const auto line = [](Coordinate x1, Coordinate y1, Coordinate x2, Coordinate y2, int width) {
        // The numbers are captured by value: the drawing is kept in the table and runs long after
        // this helper has returned.
        return Drawing([=](CanvasFixture& fixture) {
            fixture.canvas.Pen.Width = width;
            fixture.Line(x1, y1, x2, y2);
        });
    };
    const auto rectangle = [](Coordinate x1, Coordinate y1, Coordinate x2, Coordinate y2, int width) {
        return Drawing([=](CanvasFixture& fixture) {
            fixture.canvas.Pen.Width = width;
            fixture.canvas.Rectangle(x1, y1, x2, y2);
        });
    };
    add("thin line, rightwards", line(2, 3, 12, 3, 1));
    add("thin line, leftwards", line(12, 5, 2, 5, 0));
    add("thin line, downwards", line(5, 1, 5, 9, 1));
    add("thin line, upwards", line(7, 9, 7, 0, 1));
    add("thin line, past the right edge", line(10, 4, 40, 4, 1));
    add("thin line, past the bottom edge", line(3, 6, 3, 30, 1));
    add("thin line, from far off", line(-Power(59), 2, 9, 2, 1));
    add("rectangle, thin pen", rectangle(2, 1, 9, 6, 1));
    add("rectangle, pen 2", rectangle(3, 2, 12, 8, 2));
    add("rectangle, pen 3", rectangle(3, 2, 12, 8, 3));
    add("rectangle, pen 4, corners swapped", rectangle(12, 8, 3, 2, 4));
    add("rectangle, off the top left", rectangle(-3, -3, 5, 5, 2));
    // Far larger than the 16 × 10 surface, so the top and left sides are all that is visible of
    // the outline.
    add("the 1000 × 1000 clear", rectangle(0, 0, 1000, 1000, 1));
    add("the clear with a wide pen", rectangle(0, 0, 1000, 1000, 5));
    // Its edge is a circle of radius 2^30, flat across 16 pixels.
    add("huge pen, its edge across the surface", line(5, -Power(30) + 3, 5, -Power(30) + 3, 2147483647));
    add("huge pen, covering everything", line(-40, 5, 80, 5, 2147483647));
    // Ends where the device coordinates are clamped, at whole and
    // fractional ratios alike.
    add("wide line, odd pen, from the far left", line(-Power(60), 4, 40, 4, 3));
    add("wide line, even pen, up from far below", line(6, Power(60), 6, -20, 4));
}

// Axis-aligned shapes take exactly the device pixels of their logical
// pixels, clipped at the logical surface's edges, at every scale.
void TestScale::sameLogicalPixels()
{
    QFETCH(DeviceScale, scale);
    QFETCH(Drawing, drawing);

    // The reference is the same drawing at scale 1, enlarged block by block. That suits shapes
    // along the axes; a slant or a round end is finer at device size and is tested by slots of its
    // own.
    CanvasFixture logical(16, 10);
    drawing(logical);
    CanvasFixture device(16, 10, scale);
    drawing(device);
    QCOMPARE(FirstDifference(device.Image(), Blocks(logical.Image(), scale)), QString());
    // The pen position is kept in logical units, so the scale must not show in it.
    QCOMPARE(device.canvas.PenPos(), logical.canvas.PenPos());
}

void TestScale::thinSlantIsCrisp()
{
    // Four logical columns are eight device columns. Column c holds rows c and c + 1, from (0, 0)
    // and (0, 1) to (7, 7) and (7, 8).
    CanvasFixture fixture(8, 8, Double);
    fixture.Line(0, 0, 4, 4);

    // Two device pixels a column, one step a device pixel.
    for (const QPoint pen : {QPoint(0, 0), QPoint(0, 1), QPoint(1, 1), QPoint(1, 2), QPoint(7, 7), QPoint(7, 8)})
        QVERIFY2(fixture.Image().pixel(pen) == PenRgb, qPrintable(QStringLiteral("%1,%2").arg(pen.x()).arg(pen.y())));
    // Logical pixel (0, 0) is painted only below its diagonal; the end
    // point stays out.
    QCOMPARE(fixture.Image().pixel(1, 0), Paper);
    QCOMPARE(fixture.Image().pixel(8, 8), Paper);
    QCOMPARE(fixture.Image().pixel(2, 0), Paper);
    QCOMPARE(fixture.Image().pixel(0, 2), Paper);
    // Eight columns of two pixels. Four enlarged 2 × 2 blocks would count 16 as well, so it is the
    // paper at (1, 0) that tells the two apart.
    QCOMPARE(fixture.PixelsOf(PenRgb).size(), 16);
}

void TestScale::thinSlantKeepsItsThickness_data()
{
    QTest::addColumn<DeviceScale>("scale");
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<QPoint>("end");
    for (const DeviceScale scale : Fractional) {
        // The start row decides the thickness, and its block changes with the row: at 1.25 rows 0
        // to 3 are 1, 2, 1 and 1 device pixels high.
        for (const int row : {0, 1, 2, 3}) {
            const QByteArray at = QByteArray("at ") + NameOf(scale) + " from row " + QByteArray::number(row);
            QTest::newRow(QByteArray(at + ", down to the right").constData())
                << scale << QPoint(1, row) << QPoint(13, row + 5);
            QTest::newRow(QByteArray(at + ", up to the left").constData())
                << scale << QPoint(13, row + 5) << QPoint(1, row);
        }
    }
}

// A thin slant is as many device pixels thick as its first pixel's block,
// all along it, in one run a device column, from the start's block to
// where the end's block begins.
void TestScale::thinSlantKeepsItsThickness()
{
    QFETCH(DeviceScale, scale);
    QFETCH(QPoint, start);
    QFETCH(QPoint, end);

    CanvasFixture fixture(16, 12, scale);
    fixture.Line(start.x(), start.y(), end.x(), end.y());
    const QImage& image = fixture.Image();
    const bool rightwards = end.x() > start.x();
    // The end's block stays unpainted whichever way the line runs. At 1.25 the line from 1 to 13
    // covers device columns 1 to 15, and the one from 13 to 1 covers 3 to 17.
    const auto firstColumn = int(rightwards ? scale.FirstDevicePixel(start.x()) : scale.FirstDevicePixel(end.x() + 1));
    const auto lastColumn = int(rightwards ? scale.FirstDevicePixel(end.x()) - 1 : scale.LastDevicePixel(start.x()));
    // Taken from the start's row alone, so the same slant drawn the other way may have another
    // thickness.
    const auto thickness = int(scale.Span(start.y()));
    for (int x = 0; x < image.width(); ++x) {
        int painted = 0;
        int runs = 0;
        for (int y = 0; y < image.height(); ++y) {
            const bool pen = image.pixel(x, y) == PenRgb;
            painted += pen ? 1 : 0;
            // A run starts at a pen pixel with no pen above it. Testing y == 0 first keeps the
            // look upwards inside the image.
            runs += pen && (y == 0 || image.pixel(x, y - 1) != PenRgb) ? 1 : 0;
        }
        // Columns outside the range must hold no pen at all, so a line that runs too far fails as
        // well as one that is too short.
        const bool inside = x >= firstColumn && x <= lastColumn;
        QVERIFY2(painted == (inside ? thickness : 0) && runs == (inside ? 1 : 0),
                 qPrintable(QStringLiteral("device column %1: %2 pixels in %3 runs").arg(x).arg(painted).arg(runs)));
    }
}

void TestScale::wideLineAcrossIsItsBlocks_data()
{
    QTest::addColumn<DeviceScale>("scale");
    for (const DeviceScale scale : Fractional)
        QTest::newRow(NameOf(scale).constData()) << scale;
}

// Across its middle, a wide line paints exactly the blocks of the rows (or
// columns) it paints at scale 1, wherever it lies between device pixels.
void TestScale::wideLineAcrossIsItsBlocks()
{
    QFETCH(DeviceScale, scale);

    for (int width = 2; width <= 5; ++width) {
        for (int place = 5; place <= 8; ++place) {
            const QString what = QStringLiteral("width %1 at %2").arg(width).arg(place);
            // Integer division puts the extra row of an even pen before the line: at place 5,
            // width 3 covers 4 to 6 and width 4 covers 3 to 6. At 1.5 the former are device rows 6
            // to 10.
            const Coordinate first = place - width / 2;
            const auto inBlocks = [&](std::int64_t device) {
                return device >= scale.FirstDevicePixel(first) && device <= scale.LastDevicePixel(first + width - 1);
            };
            CanvasFixture flat(24, 14, scale);
            flat.canvas.Pen.Width = width;
            flat.Line(2, place, 20, place);
            const QImage& flatImage = flat.Image();
            // Logical column 11 is halfway between the ends at 2 and 20, out of reach of round
            // ends at most 2.5 pixels in radius.
            const auto middleColumn = int(scale.FirstDevicePixel(11));
            for (int y = 0; y < flatImage.height(); ++y)
                QVERIFY2((flatImage.pixel(middleColumn, y) == PenRgb) == inBlocks(y),
                         qPrintable(what + QStringLiteral(", device row %1").arg(y)));

            // The same picture with the axes exchanged, so inBlocks now judges columns where it
            // judged rows before.
            CanvasFixture upright(14, 24, scale);
            upright.canvas.Pen.Width = width;
            upright.Line(place, 2, place, 20);
            const QImage& uprightImage = upright.Image();
            const auto middleRow = int(scale.FirstDevicePixel(11));
            for (int x = 0; x < uprightImage.width(); ++x)
                QVERIFY2((uprightImage.pixel(x, middleRow) == PenRgb) == inBlocks(x),
                         qPrintable(what + QStringLiteral(", device column %1").arg(x)));
        }
    }
}

// Whole factors only: InsideScaledCapsule takes the factor as an int.
void TestScale::wideLinesMatchTheRuleAtDeviceResolution_data()
{
    QTest::addColumn<int>("factor");
    QTest::newRow("scale 2") << 2;
    QTest::newRow("scale 3") << 3;
    QTest::newRow("scale 4") << 4;
}

void TestScale::wideLinesMatchTheRuleAtDeviceResolution()
{
    QFETCH(int, factor);

    const QSize logical(20, 16);
    // The fixed seed lets a failing line come up again on the next run, and each factor gets its
    // own series.
    QRandomGenerator random(7 + factor);
    for (int line = 0; line < 150; ++line) {
        // The upper bounds are exclusive: x runs from −6 to 25 on a surface 20 wide, y from −6 to
        // 21 on one 16 high, so many lines begin or end outside and are clipped.
        const QPoint a(random.bounded(-6, 26), random.bounded(-6, 22));
        const QPoint b(random.bounded(-6, 26), random.bounded(-6, 22));
        // Widths 2 to 8. Thin pens follow another rule and are tested above.
        const int width = random.bounded(2, 9);
        CanvasFixture fixture(logical.width(), logical.height(), DeviceScale(factor));
        fixture.canvas.Pen.Width = width;
        fixture.Line(a.x(), a.y(), b.x(), b.y());

        // Collected row by row, left to right; Painted() has to list its points in the same order
        // for the comparison to hold.
        PointList expected;
        for (int y = 0; y < logical.height() * factor; ++y)
            for (int x = 0; x < logical.width() * factor; ++x)
                if (InsideScaledCapsule(QPoint(x, y), a, b, width, factor))
                    expected.append(QPoint(x, y));
        QVERIFY2(
            fixture.Painted() == expected,
            qPrintable(
                QStringLiteral("(%1,%2)-(%3,%4) width %5").arg(a.x()).arg(a.y()).arg(b.x()).arg(b.y()).arg(width)));
    }
}

void TestScale::wideRoundEndIsFiner()
{
    CanvasFixture fixture(16, 10, Double);
    fixture.canvas.Pen.Width = 3;
    fixture.Line(4, 5, 10, 5);

    // Logical rows 4 to 6 across, as at scale 1.
    for (int row = 8; row <= 13; ++row)
        QCOMPARE(fixture.Image().pixel(14, row), PenRgb);
    // Device rows 7 and 14 are the ones just outside the three logical rows, 4 × 2 = 8 to 6 × 2 +
    // 1 = 13.
    QCOMPARE(fixture.Image().pixel(14, 7), Paper);
    QCOMPARE(fixture.Image().pixel(14, 14), Paper);
    // At scale 1 logical pixel (3, 4) is painted whole; here the round end
    // leaves its outer corner out.
    QCOMPARE(fixture.Image().pixel(6, 8), Paper);
    // In the units of InsideScaledCapsule the squared radius is 36. Pixel (6, 8) is at (−5, −5),
    // with 50 outside it; (7, 9) is at (−3, −3), with 18 inside, and (6, 10) at (−5, −1), with 26
    // inside.
    QCOMPARE(fixture.Image().pixel(7, 9), PenRgb);
    QCOMPARE(fixture.Image().pixel(6, 10), PenRgb);
}

void TestScale::textInItsLogicalCell_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPoint>("at");
    QTest::newRow("VD, inside") << QStringLiteral("VD") << QPoint(3, 2);
    QTest::newRow("number, inside") << QStringLiteral("137") << QPoint(20, 9);
    QTest::newRow("VD, off the top left") << QStringLiteral("VD") << QPoint(-5, -4);
    QTest::newRow("Wg, off the bottom right") << QStringLiteral("Wg") << QPoint(50, 20);
}

void TestScale::textInItsLogicalCell()
{
    QFETCH(QString, text);
    QFETCH(QPoint, at);

    const QSize logical(60, 30);
    CanvasFixture fixture(logical.width(), logical.height(), Double);
    fixture.canvas.Font.Color = TextColour;
    // The pen starts away from where the text will leave it, so the PenPos check below shows that
    // TextOut moved it.
    fixture.canvas.MoveTo(1, 1);
    fixture.canvas.TextOut(at.x(), at.y(), text);

    const int advance = fixture.canvas.TextWidth(text);
    const int height = fixture.canvas.TextHeight(text);
    QCOMPARE(fixture.canvas.PenPos(), (CanvasPoint{at.x() + advance, at.y()}));
    // A canvas at scale 1 supplies the reference for the measures: width and height of a text are
    // logical and must not change with the scale.
    CanvasFixture once(logical.width(), logical.height());
    QCOMPARE(advance, once.canvas.TextWidth(text));
    QCOMPARE(height, once.canvas.TextHeight(text));

    // The glyphs drawn at device size, in exactly the logical cell.
    QCOMPARE(FirstDifference(fixture.Image(), PainterText(logical, 2, fixture.canvas.Font, at, text)), QString());
    // The cell may lie partly outside: for the text at (−5, −4) it begins at device pixel (−10,
    // −8), and the loop checks the part that is visible.
    const QRect cell(at * 2, QSize(advance, height) * 2);
    for (int y = 0; y < fixture.Image().height(); ++y) {
        for (int x = 0; x < fixture.Image().width(); ++x) {
            const QRgb pixel = fixture.Image().pixel(x, y);
            // Inside the cell two colours are allowed and outside it paper alone, so blended edge
            // pixels or a glyph reaching over the cell would fail.
            const bool expected = cell.contains(x, y) ? pixel == BrushRgb || pixel == TextRgb : pixel == Paper;
            QVERIFY2(expected, qPrintable(QStringLiteral("device pixel %1,%2").arg(x).arg(y)));
        }
    }
    const QRect visibleCell = cell.intersected(fixture.Image().rect());
    // The blocks must line up with logical pixels, so an odd left or top edge would be moved on by
    // one. A mixed block shows that the glyphs were drawn at device size, since enlarged ones
    // would fill whole 2 × 2 blocks.
    QVERIFY(MixedBlocks(fixture.Image(), visibleCell.adjusted(visibleCell.left() % 2, visibleCell.top() % 2, 0, 0), 2)
            > 0);
}

void TestScale::textAtFractionalScale_data()
{
    QTest::addColumn<DeviceScale>("scale");
    for (const DeviceScale scale : Fractional)
        QTest::newRow(NameOf(scale).constData()) << scale;
}

// At a fractional scale a text is rendered at the device's size, in its
// two colours only, its cell's top-left on its first device pixel; the
// same glyph pixels wherever the text lies between device pixels.
void TestScale::textAtFractionalScale()
{
    QFETCH(DeviceScale, scale);

    const QString text = QStringLiteral("VD");
    // The glyphs' box at scale 1, and at the scale relative to the cell.
    const auto inkBox = [](const QImage& image, QPoint cell) {
        // Uniting a null rectangle with a pixel gives that pixel, so the box grows from the first
        // one found and stays empty when there is none.
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == TextRgb)
                    box |= QRect(x, y, 1, 1);
        return box.translated(-cell);
    };
    CanvasFixture once(30, 20);
    once.canvas.Font.Color = TextColour;
    once.canvas.TextOut(3, 2, text);
    const QRect logicalInk = inkBox(once.Image(), {3, 2});
    // Without ink at scale 1 the size comparison below would have nothing to measure against.
    QVERIFY(!logicalInk.isEmpty());

    std::optional<QImage> firstGlyphs;
    // The places fall differently between device pixels: at 1.5, logical 3 is 4.5 and rounds to 5,
    // while logical 4 is exactly 6.
    for (const QPoint at : {QPoint(3, 2), QPoint(4, 3), QPoint(5, 2), QPoint(6, 3)}) {
        const QString where = QStringLiteral("at %1,%2").arg(at.x()).arg(at.y());
        CanvasFixture fixture(30, 20, scale);
        fixture.canvas.Font.Color = TextColour;
        fixture.canvas.TextOut(at.x(), at.y(), text);
        const QImage& image = fixture.Image();
        const QPoint cellCorner(int(scale.FirstDevicePixel(at.x())), int(scale.FirstDevicePixel(at.y())));
        // The size is rounded by itself and not as the distance between two rounded edges, which
        // would vary with the place. The cells are therefore equally large and their pictures can
        // be compared.
        const QRect cell(
            cellCorner,
            QSize(int(scale.ToDevice(once.canvas.TextWidth(text))), int(scale.ToDevice(once.canvas.TextHeight(text)))));
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                const bool expected = cell.contains(x, y) ? pixel == BrushRgb || pixel == TextRgb : pixel == Paper;
                QVERIFY2(
                    expected,
                    qPrintable(where + QStringLiteral(", device pixel %1,%2 is %3").arg(x).arg(y).arg(pixel, 0, 16)));
            }
        }
        const QImage glyphs = image.copy(cell);
        // The first place supplies the reference for the ones that follow; its own comparison
        // holds trivially.
        if (!firstGlyphs)
            firstGlyphs = glyphs;
        QCOMPARE(FirstDifference(glyphs, *firstGlyphs), QString());
        // Rendered at s times the font's size, give or take the hinting of
        // another size, and not enlarged: some blocks hold both colours.
        const QRect deviceInk = inkBox(image, cellCorner);
        // The margin is one device pixel plus 15 per cent: ink 10 high at scale 1 may be 15 ± 3.25
        // at 1.5.
        const auto near = [&](int device, int logical) {
            return std::abs(device - logical * scale.Ratio()) <= 1.0 + 0.15 * logical * scale.Ratio();
        };
        QVERIFY2(near(deviceInk.height(), logicalInk.height()) && near(deviceInk.width(), logicalInk.width()),
                 qPrintable(QStringLiteral("ink %1 × %2, %3 × %4 at scale 1")
                                .arg(deviceInk.width())
                                .arg(deviceInk.height())
                                .arg(logicalInk.width())
                                .arg(logicalInk.height())));
        // MixedBlocks needs blocks of one size, and here they differ, so each logical pixel's own
        // device pixels are gathered. Where the block is a single device pixel it cannot be mixed;
        // one mixed block in the whole text is enough.
        int mixed = 0;
        for (int y = at.y(); y < at.y() + once.canvas.TextHeight(text); ++y) {
            for (int x = at.x(); x < at.x() + once.canvas.TextWidth(text); ++x) {
                QSet<QRgb> colours;
                for (auto row = scale.FirstDevicePixel(y); row <= scale.LastDevicePixel(y); ++row)
                    for (auto column = scale.FirstDevicePixel(x); column <= scale.LastDevicePixel(x); ++column)
                        colours.insert(image.pixel(int(column), int(row)));
                mixed += colours.size() > 1 ? 1 : 0;
            }
        }
        QVERIFY2(mixed > 0, qPrintable(where));
    }
}

// A rendering is kept per scale: a cache that forgot the scale would hand
// the first one out at the other.
void TestScale::textAtEachScaleFromOneCache()
{
    const QSize logical(40, 20);
    const QString text = QStringLiteral("VD");
    const TFont font;
    TextMaskCache cache;
    // The first rendering's address for each factor. The test compares addresses, so a rendering
    // must stay where it is while others are added to the cache.
    std::map<int, const TextMask*> first;
    // Scale 1 comes back after 2, and 2 after 3, so a cache that kept just the latest rendering
    // would be noticed.
    for (const int factor : {1, 2, 1, 3, 2}) {
        QImage image(logical * factor, QImage::Format_RGB32);
        image.fill(Paper);
        const TextMask* const mask = &cache.Find(font, text, DeviceScale(factor));
        // The second look-up at a scale finds the first one's rendering.
        QVERIFY(first.try_emplace(factor, mask).first->second == mask);
        const PixelSurface surface(image);
        // The mask is painted in device pixels, so the logical place (4, 3) given to PainterText
        // is multiplied by the factor here.
        mask->Paint(surface, 4 * factor, 3 * factor, ColorToRGB(font.Color), BrushRgb);
        QVERIFY2(FirstDifference(image, PainterText(logical, factor, font, {4, 3}, text)).isEmpty(),
                 qPrintable(QStringLiteral("scale %1").arg(factor)));
    }
    // Fractional scales are told apart from each other and from 2.
    const TextMask* const oneAndAHalf = &cache.Find(font, text, DeviceScale::Fraction(3, 2));
    // This relies on the loop having looked up factor 2: without that, first[2] would insert a
    // null pointer and the check would pass without comparing two renderings.
    QVERIFY(oneAndAHalf != first[2]);
    QVERIFY(oneAndAHalf != &cache.Find(font, text, DeviceScale::Fraction(5, 4)));
    // Asked again after 5/4 was added, 3/2 must still find its own rendering.
    QCOMPARE(&cache.Find(font, text, DeviceScale::Fraction(3, 2)), oneAndAHalf);
}

// Fonts need a running QGuiApplication, which QTEST_MAIN creates before the slots are called.
QTEST_MAIN(TestScale)
#include "tst_canvas_scale.moc"
