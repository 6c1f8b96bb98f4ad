// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "FailedConnections.h"
#include "StartUp.h"
#include "TApplication.h"
#include "TColorDialog.h"
#include "TImage.h"
#include "Unit1.h"
#include "Unit2.h"
#include "redraw_waits.h"
#include "tst_colour_driver.h"

#include <QAction>
#include <QPushButton>
#include <QTest>

namespace {

// Button3 and N7 lead to the object colour, Button4 and N8 to the background colour.
enum class Command { Button3, N7, Button4, N8 };

// One command, what the user does in its dialog, and what must hold afterwards. ExpectOpenedOn is
// the colour the dialog starts with, before Pick is chosen; the two TColor fields are compared
// with ObjectTable once the command has returned.
struct Step {
    Command Trigger;
    QColor Pick;
    DialogAnswer Answer;
    QColor ExpectOpenedOn;
    TColor ExpectObjectColor;
    TColor ExpectBackColor;
};

// The dialog is opened and answered within this call, so a ColourDialogUser must exist before it,
// and its What() can be read right after.
void Run(Command command)
{
    switch (command) {
    case Command::Button3: QTest::mouseClick(Form1->Button3, Qt::LeftButton); break;
    case Command::N7: Form1->N7->trigger(); break;
    case Command::Button4: QTest::mouseClick(Form1->Button4, Qt::LeftButton); break;
    case Command::N8: Form1->N8->trigger(); break;
    }
}

// The picture as the next ticks draw it.
QRgb PicturePixel(int x, int y)
{
    const QImage* picture = Form1->Image1->Picture();
    // With no picture the result is 0, whose alpha is zero; it equals no colour made by qRgb, so a
    // comparison with one fails.
    return picture != nullptr ? picture->pixel(x, y) : 0;
}

// Takes a copy, so the caller's text keeps its ampersands.
QString WithoutMnemonic(QString text)
{
    return text.remove(QLatin1Char('&'));
}

} // namespace

// Lets Qt Test carry a list of steps in a data column. The macro specialises a Qt template and so
// has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Step)

class ColourCommandsTest final : public QObject {
    Q_OBJECT
private slots:
    // Runs once before everything else, while init() runs before each test and each data row.
    void initTestCase();
    void init();
    void commands_data();
    void commands();
    void redSymbolsKeepWindowTextDesignations();
    void redrawGoesOnBehindTheDialogWithTheOldColours();
    void dialogReadsRussian();
};

void ColourCommandsTest::init()
{
    // As at start-up: each test begins on a fresh table and fresh dialogs.
    ObjectTable = TObjectTable{};
    ObjectTable.Initialise();
    Form1->DrawingChanged();
    // Each dialog keeps its confirmed colour from one opening to the next, so without this a row
    // would open on the colour left by the row before.
    Form1->ColorDialog1->Color = clBlack;
    Form1->ColorDialog2->Color = clBlack;
}

void ColourCommandsTest::commands_data()
{
    QTest::addColumn<QList<Step>>("steps");

    const QColor orange(0xFF, 0x80, 0x10);
    const QColor teal(0x10, 0x80, 0x90);
    // TColor holds red in its lowest byte: FF, 80, 10 becomes 0x1080FF, and teal's 10, 80, 90
    // becomes 0x908010. The outer bytes differ in both, so swapped channels would be noticed.
    const TColor orangeColor = 0x1080FF;
    const TColor tealColor = 0x908010;
    const auto Ok = DialogAnswer::Ok;
    const auto Cancel = DialogAnswer::Cancel;

    // Cancel still applies the dialog's own colour, which is black here. The symbols are black
    // already, so nothing changes to the eye; in the next two rows the same rule turns a white
    // background black.
    QTest::newRow("object: cancel before any ok leaves the symbols black")
        << QList<Step>{{Command::Button3, orange, Cancel, Qt::black, clBlack, clWhite}};
    QTest::newRow("background: cancel before any ok turns it black")
        << QList<Step>{{Command::Button4, orange, Cancel, Qt::black, clBlack, clBlack}};
    QTest::newRow("background from the menu: cancel before any ok turns it black")
        << QList<Step>{{Command::N8, orange, Cancel, Qt::black, clBlack, clBlack}};
    QTest::newRow("object: ok, then cancel applies the confirmed colour again")
        << QList<Step>{{Command::Button3, orange, Ok, Qt::black, orangeColor, clWhite},
                       {Command::Button3, teal, Cancel, orange, orangeColor, clWhite}};
    QTest::newRow("background: ok, then cancel applies the confirmed colour again")
        << QList<Step>{{Command::N8, teal, Ok, Qt::black, clBlack, tealColor},
                       {Command::N8, orange, Cancel, teal, clBlack, tealColor}};
    // The second step opens on the orange confirmed through the button, and the third on the teal
    // confirmed through the menu: both ways use one dialog and its memory.
    QTest::newRow("button and menu item share the object dialog")
        << QList<Step>{{Command::Button3, orange, Ok, Qt::black, orangeColor, clWhite},
                       {Command::N7, teal, Ok, orange, tealColor, clWhite},
                       {Command::Button3, orange, Cancel, teal, tealColor, clWhite}};
    QTest::newRow("button and menu item share the background dialog")
        << QList<Step>{{Command::N8, orange, Ok, Qt::black, clBlack, orangeColor},
                       {Command::Button4, teal, Cancel, orange, clBlack, orangeColor}};
    // Button4 finds the background white and the objects orange, yet its dialog opens on its own
    // black.
    QTest::newRow("each dialog opens on its own colour, not on the field's")
        << QList<Step>{{Command::N7, orange, Ok, Qt::black, orangeColor, clWhite},
                       {Command::Button4, teal, Ok, Qt::black, orangeColor, tealColor},
                       {Command::Button3, teal, Cancel, orange, orangeColor, tealColor},
                       {Command::N8, orange, Cancel, teal, orangeColor, tealColor}};
}

