// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

// A hash of several values: one round of a 64-bit multiplicative mix per
// value, enough to spread the coordinates and sizes that the caches key on.
class HashMix final {
public:
    HashMix& Add(std::uint64_t value)
    {
        hash_ ^= value + 0x9E3779B97F4A7C15ull + (hash_ << 6) + (hash_ >> 2);
        hash_ *= 0xBF58476D1CE4E5B9ull;
        return *this;
    }
    std::size_t Value() const { return std::size_t(hash_ ^ (hash_ >> 31)); }

private:
    std::uint64_t hash_ = 0;
};

// The caches' table: open addressing with linear probing over a power of
// two slots, never more than half full, so that a look-up is a hash, a mask
// and a comparison or two, where a general map divides and chases nodes.
// Hash(key) gives a size_t; Equal compares keys. A key that is a pointer,
// or that says IsUsed(), marks its slot used by itself, so that a slot is
// no larger than its key and value; such a key may not be null or unused. Keys and values stay where
// they are until the next insertion that grows the table or the next Clear
// or EraseIf.
template <typename Key, typename Value, typename Hash, typename Equal = std::equal_to<Key>>
class HashTable final {
public:
    // Empties the table, making room for that many entries without growing.
    void Clear(std::size_t expected = 0)
    {
        slots_.assign(CapacityFor(expected), Slot{});
        size_ = 0;
    }

    std::size_t Size() const { return size_; }

    // The value kept for the key, or null.
    Value* Find(const Key& key)
    {
        if (slots_.empty())
            return nullptr;
        Slot& slot = slots_[Probe(key)];
        return slot.IsUsed() ? &slot.StoredValue : nullptr;
    }

    // The value kept for the key, made by Value{} when it is new; the flag
    // tells whether it is.
    std::pair<Value&, bool> Insert(const Key& key)
    {
        if (2 * (size_ + 1) > slots_.size())
            Grow();
        Slot& slot = slots_[Probe(key)];
        if (slot.IsUsed())
            return {slot.StoredValue, false};
        slot.StoredKey = key;
        slot.MarkUsed();
        ++size_;
        return {slot.StoredValue, true};
    }

    // Takes out every entry for which drop(key, value) holds. Linear
    // probing leaves no gap to take out, so the rest move to a table of
    // their own.
    template <typename Drop>
    void EraseIf(Drop drop)
    {
        std::vector<Slot> old = std::exchange(slots_, {});
        std::size_t kept = 0;
        for (const Slot& slot : old)
            kept += slot.IsUsed() && !drop(slot.StoredKey, slot.StoredValue) ? 1 : 0;
        Clear(kept);
        for (Slot& slot : old) {
            if (slot.IsUsed() && !drop(slot.StoredKey, slot.StoredValue)) {
                Slot& target = slots_[Probe(slot.StoredKey)];
                target = std::move(slot);
                ++size_;
            }
        }
    }

private:
    struct FlaggedFields {
        bool Used = false;
        Key StoredKey{};
        [[no_unique_address]] Value StoredValue{};
        bool IsUsed() const { return Used; }
        void MarkUsed() { Used = true; }
    };
    struct SelfMarkedFields {
        Key StoredKey{};
        [[no_unique_address]] Value StoredValue{};
        bool IsUsed() const
        {
            if constexpr (std::is_pointer_v<Key>)
                return StoredKey != nullptr;
            else
                return StoredKey.IsUsed();
        }
        void MarkUsed() {}
    };
    // clang-format 14 and 19 lay out a requires-expression differently.
    // clang-format off
    static constexpr bool SelfMarked = std::is_pointer_v<Key> || requires(const Key& key) {
        { key.IsUsed() } -> std::same_as<bool>;
    };
    // clang-format on
    using Fields = std::conditional_t<SelfMarked, SelfMarkedFields, FlaggedFields>;
    // Aligned to its size up to a cache line, so that a probe reads one
    // line and not two.
    struct alignas(std::min<std::size_t>(64, std::bit_ceil(sizeof(Fields)))) Slot : Fields {};

    static std::size_t CapacityFor(std::size_t entries)
    {
        return std::bit_ceil(std::max<std::size_t>(2 * entries, 16));
    }

    // The slot of the key, or the free one where it would go.
    std::size_t Probe(const Key& key) const
    {
        const std::size_t mask = slots_.size() - 1;
        std::size_t index = Hash{}(key)&mask;
        while (slots_[index].IsUsed() && !Equal{}(slots_[index].StoredKey, key))
            index = (index + 1) & mask;
        return index;
    }

    void Grow()
    {
        std::vector<Slot> old = std::exchange(slots_, {});
        slots_.assign(CapacityFor(size_ + 1), Slot{});
        for (Slot& slot : old)
            if (slot.IsUsed())
                slots_[Probe(slot.StoredKey)] = std::move(slot);
    }

    std::vector<Slot> slots_;
    std::size_t size_ = 0;
};
