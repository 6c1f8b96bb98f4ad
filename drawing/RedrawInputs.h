// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "ObjectTable.h"
#include "TCanvas.h"

#include <QRgb>
#include <QString>

#include <memory>

// Everything a redraw reads, other than the surface, as one value: two
// redraws of equal inputs over the same picture record the same list. The
// pen width counts, as the clear is drawn with the one the last redraw
// left; the boxes and the slots count only as far as a redraw reads them.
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

private:
    // Equal in everything but the slots.
    bool SameSetUp(const RedrawInputs& other) const;

    // Held apart, so that keeping the inputs of a tick moves them rather
    // than copying the slots again: a drag keeps them at every tick.
    std::unique_ptr<TObjectTable> table_;
    QString scaleText_;
    QString widthText_;
    int penWidth_ = 0;
    QRgb textColour_ = 0;
};
