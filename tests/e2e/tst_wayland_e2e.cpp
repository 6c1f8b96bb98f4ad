// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "ContextSwitches.h"
#include "ProgramSession.h"
#include "Weston.h"

#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTest>

#include <optional>

// The real program as a Wayland client of weston's headless backend. Each
// function runs as a CTest test of its own with a compositor of its own.
// Nothing here can type or click: the backend has no input devices.

namespace {

constexpr QRgb Black = qRgb(0, 0, 0);
constexpr QRgb White = qRgb(255, 255, 255);

// Where the picture surface starts on the screen, in device pixels: the
// first row with a long run of white, at the start of the run. At start the
// surface is white above and left of the symbol, and nothing else on the
// black desktop is white that far.
std::optional<QPoint> SurfaceOrigin(const QImage& screen, int scale)
{
    const int run = 300 * scale;
    for (int y = 0; y < screen.height(); ++y) {
        int start = -1;
        for (int x = 0; x < screen.width(); ++x) {
            if (screen.pixel(x, y) != White) {
                start = -1;
                continue;
            }
            if (start < 0)
                start = x;
            if (x - start + 1 == run)
                return QPoint(start, y);
        }
    }
    return std::nullopt;
}

// The device pixels of a logical pixel of the picture.
QRect Block(QPoint origin, QPoint logical, int scale)
{
    return QRect(origin + logical * scale, QSize(scale, scale));
}

bool BlockIs(const QImage& screen, const QRect& block, QRgb colour)
{
    for (int y = block.top(); y <= block.bottom(); ++y)
        for (int x = block.left(); x <= block.right(); ++x)
            if (!screen.valid(x, y) || screen.pixel(x, y) != colour)
                return false;
    return true;
}

// The symbol of a 1-pixel pen at scale 1 at (100, 100): the lead twice, the
// triangle's back edge and the bar, each point a whole block.
bool FirstSymbol(const QImage& screen, QPoint origin, int scale)
{
    for (const QPoint point : {QPoint(130, 99), QPoint(270, 99), QPoint(160, 110), QPoint(205, 120)}) {
        if (!BlockIs(screen, Block(origin, point, scale), Black))
            return false;
    }
    return true;
}

struct Shades {
    int Black = 0;
    int White = 0;
    int Other = 0;
    // Logical pixels whose device pixels are not all one colour: a picture
    // drawn at one device pixel per logical pixel and enlarged has none.
    int SplitBlocks = 0;
};

Shades ShadesIn(const QImage& screen, QPoint origin, const QRect& logical, int scale)
{
    Shades shades;
    for (int y = logical.top(); y <= logical.bottom(); ++y) {
        for (int x = logical.left(); x <= logical.right(); ++x) {
            const QRect block = Block(origin, QPoint(x, y), scale);
            const QRgb first = screen.pixel(block.topLeft());
            bool split = false;
            for (int row = block.top(); row <= block.bottom(); ++row) {
                for (int column = block.left(); column <= block.right(); ++column) {
                    const QRgb pixel = screen.pixel(column, row);
                    shades.Black += pixel == Black ? 1 : 0;
                    shades.White += pixel == White ? 1 : 0;
                    shades.Other += pixel != Black && pixel != White ? 1 : 0;
                    split = split || pixel != first;
                }
            }
            shades.SplitBlocks += split ? 1 : 0;
        }
    }
    return shades;
}

// The last window geometry that the program set, from its own Wayland
// traffic (WAYLAND_DEBUG): the window's outer size, decorations included.
// libwayland 1.23 names an object "interface#id" and may put the queue's
// name before the arrow; earlier releases wrote "interface@id".
std::optional<QSize> LastWindowGeometry(const QByteArray& traffic)
{
    static const QRegularExpression request(
        QStringLiteral(R"(-> xdg_surface[@#]\d+\.set_window_geometry\(-?\d+, -?\d+, (\d+), (\d+)\))"));
    std::optional<QSize> size;
    for (const QRegularExpressionMatch& match : request.globalMatch(QString::fromUtf8(traffic)))
        size = QSize(match.captured(1).toInt(), match.captured(2).toInt());
    return size;
}

QByteArray FileContents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The program on the compositor, with its first picture on the screen.
bool StartOn(Weston& weston, ProgramSession& program, int scale, QPoint* origin)
{
    weston.PrepareClient(program.Environment());
    if (!program.Launch())
        return false;
    return weston.WaitForScreen([&](const QImage& screen) {
        const std::optional<QPoint> found = SurfaceOrigin(screen, scale);
        if (found)
            *origin = *found;
        return found && FirstSymbol(screen, *found, scale);
    });
}

enum class Decorations { Qt, None };

} // namespace

