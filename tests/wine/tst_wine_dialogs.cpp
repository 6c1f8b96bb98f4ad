// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "SymbolProbe.h"
#include "WineEndToEnd.h"

#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

// Windows' colour dialog as Wine lays it out, relative to its X window
// (frame included): the first custom colour, the button that opens the
// colour definition, and in the definition the current colour's sample,
// the edit boxes of red, green and blue, and the button that adds the
// colour to the custom colours.
constexpr QPoint FirstCustomColour(20, 220);
constexpr QPoint DefineColourButton(116, 275);
constexpr QPoint CurrentColourSample(260, 243);
constexpr QPoint RedBox(431, 233);
constexpr QPoint GreenBox(431, 255);
constexpr QPoint BlueBox(431, 278);
constexpr QPoint AddCustomColourButton(338, 305);
constexpr QPoint DialogOkButton(45, 305);

// The first pixel of the colour inside the area, row by row; a null point
// when there is none.
QPoint FirstPixelOf(const QImage& screen, const QRect& area, QRgb colour)
{
    const QRect inside = area & screen.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (screen.pixel(x, y) == colour)
                return {x, y};
        }
    }
    return {};
}

// Opens a colour dialog from its panel button and waits until it is drawn;
// the dialog's X window, or an empty string.
QString OpenColourDialog(ProgramSession& session, QPoint button)
{
    if (!session.Click(session.PanelOrigin() + button) || !session.WaitForWindow(ColourDialogTitle))
        return {};
    const QString dialog = session.WindowsNamed(ColourDialogTitle).value(0);
    // Drawn once its basic white, the last basic colour, shows.
    const QRect area = WindowGeometry(dialog);
    if (!session.WaitForScreen(
            [&](const QImage& screen) { return !FirstPixelOf(screen, area, qRgb(255, 255, 255)).isNull(); }))
        return {};
    return dialog;
}

// Whether the dialog shows the colour at the point, relative to its window.
bool DialogShows(ProgramSession& session, const QString& dialog, QPoint at, QRgb colour)
{
    const QPoint onScreen = WindowGeometry(dialog).topLeft() + at;
    return session.WaitForScreen([&](const QImage& screen) { return screen.pixel(onScreen) == colour; });
}

// Opens the colour definition of an open dialog, which shows the dialog's
// current colour in its sample.
bool DefineColour(ProgramSession& session, const QString& dialog)
{
    const QRect before = WindowGeometry(dialog);
    return session.Click(before.topLeft() + DefineColourButton)
        && QTest::qWaitFor([&] { return WindowGeometry(dialog).width() > before.width(); }, SessionWaitLimit);
}

// Types the colour into the definition's red, green and blue boxes.
bool TypeColour(ProgramSession& session, const QString& dialog, QRgb colour)
{
    const QPoint corner = WindowGeometry(dialog).topLeft();
    const std::pair<QPoint, int> boxes[]
        = {{RedBox, qRed(colour)}, {GreenBox, qGreen(colour)}, {BlueBox, qBlue(colour)}};
    for (const auto& [box, value] : boxes) {
        if (!session.DoubleClick(corner + box) || !session.Key(QStringLiteral("ctrl+a"))
            || !session.Type(QString::number(value)))
            return false;
    }
    return true;
}

// Sends keys to the program's window that its open dialog or message box
// disables (post_keys.exe): a change that arrives while the modal loop runs.
bool PostKeys(WinePrefix& prefix, const QString& text)
{
    return prefix.Run(qEnvironmentVariable("THYRISTOR_WINE_POST_KEYS"), {text});
}

} // namespace

// The colour dialogs and the error message box, Windows' own under Wine, and
// the redraw that goes on while they are open.
class TestWineDialogs final : public QObject {
    Q_OBJECT
private slots:
    void badTextInEachBox_data();
    void badTextInEachBox();
    void colourDialogsInRussian();
    void eachColourDialogAsAUserSeesIt();
    void errorMessageBox();
    void redrawGoesOnInsideModalLoops();
};

void TestWineDialogs::badTextInEachBox_data()
{
    QTest::addColumn<QPoint>("box");
    QTest::newRow("scale box") << ScaleBoxText;
    QTest::newRow("width box") << WidthBoxText;
}

