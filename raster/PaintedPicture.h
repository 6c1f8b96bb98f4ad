// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "Damage.h"
#include "DisplayList.h"
#include "PaintMark.h"
#include "Rasteriser.h"
#include "UnderLayer.h"

#include <QImage>

#include <cstddef>
#include <cstdint>
#include <optional>

// What was painted onto a surface and what will be painted next, kept so
// that the next painting costs what it changes: the recording, which the
// canvas draws into; the last painted list; the picture of its first
// records kept beside the surface (see UnderLayer); and the surface's
// content as the painting left it. Any other write to the surface, or
// another surface, makes the next painting a whole one.
//
// A recording may continue the last painting from a mark of it
// (RecordFrom): it then paints that painting's records before the mark,
// exactly, followed by what was recorded since, and costs what those
// change. Nothing but a mark can say how many records stay, and a mark
// that belongs to another painting, or to none, is refused: so a caller
// cannot make the picture keep records that it does not hold.
//
// Each painting paints the recording onto the image, keeps it as the
// painted list and starts an empty recording with the old list's
// capacity. The image then holds the pixels that painting the whole list
// onto it would leave, clipped to its size, whatever that size is; the
// damage says where it may have changed.
class PaintedPicture final {
public:
    PaintedPicture();

    // What was drawn since the last painting, without the records that it
    // continues.
    DisplayList& Recording() { return recording_; }
    const DisplayList& Recording() const { return recording_; }
    // The records of the painting being recorded so far.
    PaintMark Mark() const { return {recordingPainting_, continued_.value_or(0) + recording_.Size()}; }
    // Makes the recording continue the last painting from the mark, when
    // nothing was recorded since and the mark belongs to that painting;
    // otherwise changes nothing and says so, and the next painting paints
    // only what is recorded.
    bool RecordFrom(const PaintMark& mark);

    // All of it.
    Damage Paint(QImage& image);
    // Only where it differs from the painted list (see Damage), when the
    // image is as the last painting left it; otherwise all of it.
    Damage PaintChanges(QImage& image);

    const DisplayList& Painted() const { return painted_; }
    // Whether the image shows the painting that the mark belongs to, and
    // nothing else has written to it since.
    bool Shows(const PaintMark& mark, const QImage& image) const
    {
        return mark.painting_ != 0 && mark.painting_ == paintedPainting_ && mark.records_ <= painted_.Size()
            && IsOn(image);
    }

private:
    bool IsOn(const QImage& image) const { return surfaceKey_ == image.cacheKey(); }
    // Makes the painted list what was recorded: the records it continues
    // stay where they are, and only the new ones are copied.
    void Adopt();
    // Notes the painting done: the image as it left it, and a new
    // recording.
    void Finish(const QImage& image);

    DisplayList recording_;
    // How many of painted_'s first records the recording continues.
    std::optional<std::size_t> continued_;
    DisplayList painted_;
    std::uint64_t paintedPainting_ = 0;
    std::uint64_t recordingPainting_;
    // The image's cache key as the last painting left it, which any other
    // write to the image changes.
    std::optional<qint64> surfaceKey_;
    // Holds the picture of painted_'s first records, or nothing.
    UnderLayer under_;
    Rasteriser rasteriser_;
};
