// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "form1_driver.h"

#include "FailedConnections.h"
#include "Unit2.h"

#include <QMenu>
#include <QMenuBar>

// Drives Form1 with synthesised mouse and key input and checks the outcome in two places:
// ObjectTable, which changes at once, and the picture, which follows on a later tick and so has to
// be waited for. Run carries out the add and delete commands by button, menu or key. The drag and
// hold tests also spy on the MouseMove signal of Image1, to tell a move that was reported from one
// that moved a symbol. Declaring the metatype lets TShiftState travel in a test column and be read
// back from the spy.
Q_DECLARE_METATYPE(TShiftState)

namespace {

enum class Command { PanelAdd, MenuAdd, PanelDelete, MenuDelete, ReturnOnAdd, EnterOnAdd, ReturnOnDelete };

// Runs a command the way a user does: the panel's button, or the menu
// bar's item and then the item of its open menu. The menu's item is chosen
// with the arrow keys and Return, as a keyboard user does; a synthesised
// click into an open menu reaches the item on some Qt releases' offscreen
// platform and not on others, while keys reach it on all of them.
void Run(TForm1& form, Command command)
{
    // The checks in here return from the lambda alone. A failure is recorded for the test, but the
    // commands after it still run.
    const auto viaMenu = [&form](QMenu* menu, QAction* item) {
        QTest::mouseClick(form.MainMenu1, Qt::LeftButton, {},
                          form.MainMenu1->actionGeometry(menu->menuAction()).center());
        // The arrow keys go to the menu itself, so it has to be open before the first one is sent.
        QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), WaitLimit);
        // Sends at most one Down for each entry. An item that cannot be reached ends the loop and
        // fails the comparison below, where an unbounded loop would hang.
        for (qsizetype step = 0; menu->activeAction() != item && step < menu->actions().size(); ++step)
            QTest::keyClick(menu, Qt::Key_Down);
        QCOMPARE(menu->activeAction(), item);
        QTest::keyClick(menu, Qt::Key_Return);
        // The next command may click the menu bar again, so it must not start while this menu is
        // still open.
        QTRY_VERIFY_WITH_TIMEOUT(!menu->isVisible(), WaitLimit);
    };
    // Return and Enter press the focused button, as Space does.
    const auto viaKey = [](QPushButton* button, Qt::Key key) {
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, key);
    };
    switch (command) {
    case Command::PanelAdd: QTest::mouseClick(form.Button1, Qt::LeftButton); break;
    case Command::MenuAdd: viaMenu(form.N1, form.N5); break;
    case Command::PanelDelete: QTest::mouseClick(form.Button2, Qt::LeftButton); break;
    case Command::MenuDelete: viaMenu(form.N1, form.N6); break;
    case Command::ReturnOnAdd: viaKey(form.Button1, Qt::Key_Return); break;
    case Command::EnterOnAdd: viaKey(form.Button1, Qt::Key_Enter); break;
    case Command::ReturnOnDelete: viaKey(form.Button2, Qt::Key_Return); break;
    }
}

} // namespace

class TestForm1Commands final : public QObject {
    Q_OBJECT
private slots:
    void init() { FailOnFailedConnections(); }
    void commands_data();
    void commands();
    void aboutAndExit();
    void drag_data();
    void drag();
    void holdOutsideTheArea_data();
    void holdOutsideTheArea();
    void aFastDragIsDrawnWhileItGoesOn();
    void typingIntoTheScaleBox_data();
    void typingIntoTheScaleBox();
    void typingIntoTheWidthBox();
};

