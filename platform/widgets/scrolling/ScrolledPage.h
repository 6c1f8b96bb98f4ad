// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include <QScrollArea>
#include <QSize>

// A page shown unscaled from the top-left of its window. Where the window is
// smaller than the page, the page scrolls: by the wheel, by the scroll bars
// of the direction in which it is cut, and by the keyboard (the arrows, Page
// Up and Page Down, and Home and End for its top and bottom). Where the
// window is large enough, no scroll bar shows and the page's own widget
// fills the window, its background beyond the page included.
class ScrolledPage final : public QScrollArea {
    Q_OBJECT
public:
    explicit ScrolledPage(QWidget* parent = nullptr);

    // Takes the page over; it keeps at least `extent`, the part of it that
    // must be seen whole.
    void SetPage(QWidget* page, QSize extent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
