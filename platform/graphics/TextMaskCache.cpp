// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "TextMaskCache.h"

#include <algorithm>

std::size_t TextMaskCache::KeyHash::operator()(const Key& key) const
{
    HashMix hash;
    hash.Add(key.Face).Add(key.Length);
    if (key.Length <= ShortLength) {
        for (std::size_t index = 0; index < key.Length; ++index)
            hash.Add(key.Short[index]);
    } else {
        for (const QChar character : key.Long)
            hash.Add(character.unicode());
    }
    return hash.Value();
}

std::uint32_t TextMaskCache::FaceOf(const TFont& font, int scale)
{
    // A redraw asks for one face thousands of times, and comparing it costs
    // less than hashing it.
    const auto matches = [&](const Face& face) {
        return face.Scale == scale && face.Height == font.Height && face.Name == font.Name;
    };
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

const TextMaskRef& TextMaskCache::Find(const TFont& font, const QString& text, DeviceScale scale)
{
    Key key;
    key.Face = FaceOf(font, scale.Factor());
    key.Length = std::uint32_t(text.size());
    if (key.Length <= ShortLength)
        std::transform(text.cbegin(), text.cend(), key.Short.begin(),
                       [](QChar character) { return character.unicode(); });
    else
        key.Long = text;
    if (TextMaskRef* const found = masks_.Find(key))
        return *found;
    if (masks_.Size() >= MaxEntries) {
        masks_.Clear();
        faces_.clear();
        key.Face = FaceOf(font, scale.Factor());
    }
    TextMaskRef& mask = masks_.Insert(key).first;
    mask = TextMaskRef::Make(TextMask::Render(font.ToQFont(), text, scale));
    return mask;
}
