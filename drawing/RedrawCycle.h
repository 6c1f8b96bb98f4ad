// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "ObjectTable.h"
#include "PaintMark.h"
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

// What a tick changed in the picture, against the last tick that drew: the
// one report that whatever follows the picture reads (the picture's
// description), rather than keeping a copy of what it saw to compare.
enum class PictureChangeKind {
    Nothing, // the tick drew nothing: the picture is the last one
    Newest, // only the newest symbol was drawn again, over what stayed
    Whole, // the whole picture was drawn again
};

struct PictureChange {
    PictureChangeKind Kind = PictureChangeKind::Whole;
    // Symbols 1 to Drawn are in the picture; none when a box failed.
    std::int32_t Drawn = 0;
    // The first symbol that is not drawn where the tick compared with drew
    // it, or that only one of the two draws; past both when none is.
    std::int32_t FirstMoved = 1;
    // The drawn ticks counted from 1: which one this report is of, and
    // which one it was compared with, 0 for none.
    std::uint64_t Tick = 0;
    std::uint64_t Since = 0;
};

struct TickOutcome {
    TickResult Result = TickResult::Drawn;
    // The conversion message when a box text is not an integer.
    std::optional<QString> Failure;
    FailedBox Box = FailedBox::None;
    // The device pixels of the surface that a drawn tick may have changed.
    QRegion Damage;
    PictureChange Change;
};

// The timer's redraw without the waste. Every primitive of a redraw paints
// fixed colours, so repeating a redraw over its own result changes nothing:
// a tick whose inputs (RedrawInputs, read once per tick) equal those of the
// previous tick would produce the same bitmap and is skipped. The surface
// counts among the inputs by its content: a surface that anyone has drawn
// on since, or another one, is drawn again; the canvas alone tracks that
// (TCanvas::Shows). A skipped tick that would have failed reports the same
// failure again.
//
// A drawn tick paints only where its picture can differ from the last
// one's (see TCanvas::PaintChanges), with the pixels of a full redraw. When
// only the newest symbol has moved (RedrawInputs::SameButNewest), which is
// what a drag does, everything before it would be recorded as the last tick
// recorded it, up to the mark that Redraw took where the newest symbol's
// records began, so the canvas continues its last painting from that mark
// (TCanvas::RecordFrom) and only the newest is drawn again (RedrawFrom);
// its boxes were read and converted the same way by the last tick. Only the
// cycle decides that a tick may keep records, and only by a mark, which the
// canvas refuses unless it belongs to the painting the surface shows.
//
// So once a tick comes out Unchanged, every further tick would too until an
// input changes: the timer may stop there and start again at the next
// change. A drawn tick may change its own inputs (the pen it leaves is read
// by the next tick), so only an Unchanged tick says that the picture has
// caught up.
class RedrawCycle final {
public:
    // Redraws and paints the canvas unless the tick would change nothing.
    TickOutcome Tick(TCanvas& canvas, const TObjectTable& table, const QString& scaleText, const QString& widthText);

private:
    // What the last tick that ran to its end read and left.
    struct LastTick {
        RedrawInputs Inputs;
        // The whole of what the tick painted, which the surface shows
        // while nothing else has painted it.
        PaintMark Painting;
        std::optional<QString> Failure;
        FailedBox Box = FailedBox::None;
        // Where the newest symbol's records began in what the tick painted.
        std::optional<PaintMark> NewestStart;
        std::int32_t Drawn = 0;
    };

    std::optional<LastTick> last_;
    // What this tick reads, in the storage of an earlier tick's inputs.
    RedrawInputs reading_;
    // The drawn ticks so far.
    std::uint64_t drawnTicks_ = 0;
};
