// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "TFont.h"
#include "TextMask.h"

#include <QHash>
#include <QString>

#include <cstddef>
#include <memory>
#include <vector>

// A canvas's store of rendered texts: each (font, text, device scale) is
// drawn with QPainter once and then only copied. It forgets everything when
// it grows past MaxEntries, which a redraw of numbered symbols never
// reaches. The texts are kept per font and scale, and the font looked up
// last is tried first: a redraw asks for one font thousands of times, and
// comparing it costs less than hashing it.
class TextMaskCache final {
public:
    static constexpr int MaxEntries = 4096;

    std::shared_ptr<const TextMask> Find(const TFont& font, const QString& text,
                                         DeviceScale scale = DeviceScale());
    int Size() const { return size_; }

private:
    struct FontMasks {
        TFont Font;
        int Scale = 1;
        QHash<QString, std::shared_ptr<const TextMask>> Masks;
    };
    FontMasks& MasksFor(const TFont& font, int scale);

    // At most one per mask kept, so bounded by MaxEntries as well.
    std::vector<FontMasks> fonts_;
    std::size_t lastFont_ = 0;
    int size_ = 0;
};
