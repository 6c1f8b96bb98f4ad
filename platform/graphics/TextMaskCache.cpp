// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "TextMaskCache.h"

#include <algorithm>
#include <cstring>
#include <utility>

std::uint32_t TextMaskCache::FaceOf(const TFont& font, int scale)
{
    // A redraw asks for one face thousands of times, and comparing it costs
    // less than hashing it. A face's name is mostly a copy of the font's,
    // over the same characters, and those need no comparing.
    const auto sameName = [&](const QString& name) {
        return (name.constData() == font.Name.constData() && name.size() == font.Name.size()) || name == font.Name;
    };
    const auto matches
        = [&](const Face& face) { return face.Scale == scale && face.Height == font.Height && sameName(face.Name); };
    if (lastFace_ < faces_.size() && matches(faces_[lastFace_]))
        return lastFace_;
    const auto found = std::find_if(faces_.begin(), faces_.end(), matches);
    if (found == faces_.end()) {
        faces_.push_back({font.Name, font.Height, scale});
        lastFace_ = std::uint32_t(faces_.size() - 1);
    } else {
        lastFace_ = std::uint32_t(found - faces_.begin());
    }
    return lastFace_;
}

TextMaskCache::Key TextMaskCache::KeyOf(std::uint32_t face, QStringView text)
{
    Key key;
    key.Header = std::uint64_t(face) << 32 | (std::uint32_t(text.size()) + 1);
    const char16_t* const characters = text.utf16();
    if (key.IsLong()) {
        key.Words[0] = std::uint64_t(reinterpret_cast<std::uintptr_t>(characters));
        return key;
    }
    // Put together in registers rather than copied over zeroed words: a
    // copy of a few characters, read back as whole words, stalls the
    // look-up on the stores.
    const auto length = std::size_t(text.size());
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    for (std::size_t index = 0; index < std::min<std::size_t>(length, 4); ++index)
        low |= std::uint64_t(characters[index]) << (16 * index);
    for (std::size_t index = 4; index < length; ++index)
        high |= std::uint64_t(characters[index]) << (16 * (index - 4));
    key.Words = {low, high};
    return key;
}

const TextMask& TextMaskCache::Find(const TFont& font, QStringView text, DeviceScale scale)
{
    Key key = KeyOf(FaceOf(font, scale.InSteps()), text);
    if (const TextMask* const recent = FindRecent(key))
        return *recent;
    if (const TextMask* const* const found = masks_.Find(key)) {
        RememberRecent(key, **found);
        return **found;
    }
    if (masks_.Size() >= MaxEntries) {
        masks_.Clear();
        faces_.clear();
        longTexts_.clear();
        recent_ = {};
        key = KeyOf(FaceOf(font, scale.InSteps()), text);
        set_ = std::make_shared<TextMaskSet>();
        owner_ = set_;
    }
    const TextMask& mask = set_->emplace_back(TextMask::Render(font.ToQFont(), text.toString(), scale));
    if (key.IsLong())
        key.Words[0] = std::uint64_t(
            reinterpret_cast<std::uintptr_t>(longTexts_.emplace_back(text.utf16(), std::size_t(text.size())).data()));
    masks_.Insert(key).first = &mask;
    RememberRecent(key, mask);
    return mask;
}

const TextMask* TextMaskCache::FindRecent(const Key& key)
{
    if (key.IsLong())
        return nullptr;
    const KeyEqual equal;
    if (recent_[0].Mask != nullptr && equal(recent_[0].Text, key))
        return recent_[0].Mask;
    if (recent_[1].Mask != nullptr && equal(recent_[1].Text, key)) {
        std::swap(recent_[0], recent_[1]);
        return recent_[0].Mask;
    }
    return nullptr;
}

void TextMaskCache::RememberRecent(const Key& key, const TextMask& mask)
{
    // A long key refers to characters that may not outlive this look-up.
    if (key.IsLong())
        return;
    recent_[1] = recent_[0];
    recent_[0] = {key, &mask};
}
