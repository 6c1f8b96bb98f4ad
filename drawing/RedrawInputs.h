// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "CanvasProperties.h"
#include "DeviceScale.h"
#include "ObjectTable.h"
#include "TCanvas.h"

#include <QString>

#include <cstdint>
#include <memory>

// Everything a redraw reads, other than the surface, as one value: two
// redraws of equal inputs over the same picture record the same list. Of
// the canvas it holds its scale and all it draws with (CanvasProperties),
// as the redraw finds them once it has set them up (SetUpRedraw), so that
// no property of the canvas, a property added later included, can carry a
// change from one tick to the next unseen: the pen width counts, as the
// clear is drawn with the one the last redraw left, and so do the font and
// the palette.
// The boxes and the slots count only as far as a redraw reads them.
class RedrawInputs final {
public:
    static RedrawInputs Of(const TCanvas& canvas, const TObjectTable& table, const QString& scaleText,
                           const QString& widthText);
    // Reads them again into this value, into the slots' storage it already
    // has: a drag reads them at every tick, and a fresh copy of the slots
    // would cost an allocation each time.
    void ReadAgain(const TCanvas& canvas, const TObjectTable& table, const QString& scaleText,
                   const QString& widthText);

    const TObjectTable& Table() const { return *table_; }
    const QString& ScaleText() const { return scaleText_; }
    const QString& WidthText() const { return widthText_; }

    friend bool operator==(const RedrawInputs& first, const RedrawInputs& second);
    // Whether the two differ at most in where the newest symbol is: a
    // redraw of either then records the same up to where that symbol's
    // records begin.
    bool SameButNewest(const RedrawInputs& other) const;
    // The first symbol that is not drawn where `before` drew it, of the
    // `drawn` symbols drawn from these inputs and the `drawnBefore` drawn
    // from those: one whose anchor moved, or that only one of them draws;
    // past both when there is none.
    std::int32_t FirstMoved(std::int32_t drawn, const RedrawInputs& before, std::int32_t drawnBefore) const;

private:
    // Equal in everything but the slots.
    bool SameSetUp(const RedrawInputs& other) const;

    // Held apart, so that keeping the inputs of a tick moves them rather
    // than copying the slots again: a drag keeps them at every tick.
    std::unique_ptr<TObjectTable> table_;
    QString scaleText_;
    QString widthText_;
    CanvasProperties canvas_;
    DeviceScale scale_;
};
