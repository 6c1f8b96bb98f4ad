// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "ProgramSession.h"
#include "XServer.h"

#include <QGuiApplication>
#include <QTest>

#include <cstdio>

// The real program under a window manager (openbox). Each function runs as
// a CTest test of its own, on the screen that DesktopFor gives it.

namespace {

constexpr int PanelWidth = 278;
constexpr int PanelHeight = 693;
// The bottom of the colour buttons, the panel's lowest controls. A
// scrolled panel ends a few pixels below, at its frame's bottom edge.
constexpr int ControlsBottom = 488 + 193;
constexpr QSize DesignOuterSize(1026, 745);
constexpr QPoint DesignPlace(148, 157);

// The panel's controls, relative to the panel, at the design font.
constexpr QPoint Button1Centre(56 + 169 / 2, 80 + 41 / 2);
constexpr QPoint Button4Centre(176 + 89 / 2, 488 + 193 / 2);
constexpr QRect ScaleBox(128, 320, 41, 22);
constexpr QRect WidthBox(128, 416, 41, 22);
// Left of the drop-down arrow.
constexpr QPoint ScaleBoxText(128 + 12, 320 + 11);

constexpr QRgb White = 0xFFFFFFFF;
const QString Caption = QStringLiteral("Курсовая работа ст.гр. 37ВП4 Квенсора");

bool IsBlack(QRgb pixel)
{
    return qGray(pixel) < 64;
}

bool IsRed(QRgb pixel)
{
    return qRed(pixel) > 192 && qGreen(pixel) < 96 && qBlue(pixel) < 96;
}

// The style's selection colour, blue in the standard palette.
bool IsHighlight(QRgb pixel)
{
    return qBlue(pixel) > qRed(pixel) + 64;
}

bool AnyPixel(const QImage& screen, const QRect& area, bool (*test)(QRgb))
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (screen.valid(x, y) && test(screen.pixel(x, y)))
                return true;
        }
    }
    return false;
}

// The picture area of the main window on the screen: left of the panel,
// below the menu bar.
QRect PictureArea(const ProgramSession& session)
{
    const QRect client = session.WindowGeometry();
    return QRect(session.SurfaceOrigin(), QPoint(client.right() - PanelWidth, client.bottom()));
}

// The whole area is white: the surface covers it.
bool SurfaceFillsArea(const QImage& screen, const QRect& area)
{
    return screen.pixel(area.topLeft()) == White && screen.pixel(area.topRight()) == White
        && screen.pixel(area.bottomLeft()) == White && screen.pixel(area.bottomRight()) == White;
}

TestDesktop DesktopFor(const QString& function)
{
    QSize screen(1400, 1100);
    if (function == QLatin1String("laptopScreenMovesTheWindow"))
        screen = QSize(1366, 768);
    else if (function == QLatin1String("tinyScreenShrinksTheWindow"))
        screen = QSize(800, 600);
    else if (function == QLatin1String("netbookScreenScrollsThePanel")
             || function == QLatin1String("netbookWheelOverABoxScrollsThePanel"))
        screen = QSize(1024, 600);
    else if (function == QLatin1String("tallTitleBarScrollsNothingOnAnOrdinaryScreen"))
        return {QSize(1920, 1080), WindowManager::Metacity};
    else if (function == QLatin1String("tallTitleBarScrollsNothingOnALaptopScreen"))
        return {QSize(1366, 768), WindowManager::Metacity};
    return {screen, WindowManager::Openbox};
}

} // namespace

class TestDesktopEndToEnd final : public QObject {
    Q_OBJECT
private:
    void PanelDoesNotScroll();
private slots:
    void surfaceIsTheFramedArea();
    void laptopScreenMovesTheWindow();
    void tinyScreenShrinksTheWindow();
    void netbookScreenScrollsThePanel();
    void netbookWheelOverABoxScrollsThePanel();
    void tallTitleBarScrollsNothingOnAnOrdinaryScreen() { PanelDoesNotScroll(); }
    void tallTitleBarScrollsNothingOnALaptopScreen() { PanelDoesNotScroll(); }
    void titlesInTheCLocale();
    void returnPressesTheFocusedButton();
    void menuBarShowsItsItemAfterAlt();
    void failingBoxIsMarked();
};

