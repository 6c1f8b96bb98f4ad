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

#include <functional>
#include <map>

namespace {

using Drawing = std::function<void(CanvasFixture&)>;

constexpr DeviceScale Double(2);
constexpr TColor TextColour = 0xFF0000; // blue
constexpr QRgb TextRgb = qRgb(0, 0, 255);

// "" when the pictures agree, else where they first differ.
QString FirstDifference(const QImage& actual, const QImage& expected)
{
    if (actual.size() != expected.size())
        return QStringLiteral("size %1×%2, expected %3×%4")
            .arg(actual.width()).arg(actual.height()).arg(expected.width()).arg(expected.height());
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y))
                return QStringLiteral("device pixel %1,%2 is %3, expected %4")
                    .arg(x).arg(y).arg(actual.pixel(x, y), 0, 16).arg(expected.pixel(x, y), 0, 16);
    return {};
}

// Each logical pixel as a factor × factor block.
QImage Blocks(const QImage& image, int factor)
{
    QImage blocks = image.scaled(image.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    blocks.setDevicePixelRatio(1);
    return blocks;
}

// The wide-pen rule at scale 1, carried to device pixels: the device
// pixel's centre, in logical units, lies within width / 2 of the segment
// between the logical sample points, a + (1/2 − c) with c = 0 for odd and
// 1/2 for even widths. Everything is multiplied by 2 × factor to stay in
// integers.
bool InsideScaledCapsule(QPoint pixel, QPoint a, QPoint b, int width, int factor)
{
    const std::int64_t shift = width % 2 == 0 ? 0 : factor;
    const std::int64_t x = 2 * pixel.x() + 1 - shift - 2 * factor * a.x();
    const std::int64_t y = 2 * pixel.y() + 1 - shift - 2 * factor * a.y();
    const std::int64_t dx = 2 * factor * (b.x() - a.x());
    const std::int64_t dy = 2 * factor * (b.y() - a.y());
    return InsideSegmentCapsule(x, y, dx, dy, Int128(width) * width * factor * factor);
}

// Aligned factor × factor blocks of the area that hold more than one
// colour: none at all where a picture was drawn at scale 1 and enlarged.
int MixedBlocks(const QImage& image, const QRect& area, int factor)
{
    int mixed = 0;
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
    image.setDevicePixelRatio(factor);
    image.fill(Paper);
    QImage probe(1, 1, QImage::Format_RGB32);
    const QFont qtFont = font.ToQFont();
    const QFontMetrics metrics(qtFont, &probe);
    QPainter painter(&image);
    painter.fillRect(QRect(at, QSize(metrics.horizontalAdvance(text), metrics.height())),
                     QColor::fromRgb(BrushRgb));
    painter.setFont(qtFont);
    painter.setPen(QColor::fromRgb(ColorToRGB(font.Color)));
    painter.drawText(at.x(), at.y() + metrics.ascent(), text);
    painter.end();
    image.setDevicePixelRatio(1);
    return image;
}

} // namespace

Q_DECLARE_METATYPE(Drawing)

class TestScale final : public QObject {
    Q_OBJECT
private slots:
    void scaleForPixelRatio_data();
    void scaleForPixelRatio();
    void bitmapIsLogicalSize();
    void sameLogicalPixels_data();
    void sameLogicalPixels();
    void thinSlantIsCrisp();
    void wideLinesMatchTheRuleAtDeviceResolution_data();
    void wideLinesMatchTheRuleAtDeviceResolution();
    void wideRoundEndIsFiner();
    void textInItsLogicalCell_data();
    void textInItsLogicalCell();
    void textAtEachScaleFromOneCache();
};

