// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "SystemPalette.h"

#include <QGuiApplication>
#include <QPalette>

SystemColours CurrentSystemColours()
{
    const QPalette palette = QGuiApplication::palette();
    return {palette.color(QPalette::WindowText).rgb(), palette.color(QPalette::Window).rgb()};
}
