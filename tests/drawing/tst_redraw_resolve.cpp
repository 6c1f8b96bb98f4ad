// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "PaintedRedraw.h"
#include "RandomRun.h"
#include "SysUtils.h"
#include "TBitmap.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <utility>

namespace {

enum class Layout { Scattered, Stacked };

// The picture of a tick from the rules alone, every primitive painted on
// its own in the order the rules give: the clear with the background in
// brush and pen, then symbols 1 to `drawn` in the line colour at scale s
// and pen width w, each its number, lead, triangle, bar, gate lead and
// designation. Independent of how the redraw is written.
void PaintByTheRules(TCanvas& canvas, const TObjectTable& table, int drawn, Coordinate s, int w)
{
    canvas.Brush.Color = table.BackColor;
    canvas.Pen.Color = table.BackColor;
    canvas.Rectangle(0, 0, 1000, 1000);
    canvas.Paint();
    const auto line = [&](std::initializer_list<std::pair<Coordinate, Coordinate>> points) {
        const auto* point = points.begin();
        canvas.MoveTo(point->first, point->second);
        for (++point; point != points.end(); ++point) {
            canvas.LineTo(point->first, point->second);
            canvas.Paint();
        }
    };
    for (int i = 1; i <= drawn; ++i) {
        canvas.Pen.Width = w;
        canvas.Pen.Color = table.ObjectColor;
        const Coordinate x = table.PosX[i];
        const Coordinate y = table.PosY[i];
        canvas.TextOut(x + 50 * s, y - 30 * s, QString::number(i));
        canvas.Paint();
        line({{x + 20 * s, y - s}, {x + 180 * s, y - s}});
        line({{x + 60 * s, y + 30 * s}, {x + 60 * s, y - 30 * s}, {x + 105 * s, y - s}, {x + 60 * s, y + 30 * s}});
        line({{x + 105 * s, y + 30 * s}, {x + 105 * s, y - 30 * s}});
        line({{x + 105 * s, y + 30 * s}, {x + 155 * s, y + 40 * s}});
        canvas.TextOut(x + 30 * s, y - 30 * s, QStringLiteral("VD"));
        canvas.Paint();
    }
}

} // namespace

Q_DECLARE_METATYPE(Layout)

class TestRedrawResolve final : public QObject {
    Q_OBJECT
private slots:
    void redrawPaintsWhatItsCallsPaintInOrder_data();
    void redrawPaintsWhatItsCallsPaintInOrder();
};

void TestRedrawResolve::redrawPaintsWhatItsCallsPaintInOrder_data()
{
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<quint32>("seed");
    // The design size, and surfaces past the 1000-pixel clear, where
    // earlier pictures stay.
    const QSize sizes[] = {{740, 693}, {1100, 240}, {260, 1050}};
    for (const Layout layout : {Layout::Scattered, Layout::Stacked}) {
        for (const QSize size : sizes) {
            for (const quint32 seed : RandomRun::Seeds(1, 3)) {
                const QByteArray name = QByteArray(layout == Layout::Scattered ? "scattered " : "stacked ")
                    + QByteArray::number(size.width()) + "x" + QByteArray::number(size.height()) + " seed "
                    + QByteArray::number(seed);
                QTest::newRow(name.constData()) << layout << size << seed;
            }
        }
    }
}

