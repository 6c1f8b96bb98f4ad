// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "PaintedRedraw.h"
#include "SysUtils.h"
#include "TBitmap.h"

#include <QTest>

#include <limits>
#include <type_traits>

namespace {

// A reader lends the box's text; one that returns a string by value would
// lend one already gone, and is refused.
static_assert(std::is_constructible_v<BoxText, const QString& (*)()>);
static_assert(!std::is_constructible_v<BoxText, QString (*)()>);

constexpr TColor Background = 0x00FF00; // green, distinct from black text and red lines
constexpr TColor Lines = clRed;

// Counts how often the redraw reads a box.
struct CountingBox {
    // The reader lends a reference to this member, so a text set between two ticks is what the
    // next tick reads.
    QString text;
    int reads = 0;
    BoxText Reader()
    {
        // The lambda holds a pointer to this box, so the box must stay in place and outlive every
        // reader taken from it.
        return [this]() -> const QString& {
            ++reads;
            return text;
        };
    }
};

// The 740 by 693 bitmap lies wholly inside the 1000-pixel square a redraw clears, so no pixel of
// an earlier tick survives. The table starts with one symbol. Pen and pixels carry over between
// ticks of one fixture.
struct Fixture {
    TBitmap bitmap{740, 693};
    TObjectTable table;
    CountingBox scale{QStringLiteral("1")};
    CountingBox width{QStringLiteral("1")};

    Fixture()
    {
        table.Initialise();
        table.BackColor = Background;
        table.ObjectColor = Lines;
    }
    QImage Tick()
    {
        PaintedRedraw(bitmap.Canvas(), table, scale.Reader(), width.Reader());
        return bitmap.Image();
    }
    // Gives the conversion error's message, or an empty string when the tick succeeds; other
    // exceptions pass through to the test.
    QString FailingTick()
    {
        try {
            Tick();
        } catch (const EConvertError& error) {
            return error.Message();
        }
        return {};
    }
};

// Compares whole QRgb values, alpha included, and stops at the first pixel that differs; an image
// without pixels counts as a match.
bool OnlyColour(const QImage& image, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != colour)
                return false;
    return true;
}

// A new fixture for each call keeps the pen width of one picture from reaching another.
QImage TickWith(const QString& scale, const QString& width)
{
    Fixture fixture;
    fixture.scale.text = scale;
    fixture.width.text = width;
    return fixture.Tick();
}

} // namespace

class TestRedraw final : public QObject {
    Q_OBJECT
private slots:
    void drawsBackgroundAndSymbols();
    void badTextsLeaveOnlyTheBackground_data();
    void badTextsLeaveOnlyTheBackground();
    void equivalentTexts_data();
    void equivalentTexts();
    void negativeWidthKeepsThePenWidth();
    void noSymbolsReadsNoBox_data();
    void noSymbolsReadsNoBox();
    void readsBothBoxesForEverySymbol();
    void hugeScaleDoesNotWrapIntoView();
    void hugeWidthIsClearedByTheNextTick();
    void keepsDrawingsBeyondTheClearedSquare();
};

void TestRedraw::drawsBackgroundAndSymbols()
{
    Fixture fixture;
    // The table now holds two symbols. At scale 1 a lead starts 20 right of its anchor and 1 above
    // it, so the anchor (100, 100) gives the pixel (120, 99) checked below.
    fixture.table.Add();
    const QImage image = fixture.Tick();
    QCOMPARE(image.pixel(0, 0), ColorToRGB(Background));
    QCOMPARE(image.pixel(739, 692), ColorToRGB(Background));
    QCOMPARE(image.pixel(120, 99), ColorToRGB(Lines)); // symbol 1's lead
    QCOMPARE(image.pixel(420, 99), ColorToRGB(Lines)); // symbol 2's lead
    QCOMPARE(fixture.bitmap.Canvas().Pen.Color, Lines);
}

void TestRedraw::badTextsLeaveOnlyTheBackground_data()
{
    QTest::addColumn<QString>("scale");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("message");

    // clang-format off
    QTest::newRow("bad scale") << "abc" << "1" << "'abc' is not a valid integer value";
    QTest::newRow("bad width") << "2" << "1,5" << "'1,5' is not a valid integer value";
    // The scale box is read before the width box, so its error is the one that surfaces.
    QTest::newRow("both bad names the scale") << "x" << "y" << "'x' is not a valid integer value";
    QTest::newRow("emptied scale") << "" << "1" << "'' is not a valid integer value";
    QTest::newRow("trailing space") << "2 " << "1" << "'2 ' is not a valid integer value";
    // clang-format on
}

void TestRedraw::badTextsLeaveOnlyTheBackground()
{
    QFETCH(QString, scale);
    QFETCH(QString, width);
    QFETCH(QString, message);

    Fixture fixture;
    fixture.table.Add();
    // A good tick first puts symbols on the bitmap. The failing tick must then wipe them, which
    // shows that the clear comes before the first box read and that both boxes are read before a
    // symbol is drawn.
    fixture.Tick();
    fixture.scale.text = scale;
    fixture.width.text = width;
    QCOMPARE(fixture.FailingTick(), message);
    QVERIFY(OnlyColour(fixture.bitmap.Image(), ColorToRGB(Background)));
}

