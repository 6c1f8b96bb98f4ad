// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include <QMargins>
#include <QPoint>

#include <optional>

enum class FrameSource {
    NoWindowManager, // nothing frames the window: its outer size is its own
    WindowManager, // the window manager (on Windows, the system) said
                   // what frame it will give
    WindowManagerUnanswered, // an X11 window manager that tells only later
    Unknown, // elsewhere: nothing is told in advance
};

struct FrameForecast {
    FrameSource Source = FrameSource::Unknown;
    QMargins Margins;
    // What the platform plugin takes off a window's position when it makes
    // the window, and the caller adds back, so that the frame lands where
    // it was laid out.
    QPoint PositionShift;
    // The part of Margins that the system draws nothing in and Qt's frame
    // geometry leaves out, while the system, the layout and the screen
    // count it: the resize border that Windows 10 and later leave
    // invisible, at the left, right and bottom edges.
    QMargins InvisibleBorder;
};

// The frame that an ordinary top-level window will get, asked for before
// any is made. On X11 a window manager that supports the request answers
// with the frame's extents; on Windows the system's metrics give it; other
// window systems say nothing in advance.
FrameForecast ForecastFrame();