void TestScale::scaleForPixelRatio_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("factor");
    QTest::newRow("1") << 1.0 << 1;
    QTest::newRow("1 and a rounding error") << 1.0000001 << 1;
    QTest::newRow("below 1") << 0.75 << 1;
    QTest::newRow("1.25, rounded up") << 1.25 << 2;
    QTest::newRow("1.5, rounded up") << 1.5 << 2;
    QTest::newRow("2 less a rounding error") << 1.9999999 << 2;
    QTest::newRow("2") << 2.0 << 2;
    QTest::newRow("2.5, rounded up") << 2.5 << 3;
    QTest::newRow("6, at most the largest scale") << 6.0 << DeviceScale::Max;
}

void TestScale::scaleForPixelRatio()
{
    QFETCH(double, ratio);
    QFETCH(int, factor);
    QCOMPARE(DeviceScale::ForPixelRatio(ratio).Factor(), factor);
}

void TestScale::bitmapIsLogicalSize()
{
    TBitmap bitmap(12, 7, Double);
    QCOMPARE(bitmap.Image().size(), QSize(24, 14));
    QCOMPARE(bitmap.Image().deviceIndependentSize(), QSizeF(12, 7));
    QCOMPARE(bitmap.Canvas().Scale(), Double);
    QCOMPARE(bitmap.Image().pixel(23, 13), Paper);
}

