// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "CoverDeferral.h"

void CoverDeferral::Start()
{
    on_ = true;
    pendingCover_.reset();
    Forget();
}

void CoverDeferral::Stop()
{
    Q_ASSERT(!pendingCover_);
    on_ = false;
    Forget();
}

void CoverDeferral::PaintPendingCover(const PixelSurface& surface)
{
    const std::uint32_t colour = *pendingCover_;
    pendingCover_.reset();
    if (surface.IsEmpty())
        return;
    if (coverColour_ == colour) {
        for (int index = 0; index < paintedCount_; ++index)
            Fill(surface, painted_[std::size_t(index)], colour);
    } else {
        Fill(surface, {0, 0, surface.Width() - 1, surface.Height() - 1}, colour);
    }
    coverColour_ = colour;
    paintedCount_ = 0;
}

void CoverDeferral::MergePainted()
{
    PixelBox all = painted_[0];
    for (int index = 1; index < paintedCount_; ++index)
        all = all.United(painted_[std::size_t(index)]);
    painted_[0] = all;
    paintedCount_ = 1;
}

void CoverDeferral::Forget()
{
    coverColour_.reset();
    paintedCount_ = 0;
}

void CoverDeferral::Fill(const PixelSurface& surface, const PixelBox& box, std::uint32_t colour)
{
    if (box.IsEmpty())
        return;
    for (int row = box.Top; row <= box.Bottom; ++row)
        surface.FillSpan(row, box.Left, box.Right, colour);
}
