// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "Damage.h"
#include "DisplayList.h"
#include "Rasteriser.h"
#include "UnderLayer.h"

#include <QImage>

#include <cstddef>
#include <cstdint>
#include <optional>

// What was painted onto one surface, kept so that the next list costs what
// it changes: the last painted list, the picture of its first records kept
// beside the surface (see UnderLayer), and the surface's content as the
// painting left it. Any other write to the surface, or another surface,
// makes the next painting a whole one.
//
// Each call takes a list recorded for the image's size, paints it, keeps
// it as the painted list and hands back an empty one with the old list's
// capacity, for the next recording. The image then holds the pixels that
// painting the whole list onto it would leave; the damage says where it
// may have changed.
class PaintedPicture final {
public:
    // All of the list.
    Damage Paint(DisplayList& list, QImage& image);
    // Only where the list differs from the painted one (see Damage), when
    // the image is as the last painting left it; otherwise all of it.
    Damage PaintChanges(DisplayList& list, QImage& image);
    // The same for a list that is the painted one's first `from` records,
    // exactly, followed by `tail`: the caller knows they were recorded
    // from the same inputs. While the same first records stay, their
    // picture is kept, so that painting costs what the tail damages.
    Damage PaintTail(std::size_t from, DisplayList& tail, QImage& image);

    const DisplayList& Painted() const { return painted_; }
    // Which painting the image shows, counting from 1, when it shows the
    // last one and nothing else has written to it since.
    std::optional<std::uint64_t> Shown(const QImage& image) const
    {
        return IsOn(image) ? std::optional<std::uint64_t>(paintings_) : std::nullopt;
    }

private:
    bool IsOn(const QImage& image) const;
    // Keeps the list as the painted one.
    void Keep(DisplayList& list, const QImage& image);

    DisplayList painted_;
    // The image's cache key as the last painting left it, which any other
    // write to the image changes.
    std::optional<qint64> surfaceKey_;
    std::uint64_t paintings_ = 0;
    // Holds the picture of painted_'s first records, or nothing.
    UnderLayer under_;
    Rasteriser rasteriser_;
};
