// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// The title page of the coursework: 672 × 841 at 24 bits per pixel.
inline const QString TitlePageResource = QStringLiteral(":/thyristor/title-page.bmp");

// Makes the compiled-in resources readable. The resource data lives in a
// static library, where nothing would otherwise pull it into the program;
// calling this from the code that reads a resource does. Repeated calls do
// nothing more.
void RegisterResources();
