// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "PaintedRedraw.h"
#include "RedrawCycle.h"
#include "TBitmap.h"
#include "TextMaskCache.h"

#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

// What a caller can do to a canvas through its public calls alone, with a
// mark that is not of the last painting, a surface that is gone or
// replaced, a font changed between ticks, or a text whose characters are
// freed: each comes out as a whole painting, or as a picture that a fresh
// canvas would paint, never as a fault. The sanitized builds, with asserts
// and without, turn any overflow or freed read here into a failure.
class TestPaintingSeam final : public QObject {
    Q_OBJECT
private slots:
    void aMarkNotOfTheLastPaintingIsRefused_data();
    void aMarkNotOfTheLastPaintingIsRefused();
    void aContinuedPaintingKeepsTheRecordsBeforeTheMark();
    void theSurfaceGoesWithTheCanvas();
    void aChangedFontIsDrawn_data();
    void aChangedFontIsDrawn();
    void aTextWhoseBufferIsFreedStaysReadable();
};

namespace {

constexpr QSize Size(60, 40);

// A clear, then two texts and a line, each of its own records; the mark
// where the second text begins.
PaintMark Draw(TCanvas& canvas, TColor line)
{
    canvas.Brush.Color = clWhite;
    canvas.Pen.Color = clWhite;
    canvas.Rectangle(0, 0, 1000, 1000);
    canvas.TextOut(3, 3, u"12"_s);
    const PaintMark second = canvas.Mark();
    canvas.TextOut(20, 20, u"VD"_s);
    canvas.Pen.Color = line;
    canvas.Pen.Width = 3;
    canvas.MoveTo(5, 30);
    canvas.LineTo(50, 8);
    return second;
}

// What a fresh canvas paints of what `draw` draws on it.
template <typename Draw>
QImage Fresh(Draw draw)
{
    TBitmap bitmap(Size.width(), Size.height());
    draw(bitmap.Canvas());
    bitmap.Canvas().Paint();
    return bitmap.Image();
}

enum class Mark { OfAnotherCanvas, OfAnEarlierPainting, OfThePaintingNotYetPainted, MadeByDefault };

} // namespace

Q_DECLARE_METATYPE(Mark)

void TestPaintingSeam::aMarkNotOfTheLastPaintingIsRefused_data()
{
    QTest::addColumn<Mark>("which");
    QTest::newRow("of another canvas, at the same painting") << Mark::OfAnotherCanvas;
    QTest::newRow("of an earlier painting") << Mark::OfAnEarlierPainting;
    QTest::newRow("of what is being recorded") << Mark::OfThePaintingNotYetPainted;
    QTest::newRow("made by default") << Mark::MadeByDefault;
}

// Once a record count crossed here, and one past the end overflowed a
// buffer in the shipped build. A mark can only be handed back; one that is
// not of the last painting is refused, and only what was drawn is painted.
void TestPaintingSeam::aMarkNotOfTheLastPaintingIsRefused()
{
    QFETCH(Mark, which);
    TBitmap bitmap(Size.width(), Size.height());
    TBitmap other(Size.width(), Size.height());
    TCanvas& canvas = bitmap.Canvas();
    const PaintMark earlier = Draw(canvas, clRed);
    canvas.Paint();
    const PaintMark last = Draw(canvas, clRed);
    canvas.Paint();
    const PaintMark another = Draw(other.Canvas(), clRed);
    other.Canvas().Paint();
    Draw(other.Canvas(), clRed);
    other.Canvas().Paint();
    QVERIFY(canvas.Shows(last));
    QVERIFY(!canvas.Shows(earlier));
    QVERIFY(!canvas.Shows(another));

    PaintMark mark;
    switch (which) {
    case Mark::OfAnotherCanvas: mark = another; break;
    case Mark::OfAnEarlierPainting: mark = earlier; break;
    case Mark::OfThePaintingNotYetPainted: mark = canvas.Mark(); break;
    case Mark::MadeByDefault: break;
    }
    QVERIFY(!canvas.RecordFrom(mark));
    const auto tail = [](TCanvas& on) {
        on.Brush.Color = clRed;
        on.TextOut(30, 4, u"1000"_s);
    };
    tail(canvas);
    QVERIFY(!canvas.PaintChanges().isEmpty());
    // Only the tail, painted over the last picture, as a painting of the
    // tail alone would.
    QImage expected = Fresh([](TCanvas& on) { Draw(on, clRed); });
    TCanvas alone(std::move(expected));
    tail(alone);
    alone.Paint();
    QCOMPARE(bitmap.Image(), alone.Surface());
    // Nothing drawn since is no reason to refuse a good mark, but something
    // drawn is.
    QVERIFY(!canvas.RecordFrom(last));
}

// The records before a mark of the last painting are painted again, as
// they were, and what is drawn after the mark replaces the rest.
void TestPaintingSeam::aContinuedPaintingKeepsTheRecordsBeforeTheMark()
{
    TBitmap bitmap(Size.width(), Size.height());
    TCanvas& canvas = bitmap.Canvas();
    Draw(canvas, clRed);
    canvas.Paint();
    PaintMark second = Draw(canvas, clRed);
    canvas.PaintChanges();
    for (const TColor line : {TColor(0x00FF00), TColor(clBlack), TColor(0x00FF00)}) {
        QVERIFY(canvas.RecordFrom(second));
        second = canvas.Mark();
        canvas.TextOut(20, 20, u"VD"_s);
        canvas.Pen.Color = line;
        canvas.MoveTo(5, 30);
        canvas.LineTo(50, 8);
        canvas.PaintChanges();
        QCOMPARE(bitmap.Image(), Fresh([line](TCanvas& on) { Draw(on, line); }));
    }
    // Someone writes to the surface: the mark still says which records
    // stay, and the painting is a whole one.
    QVERIFY(canvas.Shows(second));
    bitmap.Canvas().Surface().setPixel(1, 1, qRgb(1, 2, 3));
    QVERIFY(!canvas.Shows(second));
    QVERIFY(canvas.RecordFrom(second));
    canvas.TextOut(20, 20, u"VD"_s);
    canvas.PaintChanges();
    QImage expected = Fresh([](TCanvas& on) { Draw(on, 0x00FF00); });
    TCanvas over(std::move(expected));
    over.Pen.Color = clWhite;
    over.Brush.Color = clWhite;
    over.Rectangle(0, 0, 1000, 1000);
    over.TextOut(3, 3, u"12"_s);
    over.TextOut(20, 20, u"VD"_s);
    over.Paint();
    QCOMPARE(bitmap.Image(), over.Surface());
}

