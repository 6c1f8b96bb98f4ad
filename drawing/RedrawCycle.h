// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "ObjectTable.h"
#include "RedrawInputs.h"
#include "TCanvas.h"

#include <QRegion>
#include <QRgb>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>

enum class TickResult {
    Drawn, // the surface was redrawn and may have changed
    Unchanged, // nothing the redraw reads changed, so neither did the surface
};

// The box whose text a failing tick was converting.
enum class FailedBox {
    None,
    Scale,
    Width,
};

struct TickOutcome {
    TickResult Result = TickResult::Drawn;
    // The conversion message when a box text is not an integer.
    std::optional<QString> Failure;
    FailedBox Box = FailedBox::None;
    // The device pixels of the surface that a drawn tick may have changed.
    QRegion Damage;
};

// The timer's redraw without the waste. Every primitive of a redraw paints
// fixed colours, so repeating a redraw over its own result changes nothing:
// a tick whose inputs (RedrawInputs, read once per tick) equal those of the
// previous tick would produce the same bitmap and is skipped. The surface
// counts among the inputs by its content: a surface that anyone has drawn
// on since, or another one, is drawn again; the canvas alone tracks that
// (TCanvas::PaintingShown). A skipped tick that would have failed
// reports the same failure again.
//
// A drawn tick paints only where its picture can differ from the last
// one's (see TCanvas::PaintChanges), with the pixels of a full redraw. When
// only the newest symbol has moved (RedrawInputs::SameButNewest), which is
// what a drag does, everything before it would be recorded as the last tick
// recorded it, up to where Redraw said the newest symbol's records began,
// so only the newest is drawn again (RedrawFrom, TCanvas::PaintTail); its
// boxes were read and converted the same way by the last tick.
//
// So once a tick comes out Unchanged, every further tick would too until an
// input changes: the timer may stop there and start again at the next
// change. A drawn tick may change its own inputs (the pen width it leaves
// is read by the next tick's clear), so only an Unchanged tick says that the
// picture has caught up.
class RedrawCycle final {
public:
    // Redraws and paints the canvas unless the tick would change nothing.
    TickOutcome Tick(TCanvas& canvas, const TObjectTable& table, const QString& scaleText, const QString& widthText);

private:
    // What the last tick that ran to its end read and left.
    struct LastTick {
        RedrawInputs Inputs;
        // The canvas's painting that the tick left on the surface.
        std::uint64_t Painting = 0;
        std::optional<QString> Failure;
        FailedBox Box = FailedBox::None;
        // Where the newest symbol's records began in what the tick painted.
        std::optional<std::size_t> NewestStart;
    };

    std::optional<LastTick> last_;
    // What this tick reads, in the storage of an earlier tick's inputs.
    RedrawInputs reading_;
};
