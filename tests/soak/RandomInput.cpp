// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "RandomInput.h"

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace {

// No tab, line feed or Return: those move the focus or press buttons, and
// Return would add the text to the box's list.
const QString Printable = QStringLiteral(
    " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~");
const QString Digits = QStringLiteral("0123456789");
const QString HexDigits = QStringLiteral("0123456789abcdefABCDEF");
// Cyrillic, Latin-1 letters and digits of other scripts, which a careless
// conversion might take for digits.
const QString OtherScripts = QStringLiteral("абвгдЖЗИЙКёéß٠١٢٣۴५");

} // namespace

RandomInput::RandomInput(std::uint32_t seed)
    : engine_(seed)
{
}

int RandomInput::Between(int lowest, int highest)
{
    return std::uniform_int_distribution<int>(lowest, highest)(engine_);
}

bool RandomInput::Chance(double probability)
{
    return std::bernoulli_distribution(probability)(engine_);
}

QPoint RandomInput::PointIn(QRect area)
{
    return {Between(area.left(), area.right()), Between(area.top(), area.bottom())};
}

QString RandomInput::RandomCharacters(int length, const QString& alphabet)
{
    QString text;
    text.reserve(length);
    for (int index = 0; index < length; ++index)
        text.append(alphabet.at(Between(0, static_cast<int>(alphabet.size()) - 1)));
    return text;
}

BoxText RandomInput::Text(ValueRange range)
{
    BoxText text = AnyText(range == ValueRange::Any);
    if (range == ValueRange::Small && text.Validity != TextValidity::Invalid)
        return {QString::number(Between(-2, 4)), TextValidity::Valid};
    return text;
}

BoxText RandomInput::AnyText(bool hugeValuesAllowed)
{
    const int kind = Between(0, 99);
    if (kind < 25)
        return {QString::number(Between(-3, 9)), TextValidity::Valid};
    if (kind < 33 && hugeValuesAllowed) {
        const auto value = std::uniform_int_distribution<std::int32_t>(INT32_MIN, INT32_MAX)(engine_);
        return {QString(Between(0, 3), u' ') + (Chance(0.2) && value >= 0 ? QStringLiteral("+") : QString())
                    + QString::number(value),
                TextValidity::Valid};
    }
    if (kind < 40 && hugeValuesAllowed) {
        static const std::array<QString, 5> prefixes = {u"$"_s, u"x"_s, u"X"_s, u"0x"_s, u"0X"_s};
        return {prefixes[static_cast<std::size_t>(Between(0, 4))] + RandomCharacters(Between(1, 8), HexDigits),
                TextValidity::Valid};
    }
    if (kind < 55) {
        static const std::array<QString, 10> nearMisses = {
            u"2 "_s, u"- 2"_s,        u"-"_s,           u"+"_s,          u"$"_s,
            u"0x"_s, u"2147483648"_s, u"-2147483649"_s, u"$123456789"_s, u"1e3"_s,
        };
        return {nearMisses[static_cast<std::size_t>(Between(0, 9))], TextValidity::Invalid};
    }
    if (kind < 60)
        return {QString(), TextValidity::Invalid};
    if (kind < 67) {
        // xdotool types characters outside the server's key map by remapping
        // a key on the fly, and the program may miss some of them.
        return {RandomCharacters(Between(1, 6), OtherScripts), TextValidity::Unknown};
    }
    if (kind < 72) {
        // Long enough to overflow every field it is shown in.
        const QString alphabet = Chance(0.5) ? Digits : Printable;
        return {RandomCharacters(Between(200, 1200), alphabet), TextValidity::Unknown};
    }
    return {RandomCharacters(Between(1, 12), Printable), TextValidity::Unknown};
}

BoxText RandomInput::EveryCharacter()
{
    QString text = Printable + OtherScripts;
    std::shuffle(text.begin(), text.end(), engine_);
    return {text, TextValidity::Unknown};
}

BoxText RandomInput::EveryOtherScriptCharacter()
{
    QString text = OtherScripts;
    std::shuffle(text.begin(), text.end(), engine_);
    return {text, TextValidity::Unknown};
}

QString RandomInput::HtmlColour()
{
    return QStringLiteral("#%1").arg(Between(0, 0xFFFFFF), 6, 16, QLatin1Char('0'));
}
