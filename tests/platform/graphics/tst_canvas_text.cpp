// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "TestSystem.h"
#include "TextMaskCache.h"
#include "tst_canvas_fixture.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QSet>
#include <QTest>

namespace {

// Checks TCanvas text output against Qt's own: cell sizes and advances come from QFontMetrics,
// expected pictures from a plain QPainter working on an image of the same size. The drawing cases
// build a CanvasFixture, call TextOut and then read back the image or the pen position. Two cases
// ask for more distinct texts than TextMaskCache::MaxEntries, to show that dropping cached
// renderings never changes the pixels.
constexpr TColor TextColour = 0xFF0000; // blue
constexpr QRgb TextRgb = qRgb(0, 0, 255);

// What plain QPainter makes of the same call: the cell filled with the
// brush, the text drawn on its baseline in the font's colour.
QImage PainterText(QSize size, const TFont& font, QPoint at, const QString& text)
{
    // QImage equality compares size and format as well as pixels, so the reference starts from the
    // fixture's size and the same paper colour.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Paper);
    QPainter painter(&image);
    const QFont qtFont = font.ToQFont();
    const QFontMetrics metrics(qtFont, &image);
    // The cell is as wide as the text's advance and as high as the font, not just the box around
    // the inked pixels. It is filled before the text is drawn, or the fill would cover the glyphs.
    painter.fillRect(QRect(at, QSize(metrics.horizontalAdvance(text), metrics.height())), QColor::fromRgb(BrushRgb));
    painter.setFont(qtFont);
    painter.setPen(QColor::fromRgb(ColorToRGB(font.Color)));
    // drawText takes a baseline while the canvas takes the top of the cell, so the ascent is added
    // to y.
    painter.drawText(at.x(), at.y() + metrics.ascent(), text);
    return image;
}

// The font's own metrics on an image, which is what the canvas draws on.
QFontMetrics MetricsOf(const TFont& font)
{
    // The image only supplies its resolution for the metrics; a screen with another dpi could give
    // other numbers.
    const QImage device(1, 1, QImage::Format_RGB32);
    return QFontMetrics(font.ToQFont(), &device);
}

} // namespace

class TestText final : public QObject {
    Q_OBJECT
private slots:
    void defaultFont();
    void cellAndTwoColours_data();
    void cellAndTwoColours();
    void matchesQPainter_data();
    void matchesQPainter();
    void penPosition_data();
    void penPosition();
    void staysCorrectPastTheCacheBound();
    void keepsRecordedTextsPastTheCacheBound();
};

void TestText::defaultFont()
{
    TCanvas canvas(QImage(10, 10, QImage::Format_RGB32));
    QCOMPARE(canvas.Font.Name, QStringLiteral("MS Sans Serif"));
    // The negative height reaches Qt as a positive pixel size: -11 here, 11 below.
    QCOMPARE(canvas.Font.Height, -11);
    QCOMPARE(canvas.Font.Color, clWindowText);

    const QFont font = canvas.Font.ToQFont();
    QCOMPARE(font.pixelSize(), 11);
    // Smoothed glyph edges would blend text and brush colours, and cellAndTwoColours allows no
    // third colour.
    QVERIFY(font.styleStrategy() & QFont::NoAntialias);
    // QFontInfo tells which family was really matched, which may differ from the name asked for.
    QCOMPARE(QFontInfo(font).family(), TestSystem::ReportedFamily(canvas.Font.Name));
    const QFontMetrics metrics = MetricsOf(canvas.Font);
    QCOMPARE(canvas.TextHeight(QStringLiteral("VD")), metrics.height());
    QCOMPARE(canvas.TextWidth(QStringLiteral("VD")), metrics.horizontalAdvance(QStringLiteral("VD")));
    QCOMPARE(canvas.TextWidth(QStringLiteral("1")), metrics.horizontalAdvance(QStringLiteral("1")));
    QCOMPARE(canvas.TextWidth(QString()), 0);
}

void TestText::cellAndTwoColours_data()
{
    QTest::addColumn<QString>("text");
    for (const char* text : {"VD", "1", "1000", "Wg", "|"})
        QTest::newRow(text) << QString::fromLatin1(text);
}

void TestText::cellAndTwoColours()
{
    QFETCH(QString, text);

    CanvasFixture fixture(60, 24);
    fixture.canvas.Font.Color = TextColour;
    fixture.canvas.TextOut(5, 4, text);

    // Built from a point and a size, the rectangle excludes its far edge: a text 12 wide at x = 5
    // covers columns 5 to 16.
    const QRect cell(QPoint(5, 4), QSize(fixture.canvas.TextWidth(text), fixture.canvas.TextHeight(text)));
    QSet<QRgb> cellColours;
    for (int y = 0; y < fixture.Image().height(); ++y) {
        for (int x = 0; x < fixture.Image().width(); ++x) {
            const QRgb pixel = fixture.Image().pixel(x, y);
            if (cell.contains(x, y))
                cellColours.insert(pixel);
            else if (pixel != Paper)
                QFAIL(qPrintable(QStringLiteral("painted outside the cell at %1,%2").arg(x).arg(y)));
        }
    }
    // Equal sets fail both ways: a blended pixel adds a colour, and a missing fill or missing
    // glyphs take one away.
    QCOMPARE(cellColours, (QSet<QRgb>{BrushRgb, TextRgb}));
}

