// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "FirstPicture.h"
#include "SymbolProbe.h"
#include "WineEndToEnd.h"

#include <QImage>

namespace {

// The first picture as the rules give it: one symbol at (100, 100), scale
// and width 1, its texts left to DesignationCells.
QImage LinuxFirstPicture()
{
    return FirstPicture(1);
}

} // namespace

// The picture of the installed program under Wine, as on Linux, and the
// symbols added, deleted and dragged.
class TestWinePicture final : public QObject {
    Q_OBJECT
private slots:
    void firstPictureAsOnLinux();
    void addDeleteAndDrag();
};

void TestWinePicture::firstPictureAsOnLinux()
{
    INSTALL_AND_START(prefix, session);
    QCOMPARE(session.FrameGeometry(), QRect(148, 157, 1026, 745));
    const QImage expected = LinuxFirstPicture();
    const QList<QRect> cells = DesignationCells();
    const QPoint origin = session.SurfaceOrigin();
    int differences = -1;
    const bool same = session.WaitForScreen([&](const QImage& screen) {
        differences = DifferencesOutside(screen, origin, expected, cells);
        return differences == 0;
    });
    QVERIFY2(same, qPrintable(QStringLiteral("%1 pixels differ outside the text cells").arg(differences)));
    // The designation is written, in the window-text colour.
    const QImage screen = session.Screen();
    int textPixels = 0;
    for (const QRect& cell : cells) {
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
            for (int x = cell.left(); x <= cell.right(); ++x)
                textPixels += qGray(screen.pixel(origin + QPoint(x, y))) < 128 ? 1 : 0;
        }
    }
    QVERIFY2(textPixels > 10, "no designation");
}

void TestWinePicture::addDeleteAndDrag()
{
    INSTALL_AND_START(prefix, session);
    const QPoint origin = session.SurfaceOrigin();
    QVERIFY(session.Click(session.PanelOrigin() + Button1Centre));
    QVERIFY(
        session.WaitForScreen([&](const QImage& screen) { return SymbolAt(screen, origin + QPoint(400, 100), 1); }));

    QVERIFY(session.DragWithLeftButton(origin + QPoint(450, 110), origin + QPoint(250, 350)));
    QVERIFY(session.WaitForScreen([&](const QImage& screen) {
        return SymbolAt(screen, origin + QPoint(250, 350), 1) && !SymbolAt(screen, origin + QPoint(400, 100), 1)
            && SymbolAt(screen, origin + QPoint(100, 100), 1);
    }));

    // Удалить takes the newest away and moves the one now newest to
    // (500, 300).
    QVERIFY(session.Click(session.PanelOrigin() + Button2Centre));
    QVERIFY(session.WaitForScreen([&](const QImage& screen) {
        return !SymbolAt(screen, origin + QPoint(250, 350), 1) && !SymbolAt(screen, origin + QPoint(100, 100), 1)
            && SymbolAt(screen, origin + QPoint(500, 300), 1);
    }));
}

THYRISTOR_END_TO_END_TEST_MAIN_ON(TestWinePicture, UnderOpenbox)

#include "tst_wine_picture.moc"
