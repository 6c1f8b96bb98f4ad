// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "TCanvas.h"

#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTest>

#include <optional>

namespace {

// Few colours, so that covers of the colour already known come often.
constexpr TColor Palette[] = {clBlack, clRed, 0x00FF00};
// Widths from one pixel to far beyond any surface, and a negative one that
// the pen ignores.
constexpr int Widths[] = {0, 1, 2, 3, 8, 25, 60, 5000, 2147483647, -4};
const QString Texts[] = {QStringLiteral("VD"), QStringLiteral("17"), QString()};

// The same drawing on two surfaces: one canvas paints every primitive at
// once, the other defers its covers. Reads and writes from outside go to
// both.
class TwoCanvases final {
public:
    TwoCanvases(QSize size, quint32 seed)
        : immediateImage_(size, QImage::Format_RGB32)
        , deferredImage_(size, QImage::Format_RGB32)
        , immediate_(immediateImage_)
        , deferred_(deferredImage_)
        , random_(seed)
    {
        immediateImage_.fill(Qt::white);
        deferredImage_.fill(Qt::white);
        scope_.emplace(deferred_);
    }

    // Runs one random step; false when the pictures differ after it.
    bool Step()
    {
        const int kind = Pick(100);
        if (kind < 8) {
            const int width = Widths[Pick(std::size(Widths))];
            Both([&](TCanvas& canvas) { canvas.Pen.Width = width; });
        } else if (kind < 18) {
            const TColor colour = Palette[Pick(std::size(Palette))];
            Both([&](TCanvas& canvas) { canvas.Pen.Color = colour; });
        } else if (kind < 24) {
            const TColor colour = Palette[Pick(std::size(Palette))];
            Both([&](TCanvas& canvas) { canvas.Brush.Color = colour; });
        } else if (kind < 34) {
            const Coordinate x = RandomCoordinate(immediateImage_.width());
            const Coordinate y = RandomCoordinate(immediateImage_.height());
            Both([&](TCanvas& canvas) { canvas.MoveTo(x, y); });
        } else if (kind < 70) {
            const Coordinate x = RandomCoordinate(immediateImage_.width());
            const Coordinate y = RandomCoordinate(immediateImage_.height());
            Both([&](TCanvas& canvas) { canvas.LineTo(x, y); });
        } else if (kind < 80) {
            const Coordinate x1 = RandomCoordinate(immediateImage_.width());
            const Coordinate y1 = RandomCoordinate(immediateImage_.height());
            const Coordinate x2 = RandomCoordinate(immediateImage_.width());
            const Coordinate y2 = RandomCoordinate(immediateImage_.height());
            Both([&](TCanvas& canvas) { canvas.Rectangle(x1, y1, x2, y2); });
        } else if (kind < 90) {
            const Coordinate x = RandomCoordinate(immediateImage_.width());
            const Coordinate y = RandomCoordinate(immediateImage_.height());
            const QString& text = Texts[Pick(std::size(Texts))];
            Both([&](TCanvas& canvas) { canvas.TextOut(x, y, text); });
        } else if (kind < 95) {
            // Someone outside the canvas reads the surface and paints on it.
            if (immediateImage_.isNull())
                return Same();
            const int x = Pick(immediateImage_.width());
            const int y = Pick(immediateImage_.height());
            const QRgb colour = qRgb(Pick(256), Pick(256), Pick(256));
            immediate_.Surface().setPixel(x, y, colour);
            deferred_.Surface().setPixel(x, y, colour);
            return Same();
        } else {
            // A run of drawing ends, and perhaps another begins.
            scope_.reset();
            if (Pick(2) == 0)
                scope_.emplace(deferred_);
            return Same();
        }
        return true;
    }

    bool Finish()
    {
        scope_.reset();
        return Same();
    }

private:
    template <typename Action>
    void Both(Action action)
    {
        action(immediate_);
        action(deferred_);
    }

    bool Same() const { return immediate_.Surface() == deferred_.Surface(); }

    int Pick(std::size_t bound) { return int(random_.bounded(quint32(bound))); }

    // Mostly on the surface or just off it; now and then far away.
    Coordinate RandomCoordinate(int size)
    {
        if (Pick(20) == 0)
            return Pick(2) == 0 ? -(Coordinate(1) << 62) : Coordinate(1) << 62;
        return Coordinate(Pick(std::size_t(size) + 40)) - 20;
    }

