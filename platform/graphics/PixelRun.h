// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// The inner loops of the canvas, four pixels at a time. The build's
// optimisation level does not vectorise plain loops, and these carry the
// clear of the whole surface, every span of a wide line and every text
// cell, whole or only where nothing has painted yet.
class PixelRun final {
public:
    static void Fill(std::uint32_t* target, std::size_t count, std::uint32_t colour)
    {
        if (count < 4) {
            for (std::size_t index = 0; index < count; ++index)
                target[index] = colour;
            return;
        }
        // The last stores may overlap earlier ones, so that the short spans
        // of wide lines take two stores and no tail loop.
        const Lanes lanes = {colour, colour, colour, colour};
        if (count < 8) {
            Store(target, lanes);
            Store(target + count - 4, lanes);
            return;
        }
        for (std::size_t index = 0; index + 8 <= count; index += 8) {
            Store(target + index, lanes);
            Store(target + index + 4, lanes);
        }
        Store(target + count - 8, lanes);
        Store(target + count - 4, lanes);
    }

    // Each pixel becomes `set` where the mask has all bits set and `clear`
    // where it has none.
    static void Select(std::uint32_t* target, const std::uint32_t* mask, std::size_t count,
                       std::uint32_t set, std::uint32_t clear)
    {
        const Lanes setLanes = {set, set, set, set};
        const Lanes clearLanes = {clear, clear, clear, clear};
        std::size_t index = 0;
        for (; index + 4 <= count; index += 4) {
            const Lanes bits = Load(mask + index);
            Store(target + index, (setLanes & bits) | (clearLanes & ~bits));
        }
        for (; index < count; ++index)
            target[index] = (set & mask[index]) | (clear & ~mask[index]);
    }

    // target[i] := colour for every bit i set in bits. Touches no pixel
    // outside the lowest and the highest set bit.
    static void FillWhere(std::uint32_t* target, std::uint64_t bits, std::uint32_t colour)
    {
        const Lanes lanes = {colour, colour, colour, colour};
        ForEachGroup(bits, [&](int index, Lanes chosen) {
            Store(target + index, (lanes & chosen) | (Load(target + index) & ~chosen));
        }, [&](int index) { target[index] = colour; });
    }

    // Select, for the pixels whose bit is set only.
    static void SelectWhere(std::uint32_t* target, const std::uint32_t* mask, std::uint64_t bits,
                            std::uint32_t set, std::uint32_t clear)
    {
        const Lanes setLanes = {set, set, set, set};
        const Lanes clearLanes = {clear, clear, clear, clear};
        ForEachGroup(bits, [&](int index, Lanes chosen) {
            const Lanes glyph = Load(mask + index);
            const Lanes painted = (setLanes & glyph) | (clearLanes & ~glyph);
            Store(target + index, (painted & chosen) | (Load(target + index) & ~chosen));
        }, [&](int index) { target[index] = (set & mask[index]) | (clear & ~mask[index]); });
    }

private:
    typedef std::uint32_t Lanes __attribute__((vector_size(16)));

    // Calls group(index, lanes) for each run of four pixels from the
    // lowest to the highest set bit, the lanes all ones where the bit is
    // set, and single(index) for the set bits after the last whole run.
    template <typename Group, typename Single>
    static void ForEachGroup(std::uint64_t bits, Group group, Single single)
    {
        // From the lowest set bit, not from its aligned group: the pixels
        // and glyph values before it may not exist.
        const int highest = 63 - __builtin_clzll(bits);
        int index = __builtin_ctzll(bits);
        const Lanes lanesBits = {1, 2, 4, 8};
        for (; index + 3 <= highest; index += 4) {
            const auto nibble = std::uint32_t(bits >> index) & 15u;
            const Lanes spread = {nibble, nibble, nibble, nibble};
            group(index, Lanes((spread & lanesBits) != 0));
        }
        for (; index <= highest; ++index)
            if (((bits >> index) & 1u) != 0)
                single(index);
    }

    // memcpy keeps unaligned access well defined; it compiles to one move.
    static Lanes Load(const std::uint32_t* source)
    {
        Lanes lanes;
        std::memcpy(&lanes, source, sizeof lanes);
        return lanes;
    }
    static void Store(std::uint32_t* target, Lanes lanes)
    {
        std::memcpy(target, &lanes, sizeof lanes);
    }
};
