// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "DeviceScale.h"
#include "ProgramSession.h"
#include "XServer.h"

#include <QGuiApplication>
#include <QProcess>
#include <QScopeGuard>
#include <QSet>
#include <QTest>

#include <cstdio>

namespace {

// Holds the window at its design place even at a device pixel ratio of 2,
// where it is 2052 × 1490 device pixels from (296, 314).
constexpr QSize LargeScreen(2560, 1920);
constexpr int Ratio = 2;
constexpr QRgb Black = qRgb(0, 0, 0);
constexpr QRgb White = qRgb(255, 255, 255);

enum class RatioSource { Environment, XResources };

// Sets the X server's resource database, which toolkits read Xft.dpi from;
// an empty text removes it.
bool SetXResources(const QString& resources)
{
    QProcess xrdb;
    xrdb.start(QStringLiteral("xrdb"),
               {QStringLiteral("-nocpp"), resources.isEmpty() ? QStringLiteral("-remove") : QStringLiteral("-merge")});
    if (!xrdb.waitForStarted(SessionWaitLimit))
        return false;
    xrdb.write(resources.toUtf8());
    xrdb.closeWriteChannel();
    return xrdb.waitForFinished(SessionWaitLimit) && xrdb.exitStatus() == QProcess::NormalExit && xrdb.exitCode() == 0;
}

// The device pixels of a logical pixel of the picture, on the screen.
QRect Block(QPoint origin, QPoint logical)
{
    return QRect(origin + logical * Ratio, QSize(Ratio, Ratio));
}

bool BlockIs(const QImage& screen, QPoint origin, QPoint logical, QRgb colour)
{
    const QRect block = Block(origin, logical);
    for (int y = block.top(); y <= block.bottom(); ++y)
        for (int x = block.left(); x <= block.right(); ++x)
            if (!screen.valid(x, y) || screen.pixel(x, y) != colour)
                return false;
    return true;
}

// Logical pixels of the area whose device pixels are not all one colour.
// A picture drawn at one device pixel per logical pixel and enlarged has
// none.
int MixedBlocks(const QImage& screen, QPoint origin, const QRect& logicalArea)
{
    int mixed = 0;
    for (int y = logicalArea.top(); y <= logicalArea.bottom(); ++y) {
        for (int x = logicalArea.left(); x <= logicalArea.right(); ++x) {
            const QRect block = Block(origin, QPoint(x, y));
            QSet<QRgb> colours;
            for (int row = block.top(); row <= block.bottom(); ++row)
                for (int column = block.left(); column <= block.right(); ++column)
                    colours.insert(screen.pixel(column, row));
            mixed += colours.size() > 1 ? 1 : 0;
        }
    }
    return mixed;
}

// The symbol of a 1-pixel pen at scale 1, each point a whole block: the
// lead twice, the triangle's back edge and the bar.
bool SymbolInLogicalPixels(const QImage& screen, QPoint origin, QPoint anchor)
{
    for (const QPoint offset : {QPoint(30, -1), QPoint(170, -1), QPoint(60, 10), QPoint(105, 20)}) {
        if (!BlockIs(screen, origin, anchor + offset, Black))
            return false;
    }
    return true;
}

// The screen's pixels in the device block of each logical pixel of the
// area, at a fractional scale, that are not all one colour. A picture drawn
// in logical pixels and enlarged has none.
int MixedFractionalBlocks(const QImage& screen, QPoint origin, DeviceScale scale, const QRect& logicalArea)
{
    int mixed = 0;
    for (int y = logicalArea.top(); y <= logicalArea.bottom(); ++y) {
        for (int x = logicalArea.left(); x <= logicalArea.right(); ++x) {
            QSet<QRgb> colours;
            for (auto row = scale.FirstDevicePixel(y); row <= scale.LastDevicePixel(y); ++row)
                for (auto column = scale.FirstDevicePixel(x); column <= scale.LastDevicePixel(x); ++column)
                    colours.insert(screen.pixel(origin + QPoint(int(column), int(row))));
            mixed += colours.size() > 1 ? 1 : 0;
        }
    }
    return mixed;
}

} // namespace

Q_DECLARE_METATYPE(RatioSource)

