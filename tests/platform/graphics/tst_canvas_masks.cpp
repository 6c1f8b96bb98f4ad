// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "TextMaskCache.h"
#include "tst_canvas_fixture.h"

#include <QString>
#include <QTest>

// A text record is painted and compared long after it was recorded: the
// masks it points to must live as long as any list that holds it, whichever
// way the canvas got there and whatever the cache forgets in between. The
// sanitized build turns a freed mask into a failure here.
class TestCanvasMasks final : public QObject {
    Q_OBJECT
private slots:
    void keptTextsOutliveTheCache_data();
    void keptTextsOutliveTheCache();
};

namespace {

enum class Step { Paint, PaintChanges, PaintTail };

// A clearing rectangle and one text, as a redraw with one symbol records;
// the mark of where the text begins.
PaintMark Draw(TCanvas& canvas, const QString& text)
{
    canvas.Brush.Color = clWhite;
    canvas.Rectangle(0, 0, 60, 30);
    const PaintMark textStart = canvas.Mark();
    canvas.Brush.Color = BrushColour;
    canvas.TextOut(5, 5, text);
    return textStart;
}

} // namespace

Q_DECLARE_METATYPE(Step)

void TestCanvasMasks::keptTextsOutliveTheCache_data()
{
    QTest::addColumn<Step>("first");
    QTest::addColumn<bool>("touched");
    QTest::newRow("tail over a surface written to since") << Step::PaintTail << true;
    QTest::newRow("tail over an untouched surface") << Step::PaintTail << false;
    QTest::newRow("changes over a surface written to since") << Step::PaintChanges << true;
    QTest::newRow("whole list") << Step::Paint << false;
}

void TestCanvasMasks::keptTextsOutliveTheCache()
{
    QFETCH(Step, first);
    QFETCH(bool, touched);
    CanvasFixture fixture(60, 30);
    TCanvas& canvas = fixture.canvas;
    const PaintMark textStart = Draw(canvas, QStringLiteral("VD"));
    canvas.Paint();

    if (first == Step::PaintTail)
        QVERIFY(canvas.RecordFrom(textStart));
    canvas.TextOut(5, 5, QStringLiteral("VD"));
    if (touched)
        fixture.image.setPixel(59, 29, qRgb(1, 2, 3));
    switch (first) {
    case Step::Paint:
        Draw(canvas, QStringLiteral("VD"));
        canvas.Paint();
        break;
    case Step::PaintChanges:
        Draw(canvas, QStringLiteral("VD"));
        canvas.PaintChanges();
        break;
    case Step::PaintTail: canvas.PaintChanges(); break;
    }

    // The cache lets go of every mask it made so far.
    for (std::size_t index = 0; index <= TextMaskCache::MaxEntries; ++index)
        canvas.TextWidth(QString::number(index));

    // Compared with what was painted: the old masks are read.
    Draw(canvas, QStringLiteral("VD"));
    canvas.PaintChanges();

    CanvasFixture fresh(60, 30);
    Draw(fresh.canvas, QStringLiteral("VD"));
    QCOMPARE(fixture.image, fresh.Image());
}

QTEST_MAIN(TestCanvasMasks)
#include "tst_canvas_masks.moc"
