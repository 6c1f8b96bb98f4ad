// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "ObjectTable.h"
#include "RandomRun.h"
#include "TColor.h"

#include <QString>

#include <algorithm>
#include <array>
#include <climits>

// The one random model of what happens to the drawing between ticks, for
// the tests that hold the program's tick to a redraw of everything: the
// table's commands, drags small and far, the boxes' texts, the colours and
// the palette's text colour, and time that passes with nothing new. A step
// of a RandomRun is one event, its kind chosen from Kinds, some more likely
// than others, and its choices from the step's own seed, so that a step
// means the same wherever it stands in a run, and a failing run shrinks.
class RedrawEvents final {
public:
    static constexpr quint32 Kinds = 20;

    RedrawEvents() { table_.Initialise(); }

    // Plays the event; what it was, in words.
    QString Apply(const RandomStep& step)
    {
        using namespace Qt::StringLiterals;
        QRandomGenerator random = step.Choices();
        // Out of range, not numbers, a leading and a trailing space, and
        // hexadecimal, beside the offered items.
        static const std::array<QString, 14> scales{u"1"_s,   u"2"_s, u"3"_s,          u"0"_s,        u"-3"_s,
                                                    u"abc"_s, u""_s,  u" 2"_s,         u"2 "_s,       u"$3"_s,
                                                    u"7"_s,   u"4"_s, u"2147483647"_s, u"$7FFFFFFF"_s};
        static const std::array<QString, 12> widths{u"1"_s,    u"2"_s, u"5"_s,          u"0"_s,
                                                    u"-2"_s,   u"x"_s, u"3"_s,          u"12"_s,
                                                    u"1000"_s, u"1"_s, u"2147483647"_s, u"99999999999"_s};
        static const std::array<TColor, 5> colours{clBlack, clWhite, clRed, 0x00FF00, 0x123456};
        static const std::array<QRgb, 3> textColours{qRgb(0, 0, 0), qRgb(0x20, 0x80, 0x20), qRgb(250, 250, 250)};
        static const std::array<TShiftState, 6> shifts{
            TShiftState(ssLeft), TShiftState(ssLeft), ssLeft | ssCtrl, TShiftState(ssRight), {}, ssLeft | ssDouble};
        const auto pick = [&](const auto& values) { return values[random.bounded(int(values.size()))]; };

        wakes_ = true;
        switch (step.Kind) {
        case 0:
        case 1: table_.Add(); return u"add"_s;
        case 2: table_.Delete(DeleteVariant::Button); return u"delete (button)"_s;
        case 3: table_.Delete(DeleteVariant::Menu); return u"delete (menu)"_s;
        case 4:
        case 5:
        case 6:
        case 7: {
            // Mostly a few pixels at a time, as a real drag goes.
            const int x = table_.PosX[table_.ObjectCount];
            const int y = table_.PosY[table_.ObjectCount];
            const int toX = int(std::clamp<qint64>(qint64(x) + random.bounded(-9, 10), INT_MIN, INT_MAX));
            const int toY = int(std::clamp<qint64>(qint64(y) + random.bounded(-9, 10), INT_MIN, INT_MAX));
            table_.Drag(toX, toY, ssLeft);
            return u"drag by a few pixels to (%1, %2)"_s.arg(toX).arg(toY);
        }
        case 8:
        case 9: {
            // Inside, around and far outside the surface, with any buttons.
            const int x
                = random.bounded(8) == 0 ? INT_MIN + random.bounded(3) * (INT_MAX / 2) : random.bounded(-300, 1400);
            const int y = random.bounded(8) == 0 ? INT_MAX : random.bounded(-200, 450);
            const TShiftState shift = pick(shifts);
            table_.Drag(x, y, shift);
            return u"drag to (%1, %2) with buttons %3"_s.arg(x).arg(y).arg(int(shift));
        }
        case 10: scale_ = pick(scales); return u"scale '%1'"_s.arg(scale_);
        case 11: width_ = pick(widths); return u"width '%1'"_s.arg(width_);
        case 12: table_.ObjectColor = pick(colours); return u"object colour"_s;
        case 13: table_.BackColor = pick(colours); return u"background colour"_s;
        case 14: palette_.WindowText = pick(textColours); return u"text colour"_s;
        case 15:
            for (int add = 0; add < 40; ++add)
                table_.Add();
            return u"40 adds"_s;
        default:
            // Time passes with nothing new, and nothing wakes the timer.
            wakes_ = false;
            return u"nothing"_s;
        }
    }

    // A tick follows about every second event; events may come faster
    // than the timer's period, or well apart.
    static bool TickAfter(const RandomStep& step) { return step.Seed % 2 == 0; }
    static int TicksAfter(const RandomStep& step) { return int(step.Seed % 5); }

    // What the event was, with what follows it, for a shrunk run's report.
    static QString Named(const RandomStep& step)
    {
        RedrawEvents events;
        return events.Apply(step) + QStringLiteral(" (seed %1)").arg(step.Seed);
    }

    const TObjectTable& Table() const { return table_; }
    const QString& Scale() const { return scale_; }
    const QString& Width() const { return width_; }
    // The palette that the window hands its canvas.
    const SystemColours& Palette() const { return palette_; }
    // Whether the last event changed anything, which wakes the timer.
    bool Wakes() const { return wakes_; }

private:
    TObjectTable table_;
    QString scale_ = QStringLiteral("1");
    QString width_ = QStringLiteral("1");
    SystemColours palette_;
    bool wakes_ = true;
};