void TestText::matchesQPainter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<TColor>("colour");

    // On the 60 by 30 surface a cell at (50, 20) has only 10 pixels left each way, while (-5, -4)
    // cuts off its first columns and rows.
    const QList<std::pair<const char*, QPoint>> places{
        {"inside", {3, 2}}, {"off the top left", {-5, -4}}, {"off the bottom right", {50, 20}}};
    for (const char* text : {"VD", "1", "137", "Wg"}) {
        for (const auto& [place, at] : places) {
            QTest::addRow("%s, %s", text, place) << QString::fromLatin1(text) << at << clWindowText;
            QTest::addRow("%s, %s, blue", text, place) << QString::fromLatin1(text) << at << TextColour;
        }
    }
}

void TestText::matchesQPainter()
{
    QFETCH(QString, text);
    QFETCH(QPoint, at);
    QFETCH(TColor, colour);

    // Every text is drawn once per place, so later rows copy a cached
    // rendering to a new position.
    CanvasFixture fixture(60, 30);
    fixture.canvas.Font.Color = colour;
    fixture.canvas.TextOut(at.x(), at.y(), text);
    QCOMPARE(fixture.Image(), PainterText(fixture.Image().size(), fixture.canvas.Font, at, text));
}

void TestText::penPosition_data()
{
    QTest::addColumn<Coordinate>("x");
    QTest::addColumn<Coordinate>("y");
    QTest::addColumn<QString>("text");
    // The position after is the text's advance to the right, on this row.
    QTest::addColumn<Coordinate>("rowAfter");
    // False means that every pixel stays paper, although the pen still moves.
    QTest::addColumn<bool>("paints");

    QTest::newRow("VD") << Coordinate(3) << Coordinate(2) << QStringLiteral("VD") << Coordinate(2) << true;
    QTest::newRow("number") << Coordinate(-4) << Coordinate(9) << QStringLiteral("1") << Coordinate(9) << true;
    // Nothing is painted and the advance is 0, yet the pen must go to (7, 8).
    QTest::newRow("empty text") << Coordinate(7) << Coordinate(8) << QString() << Coordinate(8) << false;
    // 2^40 lies below the clamp, so the pen ends at exactly x plus the advance, with nothing
    // visible.
    QTest::newRow("far right") << Power(40) << Coordinate(5) << QStringLiteral("VD") << Coordinate(5) << false;
    QTest::newRow("far left") << -Power(40) << Coordinate(5) << QStringLiteral("VD") << Coordinate(5) << false;
    // Clamped to 2^60.
    QTest::newRow("far below") << Coordinate(5) << Power(62) << QStringLiteral("VD") << Power(60) << false;
}

void TestText::penPosition()
{
    QFETCH(Coordinate, x);
    QFETCH(Coordinate, y);
    QFETCH(QString, text);
    QFETCH(Coordinate, rowAfter);
    QFETCH(bool, paints);

    CanvasFixture fixture(40, 30);
    // No row expects the pen on row 1, so a TextOut that left the pen alone would fail in each of
    // them.
    fixture.canvas.MoveTo(1, 1);
    fixture.canvas.TextOut(x, y, text);
    const CanvasPoint after{x + MetricsOf(fixture.canvas.Font).horizontalAdvance(text), rowAfter};
    QCOMPARE(fixture.canvas.PenPos(), after);
    // The surface has 1200 pixels; fewer of them in paper colour means something was painted.
    QCOMPARE(fixture.PixelsOf(Paper).size() < 40 * 30, paints);
}

void TestText::staysCorrectPastTheCacheBound()
{
    CanvasFixture fixture(60, 30);
    // Each number is a new text, so the loop asks for ten more renderings than the cache may hold.
    for (int number = 1; number <= int(TextMaskCache::MaxEntries) + 10; ++number)
        fixture.canvas.TextOut(0, 0, QString::number(number));

    // The numbers' cells start at (0, 0) and would show beside the text drawn next, so they are
    // wiped first.
    fixture.Image().fill(Paper);
    fixture.canvas.TextOut(3, 2, QStringLiteral("VD"));
    QCOMPARE(fixture.Image(),
             PainterText(fixture.Image().size(), fixture.canvas.Font, QPoint(3, 2), QStringLiteral("VD")));
}

void TestText::keepsRecordedTextsPastTheCacheBound()
{
    // Texts recorded to be painted later, while the cache forgets what it
    // had, still paint what they recorded.
    CanvasFixture recorded(60, 30);
    CanvasFixture immediate(60, 30);
    for (int number = 1; number <= int(TextMaskCache::MaxEntries) + 10; ++number) {
        // The positions shift with the number, 23 landing at (3, 2) for example, and the cells
        // overlap. The final picture therefore depends on the painting order as well as on each
        // text's pixels.
        recorded.canvas.TextOut(number % 20, number % 7, QString::number(number));
        immediate.canvas.TextOut(number % 20, number % 7, QString::number(number));
        // Painting after each text means this canvas never has more than one waiting, which makes
        // it the reference for the other canvas, where the loop never calls Paint.
        immediate.canvas.Paint();
    }
    QCOMPARE(recorded.Image(), immediate.Image());
}

QTEST_MAIN(TestText)
#include "tst_canvas_text.moc"
