// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "LongFill.h"

// Windows' wide characters are 16-bit units, and its C library has no fill
// of 32-bit ones: the caller's own stores do it.
bool FillWithCLibrary(std::uint32_t*, std::size_t, std::uint32_t)
{
    return false;
}
