// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "CairoTick.h"

#include "FramedRectangle.h"
#include "TextMask.h"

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
void Line(cairo_t* context, const PaintRecord& record)
{
    cairo_set_line_width(context, double(record.PenWidth));
    cairo_move_to(context, double(record.First.X) + 0.5, double(record.First.Y) + 0.5);
    cairo_line_to(context, double(record.Second.X) + 0.5, double(record.Second.Y) + 0.5);
    cairo_stroke(context);
}

void Box(cairo_t* context, Coordinate left, Coordinate top, Coordinate right, Coordinate bottom)
{
    cairo_rectangle(context, double(left), double(top), double(right - left + 1), double(bottom - top + 1));
    cairo_fill(context);
}

void Text(cairo_t* context, const cairo_font_extents_t& font, const PaintRecord& record)
{
    const std::string text = record.Mask->Text().toStdString();
    const double x = double(record.First.X);
    const double y = double(record.First.Y);
    cairo_text_extents_t extents;
    cairo_text_extents(context, text.c_str(), &extents);
    SetColour(context, record.Fill);
    cairo_rectangle(context, x, y, extents.x_advance, font.height);
    cairo_fill(context);
    SetColour(context, record.Colour);
    cairo_move_to(context, x, y + font.ascent);
    cairo_show_text(context, text.c_str());
}

} // namespace

void CairoTick::Draw(QImage& surface, const DisplayList& list)
{
    const std::unique_ptr<cairo_surface_t, SurfaceRelease> target(cairo_image_surface_create_for_data(
        surface.bits(), CAIRO_FORMAT_RGB24, surface.width(), surface.height(), int(surface.bytesPerLine())));
    const std::unique_ptr<cairo_t, ContextRelease> owner(cairo_create(target.get()));
    cairo_t* const context = owner.get();
    cairo_set_antialias(context, CAIRO_ANTIALIAS_NONE);

    cairo_select_font_face(context, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(context, 11);
    const std::unique_ptr<cairo_font_options_t, OptionsRelease> options(cairo_font_options_create());
    cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_NONE);
    cairo_set_font_options(context, options.get());
    cairo_font_extents_t font;
    cairo_font_extents(context, &font);
    cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(context, CAIRO_LINE_JOIN_ROUND);

    for (const PaintRecord& record : list.Records()) {
        switch (record.Kind) {
        case PaintKind::ThinLine:
        case PaintKind::WideLine:
            SetColour(context, record.Colour);
            Line(context, record);
            break;
        case PaintKind::Rectangle: {
            // The frame as our rectangle paints it: the outer box in the
            // pen's colour, the inner one in the brush's.
            const FramedRectangle frame = FramedRectangle::OfRecord(record);
            const FramedRectangle::Box outer = frame.Outer();
            const FramedRectangle::Box inner = frame.Inner();
            SetColour(context, record.Colour);
            Box(context, outer.Left, outer.Top, outer.Right, outer.Bottom);
            if (record.Fill != record.Colour && !inner.IsEmpty()) {
                SetColour(context, record.Fill);
                Box(context, inner.Left, inner.Top, inner.Right, inner.Bottom);
            }
            break;
        }
        case PaintKind::Text: Text(context, font, record); break;
        }
    }
    cairo_surface_flush(target.get());
}
