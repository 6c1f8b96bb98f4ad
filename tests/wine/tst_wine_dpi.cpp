// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "FirstPicture.h"
#include "ObjectTable.h"
#include "PaintedRedraw.h"
#include "TBitmap.h"
#include "WineEndToEnd.h"

#include <QImage>
#include <QSet>

#include <algorithm>
#include <optional>

// The picture at a Windows scale above 100 %.
class TestWineDpi final : public QObject {
    Q_OBJECT
private slots:
    void pictureAtLogPixels_data();
    void pictureAtLogPixels();
};

void TestWineDpi::pictureAtLogPixels_data()
{
    // LogPixels counts dots per inch, with 96 as 100 %: 120 / 96 = 1.25 and 144 / 96 = 1.5. Each
    // row runs the test in a prefix of its own.
    QTest::addColumn<int>("logPixels");
    QTest::newRow("LogPixels 120, 125 %") << 120;
    QTest::newRow("LogPixels 144, 150 %") << 144;
}

// At a Windows scale of 125 % or 150 % the picture is drawn at the screen's
// own pixels: outside the designation pixel for pixel what our rasteriser
// paints at that scale, and the designation in black and white only,
// finer than the logical pixels.
void TestWineDpi::pictureAtLogPixels()
{
    QFETCH(int, logPixels);
    WinePrefix prefix;
    ProgramSession session;
    VERIFY_INSTALLED(prefix, session);
    // The scale is written after the installation and before Start(), so that the program comes up
    // with it already in the registry.
    QVERIFY2(prefix.Run(QStringLiteral("reg"),
                        {QStringLiteral("add"), QStringLiteral("HKCU\\Control Panel\\Desktop"), QStringLiteral("/v"),
                         QStringLiteral("LogPixels"), QStringLiteral("/t"), QStringLiteral("REG_DWORD"),
                         QStringLiteral("/d"), QString::number(logPixels), QStringLiteral("/f")}),
             qPrintable(prefix.Error()));
    QVERIFY(prefix.WaitForServer());
    QVERIFY2(session.Start(), qPrintable(session.Error()));

    const DeviceScale scale = DeviceScale::Fraction(logPixels, 96);
    TBitmap bitmap(FirstPictureSize.width(), FirstPictureSize.height(), scale);
    TObjectTable table;
    table.Initialise();
    const QString one = QStringLiteral("1");
    // The return type is spelled out so that the lambda hands back a reference to one, not a copy;
    // one must outlive the redraw. Both readers give the same text, "1".
    const auto readOne = [&]() -> const QString& { return one; };
    PaintedRedraw(bitmap.Canvas(), table, readOne, readOne);
    const QImage expected = bitmap.Image().convertToFormat(QImage::Format_RGB32);
    // QRect's right() and bottom() are the last pixels inside it, so they map through
    // LastDevicePixel and the corners stay inclusive. A rectangle of one logical pixel thus
    // becomes the whole block of device pixels it covers.
    const auto toDevice = [&](const QRect& logical) {
        return QRect(QPoint(int(scale.FirstDevicePixel(logical.left())), int(scale.FirstDevicePixel(logical.top()))),
                     QPoint(int(scale.LastDevicePixel(logical.right())), int(scale.LastDevicePixel(logical.bottom()))));
    };
    QList<QRect> cells;
    for (const QRect& cell : DesignationCells())
        cells.append(toDevice(cell));

    // The lead's left end, logical pixel (120, 99), is the first long black
    // run from the top of the window: it places the picture on the screen,
    // whatever Wine's frame and menu bar measure at this DPI.
    const int leadLength = int(scale.FirstDevicePixel(160) - scale.FirstDevicePixel(120));
    const QRect window = session.FrameGeometry();
    const auto findOrigin = [&](const QImage& screen) -> std::optional<QPoint> {
        // The scan is clamped to the screen, as a window reaching past its edge would otherwise
        // have pixels read outside the image.
        for (int y = std::max(window.top(), 0); y <= std::min(window.bottom(), screen.height() - 1); ++y) {
            int run = 0;
            for (int x = std::max(window.left(), 0); x <= std::min(window.right(), screen.width() - 1); ++x) {
                run = screen.pixel(x, y) == qRgb(0, 0, 0) ? run + 1 : 0;
                // At 125 % the lead is 200 - 150 = 50 device pixels long. The run reaches that at
                // its 50th pixel, so x + 1 - run is its left end, and taking off 150 gives the
                // picture's left edge. The count starts anew on each row.
                if (run == leadLength)
                    return QPoint(x + 1 - run, y)
                        - QPoint(int(scale.FirstDevicePixel(120)), int(scale.FirstDevicePixel(99)));
            }
        }
        return std::nullopt;
    };
    // Both are set by the predicate and outlive the wait. A count of -1 stands for a lead not
    // found, which keeps the wait going; a count of 0 implies that origin holds a value, which the
    // text check below relies on.
    std::optional<QPoint> origin;
    int differences = -1;
    const bool same = session.WaitForScreen([&](const QImage& screen) {
        origin = findOrigin(screen);
        differences = origin ? DifferencesOutside(screen, *origin, expected, cells) : -1;
        return differences == 0;
    });
    QVERIFY2(same, qPrintable(QStringLiteral("%1 pixels differ outside the text cells").arg(differences)));

    const QImage screen = session.Screen();
    int textPixels = 0;
    int mixedBlocks = 0;
    for (const QRect& cell : DesignationCells()) {
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
            for (int x = cell.left(); x <= cell.right(); ++x) {
                QSet<QRgb> colours;
                // At 125 % four logical pixels share five device pixels, so some blocks are a
                // single pixel and can't be mixed.
                const QRect block = toDevice(QRect(x, y, 1, 1));
                for (int row = block.top(); row <= block.bottom(); ++row) {
                    for (int column = block.left(); column <= block.right(); ++column) {
                        const QRgb pixel = screen.pixel(*origin + QPoint(column, row));
                        QVERIFY2(pixel == qRgb(0, 0, 0) || pixel == qRgb(255, 255, 255),
                                 qPrintable(QStringLiteral("device pixel %1,%2 of the picture is %3")
                                                .arg(column)
                                                .arg(row)
                                                .arg(pixel, 0, 16)));
                        textPixels += pixel == qRgb(0, 0, 0) ? 1 : 0;
                        colours.insert(pixel);
                    }
                }
                mixedBlocks += colours.size() > 1 ? 1 : 0;
            }
        }
    }
    // Blank cells would pass the black and white check, so some black is required.
    QVERIFY2(textPixels > 10, "no designation");
    // A picture drawn at logical size and enlarged by repeating pixels would have one colour in
    // each block; blocks with both colours show the finer drawing.
    QVERIFY2(mixedBlocks > 10, qPrintable(QStringLiteral("%1 logical pixels of the text split").arg(mixedBlocks)));
}

THYRISTOR_END_TO_END_TEST_MAIN_ON(TestWineDpi, UnderOpenbox)

#include "tst_wine_dpi.moc"
