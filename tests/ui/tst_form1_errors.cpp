// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "FailedConnections.h"
#include "form1_driver.h"

#include <QAccessible>
#include <QLabel>

// Checks what the form does when the text in its scale box or width box cannot be read as an
// integer: the message it shows, the mark on the box, and what goes on while the message is open.
// Apart from the title test, each test builds its own Form1Driver and attaches a MessageWatcher to
// Timer1 before it types, because a tick reads the boxes. ExpectMessages then compares the running
// total of messages. The form and the tests share the global ObjectTable, where the tests look up
// or change the symbol count, positions and colour.
class TestForm1Errors final : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this before every test function and again for each data row, so it takes effect
    // even when one test is run alone.
    void init() { FailOnFailedConnections(); }
    void titleFromFileName_data();
    void titleFromFileName();
    void message_data();
    void message();
    void messageShowsTheTextAsTyped_data();
    void messageShowsTheTextAsTyped();
    void reportedOncePerFailingText();
    void failingBoxIsMarked_data();
    void failingBoxIsMarked();
    void redrawGoesOnBehindTheMessage();
    void noSymbolNoMessage();
    void messageReleasesTheDragHold();
};

// Together the rows fix the rule: the directory goes, the name is cut at its first full stop, and
// the letters after the first become lower case. The first letter stays as it is and is not
// raised, so tst_Form1 gives tst_form1 while THYRISTOR gives Thyristor.
void TestForm1Errors::titleFromFileName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    // clang-format off
    QTest::newRow("plain name") << "/usr/bin/thyristor" << "thyristor";
    QTest::newRow("upper case after the first") << "/opt/THYRISTOR" << "Thyristor";
    QTest::newRow("up to the first full stop") << "build/My.Prog.bin" << "My";
    QTest::newRow("mixed case") << "tst_Form1" << "tst_form1";
    QTest::newRow("nothing before the stop") << "/tmp/.hidden" << "";
    // clang-format on
}

void TestForm1Errors::titleFromFileName()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(TApplication::TitleFromFileName(path), title);
}

void TestForm1Errors::message_data()
{
    QTest::addColumn<QString>("scale");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("text");
    // clang-format off
    QTest::newRow("letters in the scale box") << "a" << "1" << "'a' is not a valid integer value.";
    QTest::newRow("empty scale box") << "" << "1" << "'' is not a valid integer value.";
    // The text is not trimmed before it is read, and the message quotes it with its space.
    QTest::newRow("trailing space in the width box") << "1" << "2 " << "'2 ' is not a valid integer value.";
    QTest::newRow("both bad: the scale box is read first") << "x" << "y" << "'x' is not a valid integer value.";
    // clang-format on
}

