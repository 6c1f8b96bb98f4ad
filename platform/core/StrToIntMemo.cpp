// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "StrToIntMemo.h"

#include "SysUtils.h"

std::int32_t StrToIntMemo::Convert(const QString& text)
{
    // The same buffer may hold another string's characters at another
    // place within it, so the place and the length count too.
    if (text.isSharedWith(last_) && text.constData() == last_.constData() && text.size() == last_.size())
        return value_;
    value_ = StrToInt(text);
    last_ = text;
    return value_;
}
