// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>

class QScrollBar;
class QWidget;

// A side panel that keeps the height its layout gives it. Where the room it
// is given is shorter, it scrolls up and down in that room, so that every
// control on it can still be reached: with the scroll bar laid over its far
// edge, with the wheel anywhere over it, and with Tab, which brings the
// control it moves the focus to into view. Where the room is tall enough,
// the panel simply fills it and no scroll bar shows.
class ScrolledPanel final : public QObject {
    Q_OBJECT
public:
    // The panel's present height is the least it takes from now on. The
    // scroll bar is a child of the panel's parent, above the panel.
    explicit ScrolledPanel(QWidget& panel);

    QWidget* Panel() const { return panel_; }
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
    void Follow(int offset);

    QPointer<QWidget> panel_;
    QPointer<QScrollBar> bar_;
    QRect room_;
};