void TestWineDialogs::badTextInEachBox()
{
    QFETCH(QPoint, box);
    INSTALL_AND_START(prefix, session);
    QVERIFY(session.Click(session.PanelOrigin() + box));
    QVERIFY(session.Key(QStringLiteral("ctrl+a")));
    QVERIFY(session.Type(QStringLiteral("x")));
    // One message for the text, however many ticks fail on it.
    QVERIFY2(session.WaitForWindow(MessageTitle), "no message box");
    QTest::qWait(500);
    QCOMPARE(session.WindowsNamed(MessageTitle).size(), 1);
    QVERIFY(session.Key(QStringLiteral("Return")));
    QVERIFY(session.WaitForNoWindow(MessageTitle));
    QTest::qWait(500);
    QVERIFY(session.WindowsNamed(MessageTitle).isEmpty());
}

void TestWineDialogs::colourDialogsInRussian()
{
    INSTALL_AND_START(prefix, session);
    const QPoint origin = session.SurfaceOrigin();
    // The background dialog, cancelled before any colour was confirmed in
    // it: the background turns black, the dialog's start colour.
    QVERIFY(session.Click(session.PanelOrigin() + Button4Centre));
    QVERIFY2(session.WaitForWindow(ColourDialogTitle), "no colour dialog titled in Russian");
    QVERIFY(session.Key(QStringLiteral("Escape")));
    QVERIFY(session.WaitForNoWindow(ColourDialogTitle));
    QVERIFY(session.WaitForScreen(
        [&](const QImage& screen) { return screen.pixel(origin + QPoint(400, 400)) == qRgb(0, 0, 0); }));

    // The object dialog, confirmed with red: the lines turn red.
    QVERIFY(session.Click(session.PanelOrigin() + Button3Centre));
    QVERIFY2(session.WaitForWindow(ColourDialogTitle), "no colour dialog titled in Russian");
    // Windows' dialog: a click on its basic red, then Return for OK.
    const QRect dialog = WindowGeometry(session.WindowsNamed(ColourDialogTitle).constFirst());
    QVERIFY(!dialog.isEmpty());
    QPoint red;
    QVERIFY2(session.WaitForScreen([&](const QImage& screen) {
        red = FirstPixelOf(screen, dialog, qRgb(255, 0, 0));
        return !red.isNull();
    }),
             "no basic red in the colour dialog");
    QVERIFY(session.Click(red + QPoint(3, 3)));
    QVERIFY(session.Key(QStringLiteral("Return")));
    QVERIFY(session.WaitForNoWindow(ColourDialogTitle));
    QVERIFY(session.WaitForScreen(
        [&](const QImage& screen) { return SymbolAt(screen, origin + QPoint(100, 100), 1, qRgb(255, 0, 0)); }));
}

