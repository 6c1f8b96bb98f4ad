// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "IdleHeapTrim.h"
#include "TestSystem.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

#include <memory>
#include <vector>

using namespace std::chrono_literals;

namespace {

constexpr auto Quiet = 100ms;

enum class Kind { Key, MouseMove, Paint, Timer };

void Send(QWidget& widget, Kind kind)
{
    const QPointF at(5, 5);
    switch (kind) {
    case Kind::Key: {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QCoreApplication::sendEvent(&widget, &key);
        break;
    }
    case Kind::MouseMove: {
        QMouseEvent move(QEvent::MouseMove, at, widget.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&widget, &move);
        break;
    }
    case Kind::Paint: {
        QEvent update(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(&widget, &update);
        break;
    }
    case Kind::Timer: {
        QTimerEvent timer(12345);
        QCoreApplication::sendEvent(&widget, &timer);
        break;
    }
    }
}

} // namespace

Q_DECLARE_METATYPE(Kind)

class IdleHeapTrimTest final : public QObject {
    Q_OBJECT
private slots:
    void trimsOnceAfterInputGoesQuiet_data();
    void trimsOnceAfterInputGoesQuiet();
    void givesFreedPagesBack();
};

void IdleHeapTrimTest::trimsOnceAfterInputGoesQuiet_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("expectedTrims");
    QTest::newRow("keys") << Kind::Key << 1;
    QTest::newRow("mouse moves") << Kind::MouseMove << 1;
    // The program's own redraws and timers go on while nobody works in it.
    QTest::newRow("repaints are not input") << Kind::Paint << 0;
    QTest::newRow("timers are not input") << Kind::Timer << 0;
}

void IdleHeapTrimTest::trimsOnceAfterInputGoesQuiet()
{
    QFETCH(Kind, kind);
    QFETCH(int, expectedTrims);
    int trims = 0;
    IdleHeapTrim trim(QCoreApplication::instance(), Quiet, [&trims] { ++trims; });
    QWidget widget;

    // A burst of events closer together than the quiet spell, for twice
    // its length.
    QElapsedTimer burst;
    burst.start();
    while (burst.elapsed() < 2 * Quiet.count()) {
        Send(widget, kind);
        QTest::qWait(Quiet.count() / 10);
        QCOMPARE(trims, 0);
    }
    QTRY_COMPARE_WITH_TIMEOUT(trims, expectedTrims, 20 * Quiet.count());
    QTest::qWait(3 * Quiet.count());
    QCOMPARE(trims, expectedTrims);

    if (expectedTrims > 0) {
        Send(widget, kind);
        QTRY_COMPARE_WITH_TIMEOUT(trims, expectedTrims + 1, 20 * Quiet.count());
    }
}

void IdleHeapTrimTest::givesFreedPagesBack()
{
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("the address sanitizer keeps its own heap");
#endif
    // Blocks below the size the C library maps on their own, all freed but
    // the last, which keeps the heap from shrinking at its end.
    constexpr std::size_t BlockBytes = 32 * 1024;
    constexpr int Blocks = 512;
    std::vector<std::unique_ptr<char[]>> blocks;
    for (int index = 0; index < Blocks; ++index) {
        blocks.push_back(std::make_unique<char[]>(BlockBytes));
        std::fill_n(blocks.back().get(), BlockBytes, char(index));
    }
    const long filled = TestSystem::ResidentMemoryKiB();
    for (int index = 0; index + 1 < Blocks; ++index)
        blocks[index].reset();
    IdleHeapTrim::TrimHeap();
    const long trimmed = TestSystem::ResidentMemoryKiB();
    QVERIFY2(filled > 0 && trimmed > 0, "the system tells no memory figures");
    const long freedKiB = long(BlockBytes / 1024) * (Blocks - 1);
    QVERIFY2(filled - trimmed > freedKiB / 2,
             qPrintable(QStringLiteral("%1 KiB before the trim, %2 KiB after it, %3 KiB freed")
                            .arg(filled)
                            .arg(trimmed)
                            .arg(freedKiB)));
}

QTEST_MAIN(IdleHeapTrimTest)
#include "tst_idle_heap_trim.moc"