class TestHighDensity final : public QObject {
    Q_OBJECT
private slots:
    void pictureAtDevicePixels_data();
    void pictureAtDevicePixels();
    void dragInLogicalPixels();
    void fractionalRatioIsCrisp_data();
    void fractionalRatioIsCrisp();
};

void TestHighDensity::pictureAtDevicePixels_data()
{
    QTest::addColumn<RatioSource>("source");
    QTest::addColumn<QString>("setting");
    QTest::newRow("QT_SCALE_FACTOR=2") << RatioSource::Environment << QStringLiteral("QT_SCALE_FACTOR");
    QTest::newRow("QT_SCREEN_SCALE_FACTORS=2") << RatioSource::Environment << QStringLiteral("QT_SCREEN_SCALE_FACTORS");
    QTest::newRow("Xft.dpi 192") << RatioSource::XResources << QStringLiteral("Xft.dpi:\t192\n");
}

void TestHighDensity::pictureAtDevicePixels()
{
    QFETCH(RatioSource, source);
    QFETCH(QString, setting);

    ProgramSession session;
    if (source == RatioSource::XResources)
        QVERIFY(SetXResources(setting));
    else
        session.SetEnvironment(setting, QString::number(Ratio));
    const auto restore = qScopeGuard([&] {
        if (source == RatioSource::XResources)
            SetXResources(QString());
    });
    QVERIFY2(session.Start(), qPrintable(session.Error()));
    const QPoint origin = session.SurfaceOrigin();
    const auto symbolShown = [&](const QImage& screen) { return SymbolInLogicalPixels(screen, origin, {100, 100}); };
    QVERIFY(session.WaitForScreen(symbolShown));
    const QImage screen = session.Screen();

    // The lead is one logical pixel thick: two device rows.
    for (const int x : {125, 150, 250}) {
        QVERIFY2(BlockIs(screen, origin, {x, 99}, Black), qPrintable(QString::number(x)));
        QVERIFY2(BlockIs(screen, origin, {x, 98}, White), qPrintable(QString::number(x)));
        QVERIFY2(BlockIs(screen, origin, {x, 100}, White), qPrintable(QString::number(x)));
    }
    // Drawn at device resolution: the glyphs of "VD" and "1" and the
    // triangle's slanted side split logical pixels.
    const QRect designation(130, 70, 27, 13);
    const QRect upperSide(165, 74, 35, 20);
    QVERIFY2(MixedBlocks(screen, origin, designation) > 20,
             qPrintable(QString::number(MixedBlocks(screen, origin, designation))));
    QVERIFY2(MixedBlocks(screen, origin, upperSide) > 10,
             qPrintable(QString::number(MixedBlocks(screen, origin, upperSide))));
}

void TestHighDensity::dragInLogicalPixels()
{
    ProgramSession session;
    session.SetEnvironment(QStringLiteral("QT_SCALE_FACTOR"), QString::number(Ratio));
    QVERIFY2(session.Start(), qPrintable(session.Error()));
    const QPoint origin = session.SurfaceOrigin();
    const auto symbolShown = [&](const QImage& screen) { return SymbolInLogicalPixels(screen, origin, {100, 100}); };
    QVERIFY(session.WaitForScreen(symbolShown));

    // The anchor follows the mouse, in the picture's logical pixels.
    QVERIFY(session.DragWithLeftButton(origin + QPoint(150, 110) * Ratio, origin + QPoint(250, 350) * Ratio));
    QVERIFY(session.WaitForScreen([&](const QImage& screen) {
        return SymbolInLogicalPixels(screen, origin, {250, 350}) && !SymbolInLogicalPixels(screen, origin, {100, 100});
    }));
}

void TestHighDensity::fractionalRatioIsCrisp_data()
{
    QTest::addColumn<QString>("factor");
    QTest::newRow("QT_SCALE_FACTOR=1.25") << QStringLiteral("1.25");
    QTest::newRow("QT_SCALE_FACTOR=1.5") << QStringLiteral("1.5");
    QTest::newRow("QT_SCALE_FACTOR=1.75") << QStringLiteral("1.75");
}

