// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "IntegerReference.h"
#include "Redraw.h"
#include "RedrawCycle.h"
#include "SysUtils.h"
#include "TBitmap.h"
#include "TableModel.h"

#include <QGuiApplication>

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

// Drives the object table with any sequence of operations and redraws after
// some of them, with any box texts, on two small surfaces: one tiny and one
// wider than the 1000-pixel square that a redraw clears, but very short.
// After every operation the table must match an independent model; every
// redraw must fail exactly when a box text is bad and a symbol exists, read
// the boxes once per existing symbol, leave only the background where it
// failed or drew nothing, and draw the same bitmap as the cycle that skips
// unchanged ticks.

namespace {

// Enough to reach both ends of the table in one input. Redraws stop once
// they have drawn this many symbols in all, so that inputs full of symbols
// stay quick and the fuzzer keeps its pace.
constexpr std::int64_t SymbolBudget = 1200;
constexpr int MaxRepeat = 1200;
constexpr int MaxHugeText = 4000;
constexpr std::uint32_t RGBMask = 0x00FFFFFFu;

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "redraw: %s\n", what);
    std::abort();
}

struct Surface {
    Surface(int width, int height)
        : direct(width, height)
        , cycled(width, height)
    {
    }
    TBitmap direct;
    TBitmap cycled;
    RedrawCycle cycle;
};

struct Box {
    QString text = QStringLiteral("1");
    int reads = 0;
    BoxText Reader()
    {
        return [this]() -> const QString& {
            ++reads;
            return text;
        };
    }
};

QString TextFrom(FuzzedDataProvider& data)
{
    switch (data.ConsumeIntegralInRange(0, 5)) {
    case 0: return QString::fromStdString(data.ConsumeRandomLengthString(24));
    case 1: return QString::number(data.ConsumeIntegral<std::int32_t>());
    case 2: return QString::number(data.ConsumeIntegralInRange(-3, 9));
    case 3: return QStringLiteral("$") + QString::number(data.ConsumeIntegral<std::uint32_t>(), 16);
    case 4: {
        const QString unit = QString::fromStdString(data.ConsumeRandomLengthString(3));
        return unit.repeated(data.ConsumeIntegralInRange(1, MaxHugeText));
    }
    default:
        return QString(data.ConsumeIntegralInRange(0, 8), u' ')
            + QString::number(data.ConsumeIntegralInRange<std::int64_t>(-3000000000, 3000000000));
    }
}

std::optional<QString> Failure(const std::function<void()>& tick)
{
    try {
        tick();
    } catch (const EConvertError& error) {
        return error.Message();
    }
    return std::nullopt;
}

// Inside the square the redraw clears, a tick that drew no symbol leaves
// nothing but the background.
bool OnlyBackground(const QImage& image, TColor back)
{
    const QRgb expected = ColorToRGB(back);
    const int width = std::min(image.width(), 1000);
    const int height = std::min(image.height(), 1000);
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            if ((line[x] | 0xFF000000u) != expected)
                return false;
        }
    }
    return true;
}

void CheckTick(Surface& surface, const TObjectTable& table, const TableModel& model, Box& scale, Box& width)
{
    scale.reads = 0;
    width.reads = 0;
    const TObjectTable before = table;
    const std::optional<QString> failure
        = Failure([&] { Redraw(surface.direct.Canvas(), table, scale.Reader(), width.Reader()); });
    surface.direct.Canvas().Paint();
    if (!(table == before))
        Fail("the redraw changed the table");

    const std::int64_t symbols = std::clamp<std::int64_t>(model.Count(), 0, MaxObjects);
    const bool scaleBad = !ReferenceStrToInt(scale.text).has_value();
    const bool widthBad = !ReferenceStrToInt(width.text).has_value();
    std::optional<QString> expectedFailure;
    if (symbols > 0 && scaleBad)
        expectedFailure = ReferenceConversionMessage(scale.text);
    else if (symbols > 0 && widthBad)
        expectedFailure = ReferenceConversionMessage(width.text);
    if (failure != expectedFailure)
        Fail(failure ? "the redraw failed unexpectedly or with the wrong message"
                     : "the redraw accepted a bad box text");

    const int expectedScaleReads = expectedFailure ? 1 : static_cast<int>(symbols);
    const int expectedWidthReads = expectedFailure ? (scaleBad ? 0 : 1) : static_cast<int>(symbols);
    if (scale.reads != expectedScaleReads || width.reads != expectedWidthReads)
        Fail("the boxes were not read once per existing symbol");
    if ((expectedFailure || symbols == 0) && !OnlyBackground(surface.direct.Image(), table.BackColor))
        Fail("a redraw without symbols left more than the background");

    const TickOutcome outcome = surface.cycle.Tick(surface.cycled.Canvas(), table, scale.text, width.text);
    if (outcome.Failure != failure)
        Fail("the redraw cycle failed differently from a full redraw");
    if (surface.cycled.Image() != surface.direct.Image())
        Fail("the redraw cycle drew a different bitmap from a full redraw");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The canvas's text needs the font database, which needs an application.
    static const std::unique_ptr<QGuiApplication> application = std::make_unique<QGuiApplication>(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    FuzzedDataProvider data(bytes, size);
    std::array<Surface, 2> surfaces{Surface(64, 48), Surface(1030, 5)};
    TObjectTable table;
    TableModel model;
    table.Initialise();
    model.Initialise();
    Box scale;
    Box width;
    std::int64_t symbolsDrawn = 0;
    bool ticked = false;

    const auto tick = [&] {
        for (Surface& surface : surfaces)
            CheckTick(surface, table, model, scale, width);
        symbolsDrawn += std::clamp<std::int64_t>(model.Count(), 1, MaxObjects);
        ticked = true;
    };

    while (data.remaining_bytes() > 0) {
        switch (data.ConsumeIntegralInRange(0, 9)) {
        case 0:
            table.Add();
            model.Add();
            break;
        case 1:
            for (int repeat = data.ConsumeIntegralInRange(1, MaxRepeat); repeat > 0; --repeat) {
                table.Add();
                model.Add();
            }
            break;
        case 2:
        case 3: {
            const auto variant = data.ConsumeBool() ? DeleteVariant::Button : DeleteVariant::Menu;
            const int repeat = data.ConsumeIntegralInRange(1, MaxRepeat);
            for (int step = 0; step < repeat; ++step) {
                table.Delete(variant);
                model.Delete(variant);
            }
            break;
        }
        case 4: {
            const auto x = data.ConsumeIntegral<std::int32_t>();
            const auto y = data.ConsumeIntegral<std::int32_t>();
            const TShiftState shift = TShiftState::fromInt(data.ConsumeIntegralInRange(0, 0x7F));
            table.Drag(x, y, shift);
            model.Drag(x, y, shift);
            break;
        }
        case 5: scale.text = TextFrom(data); break;
        case 6: width.text = TextFrom(data); break;
        case 7: {
            const auto object = static_cast<TColor>(data.ConsumeIntegral<std::uint32_t>() & RGBMask);
            const auto back = static_cast<TColor>(data.ConsumeIntegral<std::uint32_t>() & RGBMask);
            table.ObjectColor = object;
            table.BackColor = back;
            model.SetColours(object, back);
            break;
        }
        default:
            if (symbolsDrawn < SymbolBudget)
                tick();
            break;
        }
        if (const char* difference = model.Difference(table))
            Fail(difference);
    }
    if (!ticked || symbolsDrawn < SymbolBudget)
        tick();
    return 0;
}
