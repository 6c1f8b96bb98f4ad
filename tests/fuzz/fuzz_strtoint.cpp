// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "IntegerReference.h"
#include "SysUtils.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace {

// Turns each fuzzer input into a text and a number, and checks StrToInt and IntToStr with them.
// The text must be accepted with the same value, or refused with the same message, as the
// reference functions say; the number must print as std::to_string does and, if it fits 32 bits,
// read back unchanged. The first mismatch prints the text and aborts, which is how the fuzzer
// notices it. No state passes from one input to the next.
[[noreturn]] void Fail(const char* what, const QString& text)
{
    std::fprintf(stderr, "strtoint: %s for text \"%s\" (UTF-16:", what, text.toUtf8().constData());
    // Code units show what the UTF-8 form loses: an unpaired surrogate, or whatever follows a NUL.
    for (const QChar character : text)
        std::fprintf(stderr, " %04x", character.unicode());
    std::fprintf(stderr, ")\n");
    std::abort();
}

void CheckText(const QString& text)
{
    const std::optional<std::int32_t> expected = ReferenceStrToInt(text);
    std::optional<std::int32_t> actual;
    try {
        actual = StrToInt(text);
    } catch (const EConvertError& error) {
        if (expected)
            Fail("rejected a valid integer", text);
        const QString message = ReferenceConversionMessage(text);
        if (error.Message() != message)
            Fail("wrong message", text);
        // what() is a C string, so it ends at the text's first NUL.
        const std::string utf8 = message.toStdString();
        if (std::string(error.what()) != utf8.substr(0, utf8.find('\0')))
            Fail("what() differs from the message", text);
        return;
    }
    if (!expected)
        Fail("accepted an invalid text", text);
    if (*actual != *expected)
        Fail("wrong value", text);
}

void CheckRoundTrip(std::int64_t value)
{
    const QString text = IntToStr(value);
    if (text.toStdString() != std::to_string(value))
        Fail("IntToStr differs from std::to_string", text);
    // StrToInt yields 32 bits, so wider values test IntToStr alone.
    if (value < INT32_MIN || value > INT32_MAX)
        return;
    try {
        if (StrToInt(text) != value)
            Fail("round trip changed the value", text);
        // Taken as unsigned, a negative value becomes its bit pattern: -1 is written "$ffffffff"
        // and must read back as -1.
        const auto pattern = static_cast<std::uint32_t>(value);
        if (StrToInt(QStringLiteral("$%1").arg(pattern, 0, 16)) != value)
            Fail("hexadecimal round trip changed the value", text);
    } catch (const EConvertError&) {
        Fail("round trip rejected IntToStr's text", text);
    }
}

// The first byte picks how the rest becomes a text, so that the fuzzer
// reaches plain ASCII, any Unicode character and unpaired UTF-16 alike.
QString TextFrom(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return QString();
    const auto* rest = reinterpret_cast<const char*>(data + 1);
    const auto restSize = static_cast<qsizetype>(size - 1);
    switch (data[0] % 3) {
    case 0: return QString::fromLatin1(rest, restSize);
    case 1: return QString::fromUtf8(rest, restSize);
    default: {
        // Two bytes make one code unit, and an odd last byte is dropped. Copying avoids reading
        // char16_t from an unaligned address.
        QString text(restSize / 2, Qt::Uninitialized);
        std::memcpy(text.data(), rest, static_cast<std::size_t>(restSize / 2) * sizeof(char16_t));
        return text;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = TextFrom(data, size);
    CheckText(text);

    std::int64_t value = 0;
    std::memcpy(&value, data, std::min(size, sizeof value));
    CheckRoundTrip(value);
    // Few 64-bit values fit in 32 bits; the truncated one always does, so every input reaches the
    // StrToInt checks.
    CheckRoundTrip(static_cast<std::int32_t>(value));
    return 0;
}
