// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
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
    return xrdb.waitForFinished(SessionWaitLimit) && xrdb.exitStatus() == QProcess::NormalExit
        && xrdb.exitCode() == 0;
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

// How dark a line is, summed across it from `from` over `count` device
// pixels in the direction `step`: about the line's thickness in device
// pixels, however its edges are shaded.
double Darkness(const QImage& screen, QPoint from, QPoint step, int count)
{
    double darkness = 0;
    for (int index = 0; index < count; ++index) {
        const QPoint at = from + step * index;
        darkness += (255 - qGray(screen.pixel(at))) / 255.0;
    }
    return darkness;
}

} // namespace

Q_DECLARE_METATYPE(RatioSource)

class TestHighDensity final : public QObject {
    Q_OBJECT
private slots:
    void pictureAtDevicePixels_data();
    void pictureAtDevicePixels();
    void dragInLogicalPixels();
    void fractionalRatioKeepsLinesEven();
};

void TestHighDensity::pictureAtDevicePixels_data()
{
    QTest::addColumn<RatioSource>("source");
    QTest::addColumn<QString>("setting");
    QTest::newRow("QT_SCALE_FACTOR=2") << RatioSource::Environment << QStringLiteral("QT_SCALE_FACTOR");
    QTest::newRow("QT_SCREEN_SCALE_FACTORS=2")
        << RatioSource::Environment << QStringLiteral("QT_SCREEN_SCALE_FACTORS");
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
    QVERIFY(session.WaitForScreen(
        [&](const QImage& screen) { return SymbolInLogicalPixels(screen, origin, {100, 100}); }));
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
    QVERIFY(session.WaitForScreen(
        [&](const QImage& screen) { return SymbolInLogicalPixels(screen, origin, {100, 100}); }));

    // The anchor follows the mouse, in the picture's logical pixels.
    QVERIFY(session.DragWithLeftButton(origin + QPoint(150, 110) * Ratio, origin + QPoint(250, 350) * Ratio));
    QVERIFY(session.WaitForScreen([&](const QImage& screen) {
        return SymbolInLogicalPixels(screen, origin, {250, 350})
            && !SymbolInLogicalPixels(screen, origin, {100, 100});
    }));
}

// At 1.5 every line is as thick as every other, wherever it falls between
// device pixels: the back edge at x = 160 starts on a device pixel, the bar
// at x = 205 in the middle of one.
void TestHighDensity::fractionalRatioKeepsLinesEven()
{
    ProgramSession session;
    session.SetEnvironment(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("1.5"));
    QVERIFY2(session.Start(), qPrintable(session.Error()));
    const QPoint origin = session.SurfaceOrigin();
    const auto device = [&](QPoint logical) { return origin + QPoint(logical.x() * 3 / 2, logical.y() * 3 / 2); };
    // Eight device pixels either side of where each line should be.
    constexpr int Reach = 8;
    const auto across = [&](const QImage& screen, QPoint logical, QPoint step) {
        return Darkness(screen, device(logical) - step * Reach, step, 2 * Reach + 1);
    };
    QVERIFY(session.WaitForScreen(
        [&](const QImage& screen) { return across(screen, {160, 115}, {1, 0}) > 0.5; }));
    const QImage screen = session.Screen();

    const double backEdge = across(screen, {160, 115}, {1, 0});
    const double bar = across(screen, {205, 115}, {1, 0});
    const double lead = across(screen, {130, 99}, {0, 1});
    const QString figures = QStringLiteral("back edge %1, bar %2, lead %3").arg(backEdge).arg(bar).arg(lead);
    for (const double thickness : {backEdge, bar, lead})
        QVERIFY2(thickness > 1.25 && thickness < 1.75, qPrintable(figures));
}

THYRISTOR_END_TO_END_TEST_MAIN_ON_SCREEN(TestHighDensity, LargeScreen)

#include "tst_hidpi_e2e.moc"
