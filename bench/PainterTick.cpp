// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "PainterTick.h"

#include "FramedRectangle.h"
#include "TFont.h"
#include "TextMask.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

QRect Box(Coordinate left, Coordinate top, Coordinate right, Coordinate bottom)
{
    return QRect(QPoint(int(left), int(top)), QPoint(int(right), int(bottom)));
}

} // namespace

void PainterTick::Draw(QImage& surface, const DisplayList& list)
{
    QPainter painter(&surface);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QFont font = TFont().ToQFont();
    const QFontMetrics metrics(font, &surface);
    painter.setFont(font);
    for (const PaintRecord& record : list.Records()) {
        const QColor colour = QColor::fromRgb(record.Colour);
        switch (record.Kind) {
        case PaintKind::ThinLine:
        case PaintKind::WideLine:
            painter.setPen(QPen(colour, int(record.PenWidth), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.drawLine(int(record.First.X), int(record.First.Y), int(record.Second.X), int(record.Second.Y));
            break;
        case PaintKind::Rectangle: {
            // The frame as our rectangle paints it: the outer box in the
            // pen's colour, the inner one in the brush's.
            const FramedRectangle frame = FramedRectangle::OfRecord(record);
            const FramedRectangle::Box outer = frame.Outer();
            const FramedRectangle::Box inner = frame.Inner();
            painter.fillRect(Box(outer.Left, outer.Top, outer.Right, outer.Bottom), colour);
            if (record.Fill != record.Colour && !inner.IsEmpty())
                painter.fillRect(Box(inner.Left, inner.Top, inner.Right, inner.Bottom), QColor::fromRgb(record.Fill));
            break;
        }
        case PaintKind::Text: {
            const int x = int(record.First.X);
            const int y = int(record.First.Y);
            painter.fillRect(QRect(x, y, record.Mask->Advance(), record.Mask->Height()), QColor::fromRgb(record.Fill));
            painter.setPen(colour);
            painter.drawText(x, y + metrics.ascent(), record.Mask->Text());
            break;
        }
        }
    }
}