void TestWineDialogs::eachColourDialogAsAUserSeesIt()
{
    INSTALL_AND_START(prefix, session);
    const QPoint origin = session.SurfaceOrigin();
    constexpr QRgb Green = qRgb(10, 200, 30);
    constexpr QRgb UndefinedCustomColour = qRgb(255, 255, 255);

    // The object dialog, first opened: black preselected, no custom colour
    // defined. A colour defined, added to the custom colours and confirmed:
    // the lines take it.
    QString dialog = OpenColourDialog(session, Button3Centre);
    QVERIFY2(!dialog.isEmpty(), "no colour dialog titled in Russian");
    QVERIFY2(DialogShows(session, dialog, FirstCustomColour, UndefinedCustomColour),
             "a custom colour before any was defined");
    QVERIFY(DefineColour(session, dialog));
    QVERIFY2(DialogShows(session, dialog, CurrentColourSample, qRgb(0, 0, 0)), "black is not preselected");
    QVERIFY(TypeColour(session, dialog, Green));
    QVERIFY2(DialogShows(session, dialog, CurrentColourSample, Green), "the typed colour is not the current one");
    QVERIFY(session.Click(WindowGeometry(dialog).topLeft() + AddCustomColourButton));
    QVERIFY2(DialogShows(session, dialog, FirstCustomColour, Green), "the colour was not added to the custom colours");
    QVERIFY(session.Click(WindowGeometry(dialog).topLeft() + DialogOkButton));
    QVERIFY(session.WaitForNoWindow(ColourDialogTitle));
    QVERIFY2(session.WaitForScreen(
                 [&](const QImage& screen) { return SymbolAt(screen, origin + QPoint(100, 100), 1, Green); }),
             "OK did not set the lines' colour");

    // Opened again: it keeps its custom colour for the run and opens on the
    // colour confirmed in it. Cancelled: the lines keep that colour.
    dialog = OpenColourDialog(session, Button3Centre);
    QVERIFY(!dialog.isEmpty());
    QVERIFY2(DialogShows(session, dialog, FirstCustomColour, Green), "the dialog lost its custom colour");
    QVERIFY(DefineColour(session, dialog));
    QVERIFY2(DialogShows(session, dialog, CurrentColourSample, Green), "the confirmed colour is not preselected");
    QVERIFY(TypeColour(session, dialog, qRgb(255, 0, 0)));
    QVERIFY(DialogShows(session, dialog, CurrentColourSample, qRgb(255, 0, 0)));
    QVERIFY(session.Key(QStringLiteral("Escape")));
    QVERIFY(session.WaitForNoWindow(ColourDialogTitle));
    QTest::qWait(500);
    QVERIFY2(SymbolAt(session.Screen(), origin + QPoint(100, 100), 1, Green), "Cancel changed the lines' colour");

    // The background dialog has custom colours of its own, none defined,
    // and opens on black, its start colour; cancelled, it sets black.
    dialog = OpenColourDialog(session, Button4Centre);
    QVERIFY(!dialog.isEmpty());
    QVERIFY2(DialogShows(session, dialog, FirstCustomColour, UndefinedCustomColour),
             "the background dialog shows the object dialog's custom colour");
    QVERIFY(DefineColour(session, dialog));
    QVERIFY2(DialogShows(session, dialog, CurrentColourSample, qRgb(0, 0, 0)), "black is not preselected");
    QVERIFY(session.Key(QStringLiteral("Escape")));
    QVERIFY(session.WaitForNoWindow(ColourDialogTitle));
    QVERIFY(session.WaitForScreen([&](const QImage& screen) {
        return screen.pixel(origin + QPoint(400, 400)) == qRgb(0, 0, 0)
            && SymbolAt(screen, origin + QPoint(100, 100), 1, Green);
    }));
}

