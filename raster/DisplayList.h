// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "PaintRecord.h"
#include "TextMaskOwner.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <vector>

// What a run of drawing paints, as values in drawing order, in device
// pixels: painting the records in order, each over the pixels it covers,
// gives the picture on a surface of any size, and a Rasteriser gives the
// same pixels however it goes about it. Two lists that compare equal paint
// the same picture; each record knows its Bounds, so the records in which
// two lists differ tell where their pictures can. A list knows no surface:
// whatever depends on one is worked out when the list is painted.
class DisplayList final {
public:
    bool IsEmpty() const { return records_.empty(); }
    std::size_t Size() const { return records_.size(); }
    const PaintRecord& operator[](std::size_t index) const { return records_[index]; }
    const std::vector<PaintRecord>& Records() const { return records_; }

    // Adds the record that make() returns, built where the list keeps it
    // rather than built elsewhere and copied: a redraw records thousands
    // (see docs/performance.md for what the copy cost).
    // A text record needs the other Add, which keeps its mask alive.
    template <typename Make>
    void Add(Make make)
    {
        records_.emplace_back(Built<Make>{make});
        assert(records_.back().Kind != PaintKind::Text);
    }
    // The same for a record that paints a mask of the owner's set, which
    // the list then keeps alive for as long as it holds the record.
    template <typename Make>
    void Add(Make make, const TextMaskOwner& owner)
    {
        assert(owner);
        records_.emplace_back(Built<Make>{make});
        // A redraw's texts come from one set, so one share is kept per set,
        // not one per record.
        if (owners_.empty() || owners_.back() != owner)
            owners_.push_back(owner);
    }

    // Adds the other list's records first to last − 1, in order, as far
    // as it has them, with a share of every mask set the other keeps
    // alive: the copies stay valid after the other list and the cache
    // have let go.
    void Append(const DisplayList& other, std::size_t first, std::size_t last)
    {
        last = std::min(last, other.Size());
        if (first >= last)
            return;
        for (const TextMaskOwner& owner : other.owners_)
            if (std::find(owners_.begin(), owners_.end(), owner) == owners_.end())
                owners_.push_back(owner);
        records_.insert(records_.end(), other.records_.begin() + std::ptrdiff_t(first),
                        other.records_.begin() + std::ptrdiff_t(last));
    }

    // Drops the records from `size` on, if it has more; the masks stay
    // alive until Clear.
    void Truncate(std::size_t size)
    {
        if (size < records_.size())
            records_.resize(size);
    }

    // Empties the list, keeping its capacity: the next redraw records as
    // many.
    void Clear()
    {
        records_.clear();
        owners_.clear();
    }

    friend bool operator==(const DisplayList& first, const DisplayList& second)
    {
        return first.records_ == second.records_;
    }

private:
    template <typename Make>
    struct Built {
        Make make;
        operator PaintRecord() const { return make(); }
    };

    std::vector<PaintRecord> records_;
    std::vector<TextMaskOwner> owners_;
};
