// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "TCanvas.h"
#include "tst_canvas_differential.h"

#include <QGuiApplication>
#include <QTest>

namespace {

// Few colours, so that covers of the colour already known come often.
constexpr TColor Palette[] = {clBlack, clRed, 0x00FF00};
// Widths from one pixel to far beyond any surface, and a negative one that
// the pen ignores.
constexpr int Widths[] = {0, 1, 2, 3, 8, 25, 60, 5000, 2147483647, -4};
const QString Texts[] = {QStringLiteral("VD"), QStringLiteral("17"), QString()};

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
    case Primitive::Text: canvas.TextOut(2, 4, QStringLiteral("VD")); break;
    }
}

} // namespace

Q_DECLARE_METATYPE(Primitive)

class TestCovers final : public QObject {
    Q_OBJECT
private slots:
    void laterCoverHidesEverything_data();
    void laterCoverHidesEverything();
    void recordedCoversGiveTheSamePicture_data();
    void recordedCoversGiveTheSamePicture();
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
    QImage white(25, 20, QImage::Format_RGB32);
    white.fill(Qt::white);
    TCanvas canvas(std::move(white));
    const QImage& image = canvas.Surface();
    const auto cover = [&](TColor colour) {
        canvas.Pen.Width = 2147483647;
        canvas.Pen.Color = colour;
        canvas.MoveTo(12, 10);
        canvas.LineTo(13, 10);
    };
    cover(clBlack);
    canvas.TextOut(15, 15, QStringLiteral("1"));
    cover(clBlack);
    canvas.Pen.Color = clRed;
    canvas.Brush.Color = clRed;
    canvas.Font.Color = clRed;
    DrawPrimitive(canvas, primitive);
    cover(secondCover);
    canvas.Paint();
    QImage expected(image.size(), QImage::Format_RGB32);
    expected.fill(ColorToRGB(secondCover));
    QCOMPARE(image, expected);
}

void TestCovers::recordedCoversGiveTheSamePicture_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<quint32>("seed");
    const QSize sizes[] = {{37, 23}, {9, 61}, {1, 1}, {120, 90}};
    for (const QSize size : sizes) {
        for (const quint32 seed : RandomRun::Seeds(1, 6)) {
            const QByteArray name = QByteArray::number(size.width()) + "x" + QByteArray::number(size.height())
                + " seed " + QByteArray::number(seed);
            QTest::newRow(name.constData()) << size << seed;
        }
    }
}

// Huge pens among few colours: the recorded runs are resolved from the
// last primitive to the first, and covers hide most of them.
void TestCovers::recordedCoversGiveTheSamePicture()
{
    QFETCH(QSize, size);
    QFETCH(quint32, seed);
    const DrawingChoices choices{Palette, Widths, Texts, {}};
    const PlaySteps play = [&](const RandomSteps& steps) {
        return DifferentialCanvases::Play(size, DeviceScale(), choices, steps, Compared::Pixels);
    };
    // Some 60 runs of some 25 operations.
    const RandomSteps steps = RandomRun::Draw(seed, 1500, DifferentialCanvases::Kinds);
    if (const std::optional<QString> failure = RandomRun::Check(seed, steps, play, &DifferentialCanvases::Named))
        QFAIL(qPrintable(*failure));
}

QTEST_MAIN(TestCovers)

#include "tst_canvas_covers.moc"