void TestWineDialogs::errorMessageBox()
{
    INSTALL_AND_START(prefix, session);
    const QPoint origin = session.SurfaceOrigin();
    QVERIFY(session.Click(session.PanelOrigin() + ScaleBoxText));
    QVERIFY(session.Key(QStringLiteral("ctrl+a")));
    QVERIFY(session.Type(QStringLiteral("x")));
    // One box, captioned with the application's title and owned by the
    // main window, however many ticks fail on the text meanwhile.
    QVERIFY2(session.WaitForWindow(MessageTitle), "no message box captioned with the application's title");
    QTest::qWait(1000);
    const QStringList boxes = session.WindowsNamed(MessageTitle);
    QCOMPARE(boxes.size(), 1);
    const QString box = boxes.constFirst();
    QVERIFY2(session.Property(box, QStringLiteral("WM_TRANSIENT_FOR"))
                 .endsWith(QString::number(session.MainWindow().toULongLong(), 16)),
             qPrintable(session.Property(box, QStringLiteral("WM_TRANSIENT_FOR"))));
    const QRect area = WindowGeometry(box);
    QVERIFY(!area.isEmpty());
    const QImage screen = session.Screen();
    // The error icon, a red disc, left of the text below the caption.
    int red = 0;
    for (int y = area.top() + WineFrame.top(); y < area.top() + area.height() / 2 + 10; ++y) {
        for (int x = area.left(); x < area.left() + 60; ++x) {
            const QRgb pixel = screen.pixel(x, y);
            red += qRed(pixel) > 180 && qGreen(pixel) < 90 && qBlue(pixel) < 90 ? 1 : 0;
        }
    }
    QVERIFY2(red > 100, qPrintable(QStringLiteral("%1 red pixels where the error icon belongs").arg(red)));
    // One button, centred below the text: along the row through the
    // middle of the button row, only the middle of the box differs from
    // the box's face.
    const int row = area.top() + WineFrame.top() + (area.height() - WineFrame.top()) * 3 / 4;
    const QRgb face = screen.pixel(area.left() + 8, row);
    int left = area.right();
    int right = area.left();
    for (int x = area.left() + 8; x < area.right() - 8; ++x) {
        if (screen.pixel(x, row) != face) {
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    QVERIFY2(right > left && std::abs((left + right) / 2 - area.center().x()) <= 2 && right - left < area.width() / 2,
             qPrintable(QStringLiteral("the buttons span %1 to %2 of a box from %3 to %4")
                            .arg(left)
                            .arg(right)
                            .arg(area.left())
                            .arg(area.right())));

    // OK closes it, and no other comes for the same text; the program goes
    // on, with the picture back once the text is an integer.
    QVERIFY(session.Key(QStringLiteral("Return")));
    QVERIFY(session.WaitForNoWindow(MessageTitle));
    QTest::qWait(500);
    QVERIFY(session.WindowsNamed(MessageTitle).isEmpty());
    QVERIFY(session.Key(QStringLiteral("ctrl+a")));
    QVERIFY(session.Type(QStringLiteral("2")));
    QVERIFY(session.WaitForScreen([&](const QImage& shown) { return SymbolAt(shown, origin + QPoint(100, 100), 2); }));
    QVERIFY(session.WindowsNamed(MessageTitle).isEmpty());
}

void TestWineDialogs::redrawGoesOnInsideModalLoops()
{
    INSTALL_AND_START(prefix, session);
    const QPoint origin = session.SurfaceOrigin();
    // The symbol away from where the dialog and the message box open.
    constexpr QPoint Anchor(380, 500);
    QVERIFY(session.DragWithLeftButton(origin + QPoint(600, 600), origin + Anchor));
    QVERIFY(session.WaitForScreen([&](const QImage& screen) { return SymbolAt(screen, origin + Anchor, 1); }));

    // The object dialog opened from the menu, so that the focus stays in
    // the scale box, its text selected. A 2 typed into the box while the
    // dialog is open is drawn behind it.
    QVERIFY(session.Click(session.PanelOrigin() + ScaleBoxText));
    QVERIFY(session.Key(QStringLiteral("ctrl+a")));
    const QList<QPoint> menu = session.MenuBarItems();
    QCOMPARE(menu.size(), 4);
    QVERIFY(session.OpenMenu(menu[1]));
    QVERIFY(session.Key(QStringLiteral("Down")));
    QVERIFY(session.Key(QStringLiteral("Return")));
    QVERIFY(session.WaitForWindow(ColourDialogTitle));
    QVERIFY2(PostKeys(prefix, QStringLiteral("2")), qPrintable(prefix.Error()));
    QVERIFY2(session.WaitForScreen([&](const QImage& screen) { return SymbolAt(screen, origin + Anchor, 2); }),
             "the picture was not redrawn behind the colour dialog");
    QCOMPARE(session.WindowsNamed(ColourDialogTitle).size(), 1);
    QVERIFY(session.Key(QStringLiteral("Escape")));
    QVERIFY(session.WaitForNoWindow(ColourDialogTitle));

    // A bad text brings the message box; "x1", an integer in hexadecimal,
    // typed while it is open, is drawn behind it, and no other box comes.
    QVERIFY(session.Key(QStringLiteral("ctrl+a")));
    QVERIFY(session.Type(QStringLiteral("x")));
    QVERIFY(session.WaitForWindow(MessageTitle));
    QVERIFY2(PostKeys(prefix, QStringLiteral("1")), qPrintable(prefix.Error()));
    QVERIFY2(session.WaitForScreen([&](const QImage& screen) { return SymbolAt(screen, origin + Anchor, 1); }),
             "the picture was not redrawn behind the message box");
    QCOMPARE(session.WindowsNamed(MessageTitle).size(), 1);
    QVERIFY(session.Key(QStringLiteral("Return")));
    QVERIFY(session.WaitForNoWindow(MessageTitle));
}

THYRISTOR_END_TO_END_TEST_MAIN_ON(TestWineDialogs, UnderOpenbox)

#include "tst_wine_dialogs.moc"
