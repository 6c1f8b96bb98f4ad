// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "DeviceScale.h"
#include "HashTable.h"
#include "TFont.h"
#include "TextMask.h"

#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A canvas's store of rendered texts: each text in each face, size and
// device scale is drawn with QPainter once and then only copied. A mask
// does not depend on the font's colour, which is applied when it is
// painted. The store forgets everything when it grows past MaxEntries,
// which a redraw of numbered symbols never reaches; masks that a display
// list still paints live on with the share of their set that it holds.
class TextMaskCache final {
public:
    static constexpr std::size_t MaxEntries = 4096;

    // The mask, alive for as long as the cache or a share of its owner.
    const TextMask& Find(const TFont& font, QStringView text, DeviceScale scale = DeviceScale());
    // The set that holds the masks found since the cache last forgot
    // everything.
    const TextMaskOwner& Owner() const { return owner_; }

private:
    // What a mask's pixels depend on besides its text.
    struct Face {
        QString Name;
        int Height = 0;
        // In steps of 1/DeviceScale::Steps.
        int Scale = DeviceScale::Steps;
        friend bool operator==(const Face&, const Face&) = default;
    };
    // A text in the face at that place of faces_. Short texts, such as
    // numbers, are held inline as two words: comparing and hashing them
    // there costs less than reaching the characters of a string elsewhere
    // in memory, and a slot of the table takes half a cache line. A longer
    // text's characters are held by the cache itself (longTexts_), never
    // by whoever asked: a text may share the buffer of its maker, which
    // can free it. A key made to look a text up refers to the asker's
    // characters for that look-up only.
    static constexpr std::size_t ShortLength = 8;
    struct Key {
        // The face's place in faces_ in the high half, the text's length
        // plus one in the low half, so that 0 marks a free slot. One word,
        // written and read whole: two halves written apart and read as one
        // stall the look-up on the stores.
        std::uint64_t Header = 0;
        std::array<std::uint64_t, 2> Words{};

        std::uint32_t Extent() const { return std::uint32_t(Header); }
        bool IsUsed() const { return Extent() != 0; }
        bool IsLong() const { return Extent() > ShortLength + 1; }
        std::u16string_view Long() const
        {
            return {reinterpret_cast<const char16_t*>(std::uintptr_t(Words[0])), std::size_t(Extent() - 1)};
        }
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const
        {
            HashMix hash;
            hash.Add(key.Header);
            if (!key.IsLong())
                return hash.Add(key.Words[0]).Add(key.Words[1]).Value();
            for (const char16_t character : key.Long())
                hash.Add(character);
            return hash.Value();
        }
    };
    struct KeyEqual {
        bool operator()(const Key& first, const Key& second) const
        {
            if (first.Header != second.Header)
                return false;
            if (!first.IsLong())
                return first.Words[0] == second.Words[0] && first.Words[1] == second.Words[1];
            return first.Long() == second.Long();
        }
    };
    std::uint32_t FaceOf(const TFont& font, int scale);
    // The key of the text in that face, referring to the text's own
    // characters when it is long.
    static Key KeyOf(std::uint32_t face, QStringView text);
    // The mask of a short text among the last found, or null.
    const TextMask* FindRecent(const Key& key);
    void RememberRecent(const Key& key, const TextMask& mask);

    // The last short texts found, the latest first: a redraw asks for
    // "VD" between each two numbers, and finding it here costs a
    // comparison where the table, which the painting of the surface has
    // pushed out of the caches, costs a wait for memory. Two, as a redraw
    // alternates two kinds of text; a short key holds its text itself, so
    // a kept one stays valid until the cache forgets everything.
    struct RecentHit {
        Key Text;
        const TextMask* Mask = nullptr;
    };
    std::array<RecentHit, 2> recent_{};

    // At most one per mask kept, so bounded by MaxEntries as well.
    std::vector<Face> faces_;
    // The characters of the long texts that masks_ holds, at addresses
    // that stay while it holds them.
    std::deque<std::u16string> longTexts_;
    std::uint32_t lastFace_ = 0;
    std::shared_ptr<TextMaskSet> set_ = std::make_shared<TextMaskSet>();
    TextMaskOwner owner_ = set_;
    HashTable<Key, const TextMask*, KeyHash, KeyEqual> masks_;
};
