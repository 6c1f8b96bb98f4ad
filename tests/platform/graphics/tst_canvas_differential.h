// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "RandomRun.h"
#include "TCanvas.h"

#include <QImage>
#include <QRandomGenerator>
#include <QSize>
#include <QString>

#include <optional>
#include <span>
#include <stdexcept>

// What random drawing draws with.
struct DrawingChoices {
    std::span<const TColor> Palette;
    std::span<const int> Widths;
    std::span<const QString> Texts;
    // Line shapes that the symbols draw again and again, drawn somewhere
    // else; none when empty.
    std::span<const CanvasPoint> Deltas;
};

// Thrown from inside a run of drawing, the way a failed box conversion
// leaves a redraw.
struct CutShort final : std::runtime_error {
    CutShort()
        : std::runtime_error("cut short")
    {
    }
};

// What a difference between the two surfaces counts: their pixels, or the
// pen's position and width as well.
enum class Compared { Pixels, PixelsAndPen };

// The same random drawing on two surfaces: one paints after every
// operation, so that each primitive is painted on its own, in order; the
// other paints only at the end of a run of operations, as a redraw does,
// so that the rasteriser resolves the run as a whole. Every operation, and
// every read and write of the surfaces from outside, goes to both. A step
// of a RandomRun is an operation, or the end of a run, which some runs
// reach by an exception, and what was drawn before must show.
class DifferentialCanvases final {
public:
    // Operations 0 to 99, the end of a run 100 to 102, a run cut short 103.
    static constexpr quint32 Kinds = 104;

    // Plays the steps on fresh surfaces, comparing them at the end of every
    // run; the first difference, or nothing.
    static std::optional<QString> Play(QSize size, DeviceScale scale, const DrawingChoices& choices,
                                       const RandomSteps& steps, Compared compared)
    {
        DifferentialCanvases canvases(size, scale, choices);
        int run = 0;
        for (std::size_t index = 0; index < steps.size(); ++index) {
            if (!canvases.Apply(steps[index])) {
                if (index + 1 < steps.size())
                    continue;
                // The steps end in the middle of a run, which ends there.
                canvases.recorded_.Paint();
            }
            ++run;
            if (!canvases.Same() || (compared == Compared::PixelsAndPen && !canvases.SameState()))
                return QStringLiteral("after run %1, step %2: %3")
                    .arg(run)
                    .arg(index + 1)
                    .arg(canvases.FirstDifference());
        }
        return std::nullopt;
    }

    static QString Named(const RandomStep& step)
    {
        if (step.Kind >= 103)
            return QStringLiteral("run cut short");
        if (step.Kind >= 100)
            return QStringLiteral("end of the run");
        return QStringLiteral("operation %1 (seed %2)").arg(step.Kind).arg(step.Seed);
    }

    // The size is in logical pixels; older pixels that nothing may paint
    // over carry a pattern.
    DifferentialCanvases(QSize size, DeviceScale scale, const DrawingChoices& choices)
        : size_(size)
        , inOrder_(QImage(int(scale.ToDevice(size.width())), int(scale.ToDevice(size.height())), QImage::Format_RGB32),
                   scale)
        , recorded_(QImage(inOrder_.Surface().size(), QImage::Format_RGB32), scale)
        , inOrderImage_(inOrder_.Surface())
        , recordedImage_(recorded_.Surface())
        , choices_(choices)
    {
        for (int y = 0; y < inOrderImage_.height(); ++y)
            for (int x = 0; x < inOrderImage_.width(); ++x)
                inOrderImage_.setPixel(x, y, qRgb((x * 7) & 255, (y * 5) & 255, (x ^ y) & 255));
        recordedImage_ = inOrderImage_.copy();
    }

    // Plays the step on both; true when it ended a run, which is then
    // painted.
    bool Apply(const RandomStep& step)
    {
        random_ = step.Choices();
        try {
            if (step.Kind >= 103)
                throw CutShort();
            if (step.Kind < 100) {
                Step(int(step.Kind));
                return false;
            }
        } catch (const CutShort&) {
        }
        recorded_.Paint();
        return true;
    }

