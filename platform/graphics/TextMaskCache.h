// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "TFont.h"
#include "TextMask.h"

#include <QString>

#include <memory>

// The process-wide store of rendered texts: each (font, text) pair is drawn
// with QPainter once and then only copied. It forgets everything when it
// grows past MaxEntries, which a redraw of numbered symbols never reaches.
class TextMaskCache final {
public:
    static constexpr int MaxEntries = 4096;

    static std::shared_ptr<const TextMask> Find(const TFont& font, const QString& text);
    static void Clear();
    static int Size();
};
