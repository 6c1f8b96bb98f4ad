// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <cstdint>

// StrToInt for a text that is read again and again, as a redraw reads each
// box once per symbol: a text that shares its characters with the one
// converted last is that text, and gives its value without being parsed
// again. The memo holds a share of those characters, so while they are
// shared nobody can change them in place; a string that owns no buffer
// (a literal, raw data) is always parsed. A text that fails raises as
// StrToInt does and is not kept.
class StrToIntMemo final {
public:
    std::int32_t Convert(const QString& text);

private:
    QString last_;
    std::int32_t value_ = 0;
};
