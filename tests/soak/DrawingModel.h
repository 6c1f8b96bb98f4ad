// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "ObjectTable.h"

#include <QRgb>

#include <cstdint>

// What the program's drawing state must be after the commands sent so far,
// as far as the soak needs it: the counters and the colours.
struct DrawingModel {
    std::int64_t Count = 1;
    std::int64_t LastIndex = 1;
    QRgb ObjectColour = qRgb(0, 0, 0);
    QRgb BackColour = qRgb(255, 255, 255);
    // Each colour dialog starts on black and remembers what was confirmed.
    QRgb ObjectDialogColour = qRgb(0, 0, 0);
    QRgb BackDialogColour = qRgb(0, 0, 0);

    // Add does nothing once the table holds 1000 symbols.
    void Add()
    {
        if (Count >= 1000)
            return;
        ++Count;
        ++LastIndex;
    }

    // The button's Delete lifts a count that lands on exactly 0 back to 1.
    void Delete(DeleteVariant variant)
    {
        --Count;
        --LastIndex;
        if (variant == DeleteVariant::Button && Count == 0)
            Count = 1;
    }
};
