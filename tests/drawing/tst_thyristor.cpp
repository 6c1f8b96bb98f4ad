// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "TBitmap.h"
#include "Thyristor.h"

#include <QPoint>
#include <QTest>

using Points = QList<QPoint>;

namespace {

constexpr TColor LineColour = clRed;

// A white design-size surface with one symbol in red lines; designations
// keep the font's own colour.
QImage SymbolImage(Coordinate x, Coordinate y, Coordinate s, int n, DeviceScale scale = DeviceScale())
{
    TBitmap bitmap(740, 693, scale);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Brush.Color = clWhite;
    canvas.Pen.Color = LineColour;
    canvas.Pen.Width = 1;
    DrawThyristor(canvas, x, y, s, n);
    canvas.Paint();
    return bitmap.Image();
}

int CountColour(const QImage& image, const QRect& area, QRgb colour)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixel(x, y) == colour ? 1 : 0;
    return count;
}

// The device pixels of a logical one.
QRect Block(QPoint logical, int factor)
{
    return QRect(logical * factor, QSize(factor, factor));
}
QRect Block(QPoint logical, DeviceScale scale)
{
    return QRect(QPoint(int(scale.FirstDevicePixel(logical.x())), int(scale.FirstDevicePixel(logical.y()))),
                 QPoint(int(scale.LastDevicePixel(logical.x())), int(scale.LastDevicePixel(logical.y()))));
}

} // namespace

class TestThyristor final : public QObject {
    Q_OBJECT
private slots:
    void lines_data();
    void lines();
    void linesAtDeviceScaleTwo_data() { lines_data(); }
    void linesAtDeviceScaleTwo();
    void linesAtFractionalScales_data() { lines_data(); }
    void linesAtFractionalScales();
    void designationCells();
    void linesStayVisibleOverALongNumber();
};

void TestThyristor::lines_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("s");
    QTest::addColumn<Points>("painted");
    QTest::addColumn<Points>("unpainted");

    QTest::newRow("scale 1") << 100 << 100 << 1
                             << Points{{120, 99},  {279, 99}, // lead, end excluded
                                       {160, 130}, {160, 71}, {160, 70}, // back edge, closed by the triangle
                                       {205, 99},  {182, 84}, // tip and upper side
                                       {205, 130}, {205, 71}, // bar
                                       {230, 135}} // gate lead
                             << Points{{119, 99}, {280, 99}, {205, 70}, {255, 140}, {161, 100}};
    QTest::newRow("scale 2") << 100 << 100 << 2 << Points{{140, 98}, {459, 98},  {220, 160}, {220, 41},
                                                          {310, 98}, {310, 160}, {310, 41},  {360, 170}}
                             << Points{{460, 98}, {310, 40}, {410, 180}, {139, 98}};
    QTest::newRow("scale 3 clipped at the right edge")
        << 500 << 300 << 3 << Points{{560, 297}, {739, 297}, {680, 390}, {680, 211}} << Points{{559, 297}};
}

void TestThyristor::lines()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, s);
    QFETCH(Points, painted);
    QFETCH(Points, unpainted);

    const QImage image = SymbolImage(x, y, s, 1);
    for (const QPoint& point : painted)
        QVERIFY2(image.pixel(point) == ColorToRGB(LineColour),
                 qPrintable(QStringLiteral("(%1, %2) not painted").arg(point.x()).arg(point.y())));
    for (const QPoint& point : unpainted)
        QVERIFY2(image.pixel(point) == qRgb(255, 255, 255),
                 qPrintable(QStringLiteral("(%1, %2) painted").arg(point.x()).arg(point.y())));
}