void TestDesktopEndToEnd::surfaceIsTheFramedArea()
{
    ProgramSession session;
    QVERIFY2(session.Start(), qPrintable(session.Error()));
    QCOMPARE(session.FrameGeometry(), QRect(DesignPlace, DesignOuterSize));
    QVERIFY(session.FrameGeometry() != session.WindowGeometry());
    const QRect area = PictureArea(session);
    QVERIFY(session.WaitForScreen([&](const QImage& screen) { return SurfaceFillsArea(screen, area); }));
    const QSize surface = area.size();

    // Maximised, the area grows and the surface keeps its first size: the
    // area beyond it shows the window's background.
    const QRect frame = session.FrameGeometry();
    const QPoint titleBar(frame.center().x(), (frame.top() + session.WindowGeometry().top()) / 2);
    QVERIFY(session.DoubleClick(titleBar));
    QVERIFY(QTest::qWaitFor([&] { return session.UpdateGeometry() && PictureArea(session).width() > surface.width(); },
                            SessionWaitLimit));
    const QRect maximised = PictureArea(session);
    const QRect drawn(maximised.topLeft(), surface);
    QVERIFY(maximised.height() > surface.height());
    QVERIFY(session.WaitForScreen([&](const QImage& screen) {
        return SurfaceFillsArea(screen, drawn) && screen.pixel(drawn.topRight() + QPoint(1, 0)) != White
            && screen.pixel(drawn.bottomLeft() + QPoint(0, 1)) != White;
    }));

    // A symbol dragged across the surface's right and bottom edges reaches
    // them and is cut off exactly there.
    const QPoint origin = session.SurfaceOrigin();
    QVERIFY(session.Click(session.PanelOrigin() + Button1Centre));
    QVERIFY(
        session.WaitForScreen([&](const QImage& screen) { return SymbolAt(screen, origin + QPoint(400, 100), 1); }));
    const QPoint anchor(surface.width() - 100, surface.height() - 20);
    QVERIFY(session.DragWithLeftButton(origin + QPoint(450, 110), origin + anchor));
    const QRect near(origin + anchor - QPoint(50, 50), QSize(300, 120));
    const QRect lastColumn(QPoint(drawn.right(), near.top()), QPoint(drawn.right(), near.bottom()));
    const QRect lastRow(QPoint(near.left(), drawn.bottom()), QPoint(drawn.right(), drawn.bottom()));
    const QRect rightOfIt(QPoint(drawn.right() + 1, near.top()), near.bottomRight());
    const QRect belowIt(QPoint(near.left(), drawn.bottom() + 1), near.bottomRight());
    QVERIFY(session.WaitForScreen([&](const QImage& screen) {
        return AnyPixel(screen, lastColumn, IsBlack) && AnyPixel(screen, lastRow, IsBlack);
    }));
    const QImage screen = session.Screen();
    QVERIFY(!AnyPixel(screen, rightOfIt, IsBlack));
    QVERIFY(!AnyPixel(screen, belowIt, IsBlack));
}

void TestDesktopEndToEnd::laptopScreenMovesTheWindow()
{
    // 1366 × 768: the window is moved up just enough to lie on the screen,
    // and keeps its size, area and surface.
    ProgramSession session;
    QVERIFY2(session.Start(), qPrintable(session.Error()));
    const QSize screenSize = QGuiApplication::primaryScreen()->size();
    QCOMPARE(screenSize, QSize(1366, 768));
    QCOMPARE(session.FrameGeometry(), QRect(QPoint(DesignPlace.x(), 768 - DesignOuterSize.height()), DesignOuterSize));
    const QRect area = PictureArea(session);
    QCOMPARE(area.size(), QSize(1026 - 2 - PanelWidth, area.height()));
    QVERIFY(session.WaitForScreen([&](const QImage& screen) { return SurfaceFillsArea(screen, area); }));

    // The colour buttons at the bottom of the panel can be reached.
    QVERIFY(session.Click(session.PanelOrigin() + Button4Centre));
    QVERIFY(session.WaitForWindow(QStringLiteral("Выбор цвета")));
    QVERIFY(session.Key(QStringLiteral("Escape")));
    QVERIFY(session.WaitForNoWindow(QStringLiteral("Выбор цвета")));
}