Q_DECLARE_METATYPE(Decorations)

class TestWaylandEndToEnd final : public QObject {
    Q_OBJECT
private slots:
    void windowGeometryIsReadInEitherTrafficFormat_data();
    void windowGeometryIsReadInEitherTrafficFormat();
    void firstPicture_data();
    void firstPicture();
    void windowFitsTheOutput_data();
    void windowFitsTheOutput();
    void idleProgramIsNotWoken();
};

void TestWaylandEndToEnd::windowGeometryIsReadInEitherTrafficFormat_data()
{
    QTest::addColumn<QByteArray>("traffic");
    QTest::addColumn<QSize>("geometry");
    QTest::newRow("libwayland 1.21") << QByteArray(
        "[1234.567]  -> xdg_surface@14.set_window_geometry(0, 0, 1024, 600)\n")
                                     << QSize(1024, 600);
    QTest::newRow("libwayland 1.23, queue named")
        << QByteArray("[1234.567] {Default Queue}  -> xdg_surface#14.set_window_geometry(-8, -30, 1026, 745)\n")
        << QSize(1026, 745);
    QTest::newRow("the last request wins, an event is no request")
        << QByteArray("[1.0]  -> xdg_surface@14.set_window_geometry(0, 0, 800, 600)\n"
                      "[2.0] xdg_surface@14.configure(7)\n"
                      "[3.0]  -> xdg_surface@14.set_window_geometry(0, 0, 1024, 600)\n"
                      "[4.0]  -> xdg_toplevel@15.set_min_size(300, 200)\n")
        << QSize(1024, 600);
    QTest::newRow("none set") << QByteArray("[1.0]  -> wl_surface@3.commit()\n") << QSize();
}

void TestWaylandEndToEnd::windowGeometryIsReadInEitherTrafficFormat()
{
    QFETCH(QByteArray, traffic);
    QFETCH(QSize, geometry);
    QCOMPARE(LastWindowGeometry(traffic).value_or(QSize()), geometry);
}

void TestWaylandEndToEnd::firstPicture_data()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("scale 1") << 1;
    QTest::newRow("scale 2") << 2;
}

void TestWaylandEndToEnd::firstPicture()
{
    QFETCH(int, scale);
    Weston weston;
    QVERIFY2(weston.Start(QSize(1280, 1024), scale), qPrintable(weston.Error()));
    ProgramSession program;
    QPoint origin;
    QVERIFY2(StartOn(weston, program, scale, &origin), qPrintable(program.Error()));
    const QImage screen = weston.Screen();

    // The lead is one logical pixel thick: as many device rows as the scale.
    for (const int x : {125, 150, 250}) {
        const QString where = QStringLiteral("x %1").arg(x);
        QVERIFY2(BlockIs(screen, Block(origin, {x, 99}, scale), Black), qPrintable(where));
        QVERIFY2(BlockIs(screen, Block(origin, {x, 98}, scale), White), qPrintable(where));
        QVERIFY2(BlockIs(screen, Block(origin, {x, 100}, scale), White), qPrintable(where));
    }
    // The designation is crisp: black on white with nothing in between, and
    // at scale 2 drawn at device resolution rather than enlarged.
    const Shades designation = ShadesIn(screen, origin, QRect(130, 70, 27, 13), scale);
    const QString figures = QStringLiteral("black %1, white %2, other %3, split blocks %4")
                                .arg(designation.Black)
                                .arg(designation.White)
                                .arg(designation.Other)
                                .arg(designation.SplitBlocks);
    QVERIFY2(designation.Black > 20 * scale * scale, qPrintable(figures));
    QVERIFY2(designation.Other == 0, qPrintable(figures));
    if (scale > 1)
        QVERIFY2(designation.SplitBlocks > 20, qPrintable(figures));
}

