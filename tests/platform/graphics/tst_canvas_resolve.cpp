// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "TCanvas.h"

#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTest>

#include <optional>
#include <stdexcept>

namespace {

constexpr TColor Palette[] = {clBlack, clRed, 0x00FF00, 0x123456, clWindowText};
// Thin, wide and huge pens, one of each parity, and a negative width that
// the pen ignores.
constexpr int Widths[] = {0, 1, 2, 3, 4, 7, 16, 61, 300, 1000, 5000, 2147483647, -4};
constexpr CanvasPoint Deltas[] = {{160, 0}, {0, -60}, {45, 29}, {-45, 31}, {50, 10}, {3, -2}};
const QString Texts[] = {QStringLiteral("VD"), QStringLiteral("1"), QStringLiteral("417"), QString()};

// Thrown from inside a run of deferred drawing, the way a failed box
// conversion leaves a redraw.
struct CutShort final : std::runtime_error {
    CutShort()
        : std::runtime_error("cut short")
    {
    }
};

// One surface painted in painter's order, one primitive at a time, and one
// through deferred runs that are resolved from the last primitive to the
// first. Every call goes to both.
class Differential final {
public:
    // The size is in logical pixels.
    Differential(QSize size, DeviceScale scale, quint32 seed)
        : size_(size)
        , inOrderImage_(size * scale.Factor(), QImage::Format_RGB32)
        , resolvedImage_(size * scale.Factor(), QImage::Format_RGB32)
        , inOrder_(inOrderImage_, scale)
        , resolved_(resolvedImage_, scale)
        , random_(seed)
    {
        // Older pixels that nothing may paint over must survive.
        for (int y = 0; y < inOrderImage_.height(); ++y)
            for (int x = 0; x < inOrderImage_.width(); ++x)
                inOrderImage_.setPixel(x, y, qRgb((x * 7) & 255, (y * 5) & 255, (x ^ y) & 255));
        resolvedImage_ = inOrderImage_.copy();
    }

    // One deferred run of a random number of primitives; some end early.
    void Run()
    {
        const int length = Pick(60) + 1;
        const bool cutShort = Pick(4) == 0;
        const int cutAt = Pick(std::size_t(length));
        try {
            const TCanvas::DeferredCovers deferred(resolved_);
            for (int step = 0; step < length; ++step) {
                if (cutShort && step == cutAt)
                    throw CutShort();
                Step();
            }
        } catch (const CutShort&) {
            // Whatever was drawn before the failure must be on the surface.
        }
    }

    bool Same() const { return inOrder_.Surface() == resolved_.Surface(); }
    bool SameState() const
    {
        return inOrder_.PenPos() == resolved_.PenPos() && int(inOrder_.Pen.Width) == int(resolved_.Pen.Width);
    }
    QString FirstDifference() const
    {
        const QImage& expected = inOrder_.Surface();
        const QImage& actual = resolved_.Surface();
        for (int y = 0; y < expected.height(); ++y)
            for (int x = 0; x < expected.width(); ++x)
                if (expected.pixel(x, y) != actual.pixel(x, y))
                    return QStringLiteral("pixel (%1, %2): %3 in order, %4 resolved")
                        .arg(x)
                        .arg(y)
                        .arg(expected.pixel(x, y), 8, 16)
                        .arg(actual.pixel(x, y), 8, 16);
        return QStringLiteral("pen position or width");
    }

private:
    void Step()
    {
        const int kind = Pick(100);
        if (kind < 8) {
            const int width = Widths[Pick(std::size(Widths))];
            Both([&](TCanvas& canvas) { canvas.Pen.Width = width; });
        } else if (kind < 16) {
            const TColor colour = Palette[Pick(std::size(Palette))];
            Both([&](TCanvas& canvas) { canvas.Pen.Color = colour; });
        } else if (kind < 21) {
            const TColor colour = Palette[Pick(std::size(Palette))];
            Both([&](TCanvas& canvas) { canvas.Brush.Color = colour; });
        } else if (kind < 24) {
            const TColor colour = Palette[Pick(std::size(Palette))];
            Both([&](TCanvas& canvas) { canvas.Font.Color = colour; });
        } else if (kind < 34) {
            const Coordinate x = RandomX();
            const Coordinate y = RandomY();
            Both([&](TCanvas& canvas) { canvas.MoveTo(x, y); });
        } else if (kind < 58) {
            const Coordinate x = RandomX();
            const Coordinate y = RandomY();
            Both([&](TCanvas& canvas) { canvas.LineTo(x, y); });
        } else if (kind < 70) {
            // A shape that the symbols draw again and again, somewhere else.
            const CanvasPoint delta = Deltas[Pick(std::size(Deltas))];
            const Coordinate x = RandomX();
            const Coordinate y = RandomY();
            Both([&](TCanvas& canvas) {
                canvas.MoveTo(x, y);
                canvas.LineTo(x + delta.X, y + delta.Y);
            });
        } else if (kind < 80) {
            const Coordinate x1 = RandomX();
            const Coordinate y1 = RandomY();
            const Coordinate x2 = RandomX();
            const Coordinate y2 = RandomY();
            Both([&](TCanvas& canvas) { canvas.Rectangle(x1, y1, x2, y2); });
        } else if (kind < 83) {
            // The redraw's clear, which does not reach past 1000 pixels.
            Both([&](TCanvas& canvas) { canvas.Rectangle(0, 0, 1000, 1000); });
        } else if (kind < 97) {
            const Coordinate x = RandomX();
            const Coordinate y = RandomY();
            const QString& text = Texts[Pick(std::size(Texts))];
            Both([&](TCanvas& canvas) { canvas.TextOut(x, y, text); });
        } else {
            // Someone reads and paints the surface in the middle of a run.
            const int x = Pick(std::size_t(inOrderImage_.width()));
            const int y = Pick(std::size_t(inOrderImage_.height()));
            inOrder_.Surface().setPixel(x, y, qRgb(1, 2, 3));
            resolved_.Surface().setPixel(x, y, qRgb(1, 2, 3));
        }
    }

