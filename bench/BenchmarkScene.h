// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "ObjectTable.h"

#include <QImage>

inline constexpr int SurfaceWidth = 740;
inline constexpr int SurfaceHeight = 693;

// A full object table for one tick: the symbols' anchors spread over the
// design-size surface, the same for every drawing method.
class BenchmarkScene final {
public:
    explicit BenchmarkScene(int symbols);

    const TObjectTable& Table() const { return table_; }
    static QImage Surface();

private:
    TObjectTable table_;
};