void TestForm1Commands::commands_data()
{
    QTest::addColumn<QList<Command>>("commands");
    QTest::addColumn<int>("count");
    // Checked apart from the count because the two can differ: the panel's delete on the only
    // symbol leaves a count of 1 but a LastIndex of 0.
    QTest::addColumn<int>("lastIndex");
    QTest::addColumn<QPoint>("symbol1");
    // The position in slot count of the table, which is the symbol the picture is searched for.
    QTest::addColumn<QPoint>("newest");

    // Where symbol 1 stands at first, where an added symbol appears, and where the remaining
    // symbol stands after a delete. Adding and then deleting thus leaves symbol 1 at (500, 300)
    // and not back at (100, 100).
    const QPoint start(100, 100), added(400, 100), deleted(500, 300);
    QTest::newRow("panel Добавить") << QList{Command::PanelAdd} << 2 << 2 << start << added;
    QTest::newRow("menu Добавить") << QList{Command::MenuAdd} << 2 << 2 << start << added;
    QTest::newRow("panel Добавить then Удалить")
        << QList{Command::PanelAdd, Command::PanelDelete} << 1 << 1 << deleted << deleted;
    QTest::newRow("Return on the focused Добавить") << QList{Command::ReturnOnAdd} << 2 << 2 << start << added;
    QTest::newRow("Enter on the focused Добавить") << QList{Command::EnterOnAdd} << 2 << 2 << start << added;
    QTest::newRow("Return on Добавить, then on Удалить")
        << QList{Command::ReturnOnAdd, Command::ReturnOnDelete} << 1 << 1 << deleted << deleted;
    QTest::newRow("menu Добавить then Удалить")
        << QList{Command::MenuAdd, Command::MenuDelete} << 1 << 1 << deleted << deleted;
    // The panel's Удалить keeps one symbol; the menu's may leave none.
    QTest::newRow("panel Удалить of the only symbol") << QList{Command::PanelDelete} << 1 << 0 << start << start;
    // The emptied slot 1 keeps its old position, so symbol1 is still the start. The last column is
    // a filler, as the test returns before using it.
    QTest::newRow("menu Удалить of the only symbol") << QList{Command::MenuDelete} << 0 << 0 << start << QPoint();
    // The symbol added to the empty drawing takes slot 1 but appears at (400, 100), so symbol1 and
    // newest are the same point.
    QTest::newRow("menu Удалить then Добавить")
        << QList{Command::MenuDelete, Command::MenuAdd} << 1 << 1 << added << added;
}

void TestForm1Commands::commands()
{
    QFETCH(QList<Command>, commands);
    QFETCH(int, count);
    QFETCH(int, lastIndex);
    QFETCH(QPoint, symbol1);
    QFETCH(QPoint, newest);
    Form1Driver driver;
    TForm1& form = driver.Form();
    QVERIFY(driver.Show());
    for (const Command command : commands)
        Run(form, command);

    // The table is read without waiting, since the commands change it before they return.
    QCOMPARE(ObjectTable.ObjectCount, count);
    QCOMPARE(ObjectTable.LastIndex, lastIndex);
    QCOMPARE(QPoint(ObjectTable.PosX[1], ObjectTable.PosY[1]), symbol1);
    if (count == 0) {
        // With a count of 0 there is no newest symbol to look for, so the test waits for the first
        // one to vanish from the picture.
        QVERIFY(driver.WaitForPicture([](const QImage& picture) { return !SymbolAt(picture, {100, 100}, 1); }));
        return;
    }
    QCOMPARE(QPoint(ObjectTable.PosX[count], ObjectTable.PosY[count]), newest);
    // Commands never draw; the next tick does.
    QVERIFY(driver.WaitForPicture([&](const QImage& picture) { return SymbolAt(picture, newest, 1); }));
}

void TestForm1Commands::aboutAndExit()
{
    TForm2 about;
    // The menu command reaches the About window through this global pointer, so it has to be set
    // before the click.
    Form2 = &about;
    Form1Driver driver;
    TForm1& form = driver.Form();
    QVERIFY(driver.Show());

    // N3 and N4 sit on the menu bar itself and open no menu, so one click runs them.
    QTest::mouseClick(form.MainMenu1, Qt::LeftButton, {}, form.MainMenu1->actionGeometry(form.N3).center());
    QTRY_VERIFY_WITH_TIMEOUT(about.isVisible(), WaitLimit);
    QTest::mouseClick(form.MainMenu1, Qt::LeftButton, {}, form.MainMenu1->actionGeometry(form.N4).center());
    QTRY_VERIFY_WITH_TIMEOUT(!form.isVisible(), WaitLimit);
    Form2 = nullptr;
}

