// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

#include <cstdint>
#include <random>

enum class TextValidity {
    Valid, // an integer that the program must accept
    Invalid, // a text that the program must reject
    Unknown, // random characters: either may happen
};

struct BoxText {
    QString Text;
    TextValidity Validity = TextValidity::Unknown;
};

enum class ValueRange {
    Any,
    Small, // keeps symbols small and pens narrow, for a picture full of them
};

// Reproducible random choices for the soak: numbers, points and the texts
// typed into the boxes.
class RandomInput final {
public:
    explicit RandomInput(std::uint32_t seed);

    int Between(int lowest, int highest);
    bool Chance(double probability);
    QPoint PointIn(QRect area);

    // Texts for the two boxes: small and huge integers in every accepted
    // spelling, near misses, random characters, other scripts and very long
    // texts.
    BoxText Text(ValueRange range);
    // One of each character that the texts use, in random order.
    BoxText EveryCharacter();
    // The same for the characters of other scripts alone.
    BoxText EveryOtherScriptCharacter();
    // A colour as the colour dialog's HTML field takes it.
    QString HtmlColour();

private:
    BoxText AnyText(bool hugeValuesAllowed);
    QString RandomCharacters(int length, const QString& alphabet);

    std::mt19937 engine_;
};
