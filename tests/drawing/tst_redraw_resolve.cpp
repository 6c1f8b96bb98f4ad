// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "Redraw.h"
#include "SysUtils.h"
#include "TBitmap.h"
#include "Thyristor.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>

namespace {

enum class Layout { Scattered, Stacked };

// The redraw's calls made one at a time, each painting at once: the picture
// that resolving the recorded redraw must give. A box read that fails ends
// the redraw before the symbol it was read for.
void PaintInOrder(TCanvas& canvas, const TObjectTable& table, const QString& scale, const QString& width,
                  int failingRead)
{
    canvas.Brush.Color = table.BackColor;
    canvas.Pen.Color = table.BackColor;
    canvas.Rectangle(0, 0, 1000, 1000);
    int reads = 0;
    for (int i = 1; i <= table.ObjectCount; ++i) {
        if (++reads == failingRead)
            return;
        const int s = std::max(StrToInt(scale), 1);
        if (++reads == failingRead)
            return;
        canvas.Pen.Width = StrToInt(width);
        canvas.Pen.Color = table.ObjectColor;
        DrawThyristor(canvas, table.PosX[i], table.PosY[i], s, i);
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
                                        + QByteArray::number(size.width()) + "x"
                                        + QByteArray::number(size.height()) + " seed "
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
    const QString widths[] = {QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("3"),
                              QStringLiteral("5"), QStringLiteral("-2"), QStringLiteral("300"),
                              QStringLiteral("1000"), QStringLiteral("2147483647")};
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
            return [&reads, failingRead, text] {
                return ++reads == failingRead ? QStringLiteral("x") : text;
            };
        };
        bool failed = false;
        try {
            Redraw(resolved.Canvas(), table, reader(scale), reader(width));
        } catch (const EConvertError&) {
            failed = true;
        }
        QCOMPARE(failed, failingRead != 0);
        PaintInOrder(inOrder.Canvas(), table, scale, width, failingRead);

        const QByteArray where = "tick " + QByteArray::number(tick) + ", " + QByteArray::number(symbols)
                                 + " symbols, scale " + scale.toLatin1() + ", width " + width.toLatin1()
                                 + ", failing read " + QByteArray::number(failingRead);
        QVERIFY2(resolved.Image() == inOrder.Image(), where.constData());
        QCOMPARE(int(resolved.Canvas().Pen.Width), int(inOrder.Canvas().Pen.Width));
        QCOMPARE(resolved.Canvas().PenPos(), inOrder.Canvas().PenPos());
    }
}

QTEST_MAIN(TestRedrawResolve)

#include "tst_redraw_resolve.moc"
