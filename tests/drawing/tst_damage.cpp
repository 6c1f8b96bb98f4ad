// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "RandomRun.h"
#include "Redraw.h"
#include "RedrawCycle.h"
#include "SysUtils.h"
#include "TBitmap.h"

#include <QTest>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The program's tick, which paints only what changed, beside a redraw that
// clears and paints everything on every tick, each on a surface of its own
// that may be wider than the cleared square, so that what is drawn beyond
// it stays. Random events come one or more at a time between ticks.
class DamageRun final {
public:
    DamageRun(QSize size, double deviceScale)
        : full_(size.width(), size.height(), DeviceScale::ForPixelRatio(deviceScale))
        , damaged_(size.width(), size.height(), DeviceScale::ForPixelRatio(deviceScale))
    {
        table_.Initialise();
    }

    // The kinds of step, some more likely than others.
    static constexpr quint32 Kinds = 16;

    // A tick follows about every second event.
    static bool TickAfter(const RandomStep& step) { return step.Seed % 2 == 0; }

    QString Apply(const RandomStep& step)
    {
        QRandomGenerator random = step.Choices();
        static const std::array<QString, 12> scales{u"1"_s,   u"2"_s, u"3"_s,  u"0"_s,         u"-3"_s, u"2147483647"_s,
                                                    u"abc"_s, u""_s,  u" 2"_s, u"$7FFFFFFF"_s, u"4"_s,  u"1"_s};
        static const std::array<QString, 12> widths{u"1"_s,    u"2"_s, u"5"_s,          u"0"_s,
                                                    u"-2"_s,   u"x"_s, u"2147483647"_s, u"3"_s,
                                                    u"1000"_s, u"1"_s, u"1"_s,          u"99999999999"_s};
        static const std::array<TColor, 4> colours{clBlack, clWhite, clRed, 0x123456};
        static const std::array<QRgb, 3> textColours{qRgb(0, 0, 0), qRgb(0x20, 0x80, 0x20), qRgb(250, 250, 250)};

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
        case 8: {
            // Inside, around and far outside the surface.
            const int x
                = random.bounded(8) == 0 ? INT_MIN + random.bounded(3) * (INT_MAX / 2) : random.bounded(-300, 1400);
            const int y = random.bounded(8) == 0 ? INT_MAX : random.bounded(-200, 450);
            table_.Drag(x, y, random.bounded(4) == 0 ? ssLeft | ssCtrl : TShiftState(ssLeft));
            return u"drag to (%1, %2)"_s.arg(x).arg(y);
        }
        case 9: scale_ = scales[random.bounded(int(scales.size()))]; return u"scale '%1'"_s.arg(scale_);
        case 10: width_ = widths[random.bounded(int(widths.size()))]; return u"width '%1'"_s.arg(width_);
        case 11: table_.ObjectColor = colours[random.bounded(int(colours.size()))]; return u"object colour"_s;
        case 12: table_.BackColor = colours[random.bounded(int(colours.size()))]; return u"background colour"_s;
        case 13: {
            const QRgb text = textColours[random.bounded(int(textColours.size()))];
            full_.Canvas().SystemPalette.WindowText = text;
            damaged_.Canvas().SystemPalette.WindowText = text;
            return u"text colour"_s;
        }
        case 14:
            for (int add = 0; add < 40; ++add)
                table_.Add();
            return u"40 adds"_s;
        default: return u"nothing"_s;
        }
    }

    // One timer period on both surfaces; the failure messages of both.
    std::pair<QString, QString> Tick()
    {
        QString full;
        try {
            const auto readScale = [this] { return scale_; };
            const auto readWidth = [this] { return width_; };
            Redraw(full_.Canvas(), table_, readScale, readWidth);
        } catch (const EConvertError& error) {
            full = error.Message();
        }
        full_.Canvas().Paint();
        before_ = damaged_.Image();
        const TickOutcome outcome = cycle_.Tick(damaged_.Canvas(), table_, scale_, width_);
        damage_ = outcome.Damage;
        return {full, outcome.Failure.value_or(QString())};
    }

    const QImage& Full() const { return full_.Image(); }
    const QImage& Damaged() const { return damaged_.Image(); }
    int FullPenWidth() { return full_.Canvas().Pen.Width; }
    int DamagedPenWidth() { return damaged_.Canvas().Pen.Width; }

    // The first pixel that the last tick changed outside the damage it
    // reported, if any.
    std::optional<QPoint> ChangedOutsideDamage() const
    {
        const QImage& after = damaged_.Image();
        const int width = after.width();
        const auto rowBytes = std::size_t(width) * sizeof(QRgb);
        for (int y = 0; y < after.height(); ++y) {
            const auto* old = reinterpret_cast<const QRgb*>(before_.constScanLine(y));
            const auto* now = reinterpret_cast<const QRgb*>(after.constScanLine(y));
            if (std::memcmp(old, now, rowBytes) == 0)
                continue;
            // The damage on this row, as spans of columns.
            std::vector<bool> damaged(std::size_t(width), false);
            for (const QRect& rect : damage_& QRect(0, y, width, 1))
                std::fill(damaged.begin() + rect.left(), damaged.begin() + rect.right() + 1, true);
            for (int x = 0; x < width; ++x)
                if (old[x] != now[x] && !damaged[std::size_t(x)])
                    return QPoint(x, y);
        }
        return std::nullopt;
    }
    // The share of the surface that the last tick's damage covers.
    double DamagedShare() const
    {
        double area = 0;
        for (const QRect& rect : damage_)
            area += double(rect.width()) * rect.height();
        return area / (double(before_.width()) * before_.height());
    }