// At a fractional ratio the picture is drawn at the screen's own pixels:
// only the symbol's black and the background's white, never a blend; a
// line covers exactly the device pixels of its logical pixels, and text
// splits them.
void TestHighDensity::fractionalRatioIsCrisp()
{
    QFETCH(QString, factor);

    ProgramSession session;
    session.SetEnvironment(QStringLiteral("QT_SCALE_FACTOR"), factor);
    QVERIFY2(session.Start(), qPrintable(session.Error()));
    const DeviceScale scale = DeviceScale::ForPixelRatio(factor.toDouble());
    const QPoint origin = session.SurfaceOrigin();
    const auto device = [&](QPoint logical) {
        return origin + QPoint(int(scale.FirstDevicePixel(logical.x())), int(scale.FirstDevicePixel(logical.y())));
    };
    // The bar, logical column 205, as wide as its block.
    QVERIFY(session.WaitForScreen([&](const QImage& screen) {
        return screen.pixel(device({205, 115})) == Black && screen.pixel(device({206, 115})) == White;
    }));
    const QImage screen = session.Screen();

    // The symbol, its designation included, with a margin of background.
    const QRect symbol(QPoint(90, 60), QPoint(320, 140));
    const QRect deviceSymbol(device(symbol.topLeft()), device(symbol.bottomRight() + QPoint(1, 1)) - QPoint(1, 1));
    int black = 0;
    for (int y = deviceSymbol.top(); y <= deviceSymbol.bottom(); ++y) {
        for (int x = deviceSymbol.left(); x <= deviceSymbol.right(); ++x) {
            const QRgb pixel = screen.pixel(x, y);
            QVERIFY2(
                pixel == Black || pixel == White,
                qPrintable(QStringLiteral("device pixel %1,%2 of the screen is %3").arg(x).arg(y).arg(pixel, 0, 16)));
            black += pixel == Black ? 1 : 0;
        }
    }
    QVERIFY(black > 0);

    // The lead, logical row 99, and the back edge, logical column 160:
    // exactly their blocks, 1 or 2 device pixels across as they fall.
    const auto blockIs = [&](QPoint logical, QRgb colour) {
        for (auto y = scale.FirstDevicePixel(logical.y()); y <= scale.LastDevicePixel(logical.y()); ++y)
            for (auto x = scale.FirstDevicePixel(logical.x()); x <= scale.LastDevicePixel(logical.x()); ++x)
                if (screen.pixel(origin + QPoint(int(x), int(y))) != colour)
                    return false;
        return true;
    };
    for (const int x : {125, 150, 250}) {
        QVERIFY2(blockIs({x, 99}, Black), qPrintable(QString::number(x)));
        QVERIFY2(blockIs({x, 98}, White), qPrintable(QString::number(x)));
        QVERIFY2(blockIs({x, 100}, White), qPrintable(QString::number(x)));
    }
    for (const int y : {85, 100, 115}) {
        QVERIFY2(blockIs({160, y}, Black), qPrintable(QString::number(y)));
        QVERIFY2(blockIs({159, y}, White), qPrintable(QString::number(y)));
        QVERIFY2(blockIs({161, y}, White), qPrintable(QString::number(y)));
    }
    // The glyphs of "VD 1" are drawn at device size, finer than the blocks.
    const QRect designation(130, 70, 27, 13);
    QVERIFY2(MixedFractionalBlocks(screen, origin, scale, designation) > 10,
             qPrintable(QString::number(MixedFractionalBlocks(screen, origin, scale, designation))));

    // Dragged away, the symbol leaves not a device pixel behind: what is
    // repainted covers every block the drag changed.
    const auto blacks = [&](const QImage& image, const QRect& area) {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += image.pixel(x, y) == Black ? 1 : 0;
        return count;
    };
    QVERIFY(session.DragWithLeftButton(device({150, 110}), device({250, 350})));
    const QRect moved = deviceSymbol.translated(device({250, 350}) - device({100, 100}));
    int left = -1;
    QVERIFY2(session.WaitForScreen([&](const QImage& after) {
        left = blacks(after, deviceSymbol);
        return left == 0 && blacks(after, moved) > 0;
    }),
             qPrintable(QStringLiteral("%1 black pixels left behind").arg(left)));
}

THYRISTOR_END_TO_END_TEST_MAIN_ON_SCREEN(TestHighDensity, LargeScreen)

#include "tst_hidpi_e2e.moc"
