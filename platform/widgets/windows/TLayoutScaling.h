// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

class QFont;
class QWidget;

// Layout files give every geometry for a window font whose text is this
// many pixels high; other fonts scale the layout in that ratio.
inline constexpr int DesignFontHeight = 13;

// The height of a line of text in the font, in pixels.
int FontTextHeight(const QFont& font);

// Gives every widget from root down that has a "FontHeight" property its
// font size: a negative value is the character height in pixels, a positive
// one the size in points.
void ApplyFontHeights(QWidget& root);

// Multiplies the position, size and least size of every control under root,
// and the item height of every drop-down box, by numerator / denominator, rounded to the
// nearest pixel. The inner parts of composite controls and separate windows
// are left to their owners.
void ScaleLayout(QWidget& root, int numerator, int denominator);

// Condenses the font of every label under root whose text is wider than the
// label, just enough for the whole text to show: the layout keeps its
// geometry where the installed face is wider than the one it was made for.
void FitLabelTexts(QWidget& root);

// value × numerator / denominator, rounded half away from zero.
int ScaledLength(int value, int numerator, int denominator);
