// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "PainterTick.h"

#include "TFont.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

void Text(QPainter& painter, const QFontMetrics& metrics, const QPen& textPen, const QColor& cell,
          int x, int y, const QString& text)
{
    painter.fillRect(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()), cell);
    const QPen linePen = painter.pen();
    painter.setPen(textPen);
    painter.drawText(x, y + metrics.ascent(), text);
    painter.setPen(linePen);
}

} // namespace

void PainterTick::Draw(QImage& surface, const TObjectTable& table, int scale, int width)
{
    QPainter painter(&surface);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QColor back = QColor::fromRgb(ColorToRGB(table.BackColor));
    painter.fillRect(0, 0, 1000, 1000, back);

    const QFont font = TFont().ToQFont();
    const QFontMetrics metrics(font, &surface);
    painter.setFont(font);
    const QPen textPen(QColor::fromRgb(ColorToRGB(TFont().Color)));

    const int s = scale;
    for (int i = 1; i <= table.ObjectCount; ++i) {
        painter.setPen(QPen(QColor::fromRgb(ColorToRGB(table.ObjectColor)), width, Qt::SolidLine,
                            Qt::RoundCap, Qt::RoundJoin));
        const int x = table.PosX[i];
        const int y = table.PosY[i];
        Text(painter, metrics, textPen, back, x + 50 * s, y - 30 * s, QString::number(i));
        painter.drawLine(x + 20 * s, y - s, x + 180 * s, y - s);
        painter.drawLine(x + 60 * s, y + 30 * s, x + 60 * s, y - 30 * s);
        painter.drawLine(x + 60 * s, y - 30 * s, x + 105 * s, y - s);
        painter.drawLine(x + 105 * s, y - s, x + 60 * s, y + 30 * s);
        painter.drawLine(x + 105 * s, y + 30 * s, x + 105 * s, y - 30 * s);
        painter.drawLine(x + 105 * s, y + 30 * s, x + 155 * s, y + 40 * s);
        Text(painter, metrics, textPen, back, x + 30 * s, y - 30 * s, QStringLiteral("VD"));
    }
}
