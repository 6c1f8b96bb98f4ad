// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "TFont.h"

#include <QFontMetrics>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <algorithm>

// The first picture as the drawing rules give it, made once by
// first-picture/make-first-picture.py and checked in: one symbol at
// (100, 100), scale and width 1, on a white surface of FirstPictureSize
// logical pixels, at device scale 1 or 2. Its texts are left out, so
// compare it outside DesignationCells.
inline constexpr QSize FirstPictureSize(740, 693);

inline QImage FirstPicture(int deviceScale)
{
    return QImage(QStringLiteral(THYRISTOR_FIRST_PICTURE_DIR "/first-picture-%1.png").arg(deviceScale))
        .convertToFormat(QImage::Format_RGB32);
}

// The logical cells that the designation "VD1" of the symbol at (100, 100)
// is written in: from each text's origin, as large as on Linux with room
// for another font's wider or taller glyphs.
inline QList<QRect> DesignationCells()
{
    const QFontMetrics metrics(TFont().ToQFont());
    const auto cell = [&](QPoint origin, const QString& text) {
        return QRect(origin, QSize(metrics.horizontalAdvance(text) * 3 / 2 + 2, metrics.height() * 3 / 2 + 2));
    };
    return {cell({130, 70}, QStringLiteral("VD")), cell({150, 70}, QStringLiteral("1"))};
}

// Whether the logical pixel that a device pixel lies in is one of the cells.
inline bool InCells(const QList<QRect>& cells, QPoint device, int deviceScale)
{
    const QPoint logical(device.x() / deviceScale, device.y() / deviceScale);
    return std::any_of(cells.begin(), cells.end(), [&](const QRect& cell) { return cell.contains(logical); });
}
