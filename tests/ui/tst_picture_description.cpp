// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "PictureDescription.h"

#include "RedrawCycle.h"
#include "TBitmap.h"

#include <QTest>

#include <cstdint>
#include <functional>
#include <limits>

namespace {

// What the redraw put in the picture.
enum class PictureContent {
    Symbols, // every symbol of the table
    BackgroundOnly, // a box text failed, so no symbol was drawn
};

// The program's ticks, whose reports the description follows: each update
// is a tick of the table, with good box texts or a failing one.
class Ticks final {
public:
    // Tick redraws onto the canvas and reports a Change, which goes straight to the description
    // together with the same table, so both see one state. The result tells whether the
    // description's text changed.
    bool Update(PictureDescription& description, const TObjectTable& table, PictureContent content)
    {
        // The same text goes into both boxes. "1" reads as a number and lets the symbols be drawn,
        // while "x" does not and leaves the background alone.
        const QString text = content == PictureContent::Symbols ? QStringLiteral("1") : QStringLiteral("x");
        return description.Update(table, cycle_.Tick(bitmap_.Canvas(), table, text, text).Change);
    }

private:
    // Far smaller than the anchors used below, such as (400, 100): the expected texts follow the
    // table, not what is visible on the canvas.
    TBitmap bitmap_{40, 30};
    // Kept from update to update, as a test compares successive ticks: a second one with the same
    // picture has to come out as no change.
    RedrawCycle cycle_;
};

using TableChange = std::function<void(TObjectTable&)>;

// Initialise leaves one symbol, VD 1 at (100, 100), from which the rows' changes start.
TObjectTable StartingTable()
{
    TObjectTable table;
    table.Initialise();
    return table;
}

} // namespace

// The macro specialises a Qt template, so it has to stand at global scope, outside the unnamed
// namespace.
Q_DECLARE_METATYPE(PictureContent)

class PictureDescriptionTest final : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs a slot with the one of the same name plus _data, and runs the test once per
    // row that the _data slot adds.
    void describesWhatIsDrawn_data();
    void describesWhatIsDrawn();
    void followsAChangeOfAnySymbol_data();
    void followsAChangeOfAnySymbol();
    void comesBackAfterAFailedBox();
};

void PictureDescriptionTest::describesWhatIsDrawn_data()
{
    // QFETCH finds a column by this name and checks its type, so both must match the variables in
    // the test function.
    QTest::addColumn<TableChange>("change");
    QTest::addColumn<PictureContent>("content");
    QTest::addColumn<QString>("expected");

    const TableChange none = [](TObjectTable&) {};
    QTest::newRow("the first symbol") << none << PictureContent::Symbols << QStringLiteral("VD 1 (100, 100)");
    QTest::newRow("one added") << TableChange([](TObjectTable& table) { table.Add(); }) << PictureContent::Symbols
                               << QStringLiteral("VD 1 (100, 100), VD 2 (400, 100)");
    // Drag takes the new anchor, not a distance: from (100, 100) the symbol goes to (-20, -5), not
    // to (80, 95).
    QTest::newRow("dragged off the top left")
        << TableChange([](TObjectTable& table) { table.Drag(-20, -5, TShiftState(ssLeft)); }) << PictureContent::Symbols
        << QStringLiteral("VD 1 (-20, -5)");
    // The lowest 32-bit value has no positive counterpart, so words made by negating it would
    // overflow. Symbols are numbered from 1.
    QTest::newRow("anchors at the ends of the range") << TableChange([](TObjectTable& table) {
        table.PosX.Set(1, std::numeric_limits<std::int32_t>::min());
        table.PosY.Set(1, std::numeric_limits<std::int32_t>::max());
    }) << PictureContent::Symbols << QStringLiteral("VD 1 (-2147483648, 2147483647)");
    QTest::newRow("the last deleted") << TableChange([](TObjectTable& table) { table.Delete(DeleteVariant::Menu); })
                                      << PictureContent::Symbols << PictureDescription::NoSymbols();
    // The count is not held at zero: two deletions take it from 1 to -1, and the addition only
    // brings it back to 0. Had it stopped at 0, one symbol would be expected here.
    QTest::newRow("the count below zero") << TableChange([](TObjectTable& table) {
        table.Delete(DeleteVariant::Menu);
        table.Delete(DeleteVariant::Menu);
        table.Add();
    }) << PictureContent::Symbols << PictureDescription::NoSymbols();
    // The table still holds VD 1, as in the first row; only the failed box makes the difference.
    QTest::newRow("a box failed") << none << PictureContent::BackgroundOnly << PictureDescription::NoSymbols();
    QString full = QStringLiteral("VD 1 (100, 100)");
    for (int number = 2; number <= MaxObjects; ++number)
        full += QStringLiteral(", VD %1 (400, 100)").arg(number);
    // One symbol is there already, so MaxObjects - 1 additions fill the table and the remaining
    // six must leave it as it is.
    QTest::newRow("the table full") << TableChange([](TObjectTable& table) {
        for (int added = 0; added < MaxObjects + 5; ++added)
            table.Add();
    }) << PictureContent::Symbols << full;
}