void TestForm1Errors::message()
{
    QFETCH(QString, scale);
    QFETCH(QString, width);
    QFETCH(QString, text);
    Form1Driver driver;
    TForm1& form = driver.Form();
    QVERIFY(driver.Show());
    MessageWatcher watcher(*form.Timer1);
    // Both boxes have to be filled before a tick reads them. In the last row, a tick between these
    // two lines would find scale 1 and width y, and would report 'y' first.
    driver.Type(*form.ComboBoxEx2, width);
    driver.Type(*form.ComboBoxEx1, scale);

    // On failure QVERIFY leaves the test, so first() below is not called on a list that may be
    // empty.
    QVERIFY(ExpectMessages(driver, watcher, 1));
    const MessageWatcher::Message& shown = watcher.Shown().first();
    QCOMPARE(shown.Text, text);
    QCOMPARE(shown.Title, QStringLiteral("tst_form1_errors"));
    QCOMPARE(shown.Icon, QMessageBox::Critical);
    QCOMPARE(shown.Buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // The tick ends at the failing read: only the background is drawn.
    QVERIFY(driver.WaitForPicture([](const QImage& picture) {
        // At scale 1 a symbol at (100, 100) makes pixel (130, 99) black, as the layout tests
        // check. White at both points shows that the old symbol was wiped and not drawn again.
        return picture.pixel(130, 99) == qRgb(255, 255, 255) && picture.pixel(160, 100) == qRgb(255, 255, 255);
    }));
}

void TestForm1Errors::messageShowsTheTextAsTyped_data()
{
    QTest::addColumn<QString>("text");
    // A message box takes text that looks like markup for rich text unless
    // told otherwise, and would show "'x' is not ..." for "<b>x</b>".
    QTest::newRow("bold tags") << "<b>x</b>";
    QTest::newRow("an entity") << "&lt;1&gt;";
    QTest::newRow("a link") << "<a href=\"x\">2</a>";
    QTest::newRow("a line break tag") << "3<br>4";
}

// The callback runs while the message is open, the one time its label can be inspected. A box
// drawn by Qt is judged by that label, a system box by the text the watcher recorded.
void TestForm1Errors::messageShowsTheTextAsTyped()
{
    QFETCH(QString, text);
    Form1Driver driver;
    QVERIFY(driver.Show());
    QString drawn;
    MessageWatcher watcher(*driver.Form().Timer1, [&] {
        const auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // This is the object name Qt gives the text label inside a QMessageBox. With a system box
        // there is no such widget: the label stays null, the query returns null, and drawn stays
        // empty.
        const auto* label = box != nullptr ? box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")) : nullptr;
        // What is read out is what is drawn: the plain text of the label.
        if (QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(const_cast<QLabel*>(label)))
            drawn = accessible->text(QAccessible::Name);
    });
    driver.Type(*driver.Form().ComboBoxEx1, text);
    QVERIFY(ExpectMessages(driver, watcher, 1));
    // The system's box draws its text control's text as it is, markup and
    // all: the text that reached it is what it shows.
    const MessageWatcher::Message& shown = watcher.Shown().first();
    QCOMPARE(shown.SystemBox ? shown.Text : drawn, QStringLiteral("'%1' is not a valid integer value.").arg(text));
}

// One failing pair of texts brings one message, however many ticks read it, and a successful read
// in between makes the same text count as new. The total goes 1 for a, 2 for b, 3 for b after a
// good 2, and 4 for the width w.
void TestForm1Errors::reportedOncePerFailingText()
{
    Form1Driver driver;
    TForm1& form = driver.Form();
    QVERIFY(driver.Show());
    MessageWatcher watcher(*form.Timer1);

    driver.Type(*form.ComboBoxEx1, QStringLiteral("a"));
    QVERIFY(ExpectMessages(driver, watcher, 1));
    driver.Type(*form.ComboBoxEx1, QStringLiteral("b"));
    QVERIFY(ExpectMessages(driver, watcher, 2));
    QCOMPARE(watcher.Shown().last().Text, QStringLiteral("'b' is not a valid integer value."));

    // Corrected, then the same bad text typed again: a new failure.
    driver.Type(*form.ComboBoxEx1, QStringLiteral("2"));
    // The wait is needed: a tick must read the good 2 before b comes back. Otherwise the form
    // would see b followed by b, and the total would stay at 2.
    QVERIFY(driver.WaitForPicture([](const QImage& picture) { return SymbolAt(picture, {100, 100}, 2); }));
    driver.Type(*form.ComboBoxEx1, QStringLiteral("b"));
    QVERIFY(ExpectMessages(driver, watcher, 3));

    // A failing width with the scale corrected is another pair of texts.
    driver.Type(*form.ComboBoxEx1, QStringLiteral("1"));
    // A tick between these two lines does no harm: it reads 1 and 1, which succeeds, so the total
    // still goes from 3 to 4.
    driver.Type(*form.ComboBoxEx2, QStringLiteral("w"));
    QVERIFY(ExpectMessages(driver, watcher, 4));
    QCOMPARE(watcher.Shown().last().Text, QStringLiteral("'w' is not a valid integer value."));
}

void TestForm1Errors::failingBoxIsMarked_data()
{
    QTest::addColumn<QString>("scale");
    QTest::addColumn<QString>("width");
    QTest::addColumn<bool>("scaleMarked");
    QTest::addColumn<QString>("message");
    // clang-format off
    QTest::newRow("scale box") << "a" << "1" << true << "'a' is not a valid integer value.";
    QTest::newRow("width box") << "1" << "" << false << "'' is not a valid integer value.";
    QTest::newRow("both bad: only the scale box, read first")
        << "x" << "y" << true << "'x' is not a valid integer value.";
    // clang-format on
}

void TestForm1Errors::failingBoxIsMarked()
{
    QFETCH(QString, scale);
    QFETCH(QString, width);
    QFETCH(bool, scaleMarked);
    QFETCH(QString, message);
    Form1Driver driver;
    TForm1& form = driver.Form();
    QVERIFY(driver.Show());
    // In the row with both texts bad, other is the width box. Its text is bad too, but the tick
    // stopped at the scale box, so it must stay unmarked.
    TComboBoxEx& failing = scaleMarked ? *form.ComboBoxEx1 : *form.ComboBoxEx2;
    TComboBoxEx& other = scaleMarked ? *form.ComboBoxEx2 : *form.ComboBoxEx1;
    // Colour and geometry are taken before anything is typed, as the state to return to. The same
    // colour is later expected of the other box, so both boxes must start out with equal text
    // colours.
    const QColor normalText = failing.lineEdit()->palette().color(QPalette::Text);
    const QRect geometry = failing.geometry();
    MessageWatcher watcher(*form.Timer1);
    driver.Type(*form.ComboBoxEx2, width);
    driver.Type(*form.ComboBoxEx1, scale);

    // Still one message, and after it the mark, which moves nothing.
    QVERIFY(ExpectMessages(driver, watcher, 1));
    QCOMPARE(failing.toolTip(), message);
    QCOMPARE(failing.lineEdit()->palette().color(QPalette::Text), QColor(Qt::red));
    QCOMPARE(failing.geometry(), geometry);
    QCOMPARE(other.toolTip(), QString());
    QCOMPARE(other.lineEdit()->palette().color(QPalette::Text), normalText);

    // Put right: gone from the first tick that no longer fails, with no
    // further message.
    QSignalSpy ticks(form.Timer1, &QTimer::timeout);
    driver.Type(*form.ComboBoxEx1, QStringLiteral("2"));
    driver.Type(*form.ComboBoxEx2, QStringLiteral("1"));
    QVERIFY(QTest::qWaitFor([&] { return ticks.count() >= 1; }, WaitLimit));
    QCOMPARE(failing.toolTip(), QString());
    QCOMPARE(failing.lineEdit()->palette().color(QPalette::Text), normalText);
    // The watcher counts from its creation, so a total of 1 still means the first message alone.
    QVERIFY(ExpectMessages(driver, watcher, 1));
}

void TestForm1Errors::redrawGoesOnBehindTheMessage()
{
    Form1Driver driver;
    TForm1& form = driver.Form();
    QVERIFY(driver.Show());
    // Set in the callback and checked after it, because a QVERIFY inside the lambda would leave
    // only the lambda and not the test.
    bool redrawnBehind = false;
    MessageWatcher watcher(*form.Timer1, [&] {
        ObjectTable.BackColor = clRed;
        form.DrawingChanged();
        redrawnBehind
            = driver.WaitForPicture([](const QImage& picture) { return picture.pixel(5, 5) == qRgb(255, 0, 0); });
    });
    driver.Type(*form.ComboBoxEx1, QStringLiteral("a"));
    QVERIFY(ExpectMessages(driver, watcher, 1));
    QVERIFY(redrawnBehind);
}

// The boxes are read only while there is a symbol to draw. N6 deletes the single symbol the form
// starts with, so the bad text can stay in the box unreported until N5 adds one.
void TestForm1Errors::noSymbolNoMessage()
{
    Form1Driver driver;
    TForm1& form = driver.Form();
    QVERIFY(driver.Show());
    MessageWatcher watcher(*form.Timer1);
    form.N6->trigger();
    QCOMPARE(ObjectTable.ObjectCount, 0);
    driver.Type(*form.ComboBoxEx1, QStringLiteral("a"));
    QVERIFY(ExpectMessages(driver, watcher, 0));

    // With a symbol again, the boxes are read and the text fails.
    form.N5->trigger();
    QVERIFY(ExpectMessages(driver, watcher, 1));
}

// A press over the picture area makes it hold the mouse, so that moves outside still reach it. An
// open message must end that hold, or the area would keep the mouse away from the message.
void TestForm1Errors::messageReleasesTheDragHold()
{
    Form1Driver driver;
    TForm1& form = driver.Form();
    QVERIFY(driver.Show());
    bool releasedWhileOpen = false;
    MessageWatcher watcher(*form.Timer1,
                           [&] { releasedWhileOpen = !form.Image1->Holding() && QWidget::mouseGrabber() == nullptr; });
    QSignalSpy reported(form.Image1, &TImage::MouseMove);

    driver.Move({50, 50});
    driver.Press(Qt::LeftButton, {50, 50});
    driver.Move({60, 60});
    QVERIFY(form.Image1->Holding());
    driver.Type(*form.ComboBoxEx1, QStringLiteral("a"));
    QVERIFY(ExpectMessages(driver, watcher, 1));
    QVERIFY(releasedWhileOpen);

    // The left button is still down. Outside the area nothing is reported
    // any more; over it, the drag goes on.
    reported.clear();
    driver.Move({form.Image1->width() + 50, 100});
    QCOMPARE(reported.count(), 0);
    // The only symbol sits at index 1. It is still where the move to (60, 60) put it, so the move
    // outside the area did not drag it along.
    QCOMPARE(QPoint(ObjectTable.PosX[1], ObjectTable.PosY[1]), QPoint(60, 60));
    driver.Move({200, 210});
    QCOMPARE(reported.count(), 1);
    // The move itself carries the state of the left button, which is why the drag can go on
    // without a new press.
    QCOMPARE(reported.first().at(0).value<TShiftState>(), TShiftState(ssLeft));
    QCOMPARE(QPoint(ObjectTable.PosX[1], ObjectTable.PosY[1]), QPoint(200, 210));
    // Ends the press made above, so that the button does not stay down beyond this test.
    driver.Release(Qt::LeftButton, {200, 210});
}

// A class with Q_OBJECT that is declared in a source file needs its moc output included after it,
// as done below; without it the program does not link.
THYRISTOR_FORM_TEST_MAIN(TestForm1Errors)
#include "tst_form1_errors.moc"
