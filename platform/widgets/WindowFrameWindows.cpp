// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "WindowFrame.h"

#include <windows.h>

FrameForecast ForecastFrame()
{
    // Windows draws the frame itself, from the system's metrics, and Qt
    // gives an ordinary sizeable window this style. The widget menu bar is
    // inside the client area, so the frame has no menu of its own.
    const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    const DWORD extendedStyle = WS_EX_APPWINDOW;
    RECT rectangle { 0, 0, 0, 0 };
    if (!AdjustWindowRectEx(&rectangle, style, FALSE, extendedStyle))
        return {};
    return { FrameSource::WindowManager,
             QMargins(int(-rectangle.left), int(-rectangle.top), int(rectangle.right), int(rectangle.bottom)) };
}
