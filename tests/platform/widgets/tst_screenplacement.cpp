// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "ScreenPlacement.h"

#include <QTest>

class TestScreenPlacement final : public QObject {
    Q_OBJECT
private slots:
    void placement_data();
    void placement();
};

void TestScreenPlacement::placement_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("placed");
    const QRect design(148, 157, 1026, 745);
    QTest::newRow("fits: unchanged") << QRect(0, 0, 1400, 1100) << design;
    QTest::newRow("fits exactly at its edges") << QRect(148, 157, 1026, 745) << design;
    QTest::newRow("1366 x 768: moved up just enough") << QRect(0, 0, 1366, 768) << QRect(148, 23, 1026, 745);
    QTest::newRow("a panel at the top of 1366 x 768") << QRect(0, 24, 1366, 744) << QRect(148, 24, 1026, 744);
    QTest::newRow("narrow: moved left just enough") << QRect(0, 0, 1100, 1000) << QRect(74, 157, 1026, 745);
    QTest::newRow("800 x 600: shrunk both ways") << QRect(0, 0, 800, 600) << QRect(0, 0, 800, 600);
    QTest::newRow("a panel on the left") << QRect(200, 0, 1200, 1000) << QRect(200, 157, 1026, 745);
    QTest::newRow("a second screen to the right") << QRect(1920, 0, 1366, 768) << QRect(1920, 23, 1026, 745);
    QTest::newRow("no area known: unchanged") << QRect() << design;
}

void TestScreenPlacement::placement()
{
    QFETCH(QRect, available);
    QFETCH(QRect, placed);
    QCOMPARE(PlaceOnScreen(QRect(148, 157, 1026, 745), available), placed);
}

QTEST_GUILESS_MAIN(TestScreenPlacement)
#include "tst_screenplacement.moc"
