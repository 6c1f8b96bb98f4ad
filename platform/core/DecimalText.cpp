// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "DecimalText.h"

DecimalText::DecimalText(std::int64_t value)
{
    // Unsigned, so that the magnitude of the lowest value does not overflow.
    std::uint64_t magnitude = value < 0 ? 0 - std::uint64_t(value) : std::uint64_t(value);
    do {
        characters_[--first_] = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        characters_[--first_] = u'-';
}
