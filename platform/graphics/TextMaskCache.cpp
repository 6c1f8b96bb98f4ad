// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "TextMaskCache.h"

std::shared_ptr<const TextMask> TextMaskCache::Find(const TFont& font, const QString& text,
                                                    DeviceScale scale)
{
    Key key{font, text, scale.Factor()};
    if (const auto found = masks_.constFind(key); found != masks_.constEnd())
        return found.value();
    if (masks_.size() >= MaxEntries)
        masks_.clear();
    auto mask = std::make_shared<const TextMask>(TextMask::Render(font, text, scale));
    masks_.insert(std::move(key), mask);
    return mask;
}
