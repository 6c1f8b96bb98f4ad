// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "IntegerReference.h"

#include <string>

namespace {

bool IsAsciiDecimal(char16_t code)
{
    return code >= u'0' && code <= u'9';
}

bool IsAsciiHex(char16_t code)
{
    return IsAsciiDecimal(code) || (code >= u'a' && code <= u'f') || (code >= u'A' && code <= u'F');
}

// Expects a character that IsAsciiHex has accepted; anything else falls through to the upper-case
// branch and gives a meaningless number.
int HexValue(char16_t code)
{
    if (IsAsciiDecimal(code))
        return code - u'0';
    if (code >= u'a' && code <= u'f')
        return code - u'a' + 10;
    return code - u'A' + 10;
}

// Strips a hexadecimal prefix from body; the two-letter ones first, so that
// "0x1" is not read as the decimal 0 followed by rubbish.
bool StripHexPrefix(std::u16string& body)
{
    // At most one prefix is removed, so "$0x1" becomes "0x1" and is then rejected at its "x".
    for (const std::u16string prefix : {u"0x", u"0X", u"$", u"x", u"X"}) {
        if (body.compare(0, prefix.size(), prefix) == 0) {
            body.erase(0, prefix.size());
            return true;
        }
    }
    return false;
}

} // namespace

std::optional<std::int32_t> ReferenceStrToInt(const QString& text)
{
    const std::u16string whole = text.toStdU16String();
    // Only leading spaces are skipped. A space after the sign or after the digits stays in the
    // body and makes the text invalid.
    std::size_t position = whole.find_first_not_of(u' ');
    if (position == std::u16string::npos)
        return std::nullopt;

    std::int64_t sign = 1;
    if (whole[position] == u'+' || whole[position] == u'-') {
        sign = whole[position] == u'-' ? -1 : 1;
        ++position;
    }

    std::u16string body = whole.substr(position);
    const bool hexadecimal = StripHexPrefix(body);
    // A sign or prefix with no digits after it, such as "-" or "$", ends here.
    if (body.empty())
        return std::nullopt;
    for (const char16_t code : body) {
        if (hexadecimal ? !IsAsciiHex(code) : !IsAsciiDecimal(code))
            return std::nullopt;
    }
    // Leading zeros must not count towards the length limits below: "000000000012" is 12. A body
    // of zeros alone leaves no significant digits and yields 0.
    const std::size_t firstSignificant = body.find_first_not_of(u'0');
    const std::u16string significant
        = firstSignificant == std::u16string::npos ? std::u16string() : body.substr(firstSignificant);

    if (hexadecimal) {
        // Eight hexadecimal digits fill 32 bits exactly.
        if (significant.size() > 8)
            return std::nullopt;
        std::uint64_t pattern = 0;
        for (const char16_t code : significant)
            pattern = pattern * 16 + static_cast<std::uint64_t>(HexValue(code));
        // The pattern is a 32-bit value; the sign then negates it modulo 2^32.
        const std::uint64_t signedPattern = sign < 0 ? (std::uint64_t{1} << 32) - pattern : pattern;
        // "$FFFFFFFF" gives -1 and "-$FFFFFFFF" gives 1. For "-$0" the negation yields 2^32
        // itself, which the mask brings back to 0.
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(signedPattern & 0xFFFFFFFFu));
    }

    // Ten digits reach at most 9999999999, so the 64-bit sum cannot overflow. The range is judged
    // after the sign is applied, which lets "-2147483648" pass while "2147483648" fails.
    if (significant.size() > 10)
        return std::nullopt;
    std::int64_t magnitude = 0;
    for (const char16_t code : significant)
        magnitude = magnitude * 10 + (code - u'0');
    const std::int64_t value = sign * magnitude;
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

QString ReferenceConversionMessage(const QString& text)
{
    return QStringLiteral("'") + text + QStringLiteral("' is not a valid integer value");
}
