// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include <QStringView>

#include <array>
#include <cstddef>
#include <cstdint>

// The characters IntToStr gives for a value, held in place rather than in
// an allocated string: a redraw writes a number for each of its thousand
// symbols, and only reads it while it draws it.
class DecimalText final {
public:
    explicit DecimalText(std::int64_t value);

    // The characters, as long as this lives.
    QStringView View() const { return {characters_.data() + first_, qsizetype(characters_.size() - first_)}; }

private:
    // A sign and the 19 digits of the longest value.
    std::array<char16_t, 20> characters_{};
    std::size_t first_ = characters_.size();
};
