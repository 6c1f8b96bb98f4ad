// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "CoverMask.h"
#include "PixelSurface.h"

#include <QTest>

#include <vector>

namespace {

// Pictures are rows of letters: '.' is the paper, A to C are colours.
constexpr QRgb Paper = qRgb(255, 255, 255);
QRgb ColourOf(char letter)
{
    switch (letter) {
    case 'A': return qRgb(255, 0, 0);
    case 'B': return qRgb(0, 160, 0);
    case 'C': return qRgb(0, 0, 255);
    default: return Paper;
    }
}

// One call on the mask. A glyph is a row of 'x' (glyph) and '.' (cell).
struct Call {
    enum Kind { Fill, Select, Pixel, Walk } What;
    int Y;
    int First;
    int Last;
    char Colour;
    char Clear = '.';
    QByteArray Glyph = {};
};

QList<QByteArray> Painted(const std::vector<Call>& calls, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Paper);
    const PixelSurface surface(image);
    CoverMask mask;
    mask.Reset(surface);
    for (const Call& call : calls) {
        switch (call.What) {
        case Call::Fill: mask.FillSpan(call.Y, call.First, call.Last, ColourOf(call.Colour)); break;
        case Call::Select: {
            std::vector<std::uint32_t> glyph;
            for (const char cell : call.Glyph)
                glyph.push_back(cell == 'x' ? ~std::uint32_t(0) : 0);
            mask.SelectSpan(call.Y, call.First, call.Last, glyph.data(), ColourOf(call.Colour), ColourOf(call.Clear));
            break;
        }
        case Call::Pixel: mask.SetPixel(call.First, call.Y, ColourOf(call.Colour)); break;
        case Call::Walk: {
            // A diagonal down and to the right, First pixels long, from
            // (Last, Y).
            LineWalk walk;
            walk.X = call.Last;
            walk.Y = call.Y;
            walk.MajorX = 1;
            walk.MinorY = 1;
            walk.Count = call.First;
            walk.ErrorStep = 2;
            walk.ErrorWrap = 2;
            mask.Walk(walk, ColourOf(call.Colour));
            break;
        }
        }
    }
    QList<QByteArray> rows;
    for (int y = 0; y < image.height(); ++y) {
        QByteArray row;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            row += pixel == ColourOf('A') ? 'A' : pixel == ColourOf('B') ? 'B' : pixel == ColourOf('C') ? 'C' : '.';
        }
        rows.append(row);
    }
    return rows;
}

} // namespace

Q_DECLARE_METATYPE(std::vector<Call>)

class TestCoverMask final : public QObject {
    Q_OBJECT
private slots:
    void paintsOnlyWhatNothingPaintedBefore_data();
    void paintsOnlyWhatNothingPaintedBefore();
    void spansAcrossMaskWords();
    void knowsWhenEverythingIsPainted();
};

void TestCoverMask::paintsOnlyWhatNothingPaintedBefore_data()
{
    QTest::addColumn<std::vector<Call>>("calls");
    QTest::addColumn<QList<QByteArray>>("picture");
    QTest::newRow("a later span keeps the earlier one's pixels")
        << std::vector<Call>{{Call::Fill, 0, 1, 4, 'A'}, {Call::Fill, 0, 3, 6, 'B'}}
        << QList<QByteArray>{".AAAABB.", "........", "........"};
    QTest::newRow("a span inside a painted one paints nothing")
        << std::vector<Call>{{Call::Fill, 1, 0, 7, 'A'}, {Call::Fill, 1, 2, 5, 'B'}}
        << QList<QByteArray>{"........", "AAAAAAAA", "........"};
    QTest::newRow("a span fills the gap between two")
        << std::vector<Call>{{Call::Fill, 2, 0, 1, 'A'}, {Call::Fill, 2, 5, 7, 'A'}, {Call::Fill, 2, 0, 7, 'C'}}
        << QList<QByteArray>{"........", "........", "AACCCAAA"};
    QTest::newRow("a pixel already painted stays")
        << std::vector<Call>{{Call::Fill, 0, 2, 3, 'A'}, {Call::Pixel, 0, 3, 3, 'B'}, {Call::Pixel, 0, 4, 4, 'B'}}
        << QList<QByteArray>{"..AAB...", "........", "........"};
    QTest::newRow("a glyph row paints glyph and cell where nothing is")
        << std::vector<Call>{{Call::Fill, 0, 2, 3, 'A'}, {Call::Select, 0, 0, 5, 'B', 'C', "x.xx.."}}
        << QList<QByteArray>{"BCAACC..", "........", "........"};
    QTest::newRow("a walk skips the pixels painted before it")
        << std::vector<Call>{{Call::Fill, 1, 0, 7, 'A'}, {Call::Walk, 0, 3, 2, 'B'}}
        << QList<QByteArray>{"..B.....", "AAAAAAAA", "....B..."};
}

// Each pixel keeps the colour of the first call that paints it, which is
// the last in drawing order when the calls come from the last to the first.
void TestCoverMask::paintsOnlyWhatNothingPaintedBefore()
{
    QFETCH(std::vector<Call>, calls);
    QFETCH(QList<QByteArray>, picture);
    QCOMPARE(Painted(calls, QSize(8, 3)), picture);
}

// Columns 60 to 70 straddle the first and second 64-column words of a row.
void TestCoverMask::spansAcrossMaskWords()
{
    const QList<QByteArray> rows = Painted(
        {{Call::Fill, 0, 60, 70, 'A'}, {Call::Fill, 0, 50, 140, 'B'}, {Call::Select, 0, 126, 130, 'C', 'A', "x.x.x"}},
        QSize(150, 1));
    const QByteArray row = rows.first();
    QCOMPARE(row.mid(48, 3), QByteArray("..B"));
    QCOMPARE(row.mid(59, 3), QByteArray("BAA"));
    QCOMPARE(row.mid(69, 3), QByteArray("AAB"));
    QCOMPARE(row.mid(126, 5), QByteArray("BBBBB"));
    QCOMPARE(row.mid(139, 3), QByteArray("BB."));
}

void TestCoverMask::knowsWhenEverythingIsPainted()
{
    QImage image(70, 2, QImage::Format_RGB32);
    image.fill(Paper);
    const PixelSurface surface(image);
    CoverMask mask;
    mask.Reset(surface);
    mask.FillSpan(0, 0, 69, ColourOf('A'));
    QVERIFY(mask.Hides(0, 10, 65));
    QVERIFY(!mask.Hides(1, 10, 65));
    QVERIFY(!mask.IsFull());
    QVERIFY(mask.HidesBox(-50, -3, 200, 0));
    QVERIFY(!mask.HidesBox(0, 0, 69, 1));
    // Off the surface nothing can show.
    QVERIFY(mask.HidesBox(80, 0, 90, 1));
    mask.FillSpan(1, 0, 30, ColourOf('B'));
    for (int x = 31; x < 70; ++x)
        mask.SetPixel(x, 1, ColourOf('C'));
    QVERIFY(mask.IsFull());
    mask.Reset(surface);
    QVERIFY(!mask.Hides(0, 0, 0));
}

QTEST_MAIN(TestCoverMask)
#include "tst_cover_mask.moc"
