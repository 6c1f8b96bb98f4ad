// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "FailedConnections.h"
#include "StartUp.h"
#include "TApplication.h"
#include "TImage.h"
#include "Unit1.h"
#include "Unit2.h"
#include "redraw_waits.h"

#include <QAction>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <chrono>

namespace {

// Generous: the tests must pass on a loaded machine too.
constexpr int WaitLimit = 20000;

QRgb PicturePixel(int x, int y)
{
    const QImage* picture = Form1->Image1->Picture();
    return picture != nullptr ? picture->pixel(x, y) : 0;
}

int ShownAboutWindows()
{
    int shown = 0;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<TForm2*>(window) != nullptr && window->isVisible())
            ++shown;
    return shown;
}

} // namespace

class AboutCommandsTest final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void createdHiddenAtStartUp();
    void aboutTwiceGivesOneWindowInFront();
    void mainWindowStaysLiveWhileAboutIsOpen();
    void closingAboutLeavesTheProgramRunningAndExitEndsIt();
};

void AboutCommandsTest::createdHiddenAtStartUp()
{
    QVERIFY(Form2 != nullptr);
    QVERIFY(Form2->isHidden());
    QVERIFY(Application->MainForm() == Form1);
}

void AboutCommandsTest::aboutTwiceGivesOneWindowInFront()
{
    Form1->N3->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == Form2, WaitLimit);

    Form1->activateWindow();
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == Form1, WaitLimit);
    Form1->N3->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == Form2, WaitLimit);
    QCOMPARE(ShownAboutWindows(), 1);
}

void AboutCommandsTest::mainWindowStaysLiveWhileAboutIsOpen()
{
    Form2->Show();
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == Form2, WaitLimit);
    QVERIFY(QApplication::activeModalWidget() == nullptr);

    // A new symbol is anchored at (400, 100); only a tick draws its lead.
    QCOMPARE(PicturePixel(500, 99), qRgb(255, 255, 255));
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    QCOMPARE(ObjectTable.ObjectCount, 2);
    QVERIFY(RedrawWaits::ForPixel(*Form1, {500, 99}, qRgb(0, 0, 0)));
    QVERIFY(Form2->isVisible());
}

void AboutCommandsTest::closingAboutLeavesTheProgramRunningAndExitEndsIt()
{
    Form2->Show();
    bool runningAfterAboutClosed = false;
    QTimer::singleShot(0, Form1, [&runningAfterAboutClosed] {
        Form2->close();
        // A quit would be handled here and close the main window too.
        QCoreApplication::sendPostedEvents();
        runningAfterAboutClosed = Form1->isVisible() && Form2->isHidden();
        Form2->Show();
        Form1->N4->trigger();
    });
    // A stuck loop would otherwise hold the test until its time runs out.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    watchdog.start(std::chrono::minutes(1));

    QCOMPARE(Application->Run(), 0);
    QVERIFY(runningAfterAboutClosed);
    QVERIFY(!Form1->isVisible());
    QVERIFY(!Form2->isVisible());
}

void AboutCommandsTest::initTestCase()
{
    FailOnFailedConnections();
    // Started as the program starts.
    StartUp(*Application);
    Form1->show();
}

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    AboutCommandsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_about_commands.moc"
