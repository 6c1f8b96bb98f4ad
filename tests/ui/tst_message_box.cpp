// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "TApplication.h"

#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

struct Shown {
    QPointer<QMessageBox> Box;
    QString Text;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
};

// Shows the messages one after the other through the application's
// handler, notes each box that comes up and closes it from the keyboard.
QList<Shown> ShowMessages(TApplication& application, const QStringList& messages)
{
    QList<Shown> shown;
    // The boxes up now that have been noted: a box shown again counts again.
    QList<QPointer<QMessageBox>> noted;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        noted.removeIf([](const QPointer<QMessageBox>& box) { return box.isNull() || !box->isVisible(); });
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible() || noted.contains(box))
            return;
        noted.append(box);
        shown.append({box, box->text(), box->icon()});
        QTest::keyClick(box, Qt::Key_Escape);
    });
    poll.start();
    for (const QString& message : messages) {
        application.ShowException(message);
        noted.clear();
    }
    return shown;
}

} // namespace

class TestMessageBox final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void oneBoxForEveryMessage();
    void aMessageWhileTheBoxIsUpGetsABoxOfItsOwn();
    void aHiddenBoxKeepsNoFocusConnection();

private:
    TApplication& Application() { return *static_cast<TApplication*>(QCoreApplication::instance()); }
    QWidget* mainWindow_ = nullptr;
};

void TestMessageBox::initTestCase()
{
    Application().CreateForm(mainWindow_);
    mainWindow_->show();
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow_));
}

void TestMessageBox::oneBoxForEveryMessage()
{
    const QStringList messages{QStringLiteral("'a' is not a valid integer value"),
                               QStringLiteral("'<b>b</b>' is not a valid integer value")};
    const QList<Shown> shown = ShowMessages(Application(), messages);
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown.at(0).Text, messages.at(0) + QLatin1Char('.'));
    QCOMPARE(shown.at(1).Text, messages.at(1) + QLatin1Char('.'));
    QCOMPARE(shown.at(1).Icon, QMessageBox::Critical);
    QCOMPARE(shown.at(1).Box->textFormat(), Qt::PlainText);
    // The same box both times, kept by the main window, and hidden again.
    QVERIFY(!shown.at(0).Box.isNull());
    QCOMPARE(shown.at(0).Box.data(), shown.at(1).Box.data());
    QCOMPARE(shown.at(0).Box->parentWidget(), mainWindow_);
    QVERIFY(!shown.at(0).Box->isVisible());
}

void TestMessageBox::aMessageWhileTheBoxIsUpGetsABoxOfItsOwn()
{
    const QString first = QStringLiteral("'a' is not a valid integer value");
    const QString second = QStringLiteral("'b' is not a valid integer value");
    QPointer<QMessageBox> kept;
    QPointer<QMessageBox> own;
    QString ownText;
    bool secondDone = false;
    // The second message is sent from its own timer: a timer's handler is
    // not called again while it runs, so the poll keeps going inside the
    // second box's loop.
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible())
            return;
        if (kept.isNull()) {
            kept = box;
            QTimer::singleShot(0, [&] {
                Application().ShowException(second);
                secondDone = true;
            });
        } else if (box != kept && own.isNull()) {
            own = box;
            ownText = box->text();
            QTest::keyClick(box, Qt::Key_Escape);
        } else if (box == kept && secondDone) {
            QTest::keyClick(box, Qt::Key_Escape);
        }
    });
    poll.start();
    Application().ShowException(first);
    poll.stop();

    QVERIFY(secondDone);
    QVERIFY(!kept.isNull());
    QCOMPARE(kept->text(), first + QLatin1Char('.'));
    QCOMPARE(ownText, second + QLatin1Char('.'));
    // A box of its own, gone once it closed; the kept one stays for later.
    QVERIFY(own.isNull());
    QVERIFY(!kept->isVisible());
}

void TestMessageBox::aHiddenBoxKeepsNoFocusConnection()
{
    if (Application().metaObject()->indexOfSlot("_q_updateFocusObject(QObject*)") < 0)
        QSKIP("This Qt connects the focus windows some other way.");
    const QList<Shown> shown
        = ShowMessages(Application(), QStringList(5, QStringLiteral("'c' is not a valid integer value")));
    QCOMPARE(shown.size(), 5);
    QWindow* const boxWindow = shown.last().Box->windowHandle();
    QVERIFY(boxWindow != nullptr);
    // As the window manager does once the box is gone.
    mainWindow_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(mainWindow_));
    // The widget counts as active before the window system's focus change
    // has been delivered; on a slow run that comes a few events later.
    QTRY_COMPARE(QGuiApplication::focusWindow(), mainWindow_->windowHandle());
    // Removing what is left tells whether anything was: nothing must be.
    QVERIFY(!QObject::disconnect(boxWindow, SIGNAL(focusObjectChanged(QObject*)), &Application(),
                                 SLOT(_q_updateFocusObject(QObject*))));
    // The focus window still has its own, and gets it back.
    QWindow* const focusWindow = QGuiApplication::focusWindow();
    QVERIFY(QObject::disconnect(focusWindow, SIGNAL(focusObjectChanged(QObject*)), &Application(),
                                SLOT(_q_updateFocusObject(QObject*))));
    QObject::connect(focusWindow, SIGNAL(focusObjectChanged(QObject*)), &Application(),
                     SLOT(_q_updateFocusObject(QObject*)));
}

int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    application.Initialize();
    TestMessageBox test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_message_box.moc"