void TestWaylandEndToEnd::windowFitsTheOutput_data()
{
    QTest::addColumn<QSize>("output");
    QTest::addColumn<int>("scale");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<Decorations>("decorations");
    QTest::newRow("1024 × 600: smaller both ways") << QSize(1024, 600) << 1 << QSize(1024, 600) << Decorations::Qt;
    QTest::newRow("1024 × 600 at scale 2") << QSize(1024, 600) << 2 << QSize(1024, 600) << Decorations::Qt;
    // As where the compositor draws them: Qt knows of no frame.
    QTest::newRow("1024 × 600 without Qt's decorations")
        << QSize(1024, 600) << 1 << QSize(1024, 600) << Decorations::None;
    QTest::newRow("1280 × 1024: the layout's size") << QSize(1280, 1024) << 1 << QSize(1026, 745) << Decorations::Qt;
}

void TestWaylandEndToEnd::windowFitsTheOutput()
{
    QFETCH(QSize, output);
    QFETCH(int, scale);
    QFETCH(QSize, window);
    QFETCH(Decorations, decorations);
    Weston weston;
    QVERIFY2(weston.Start(output, scale), qPrintable(weston.Error()));
    ProgramSession program;
    if (decorations == Decorations::None)
        program.SetEnvironment(QStringLiteral("QT_WAYLAND_DISABLE_WINDOWDECORATION"), QStringLiteral("1"));
    const QString traffic = weston.FilePath(QStringLiteral("traffic.log"));
    program.SetEnvironment(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("client"));
    program.SetErrorFile(traffic);
    QPoint origin;
    QVERIFY2(StartOn(weston, program, scale, &origin), qPrintable(program.Error()));

    const std::optional<QSize> set = LastWindowGeometry(FileContents(traffic));
    QVERIFY2(set.has_value(), "no window geometry in the program's traffic");
    QCOMPARE(*set, window);
    // The compositor places it wholly on the output, the surface with it.
    QVERIFY2(QRect(QPoint(), output * scale).contains(QRect(origin, QSize(300, 100) * scale)),
             qPrintable(QStringLiteral("surface at %1, %2").arg(origin.x()).arg(origin.y())));
}

void TestWaylandEndToEnd::idleProgramIsNotWoken()
{
    Weston weston;
    QVERIFY2(weston.Start(QSize(1280, 1024), 1), qPrintable(weston.Error()));
    ProgramSession program;
    QPoint origin;
    QVERIFY2(StartOn(weston, program, 1, &origin), qPrintable(program.Error()));

    // Once the start is over, nothing the program waits for comes: it
    // sleeps, its threads too.
    constexpr int SettleMilliseconds = 1500;
    constexpr int IdleMilliseconds = 3000;
    QTest::qWait(SettleMilliseconds);
    const qint64 before = ContextSwitches(program.ProcessId());
    QTest::qWait(IdleMilliseconds);
    const qint64 after = ContextSwitches(program.ProcessId());
    QVERIFY(before > 0);
    QCOMPARE(after - before, 0);
}

int main(int argc, char* argv[])
{
    // The test itself needs no display: it reads the compositor's shots.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    TestWaylandEndToEnd test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_wayland_e2e.moc"