void TestDesktopEndToEnd::tinyScreenShrinksTheWindow()
{
    // 800 × 600 is smaller than the window both ways: it fills the screen,
    // and the surface is the smaller area.
    ProgramSession session;
    QVERIFY2(session.Start(), qPrintable(session.Error()));
    QCOMPARE(session.FrameGeometry(), QRect(QPoint(0, 0), QGuiApplication::primaryScreen()->size()));
    const QRect area = PictureArea(session);
    QCOMPARE(area.width(), session.WindowGeometry().width() - PanelWidth);
    QVERIFY(session.WaitForScreen([&](const QImage& screen) { return SurfaceFillsArea(screen, area); }));
}

void TestDesktopEndToEnd::netbookScreenScrollsThePanel()
{
    // 1024 × 600 leaves the panel less room than its layout: it scrolls.
    ProgramSession session;
    QVERIFY2(session.Start(), qPrintable(session.Error()));
    const QPoint panel = session.PanelOrigin();
    const int room = session.WindowGeometry().bottom() + 1 - panel.y();
    QVERIFY2(room < PanelHeight, qPrintable(QString::number(room)));

    // Tab from the scale box on to "Цвет фона" scrolls the panel to its end,
    // and the mouse finds the button where it now shows: where, unscrolled,
    // the panel is empty, below the width box. The frame's few pixels below
    // the buttons are well within the button's half height.
    const int scrolled = ControlsBottom - room;
    const QPoint button4 = panel + Button4Centre - QPoint(0, scrolled);
    QVERIFY2(button4.y() - panel.y() > WidthBox.bottom() && button4.y() - panel.y() < 488,
             qPrintable(QString::number(button4.y() - panel.y())));
    QVERIFY(session.Click(panel + ScaleBoxText));
    for (int step = 0; step < 3; ++step)
        QVERIFY(session.Key(QStringLiteral("Tab")));
    QVERIFY(session.Click(button4));
    QVERIFY(session.WaitForWindow(QStringLiteral("Выбор цвета")));
    QVERIFY(session.Key(QStringLiteral("Escape")));
    QVERIFY(session.WaitForNoWindow(QStringLiteral("Выбор цвета")));

    // The wheel over the panel brings its top back, and "Добавить" is
    // where the layout puts it.
    QVERIFY(session.Wheel(panel + QPoint(20, room / 2), 10));
    QVERIFY(session.Click(panel + Button1Centre));
    const QPoint origin = session.SurfaceOrigin();
    QVERIFY(
        session.WaitForScreen([&](const QImage& screen) { return SymbolAt(screen, origin + QPoint(400, 100), 1); }));
}

void TestDesktopEndToEnd::netbookWheelOverABoxScrollsThePanel()
{
    // 1024 × 600: with the pointer in the boxes' column, the wheel scrolls
    // the panel on when a box comes under the pointer, and the scale stays.
    ProgramSession session;
    QVERIFY2(session.Start(), qPrintable(session.Error()));
    const QPoint panel = session.PanelOrigin();
    const QPoint origin = session.SurfaceOrigin();
    const int room = session.WindowGeometry().bottom() + 1 - panel.y();
    QVERIFY2(room < ControlsBottom, qPrintable(QString::number(room)));

    // Starting right over the scale box, which does not have the focus.
    // Each turn starts from another point, as xdotool's synchronous move
    // waits long for a pointer that is already there.
    QVERIFY(session.Wheel(panel + ScaleBoxText, -1));
    QVERIFY(session.Wheel(panel + ScaleBoxText + QPoint(2, 0), -6));
    // Scrolled to the end, "Цвет фона" shows where the panel was empty.
    const int scrolled = ControlsBottom - room;
    QVERIFY(session.Click(panel + Button4Centre - QPoint(0, scrolled)));
    QVERIFY(session.WaitForWindow(QStringLiteral("Выбор цвета")));
    QVERIFY(session.Key(QStringLiteral("Escape")));
    QVERIFY(session.WaitForNoWindow(QStringLiteral("Выбор цвета")));
    // The picture comes back where the dialog covered it once the program
    // has repainted it, which a slow (sanitized) build takes a moment for.
    QVERIFY(
        session.WaitForScreen([&](const QImage& screen) { return SymbolAt(screen, origin + QPoint(100, 100), 1); }));

    // Once the box has the focus, the wheel changes it, from 1 to 2.
    const QPoint scaleBox = panel + ScaleBoxText - QPoint(0, scrolled);
    QVERIFY(session.Click(scaleBox));
    QVERIFY(session.Wheel(scaleBox + QPoint(2, 0), -1));
    QVERIFY(
        session.WaitForScreen([&](const QImage& screen) { return SymbolAt(screen, origin + QPoint(100, 100), 2); }));
}

