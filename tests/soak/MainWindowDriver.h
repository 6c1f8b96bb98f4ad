// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "ProgramUnderTest.h"
#include "Xdotool.h"

#include <QList>
#include <QPoint>
#include <QString>

#include <optional>

enum class PanelButton { Add, Delete, ObjectColour, BackgroundColour };
enum class ValueBox { Scale, Width };
enum class MenuCommand { Add, Delete, ObjectColour, BackgroundColour, About, Exit };

struct DragPlan {
    int Button = 1; // 0 moves without a button
    QString Modifiers; // xdotool key names joined by '+', or empty
    bool DoubleClick = false;
    QList<QPoint> Path; // on the screen: the press, the moves, the release
};

// What a user does with the main window, done with xdotool: clicks on the
// panel and the menu, typing into the boxes, drags, answering the colour
// dialog and the message boxes. Every step waits until the window has
// taken it (a pop-up open, a dialog closed), never a fixed time.
class MainWindowDriver final {
public:
    MainWindowDriver(ProgramUnderTest& program, Xdotool& xdotool);

    bool Click(PanelButton button, int repeat = 1);
    bool Choose(MenuCommand command);
    // Selects the box's whole text and types over it; an empty text deletes.
    bool Type(ValueBox box, const QString& text, int delayMilliseconds);
    bool Drag(const DragPlan& plan);
    bool DragNewestTo(QPoint inPicture);

    // Waits for the colour dialog and confirms the colour given in its HTML
    // field, or cancels it with Escape.
    bool AnswerColourDialog(const std::optional<QString>& htmlColour);
    // Moves the About window off the screen, where it covers nothing.
    bool MoveAboutWindowAway();

    // Closes every message box until none has come up for quietMilliseconds;
    // returns how many different boxes it closed, or -1 when one would not
    // close.
    int CloseMessageBoxes(int quietMilliseconds);
    // Waits up to the limit for a message box, then closes it and any that
    // follow it; returns how many it closed (0 when none came), or -1.
    int WaitForMessageBoxes(int limitMilliseconds);

    QString Error() const { return error_; }

private:
    QPoint PanelPoint(PanelButton button) const;
    QPoint BoxPoint(ValueBox box) const;
    bool ChooseFromPopup(int menuBarItem, int item, int itemCount);
    bool Fail(const QString& error);

    ProgramUnderTest& program_;
    Xdotool& xdotool_;
    QString error_;
};
