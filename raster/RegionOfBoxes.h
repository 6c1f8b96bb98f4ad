// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>
#include <QRegion>

#include <span>

// The union of the boxes as a region, cut first into the form that Qt keeps
// a region in: bands of rows, each band's rectangles of its full height,
// apart and neither touching nor overlapping, left to right, and a band
// joined to the one above when they have the same rectangles and touch.
// Added in that order, each rectangle only extends the region; added as
// they come, overlapping boxes merge two regions at every box, and a drag
// asks for a region of a dozen boxes at every tick. Empty boxes add
// nothing.
QRegion RegionOfBoxes(std::span<const QRect> boxes);