private:
    TObjectTable table_;
    QString scale_ = u"1"_s;
    QString width_ = u"1"_s;
    TBitmap full_;
    TBitmap damaged_;
    RedrawCycle cycle_;
    QImage before_;
    QRegion damage_;
};

} // namespace

class TestDamage final : public QObject {
    Q_OBJECT
private slots:
    void paintsWhatAFullRedrawPaints_data();
    void paintsWhatAFullRedrawPaints();
};

void TestDamage::paintsWhatAFullRedrawPaints_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("deviceScale");
    // Within the cleared square, and wider than it.
    for (const QSize size : {QSize(740, 300), QSize(1100, 240)})
        for (const quint32 seed : RandomRun::Seeds(1, 6))
            for (const double deviceScale : {1.0, 2.0, 1.5})
                QTest::newRow(qPrintable(u"%1 x %2, seed %3, device scale %4"_s.arg(size.width())
                                             .arg(size.height())
                                             .arg(seed)
                                             .arg(deviceScale)))
                    << seed << size << deviceScale;
}

// After every tick the surface is pixel for pixel what clearing it and
// painting everything gives, and every pixel that the tick changed lies in
// the damage it reported. Most ticks, those of a small drag, damage little.
void TestDamage::paintsWhatAFullRedrawPaints()
{
    QFETCH(quint32, seed);
    QFETCH(QSize, size);
    QFETCH(double, deviceScale);
    int smallDamages = 0;
    const PlaySteps play = [&](const RandomSteps& steps) -> std::optional<QString> {
        DamageRun run(size, deviceScale);
        smallDamages = 0;
        QString events;
        for (std::size_t step = 0; step < steps.size(); ++step) {
            events += run.Apply(steps[step]) + u"; "_s;
            if (!DamageRun::TickAfter(steps[step]) && step + 1 < steps.size())
                continue;
            const auto [full, damaged] = run.Tick();
            const QString where = u"step %1 after %2"_s.arg(step + 1).arg(events);
            events.clear();
            if (full != damaged)
                return where + u": failures differ"_s;
            if (run.Full() != run.Damaged())
                return where + u": pictures differ"_s;
            if (run.FullPenWidth() != run.DamagedPenWidth())
                return where + u": pen widths differ"_s;
            if (const std::optional<QPoint> pixel = run.ChangedOutsideDamage())
                return where + u": pixel (%1, %2) changed outside the damage"_s.arg(pixel->x()).arg(pixel->y());
            smallDamages += run.DamagedShare() < 0.1 ? 1 : 0;
        }
        return std::nullopt;
    };
    // A QString, not the string builder that the sum is, which would refer
    // to the step's text after it is gone.
    const NameStep name = [&](const RandomStep& step) -> QString {
        DamageRun run(QSize(1, 1), 1.0);
        return run.Apply(step) + (DamageRun::TickAfter(step) ? u", then a tick"_s : QString());
    };
    const RandomSteps steps = RandomRun::Draw(seed, 320, DamageRun::Kinds);
    if (const std::optional<QString> failure = RandomRun::Check(seed, steps, play, name))
        QFAIL(qPrintable(*failure));
    // Otherwise the run would not have shown that painting less is safe.
    QVERIFY2(smallDamages > 10, qPrintable(u"%1 small damages"_s.arg(smallDamages)));
}

QTEST_MAIN(TestDamage)
#include "tst_damage.moc"
