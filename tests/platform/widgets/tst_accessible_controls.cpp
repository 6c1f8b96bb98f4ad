// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "AccessibleFactory.h"
#include "TComboBoxEx.h"
#include "TImage.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <optional>

namespace {

// A panel with a box and the label that names it, as the main window has.
struct LabelledBox {
    QWidget panel;
    QLabel* label = new QLabel(&panel);
    TComboBoxEx* box = new TComboBoxEx(&panel);

    explicit LabelledBox(const QString& labelText)
    {
        label->setText(labelText);
        label->setBuddy(box);
        box->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
        auto* layout = new QVBoxLayout(&panel);
        layout->addWidget(label);
        layout->addWidget(box);
    }
};

} // namespace

class AccessibleControlsTest final : public QObject {
    Q_OBJECT
private slots:
    void boxIsNamedNotByItsValue_data();
    void boxIsNamedNotByItsValue();
    void boxHasTheListAndTheLineEdit();
    void failureIsTheBoxDescription();
    void pressOpensAndClosesTheList();
    void pictureIsAGraphic();
    void pictureDescriptionIsReadWhenAsked();
    void qtDefaultsOnceTheFactoryEnds();
};

void AccessibleControlsTest::boxIsNamedNotByItsValue_data()
{
    QTest::addColumn<QString>("labelText");
    QTest::addColumn<QString>("accessibleName");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expectName");
    QTest::addColumn<QString>("expectValue");

    const QString scaleLabel = QStringLiteral("Введите значение массштаба");
    QTest::newRow("by its label, an item picked")
        << scaleLabel << QString() << QString() << scaleLabel << QStringLiteral("2");
    QTest::newRow("by its label, a text typed")
        << scaleLabel << QString() << QStringLiteral("$1F") << scaleLabel << QStringLiteral("$1F");
    QTest::newRow("by its label, without the mnemonic's ampersand")
        << QStringLiteral("&Толщина") << QString() << QString() << QStringLiteral("Толщина") << QStringLiteral("2");
    QTest::newRow("its own name before its label's")
        << scaleLabel << QStringLiteral("Масштаб") << QString() << QStringLiteral("Масштаб") << QStringLiteral("2");
}

void AccessibleControlsTest::boxIsNamedNotByItsValue()
{
    QFETCH(QString, labelText);
    QFETCH(QString, accessibleName);
    QFETCH(QString, typed);
    QFETCH(QString, expectName);
    QFETCH(QString, expectValue);

    const AccessibleFactory factory;
    LabelledBox labelled(labelText);
    labelled.box->setAccessibleName(accessibleName);
    labelled.box->setCurrentIndex(1);
    if (!typed.isEmpty()) {
        QTest::keyClick(labelled.box->lineEdit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(labelled.box->lineEdit(), typed);
    }

    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(labelled.box);
    QVERIFY(accessible != nullptr);
    QCOMPARE(accessible->role(), QAccessible::ComboBox);
    QCOMPARE(accessible->text(QAccessible::Name), expectName);
    QCOMPARE(accessible->text(QAccessible::Value), expectValue);
    QVERIFY(accessible->state().editable);
    // The label says whose name it is, as a screen reader asks it.
    const auto labelledBy = accessible->relations(QAccessible::Label);
    QCOMPARE(labelledBy.size(), 1);
    QCOMPARE(labelledBy.first().first->object(), labelled.label);
}

void AccessibleControlsTest::boxHasTheListAndTheLineEdit()
{
    const AccessibleFactory factory;
    LabelledBox labelled(QStringLiteral("Введите значение толщины линии"));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(labelled.box);
    QVERIFY(accessible != nullptr);
    QCOMPARE(accessible->childCount(), 2);

    QAccessibleInterface* list = accessible->child(0);
    QAccessibleInterface* edit = accessible->child(1);
    QVERIFY(list != nullptr && edit != nullptr);
    QCOMPARE(list->object(), labelled.box->view());
    QCOMPARE(edit->object(), labelled.box->lineEdit());
    QCOMPARE(edit->role(), QAccessible::EditableText);
    QCOMPARE(accessible->indexOfChild(list), 0);
    QCOMPARE(accessible->indexOfChild(edit), 1);
    QCOMPARE(accessible->indexOfChild(QAccessible::queryAccessibleInterface(labelled.label)), -1);
    QCOMPARE(accessible->child(2), nullptr);
    // The tree reads the same upwards.
    QCOMPARE(edit->parent(), accessible);

    labelled.panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&labelled.panel));
    const QPoint editCentre = labelled.box->lineEdit()->mapToGlobal(labelled.box->lineEdit()->rect().center());
    QCOMPARE(accessible->childAt(editCentre.x(), editCentre.y()), edit);
    const QPoint labelCentre = labelled.label->mapToGlobal(labelled.label->rect().center());
    QCOMPARE(accessible->childAt(labelCentre.x(), labelCentre.y()), nullptr);
}