void PictureDescriptionTest::describesWhatIsDrawn()
{
    QFETCH(TableChange, change);
    QFETCH(PictureContent, content);
    QFETCH(QString, expected);
    TObjectTable table = StartingTable();
    change(table);
    PictureDescription description;
    Ticks ticks;
    QVERIFY(description.Text().isEmpty());
    // The first update has to report a change in the rows that expect NoSymbols() too, so having
    // described nothing yet differs from describing an empty picture.
    QVERIFY(ticks.Update(description, table, content));
    QCOMPARE(description.Text(), expected);
    // The same picture again changes nothing.
    QVERIFY(!ticks.Update(description, table, content));
    QCOMPARE(description.Text(), expected);
}

void PictureDescriptionTest::followsAChangeOfAnySymbol_data()
{
    QTest::addColumn<TableChange>("change");
    QTest::addColumn<PictureContent>("content");
    QTest::addColumn<QString>("expected");

    // Each change comes after the newest of three symbols was dragged, so
    // that the words for the older two are at hand from before.
    QTest::newRow("the newest dragged again")
        << TableChange([](TObjectTable& table) { table.Drag(7, 8, TShiftState(ssLeft)); }) << PictureContent::Symbols
        << QStringLiteral("VD 1 (100, 100), VD 2 (400, 100), VD 3 (7, 8)");
    // Only x changes, from 250 to 251, the smallest step that must still be noticed.
    QTest::newRow("the newest dragged by a pixel")
        << TableChange([](TObjectTable& table) { table.Drag(251, 300, TShiftState(ssLeft)); })
        << PictureContent::Symbols << QStringLiteral("VD 1 (100, 100), VD 2 (400, 100), VD 3 (251, 300)");
    // Drag moves the newest symbol, so an older one is moved by writing its coordinate into the
    // table.
    QTest::newRow("an older one moved") << TableChange([](TObjectTable& table) { table.PosX.Set(1, 5); })
                                        << PictureContent::Symbols
                                        << QStringLiteral("VD 1 (5, 100), VD 2 (400, 100), VD 3 (250, 300)");
    QTest::newRow("the middle one moved")
        << TableChange([](TObjectTable& table) { table.PosY.Set(2, 7); }) << PictureContent::Symbols
        << QStringLiteral("VD 1 (100, 100), VD 2 (400, 7), VD 3 (250, 300)");
    // More than VD 3 goes: VD 2 also moves, from (400, 100) to (500, 300), so its words from
    // before must not be used again.
    QTest::newRow("the newest deleted") << TableChange([](TObjectTable& table) { table.Delete(DeleteVariant::Menu); })
                                        << PictureContent::Symbols
                                        << QStringLiteral("VD 1 (100, 100), VD 2 (500, 300)");
    QTest::newRow("one more added") << TableChange([](TObjectTable& table) { table.Add(); }) << PictureContent::Symbols
                                    << QStringLiteral(
                                           "VD 1 (100, 100), VD 2 (400, 100), VD 3 (250, 300), VD 4 (400, 100)");
    QTest::newRow("a box failed") << TableChange([](TObjectTable&) {}) << PictureContent::BackgroundOnly
                                  << PictureDescription::NoSymbols();
}

void PictureDescriptionTest::followsAChangeOfAnySymbol()
{
    QFETCH(TableChange, change);
    QFETCH(PictureContent, content);
    QFETCH(QString, expected);
    TObjectTable table = StartingTable();
    table.Add();
    table.Add();
    PictureDescription description;
    Ticks ticks;
    // Gives the description its words for three symbols before the drag, which moves VD 3 from
    // (400, 100) to (250, 300).
    ticks.Update(description, table, PictureContent::Symbols);
    table.Drag(250, 300, TShiftState(ssLeft));
    QVERIFY(ticks.Update(description, table, PictureContent::Symbols));
    QCOMPARE(description.Text(), QStringLiteral("VD 1 (100, 100), VD 2 (400, 100), VD 3 (250, 300)"));

    change(table);
    // Update must return true, so a row added above needs an expected text that differs from the
    // one just compared.
    QVERIFY(ticks.Update(description, table, content));
    QCOMPARE(description.Text(), expected);
}

// The table stays the same throughout and only the box texts change, so a description that watched
// the table alone would miss both the loss of the symbols and their return.
void PictureDescriptionTest::comesBackAfterAFailedBox()
{
    TObjectTable table = StartingTable();
    table.Add();
    PictureDescription description;
    Ticks ticks;
    ticks.Update(description, table, PictureContent::Symbols);
    QVERIFY(ticks.Update(description, table, PictureContent::BackgroundOnly));
    QVERIFY(ticks.Update(description, table, PictureContent::Symbols));
    QCOMPARE(description.Text(), QStringLiteral("VD 1 (100, 100), VD 2 (400, 100)"));
}

QTEST_MAIN(PictureDescriptionTest)

#include "tst_picture_description.moc"
