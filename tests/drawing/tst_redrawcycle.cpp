// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "Redraw.h"
#include "RedrawCycle.h"
#include "SysUtils.h"
#include "TBitmap.h"

#include <QRandomGenerator>
#include <QTest>

#include <array>

namespace {

// Runs the same events through a redraw on every tick and through the
// skipping cycle, each with its own surface.
class DifferentialRun final {
public:
    explicit DifferentialRun(quint32 seed)
        : random_(seed)
    {
        table_.Initialise();
    }

    void ApplyRandomEvent()
    {
        static const std::array<QString, 11> scales{"1", "2", "3", "0", "-3", "abc", "", " 2",
                                                    "2 ", "$3", "7"};
        static const std::array<QString, 8> widths{"1", "2", "5", "0", "-2", "x", "3", "12"};
        static const std::array<TColor, 5> colours{clBlack, clWhite, clRed, 0x00FF00, 0x123456};
        static const std::array<TShiftState, 6> shifts{
            TShiftState(ssLeft), TShiftState(ssLeft), ssLeft | ssCtrl, TShiftState(ssRight), {},
            ssLeft | ssDouble};

        switch (random_.bounded(12)) {
        case 0: table_.Add(); break;
        case 1: table_.Delete(DeleteVariant::Button); break;
        case 2: table_.Delete(DeleteVariant::Menu); break;
        case 3:
        case 4:
            table_.Drag(random_.bounded(-60, 1160), random_.bounded(-60, 360),
                        shifts[random_.bounded(int(shifts.size()))]);
            break;
        case 5: scale_ = scales[random_.bounded(int(scales.size()))]; break;
        case 6: width_ = widths[random_.bounded(int(widths.size()))]; break;
        case 7: table_.ObjectColor = colours[random_.bounded(int(colours.size()))]; break;
        case 8: table_.BackColor = colours[random_.bounded(int(colours.size()))]; break;
        default: break; // idle: the next ticks see nothing new
        }
    }

    // The failure message of each path, empty when the tick drew everything.
    std::pair<QString, QString> Tick()
    {
        QString asWritten, skipping;
        try {
            Redraw(everyTick_.Canvas(), table_, [this] { return scale_; }, [this] { return width_; });
        } catch (const EConvertError& error) {
            asWritten = error.Message();
        }
        skipping = cycle_.Tick(skipped_.Canvas(), table_, scale_, width_).Failure.value_or(QString());
        return {asWritten, skipping};
    }

    const QImage& AsWritten() const { return everyTick_.Image(); }
    const QImage& Skipping() const { return skipped_.Image(); }
    int PenWidthAsWritten() { return everyTick_.Canvas().Pen.Width; }
    int PenWidthSkipping() { return skipped_.Canvas().Pen.Width; }
    quint32 Bounded(quint32 limit) { return random_.bounded(limit); }

private:
    QRandomGenerator random_;
    TObjectTable table_;
    QString scale_ = QStringLiteral("1");
    QString width_ = QStringLiteral("1");
    // Wider than the cleared square, so drawings beyond it accumulate.
    TBitmap everyTick_{1100, 260};
    TBitmap skipped_{1100, 260};
    RedrawCycle cycle_;
};

} // namespace

class TestRedrawCycle final : public QObject {
    Q_OBJECT
private slots:
    void skippingGivesTheSameBitmaps_data();
    void skippingGivesTheSameBitmaps();
    void skipsATickThatChangesNothing();
    void replaysTheFailureOfASkippedTick();
    void everyTickPolicyAlwaysDraws();
};

void TestRedrawCycle::skippingGivesTheSameBitmaps_data()
{
    QTest::addColumn<quint32>("seed");
    for (quint32 seed = 1; seed <= 24; ++seed)
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
}