// Several ticks on the same two surfaces, so that pen widths and pictures
// carry over from tick to tick; some ticks fail at a random box read. A
// step of the run is a tick, its kind whether a read fails.
void TestRedrawResolve::redrawPaintsWhatItsCallsPaintInOrder()
{
    QFETCH(Layout, layout);
    QFETCH(QSize, size);
    QFETCH(quint32, seed);
    // The largest scale puts most of a symbol at the 64-bit clamp.
    static const QString scales[] = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4"),
                                     QStringLiteral("0"), QStringLiteral("9"), QStringLiteral("2147483647")};
    static const QString widths[]
        = {QStringLiteral("1"),  QStringLiteral("0"),   QStringLiteral("3"),    QStringLiteral("5"),
           QStringLiteral("-2"), QStringLiteral("300"), QStringLiteral("1000"), QStringLiteral("2147483647")};
    enum TickKind : quint32 { FailingRead, AllRead, AllReadToo, Kinds };
    struct Tick {
        int Symbols;
        QString Scale;
        QString Width;
        // 0: no read fails.
        int FailingRead;
    };
    const auto tickOf = [&](const RandomStep& step) {
        QRandomGenerator random = step.Choices();
        Tick tick;
        tick.Symbols = int(random.bounded(1, 120));
        tick.Scale = scales[random.bounded(int(std::size(scales)))];
        tick.Width = widths[random.bounded(int(std::size(widths)))];
        tick.FailingRead = step.Kind == FailingRead ? int(random.bounded(1, 2 * tick.Symbols + 1)) : 0;
        return std::pair{tick, random};
    };
    const PlaySteps play = [&](const RandomSteps& steps) -> std::optional<QString> {
        TBitmap resolved(size.width(), size.height());
        TBitmap inOrder(size.width(), size.height());
        TObjectTable table;
        table.Initialise();
        table.ObjectColor = clRed;
        table.BackColor = 0xE0F0FF;
        for (std::size_t index = 0; index < steps.size(); ++index) {
            auto [tick, random] = tickOf(steps[index]);
            table.ObjectCount = 0;
            for (int i = 0; i < tick.Symbols; ++i) {
                table.Add();
                if (layout == Layout::Scattered || i == 0)
                    table.Drag(random.bounded(-100, size.width() + 50), random.bounded(-60, size.height() + 60),
                               TShiftState(ssLeft));
            }
            int reads = 0;
            const auto reader = [&](const QString& text) {
                return [&reads, &tick, text, failing = QStringLiteral("x")]() -> const QString& {
                    return ++reads == tick.FailingRead ? failing : text;
                };
            };
            bool failed = false;
            try {
                PaintedRedraw(resolved.Canvas(), table, reader(tick.Scale), reader(tick.Width));
            } catch (const EConvertError&) {
                failed = true;
            }
            const QString where = QStringLiteral("tick %1, %2 symbols, scale %3, width %4, failing read %5")
                                      .arg(index)
                                      .arg(tick.Symbols)
                                      .arg(tick.Scale, tick.Width)
                                      .arg(tick.FailingRead);
            if (failed != (tick.FailingRead != 0))
                return where + QStringLiteral(": the redraw failed otherwise than its reads");
            // Reads alternate, scale then width, one pair per symbol: a
            // failing read leaves the symbols before its pair drawn.
            const int drawn = tick.FailingRead == 0 ? table.ObjectCount : (tick.FailingRead - 1) / 2;
            PaintByTheRules(inOrder.Canvas(), table, drawn, std::max(tick.Scale.toInt(), 1), tick.Width.toInt());
            if (resolved.Image() != inOrder.Image())
                return where + QStringLiteral(": pictures differ");
            if (int(resolved.Canvas().Pen.Width) != int(inOrder.Canvas().Pen.Width))
                return where + QStringLiteral(": pen widths differ");
            if (resolved.Canvas().PenPos() != inOrder.Canvas().PenPos())
                return where + QStringLiteral(": pen positions differ");
        }
        return std::nullopt;
    };
    const NameStep name = [&](const RandomStep& step) {
        const Tick tick = tickOf(step).first;
        return QStringLiteral("%1 symbols, scale %2, width %3, failing read %4")
            .arg(tick.Symbols)
            .arg(tick.Scale, tick.Width)
            .arg(tick.FailingRead);
    };
    const RandomSteps steps = RandomRun::Draw(seed, 6, Kinds);
    if (const std::optional<QString> failure = RandomRun::Check(seed, steps, play, name))
        QFAIL(qPrintable(*failure));
}

QTEST_MAIN(TestRedrawResolve)

#include "tst_redraw_resolve.moc"
