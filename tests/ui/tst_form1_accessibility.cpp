// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "form1_driver.h"

#include "FailedConnections.h"
#include "PictureDescription.h"

#include <QAccessible>
#include <QMenu>
#include <QMenuBar>

namespace {

// Gives the names in the order the accessible children report them. An object without an
// accessible interface gives an empty list, so the comparison fails instead of the test crashing.
QStringList ChildNames(QObject* object)
{
    QStringList names;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    for (int index = 0; accessible != nullptr && index < accessible->childCount(); ++index)
        names << accessible->child(index)->text(QAccessible::Name);
    return names;
}

} // namespace

// Each test shows a form of its own through Form1Driver and reads it through Qt's accessibility
// interface, as a screen reader does, rather than from the widgets' properties.
class TestForm1Accessibility final : public QObject {
    Q_OBJECT
private slots:
    void init() { FailOnFailedConnections(); }
    void controlsAreNamed_data();
    void controlsAreNamed();
    void menuItemsAreNamed();
    void pictureSaysWhatItShows();
};

void TestForm1Accessibility::controlsAreNamed_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");

    // The first column is the object name by which the test finds the widget. The two boxes have
    // no caption, so their names must say what to type; a button goes by its caption.
    QTest::newRow("the scale box") << QStringLiteral("ComboBoxEx1") << QAccessible::ComboBox
                                   << QStringLiteral("Введите значение массштаба");
    QTest::newRow("the width box") << QStringLiteral("ComboBoxEx2") << QAccessible::ComboBox
                                   << QStringLiteral("Введите значение толщины линии");
    QTest::newRow("Добавить") << QStringLiteral("Button1") << QAccessible::Button << QStringLiteral("Добавить");
    QTest::newRow("Удалить") << QStringLiteral("Button2") << QAccessible::Button << QStringLiteral("Удалить");
    QTest::newRow("Цвет объекта") << QStringLiteral("Button3") << QAccessible::Button << QStringLiteral("Цвет объекта");
    QTest::newRow("Цвет фона") << QStringLiteral("Button4") << QAccessible::Button << QStringLiteral("Цвет фона");
    QTest::newRow("the picture") << QStringLiteral("Image1") << QAccessible::Graphic << QStringLiteral("Рисунок");
}

void TestForm1Accessibility::controlsAreNamed()
{
    QFETCH(QString, control);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    Form1Driver driver;
    QVERIFY(driver.Show());
    auto* widget = driver.Form().findChild<QWidget*>(control);
    // A renamed control ends the test here rather than at a null pointer.
    QVERIFY(widget != nullptr);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(accessible != nullptr);
    QCOMPARE(accessible->role(), role);
    QCOMPARE(accessible->text(QAccessible::Name), name);
}

void TestForm1Accessibility::menuItemsAreNamed()
{
    Form1Driver driver;
    QVERIFY(driver.Show());
    TForm1& form = driver.Form();
    // The lists are compared whole and in order, so a missing, added or moved item fails as well
    // as a changed name.
    QCOMPARE(ChildNames(form.MainMenu1),
             QStringList({QStringLiteral("Объект"), QStringLiteral("Редактирование"), QStringLiteral("Об авторе"),
                          QStringLiteral("Выход")}));
    QCOMPARE(ChildNames(form.N1), QStringList({QStringLiteral("Добавить"), QStringLiteral("Удалить")}));
    QCOMPARE(ChildNames(form.N2), QStringList({QStringLiteral("Цвет объекта"), QStringLiteral("Цвет фона")}));
}

void TestForm1Accessibility::pictureSaysWhatItShows()
{
    Form1Driver driver;
    QVERIFY(driver.Show());
    TForm1& form = driver.Form();
    QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(form.Image1);
    QVERIFY(picture != nullptr);
    // Lets the form come to rest before reading, since a command changes the table first and the
    // picture only at a later tick. The result is false if either the wait or the comparison
    // fails.
    const auto described = [&](const QString& expected) {
        return driver.WaitForIdle() && picture->text(QAccessible::Description) == expected;
    };
    QVERIFY(described(QStringLiteral("VD 1 (100, 100)")));

    QTest::mouseClick(form.Button1, Qt::LeftButton);
    QVERIFY(described(QStringLiteral("VD 1 (100, 100), VD 2 (400, 100)")));

    // A drag puts the newest symbol at the pointer and does not shift it by the distance moved:
    // pressed at (10, 10) and moved to (300, 250), VD 2 lands on (300, 250) and VD 1 stays.
    driver.Press(Qt::LeftButton, QPoint(10, 10));
    driver.Move(QPoint(300, 250));
    driver.Release(Qt::LeftButton, QPoint(300, 250));
    QVERIFY(described(QStringLiteral("VD 1 (100, 100), VD 2 (300, 250)")));

    // Called twice because there are two symbols. The menu's command may remove the last one,
    // which the panel's button would keep.
    form.N6Click();
    form.N6Click();
    QVERIFY(described(PictureDescription::NoSymbols()));
    // Numbering starts again at 1, but the place is that of an added symbol, (400, 100), not the
    // (100, 100) of the first symbol at start-up.
    form.Button1Click();
    QVERIFY(described(QStringLiteral("VD 1 (400, 100)")));

    // While a box text fails, the picture shows only the background.
    {
        // Set up before the typing, so that it is there when a tick reads "abc" and the message
        // appears. The block ends its watch before a valid text is typed.
        MessageWatcher messages(*form.Timer1);
        driver.Type(*form.ComboBoxEx1, QStringLiteral("abc"));
        QVERIFY(ExpectMessages(driver, messages, 1));
        QVERIFY(described(PictureDescription::NoSymbols()));
    }
    // The failure hid the symbol but left the table alone: with a valid scale it comes back under
    // the same number and place.
    driver.Type(*form.ComboBoxEx1, QStringLiteral("2"));
    QVERIFY(described(QStringLiteral("VD 1 (400, 100)")));
}

THYRISTOR_FORM_TEST_MAIN(TestForm1Accessibility)

#include "tst_form1_accessibility.moc"