void TestRedrawCycle::skippingGivesTheSameBitmaps()
{
    QFETCH(quint32, seed);
    DifferentialRun run(seed);
    for (int step = 1; step <= 150; ++step) {
        run.ApplyRandomEvent();
        const int ticks = 1 + int(run.Bounded(3));
        for (int tick = 0; tick < ticks; ++tick) {
            const auto [asWritten, skipping] = run.Tick();
            const QString where = QStringLiteral("seed %1, step %2, tick %3").arg(seed).arg(step).arg(tick);
            QVERIFY2(asWritten == skipping, qPrintable(where + ": failures differ"));
            QVERIFY2(run.AsWritten() == run.Skipping(), qPrintable(where + ": bitmaps differ"));
            QVERIFY2(run.PenWidthAsWritten() == run.PenWidthSkipping(),
                     qPrintable(where + ": pen widths differ"));
        }
    }
}

void TestRedrawCycle::skipsATickThatChangesNothing()
{
    TBitmap bitmap(300, 200);
    TObjectTable table;
    table.Initialise();
    RedrawCycle cycle;
    const QString one = QStringLiteral("1");
    QCOMPARE(cycle.Tick(bitmap.Canvas(), table, one, one).Result, TickResult::Drawn);
    QCOMPARE(cycle.Tick(bitmap.Canvas(), table, one, one).Result, TickResult::Unchanged);

    table.Drag(120, 90, ssLeft);
    QCOMPARE(cycle.Tick(bitmap.Canvas(), table, one, one).Result, TickResult::Drawn);
    // A slot above the count is never read, so writing it is no change.
    table.PosX.Set(5, 17);
    QCOMPARE(cycle.Tick(bitmap.Canvas(), table, one, one).Result, TickResult::Unchanged);
    QCOMPARE(cycle.Tick(bitmap.Canvas(), table, QStringLiteral("2"), one).Result, TickResult::Drawn);

    // With no symbol the boxes are not read either.
    table.Delete(DeleteVariant::Menu);
    QCOMPARE(cycle.Tick(bitmap.Canvas(), table, one, one).Result, TickResult::Drawn);
    QCOMPARE(cycle.Tick(bitmap.Canvas(), table, QStringLiteral("bad"), one).Result, TickResult::Unchanged);

    cycle.Invalidate();
    QCOMPARE(cycle.Tick(bitmap.Canvas(), table, one, one).Result, TickResult::Drawn);
}

void TestRedrawCycle::replaysTheFailureOfASkippedTick()
{
    TBitmap bitmap(300, 200);
    TObjectTable table;
    table.Initialise();
    RedrawCycle cycle;
    const QString bad = QStringLiteral("q");
    const QString message = QStringLiteral("'q' is not a valid integer value");
    const TickOutcome first = cycle.Tick(bitmap.Canvas(), table, bad, bad);
    QCOMPARE(first.Result, TickResult::Drawn);
    QCOMPARE(first.Failure.value_or(QString()), message);
    for (int tick = 0; tick < 3; ++tick) {
        const TickOutcome again = cycle.Tick(bitmap.Canvas(), table, bad, bad);
        QCOMPARE(again.Result, TickResult::Unchanged);
        QCOMPARE(again.Failure.value_or(QString()), message);
    }
    const TickOutcome fixed = cycle.Tick(bitmap.Canvas(), table, QStringLiteral("1"), QStringLiteral("1"));
    QCOMPARE(fixed.Result, TickResult::Drawn);
    QVERIFY(!fixed.Failure);
}

void TestRedrawCycle::everyTickPolicyAlwaysDraws()
{
    TBitmap bitmap(300, 200);
    TObjectTable table;
    table.Initialise();
    RedrawCycle cycle(RedrawPolicy::EveryTick);
    const QString one = QStringLiteral("1");
    QCOMPARE(cycle.Tick(bitmap.Canvas(), table, one, one).Result, TickResult::Drawn);
    QCOMPARE(cycle.Tick(bitmap.Canvas(), table, one, one).Result, TickResult::Drawn);
}

QTEST_MAIN(TestRedrawCycle)
#include "tst_redrawcycle.moc"
