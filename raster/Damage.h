// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "DisplayList.h"

#include <QRect>
#include <QRegion>

#include <cstddef>
#include <vector>

// Where, in device pixels, the picture that one display list paints over a
// surface can differ from the picture of the list painted before it.
//
// The lists are matched record by record, in order. A pixel that no
// unmatched or changed record touches, old or new, is covered by the same
// records in the same order in both lists, so it ends in the same colour,
// or, covered by none, keeps the one it had. The damage is therefore the
// union of the Bounds of those records, old and new; painting it with
// every record that meets it gives the pixels of a full redraw. Boxes that
// overlap enough are merged, so that the region has few rectangles; it
// only grows by that. When the records that changed are many or large, as
// after a new colour, scale or pen, which changes every record, the whole
// surface is damaged instead, which costs no more than a full redraw.
class Damage final {
public:
    Damage() = default;
    // Everything of a surface of that size, in device pixels.
    static Damage Whole(int width, int height);
    // What can change when `next` is painted over the picture of `last`
    // on a surface of that size.
    static Damage Between(const DisplayList& last, const DisplayList& next, int width, int height);
    // The same when the records of `last` from `from` on are replaced by
    // those of `tail`, and the ones before are kept. Nothing before `from`
    // is compared.
    static Damage OfTail(const DisplayList& last, std::size_t from, const DisplayList& tail, int width, int height);

    bool IsWhole() const { return whole_; }
    bool IsEmpty() const { return region_.isEmpty(); }
    // The damaged pixels; the surface's rectangle when it is all damaged.
    const QRegion& Region() const { return region_; }

private:
    // Beyond this many changed records, or this share of the surface in
    // their boxes, a full redraw costs no more than finding the region.
    static constexpr std::size_t MaxChangedRecords = 96;
    static constexpr double MaxChangedShare = 0.5;

    // Gathers the records' boxes, or says that the whole surface is damaged.
    class Boxes;

    bool whole_ = false;
    QRegion region_;
};
