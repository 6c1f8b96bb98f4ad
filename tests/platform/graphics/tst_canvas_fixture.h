// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "TCanvas.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>

#include <algorithm>
#include <cstdint>

using PointList = QList<QPoint>;

inline constexpr QRgb Paper = qRgb(255, 255, 255);
inline constexpr TColor PenColour = clRed;
inline constexpr TColor BrushColour = 0x00FF00;
inline constexpr QRgb PenRgb = qRgb(255, 0, 0);
inline constexpr QRgb BrushRgb = qRgb(0, 255, 0);

inline constexpr Coordinate Power(int exponent)
{
    return Coordinate(1) << exponent;
}

// A small white surface with a red pen and a green brush, its size in
// logical pixels; the image holds the scale's device pixels. Reading it
// paints what was drawn first.
struct CanvasFixture {
    TCanvas canvas;
    // The canvas's own surface.
    QImage& image;

    CanvasFixture(int width, int height, DeviceScale scale = DeviceScale())
        : canvas(QImage(int(scale.ToDevice(width)), int(scale.ToDevice(height)), QImage::Format_RGB32), scale)
        , image(canvas.Surface())
    {
        image.fill(Paper);
        canvas.Pen.Color = PenColour;
        canvas.Brush.Color = BrushColour;
    }

    void Line(Coordinate x1, Coordinate y1, Coordinate x2, Coordinate y2)
    {
        canvas.MoveTo(x1, y1);
        canvas.LineTo(x2, y2);
    }

    QImage& Image()
    {
        canvas.Paint();
        return image;
    }

    // Every pixel of that colour, in row order.
    PointList PixelsOf(QRgb colour)
    {
        canvas.Paint();
        PointList points;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == colour)
                    points.append(QPoint(x, y));
        return points;
    }
    PointList Painted() { return PixelsOf(PenRgb); }
};

// The points in the order PixelsOf lists them.
inline PointList InRowOrder(PointList points)
{
    std::sort(points.begin(), points.end(),
              [](QPoint a, QPoint b) { return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x(); });
    points.erase(std::unique(points.begin(), points.end()), points.end());
    return points;
}

// The pixels of a rectangle, empty when it is.
inline PointList PointsOf(const QRect& rect)
{
    PointList points;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            points.append(QPoint(x, y));
    return points;
}