void TestRedraw::equivalentTexts_data()
{
    QTest::addColumn<QString>("scale");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("sameScale");
    QTest::addColumn<QString>("sameWidth");

    // clang-format off
    QTest::newRow("scale 0 is scale 1") << "0" << "1" << "1" << "1";
    // Scales below 1 are raised to 1, so zero and negative texts draw the same picture as "1".
    QTest::newRow("scale -3 is scale 1") << "-3" << "1" << "1" << "1";
    QTest::newRow("leading space") << " 2" << "3" << "2" << "3";
    QTest::newRow("hexadecimal scale") << "$2" << "1" << "2" << "1";
    QTest::newRow("width 0 is width 1") << "1" << "0" << "1" << "1";
    // clang-format on
}

void TestRedraw::equivalentTexts()
{
    QFETCH(QString, scale);
    QFETCH(QString, width);
    QFETCH(QString, sameScale);
    QFETCH(QString, sameWidth);
    QCOMPARE(TickWith(scale, width), TickWith(sameScale, sameWidth));
}

void TestRedraw::negativeWidthKeepsThePenWidth()
{
    Fixture fixture;
    fixture.width.text = QStringLiteral("4");
    const QImage wide = fixture.Tick();
    // The second tick runs on the same canvas, where the pen still has width 4; a negative width
    // leaves that in place.
    fixture.width.text = QStringLiteral("-2");
    QCOMPARE(fixture.Tick(), wide);
    QCOMPARE(int(fixture.bitmap.Canvas().Pen.Width), 4);
    // Without this check the test would also pass if the width box had no effect at all.
    QVERIFY(wide != TickWith(QStringLiteral("1"), QStringLiteral("1")));
}

void TestRedraw::noSymbolsReadsNoBox_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("zero") << 0;
    QTest::newRow("negative") << -5;
    // The lowest int overflows if it is negated or decremented, so the count has to be compared as
    // it stands.
    QTest::newRow("lowest") << std::numeric_limits<int>::min();
}

void TestRedraw::noSymbolsReadsNoBox()
{
    QFETCH(int, count);
    Fixture fixture;
    fixture.table.ObjectCount = count;
    // Tick does not catch conversion errors, so a single read of this text would also end the test
    // with an exception.
    fixture.scale.text = QStringLiteral("bad");
    const QImage image = fixture.Tick();
    QCOMPARE(fixture.scale.reads + fixture.width.reads, 0);
    QVERIFY(OnlyColour(image, ColorToRGB(Background)));
}

void TestRedraw::readsBothBoxesForEverySymbol()
{
    Fixture fixture;
    fixture.table.Add();
    fixture.table.Add();
    fixture.Tick();
    // One symbol from Initialise and two added make three, with one read of each box per symbol.
    QCOMPARE(fixture.scale.reads, 3);
    QCOMPARE(fixture.width.reads, 3);

    // Never past the last slot, whatever the count claims.
    fixture.table.ObjectCount = std::numeric_limits<int>::max();
    fixture.scale.reads = fixture.width.reads = 0;
    fixture.Tick();
    QCOMPARE(fixture.scale.reads, MaxObjects);
}

void TestRedraw::hugeScaleDoesNotWrapIntoView()
{
    // In 32-bit arithmetic, anchor 100 + 60 × 2147483647 would wrap to 40.
    const QImage image = TickWith(QStringLiteral("2147483647"), QStringLiteral("1"));
    // Every part of the symbol lies at least 20 times the scale to the right of its anchor, so
    // nothing may land on the bitmap.
    QVERIFY(OnlyColour(image, ColorToRGB(Background)));
}

void TestRedraw::hugeWidthIsClearedByTheNextTick()
{
    Fixture fixture;
    fixture.width.text = QStringLiteral("2147483647");
    const QImage covered = fixture.Tick();
    QCOMPARE(covered.pixel(0, 0), ColorToRGB(Lines));
    QCOMPARE(covered.pixel(739, 692), ColorToRGB(Lines));

    // This removes the only symbol, so the next tick does nothing but clear, on a canvas whose
    // last pen width was the huge one.
    fixture.table.Delete(DeleteVariant::Menu);
    QVERIFY(OnlyColour(fixture.Tick(), ColorToRGB(Background)));
}

void TestRedraw::keepsDrawingsBeyondTheClearedSquare()
{
    TBitmap bitmap(1100, 40);
    TObjectTable table;
    table.Initialise();
    // The lead runs from x 1030 at y 34, right of the cleared columns 0 to 999 but still inside
    // the 1100-pixel bitmap.
    table.Drag(1010, 35, ssLeft);
    const QString oneText = QStringLiteral("1");
    const BoxText one = [&]() -> const QString& { return oneText; };
    PaintedRedraw(bitmap.Canvas(), table, one, one);
    QCOMPARE(bitmap.Image().pixel(1030, 34), ColorToRGB(clBlack)); // the lead, beyond 1000

    // The symbol's new lead spans x 120 to 280, so black at x 1030 can only be left from the first
    // redraw.
    table.Drag(100, 35, ssLeft);
    PaintedRedraw(bitmap.Canvas(), table, one, one);
    QCOMPARE(bitmap.Image().pixel(1030, 34), ColorToRGB(clBlack)); // never cleared
    QCOMPARE(bitmap.Image().pixel(999, 20), qRgb(255, 255, 255));
}

QTEST_MAIN(TestRedraw)
#include "tst_redraw.moc"
