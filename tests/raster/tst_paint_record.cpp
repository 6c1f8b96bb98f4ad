// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "DisplayList.h"
#include "PixelSurface.h"
#include "TextMask.h"

#include <QFont>
#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(PaintRecord)

namespace {

constexpr QSize Size(40, 30);
constexpr std::uint32_t Paper = 0xFFFFFFFF;
constexpr std::uint32_t Ink = 0xFF000000;
constexpr Coordinate Far = Coordinate(1) << 60;

// Rendered once, kept for the whole run.
const TextMaskOwner& Texts()
{
    static const TextMaskOwner texts = [] {
        auto set = std::make_shared<TextMaskSet>();
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(11);
        font.setStyleStrategy(QFont::NoAntialias);
        set->push_back(TextMask::Render(font, QStringLiteral("VD")));
        font.setItalic(true);
        set->push_back(TextMask::Render(font, QStringLiteral("fj")));
        return TextMaskOwner(set);
    }();
    return texts;
}

} // namespace

class TestPaintRecord final : public QObject {
    Q_OBJECT
private slots:
    void paintsOnlyWithinItsBounds_data();
    void paintsOnlyWithinItsBounds();
    void listsAreEqualWhenTheirRecordsAre();
    void appendedTextsKeepTheirMasks();
};

void TestPaintRecord::paintsOnlyWithinItsBounds_data()
{
    QTest::addColumn<PaintRecord>("record");
    QTest::newRow("thin line") << PaintRecord::ThinLine({3, 4}, {30, 17}, Ink);
    QTest::newRow("thin line upwards, off the left edge") << PaintRecord::ThinLine({-10, 25}, {12, 2}, Ink);
    QTest::newRow("thin line past the clamp") << PaintRecord::ThinLine({-Far, 5}, {Far, 9}, Ink);
    QTest::newRow("wide line, odd") << PaintRecord::WideLine({8, 8}, {25, 20}, 5, Ink);
    QTest::newRow("wide line, even") << PaintRecord::WideLine({8, 20}, {25, 8}, 6, Ink);
    QTest::newRow("wide dot") << PaintRecord::WideLine({20, 15}, {20, 15}, 9, Ink);
    QTest::newRow("huge pen") << PaintRecord::WideLine({20, 15}, {21, 15}, std::int64_t(1) << 34, Ink);
    QTest::newRow("wide line off the surface") << PaintRecord::WideLine({100, 100}, {200, 150}, 7, Ink);
    QTest::newRow("rectangle, thin frame") << PaintRecord::Rectangle({4, 3}, {19, 11}, 1, Ink, Paper);
    QTest::newRow("rectangle, wide frame") << PaintRecord::Rectangle({1, 0}, {22, 14}, 6, Ink, Ink);
    QTest::newRow("rectangle over the top-left corner") << PaintRecord::Rectangle({-4, -3}, {9, 7}, 3, Ink, Ink);
    QTest::newRow("text") << PaintRecord::Text({5, 6}, &(*Texts())[0], Ink, Ink);
    QTest::newRow("italic text reaching out of its cell") << PaintRecord::Text({5, 6}, &(*Texts())[1], Ink, Ink);
    QTest::newRow("text over the top edge") << PaintRecord::Text({-3, -5}, &(*Texts())[0], Ink, Ink);
}

// What a record paints lies within its bounds, so that the bounds of the
// records in which two lists differ hold every pixel that can differ.
void TestPaintRecord::paintsOnlyWithinItsBounds()
{
    QFETCH(PaintRecord, record);
    QImage image(Size, QImage::Format_RGB32);
    image.fill(Paper);
    const PixelSurface surface(image);
    record.Paint(surface);
    const PixelBox bounds = record.Bounds(Size.width(), Size.height());
    int painted = 0;
    for (int y = 0; y < Size.height(); ++y) {
        for (int x = 0; x < Size.width(); ++x) {
            if (image.pixel(x, y) == Paper)
                continue;
            ++painted;
            QVERIFY2(x >= bounds.Left && x <= bounds.Right && y >= bounds.Top && y <= bounds.Bottom,
                     qPrintable(QStringLiteral("pixel (%1, %2) outside %3,%4 to %5,%6")
                                    .arg(x)
                                    .arg(y)
                                    .arg(bounds.Left)
                                    .arg(bounds.Top)
                                    .arg(bounds.Right)
                                    .arg(bounds.Bottom)));
        }
    }
    QCOMPARE(bounds.IsEmpty(), painted == 0);
}

void TestPaintRecord::listsAreEqualWhenTheirRecordsAre()
{
    const auto list = [](std::uint32_t colour, CanvasPoint end) {
        DisplayList recorded;
        recorded.Add([] { return PaintRecord::Rectangle({0, 0}, {39, 29}, 1, Paper, Paper); });
        recorded.Add([&] { return PaintRecord::WideLine({3, 3}, end, 4, colour); });
        recorded.Add([&] { return PaintRecord::Text({5, 6}, &(*Texts())[0], Ink, Paper); }, Texts());
        return recorded;
    };
    QVERIFY(list(Ink, {20, 9}) == list(Ink, {20, 9}));
    QVERIFY(!(list(Ink, {20, 9}) == list(Paper, {20, 9})));
    QVERIFY(!(list(Ink, {20, 9}) == list(Ink, {20, 10})));
    QVERIFY(!(list(Ink, {20, 9}) == DisplayList()));
}

// A list that takes records from another keeps their masks alive after
// the other list and the masks' maker have let go.
void TestPaintRecord::appendedTextsKeepTheirMasks()
{
    auto set = std::make_shared<TextMaskSet>();
    set->push_back((*Texts())[0]);
    const std::weak_ptr<const TextMaskSet> watched = set;
    DisplayList source;
    source.Add([] { return PaintRecord::Rectangle({0, 0}, {39, 29}, 1, Paper, Paper); });
    const TextMask* mask = &set->front();
    source.Add([&] { return PaintRecord::Text({5, 6}, mask, Ink, Paper); }, TextMaskOwner(set));
    const PixelBox expected = source[1].Bounds(Size.width(), Size.height());

    DisplayList copy;
    copy.Append(source, 1, 2);
    source.Clear();
    set.reset();

    QVERIFY(!watched.expired());
    QCOMPARE(copy.Size(), std::size_t(1));
    const PixelBox bounds = copy[0].Bounds(Size.width(), Size.height());
    QCOMPARE(bounds.Left, expected.Left);
    QCOMPARE(bounds.Bottom, expected.Bottom);
    copy.Clear();
    QVERIFY(watched.expired());
}

QTEST_MAIN(TestPaintRecord)
#include "tst_paint_record.moc"
