// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "PaintedRedraw.h"
#include "SysUtils.h"
#include "TBitmap.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <initializer_list>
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
            for (quint32 seed = 1; seed <= 3; ++seed) {
                const QByteArray name = QByteArray(layout == Layout::Scattered ? "scattered " : "stacked ")
                    + QByteArray::number(size.width()) + "x" + QByteArray::number(size.height()) + " seed "
                    + QByteArray::number(seed);
                QTest::newRow(name.constData()) << layout << size << seed;
            }
        }
    }
}

// Several ticks on the same two surfaces, so that pen widths and pictures
// carry over from tick to tick; some ticks fail at a random box read.
void TestRedrawResolve::redrawPaintsWhatItsCallsPaintInOrder()
{
    QFETCH(Layout, layout);
    QFETCH(QSize, size);
    QFETCH(quint32, seed);
    // The largest scale puts most of a symbol at the 64-bit clamp.
    const QString scales[] = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4"),
                              QStringLiteral("0"), QStringLiteral("9"), QStringLiteral("2147483647")};
    const QString widths[]
        = {QStringLiteral("1"),  QStringLiteral("0"),   QStringLiteral("3"),    QStringLiteral("5"),
           QStringLiteral("-2"), QStringLiteral("300"), QStringLiteral("1000"), QStringLiteral("2147483647")};
    QRandomGenerator random(seed);
    TBitmap resolved(size.width(), size.height());
    TBitmap inOrder(size.width(), size.height());
    TObjectTable table;
    table.Initialise();
    table.ObjectColor = clRed;
    table.BackColor = 0xE0F0FF;

    for (int tick = 0; tick < 6; ++tick) {
        table.ObjectCount = 0;
        const int symbols = int(random.bounded(1, 120));
        for (int i = 0; i < symbols; ++i) {
            table.Add();
            if (layout == Layout::Scattered || i == 0)
                table.Drag(random.bounded(-100, size.width() + 50), random.bounded(-60, size.height() + 60),
                           TShiftState(ssLeft));
        }
        const QString scale = scales[random.bounded(int(std::size(scales)))];
        const QString width = widths[random.bounded(int(std::size(widths)))];
        // 0: no read fails.
        const int failingRead = random.bounded(3) == 0 ? int(random.bounded(1, 2 * symbols + 1)) : 0;

        int reads = 0;
        const auto reader = [&](const QString& text) {
            return [&reads, failingRead, text] { return ++reads == failingRead ? QStringLiteral("x") : text; };
        };
        bool failed = false;
        try {
            PaintedRedraw(resolved.Canvas(), table, reader(scale), reader(width));
        } catch (const EConvertError&) {
            failed = true;
        }
        QCOMPARE(failed, failingRead != 0);
        // Reads alternate, scale then width, one pair per symbol: a failing
        // read leaves the symbols before its pair drawn.
        const int drawn = failingRead == 0 ? table.ObjectCount : (failingRead - 1) / 2;
        PaintByTheRules(inOrder.Canvas(), table, drawn, std::max(scale.toInt(), 1), width.toInt());

        const QByteArray where = "tick " + QByteArray::number(tick) + ", " + QByteArray::number(symbols)
            + " symbols, scale " + scale.toLatin1() + ", width " + width.toLatin1() + ", failing read "
            + QByteArray::number(failingRead);
        QVERIFY2(resolved.Image() == inOrder.Image(), where.constData());
        QCOMPARE(int(resolved.Canvas().Pen.Width), int(inOrder.Canvas().Pen.Width));
        QCOMPARE(resolved.Canvas().PenPos(), inOrder.Canvas().PenPos());
    }
}

QTEST_MAIN(TestRedrawResolve)

#include "tst_redraw_resolve.moc"
