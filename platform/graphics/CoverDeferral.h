// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "PixelBox.h"
#include "PixelSurface.h"

#include <array>
#include <cstdint>
#include <optional>

// A primitive that paints the whole surface in one colour hides everything
// painted before it; with a pen of a few thousand pixels, nearly every line
// of a redraw is one. While deferral is on, such a cover is only noted, and
// is painted when a primitive that paints less comes next, or when deferral
// ends. Once a cover has been painted, every pixel outside the boxes
// painted since then is known to have its colour, so that a later cover of
// the same colour only repaints those boxes. The picture is the same as if
// every cover had been painted at once.
class CoverDeferral final {
public:
    bool IsOn() const { return on_; }
    // Knows nothing of the surface yet: anything may have been painted on it.
    void Start();
    // Forgets what is known; a noted cover must have been settled.
    void Stop();

    void NoteCover(std::uint32_t colour) { pendingCover_ = colour; }
    bool HasPendingCover() const { return pendingCover_.has_value(); }
    // Paints a noted cover, before a primitive paints over part of it.
    void Settle(const PixelSurface& surface)
    {
        if (pendingCover_)
            PaintPendingCover(surface);
    }
    // Records that a primitive painted within the box.
    void Painted(const PixelBox& box)
    {
        if (!coverColour_ || box.IsEmpty())
            return;
        if (paintedCount_ == MaxBoxes)
            MergePainted();
        painted_[std::size_t(paintedCount_++)] = box;
    }
    // The surface is handed out and may change behind the canvas's back.
    void Forget();

private:
    void PaintPendingCover(const PixelSurface& surface);
    void MergePainted();
    static void Fill(const PixelSurface& surface, const PixelBox& box, std::uint32_t colour);

    // Boxes far apart are kept apart, up to this many; then they merge.
    static constexpr int MaxBoxes = 8;

    bool on_ = false;
    std::optional<std::uint32_t> pendingCover_;
    // The colour of every pixel outside the painted boxes, when known.
    std::optional<std::uint32_t> coverColour_;
    std::array<PixelBox, MaxBoxes> painted_{};
    int paintedCount_ = 0;
};
