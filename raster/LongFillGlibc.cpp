// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "LongFill.h"

#include <cwchar>

// glibc's wide characters are 32-bit units.
bool FillWithCLibrary(std::uint32_t* target, std::size_t count, std::uint32_t value)
{
    static_assert(sizeof(wchar_t) == sizeof(std::uint32_t));
    std::wmemset(reinterpret_cast<wchar_t*>(target), wchar_t(value), count);
    return true;
}