void AccessibleControlsTest::failureIsTheBoxDescription()
{
    const AccessibleFactory factory;
    LabelledBox labelled(QStringLiteral("Введите значение массштаба"));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(labelled.box);
    QVERIFY(accessible != nullptr);
    QCOMPARE(accessible->text(QAccessible::Description), QString());

    const QString message = QStringLiteral("'abc' is not a valid integer value.");
    labelled.box->ShowFailure(message);
    QCOMPARE(accessible->text(QAccessible::Description), message);
    labelled.box->ShowFailure(std::nullopt);
    QCOMPARE(accessible->text(QAccessible::Description), QString());
}

void AccessibleControlsTest::pressOpensAndClosesTheList()
{
    const AccessibleFactory factory;
    LabelledBox labelled(QStringLiteral("Введите значение массштаба"));
    labelled.panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&labelled.panel));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(labelled.box);
    QVERIFY(accessible != nullptr);
    QAccessibleActionInterface* actions = accessible->actionInterface();
    QVERIFY(actions != nullptr);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
    QVERIFY(accessible->state().collapsed);

    actions->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(labelled.box->view()->isVisible());
    QVERIFY(accessible->state().expanded);
    actions->doAction(QAccessibleActionInterface::showMenuAction());
    QTRY_VERIFY(!labelled.box->view()->isVisible());
    QVERIFY(accessible->state().collapsed);
}

void AccessibleControlsTest::pictureIsAGraphic()
{
    const AccessibleFactory factory;
    TImage image;
    image.setAccessibleName(QStringLiteral("Рисунок"));
    image.setAccessibleDescription(QStringLiteral("VD 1 (100, 100)"));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&image);
    QVERIFY(accessible != nullptr);
    QCOMPARE(accessible->role(), QAccessible::Graphic);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Рисунок"));
    QCOMPARE(accessible->text(QAccessible::Description), QStringLiteral("VD 1 (100, 100)"));
}

void AccessibleControlsTest::pictureDescriptionIsReadWhenAsked()
{
    // Readers being told of a change is checked end to end, over AT-SPI:
    // Qt passes no event on while no reader listens.
    const AccessibleFactory factory;
    TImage image;
    image.setAccessibleDescription(QStringLiteral("set"));
    int asked = 0;
    image.SetDescriptionSource([&] {
        ++asked;
        return QStringLiteral("VD 1 (100, 100)");
    });
    image.DescriptionChanged();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&image);
    QVERIFY(accessible != nullptr);
    QCOMPARE(asked, 0);
    QCOMPARE(accessible->text(QAccessible::Description), QStringLiteral("VD 1 (100, 100)"));
    QCOMPARE(asked, 1);
    image.SetDescriptionSource({});
    QCOMPARE(accessible->text(QAccessible::Description), QStringLiteral("set"));
}

void AccessibleControlsTest::qtDefaultsOnceTheFactoryEnds()
{
    TImage madeBefore;
    {
        const AccessibleFactory factory;
        QCOMPARE(QAccessible::queryAccessibleInterface(&madeBefore)->role(), QAccessible::Graphic);
    }
    // The interface made while the factory lived stays with its control.
    QCOMPARE(QAccessible::queryAccessibleInterface(&madeBefore)->role(), QAccessible::Graphic);
    TImage madeAfter;
    QCOMPARE(QAccessible::queryAccessibleInterface(&madeAfter)->role(), QAccessible::Client);
}

QTEST_MAIN(AccessibleControlsTest)

#include "tst_accessible_controls.moc"