void TestDesktopEndToEnd::PanelDoesNotScroll()
{
    // A title bar taller than the layout's leaves the panel a few pixels
    // short of its design height: only its empty margin is cut, so nothing
    // scrolls, and no scroll bar covers the controls at its right edge.
    ProgramSession session;
    QVERIFY2(session.Start(), qPrintable(session.Error()));
    const QPoint panel = session.PanelOrigin();
    const int room = session.WindowGeometry().bottom() + 1 - panel.y();
    QVERIFY2(room < PanelHeight && room > ControlsBottom + 3, qPrintable(QString::number(room)));

    // The wheel over a label, which leaves it to the panel, moves nothing.
    const QRect controls(panel + QPoint(0, 200), QSize(PanelWidth, 280));
    const QImage before = session.Screen().copy(controls);
    QVERIFY(session.Wheel(panel + QPoint(20, 370), -3));
    // Clicked after the wheel, so the wheel has been handled by the time
    // the symbol shows.
    QVERIFY(session.Click(panel + Button1Centre));
    const QPoint origin = session.SurfaceOrigin();
    QVERIFY(
        session.WaitForScreen([&](const QImage& screen) { return SymbolAt(screen, origin + QPoint(400, 100), 1); }));
    QVERIFY(session.Screen().copy(controls) == before);

    // "Цвет фона" is where the layout puts it.
    QVERIFY(session.Click(panel + Button4Centre));
    QVERIFY(session.WaitForWindow(QStringLiteral("Выбор цвета")));
}

void TestDesktopEndToEnd::titlesInTheCLocale()
{
    ProgramSession session;
    session.Environment().remove(QStringLiteral("LC_ALL"));
    session.Environment().remove(QStringLiteral("LC_CTYPE"));
    session.Environment().insert(QStringLiteral("LANG"), QStringLiteral("C"));
    QVERIFY2(session.Start(), qPrintable(session.Error()));

    // The legacy title and the UTF-8 one read the same.
    const QString quoted = QStringLiteral(" = \"") + Caption + QLatin1Char('"');
    QCOMPARE(session.Property(session.MainWindow(), QStringLiteral("WM_NAME")).section(QLatin1Char(')'), 1), quoted);
    QCOMPARE(session.Property(session.MainWindow(), QStringLiteral("_NET_WM_NAME")).section(QLatin1Char(')'), 1),
             quoted);

    const QList<QPoint> menu = session.MenuBarItems();
    QCOMPARE(menu.size(), 4);
    QVERIFY(session.Click(menu[2]));
    QVERIFY(session.WaitForWindow(QStringLiteral("Курсовая работа")));
    const QString about = session.WindowsNamed(QStringLiteral("Курсовая работа")).value(0);
    QCOMPARE(session.Property(about, QStringLiteral("WM_NAME")).section(QLatin1Char(')'), 1),
             QStringLiteral(" = \"Курсовая работа\""));
}

