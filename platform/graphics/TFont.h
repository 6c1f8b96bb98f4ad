// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "TColor.h"

#include <QFont>
#include <QString>

// A canvas font. A negative Height is the character height in pixels, as
// the layout files give it; fontconfig picks the installed face for Name.
class TFont final {
public:
    QString Name = QStringLiteral("MS Sans Serif");
    int Height = -11;
    TColor Color = clWindowText;

    // The Qt font for this description, without antialiasing so that text
    // comes out in exactly two colours.
    QFont ToQFont() const;

    friend bool operator==(const TFont&, const TFont&) = default;
};