void TestForm1Commands::drag_data()
{
    QTest::addColumn<Qt::MouseButtons>("buttons");
    QTest::addColumn<Qt::KeyboardModifiers>("keys");
    QTest::addColumn<bool>("doubleClick");
    // The state expected in the reported signal, which is checked whether or not the symbol moves.
    QTest::addColumn<TShiftState>("shift");
    // True for the left button alone. A further button, a modifier key or the double-click mark
    // adds a flag to the shift state; the move is then still reported, but the symbol stays.
    QTest::addColumn<bool>("moves");

    const Qt::MouseButtons none;
    const Qt::KeyboardModifiers noKeys;
    QTest::newRow("left alone") << Qt::MouseButtons(Qt::LeftButton) << noKeys << false << TShiftState(ssLeft) << true;
    QTest::newRow("left with Shift") << Qt::MouseButtons(Qt::LeftButton) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                     << false << (ssLeft | ssShift) << false;
    QTest::newRow("left with Ctrl") << Qt::MouseButtons(Qt::LeftButton) << Qt::KeyboardModifiers(Qt::ControlModifier)
                                    << false << (ssLeft | ssCtrl) << false;
    QTest::newRow("left with Alt") << Qt::MouseButtons(Qt::LeftButton) << Qt::KeyboardModifiers(Qt::AltModifier)
                                   << false << (ssLeft | ssAlt) << false;
    QTest::newRow("right") << Qt::MouseButtons(Qt::RightButton) << noKeys << false << TShiftState(ssRight) << false;
    QTest::newRow("middle") << Qt::MouseButtons(Qt::MiddleButton) << noKeys << false << TShiftState(ssMiddle) << false;
    QTest::newRow("left and right") << (Qt::LeftButton | Qt::RightButton) << noKeys << false << (ssLeft | ssRight)
                                    << false;
    QTest::newRow("no button") << none << noKeys << false << TShiftState() << false;
    // The double-click mark lasts as long as the button is held, so the move that follows carries
    // ssDouble as well.
    QTest::newRow("left held after a double-click")
        << Qt::MouseButtons(Qt::LeftButton) << noKeys << true << (ssLeft | ssDouble) << false;
    QTest::newRow("every key and button") << (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton)
                                          << (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier) << false
                                          << (ssShift | ssAlt | ssCtrl | ssLeft | ssRight | ssMiddle) << false;
}

void TestForm1Commands::drag()
{
    QFETCH(Qt::MouseButtons, buttons);
    QFETCH(Qt::KeyboardModifiers, keys);
    QFETCH(bool, doubleClick);
    QFETCH(TShiftState, shift);
    QFETCH(bool, moves);
    Form1Driver driver;
    TForm1& form = driver.Form();
    QVERIFY(driver.Show());
    // A second symbol shows which one a drag takes: slot 2 may move, slot 1 must stay at (100,
    // 100).
    Run(form, Command::PanelAdd);
    QSignalSpy reported(form.Image1, &TImage::MouseMove);

    const QPoint start(50, 50), target(300, 250);
    driver.Move(start);
    // A fixed order makes the presses repeatable, and the releases at the end go through the same
    // list.
    const Qt::MouseButton buttonOrder[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
    for (const Qt::MouseButton button : buttonOrder) {
        if (!buttons.testFlag(button))
            continue;
        if (doubleClick)
            driver.DoubleClickAndHold(button, start);
        else
            driver.Press(button, start);
    }
    // The modifier keys come with this move and not with the presses, so the reported state has to
    // be taken from the move itself.
    driver.Move(target, keys);

    QVERIFY(!reported.isEmpty());
    // The move to the start point can be in the spy too, so the last entry is the one to compare.
    // Its arguments are the shift state, x and y.
    const QList<QVariant> last = reported.takeLast();
    QCOMPARE(last.at(0).value<TShiftState>(), shift);
    QCOMPARE(QPoint(last.at(1).toInt(), last.at(2).toInt()), target);
    const QPoint newest(ObjectTable.PosX[2], ObjectTable.PosY[2]);
    QCOMPARE(newest, moves ? target : QPoint(400, 100));
    QCOMPARE(QPoint(ObjectTable.PosX[1], ObjectTable.PosY[1]), QPoint(100, 100));
    // Both conditions must hold in one picture: the symbol is at the target and gone from (400,
    // 100). A picture that still showed it at the old place would not do.
    const auto movedToTarget = [&](const QImage& picture) {
        const bool atTarget = SymbolAt(picture, target, 1);
        return atTarget && !SymbolAt(picture, {400, 100}, 1);
    };
    if (moves)
        QVERIFY(driver.WaitForPicture(movedToTarget));

    // Leaves no button held down when the next row begins.
    for (const Qt::MouseButton button : buttonOrder) {
        if (buttons.testFlag(button))
            driver.Release(button, target);
    }
}

void TestForm1Commands::holdOutsideTheArea_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("holds");
    QTest::newRow("left holds") << Qt::LeftButton << true;
    QTest::newRow("right does not") << Qt::RightButton << false;
    QTest::newRow("middle does not") << Qt::MiddleButton << false;
}

