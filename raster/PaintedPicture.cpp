// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "PaintedPicture.h"

#include <atomic>
#include <utility>

namespace {

// A painting's number, unique in the process, so that a mark of one
// picture's painting is no mark of another's.
std::uint64_t NextPainting()
{
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

} // namespace

PaintedPicture::PaintedPicture()
    : recordingPainting_(NextPainting())
{
}

bool PaintedPicture::RecordFrom(const PaintMark& mark)
{
    if (!recording_.IsEmpty() || mark.painting_ == 0 || mark.painting_ != paintedPainting_
        || mark.records_ > painted_.Size())
        return false;
    continued_ = mark.records_;
    return true;
}

Damage PaintedPicture::Paint(QImage& image)
{
    under_.Forget();
    Adopt();
    rasteriser_.Paint(painted_, image);
    Finish(image);
    return Damage::Whole(image.width(), image.height());
}

Damage PaintedPicture::PaintChanges(QImage& image)
{
    const int width = image.width();
    const int height = image.height();
    const bool on = IsOn(image);
    Damage damage;
    if (!continued_) {
        damage = on ? Damage::Between(painted_, recording_, width, height) : Damage::Whole(width, height);
        under_.Forget();
    } else if (!on) {
        damage = Damage::Whole(width, height);
        under_.Forget();
    } else {
        // While the same first records stay, their picture is kept, so
        // that the painting costs what the new records damage.
        const std::size_t from = *continued_;
        damage = Damage::OfTail(painted_, from, recording_, width, height);
        if (!damage.IsWhole()
            && (under_.Holds(from, width, height) || under_.Build(painted_, from, width, height, rasteriser_))
            && under_.Covers(damage.Region())) {
            under_.CopyTo(image, damage.Region());
            rasteriser_.PaintWithin(recording_, image, damage.Region());
            Adopt();
            Finish(image);
            return damage;
        }
    }
    Adopt();
    if (damage.IsWhole())
        rasteriser_.Paint(painted_, image);
    else
        rasteriser_.PaintWithin(painted_, image, damage.Region());
    Finish(image);
    return damage;
}

void PaintedPicture::Adopt()
{
    if (continued_) {
        painted_.Truncate(*continued_);
        painted_.Append(recording_, 0, recording_.Size());
    } else {
        std::swap(painted_, recording_);
    }
    recording_.Clear();
    continued_.reset();
}

void PaintedPicture::Finish(const QImage& image)
{
    surfaceKey_ = image.cacheKey();
    paintedPainting_ = std::exchange(recordingPainting_, NextPainting());
}
