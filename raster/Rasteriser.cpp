// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "Rasteriser.h"

#include "ClippedSurface.h"
#include "PixelSurface.h"
#include "RecordPainting.h"
#include "SpanArea.h"

#include <QRect>

#include <algorithm>
#include <cassert>

namespace {

// Whether the mask has painted everything that a wide line or a rectangle
// could paint, judged by its box: setting up a wide line costs more than
// looking at the box.
bool HiddenBy(const PaintRecord& record, const CoverMask& mask)
{
    const PaintRecord::Reach box = record.SpanReach();
    return mask.HidesBox(box.Left, box.Top, box.Right, box.Bottom);
}

} // namespace

template <typename P>
void Rasteriser::PaintOne(const PaintRecord& record, P& painter)
{
    if (record.Kind != PaintKind::WideLine || !lineShapes_.Paint(record, painter))
        PaintThrough(record, painter);
}

void Rasteriser::Paint(const DisplayList& list, QImage& image)
{
    if (list.IsEmpty())
        return;
    const PixelSurface surface(image);
    if (surface.IsEmpty())
        return;
    const std::vector<PaintRecord>& records = list.Records();
    const double surfaceArea = double(surface.Width()) * double(surface.Height());
    const double spanArea = SpanArea(records, surface.Width(), surface.Height(), ShiftedForwardAreaLimit * surfaceArea);
    if (spanArea <= ForwardAreaLimit * surfaceArea
        || (spanArea <= ShiftedForwardAreaLimit * surfaceArea && !MostlyRepeated(list))) {
        for (const PaintRecord& record : records)
            PaintOne(record, surface);
        lineShapes_.ForgetUnused();
        return;
    }
    mask_.Reset(surface);
    shapes_.Clear(records.size());
    for (auto record = records.rbegin(); record != records.rend() && !mask_.IsFull(); ++record) {
        // Only spans are worth the look-up: a thin line or a text costs
        // little more to resolve than to find.
        if (record->FillsSpans() && (!shapes_.Insert(*record) || HiddenBy(*record, mask_)))
            continue;
        PaintOne(*record, mask_);
    }
    mask_.Release();
    lineShapes_.ForgetUnused();
}

bool Rasteriser::MostlyRepeated(const DisplayList& list)
{
    const std::vector<PaintRecord>& records = list.Records();
    const std::size_t step = std::max<std::size_t>(1, records.size() / RepeatSample);
    shapes_.Clear(RepeatSample);
    std::size_t sampled = 0;
    std::size_t repeated = 0;
    for (std::size_t index = 0; index < records.size(); index += step) {
        const PaintRecord& record = records[index];
        if (!record.FillsSpans())
            continue;
        ++sampled;
        repeated += shapes_.Insert(record) ? 0 : 1;
    }
    return 2 * repeated > sampled;
}

namespace {

bool Meet(const PixelBox& first, const PixelBox& second)
{
    return first.Left <= second.Right && second.Left <= first.Right && first.Top <= second.Bottom
        && second.Top <= first.Bottom;
}

PixelBox BoxOf(const QRect& rect)
{
    return {rect.left(), rect.top(), rect.right(), rect.bottom()};
}

} // namespace

void Rasteriser::PaintWithin(const DisplayList& list, QImage& image, const QRegion& region)
{
    if (list.IsEmpty() || region.isEmpty())
        return;
    const PixelSurface surface(image);
    if (surface.IsEmpty())
        return;
    const std::vector<PaintRecord>& records = list.Records();
    const PixelBox reach = BoxOf(region.boundingRect());
    meeting_.clear();
    for (std::size_t index = records.size(); index-- > 0;) {
        const PixelBox bounds = records[index].Bounds(surface.Width(), surface.Height());
        if (!bounds.IsEmpty() && Meet(bounds, reach))
            meeting_.push_back({index, bounds});
    }
    // A record whose shape a later one repeats has every pixel painted
    // over by it, whatever the colours: in a stack of symbols only the top
    // one's lines need painting. Texts are left to paint, as the shapes'
    // hash leaves out their masks.
    shapes_.Clear(meeting_.size());
    std::erase_if(meeting_, [&](const Meeting& meeting) {
        const PaintRecord& record = records[meeting.Index];
        return record.Kind != PaintKind::Text && !shapes_.Insert(record);
    });
    for (const QRect& rect : region) {
        const PixelBox box = BoxOf(rect);
        const ClippedSurface clipped(surface, box);
        for (auto meeting = meeting_.rbegin(); meeting != meeting_.rend(); ++meeting) {
            if (!Meet(meeting->Bounds, box))
                continue;
            PaintOne(records[meeting->Index], clipped);
        }
    }
    lineShapes_.ForgetUnused();
}
