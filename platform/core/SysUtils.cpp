// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "SysUtils.h"

#include <optional>

EConvertError::EConvertError(const QString& message)
    : std::runtime_error(message.toStdString())
    , message_(message)
{
}

namespace {

std::optional<int> HexDigitValue(QChar character)
{
    const char16_t code = character.unicode();
    if (code >= u'0' && code <= u'9')
        return code - u'0';
    if (code >= u'a' && code <= u'f')
        return code - u'a' + 10;
    if (code >= u'A' && code <= u'F')
        return code - u'A' + 10;
    return std::nullopt;
}

bool IsDecimalDigit(QChar character)
{
    return character.unicode() >= u'0' && character.unicode() <= u'9';
}

// The magnitude of a hexadecimal number of at most 8 significant digits, or
// nothing when the digits are missing, wrong, or too many.
std::optional<std::uint32_t> ParseHexDigits(QStringView digits)
{
    if (digits.isEmpty())
        return std::nullopt;
    std::uint32_t value = 0;
    int significant = 0;
    for (const QChar character : digits) {
        const std::optional<int> digit = HexDigitValue(character);
        if (!digit)
            return std::nullopt;
        if (significant > 0 || *digit != 0)
            ++significant;
        if (significant > 8)
            return std::nullopt;
        value = (value << 4) | static_cast<std::uint32_t>(*digit);
    }
    return value;
}

// The magnitude of a decimal number, capped just above what a negative
// 32-bit value can hold so that long digit strings cannot overflow.
std::optional<std::uint64_t> ParseDecimalDigits(QStringView digits)
{
    if (digits.isEmpty())
        return std::nullopt;
    constexpr std::uint64_t beyondRange = 2147483649u;
    std::uint64_t value = 0;
    for (const QChar character : digits) {
        if (!IsDecimalDigit(character))
            return std::nullopt;
        value = value * 10 + (character.unicode() - u'0');
        if (value >= beyondRange)
            value = beyondRange;
    }
    return value;
}

std::optional<std::int32_t> ParseInteger(QStringView text)
{
    qsizetype position = 0;
    while (position < text.size() && text[position] == u' ')
        ++position;

    bool negative = false;
    if (position < text.size() && (text[position] == u'+' || text[position] == u'-')) {
        negative = text[position] == u'-';
        ++position;
    }

    QStringView rest = text.mid(position);
    std::optional<std::uint32_t> pattern;
    if (rest.startsWith(u"0x") || rest.startsWith(u"0X")) {
        pattern = ParseHexDigits(rest.mid(2));
    } else if (rest.startsWith(u'$') || rest.startsWith(u'x') || rest.startsWith(u'X')) {
        pattern = ParseHexDigits(rest.mid(1));
    } else {
        const std::optional<std::uint64_t> magnitude = ParseDecimalDigits(rest);
        const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
        if (!magnitude || *magnitude > limit)
            return std::nullopt;
        pattern = static_cast<std::uint32_t>(*magnitude);
    }
    if (!pattern)
        return std::nullopt;
    // Unsigned negation: "-$80000000" stays the 32-bit pattern 0x80000000.
    const std::uint32_t bits = negative ? 0u - *pattern : *pattern;
    return static_cast<std::int32_t>(bits);
}

} // namespace

std::int32_t StrToInt(const QString& text)
{
    if (const std::optional<std::int32_t> value = ParseInteger(text))
        return *value;
    throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

QString IntToStr(std::int64_t value)
{
    return QString::number(value);
}
