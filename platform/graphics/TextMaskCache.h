// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "TFont.h"
#include "TextMask.h"

#include <QHash>
#include <QString>

#include <memory>

// A canvas's store of rendered texts: each (font, text, device scale) is
// drawn with QPainter once and then only copied. It forgets everything when it grows
// past MaxEntries, which a redraw of numbered symbols never reaches.
class TextMaskCache final {
public:
    static constexpr int MaxEntries = 4096;

    std::shared_ptr<const TextMask> Find(const TFont& font, const QString& text,
                                         DeviceScale scale = DeviceScale());
    int Size() const { return int(masks_.size()); }

private:
    struct Key {
        TFont Font;
        QString Text;
        int Scale = 1;
        friend bool operator==(const Key&, const Key&) = default;
        friend size_t qHash(const Key& key, size_t seed = 0)
        {
            return qHashMulti(seed, key.Font, key.Text, key.Scale);
        }
    };

    QHash<Key, std::shared_ptr<const TextMask>> masks_;
};
