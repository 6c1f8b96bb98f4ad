// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>

#include <vector>

class QScrollBar;
class QWidget;

// A side panel that keeps room for all of its controls. Where the room it is
// given is shorter than its lowest control (and the panel's own bottom
// edge below it), it scrolls up and down in that room, so that every control
// on it can still be reached: with the scroll bar laid over its far edge,
// with the wheel anywhere over it, and with Tab, which brings the control it
// moves the focus to into view. Where the room is tall enough, if only for
// the controls and not for the empty margin below them, the panel simply
// fills it and no scroll bar shows.
//
// While the panel scrolls, the wheel over a control that does not have the
// focus scrolls the panel, and no control takes the focus from the wheel: a
// drop-down box changes by the wheel only once it has the focus, so that the
// wheel does not change a value just because scrolling brought a box under
// the pointer. Where the panel does not scroll, its controls take the wheel
// as they always do.
class ScrolledPanel final : public QObject {
    Q_OBJECT
public:
    // The scroll bar is a child of the panel's parent, above the panel.
    explicit ScrolledPanel(QWidget& panel);

    QWidget* Panel() const { return panel_; }
    // The least height at which every control on the panel shows whole.
    int LeastHeight() const;
    // Lays the panel out in `room`, in its parent's coordinates, keeping
    // what it shows where the room allows.
    void Place(const QRect& room);
    // Scrolls just enough for the panel's control that holds `focused` to
    // show whole, with a line of text to spare where there is room; nothing
    // where `focused` is not on the panel.
    void BringIntoView(const QWidget& focused);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class WheelFocus { AsControlsAsk, Never };

    void Watch(QWidget& control);
    void SetWheelFocus(WheelFocus focus);
    bool TakesWheelItself(const QObject& watched) const;
    void Follow(int offset);

    struct WheelFocusedControl {
        QPointer<QWidget> Control;
        Qt::FocusPolicy Policy;
    };

    QPointer<QWidget> panel_;
    QPointer<QScrollBar> bar_;
    QRect room_;
    // The controls that take the focus from the wheel where the panel does
    // not scroll, with the policy they had.
    std::vector<WheelFocusedControl> wheelFocused_;
    WheelFocus wheelFocus_ = WheelFocus::AsControlsAsk;
};
