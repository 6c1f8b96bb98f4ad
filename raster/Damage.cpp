// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "Damage.h"

#include "RegionOfBoxes.h"

#include <algorithm>

class Damage::Boxes final {
public:
    Boxes(int width, int height)
        : width_(width)
        , height_(height)
        , areaLimit_(MaxChangedShare * double(width) * double(height))
    {
    }

    // False once the boxes are too many or too large to be worth it.
    bool Add(const PaintRecord& record)
    {
        const PixelBox box = record.Bounds(width_, height_);
        if (box.IsEmpty())
            return true;
        boxes_.emplace_back(QPoint(box.Left, box.Top), QPoint(box.Right, box.Bottom));
        area_ += Area(boxes_.back());
        return boxes_.size() <= 2 * MaxChangedRecords && area_ <= areaLimit_;
    }

    Damage Region()
    {
        // A box that holds two costs no more than the two apart when it is
        // no larger than both together.
        for (std::size_t first = 0; first < boxes_.size(); ++first) {
            for (std::size_t second = first + 1; second < boxes_.size();) {
                const QRect united = boxes_[first].united(boxes_[second]);
                if (Area(united) <= Area(boxes_[first]) + Area(boxes_[second])) {
                    boxes_[first] = united;
                    boxes_.erase(boxes_.begin() + std::ptrdiff_t(second));
                    second = first + 1;
                } else {
                    ++second;
                }
            }
        }
        Damage damage;
        damage.region_ = RegionOfBoxes(boxes_);
        return damage;
    }

private:
    static double Area(const QRect& box) { return double(box.width()) * double(box.height()); }

    int width_;
    int height_;
    double areaLimit_;
    double area_ = 0;
    std::vector<QRect> boxes_;
};

Damage Damage::Whole(int width, int height)
{
    Damage damage;
    damage.whole_ = true;
    if (width > 0 && height > 0)
        damage.region_ = QRegion(0, 0, width, height);
    return damage;
}

Damage Damage::Between(const DisplayList& last, const DisplayList& next, int width, int height)
{
    const std::vector<PaintRecord>& before = last.Records();
    const std::vector<PaintRecord>& after = next.Records();
    const std::size_t common = std::min(before.size(), after.size());
    if (std::max(before.size(), after.size()) - common > MaxChangedRecords)
        return Whole(width, height);

    Boxes boxes(width, height);
    for (std::size_t index = 0; index < common; ++index)
        if (before[index] != after[index] && (!boxes.Add(before[index]) || !boxes.Add(after[index])))
            return Whole(width, height);
    for (std::size_t index = common; index < before.size(); ++index)
        if (!boxes.Add(before[index]))
            return Whole(width, height);
    for (std::size_t index = common; index < after.size(); ++index)
        if (!boxes.Add(after[index]))
            return Whole(width, height);
    return boxes.Region();
}

Damage Damage::OfTail(const DisplayList& last, std::size_t from, const DisplayList& tail, int width, int height)
{
    if (from > last.Size() || last.Size() - from + tail.Size() > 2 * MaxChangedRecords)
        return Whole(width, height);
    Boxes boxes(width, height);
    for (std::size_t index = from; index < last.Size(); ++index)
        if (!boxes.Add(last[index]))
            return Whole(width, height);
    for (const PaintRecord& record : tail.Records())
        if (!boxes.Add(record))
            return Whole(width, height);
    return boxes.Region();
}
