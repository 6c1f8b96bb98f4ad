// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "RedrawInputs.h"

#include <QImage>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

// What a redraw reads, compared: equal inputs let a tick be skipped, and
// inputs the same but for the newest symbol let it draw only that one, so a
// difference missed here is a stale picture.
class TestRedrawInputs final : public QObject {
    Q_OBJECT
private slots:
    void comparesWhatARedrawReads_data();
    void comparesWhatARedrawReads();
};

namespace {

struct Reading {
    TObjectTable table;
    QString scale = u"1"_s;
    QString width = u"1"_s;
    int penWidth = 1;
    TColor textColour = clBlack;
};

using Change = std::function<void(Reading&)>;

// Three symbols, the newest at (300, 100).
Reading ThreeSymbols()
{
    Reading reading;
    reading.table.Initialise();
    reading.table.Add();
    reading.table.Add();
    for (int symbol = 1; symbol <= 3; ++symbol) {
        reading.table.PosX.Set(symbol, 100 * symbol);
        reading.table.PosY.Set(symbol, 100);
    }
    return reading;
}

RedrawInputs Read(const Reading& reading)
{
    TCanvas canvas(QImage(8, 8, QImage::Format_RGB32));
    canvas.Pen.Width = reading.penWidth;
    canvas.Font.Color = reading.textColour;
    return RedrawInputs::Of(canvas, reading.table, reading.scale, reading.width);
}

} // namespace

Q_DECLARE_METATYPE(Change)

void TestRedrawInputs::comparesWhatARedrawReads_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<bool>("equal");
    QTest::addColumn<bool>("sameButNewest");
    QTest::newRow("nothing") << Change([](Reading&) {}) << true << true;
    QTest::newRow("newest moved") << Change([](Reading& r) { r.table.PosX.Set(3, 310); }) << false << true;
    QTest::newRow("older moved") << Change([](Reading& r) { r.table.PosY.Set(2, 140); }) << false << false;
    QTest::newRow("unused slot changed") << Change([](Reading& r) { r.table.PosX.Set(4, 7); }) << true << true;
    QTest::newRow("symbol added") << Change([](Reading& r) { r.table.Add(); }) << false << false;
    QTest::newRow("scale text") << Change([](Reading& r) { r.scale = u"2"_s; }) << false << false;
    QTest::newRow("width text") << Change([](Reading& r) { r.width = u" 1"_s; }) << false << false;
    QTest::newRow("pen width left by the last redraw") << Change([](Reading& r) { r.penWidth = 4; }) << false << false;
    QTest::newRow("symbol colour") << Change([](Reading& r) { r.table.ObjectColor = clRed; }) << false << false;
    QTest::newRow("background") << Change([](Reading& r) { r.table.BackColor = 0x123456; }) << false << false;
    QTest::newRow("font colour") << Change([](Reading& r) { r.textColour = clRed; }) << false << false;
}

void TestRedrawInputs::comparesWhatARedrawReads()
{
    QFETCH(Change, change);
    QFETCH(bool, equal);
    QFETCH(bool, sameButNewest);
    const Reading before = ThreeSymbols();
    Reading after = before;
    change(after);
    QCOMPARE(Read(after) == Read(before), equal);
    QCOMPARE(Read(after).SameButNewest(Read(before)), sameButNewest);
}

QTEST_MAIN(TestRedrawInputs)
#include "tst_redraw_inputs.moc"
