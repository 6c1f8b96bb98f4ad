// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "SoakFigures.h"

#include <QTest>

// The soak's summary counts each action once: its total is what its parts
// add up to.
class TestSoakFigures final : public QObject {
    Q_OBJECT

private slots:
    void actionsLine_data();
    void actionsLine();
};

void TestSoakFigures::actionsLine_data()
{
    QTest::addColumn<SoakFigures>("figures");
    QTest::addColumn<QString>("line");

    QTest::newRow("nothing done") << SoakFigures{}
                                  << QStringLiteral(
                                         "soak: 0 actions (0 clicks and click bursts, 0 menu choices, 0 drags,"
                                         " 0 texts typed, 0 colour dialogs), 0 input events sent");
    SoakFigures run;
    run.Clicks = 24;
    run.MenuChoices = 19;
    run.Drags = 30;
    run.TextsTyped = 64;
    run.Dialogs = 3;
    run.MessageBoxes = 11;
    run.EventsSent = 9000;
    QTest::newRow("a one-minute run, message boxes aside")
        << run
        << QStringLiteral("soak: 140 actions (24 clicks and click bursts, 19 menu choices, 30 drags, 64 texts typed,"
                          " 3 colour dialogs), 9000 input events sent");
    SoakFigures dialogsOnly;
    dialogsOnly.Dialogs = 2;
    QTest::newRow("only colour dialogs") << dialogsOnly
                                         << QStringLiteral(
                                                "soak: 2 actions (0 clicks and click bursts, 0 menu choices,"
                                                " 0 drags, 0 texts typed, 2 colour dialogs), 0 input events sent");
}

void TestSoakFigures::actionsLine()
{
    QFETCH(SoakFigures, figures);
    QFETCH(QString, line);
    QCOMPARE(figures.ActionsLine(), line);
}

QTEST_GUILESS_MAIN(TestSoakFigures)
#include "tst_soak_figures.moc"