void TestDesktopEndToEnd::returnPressesTheFocusedButton()
{
    ProgramSession session;
    QVERIFY2(session.Start(), qPrintable(session.Error()));
    const QPoint origin = session.SurfaceOrigin();

    // From the scale box back to "Добавить", which Return then presses.
    QVERIFY(session.Click(session.PanelOrigin() + ScaleBoxText));
    QVERIFY(session.Key(QStringLiteral("shift+Tab")));
    QVERIFY(session.Key(QStringLiteral("shift+Tab")));
    QVERIFY(session.Key(QStringLiteral("Return")));
    QVERIFY(
        session.WaitForScreen([&](const QImage& screen) { return SymbolAt(screen, origin + QPoint(400, 100), 1); }));

    // Moved away, the symbol leaves room to see the next one, from Enter.
    QVERIFY(session.DragWithLeftButton(origin + QPoint(450, 110), origin + QPoint(250, 350)));
    QVERIFY(session.WaitForScreen([&](const QImage& screen) {
        return SymbolAt(screen, origin + QPoint(250, 350), 1) && !SymbolAt(screen, origin + QPoint(400, 100), 1);
    }));
    QVERIFY(session.Key(QStringLiteral("KP_Enter")));
    QVERIFY(
        session.WaitForScreen([&](const QImage& screen) { return SymbolAt(screen, origin + QPoint(400, 100), 1); }));
}

void TestDesktopEndToEnd::menuBarShowsItsItemAfterAlt()
{
    ProgramSession session;
    QVERIFY2(session.Start(), qPrintable(session.Error()));
    const QList<QPoint> menu = session.MenuBarItems();
    QCOMPARE(menu.size(), 4);
    const QRect bar(
        session.WindowGeometry().topLeft(),
        QSize(session.WindowGeometry().width(), session.SurfaceOrigin().y() - session.WindowGeometry().y()));
    const QRect first(QPoint(bar.left(), bar.top()), QPoint((menu[0].x() + menu[1].x()) / 2, bar.bottom()));
    QVERIFY(!AnyPixel(session.Screen(), bar, IsHighlight));

    // Alt alone: the first item is selected and shows it, with no menu open.
    QVERIFY(session.Key(QStringLiteral("alt")));
    QVERIFY(session.WaitForScreen([&](const QImage& screen) { return AnyPixel(screen, first, IsHighlight); }));
    QVERIFY(session.Key(QStringLiteral("Escape")));
    QVERIFY(session.WaitForScreen([&](const QImage& screen) { return !AnyPixel(screen, bar, IsHighlight); }));

    // F10 opens the first menu, its item shown as selected.
    QVERIFY(session.OpenMenuWithKey(QStringLiteral("F10")));
    QVERIFY(session.WaitForScreen([&](const QImage& screen) { return AnyPixel(screen, first, IsHighlight); }));
}

void TestDesktopEndToEnd::failingBoxIsMarked()
{
    ProgramSession session;
    QVERIFY2(session.Start(), qPrintable(session.Error()));
    const QRect scaleBox = ScaleBox.translated(session.PanelOrigin());
    const QRect widthBox = WidthBox.translated(session.PanelOrigin());
    const QString title = QStringLiteral("thyristor");
    QVERIFY(!AnyPixel(session.Screen(), scaleBox, IsRed));

    // One message; once it is closed, the box still shows that it fails.
    QVERIFY(session.Click(session.PanelOrigin() + ScaleBoxText));
    QVERIFY(session.Key(QStringLiteral("ctrl+a")));
    QVERIFY(session.Type(QStringLiteral("a")));
    QVERIFY(session.WaitForWindow(title));
    QVERIFY(session.Key(QStringLiteral("Return")));
    QVERIFY(session.WaitForNoWindow(title));
    QVERIFY(session.WaitForScreen(
        [&](const QImage& screen) { return AnyPixel(screen, scaleBox, IsRed) && !AnyPixel(screen, widthBox, IsRed); }));

    // Put right, the mark goes.
    QVERIFY(session.Click(session.PanelOrigin() + ScaleBoxText));
    QVERIFY(session.Key(QStringLiteral("ctrl+a")));
    QVERIFY(session.Type(QStringLiteral("1")));
    QVERIFY(session.WaitForScreen([&](const QImage& screen) { return !AnyPixel(screen, scaleBox, IsRed); }));
    QVERIFY(session.WindowsNamed(title).isEmpty());
}

THYRISTOR_END_TO_END_TEST_MAIN_ON(TestDesktopEndToEnd, DesktopFor)

#include "tst_desktop_e2e.moc"
