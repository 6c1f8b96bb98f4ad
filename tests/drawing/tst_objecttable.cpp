// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "ObjectTable.h"

#include <QPoint>
#include <QTest>

#include <limits>

using namespace Qt::StringLiterals;

using Anchors = QList<QPoint>; // slots 1, 2, ... in order

namespace {

// "a" adds, "b" deletes with the button, "m" deletes from the menu.
TObjectTable AfterOperations(const QString& operations)
{
    TObjectTable table;
    table.Initialise();
    for (const QChar operation : operations) {
        if (operation == u'a')
            table.Add();
        else if (operation == u'b')
            table.Delete(DeleteVariant::Button);
        else if (operation == u'm')
            table.Delete(DeleteVariant::Menu);
    }
    return table;
}

Anchors FirstAnchors(const TObjectTable& table, int count)
{
    Anchors anchors;
    for (int slot = 1; slot <= count; ++slot)
        anchors << QPoint(table.PosX[slot], table.PosY[slot]);
    return anchors;
}

} // namespace

class TestObjectTable final : public QObject {
    Q_OBJECT
private slots:
    void initialiseSetsTheStartState();
    void operations_data();
    void operations();
    void drag_data();
    void drag();
    void writesOutsideTheSlotsChangeNothing_data();
    void writesOutsideTheSlotsChangeNothing();
    void addStopsAtAFullTable();
    void endlessMenuDeletesDoNotWrap();
};

void TestObjectTable::initialiseSetsTheStartState()
{
    TObjectTable table;
    table.Initialise();
    QCOMPARE(table.ObjectCount, 1);
    QCOMPARE(table.LastIndex, 1);
    QCOMPARE(QPoint(table.PosX[1], table.PosY[1]), QPoint(100, 100));
    QCOMPARE(table.ObjectColor, clBlack);
    QCOMPARE(table.BackColor, clWhite);
    QCOMPARE(QPoint(table.PosX[2], table.PosY[2]), QPoint(0, 0));
}

void TestObjectTable::operations_data()
{
    QTest::addColumn<QString>("operations");
    QTest::addColumn<int>("objectCount");
    QTest::addColumn<int>("lastIndex");
    QTest::addColumn<Anchors>("anchors");

    const QPoint first(100, 100), added(400, 100), deleted(500, 300), none(0, 0);
    QTest::newRow("add") << "a" << 2 << 2 << Anchors{first, added, none};
    QTest::newRow("three adds stack") << "aaa" << 4 << 4 << Anchors{first, added, added, added};
    QTest::newRow("add then button delete moves symbol 1") << "ab" << 1 << 1 << Anchors{deleted, added};
    QTest::newRow("add then menu delete moves symbol 1") << "am" << 1 << 1 << Anchors{deleted, added};
    QTest::newRow("button delete of the last symbol lifts the count") << "b" << 1 << 0 << Anchors{first};
    QTest::newRow("after the lift add and delete move nothing") << "bab" << 1 << 0 << Anchors{first, added};
    QTest::newRow("menu delete of the last symbol empties") << "m" << 0 << 0 << Anchors{first};
    QTest::newRow("menu delete then add brings symbol 1 back") << "ma" << 1 << 1 << Anchors{added};
    QTest::newRow("two menu deletes go below zero") << "mm" << -1 << -1 << Anchors{first};
    QTest::newRow("below zero one add is still empty") << "mma" << 0 << 0 << Anchors{first};
    QTest::newRow("below zero two adds show symbol 1") << "mmaa" << 1 << 1 << Anchors{added};
    QTest::newRow("button delete at zero goes further down") << "mb" << -1 << -1 << Anchors{first};
    QTest::newRow("button floor acts again after the lift") << "bb" << 1 << -1 << Anchors{first};
}

void TestObjectTable::operations()
{
    QFETCH(QString, operations);
    QFETCH(int, objectCount);
    QFETCH(int, lastIndex);
    QFETCH(Anchors, anchors);

    const TObjectTable table = AfterOperations(operations);
    QCOMPARE(table.ObjectCount, objectCount);
    QCOMPARE(table.LastIndex, lastIndex);
    QCOMPARE(FirstAnchors(table, int(anchors.size())), anchors);
}

