// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "PaintedPicture.h"

#include <cassert>
#include <utility>

namespace {

bool RecordedFor(const DisplayList& list, const QImage& image)
{
    return list.Width() == image.width() && list.Height() == image.height();
}

} // namespace

Damage PaintedPicture::Paint(DisplayList& list, QImage& image)
{
    assert(list.IsEmpty() || RecordedFor(list, image));
    rasteriser_.Paint(list, image);
    under_.Forget();
    Keep(list, image);
    return Damage::Whole(image.width(), image.height());
}

Damage PaintedPicture::PaintChanges(DisplayList& list, QImage& image)
{
    assert(list.IsEmpty() || RecordedFor(list, image));
    const Damage damage = IsOn(image) ? Damage::Between(painted_, list) : Damage::Whole(image.width(), image.height());
    if (damage.IsWhole())
        rasteriser_.Paint(list, image);
    else
        rasteriser_.PaintWithin(list, image, damage.Region());
    under_.Forget();
    Keep(list, image);
    return damage;
}

Damage PaintedPicture::PaintTail(std::size_t from, DisplayList& tail, QImage& image)
{
    assert(from <= painted_.Size());
    const int width = image.width();
    const int height = image.height();
    if (tail.IsEmpty())
        tail.Clear(width, height);
    assert(RecordedFor(tail, image));
    const bool kept = IsOn(image) && RecordedFor(painted_, image);
    if (kept && (under_.Holds(from, width, height) || under_.Build(painted_, from, rasteriser_))) {
        const Damage damage = Damage::OfTail(painted_, from, tail);
        if (!damage.IsWhole() && under_.Covers(damage.Region())) {
            under_.CopyTo(image, damage.Region());
            rasteriser_.PaintWithin(tail, image, damage.Region());
            painted_.Truncate(from);
            painted_.Append(tail, 0, tail.Size());
            tail.Clear(width, height);
            surfaceKey_ = image.cacheKey();
            ++paintings_;
            return damage;
        }
    }
    // Otherwise the whole list; the first records stay, and so does their
    // picture.
    DisplayList whole(width, height);
    whole.Append(painted_, 0, from);
    whole.Append(tail, 0, tail.Size());
    UnderLayer under = std::move(under_);
    const Damage damage = PaintChanges(whole, image);
    if (kept)
        under_ = std::move(under);
    tail.Clear(width, height);
    return damage;
}

bool PaintedPicture::IsOn(const QImage& image) const
{
    return surfaceKey_ == image.cacheKey();
}

void PaintedPicture::Keep(DisplayList& list, const QImage& image)
{
    std::swap(painted_, list);
    list.Clear(image.width(), image.height());
    surfaceKey_ = image.cacheKey();
    ++paintings_;
}
