// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "TApplication.h"

#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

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
        shown.append({ box, box->text(), box->icon() });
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
    const QStringList messages { QStringLiteral("'a' is not a valid integer value"),
                                 QStringLiteral("'<b>b</b>' is not a valid integer value") };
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

int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    application.Initialize();
    TestMessageBox test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_message_box.moc"
