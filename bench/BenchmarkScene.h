// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "ObjectTable.h"

#include <QImage>

inline constexpr int SurfaceWidth = 740;
inline constexpr int SurfaceHeight = 693;

enum class SceneLayout {
    // The anchors spread over the design-size surface.
    Scattered,
    // The table that Adds give: all but the first symbol at the place
    // where every new one is put.
    Stacked,
};

// A full object table for one tick, the same for every drawing method.
class BenchmarkScene final {
public:
    BenchmarkScene(int symbols, SceneLayout layout);

    const TObjectTable& Table() const { return table_; }
    // The design-size surface, in device pixels of that whole ratio.
    static QImage Surface(int ratio = 1);

private:
    TObjectTable table_;
};
