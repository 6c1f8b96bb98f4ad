// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "ProgramSession.h"
#include "XServer.h"

#include <QGuiApplication>
#include <QTest>

#include <cstdio>

namespace {

// The panel's controls, relative to the panel, at the design font.
constexpr QPoint Button1Centre(56 + 169 / 2, 80 + 41 / 2);
// The point (140, 331), in the text part of the scale box, so a click there puts the focus in the
// box for typing.
constexpr QPoint ScaleBoxText(128 + 12, 320 + 11);

} // namespace

// Each test starts a ProgramSession of its own, so no symbols or settings carry over. Input goes
// in as mouse and keyboard events, and results are read from the screen, mostly with SymbolAt,
// which takes a symbol's place and scale. The first symbol stands at (100, 100) and added ones
// appear at (400, 100), relative to the picture's origin.
class TestEndToEnd final : public QObject {
    Q_OBJECT
private slots:
    void startsWithOneSymbol();
    void addFromThePanelAndTheMenu();
    void dragMovesTheNewest();
    void scaleTwoDoublesTheSymbol();
    void exitEndsTheProgram();
    void dragAfterTheMessage();
};

void TestEndToEnd::startsWithOneSymbol()
{
    ProgramSession session;
    QVERIFY2(session.Start(), qPrintable(session.Error()));
    // No window manager: the outer size is the window's own.
    QCOMPARE(session.WindowGeometry(), QRect(148, 157, 1026, 745));
    const QPoint origin = session.SurfaceOrigin();
    QVERIFY(session.WaitForScreen([&](const QImage& screen) {
        // The place for added symbols must be empty, or the tests that add one there would prove
        // nothing.
        return SymbolAt(screen, origin + QPoint(100, 100), 1) && !SymbolAt(screen, origin + QPoint(400, 100), 1);
    }));
}

void TestEndToEnd::addFromThePanelAndTheMenu()
{
    ProgramSession session;
    QVERIFY2(session.Start(), qPrintable(session.Error()));
    const QPoint origin = session.SurfaceOrigin();

    QVERIFY(session.Click(session.PanelOrigin() + Button1Centre));
    // Seeing the second symbol first makes sure the panel's click has been handled before the menu
    // adds the third.
    QVERIFY(session.WaitForScreen([&](const QImage& screen) {
        return SymbolAt(screen, origin + QPoint(100, 100), 1) && SymbolAt(screen, origin + QPoint(400, 100), 1);
    }));

    // Объект, then its first item, Добавить: a third symbol at the same
    // place, so drag it away to see it.
    const QList<QPoint> menu = session.MenuBarItems();
    QCOMPARE(menu.size(), 4);
    QVERIFY(session.OpenMenu(menu[0]));
    QVERIFY(session.Key(QStringLiteral("Down")));
    QVERIFY(session.Key(QStringLiteral("Return")));
    // The press is 200 pixels right of and 300 below the newest symbol's place, yet the symbol
    // ends exactly at the release point.
    QVERIFY(session.DragWithLeftButton(origin + QPoint(600, 400), origin + QPoint(300, 500)));
    QVERIFY(session.WaitForScreen([&](const QImage& screen) {
        // The symbol still at (400, 100) shows that the menu did add a third one: with just two,
        // the drag would have emptied that place.
        return SymbolAt(screen, origin + QPoint(300, 500), 1) && SymbolAt(screen, origin + QPoint(400, 100), 1)
            && SymbolAt(screen, origin + QPoint(100, 100), 1);
    }));
}

void TestEndToEnd::dragMovesTheNewest()
{
    ProgramSession session;
    QVERIFY2(session.Start(), qPrintable(session.Error()));
    const QPoint origin = session.SurfaceOrigin();
    QVERIFY(session.Click(session.PanelOrigin() + Button1Centre));
    QVERIFY(
        session.WaitForScreen([&](const QImage& screen) { return SymbolAt(screen, origin + QPoint(400, 100), 1); }));

    // The press is (50, 10) away from the symbol's place, but that offset is not kept: the symbol
    // lands at (250, 350) itself, not at (200, 340).
    QVERIFY(session.DragWithLeftButton(origin + QPoint(450, 110), origin + QPoint(250, 350)));
    QVERIFY(session.WaitForScreen([&](const QImage& screen) {
        // The older symbol at (100, 100) must stay, which shows that the drag takes the newest one
        // alone.
        return SymbolAt(screen, origin + QPoint(250, 350), 1) && !SymbolAt(screen, origin + QPoint(400, 100), 1)
            && SymbolAt(screen, origin + QPoint(100, 100), 1);
    }));
}

