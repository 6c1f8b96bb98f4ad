// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "ProgramSession.h"
#include "XServer.h"

#include <QGuiApplication>
#include <QTest>

#include <cstdio>

namespace {

// Selects which way a row reaches the colour dialog: a mouse click on the panel, or the keyboard
// in the menu. Both ways join before the dialog is filled in, so they share the later checks.
enum class Trigger { PanelButton, MenuItem };
enum class Field { Object, Background };

// The two colour buttons' centres, relative to the panel, at the design font.
constexpr QPoint Button3Centre(24 + 97 / 2, 488 + 193 / 2);
// Integer division gives (176 + 44, 488 + 96) = (220, 584).
constexpr QPoint Button4Centre(176 + 89 / 2, 488 + 193 / 2);

// Windows are found by this exact title, so waiting for it also checks the dialog's language.
const QString DialogTitle = QStringLiteral("Выбор цвета");

} // namespace

// Lets test data columns carry the enums. The macro specialises a Qt template, so it stands
// outside the unnamed namespace.
Q_DECLARE_METATYPE(Trigger)
Q_DECLARE_METATYPE(Field)

class TestColourEndToEnd final : public QObject {
    Q_OBJECT
private slots:
    void pickThroughTheDialog_data();
    void pickThroughTheDialog();
};

void TestColourEndToEnd::pickThroughTheDialog_data()
{
    QTest::addColumn<Trigger>("trigger");
    QTest::addColumn<Field>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QRgb>("expectBackground");
    QTest::addColumn<QRgb>("expectLines");

    // Each row changes one colour and expects the other to keep its starting value: here the lines
    // stay black, in the next row the background stays white.
    QTest::newRow("background from the panel button")
        << Trigger::PanelButton << Field::Background << QStringLiteral("#20a040") << qRgb(0x20, 0xA0, 0x40)
        << qRgb(0, 0, 0);
    QTest::newRow("object colour from the menu")
        << Trigger::MenuItem << Field::Object << QStringLiteral("#ff0000") << qRgb(255, 255, 255) << qRgb(255, 0, 0);
}

void TestColourEndToEnd::pickThroughTheDialog()
{
    QFETCH(Trigger, trigger);
    QFETCH(Field, field);
    QFETCH(QString, typed);
    QFETCH(QRgb, expectBackground);
    QFETCH(QRgb, expectLines);

    ProgramSession session;
    QVERIFY2(session.Start(), qPrintable(session.Error()));
    const QPoint origin = session.SurfaceOrigin();

    if (trigger == Trigger::PanelButton) {
        const QPoint centre = field == Field::Object ? Button3Centre : Button4Centre;
        QVERIFY(session.Click(session.PanelOrigin() + centre));
    } else {
        // Редактирование, then Цвет объекта or Цвет фона.
        const QList<QPoint> menu = session.MenuBarItems();
        // A failed comparison returns from the test, which keeps menu[1] within the list.
        QCOMPARE(menu.size(), 4);
        QVERIFY(session.OpenMenu(menu[1]));
        QVERIFY(session.Key(QStringLiteral("Down")));
        // One Down reaches the object colour, a second one the background colour.
        if (field == Field::Background)
            QVERIFY(session.Key(QStringLiteral("Down")));
        QVERIFY(session.Key(QStringLiteral("Return")));
    }
    QVERIFY2(session.WaitForWindow(DialogTitle), "no colour dialog titled in Russian");

    // Alt+H goes to the dialog's HTML field; Return presses OK.
    QVERIFY(session.Key(QStringLiteral("alt+h")));
    // Selects the colour already in the field, so that the typed one replaces it.
    QVERIFY(session.Key(QStringLiteral("ctrl+a")));
    QVERIFY(session.Type(typed));
    QVERIFY(session.Key(QStringLiteral("Return")));
    // The open dialog could cover the sampled pixels, so it must be gone first.
    QVERIFY(session.WaitForNoWindow(DialogTitle));

    // Symbol 1 at (100, 100): its lead along y = 99, its designation from
    // (130, 70) in the window-text colour, black in the standard scheme.
    QVERIFY(session.WaitForScreen([&](const QImage& screen) {
        if (screen.pixel(origin + QPoint(400, 400)) != expectBackground
            || screen.pixel(origin + QPoint(200, 99)) != expectLines
            || screen.pixel(origin + QPoint(270, 99)) != expectLines)
            return false;
        int textPixels = 0;
        for (int y = 70; y < 82; ++y) {
            for (int x = 130; x < 158; ++x) {
                const QRgb pixel = screen.pixel(origin + QPoint(x, y));
                // Just two colours may occur in the cell, so a designation drawn in the object
                // colour, red in the second row, fails here.
                if (pixel != expectBackground && pixel != qRgb(0, 0, 0))
                    return false;
                textPixels += pixel == qRgb(0, 0, 0) ? 1 : 0;
            }
        }
        // The cell is 28 by 12, or 336 pixels. Without a minimum of black ones, an empty cell
        // would pass.
        return textPixels > 10;
    }));
}

THYRISTOR_END_TO_END_TEST_MAIN(TestColourEndToEnd)

#include "tst_colour_e2e.moc"
