// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "PaintedRedraw.h"
#include "RandomRun.h"
#include "RedrawCycle.h"
#include "RedrawEvents.h"
#include "TBitmap.h"

#include <QTest>

#include <algorithm>
#include <cstring>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The program's tick, which paints only what changed, beside a redraw that
// clears and paints everything on every tick, each on a surface of its own
// that may be wider than the cleared square, so that what is drawn beyond
// it stays. Random events (RedrawEvents) come one or more at a time
// between ticks.
class DamageRun final {
public:
    DamageRun(QSize size, double deviceScale)
        : full_(size.width(), size.height(), DeviceScale::ForPixelRatio(deviceScale))
        , damaged_(size.width(), size.height(), DeviceScale::ForPixelRatio(deviceScale))
    {
    }

    QString Apply(const RandomStep& step) { return events_.Apply(step); }

    // One timer period on both surfaces; the failure messages of both.
    std::pair<QString, QString> Tick()
    {
        full_.Canvas().SystemPalette = events_.Palette();
        damaged_.Canvas().SystemPalette = events_.Palette();
        const QString full = PaintedRedrawFailure(full_.Canvas(), events_.Table(), events_.Scale(), events_.Width());
        before_ = damaged_.Image();
        const TickOutcome outcome = cycle_.Tick(damaged_.Canvas(), events_.Table(), events_.Scale(), events_.Width());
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
    RedrawEvents events_;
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
            if (!RedrawEvents::TickAfter(steps[step]) && step + 1 < steps.size())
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
    // to the step's name after it is gone.
    const NameStep name = [&](const RandomStep& step) -> QString {
        return RedrawEvents::Named(step) + (RedrawEvents::TickAfter(step) ? u", then a tick"_s : QString());
    };
    const RandomSteps steps = RandomRun::Draw(seed, 320, RedrawEvents::Kinds);
    if (const std::optional<QString> failure = RandomRun::Check(seed, steps, play, name))
        QFAIL(qPrintable(*failure));
    // Otherwise the run would not have shown that painting less is safe.
    QVERIFY2(smallDamages > 10, qPrintable(u"%1 small damages"_s.arg(smallDamages)));
}

QTEST_MAIN(TestDamage)
#include "tst_damage.moc"