void TestEndToEnd::scaleTwoDoublesTheSymbol()
{
    ProgramSession session;
    QVERIFY2(session.Start(), qPrintable(session.Error()));
    const QPoint origin = session.SurfaceOrigin();
    QVERIFY(session.Click(session.PanelOrigin() + ScaleBoxText));
    // Without selecting the old text, the typed 2 would be added to it instead of replacing it.
    QVERIFY(session.Key(QStringLiteral("ctrl+a")));
    QVERIFY(session.Type(QStringLiteral("2")));
    // No Return follows the typing, so the new scale has to take effect as the text changes.
    QVERIFY(session.WaitForScreen([&](const QImage& screen) {
        return SymbolAt(screen, origin + QPoint(100, 100), 2) && !SymbolAt(screen, origin + QPoint(100, 100), 1);
    }));
}

void TestEndToEnd::exitEndsTheProgram()
{
    ProgramSession session;
    QVERIFY2(session.Start(), qPrintable(session.Error()));
    const QList<QPoint> menu = session.MenuBarItems();
    QCOMPARE(menu.size(), 4);
    // A plain click, not OpenMenu: this item of the bar acts at once and has no menu to wait for.
    QVERIFY(session.Click(menu[3]));
    QCOMPARE(session.WaitForExit(), 0);
}

// Checks that a drag survives a message box that opens and closes while the left button is down.
// The button is therefore pressed and released in separate steps, with the typing between them.
void TestEndToEnd::dragAfterTheMessage()
{
    ProgramSession session;
    QVERIFY2(session.Start(), qPrintable(session.Error()));
    const QPoint origin = session.SurfaceOrigin();
    const QString title = QStringLiteral("thyristor");
    QVERIFY(session.Click(session.PanelOrigin() + Button1Centre));
    QVERIFY(session.Click(session.PanelOrigin() + ScaleBoxText));
    // The box gets the focus and its text is selected before the drag, so that the letter typed
    // later replaces the scale without another click, which would disturb the held button.
    QVERIFY(session.Key(QStringLiteral("ctrl+a")));

    QVERIFY(session.MoveTo(origin + QPoint(450, 110)));
    QVERIFY(session.LeftButton(true));
    QVERIFY(session.MoveTo(origin + QPoint(300, 300)));
    // Proves that the drag is under way before the message interrupts it.
    QVERIFY(
        session.WaitForScreen([&](const QImage& screen) { return SymbolAt(screen, origin + QPoint(300, 300), 1); }));

    // A bad scale while the button is held: one message, closed from the
    // keyboard, the button still down; then the scale is put right.
    QVERIFY(session.Type(QStringLiteral("a")));
    QVERIFY(session.WaitForWindow(title));
    QVERIFY(session.Key(QStringLiteral("Return")));
    QVERIFY(session.WaitForNoWindow(title));
    // Selects the bad letter, so that 1 replaces it and the scale is valid again before the drag
    // goes on.
    QVERIFY(session.Key(QStringLiteral("ctrl+a")));
    QVERIFY(session.Type(QStringLiteral("1")));

    // Over the picture the drag goes on; outside it, the hold is gone.
    QVERIFY(session.MoveTo(origin + QPoint(200, 400)));
    QVERIFY(session.MoveTo(origin + QPoint(210, 420)));
    QVERIFY(
        session.WaitForScreen([&](const QImage& screen) { return SymbolAt(screen, origin + QPoint(210, 420), 1); }));
    // Leaves the picture for the panel with the button still down, and releases it there.
    QVERIFY(session.MoveTo(session.PanelOrigin() + QPoint(20, 600)));
    QVERIFY(session.LeftButton(false));
    QVERIFY(session.WaitForScreen([&](const QImage& screen) {
        // The symbol must remain at its last place over the picture, (210, 420), and not follow
        // the pointer to the panel.
        return SymbolAt(screen, origin + QPoint(210, 420), 1) && SymbolAt(screen, origin + QPoint(100, 100), 1);
    }));
}

THYRISTOR_END_TO_END_TEST_MAIN(TestEndToEnd)

#include "tst_e2e.moc"
