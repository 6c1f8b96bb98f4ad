// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "ObjectTable.h"
#include "RandomRun.h"
#include "RecordPainting.h"
#include "Redraw.h"
#include "ShapeSpans.h"
#include "SysUtils.h"
#include "TBitmap.h"

#include <QTest>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>

namespace {

// The painter with no shortcut: each pixel it is given, one at a time and
// in order, the walk of a thin line stepped by the one rule. What the
// canvas paints, however it goes about it, is held to what this paints.
class PlainPainter final {
public:
    explicit PlainPainter(QImage& image)
        : image_(image)
    {
    }

    bool IsEmpty() const { return image_.isNull(); }
    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }
    bool Hides(int, int, int) const { return false; }

    void FillSpan(int y, int first, int last, std::uint32_t colour)
    {
        std::uint32_t* const row = Row(y);
        std::fill(row + first, row + last + 1, colour);
    }
    void SelectSpan(int y, int first, int last, const std::uint32_t* glyph, std::uint32_t set, std::uint32_t clear)
    {
        std::uint32_t* const row = Row(y);
        for (int x = first; x <= last; ++x)
            row[x] = (set & glyph[x - first]) | (clear & ~glyph[x - first]);
    }
    void SetPixel(int x, int y, std::uint32_t colour) { Row(y)[x] = colour; }
    void Walk(const LineWalk& walk, std::uint32_t colour)
    {
        StepWalk(walk, walk.X, walk.Y, walk.Error, walk.Count, [&](int x, int y) { SetPixel(x, y, colour); });
    }
    void FillShape(ShapeSpans& spans, std::int64_t startX, std::int64_t top, std::int64_t first, std::int64_t last,
                   std::uint32_t colour)
    {
        spans.ForEachClippedRow(startX, top, first, last, Width(),
                                [&](int row, int left, int right) { FillSpan(row, left, right, colour); });
    }

private:
    std::uint32_t* Row(int y) { return reinterpret_cast<std::uint32_t*>(image_.scanLine(y)); }

    QImage& image_;
};

static_assert(Painter<PlainPainter>);

// Random redraws on one surface, each of a table, a scale, a width and
// colours of its own: the canvas's picture after each is the one before,
// with every record the redraw recorded painted over it plainly, in order.
class PlainRun final {
public:
    PlainRun(QSize size, double ratio)
        : bitmap_(size.width(), size.height(), DeviceScale::ForPixelRatio(ratio))
        , size_(size)
    {
    }

    static constexpr quint32 Kinds = 4;

    QString Name(const RandomStep& step) const
    {
        const Tick tick = TickOf(step);
        return QStringLiteral("%1 %2 symbols, scale %3, width %4")
            .arg(tick.Stacked ? QStringLiteral("stacked") : QStringLiteral("scattered"))
            .arg(tick.Symbols)
            .arg(tick.Scale, tick.Width);
    }

    std::optional<QString> Play(const RandomStep& step)
    {
        const Tick tick = TickOf(step);
        QRandomGenerator choices = step.Choices();
        TObjectTable table;
        table.Initialise();
        table.ObjectColor = TColor(choices.generate() & 0xFFFFFF);
        table.BackColor = TColor(choices.generate() & 0xFFFFFF);
        table.ObjectCount = 0;
        table.LastIndex = 0;
        for (int symbol = 0; symbol < tick.Symbols; ++symbol) {
            table.Add();
            if (!tick.Stacked || symbol == 0)
                table.Drag(choices.bounded(-200, size_.width() + 50), choices.bounded(-80, size_.height() + 80),
                           TShiftState(ssLeft));
        }
        QImage expected = bitmap_.Image().copy();
        TCanvas& canvas = bitmap_.Canvas();
        const BoxText scale = [&]() -> const QString& { return tick.Scale; };
        const BoxText width = [&]() -> const QString& { return tick.Width; };
        try {
            Redraw(canvas, table, scale, width);
        } catch (const EConvertError&) {
            return QStringLiteral("a box text failed to convert");
        }
        PlainPainter plain(expected);
        for (const PaintRecord& record : canvas.Recorded().Records())
            PaintThrough(record, plain);
        canvas.Paint();
        if (bitmap_.Image() != expected)
            return QStringLiteral("the canvas's pixels differ from the plain painting's");
        return std::nullopt;
    }

private:
    struct Tick {
        bool Stacked;
        int Symbols;
        QString Scale;
        QString Width;
    };
    // Widths that a box allows, most of them small, and scales from 1 to 4
    // with a few large ones; a huge pen covers the surface with every
    // line, so it comes with few symbols.
    static Tick TickOf(const RandomStep& step)
    {
        QRandomGenerator choices(step.Seed ^ 0x5A5A5A5Au);
        static const char* const largeScales[] = {"9", "1000", "2147483647"};
        static const char* const largeWidths[] = {"300", "1000", "65536", "2147483647"};
        const bool largeScale = choices.bounded(6) == 0;
        const bool largeWidth = choices.bounded(5) == 0;
        Tick tick;
        tick.Stacked = step.Kind == 0;
        tick.Symbols = int(largeWidth ? choices.bounded(1, 6) : choices.bounded(1, 160));
        tick.Scale = largeScale ? QString::fromLatin1(largeScales[choices.bounded(int(std::size(largeScales)))])
                                : QString::number(choices.bounded(1, 5));
        tick.Width = largeWidth ? QString::fromLatin1(largeWidths[choices.bounded(int(std::size(largeWidths)))])
                                : QString::number(choices.bounded(0, 12));
        return tick;
    }

    TBitmap bitmap_;
    QSize size_;
};

} // namespace

class TestPlainPainting final : public QObject {
    Q_OBJECT
private slots:
    void canvasPaintsWhatPlainPaintingPaints_data();
    void canvasPaintsWhatPlainPaintingPaints();
};

void TestPlainPainting::canvasPaintsWhatPlainPaintingPaints_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<quint32>("seed");
    // The design size, and one wider than the cleared square.
    for (const QSize size : {QSize(740, 693), QSize(1100, 240)})
        for (const double ratio : {1.0, 1.5, 2.0})
            for (const quint32 seed : RandomRun::Seeds(1, 3)) {
                const QByteArray name = QByteArray::number(size.width()) + "x" + QByteArray::number(size.height())
                    + " at ratio " + QByteArray::number(ratio) + ", seed " + QByteArray::number(seed);
                QTest::newRow(name.constData()) << size << ratio << seed;
            }
}

void TestPlainPainting::canvasPaintsWhatPlainPaintingPaints()
{
    QFETCH(QSize, size);
    QFETCH(double, ratio);
    QFETCH(quint32, seed);
    const auto play = [&](const RandomSteps& steps) -> std::optional<QString> {
        PlainRun run(size, ratio);
        for (std::size_t index = 0; index < steps.size(); ++index)
            if (const std::optional<QString> failure = run.Play(steps[index]))
                return QStringLiteral("step %1: %2").arg(index).arg(*failure);
        return std::nullopt;
    };
    const PlainRun namer(size, ratio);
    const auto name = [&](const RandomStep& step) { return namer.Name(step); };
    const RandomSteps steps = RandomRun::Draw(seed, 8, PlainRun::Kinds);
    if (const std::optional<QString> failure = RandomRun::Check(seed, steps, play, name))
        QFAIL(qPrintable(*failure));
}

QTEST_MAIN(TestPlainPainting)

#include "tst_plain_painting.moc"