void TestObjectTable::drag_data()
{
    QTest::addColumn<int>("shift");
    QTest::addColumn<bool>("moves");

    QTest::newRow("left alone") << int(ssLeft) << true;
    QTest::newRow("no button") << 0 << false;
    QTest::newRow("right") << int(ssRight) << false;
    QTest::newRow("middle") << int(ssMiddle) << false;
    QTest::newRow("left with ctrl") << int(ssLeft | ssCtrl) << false;
    QTest::newRow("left with shift") << int(ssLeft | ssShift) << false;
    QTest::newRow("left with alt") << int(ssLeft | ssAlt) << false;
    QTest::newRow("left with right") << int(ssLeft | ssRight) << false;
    QTest::newRow("left double click") << int(ssLeft | ssDouble) << false;
}

void TestObjectTable::drag()
{
    QFETCH(int, shift);
    QFETCH(bool, moves);

    TObjectTable table = AfterOperations(u"aa"_s);
    table.Drag(-20, 800, TShiftState::fromInt(shift));
    const QPoint expected = moves ? QPoint(-20, 800) : QPoint(400, 100);
    QCOMPARE(QPoint(table.PosX[3], table.PosY[3]), expected);
    QCOMPARE(QPoint(table.PosX[2], table.PosY[2]), QPoint(400, 100));
}

void TestObjectTable::writesOutsideTheSlotsChangeNothing_data()
{
    QTest::addColumn<QString>("operations");
    QTest::newRow("drag at count zero") << "m";
    QTest::newRow("drag below zero") << "mmm";
    QTest::newRow("add below zero") << "mmmma";
    QTest::newRow("button delete below zero") << "mmb";
    QTest::newRow("delete with last index at zero") << "bm";
}

void TestObjectTable::writesOutsideTheSlotsChangeNothing()
{
    QFETCH(QString, operations);

    TObjectTable start;
    start.Initialise();
    start.Drag(7, 8, ssLeft);

    // Every write these operations and the drag make is aimed below slot 1.
    TObjectTable table = start;
    for (const QChar operation : operations) {
        if (operation == u'a')
            table.Add();
        else
            table.Delete(operation == u'b' ? DeleteVariant::Button : DeleteVariant::Menu);
    }
    table.Drag(9, 10, ssLeft);
    QCOMPARE(table.PosX, start.PosX);
    QCOMPARE(table.PosY, start.PosY);
    QCOMPARE(table.ObjectColor, start.ObjectColor);
    QCOMPARE(table.BackColor, start.BackColor);
    QCOMPARE(table.PosX[0], 0);
    QCOMPARE(table.PosX[-1], 0);
}

void TestObjectTable::addStopsAtAFullTable()
{
    TObjectTable table;
    table.Initialise();
    for (int i = 0; i < MaxObjects + 5; ++i)
        table.Add();
    QCOMPARE(table.ObjectCount, MaxObjects);
    QCOMPARE(table.LastIndex, MaxObjects);
    QCOMPARE(table.PosX[MaxObjects + 1], 0);

    table.Drag(1, 2, ssLeft);
    QCOMPARE(QPoint(table.PosX[MaxObjects], table.PosY[MaxObjects]), QPoint(1, 2));
    table.Delete(DeleteVariant::Button);
    QCOMPARE(table.ObjectCount, MaxObjects - 1);
    QCOMPARE(QPoint(table.PosX[MaxObjects - 1], table.PosY[MaxObjects - 1]), QPoint(500, 300));
}

void TestObjectTable::endlessMenuDeletesDoNotWrap()
{
    TObjectTable table;
    table.Initialise();
    table.ObjectCount = std::numeric_limits<std::int32_t>::min() + 1;
    table.LastIndex = table.ObjectCount;
    table.Delete(DeleteVariant::Menu);
    table.Delete(DeleteVariant::Menu);
    QCOMPARE(table.ObjectCount, std::numeric_limits<std::int32_t>::min());
    QCOMPARE(table.LastIndex, std::numeric_limits<std::int32_t>::min());
    QCOMPARE(QPoint(table.PosX[1], table.PosY[1]), QPoint(100, 100));
}

QTEST_GUILESS_MAIN(TestObjectTable)
#include "tst_objecttable.moc"