// The same logical pixels, drawn finer: a slanted line crosses a logical
// pixel's block without filling it.
void TestThyristor::linesAtDeviceScaleTwo()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, s);
    QFETCH(Points, painted);
    QFETCH(Points, unpainted);

    constexpr int Factor = 2;
    const QImage image = SymbolImage(x, y, s, 1, DeviceScale(Factor));
    for (const QPoint& point : painted)
        QVERIFY2(CountColour(image, Block(point, Factor), ColorToRGB(LineColour)) > 0,
                 qPrintable(QStringLiteral("(%1, %2) not painted").arg(point.x()).arg(point.y())));
    for (const QPoint& point : unpainted)
        QVERIFY2(CountColour(image, Block(point, Factor), qRgb(255, 255, 255)) == Factor * Factor,
                 qPrintable(QStringLiteral("(%1, %2) painted").arg(point.x()).arg(point.y())));
}

// Drawn at the device's own pixels: a line passes through or next to each
// of its logical pixels' blocks (a slant is drawn between the rounded
// device positions of its ends, a little off the logical one), leaves the
// blocks far from it alone, and every device pixel is a line's, a text's
// or the background's colour, never a blend of them.
void TestThyristor::linesAtFractionalScales()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, s);
    QFETCH(Points, painted);
    QFETCH(Points, unpainted);

    for (const DeviceScale scale :
         {DeviceScale::Fraction(5, 4), DeviceScale::Fraction(3, 2), DeviceScale::Fraction(7, 4)}) {
        const QString at = QStringLiteral(" at %1").arg(scale.Ratio());
        const QImage image = SymbolImage(x, y, s, 1, scale);
        for (const QPoint& point : painted)
            QVERIFY2(CountColour(image, Block(point - QPoint(1, 1), scale).united(Block(point + QPoint(1, 1), scale)),
                                 ColorToRGB(LineColour))
                         > 0,
                     qPrintable(QStringLiteral("(%1, %2) not painted").arg(point.x()).arg(point.y()) + at));
        for (const QPoint& point : unpainted) {
            const QRect block = Block(point, scale);
            QVERIFY2(CountColour(image, block, qRgb(255, 255, 255)) == block.width() * block.height(),
                     qPrintable(QStringLiteral("(%1, %2) painted").arg(point.x()).arg(point.y()) + at));
        }
        const int blended = image.width() * image.height() - CountColour(image, image.rect(), qRgb(255, 255, 255))
            - CountColour(image, image.rect(), ColorToRGB(LineColour))
            - CountColour(image, image.rect(), ColorToRGB(clWindowText));
        QVERIFY2(blended == 0, qPrintable(QString::number(blended) + at));
    }
}

void TestThyristor::designationCells()
{
    const QImage image = SymbolImage(100, 100, 2, 1);
    TCanvas probe(QImage(40, 20, QImage::Format_RGB32));
    const int height = probe.TextHeight(QStringLiteral("VD"));
    const int vdWidth = probe.TextWidth(QStringLiteral("VD"));
    const int numberWidth = probe.TextWidth(QStringLiteral("1"));
    const QRgb text = ColorToRGB(clWindowText);

    // "VD" at (160, 40) and the number at (200, 40): text only, no line colour.
    const QRect vdCell(160, 40, vdWidth, height);
    const QRect numberCell(200, 40, numberWidth, height);
    QVERIFY(CountColour(image, vdCell, text) > 0);
    QVERIFY(CountColour(image, numberCell, text) > 0);
    QCOMPARE(CountColour(image, vdCell, ColorToRGB(LineColour)), 0);
    QCOMPARE(CountColour(image, numberCell, ColorToRGB(LineColour)), 0);
    QCOMPARE(CountColour(image, vdCell.adjusted(-1, -1, 1, 1), text), CountColour(image, vdCell, text));
}

void TestThyristor::linesStayVisibleOverALongNumber()
{
    // At scale 1 the cell of "10" reaches past the back edge at x = 160.
    const QImage image = SymbolImage(100, 100, 1, 10);
    for (int y = 71; y <= 82; ++y)
        QCOMPARE(image.pixel(160, y), ColorToRGB(LineColour));
}

QTEST_MAIN(TestThyristor)
#include "tst_thyristor.moc"
