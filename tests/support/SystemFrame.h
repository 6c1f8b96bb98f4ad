// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "WindowFrame.h"

#include <QRect>
#include <QWidget>

// A window's rectangle, frame included, as the system, the layout and the
// screen count it: Qt's frame geometry with the invisible border that Qt
// leaves out of it added back (WindowFrame.h). Where there is none, the two
// are the same.
inline QRect SystemFrameGeometry(const QWidget& window)
{
    return window.frameGeometry().marginsAdded(ForecastFrame().InvisibleBorder);
}
