// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

// Reads a box's current text; called again for every symbol. The text is
// lent until the next read, not copied: a copy of a shared string counts a
// reference up and down again, two atomic operations for each of a
// redraw's thousands of reads. Only a reader that gives a reference is
// taken, so that one returning a string by value, which would lend a
// string already gone, does not compile.
class BoxText final {
public:
    // Implicit, as std::function's is: a reader is given as a lambda.
    // clang-format 14 and 19 lay out a requires-clause differently.
    // clang-format off
    template <typename Read>
        requires(!std::same_as<std::remove_cvref_t<Read>, BoxText>)
            && std::is_lvalue_reference_v<std::invoke_result_t<Read&>>
            && std::convertible_to<std::invoke_result_t<Read&>, const QString&>
    BoxText(Read read)
        : read_(std::move(read))
    {
    }
    // clang-format on

    const QString& operator()() const { return read_(); }

private:
    std::function<const QString&()> read_;
};
