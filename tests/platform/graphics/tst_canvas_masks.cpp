// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "TextMaskCache.h"
#include "tst_canvas_fixture.h"

#include <QString>
#include <QTest>

#include <algorithm>

// A text record is painted and compared long after it was recorded: the
// masks it points to must live as long as any list that holds it, whichever
// way the canvas got there and whatever the cache forgets in between. The
// sanitized build turns a freed mask into a failure here.
class TestCanvasMasks final : public QObject {
    Q_OBJECT
private slots:
    void keptTextsOutliveTheCache_data();
    void keptTextsOutliveTheCache();
    void findsTheMaskOfWhatIsAsked_data();
    void findsTheMaskOfWhatIsAsked();
    void forgetsTheLastTextsFoundWithTheRest();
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

namespace {

struct LookUp {
    QString Text;
    TFont Font;
    DeviceScale Scale;
};

} // namespace

Q_DECLARE_METATYPE(LookUp)

// The cache remembers the last texts it found, to skip its table: a look-up
// that differs from one of them in anything that makes a mask must not be
// given the remembered mask.
void TestCanvasMasks::findsTheMaskOfWhatIsAsked_data()
{
    QTest::addColumn<LookUp>("remembered");
    QTest::addColumn<LookUp>("asked");
    const LookUp twelve{QStringLiteral("12"), TFont(), DeviceScale()};
    LookUp taller = twelve;
    taller.Font.Height = -20;
    LookUp otherFace = twelve;
    otherFace.Font.Name = QStringLiteral("Courier New");
    LookUp finer = twelve;
    finer.Scale = DeviceScale(2);
    QTest::newRow("other characters of the same length") << twelve << LookUp{QStringLiteral("13"), {}, {}};
    QTest::newRow("one character more") << twelve << LookUp{QStringLiteral("120"), {}, {}};
    QTest::newRow("other font height") << twelve << taller;
    QTest::newRow("other font name") << twelve << otherFace;
    QTest::newRow("other device scale") << twelve << finer;
    QTest::newRow("long texts, equal up to the last")
        << LookUp{QStringLiteral("a long text 1"), {}, {}} << LookUp{QStringLiteral("a long text 2"), {}, {}};
}

void TestCanvasMasks::findsTheMaskOfWhatIsAsked()
{
    QFETCH(LookUp, remembered);
    QFETCH(LookUp, asked);
    TextMaskCache cache;
    // Both kinds of text a redraw alternates, the one asked for first.
    cache.Find(remembered.Font, remembered.Text, remembered.Scale);
    cache.Find(TFont(), QStringLiteral("VD"));
    const TextMask& found = cache.Find(asked.Font, asked.Text, asked.Scale);
    const TextMask expected = TextMask::Render(asked.Font.ToQFont(), asked.Text, asked.Scale);
    QCOMPARE(found.Text(), asked.Text);
    QCOMPARE(found.Height(), expected.Height());
    QCOMPARE(found.Extent().Right, expected.Extent().Right);
    QCOMPARE(found.Extent().Bottom, expected.Extent().Bottom);
    // And the remembered one is still found as it was made.
    QCOMPARE(cache.Find(remembered.Font, remembered.Text, remembered.Scale).Text(), remembered.Text);
}

void TestCanvasMasks::forgetsTheLastTextsFoundWithTheRest()
{
    TextMaskCache cache;
    const TFont font;
    // As a redraw asks, so that "VD" is among the last found when the
    // cache forgets everything.
    for (std::size_t index = 0; index <= TextMaskCache::MaxEntries; ++index) {
        cache.Find(font, QString::number(index));
        cache.Find(font, QStringLiteral("VD"));
    }
    // The set it was made in is gone; the mask found must be of the set
    // the cache holds now.
    const TextMask* const found = &cache.Find(font, QStringLiteral("VD"));
    const TextMaskOwner& owner = cache.Owner();
    QVERIFY(std::any_of(owner->begin(), owner->end(), [&](const TextMask& mask) { return &mask == found; }));
}

QTEST_MAIN(TestCanvasMasks)
#include "tst_canvas_masks.moc"
