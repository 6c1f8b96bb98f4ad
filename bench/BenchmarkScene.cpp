// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "BenchmarkScene.h"

#include <cstdint>

BenchmarkScene::BenchmarkScene(int symbols, SceneLayout layout)
{
    table_.Initialise();
    table_.ObjectColor = clBlack;
    table_.BackColor = 0xE0F0FF;
    if (layout == SceneLayout::Stacked) {
        while (table_.ObjectCount < symbols)
            table_.Add();
        return;
    }
    table_.ObjectCount = symbols;
    table_.LastIndex = symbols;
    // A fixed linear congruential sequence, so that every run and every
    // method draws the same picture.
    std::uint32_t state = 12345;
    const auto next = [&state](int bound) {
        state = state * 1664525u + 1013904223u;
        return int((state >> 8) % std::uint32_t(bound));
    };
    for (int slot = 1; slot <= symbols; ++slot) {
        table_.PosX.Set(slot, next(SurfaceWidth));
        table_.PosY.Set(slot, next(SurfaceHeight));
    }
}

QImage BenchmarkScene::Surface(int ratio)
{
    QImage surface(SurfaceWidth * ratio, SurfaceHeight * ratio, QImage::Format_RGB32);
    surface.setDevicePixelRatio(ratio);
    surface.fill(Qt::white);
    return surface;
}