    QImage immediateImage_;
    QImage deferredImage_;
    TCanvas immediate_;
    TCanvas deferred_;
    std::optional<TCanvas::DeferredCovers> scope_;
    QRandomGenerator random_;
};

enum class Primitive { ThinLineLeftwards, ThinLineUpwards, WideLine, Rectangle, Text };

void DrawPrimitive(TCanvas& canvas, Primitive primitive)
{
    switch (primitive) {
    case Primitive::ThinLineLeftwards:
        canvas.Pen.Width = 1;
        canvas.MoveTo(20, 5);
        canvas.LineTo(3, 7);
        break;
    case Primitive::ThinLineUpwards:
        canvas.Pen.Width = 1;
        canvas.MoveTo(9, 18);
        canvas.LineTo(8, 2);
        break;
    case Primitive::WideLine:
        canvas.Pen.Width = 7;
        canvas.MoveTo(4, 4);
        canvas.LineTo(22, 15);
        break;
    case Primitive::Rectangle:
        canvas.Pen.Width = 3;
        canvas.Rectangle(6, 3, 18, 16);
        break;
    case Primitive::Text:
        canvas.TextOut(2, 4, QStringLiteral("VD"));
        break;
    }
}

} // namespace

Q_DECLARE_METATYPE(Primitive)

class TestCovers final : public QObject {
    Q_OBJECT
private slots:
    void laterCoverHidesEverything_data();
    void laterCoverHidesEverything();
    void deferredCoversGiveTheSamePicture_data();
    void deferredCoversGiveTheSamePicture();
};

void TestCovers::laterCoverHidesEverything_data()
{
    QTest::addColumn<Primitive>("primitive");
    QTest::addColumn<TColor>("secondCover");
    const std::pair<const char*, Primitive> primitives[] = {
        {"thin line leftwards", Primitive::ThinLineLeftwards},
        {"thin line upwards", Primitive::ThinLineUpwards},
        {"wide line", Primitive::WideLine},
        {"rectangle", Primitive::Rectangle},
        {"text", Primitive::Text},
    };
    for (const auto& [name, primitive] : primitives) {
        QTest::newRow(QByteArray(QByteArray(name) + ", same cover again").constData()) << primitive << clBlack;
        QTest::newRow(QByteArray(QByteArray(name) + ", another cover").constData()) << primitive << TColor(0x00FF00);
    }
}

// A huge pen's line covers the surface; what is drawn between two such
// lines must vanish under the second, whatever the two colours.
void TestCovers::laterCoverHidesEverything()
{
    QFETCH(Primitive, primitive);
    QFETCH(TColor, secondCover);
    QImage image(25, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    TCanvas canvas(image);
    const auto cover = [&](TColor colour) {
        canvas.Pen.Width = 2147483647;
        canvas.Pen.Color = colour;
        canvas.MoveTo(12, 10);
        canvas.LineTo(13, 10);
    };
    {
        const TCanvas::DeferredCovers deferred(canvas);
        cover(clBlack);
        canvas.TextOut(15, 15, QStringLiteral("1"));
        cover(clBlack);
        canvas.Pen.Color = clRed;
        canvas.Brush.Color = clRed;
        canvas.Font.Color = clRed;
        DrawPrimitive(canvas, primitive);
        cover(secondCover);
    }
    QImage expected(image.size(), QImage::Format_RGB32);
    expected.fill(ColorToRGB(secondCover));
    QCOMPARE(image, expected);
}

void TestCovers::deferredCoversGiveTheSamePicture_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<quint32>("seed");
    const QSize sizes[] = {{37, 23}, {9, 61}, {1, 1}, {120, 90}};
    for (const QSize size : sizes) {
        for (quint32 seed = 1; seed <= 6; ++seed) {
            const QByteArray name = QByteArray::number(size.width()) + "x" + QByteArray::number(size.height())
                                    + " seed " + QByteArray::number(seed);
            QTest::newRow(name.constData()) << size << seed;
        }
    }
}

void TestCovers::deferredCoversGiveTheSamePicture()
{
    QFETCH(QSize, size);
    QFETCH(quint32, seed);
    TwoCanvases canvases(size, seed);
    constexpr int Steps = 1500;
    for (int step = 0; step < Steps; ++step) {
        if (!canvases.Step())
            QFAIL(qPrintable(QStringLiteral("pictures differ after step %1").arg(step)));
    }
    QVERIFY2(canvases.Finish(), "pictures differ after the last step");
}

QTEST_MAIN(TestCovers)

#include "tst_canvas_covers.moc"
