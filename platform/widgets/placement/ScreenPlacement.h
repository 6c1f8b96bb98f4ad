// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>

// Where a window whose outer rectangle is `outer` goes so that it lies
// wholly in `available`: where it already does, nowhere else; otherwise it
// is moved just enough, and made smaller only in a direction in which the
// available area is smaller than the window.
QRect PlaceOnScreen(const QRect& outer, const QRect& available);
