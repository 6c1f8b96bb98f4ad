// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// The title page of the coursework: 672 × 841 at 24 bits per pixel.
inline const QString TitlePageResource = QStringLiteral(":/thyristor/title-page.bmp");
// The same page drawn at twice the resolution, for a device pixel ratio of
// 2; the name makes Qt load it with that ratio.
inline const QString TitlePageDoubleResource = QStringLiteral(":/thyristor/title-page@2x.png");

// Makes the compiled-in resources readable. The resource data lives in a
// static library, where nothing would otherwise pull it into the program;
// calling this from the code that reads a resource does. Repeated calls do
// nothing more.
void RegisterResources();
