// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "TCanvas.h"
#include "tst_canvas_differential.h"

#include <QGuiApplication>
#include <QTest>

namespace {

constexpr TColor Palette[] = {clBlack, clRed, 0x00FF00, 0x123456, clWindowText};
// Thin, wide and huge pens, one of each parity, and a negative width that
// the pen ignores.
constexpr int Widths[] = {0, 1, 2, 3, 4, 7, 16, 61, 300, 1000, 5000, 2147483647, -4};
constexpr CanvasPoint Deltas[] = {{160, 0}, {0, -60}, {45, 29}, {-45, 31}, {50, 10}, {3, -2}};
const QString Texts[] = {QStringLiteral("VD"), QStringLiteral("1"), QStringLiteral("417"), QString()};

} // namespace

class TestResolve final : public QObject {
    Q_OBJECT
private slots:
    void resolvedRunsPaintWhatPaintingInOrderPaints_data();
    void resolvedRunsPaintWhatPaintingInOrderPaints();
};

void TestResolve::resolvedRunsPaintWhatPaintingInOrderPaints_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("scale");
    QTest::addColumn<quint32>("seed");
    // Small surfaces, where huge pens cover everything at once, and ones
    // wider or taller than the redraw's 1000-pixel clear, in logical
    // pixels, drawn at device scales 1 and 2 and at fractional ones.
    const QSize sizes[] = {{37, 23}, {9, 61}, {1, 1}, {130, 90}, {1100, 30}, {24, 1040}};
    for (const double scale : {1.0, 2.0, 1.25, 1.5}) {
        for (const QSize size : sizes) {
            for (const quint32 seed : RandomRun::Seeds(1, scale > 1.0 ? 3u : 8u)) {
                const QByteArray name = QByteArray::number(size.width()) + "x" + QByteArray::number(size.height())
                    + " scale " + QByteArray::number(scale) + " seed " + QByteArray::number(seed);
                QTest::newRow(name.constData()) << size << scale << seed;
            }
        }
    }
}

void TestResolve::resolvedRunsPaintWhatPaintingInOrderPaints()
{
    QFETCH(QSize, size);
    QFETCH(double, scale);
    QFETCH(quint32, seed);
    const DrawingChoices choices{Palette, Widths, Texts, Deltas};
    const PlaySteps play = [&](const RandomSteps& steps) {
        return DifferentialCanvases::Play(size, DeviceScale::ForPixelRatio(scale), choices, steps,
                                          Compared::PixelsAndPen);
    };
    // Some 45 runs of some 25 operations.
    const RandomSteps steps = RandomRun::Draw(seed, 1150, DifferentialCanvases::Kinds);
    if (const std::optional<QString> failure = RandomRun::Check(seed, steps, play, &DifferentialCanvases::Named))
        QFAIL(qPrintable(*failure));
}

QTEST_MAIN(TestResolve)

#include "tst_canvas_resolve.moc"
