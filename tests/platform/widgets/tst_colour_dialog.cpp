// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "TColorDialog.h"
#include "tst_colour_driver.h"

#include <QTest>
#include <QWidget>

namespace {

struct Run {
    QColor Pick;
    DialogAnswer Answer;
    QColor ExpectOpenedOn;
    bool ExpectResult;
    TColor ExpectColor;
};

} // namespace

Q_DECLARE_METATYPE(Run)

class ColourDialogTest final : public QObject {
    Q_OBJECT
private slots:
    void execute_data();
    void execute();
    void dialogIsModalAndQtsOwn();
};

void ColourDialogTest::execute_data()
{
    QTest::addColumn<TColor>("startColor");
    QTest::addColumn<QList<Run>>("runs");

    // Colours with three different channels, so that a red/blue mix-up shows.
    const QColor orange(0xFF, 0x80, 0x10);
    const QColor teal(0x10, 0x80, 0x90);
    const QColor violet(0x60, 0x20, 0xC0);
    const TColor orangeColor = 0x1080FF;
    const TColor tealColor = 0x908010;
    const TColor violetColor = 0xC02060;

    QTest::newRow("cancel before any ok keeps black")
        << clBlack << QList<Run>{{orange, DialogAnswer::Cancel, Qt::black, false, clBlack}};
    QTest::newRow("ok takes the picked colour")
        << clBlack << QList<Run>{{orange, DialogAnswer::Ok, Qt::black, true, orangeColor}};
    QTest::newRow("cancel after ok keeps the confirmed colour")
        << clBlack
        << QList<Run>{{orange, DialogAnswer::Ok, Qt::black, true, orangeColor},
                      {teal, DialogAnswer::Cancel, orange, false, orangeColor},
                      {violet, DialogAnswer::Cancel, orange, false, orangeColor}};
    QTest::newRow("each run opens on the last confirmed colour")
        << clBlack
        << QList<Run>{{orange, DialogAnswer::Ok, Qt::black, true, orangeColor},
                      {teal, DialogAnswer::Ok, orange, true, tealColor},
                      {violet, DialogAnswer::Cancel, teal, false, tealColor},
                      {violet, DialogAnswer::Ok, teal, true, violetColor}};
    QTest::newRow("a colour set in code is preselected")
        << tealColor << QList<Run>{{orange, DialogAnswer::Cancel, teal, false, tealColor}};
    QTest::newRow("confirming the preselected colour")
        << violetColor << QList<Run>{{violet, DialogAnswer::Ok, violet, true, violetColor}};
}

void ColourDialogTest::execute()
{
    QFETCH(TColor, startColor);
    QFETCH(QList<Run>, runs);

    QWidget owner;
    owner.show();
    TColorDialog dialog(&owner);
    QCOMPARE(dialog.Color, clBlack);
    dialog.Color = startColor;

    for (qsizetype index = 0; index < runs.size(); ++index) {
        const Run& run = runs[index];
        const QByteArray step = "run " + QByteArray::number(index + 1);
        ColourDialogUser user(run.Pick, run.Answer);
        const bool result = dialog.Execute();
        QVERIFY2(user.What().Opened, step);
        QCOMPARE(user.What().OpenedOn, run.ExpectOpenedOn);
        QCOMPARE(result, run.ExpectResult);
        QCOMPARE(dialog.Color, run.ExpectColor);
    }
}

void ColourDialogTest::dialogIsModalAndQtsOwn()
{
    QWidget owner;
    owner.show();
    TColorDialog dialog(&owner);
    ColourDialogUser user(Qt::red, DialogAnswer::Ok);
    dialog.Execute();
    QVERIFY(user.What().Opened);
    QVERIFY(user.What().Modal);
    ColourDialogUser again(Qt::blue, DialogAnswer::Cancel);
    dialog.Execute();
    QVERIFY(again.What().Opened);
    if (user.What().SystemsOwn)
        QSKIP("Windows' own dialog (ChooseColorW) is made for every run and gone once closed: no dialog of Qt's "
              "is kept");
    QVERIFY(user.What().OwnDialog);
    // Later runs show the same dialog again; nothing piles up per run.
    QCOMPARE(owner.findChildren<QColorDialog*>().size(), 1);
}

QTEST_MAIN(ColourDialogTest)
#include "tst_colour_dialog.moc"
