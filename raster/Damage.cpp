// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "Damage.h"

#include <QRect>

#include <algorithm>
#include <vector>

Damage Damage::Whole(int width, int height)
{
    Damage damage;
    damage.whole_ = true;
    if (width > 0 && height > 0)
        damage.region_ = QRegion(0, 0, width, height);
    return damage;
}

Damage Damage::Between(const DisplayList& last, const DisplayList& next)
{
    const int width = next.Width();
    const int height = next.Height();
    if (last.Width() != width || last.Height() != height)
        return Whole(width, height);

    const std::vector<PaintRecord>& before = last.Records();
    const std::vector<PaintRecord>& after = next.Records();
    const std::size_t common = std::min(before.size(), after.size());
    const std::size_t changed = std::max(before.size(), after.size()) - common;
    if (changed > MaxChangedRecords)
        return Whole(width, height);

    std::vector<QRect> boxes;
    const double areaLimit = MaxChangedShare * double(width) * double(height);
    double area = 0;
    const auto add = [&](const PaintRecord& record) {
        const PixelBox box = record.Bounds(width, height);
        if (box.IsEmpty())
            return true;
        boxes.emplace_back(QPoint(box.Left, box.Top), QPoint(box.Right, box.Bottom));
        area += double(box.Right - box.Left + 1) * double(box.Bottom - box.Top + 1);
        return boxes.size() <= 2 * MaxChangedRecords && area <= areaLimit;
    };
    for (std::size_t index = 0; index < common; ++index) {
        if (before[index] == after[index])
            continue;
        if (!add(before[index]) || !add(after[index]))
            return Whole(width, height);
    }
    for (std::size_t index = common; index < before.size(); ++index)
        if (!add(before[index]))
            return Whole(width, height);
    for (std::size_t index = common; index < after.size(); ++index)
        if (!add(after[index]))
            return Whole(width, height);

    Damage damage;
    for (const QRect& box : boxes)
        damage.region_ += box;
    return damage;
}
