// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "CairoTick.h"

#include "TColor.h"

#include <cairo.h>

#include <memory>
#include <string>

namespace {

struct SurfaceRelease {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextRelease {
    void operator()(cairo_t* context) const { cairo_destroy(context); }
};
struct OptionsRelease {
    void operator()(cairo_font_options_t* options) const { cairo_font_options_destroy(options); }
};

void SetColour(cairo_t* context, QRgb colour)
{
    cairo_set_source_rgb(context, qRed(colour) / 255.0, qGreen(colour) / 255.0, qBlue(colour) / 255.0);
}

// A pixel's centre, so that odd widths fall on whole pixels as ours do.
void Line(cairo_t* context, int x1, int y1, int x2, int y2)
{
    cairo_move_to(context, x1 + 0.5, y1 + 0.5);
    cairo_line_to(context, x2 + 0.5, y2 + 0.5);
    cairo_stroke(context);
}

void Text(cairo_t* context, const cairo_font_extents_t& font, QRgb cell, QRgb ink, int x, int y,
          const std::string& text)
{
    cairo_text_extents_t extents;
    cairo_text_extents(context, text.c_str(), &extents);
    cairo_save(context);
    SetColour(context, cell);
    cairo_rectangle(context, x, y, extents.x_advance, font.height);
    cairo_fill(context);
    SetColour(context, ink);
    cairo_move_to(context, x, y + font.ascent);
    cairo_show_text(context, text.c_str());
    cairo_restore(context);
}

} // namespace

void CairoTick::Draw(QImage& surface, const TObjectTable& table, int scale, int width)
{
    const std::unique_ptr<cairo_surface_t, SurfaceRelease> target(cairo_image_surface_create_for_data(
        surface.bits(), CAIRO_FORMAT_RGB24, surface.width(), surface.height(), int(surface.bytesPerLine())));
    const std::unique_ptr<cairo_t, ContextRelease> owner(cairo_create(target.get()));
    cairo_t* const context = owner.get();
    cairo_set_antialias(context, CAIRO_ANTIALIAS_NONE);

    const QRgb back = ColorToRGB(table.BackColor);
    const QRgb ink = ColorToRGB(clWindowText);
    const QRgb lines = ColorToRGB(table.ObjectColor);
    SetColour(context, back);
    cairo_rectangle(context, 0, 0, 1000, 1000);
    cairo_fill(context);

    cairo_select_font_face(context, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(context, 11);
    const std::unique_ptr<cairo_font_options_t, OptionsRelease> options(cairo_font_options_create());
    cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_NONE);
    cairo_set_font_options(context, options.get());
    cairo_font_extents_t font;
    cairo_font_extents(context, &font);

    cairo_set_line_width(context, width);
    cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(context, CAIRO_LINE_JOIN_ROUND);
    const int s = scale;
    for (int i = 1; i <= table.ObjectCount; ++i) {
        const int x = table.PosX[i];
        const int y = table.PosY[i];
        Text(context, font, back, ink, x + 50 * s, y - 30 * s, std::to_string(i));
        SetColour(context, lines);
        Line(context, x + 20 * s, y - s, x + 180 * s, y - s);
        Line(context, x + 60 * s, y + 30 * s, x + 60 * s, y - 30 * s);
        Line(context, x + 60 * s, y - 30 * s, x + 105 * s, y - s);
        Line(context, x + 105 * s, y - s, x + 60 * s, y + 30 * s);
        Line(context, x + 105 * s, y + 30 * s, x + 105 * s, y - 30 * s);
        Line(context, x + 105 * s, y + 30 * s, x + 155 * s, y + 40 * s);
        Text(context, font, back, ink, x + 30 * s, y - 30 * s, "VD");
    }
    cairo_surface_flush(target.get());
}
