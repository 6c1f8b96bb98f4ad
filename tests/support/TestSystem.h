// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// The system the tests run on, where a check depends on it. One file per
// system.
namespace TestSystem {

// What the process holds in memory, in KiB, from the system's own count:
// on Linux its resident anonymous pages, on Windows its working set. -1
// where the system does not tell.
long ResidentMemoryKiB();

// The family that QFontInfo reports for a font that asks for a face which
// is not installed: fontconfig names the face it puts in its place (DejaVu
// Sans, from fonts-dejavu-core); Windows' GDI names the face asked for,
// whatever face stands in for it.
QString ReportedFamily(const QString& asked);

} // namespace TestSystem
