// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "TFont.h"
#include "TextMask.h"

#include <QHash>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// A canvas's store of rendered texts: each (font, text, device scale) is
// drawn with QPainter once and then only copied. It forgets everything when
// it grows past MaxEntries, which a redraw of numbered symbols never
// reaches. The texts are kept per font and scale, and the font looked up
// last is tried first: a redraw asks for one font thousands of times, and
// comparing it costs less than hashing it. Short texts, such as numbers,
// are found first in a small table that holds their characters inline:
// comparing them there costs less than hashing and reaching the text of a
// key elsewhere in memory.
class TextMaskCache final {
public:
    static constexpr int MaxEntries = 4096;

    // The mask stays valid until ReleaseDropped() is called, even when the
    // store forgets it at its bound: primitives recorded for later painting
    // point to their masks.
    const TextMask* Find(const TFont& font, const QString& text, DeviceScale scale = DeviceScale());
    // Frees the masks forgotten at the bound, which no one may use any more.
    void ReleaseDropped() { dropped_.clear(); }
    int Size() const { return size_; }

private:
    struct FontMasks {
        TFont Font;
        int Scale = 1;
        QHash<QString, std::shared_ptr<const TextMask>> Masks;
    };
    // A short text found lately in the font at that place of fonts_.
    static constexpr qsizetype RecentLength = 7;
    struct Recent {
        std::array<char16_t, RecentLength> Text{};
        std::uint8_t Length = 0;
        std::size_t Font = 0;
        const TextMask* Mask = nullptr;
    };
    static constexpr int RecentBits = 12;
    Recent* RecentFor(std::size_t font, const QString& text);
    FontMasks& MasksFor(const TFont& font, int scale);

    // At most one per mask kept, so bounded by MaxEntries as well.
    std::vector<FontMasks> fonts_;
    std::vector<std::vector<FontMasks>> dropped_;
    // Made on the first look-up; emptied with fonts_.
    std::vector<Recent> recents_;
    std::size_t lastFont_ = 0;
    int size_ = 0;
};