// The canvas owns its surface: the image it was made from may go, and one
// put in its place, of any size or format, is painted whole.
void TestPaintingSeam::theSurfaceGoesWithTheCanvas()
{
    std::unique_ptr<TCanvas> canvas;
    {
        auto image = std::make_unique<QImage>(Size, QImage::Format_RGB32);
        image->fill(Qt::white);
        canvas = std::make_unique<TCanvas>(std::move(*image));
    }
    Draw(*canvas, clRed);
    canvas->Paint();
    QCOMPARE(canvas->Surface(), Fresh([](TCanvas& on) { Draw(on, clRed); }));

    canvas->Surface() = QImage();
    const PaintMark second = Draw(*canvas, clRed);
    QVERIFY(canvas->PaintChanges().isEmpty());
    QVERIFY(canvas->RecordFrom(second));
    Draw(*canvas, clRed);
    canvas->PaintChanges();

    // Smaller, and of another format.
    QImage smaller(Size / 2, QImage::Format_Indexed8);
    smaller.setColorCount(1);
    smaller.setColor(0, qRgb(9, 9, 9));
    smaller.fill(0);
    canvas->Surface() = smaller;
    Draw(*canvas, clRed);
    canvas->PaintChanges();
    QCOMPARE(canvas->Surface().format(), QImage::Format_RGB32);
    QCOMPARE(canvas->Surface(), Fresh([](TCanvas& on) { Draw(on, clRed); }).copy(QRect(QPoint(), Size / 2)));
}

void TestPaintingSeam::aChangedFontIsDrawn_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("name");
    QTest::newRow("taller") << -30 << u"MS Sans Serif"_s;
    QTest::newRow("another face") << -11 << u"DejaVu Serif"_s;
}

// Nothing in the program changes the font, but a tick after it changed is
// never Unchanged, and draws what a fresh redraw with that font draws.
void TestPaintingSeam::aChangedFontIsDrawn()
{
    QFETCH(int, height);
    QFETCH(QString, name);
    TObjectTable table;
    table.Initialise();
    table.Add();
    TBitmap bitmap(500, 200);
    RedrawCycle cycle;
    const QString one = u"1"_s;
    QCOMPARE(cycle.Tick(bitmap.Canvas(), table, one, one).Result, TickResult::Drawn);
    QCOMPARE(cycle.Tick(bitmap.Canvas(), table, one, one).Result, TickResult::Unchanged);
    bitmap.Canvas().Font.Height = height;
    bitmap.Canvas().Font.Name = name;
    QCOMPARE(cycle.Tick(bitmap.Canvas(), table, one, one).Result, TickResult::Drawn);
    // A drag after it keeps the new font too.
    table.Drag(120, 90, ssLeft);
    QCOMPARE(cycle.Tick(bitmap.Canvas(), table, one, one).Result, TickResult::Drawn);

    TBitmap fresh(500, 200);
    fresh.Canvas().Font.Height = height;
    fresh.Canvas().Font.Name = name;
    const BoxText readOne = [&]() -> const QString& { return one; };
    PaintedRedraw(fresh.Canvas(), table, readOne, readOne);
    QCOMPARE(bitmap.Image(), fresh.Image());
}

// A text made over a buffer of its maker's (QString::fromRawData) shares
// it: once the buffer is freed, nothing may read it, neither the cache as
// its table grows nor a mask that a kept list still paints.
void TestPaintingSeam::aTextWhoseBufferIsFreedStaysReadable()
{
    TBitmap bitmap(Size.width(), Size.height());
    TCanvas& canvas = bitmap.Canvas();
    canvas.Brush.Color = clWhite;
    canvas.Rectangle(0, 0, 1000, 1000);
    {
        const QString source = u"a long text, longer than eight"_s;
        auto buffer = std::make_unique<QChar[]>(std::size_t(source.size()));
        std::copy(source.begin(), source.end(), buffer.get());
        const QString raw = QString::fromRawData(buffer.get(), source.size());
        canvas.TextOut(2, 2, raw);
        canvas.Paint();
    }
    // The table grows and rehashes every key it holds, then forgets them.
    for (std::size_t index = 0; index <= TextMaskCache::MaxEntries; ++index)
        canvas.TextWidth(u"text number %1"_s.arg(index));
    canvas.Brush.Color = clWhite;
    canvas.Rectangle(0, 0, 1000, 1000);
    canvas.TextOut(2, 2, u"a long text, longer than eight"_s);
    // Compared with the kept list, whose mask is read.
    canvas.PaintChanges();

    QCOMPARE(bitmap.Image(), Fresh([](TCanvas& on) {
                 on.Brush.Color = clWhite;
                 on.Rectangle(0, 0, 1000, 1000);
                 on.TextOut(2, 2, u"a long text, longer than eight"_s);
             }));
}

QTEST_MAIN(TestPaintingSeam)
#include "tst_painting_seam.moc"
