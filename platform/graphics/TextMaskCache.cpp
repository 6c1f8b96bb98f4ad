// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "TextMaskCache.h"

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

std::shared_ptr<const TextMask> TextMaskCache::Find(const TFont& font, const QString& text,
                                                    DeviceScale scale)
{
    const FontMasks& masks = MasksFor(font, scale.Factor());
    if (const auto found = masks.Masks.constFind(text); found != masks.Masks.constEnd())
        return found.value();
    if (size_ >= MaxEntries) {
        fonts_.clear();
        size_ = 0;
    }
    auto mask = std::make_shared<const TextMask>(TextMask::Render(font, text, scale));
    MasksFor(font, scale.Factor()).Masks.insert(text, mask);
    ++size_;
    return mask;
}
