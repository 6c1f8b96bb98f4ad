// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "CoverMask.h"
#include "DisplayList.h"
#include "LineShapes.h"
#include "ShapeSet.h"

#include <QImage>
#include <QRegion>

#include <cstddef>
#include <vector>

// Paints display lists onto an RGB32 image. Each pixel ends up in the colour
// of the last record that covers it, and there are two ways to get there;
// the pixels are the same either way.
// - From the last record to the first, through a CoverMask, each record
//   painting only the pixels that nothing later covers: a record that
//   repeats the shape of a later one is skipped, a fully covered row is
//   skipped per span, and once the surface is fully covered everything
//   before is skipped at once. The cost is then that of the pixels that
//   show, not of everything drawn.
// - In order, straight onto the surface, when little is painted over
//   anything, as with a thin pen, where keeping the mask would cost more
//   than it saves; and when the spans add up to a few surfaces and few
//   shapes come again, as with a thick pen over scattered symbols, where a
//   wide line of a shape met before is painted from its spans, which costs
//   less than sorting those spans through the mask.
// The thresholds between the two are measured: see docs/performance.md.
class Rasteriser final {
public:
    // The list, onto an image of any size: what lies off it is clipped.
    void Paint(const DisplayList& list, QImage& image);
    // Paints the records that meet the region, in order and clipped to it,
    // over an image that holds the picture of a list that differs from
    // this one only inside the region (see Damage): the image comes out
    // as Paint() would leave it, and no pixel outside the region changes.
    void PaintWithin(const DisplayList& list, QImage& image, const QRegion& region);

    Rasteriser() = default;
    // It keeps a painter onto the last surface only while it paints.
    Rasteriser(const Rasteriser&) = delete;
    Rasteriser& operator=(const Rasteriser&) = delete;
    Rasteriser(Rasteriser&&) = default;
    Rasteriser& operator=(Rasteriser&&) = default;

private:
    // Painting in order while the spans add up to at most this many
    // surfaces.
    static constexpr double ForwardAreaLimit = 3.0;
    // Up to this many, when few shapes come again, a wide line painted
    // from its shape's spans costs less in order than through the mask:
    // setting up the mask for a span costs more than filling it.
    static constexpr double ShiftedForwardAreaLimit = 24.0;
    // How many spread-out records tell whether most shapes come again, as
    // in a stack of symbols at one place, where resolving skips them.
    static constexpr std::size_t RepeatSample = 256;
    bool MostlyRepeated(const DisplayList& list);
    // Paints the record, a wide line from its shape's spans when its shape
    // has been met.
    template <typename P>
    void PaintOne(const PaintRecord& record, P& painter);

    // A record that meets the region, by its index, and its bounds.
    struct Meeting {
        std::size_t Index;
        PixelBox Bounds;
    };
    std::vector<Meeting> meeting_;

    CoverMask mask_;
    ShapeSet shapes_;
    // Kept from list to list, which draw the same shapes again.
    LineShapes lineShapes_;
};