void TestForm1Commands::holdOutsideTheArea()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, holds);
    Form1Driver driver;
    TForm1& form = driver.Form();
    QVERIFY(driver.Show());
    QSignalSpy reported(form.Image1, &TImage::MouseMove);

    driver.Press(button, {50, 50});
    // Over the side panel and over the menu bar, both outside the area.
    const QPoint overPanel(form.Image1->width() + 100, 300);
    const QPoint overMenu(200, -5);
    for (const QPoint outside : {overPanel, overMenu}) {
        // Each outside point is counted by itself: exactly one report while the left button holds
        // the mouse, none for the others.
        reported.clear();
        driver.Move(outside);
        QCOMPARE(reported.count(), holds ? 1 : 0);
        if (holds)
            QCOMPARE(QPoint(ObjectTable.PosX[1], ObjectTable.PosY[1]), outside);
    }
    driver.Release(button, overMenu);

    // Released, nothing holds the mouse any more.
    reported.clear();
    // The pointer was last over the menu bar, so this is a real change of position, and a hold
    // that had survived the release would report it.
    driver.Move(overPanel);
    QCOMPARE(reported.count(), 0);
    QVERIFY(!form.Image1->Holding());
}

// Moves closer together than the timer's period, as in a fast drag: the
// picture follows the drag while it goes on, not only once it stops.
void TestForm1Commands::aFastDragIsDrawnWhileItGoesOn()
{
    Form1Driver driver;
    TForm1& form = driver.Form();
    QVERIFY(driver.Show());
    driver.Press(Qt::LeftButton, {100, 100});
    QSignalSpy ticks(form.Timer1, &QTimer::timeout);
    // A move on every pass of the event loop, along a short stretch again
    // and again, each a change for the next tick to draw. Hundreds of moves
    // fit in a period of the timer, so five ticks come within some thousands
    // of moves even at the 15.6 ms of Windows' default clock; a timer that
    // every move starts again ticks only where a move comes late.
    constexpr qsizetype Ticks = 5;
    constexpr int MoveLimit = 200000;
    const QDeadlineTimer dragLimit(WaitLimit);
    int moves = 0;
    while (ticks.count() < Ticks && moves < MoveLimit && !dragLimit.hasExpired())
        driver.Move({100 + moves++ % 50, 100});
    const QPoint reached(ObjectTable.PosX[1], ObjectTable.PosY[1]);
    const QImage picture = *form.Image1->Picture();
    driver.Release(Qt::LeftButton, reached);
    QVERIFY2(ticks.count() >= Ticks,
             qPrintable(QStringLiteral("%1 ticks came during %2 moves").arg(ticks.count()).arg(moves)));
    // The last tick, among the moves, drew the symbol where they had taken it.
    QVERIFY(SymbolAt(picture, reached, 1));
}

void TestForm1Commands::typingIntoTheScaleBox_data()
{
    // The box keeps the text exactly as typed, while the scale is the integer read from it: a
    // leading space is skipped and $ marks hexadecimal, so "$3" gives 3.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("scale");
    QTest::newRow("2") << "2" << 2;
    QTest::newRow("leading space") << " 2" << 2;
    QTest::newRow("hexadecimal") << "$3" << 3;
}

void TestForm1Commands::typingIntoTheScaleBox()
{
    QFETCH(QString, text);
    QFETCH(int, scale);
    Form1Driver driver;
    TForm1& form = driver.Form();
    QVERIFY(driver.Show());

    driver.Type(*form.ComboBoxEx1, text);
    QCOMPARE(form.ComboBoxEx1->currentText(), text);
    // No Enter needed: the next tick reads what is typed.
    QVERIFY(driver.WaitForPicture([&](const QImage& picture) {
        // Requires the new size and rules out the old one, so a picture in which the symbol still
        // matches scale 1 is not accepted.
        return SymbolAt(picture, {100, 100}, scale) && !SymbolAt(picture, {100, 100}, 1);
    }));
    // Enter leaves the list as it was.
    QTest::keyClick(form.ComboBoxEx1->lineEdit(), Qt::Key_Return);
    // By default an editable QComboBox adds the typed text to its list on Return. A count of 4
    // shows that this box does not.
    QCOMPARE(form.ComboBoxEx1->count(), 4);
    QCOMPARE(form.ComboBoxEx1->currentText(), text);
}

void TestForm1Commands::typingIntoTheWidthBox()
{
    Form1Driver driver;
    TForm1& form = driver.Form();
    QVERIFY(driver.Show());
    const QPoint belowLead(130, 100);
    // Without this check, a pixel that was black from the start would let the test pass with no
    // change of width.
    QCOMPARE(form.Image1->Picture()->pixel(belowLead), qRgb(255, 255, 255));
    driver.Type(*form.ComboBoxEx2, QStringLiteral("3"));
    QVERIFY(driver.WaitForPicture([&](const QImage& picture) { return picture.pixel(belowLead) == qRgb(0, 0, 0); }));
}

THYRISTOR_FORM_TEST_MAIN(TestForm1Commands)
#include "tst_form1_commands.moc"
