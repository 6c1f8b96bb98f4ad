// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "PaintRecord.h"
#include "SpanArea.h"
#include "TextMaskOwner.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <vector>

// What a run of drawing paints, as values in drawing order, for a surface
// of a given size in device pixels: painting the records in order, each
// over the pixels it covers, gives the picture, and a Rasteriser gives the
// same pixels however it goes about it. Two lists that compare equal paint
// the same picture; each record knows its Bounds, so the records in which
// two lists differ tell where their pictures can.
class DisplayList final {
public:
    DisplayList() = default;
    DisplayList(int width, int height)
        : width_(width)
        , height_(height)
    {
    }

    int Width() const { return width_; }
    int Height() const { return height_; }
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
        Sum(records_.emplace_back(Built<Make>{make}));
        assert(records_.back().Kind != PaintKind::Text);
    }
    // The same for a record that paints a mask of the owner's set, which
    // the list then keeps alive for as long as it holds the record.
    template <typename Make>
    void Add(Make make, const TextMaskOwner& owner)
    {
        assert(owner);
        Sum(records_.emplace_back(Built<Make>{make}));
        // A redraw's texts come from one set, so one share is kept per set,
        // not one per record.
        if (owners_.empty() || owners_.back() != owner)
            owners_.push_back(owner);
    }

    // Adds the other list's records first to last − 1, in order, with a
    // share of every mask set the other keeps alive: the copies stay
    // valid after the other list and the cache have let go.
    void Append(const DisplayList& other, std::size_t first, std::size_t last)
    {
        assert(first <= last && last <= other.Size());
        if (first == last)
            return;
        for (const TextMaskOwner& owner : other.owners_)
            if (std::find(owners_.begin(), owners_.end(), owner) == owners_.end())
                owners_.push_back(owner);
        for (std::size_t index = first; index < last; ++index)
            Sum(records_.emplace_back(other.records_[index]));
    }

    // Drops the records from `size` on; the masks stay alive until Clear.
    void Truncate(std::size_t size)
    {
        assert(size <= Size());
        for (; records_.size() > size; records_.pop_back())
            if (records_.back().FillsSpans())
                spanArea_ -= ::SpanArea(records_.back(), width_, height_);
    }

    // The records' span areas added up (see SpanArea.h).
    double SpanArea() const { return spanArea_; }

    // Empties the list for a surface of that size, keeping its capacity:
    // the next redraw records as many.
    void Clear(int width, int height)
    {
        records_.clear();
        owners_.clear();
        spanArea_ = 0;
        width_ = width;
        height_ = height;
    }

    friend bool operator==(const DisplayList& first, const DisplayList& second)
    {
        return first.width_ == second.width_ && first.height_ == second.height_ && first.records_ == second.records_;
    }

private:
    template <typename Make>
    struct Built {
        Make make;
        operator PaintRecord() const { return make(); }
    };
    void Sum(const PaintRecord& record)
    {
        // Summed while the record is at hand: a second pass over all of
        // them would cost more than the sum.
        if (record.FillsSpans())
            spanArea_ += ::SpanArea(record, width_, height_);
    }

    std::vector<PaintRecord> records_;
    std::vector<TextMaskOwner> owners_;
    double spanArea_ = 0;
    int width_ = 0;
    int height_ = 0;
};
