// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// A second reading of the integer rules that StrToInt follows, written
// differently on purpose: the text is split into spaces, sign, prefix and
// digits first and only then judged, with 64-bit arithmetic throughout.
// Nothing when the text is not an integer.
std::optional<std::int32_t> ReferenceStrToInt(const QString& text);

// The message StrToInt must raise for a text it rejects.
QString ReferenceConversionMessage(const QString& text);