void ColourCommandsTest::commands()
{
    QFETCH(QList<Step>, steps);

    for (qsizetype index = 0; index < steps.size(); ++index) {
        const Step& step = steps[index];
        // Counted from 1 for the failure message.
        const QByteArray name = "step " + QByteArray::number(index + 1);
        // Set up before the command, as Run returns only when the dialog is closed, and made anew
        // so that What() tells of this step alone.
        ColourDialogUser user(step.Pick, step.Answer);
        Run(step.Trigger);
        QVERIFY2(user.What().Opened, name);
        QCOMPARE(user.What().OpenedOn, step.ExpectOpenedOn);
        QCOMPARE(ObjectTable.ObjectColor, step.ExpectObjectColor);
        QCOMPARE(ObjectTable.BackColor, step.ExpectBackColor);
    }
}

void ColourCommandsTest::redSymbolsKeepWindowTextDesignations()
{
    ColourDialogUser user(Qt::red, DialogAnswer::Ok);
    Run(Command::Button3);
    QVERIFY(user.What().Opened);

    // Symbol 1 is anchored at (100, 100): its lead runs along y = 99 and its
    // designation, "VD" then "1", starts at (130, 70) on a white cell.
    QVERIFY(RedrawWaits::ForPixel(*Form1, {200, 99}, qRgb(255, 0, 0)));
    // A system colour, resolved here to the one in use. Were it red, the loop below could not tell
    // the designation from the symbol.
    const QRgb windowText = ColorToRGB(clWindowText);
    QVERIFY(windowText != qRgb(255, 0, 0));
    int textPixels = 0;
    // The cell is 28 by 12 pixels, and each must be text colour or white; a single red or blended
    // pixel fails the test.
    for (int y = 70; y < 82; ++y) {
        for (int x = 130; x < 158; ++x) {
            const QRgb pixel = PicturePixel(x, y);
            QVERIFY2(pixel == windowText || pixel == qRgb(255, 255, 255),
                     qPrintable(QStringLiteral("(%1, %2) is #%3").arg(x).arg(y).arg(pixel, 8, 16)));
            textPixels += pixel == windowText ? 1 : 0;
        }
    }
    // An empty white cell would pass the loop, so some text must be found too.
    QVERIFY(textPixels > 10);
}

void ColourCommandsTest::redrawGoesOnBehindTheDialogWithTheOldColours()
{
    // Waits for a first picture in the old colours, so that a later change can only come from a
    // redraw.
    QVERIFY(RedrawWaits::ForPixel(*Form1, {200, 99}, qRgb(0, 0, 0)));
    bool movedWhileOpen = false;
    bool oldColoursWhileOpen = false;
    // The callback runs while the dialog is open. Its red is picked but never confirmed; the blue
    // is what Ok applies in the end.
    ColourDialogUser user(Qt::blue, DialogAnswer::Ok, [&](const PickInDialog& pick) {
        pick(Qt::red);
        // Only a tick can bring the moved symbol to the picture.
        ObjectTable.PosY.Set(1, 300);
        Form1->DrawingChanged();
        // The lead lies one row above the anchor, so moving the symbol from 100 to 300 takes it
        // from row 99 to row 299.
        movedWhileOpen = RedrawWaits::ForPicture(
            *Form1, [](const QImage& picture) { return picture.pixel(200, 299) != qRgb(255, 255, 255); });
        // The results go into flags, as a failing QVERIFY in here would leave only the callback
        // and not the test.
        oldColoursWhileOpen = PicturePixel(200, 299) == qRgb(0, 0, 0) && PicturePixel(10, 10) == qRgb(255, 255, 255);
    });
    Run(Command::Button4);
    QVERIFY(user.What().Opened);
    QVERIFY(movedWhileOpen);
    QVERIFY(oldColoursWhileOpen);
    // The confirmed blue reaches the picture with a later tick, hence the wait.
    QVERIFY(RedrawWaits::ForPixel(*Form1, {10, 10}, qRgb(0, 0, 255)));
}

void ColourCommandsTest::dialogReadsRussian()
{
    ColourDialogUser user(Qt::red, DialogAnswer::Cancel);
    Run(Command::N7);
    QVERIFY(user.What().Opened);
    QCOMPARE(user.What().Title, QStringLiteral("Выбор цвета"));
    QCOMPARE(WithoutMnemonic(user.What().CancelText), QStringLiteral("Отмена"));
    // The wording of this button is left open; it only has to have one.
    QVERIFY(!user.What().OkText.isEmpty());
}

void ColourCommandsTest::initTestCase()
{
    FailOnFailedConnections();
    // Started as the program starts, translation included.
    StartUp(*Application);
    Form1->show();
}

int main(int argc, char** argv)
{
    // Built before the tests run, since initTestCase() starts the program up through Application
    // and shows Form1.
    TApplication application(argc, argv);
    ColourCommandsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_colour_commands.moc"
