// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "WindowFrame.h"

#include <QGuiApplication>

#include <windows.h>

FrameForecast ForecastFrame()
{
    // Only windows of the Windows platform get the system's frame; the
    // offscreen platform, for one, frames nothing.
    if (QGuiApplication::platformName() != QLatin1String("windows"))
        return {};
    // Windows draws the frame itself, from the system's metrics, and Qt
    // gives an ordinary sizeable window this style. The widget menu bar is
    // inside the client area, so the frame has no menu of its own.
    const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    const DWORD extendedStyle = WS_EX_APPWINDOW;
    RECT rectangle{0, 0, 0, 0};
    if (!AdjustWindowRectEx(&rectangle, style, FALSE, extendedStyle))
        return {};
    FrameForecast forecast;
    forecast.Source = FrameSource::WindowManager;
    forecast.Margins = QMargins(int(-rectangle.left), int(-rectangle.top), int(rectangle.right), int(rectangle.bottom));
    const int border = GetSystemMetrics(SM_CXSIZEFRAME) + GetSystemMetrics(SM_CXPADDEDBORDER);
    forecast.InvisibleBorder
        = QMargins(border, 0, border, GetSystemMetrics(SM_CYSIZEFRAME) + GetSystemMetrics(SM_CXPADDEDBORDER));
    // Qt puts the visible edge of a new window where it is asked to, and so
    // starts the window's rectangle left of it by the width of the resize
    // border, which Windows 10 and later leave invisible. The layout places
    // the rectangle, frame included, as Windows counts it.
    forecast.PositionShift = QPoint(forecast.InvisibleBorder.left(), 0);
    return forecast;
}
