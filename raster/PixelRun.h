// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "LongFill.h"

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
        if (count >= LongFill && FillWithCLibrary(target, count, colour))
            return;
        for (std::size_t index = 0; index + 8 <= count; index += 8) {
            Store(target + index, lanes);
            Store(target + index + 4, lanes);
        }
        Store(target + count - 8, lanes);
        Store(target + count - 4, lanes);
    }

    // A run of pixels of a row, as an offset from some origin.
    struct Stretch {
        std::int64_t Offset;
        std::int64_t Count;
    };
    // How a stretch is filled: the same stores for every stretch of a
    // class, placed by its length, so that rows of one class take no
    // branch each.
    enum class StretchClass : std::uint8_t {
        Empty, // 0 pixels
        Few, // 1 to 3, one by one
        Two, // 4 to 8: two stores that may overlap
        Four, // 8 to 16: four stores that may overlap
        Many, // more than 16
    };
    static StretchClass ClassOf(std::int64_t count)
    {
        return count <= 0 ? StretchClass::Empty
            : count < 4   ? StretchClass::Few
            : count <= 8  ? StretchClass::Two
            : count <= 16 ? StretchClass::Four
                          : StretchClass::Many;
    }
    // Whether a stretch of that length can be filled as one of that class.
    static bool Fits(std::int64_t count, StretchClass stretchClass)
    {
        return ClassOf(count) == stretchClass || (count == 8 && stretchClass == StretchClass::Four);
    }
    // Fills each stretch, all of one class, from bits + origin; the origin
    // itself need not lie on the surface, only the stretches must.
    static void FillStretches(std::uint32_t* bits, std::int64_t origin, const Stretch* stretches, std::size_t count,
                              StretchClass stretchClass, std::uint32_t colour)
    {
        const Lanes lanes = {colour, colour, colour, colour};
        switch (stretchClass) {
        case StretchClass::Empty: return;
        case StretchClass::Few:
            for (std::size_t index = 0; index < count; ++index)
                for (std::int64_t pixel = 0; pixel < stretches[index].Count; ++pixel)
                    bits[origin + stretches[index].Offset + pixel] = colour;
            return;
        case StretchClass::Two:
            for (std::size_t index = 0; index < count; ++index) {
                std::uint32_t* const target = bits + (origin + stretches[index].Offset);
                Store(target, lanes);
                Store(target + stretches[index].Count - 4, lanes);
            }
            return;
        case StretchClass::Four:
            for (std::size_t index = 0; index < count; ++index) {
                std::uint32_t* const target = bits + (origin + stretches[index].Offset);
                std::uint32_t* const end = target + stretches[index].Count;
                Store(target, lanes);
                Store(target + 4, lanes);
                Store(end - 8, lanes);
                Store(end - 4, lanes);
            }
            return;
        case StretchClass::Many:
            for (std::size_t index = 0; index < count; ++index)
                Fill(bits + (origin + stretches[index].Offset), std::size_t(stretches[index].Count), colour);
            return;
        }
    }

    // Each pixel becomes `set` where the mask has all bits set and `clear`
    // where it has none.
    static void Select(std::uint32_t* target, const std::uint32_t* mask, std::size_t count, std::uint32_t set,
                       std::uint32_t clear)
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
        ForEachGroup(
            bits,
            [&](int index, Lanes chosen) {
                Store(target + index, (lanes & chosen) | (Load(target + index) & ~chosen));
            },
            [&](int index) { target[index] = colour; });
    }

    // Select, for the pixels whose bit is set only.
    static void SelectWhere(std::uint32_t* target, const std::uint32_t* mask, std::uint64_t bits, std::uint32_t set,
                            std::uint32_t clear)
    {
        const Lanes setLanes = {set, set, set, set};
        const Lanes clearLanes = {clear, clear, clear, clear};
        ForEachGroup(
            bits,
            [&](int index, Lanes chosen) {
                const Lanes glyph = Load(mask + index);
                const Lanes painted = (setLanes & glyph) | (clearLanes & ~glyph);
                Store(target + index, (painted & chosen) | (Load(target + index) & ~chosen));
            },
            [&](int index) { target[index] = (set & mask[index]) | (clear & ~mask[index]); });
    }

private:
    // From this many pixels on, a fill goes to the C library.
    static constexpr std::size_t LongFill = 64;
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
    static void Store(std::uint32_t* target, Lanes lanes) { std::memcpy(target, &lanes, sizeof lanes); }
};
