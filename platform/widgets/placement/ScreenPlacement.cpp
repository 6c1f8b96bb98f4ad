// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "ScreenPlacement.h"

#include <algorithm>

namespace {

// The start of a span of `length` moved just enough to lie within
// [first, first + room), the span already being no longer than the room.
int Within(int start, int length, int first, int room)
{
    return std::clamp(start, first, first + room - length);
}

} // namespace

QRect PlaceOnScreen(const QRect& outer, const QRect& available)
{
    if (available.isEmpty())
        return outer;
    const QSize size = outer.size().boundedTo(available.size());
    return {Within(outer.x(), size.width(), available.x(), available.width()),
            Within(outer.y(), size.height(), available.y(), available.height()), size.width(), size.height()};
}
