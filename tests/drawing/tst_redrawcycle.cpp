// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "PaintedRedraw.h"
#include "RandomRun.h"
#include "RedrawCycle.h"
#include "RedrawEvents.h"
#include "SysUtils.h"
#include "TBitmap.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Runs the same events (RedrawEvents) through a redraw on every tick and
// through the program's tick path, each with its own surface. The program's
// timer wakes at every event and ticks through the skipping cycle until a
// tick finds nothing changed; then it sleeps, and its surface sees no tick
// at all until the next event.
class DifferentialRun final {
public:
    void Apply(const RandomStep& step)
    {
        events_.Apply(step);
        if (events_.Wakes())
            awake_ = true;
    }

    // One timer period. The failure message of each path, empty when its
    // last tick drew everything.
    std::pair<QString, QString> Tick()
    {
        everyTick_.Canvas().SystemPalette = events_.Palette();
        const QString asWritten
            = PaintedRedrawFailure(everyTick_.Canvas(), events_.Table(), events_.Scale(), events_.Width());
        if (awake_) {
            sleeping_.Canvas().SystemPalette = events_.Palette();
            const TickOutcome outcome
                = cycle_.Tick(sleeping_.Canvas(), events_.Table(), events_.Scale(), events_.Width());
            sleepingFailure_ = outcome.Failure.value_or(QString());
            awake_ = outcome.Result != TickResult::Unchanged;
        }
        return {asWritten, sleepingFailure_};
    }

    const QImage& AsWritten() const { return everyTick_.Image(); }
    const QImage& Sleeping() const { return sleeping_.Image(); }
    int PenWidthAsWritten() { return everyTick_.Canvas().Pen.Width; }
    int PenWidthSleeping() { return sleeping_.Canvas().Pen.Width; }
    bool Awake() const { return awake_; }

private:
    RedrawEvents events_;
    // Wider than the cleared square, so drawings beyond it accumulate.
    TBitmap everyTick_{1100, 260};
    TBitmap sleeping_{1100, 260};
    RedrawCycle cycle_;
    // The window's first show wakes the timer.
    bool awake_ = true;
    QString sleepingFailure_;
};

} // namespace

class TestRedrawCycle final : public QObject {
    Q_OBJECT
private slots:
    void sleepingGivesTheSameBitmaps_data();
    void sleepingGivesTheSameBitmaps();
    void skipsATickThatChangesNothing();
    void replaysTheFailureOfASkippedTick();
    void drawsASurfaceThatIsNotTheLastPicture();
};

void TestRedrawCycle::sleepingGivesTheSameBitmaps_data()
{
    QTest::addColumn<quint32>("seed");
    for (const quint32 seed : RandomRun::Seeds(1, 24))
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
}

void TestRedrawCycle::sleepingGivesTheSameBitmaps()
{
    QFETCH(quint32, seed);
    int asleep = 0;
    const PlaySteps play = [&asleep](const RandomSteps& steps) -> std::optional<QString> {
        DifferentialRun run;
        asleep = 0;
        for (std::size_t step = 0; step < steps.size(); ++step) {
            run.Apply(steps[step]);
            if (run.AsWritten() != run.Sleeping())
                return QStringLiteral("step %1: bitmaps differ").arg(step + 1);
            for (int tick = 0; tick < RedrawEvents::TicksAfter(steps[step]); ++tick) {
                const auto [asWritten, sleeping] = run.Tick();
                asleep += run.Awake() ? 0 : 1;
                const QString where = QStringLiteral("step %1, tick %2").arg(step + 1).arg(tick);
                if (asWritten != sleeping)
                    return where + u": failures differ"_s;
                if (run.AsWritten() != run.Sleeping())
                    return where + u": bitmaps differ"_s;
                if (run.PenWidthAsWritten() != run.PenWidthSleeping())
                    return where + u": pen widths differ"_s;
            }
        }
        return std::nullopt;
    };
    // A QString, not the string builder that the sum is, which would refer
    // to the step's name after it is gone.
    const NameStep name = [](const RandomStep& step) -> QString {
        return RedrawEvents::Named(step) + QStringLiteral(", then %1 ticks").arg(RedrawEvents::TicksAfter(step));
    };
    const RandomSteps steps = RandomRun::Draw(seed, 150, RedrawEvents::Kinds);
    if (const std::optional<QString> failure = RandomRun::Check(seed, steps, play, name))
        QFAIL(qPrintable(*failure));
    // Otherwise the run would not have shown that sleeping is safe.
    QVERIFY(asleep > 0);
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
}

// The surface is an input by its content: one that someone drew on since
// the last tick, or another one, is drawn again, though every other input
// is the same.
void TestRedrawCycle::drawsASurfaceThatIsNotTheLastPicture()
{
    TBitmap bitmap(300, 200);
    TObjectTable table;
    table.Initialise();
    RedrawCycle cycle;
    const QString one = QStringLiteral("1");
    QCOMPARE(cycle.Tick(bitmap.Canvas(), table, one, one).Result, TickResult::Drawn);
    const QImage picture = bitmap.Image();
    // Holding a copy changes nothing.
    QCOMPARE(cycle.Tick(bitmap.Canvas(), table, one, one).Result, TickResult::Unchanged);

    bitmap.Canvas().Surface().setPixel(150, 70, qRgb(1, 2, 3));
    QCOMPARE(cycle.Tick(bitmap.Canvas(), table, one, one).Result, TickResult::Drawn);
    QCOMPARE(bitmap.Image(), picture);

    TBitmap other(300, 200);
    other.Canvas().Pen.Width = bitmap.Canvas().Pen.Width;
    QCOMPARE(cycle.Tick(other.Canvas(), table, one, one).Result, TickResult::Drawn);
    QCOMPARE(other.Image(), picture);
    QCOMPARE(cycle.Tick(other.Canvas(), table, one, one).Result, TickResult::Unchanged);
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
    // Both bad: the scale box is read first, so it is the one that failed.
    QCOMPARE(first.Box, FailedBox::Scale);
    for (int tick = 0; tick < 3; ++tick) {
        const TickOutcome again = cycle.Tick(bitmap.Canvas(), table, bad, bad);
        QCOMPARE(again.Result, TickResult::Unchanged);
        QCOMPARE(again.Failure.value_or(QString()), message);
        QCOMPARE(again.Box, FailedBox::Scale);
    }
    const QString one = QStringLiteral("1");
    QCOMPARE(cycle.Tick(bitmap.Canvas(), table, one, bad).Box, FailedBox::Width);
    const TickOutcome skipped = cycle.Tick(bitmap.Canvas(), table, one, bad);
    QCOMPARE(skipped.Result, TickResult::Unchanged);
    QCOMPARE(skipped.Box, FailedBox::Width);
    const TickOutcome fixed = cycle.Tick(bitmap.Canvas(), table, one, one);
    QCOMPARE(fixed.Result, TickResult::Drawn);
    QVERIFY(!fixed.Failure);
    QCOMPARE(fixed.Box, FailedBox::None);
}

QTEST_MAIN(TestRedrawCycle)
#include "tst_redrawcycle.moc"
