// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "ContextSwitches.h"
#include "WineEndToEnd.h"

// The idle program under Wine: what wakes it.
class TestWineIdle final : public QObject {
    Q_OBJECT
private slots:
    void idleProgramIsNotWoken_data();
    void idleProgramIsNotWoken();
};

void TestWineIdle::idleProgramIsNotWoken_data()
{
    QTest::addColumn<QPoint>("focusAt");
    QTest::addColumn<int>("allowedPerSecond");
    // As it starts: the focus on Добавить, the default button, whose pulse
    // once woke the program 1,100 times a second.
    QTest::newRow("focus on a button") << QPoint() << 0;
    // A text cursor blinks: each blink is a repaint, which under Wine talks
    // to the Wine server a few dozen times.
    QTest::newRow("focus in a box") << ScaleBoxText << 100;
}

void TestWineIdle::idleProgramIsNotWoken()
{
    QFETCH(QPoint, focusAt);
    QFETCH(int, allowedPerSecond);
    INSTALL_AND_START(prefix, session);
    if (!focusAt.isNull())
        QVERIFY(session.Click(session.PanelOrigin() + focusAt));
    // The pointer rests off the window: over it, Wine polls the pointer for
    // Qt's request to hear when it leaves (some 45 wake-ups a second, in
    // any Qt program), which Windows tells without polling.
    QVERIFY(session.MoveTo(session.FrameGeometry().bottomRight() + QPoint(40, 40)));
    // Once the start is over, nothing that the program waits for comes.
    constexpr int SettleMilliseconds = 2000;
    constexpr int IdleSeconds = 3;
    QTest::qWait(SettleMilliseconds);
    const qint64 process = session.ProcessId();
    QVERIFY(process > 0);
    const qint64 before = ContextSwitches(process);
    QTest::qWait(IdleSeconds * 1000);
    const qint64 after = ContextSwitches(process);
    QVERIFY(before > 0);
    const qint64 woken = after - before;
    QVERIFY2(woken <= qint64(allowedPerSecond) * IdleSeconds,
             qPrintable(QStringLiteral("%1 wake-ups in %2 s").arg(woken).arg(IdleSeconds)));
}

THYRISTOR_END_TO_END_TEST_MAIN_ON(TestWineIdle, UnderOpenbox)

#include "tst_wine_idle.moc"
