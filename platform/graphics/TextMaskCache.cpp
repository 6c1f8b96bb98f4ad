// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "TextMaskCache.h"

#include <algorithm>
#include <cstring>
#include <utility>

std::uint32_t TextMaskCache::FaceOf(const TFont& font, int scale)
{
    // A redraw asks for one face thousands of times, and comparing it costs
    // less than hashing it.
    const auto matches
        = [&](const Face& face) { return face.Scale == scale && face.Height == font.Height && face.Name == font.Name; };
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

const TextMask& TextMaskCache::Find(const TFont& font, const QString& text, DeviceScale scale)
{
    Key key;
    key.Face = FaceOf(font, scale.InSteps());
    key.Extent = std::uint32_t(text.size()) + 1;
    const auto refer = [&key](const char16_t* characters) {
        key.Words[0] = std::uint64_t(reinterpret_cast<std::uintptr_t>(characters));
    };
    if (key.IsLong())
        refer(reinterpret_cast<const char16_t*>(text.constData()));
    else
        // constData, not utf16, which copies a literal to end it with a null.
        std::memcpy(key.Words.data(), text.constData(), std::size_t(text.size()) * sizeof(char16_t));
    if (const TextMask* const recent = Recent(key))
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
        key.Face = FaceOf(font, scale.InSteps());
        set_ = std::make_shared<TextMaskSet>();
        owner_ = set_;
    }
    const TextMask& mask = set_->emplace_back(TextMask::Render(font.ToQFont(), text, scale));
    if (key.IsLong())
        refer(longTexts_.emplace_back(reinterpret_cast<const char16_t*>(text.constData()), std::size_t(text.size()))
                  .data());
    masks_.Insert(key).first = &mask;
    RememberRecent(key, mask);
    return mask;
}

const TextMask* TextMaskCache::Recent(const Key& key)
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
