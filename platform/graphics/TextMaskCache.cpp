// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "TextMaskCache.h"

#include <algorithm>

TextMaskCache::FontMasks& TextMaskCache::MasksFor(const TFont& font, int scale)
{
    const auto matches = [&](const FontMasks& masks) { return masks.Scale == scale && masks.Font == font; };
    if (lastFont_ < fonts_.size() && matches(fonts_[lastFont_]))
        return fonts_[lastFont_];
    for (lastFont_ = 0; lastFont_ < fonts_.size(); ++lastFont_)
        if (matches(fonts_[lastFont_]))
            return fonts_[lastFont_];
    fonts_.push_back({font, scale, {}});
    return fonts_.back();
}

TextMaskCache::Recent* TextMaskCache::RecentFor(std::size_t font, const QString& text)
{
    if (text.size() > RecentLength)
        return nullptr;
    if (recents_.empty())
        recents_.resize(std::size_t(1) << RecentBits);
    std::uint64_t hash = (std::uint64_t(font) << 8) ^ std::uint64_t(text.size());
    for (const QChar character : text)
        hash = (hash ^ character.unicode()) * 0x9E3779B97F4A7C15ull;
    return &recents_[std::size_t(hash >> (64 - RecentBits))];
}

const TextMask* TextMaskCache::Find(const TFont& font, const QString& text, DeviceScale scale)
{
    const FontMasks& masks = MasksFor(font, scale.Factor());
    Recent* const recent = RecentFor(lastFont_, text);
    if (recent != nullptr && recent->Mask != nullptr && recent->Font == lastFont_ && recent->Length == text.size()
        && std::equal(text.cbegin(), text.cend(), recent->Text.begin(),
                      [](QChar character, char16_t kept) { return character.unicode() == kept; }))
        return recent->Mask;
    const auto remember = [&](const TextMask* mask) {
        if (recent != nullptr) {
            std::transform(text.cbegin(), text.cend(), recent->Text.begin(),
                           [](QChar character) { return character.unicode(); });
            recent->Length = std::uint8_t(text.size());
            recent->Font = lastFont_;
            recent->Mask = mask;
        }
        return mask;
    };
    if (const auto found = masks.Masks.constFind(text); found != masks.Masks.constEnd())
        return remember(found.value().get());
    if (size_ >= MaxEntries) {
        dropped_.push_back(std::move(fonts_));
        fonts_.clear();
        std::fill(recents_.begin(), recents_.end(), Recent{});
        size_ = 0;
    }
    auto mask = std::make_shared<const TextMask>(TextMask::Render(font, text, scale));
    MasksFor(font, scale.Factor()).Masks.insert(text, mask);
    ++size_;
    return remember(mask.get());
}
