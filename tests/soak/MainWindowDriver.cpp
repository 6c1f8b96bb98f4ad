// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "MainWindowDriver.h"

#include <QDeadlineTimer>
#include <QSet>
#include <QThread>

#include <functional>

namespace {

// Turns the actions of a user into xdotool calls aimed at screen points worked out from the
// program's own origins. Steps that open or close a menu, dialog or About window are confirmed by
// polling the program's window lists, and the keyboard then goes back to the main window after
// dialogs. Failures pass through Fail, which keeps the text that Error() returns; a later success
// does not clear it, so read it only after a failed call. The program must have been started
// successfully first, since the panel and menu positions come from that start.
constexpr int WaitLimitMilliseconds = 20000;
// Outside any screen smaller than this, and also the mark by which MoveAboutWindowAway knows a
// window it has already moved.
constexpr QPoint FarAway(4000, 4000);

// Polls until the condition holds or the time is up.
bool WaitFor(const std::function<bool()>& condition, int limitMilliseconds = WaitLimitMilliseconds)
{
    const QDeadlineTimer deadline(limitMilliseconds);
    // The condition is tested before the clock, so even a limit of 0 gives it one chance. A slow
    // condition can overrun the limit, as the time is checked only between tests.
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

} // namespace

MainWindowDriver::MainWindowDriver(ProgramUnderTest& program, Xdotool& xdotool)
    : program_(program)
    , xdotool_(xdotool)
{
}

// Returns false so that a caller can store the error and leave in one expression.
bool MainWindowDriver::Fail(const QString& error)
{
    error_ = error;
    return false;
}

QPoint MainWindowDriver::PanelPoint(PanelButton button) const
{
    // Centres of the panel's buttons at the design font.
    switch (button) {
    // Each sum is a button's near edge plus half its size: Add is clicked at (140, 100) from the
    // panel's origin.
    case PanelButton::Add: return program_.InPanel({56 + 84, 80 + 20});
    case PanelButton::Delete: return program_.InPanel({56 + 84, 136 + 20});
    case PanelButton::ObjectColour: return program_.InPanel({24 + 48, 488 + 96});
    case PanelButton::BackgroundColour: return program_.InPanel({176 + 44, 488 + 96});
    }
    return {};
}

// The two fields share x = 140 and differ in height: 331 for the scale, 427 for the width.
QPoint MainWindowDriver::BoxPoint(ValueBox box) const
{
    // Inside the edit field, left of the drop-down arrow.
    return program_.InPanel(box == ValueBox::Scale ? QPoint(128 + 12, 320 + 11) : QPoint(128 + 12, 416 + 11));
}

bool MainWindowDriver::Click(PanelButton button, int repeat)
{
    // A failed move skips the click, which would otherwise land wherever the pointer was left.
    if (!xdotool_.MoveTo(PanelPoint(button)) || !xdotool_.Click(1, repeat, repeat > 1 ? 2 : 10))
        return Fail(xdotool_.LastError());
    return true;
}

// Indexes count from 0. itemCount must be the menu's real number of rows, because the row
// positions are worked out from it and not read from the menu.
bool MainWindowDriver::ChooseFromPopup(int menuBarItem, int item, int itemCount)
{
    if (!xdotool_.MoveTo(program_.MenuBarItems().at(menuBarItem)) || !xdotool_.Click(1))
        return Fail(xdotool_.LastError());
    std::optional<QString> popup;
    // The condition also stores the window it finds, so popup holds a value once the wait
    // succeeds.
    if (!WaitFor([&] { return (popup = program_.PopupMenu()).has_value(); }))
        return Fail(QStringLiteral("the menu did not open"));
    const QRect geometry = xdotool_.Geometry(*popup);
    // The menu's height is shared equally among its rows, and the odd multiples of half a row are
    // their centres: with two rows in 60 pixels, item 0 is at 15 and item 1 at 45.
    const QPoint itemCentre(geometry.center().x(),
                            geometry.top() + geometry.height() * (2 * item + 1) / (2 * itemCount));
    if (!xdotool_.MoveTo(itemCentre) || !xdotool_.Click(1))
        return Fail(xdotool_.LastError());
    // Without this wait the next action could click into the closing menu or find it again as its
    // own pop-up.
    if (!WaitFor([&] { return !program_.PopupMenu().has_value(); }))
        return Fail(QStringLiteral("the menu did not close after a choice"));
    return true;
}

bool MainWindowDriver::Choose(MenuCommand command)
{
    // About and Exit return straight after the click; waiting for their effect is left to the
    // caller, with MoveAboutWindowAway or the program's WaitForExit.
    switch (command) {
    case MenuCommand::Add: return ChooseFromPopup(0, 0, 2);
    case MenuCommand::Delete: return ChooseFromPopup(0, 1, 2);
    case MenuCommand::ObjectColour: return ChooseFromPopup(1, 0, 2);
    case MenuCommand::BackgroundColour: return ChooseFromPopup(1, 1, 2);
    case MenuCommand::About:
    case MenuCommand::Exit:
        // Commands on the menu bar itself, with no pop-up.
        if (!xdotool_.MoveTo(program_.MenuBarItems().at(command == MenuCommand::About ? 2 : 3)) || !xdotool_.Click(1))
            return Fail(xdotool_.LastError());
        return true;
    }
    return false;
}

bool MainWindowDriver::Type(ValueBox box, const QString& text, int delayMilliseconds)
{
    program_.FocusMainWindow();
    // The click puts the cursor into the field, and selecting everything makes the next key
    // replace the old text.
    if (!xdotool_.MoveTo(BoxPoint(box)) || !xdotool_.Click(1) || !xdotool_.Key(QStringLiteral("ctrl+a")))
        return Fail(xdotool_.LastError());
    // An empty text has no key that would overwrite the selection, so Delete clears it.
    const bool typed = text.isEmpty() ? xdotool_.Key(QStringLiteral("Delete")) : xdotool_.Type(text, delayMilliseconds);
    return typed || Fail(xdotool_.LastError());
}

bool MainWindowDriver::Drag(const DragPlan& plan)
{
    // An empty path counts as done. A path of one point presses and releases on the spot.
    if (plan.Path.isEmpty())
        return true;
    bool done = xdotool_.MoveTo(plan.Path.first());
    if (done && !plan.Modifiers.isEmpty())
        done = xdotool_.KeyDown(plan.Modifiers);
    if (done && plan.Button != 0) {
        // One full click, then the press below at the same point makes the second click, which
        // stays held for the drag.
        if (plan.DoubleClick)
            done = xdotool_.Click(plan.Button);
        done = done && xdotool_.Press(plan.Button);
    }
    for (qsizetype step = 1; done && step < plan.Path.size(); ++step)
        done = xdotool_.MoveTo(plan.Path.at(step));
    // Whatever failed, nothing may stay held down for the next action.
    if (plan.Button != 0)
        done = xdotool_.Release(plan.Button) && done;
    // The release calls stand left of && so that they run even when done is already false; with
    // the operands swapped, a failed move would leave keys down. The button goes up before the
    // modifiers, the reverse of how they went down.
    if (!plan.Modifiers.isEmpty())
        done = xdotool_.KeyUp(plan.Modifiers) && done;
    return done || Fail(xdotool_.LastError());
}

bool MainWindowDriver::DragNewestTo(QPoint inPicture)
{
    // From wherever in the picture: the newest symbol jumps to the pointer.
    const QPoint from = program_.InPicture({360, 380});
    const QPoint to = program_.InPicture(inPicture);
    DragPlan plan;
    // Seven points, each taken from the whole distance so that rounding does not add up: from x =
    // 360 to 420 they are 360, 370 and so on, and step 6 is exactly the target. The plan's default
    // button, 1, is held throughout.
    for (int step = 0; step <= 6; ++step)
        plan.Path.append(from + (to - from) * step / 6);
    return Drag(plan);
}

bool MainWindowDriver::AnswerColourDialog(const std::optional<QString>& htmlColour)
{
    QStringList dialogs;
    if (!WaitFor([&] { return !(dialogs = program_.ColourDialogs()).isEmpty(); }))
        return Fail(QStringLiteral("the colour dialog did not open"));
    // Keys go to the focused window, and without a window manager a new dialog does not get the
    // focus by itself.
    xdotool_.Focus(dialogs.first());
    bool done = true;
    if (htmlColour) {
        // Alt+H goes to the HTML field; Return presses OK.
        done = xdotool_.Key(QStringLiteral("alt+h ctrl+a")) && xdotool_.Type(*htmlColour, 5)
            && xdotool_.Key(QStringLiteral("Return"));
    } else {
        done = xdotool_.Key(QStringLiteral("Escape"));
    }
    if (!done)
        return Fail(xdotool_.LastError());
    if (!WaitFor([&] { return program_.ColourDialogs().isEmpty(); }))
        return Fail(QStringLiteral("the colour dialog did not close"));
    program_.FocusMainWindow();
    return true;
}

bool MainWindowDriver::MoveAboutWindowAway()
{
    QStringList windows;
    if (!WaitFor([&] { return !(windows = program_.AboutWindows()).isEmpty(); }))
        return Fail(QStringLiteral("the About window did not open"));
    for (const QString& window : windows) {
        // About windows from earlier calls may still be open; those already in place are skipped.
        if (xdotool_.Geometry(window).topLeft() != FarAway && !xdotool_.MoveWindow(window, FarAway))
            return Fail(xdotool_.LastError());
    }
    program_.FocusMainWindow();
    return true;
}

// Works in rounds: list the boxes, send Escape to each, look again. It ends once quietMilliseconds
// pass with no box seen. The time must be above 0, or the loop ends before its first look.
int MainWindowDriver::CloseMessageBoxes(int quietMilliseconds)
{
    // A box may be listed in several rounds before it closes; the set counts it once.
    QSet<QString> closed;
    QDeadlineTimer quiet(quietMilliseconds);
    // Three times 20 seconds, the minute named in the error. It bounds the loop when a box will
    // not close or new ones keep replacing it.
    const QDeadlineTimer limit(WaitLimitMilliseconds * 3);
    while (!quiet.hasExpired()) {
        if (limit.hasExpired()) {
            Fail(QStringLiteral("message boxes kept coming for a minute"));
            return -1;
        }
        const QStringList boxes = program_.MessageBoxes();
        // The quiet time keeps running here; it restarts only after a round that found boxes.
        if (boxes.isEmpty()) {
            QThread::msleep(20);
            continue;
        }
        // With boxes stacked, only the newest takes keys; try each.
        for (const QString& box : boxes) {
            closed.insert(box);
            xdotool_.Focus(box);
            xdotool_.Key(QStringLiteral("Escape"));
        }
        QThread::msleep(20);
        quiet.setRemainingTime(quietMilliseconds);
    }
    program_.FocusMainWindow();
    return static_cast<int>(closed.size());
}

int MainWindowDriver::WaitForMessageBoxes(int limitMilliseconds)
{
    if (!WaitFor([&] { return !program_.MessageBoxes().isEmpty(); }, limitMilliseconds))
        return 0;
    // A -1 from the closing passes through unchanged, so callers must tell it from the 0 above.
    return CloseMessageBoxes(250);
}