    template <typename Action>
    void Both(Action action)
    {
        action(inOrder_);
        action(resolved_);
    }

    int Pick(std::size_t bound) { return int(random_.bounded(quint32(bound))); }

    // Mostly on the surface or just off it, often where a stack of symbols
    // would put the same primitive again, now and then past the clamp.
    Coordinate RandomCoordinate(int size)
    {
        const int choice = Pick(40);
        if (choice == 0)
            return Pick(2) == 0 ? -(Coordinate(1) << 62) : Coordinate(1) << 62;
        if (choice < 10)
            return Coordinate(Pick(4)) * size / 3;
        return Coordinate(Pick(std::size_t(size) + 60)) - 30;
    }
    Coordinate RandomX() { return RandomCoordinate(size_.width()); }
    Coordinate RandomY() { return RandomCoordinate(size_.height()); }

    QSize size_;
    QImage inOrderImage_;
    QImage resolvedImage_;
    TCanvas inOrder_;
    TCanvas resolved_;
    QRandomGenerator random_;
};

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
    QTest::addColumn<int>("scale");
    QTest::addColumn<quint32>("seed");
    // Small surfaces, where huge pens cover everything at once, and ones
    // wider or taller than the redraw's 1000-pixel clear, in logical
    // pixels, drawn at device scales 1 and 2.
    const QSize sizes[] = {{37, 23}, {9, 61}, {1, 1}, {130, 90}, {1100, 30}, {24, 1040}};
    for (const int scale : {1, 2}) {
        for (const QSize size : sizes) {
            for (quint32 seed = 1; seed <= (scale == 1 ? 8u : 3u); ++seed) {
                const QByteArray name = QByteArray::number(size.width()) + "x"
                                        + QByteArray::number(size.height()) + " scale "
                                        + QByteArray::number(scale) + " seed " + QByteArray::number(seed);
                QTest::newRow(name.constData()) << size << scale << seed;
            }
        }
    }
}

void TestResolve::resolvedRunsPaintWhatPaintingInOrderPaints()
{
    QFETCH(QSize, size);
    QFETCH(int, scale);
    QFETCH(quint32, seed);
    Differential differential(size, DeviceScale(scale), seed);
    constexpr int Runs = 40;
    for (int run = 0; run < Runs; ++run) {
        differential.Run();
        if (!differential.Same() || !differential.SameState())
            QFAIL(qPrintable(QStringLiteral("after run %1: %2").arg(run).arg(differential.FirstDifference())));
    }
}

QTEST_MAIN(TestResolve)

#include "tst_canvas_resolve.moc"