void TestScale::sameLogicalPixels_data()
{
    QTest::addColumn<Drawing>("drawing");

    const auto line = [](Coordinate x1, Coordinate y1, Coordinate x2, Coordinate y2, int width) {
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
    QTest::newRow("thin line, rightwards") << line(2, 3, 12, 3, 1);
    QTest::newRow("thin line, leftwards") << line(12, 5, 2, 5, 0);
    QTest::newRow("thin line, downwards") << line(5, 1, 5, 9, 1);
    QTest::newRow("thin line, upwards") << line(7, 9, 7, 0, 1);
    QTest::newRow("thin line, past the right edge") << line(10, 4, 40, 4, 1);
    QTest::newRow("thin line, past the bottom edge") << line(3, 6, 3, 30, 1);
    QTest::newRow("thin line, from far off") << line(-Power(59), 2, 9, 2, 1);
    QTest::newRow("rectangle, thin pen") << rectangle(2, 1, 9, 6, 1);
    QTest::newRow("rectangle, pen 2") << rectangle(3, 2, 12, 8, 2);
    QTest::newRow("rectangle, pen 3") << rectangle(3, 2, 12, 8, 3);
    QTest::newRow("rectangle, pen 4, corners swapped") << rectangle(12, 8, 3, 2, 4);
    QTest::newRow("rectangle, off the top left") << rectangle(-3, -3, 5, 5, 2);
    QTest::newRow("the 1000 × 1000 clear") << rectangle(0, 0, 1000, 1000, 1);
    QTest::newRow("the clear with a wide pen") << rectangle(0, 0, 1000, 1000, 5);
    // Its edge is a circle of radius 2^30, flat across 16 pixels.
    QTest::newRow("huge pen, its edge across the surface")
        << line(5, -Power(30) + 3, 5, -Power(30) + 3, 2147483647);
    QTest::newRow("huge pen, covering everything") << line(-40, 5, 80, 5, 2147483647);
}

// Axis-aligned shapes take exactly the device pixels of their logical
// pixels, clipped at the logical surface's edges.
void TestScale::sameLogicalPixels()
{
    QFETCH(Drawing, drawing);

    CanvasFixture logical(16, 10);
    drawing(logical);
    CanvasFixture device(16, 10, Double);
    drawing(device);
    QCOMPARE(FirstDifference(device.Image(), Blocks(logical.Image(), 2)), QString());
    QCOMPARE(device.canvas.PenPos(), logical.canvas.PenPos());
}

void TestScale::thinSlantIsCrisp()
{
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
    QCOMPARE(fixture.PixelsOf(PenRgb).size(), 16);
}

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
    QRandomGenerator random(7 + factor);
    for (int line = 0; line < 150; ++line) {
        const QPoint a(random.bounded(-6, 26), random.bounded(-6, 22));
        const QPoint b(random.bounded(-6, 26), random.bounded(-6, 22));
        const int width = random.bounded(2, 9);
        CanvasFixture fixture(logical.width(), logical.height(), DeviceScale(factor));
        fixture.canvas.Pen.Width = width;
        fixture.Line(a.x(), a.y(), b.x(), b.y());

        PointList expected;
        for (int y = 0; y < logical.height() * factor; ++y)
            for (int x = 0; x < logical.width() * factor; ++x)
                if (InsideScaledCapsule(QPoint(x, y), a, b, width, factor))
                    expected.append(QPoint(x, y));
        QVERIFY2(fixture.Painted() == expected,
                 qPrintable(QStringLiteral("(%1,%2)-(%3,%4) width %5")
                                .arg(a.x()).arg(a.y()).arg(b.x()).arg(b.y()).arg(width)));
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
    QCOMPARE(fixture.Image().pixel(14, 7), Paper);
    QCOMPARE(fixture.Image().pixel(14, 14), Paper);
    // At scale 1 logical pixel (3, 4) is painted whole; here the round end
    // leaves its outer corner out.
    QCOMPARE(fixture.Image().pixel(6, 8), Paper);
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
    fixture.canvas.MoveTo(1, 1);
    fixture.canvas.TextOut(at.x(), at.y(), text);

    const int advance = fixture.canvas.TextWidth(text);
    const int height = fixture.canvas.TextHeight(text);
    QCOMPARE(fixture.canvas.PenPos(), (CanvasPoint{at.x() + advance, at.y()}));
    CanvasFixture once(logical.width(), logical.height());
    QCOMPARE(advance, once.canvas.TextWidth(text));
    QCOMPARE(height, once.canvas.TextHeight(text));

    // The glyphs drawn at device size, in exactly the logical cell.
    QCOMPARE(FirstDifference(fixture.Image(), PainterText(logical, 2, fixture.canvas.Font, at, text)), QString());
    const QRect cell(at * 2, QSize(advance, height) * 2);
    for (int y = 0; y < fixture.Image().height(); ++y) {
        for (int x = 0; x < fixture.Image().width(); ++x) {
            const QRgb pixel = fixture.Image().pixel(x, y);
            const bool expected = cell.contains(x, y) ? pixel == BrushRgb || pixel == TextRgb : pixel == Paper;
            QVERIFY2(expected, qPrintable(QStringLiteral("device pixel %1,%2").arg(x).arg(y)));
        }
    }
    const QRect visibleCell = cell.intersected(fixture.Image().rect());
    QVERIFY(MixedBlocks(fixture.Image(), visibleCell.adjusted(visibleCell.left() % 2, visibleCell.top() % 2, 0, 0), 2) > 0);
}

// A rendering is kept per scale: a cache that forgot the scale would hand
// the first one out at the other.
void TestScale::textAtEachScaleFromOneCache()
{
    const QSize logical(40, 20);
    const QString text = QStringLiteral("VD");
    const TFont font;
    TextMaskCache cache;
    std::map<int, const TextMask*> first;
    for (const int factor : {1, 2, 1, 3, 2}) {
        QImage image(logical * factor, QImage::Format_RGB32);
        image.fill(Paper);
        const TextMask* const mask = &cache.Find(font, text, DeviceScale(factor));
        // The second look-up at a scale finds the first one's rendering.
        QVERIFY(first.try_emplace(factor, mask).first->second == mask);
        const PixelSurface surface(image);
        mask->Paint(surface, 4 * factor, 3 * factor, ColorToRGB(font.Color), BrushRgb);
        QVERIFY2(FirstDifference(image, PainterText(logical, factor, font, {4, 3}, text)).isEmpty(),
                 qPrintable(QStringLiteral("scale %1").arg(factor)));
    }
}

QTEST_MAIN(TestScale)
#include "tst_canvas_scale.moc"
