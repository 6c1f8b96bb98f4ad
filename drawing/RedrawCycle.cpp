// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "RedrawCycle.h"

#include "Redraw.h"
#include "SysUtils.h"

TickOutcome RedrawCycle::Tick(TCanvas& canvas, const TObjectTable& table, const QString& scaleText,
                              const QString& widthText)
{
    if (last_ && SameAsLastTick(canvas, table, scaleText, widthText))
        return {TickResult::Unchanged, last_->failure, last_->failedBox, {}};

    Inputs inputs{0, table, scaleText, widthText, canvas.Pen.Width,
                  ColorToRGB(canvas.Font.Color, canvas.SystemPalette), {}, FailedBox::None};
    // Until this tick has run to its end, its result is unknown.
    last_.reset();
    // Each text is converted right after it is read, so a failure belongs
    // to the box read last.
    FailedBox lastRead = FailedBox::None;
    try {
        Redraw(
            canvas, table,
            [&] {
                lastRead = FailedBox::Scale;
                return scaleText;
            },
            [&] {
                lastRead = FailedBox::Width;
                return widthText;
            });
    } catch (const EConvertError& error) {
        inputs.failure = error.Message();
        inputs.failedBox = lastRead;
    }
    QRegion damage = canvas.PaintChanges().Region();
    inputs.surface = canvas.Surface().cacheKey();
    last_ = std::move(inputs);
    return {TickResult::Drawn, last_->failure, last_->failedBox, std::move(damage)};
}
