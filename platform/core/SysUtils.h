// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <cstdint>
#include <stdexcept>

// Raised by StrToInt for a text that is not an integer.
class EConvertError final : public std::runtime_error {
public:
    explicit EConvertError(const QString& message);
    QString Message() const { return message_; }

private:
    QString message_;
};

// Leading spaces, an optional sign, then decimal digits (32-bit range) or a
// hexadecimal number after "$", "x", "X", "0x" or "0X" (at most 8 significant
// digits, read as a 32-bit pattern). Anything else raises EConvertError with
// "'<text>' is not a valid integer value".
std::int32_t StrToInt(const QString& text);

QString IntToStr(std::int64_t value);
