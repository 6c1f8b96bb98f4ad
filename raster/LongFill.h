// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>

// Fills count 32-bit units with the C library's own fill, which picks the
// widest stores this processor has, which the build may not assume. False,
// with nothing filled, where the C library has no such fill.
bool FillWithCLibrary(std::uint32_t* target, std::size_t count, std::uint32_t value);