    bool Same() const { return inOrderImage_ == recordedImage_; }
    bool SameState() const
    {
        return inOrder_.PenPos() == recorded_.PenPos() && int(inOrder_.Pen.Width) == int(recorded_.Pen.Width);
    }
    QString FirstDifference() const
    {
        for (int y = 0; y < inOrderImage_.height(); ++y)
            for (int x = 0; x < inOrderImage_.width(); ++x)
                if (inOrderImage_.pixel(x, y) != recordedImage_.pixel(x, y))
                    return QStringLiteral("pixel (%1, %2): %3 in order, %4 recorded")
                        .arg(x)
                        .arg(y)
                        .arg(inOrderImage_.pixel(x, y), 8, 16)
                        .arg(recordedImage_.pixel(x, y), 8, 16);
        return SameState() ? QString() : QStringLiteral("pen position or width");
    }

private:
    void Step(int kind)
    {
        if (kind < 8) {
            const int width = PickFrom(choices_.Widths);
            Both([&](TCanvas& canvas) { canvas.Pen.Width = width; });
        } else if (kind < 16) {
            const TColor colour = PickFrom(choices_.Palette);
            Both([&](TCanvas& canvas) { canvas.Pen.Color = colour; });
        } else if (kind < 21) {
            const TColor colour = PickFrom(choices_.Palette);
            Both([&](TCanvas& canvas) { canvas.Brush.Color = colour; });
        } else if (kind < 24) {
            const TColor colour = PickFrom(choices_.Palette);
            Both([&](TCanvas& canvas) { canvas.Font.Color = colour; });
        } else if (kind < 34) {
            const Coordinate x = RandomX();
            const Coordinate y = RandomY();
            Both([&](TCanvas& canvas) { canvas.MoveTo(x, y); });
        } else if (kind < 58) {
            const Coordinate x = RandomX();
            const Coordinate y = RandomY();
            Both([&](TCanvas& canvas) { canvas.LineTo(x, y); });
        } else if (kind < 70 && !choices_.Deltas.empty()) {
            const CanvasPoint delta = PickFrom(choices_.Deltas);
            const Coordinate x = RandomX();
            const Coordinate y = RandomY();
            Both([&](TCanvas& canvas) {
                canvas.MoveTo(x, y);
                canvas.LineTo(x + delta.X, y + delta.Y);
            });
        } else if (kind < 80) {
            const Coordinate x1 = RandomX();
            const Coordinate y1 = RandomY();
            const Coordinate x2 = RandomX();
            const Coordinate y2 = RandomY();
            Both([&](TCanvas& canvas) { canvas.Rectangle(x1, y1, x2, y2); });
        } else if (kind < 83) {
            // The redraw's clear, which does not reach past 1000 pixels.
            Both([&](TCanvas& canvas) { canvas.Rectangle(0, 0, 1000, 1000); });
        } else if (kind < 97) {
            const Coordinate x = RandomX();
            const Coordinate y = RandomY();
            const QString& text = PickFrom(choices_.Texts);
            Both([&](TCanvas& canvas) { canvas.TextOut(x, y, text); });
        } else {
            // Someone paints the surface in the middle of a run: what was
            // drawn before must be painted first, and what comes after
            // over it.
            const int x = Pick(std::size_t(inOrderImage_.width()));
            const int y = Pick(std::size_t(inOrderImage_.height()));
            const QRgb colour = qRgb(Pick(256), Pick(256), Pick(256));
            recorded_.Paint();
            inOrderImage_.setPixel(x, y, colour);
            recordedImage_.setPixel(x, y, colour);
        }
    }

    template <typename Action>
    void Both(Action action)
    {
        action(inOrder_);
        inOrder_.Paint();
        action(recorded_);
    }

    int Pick(std::size_t bound) { return int(random_.bounded(quint32(bound))); }
    template <typename Value>
    const Value& PickFrom(std::span<const Value> values)
    {
        return values[std::size_t(Pick(values.size()))];
    }

    // Mostly on the surface or just off it, often where a stack of symbols
    // would put the same primitive again, now and then past the clamp.
    Coordinate RandomCoordinate(int size)
    {
        const int choice = Pick(40);
        if (choice == 0)
            return Pick(2) == 0 ? -(Coordinate(1) << 62) : Coordinate(1) << 62;
        if (choice < 10)
            return Coordinate(Pick(4)) * size / 3;
        return Coordinate(Pick(std::size_t(size) + 60)) - 30;
    }
    Coordinate RandomX() { return RandomCoordinate(size_.width()); }
    Coordinate RandomY() { return RandomCoordinate(size_.height()); }

    QSize size_;
    TCanvas inOrder_;
    TCanvas recorded_;
    // The canvases' own surfaces.
    QImage& inOrderImage_;
    QImage& recordedImage_;
    DrawingChoices choices_;
    QRandomGenerator random_;
};
