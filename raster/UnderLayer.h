// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "DisplayList.h"

#include <QImage>
#include <QRect>
#include <QRegion>

#include <cstddef>

class Rasteriser;

// The picture that the first records of a display list paint, kept beside
// the surface. A redraw that records those records again and changes only
// the ones after them, as a drag of the topmost symbol does, then costs a
// copy of the damaged pixels from here and the painting of the records
// after them there, whatever lies below. It holds only where the first of
// those records, the clearing rectangle, paints: there the picture does
// not depend on what the surface held before. Beyond it, on a surface
// larger than the rectangle, the surface keeps what was drawn before.
class UnderLayer final {
public:
    // Whether it holds the picture of the first `from` records of the list
    // it was built from, on a surface of that size. Its owner
    // (PaintedPicture) forgets it whenever those records change.
    bool Holds(std::size_t from, int width, int height) const
    {
        return !image_.isNull() && from_ == from && image_.width() == width && image_.height() == height;
    }
    // Paints the list's first `from` records on a surface of that size;
    // false, keeping nothing, when the first record is no rectangle or
    // the list has fewer.
    bool Build(const DisplayList& list, std::size_t from, int width, int height, Rasteriser& rasteriser);
    void Forget();
    // Whether it holds the picture in every pixel of the region.
    bool Covers(const QRegion& region) const { return region.subtracted(covered_).isEmpty(); }
    // Copies its pixels inside the region onto the image, of its size.
    void CopyTo(QImage& image, const QRegion& region) const;

private:
    QImage image_;
    std::size_t from_ = 0;
    // Where the first record paints, on the surface.
    QRect covered_;
};
