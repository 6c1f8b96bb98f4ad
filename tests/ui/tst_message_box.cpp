// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "SystemDialog.h"
#include "TApplication.h"
#include "form1_driver.h"

#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <optional>

namespace {

struct Shown {
    // Qt's box; null where the box is the system's.
    QPointer<QMessageBox> Box;
    bool SystemBox = false;
    QString Text;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    // The system's box: the window it belongs to, and whether that window
    // is disabled while the box is up.
    SystemDialog::Handle Owner = 0;
    bool OwnerDisabled = false;
};

// A message box that is up: Qt's, or the system's where the program's box
// is the system's (SystemDialog).
class OpenBox final {
public:
    // The box up now that is not among those given.
    static std::optional<OpenBox> Find(const QList<OpenBox>& except)
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        const auto noted = [&except](const OpenBox& open) { return except.contains(open); };
        if (box != nullptr && box->isVisible() && !noted(OpenBox(box)))
            return OpenBox(box);
        QList<SystemDialog::Handle> seen;
        for (const OpenBox& open : except)
            if (open.system_)
                seen.append(open.system_->Id());
        if (std::optional<SystemDialog> system = SystemDialog::FindOpen(SystemDialogKind::Message, seen))
            return OpenBox(*system);
        return std::nullopt;
    }

    // Qt's box may be shown again for another message; the system's never.
    bool StillUp() const { return system_ || (!box_.isNull() && box_->isVisible()); }

    Shown Note() const
    {
        if (system_)
            return {nullptr,          true,
                    system_->Text(),  SystemMessageIcon(*system_),
                    system_->Owner(), system_->OwnerDisabled()};
        return {box_, false, box_->text(), box_->icon(), 0, false};
    }

    void Close()
    {
        if (system_)
            system_->Press(DialogButton::Ok);
        else if (!box_.isNull())
            QTest::keyClick(box_, Qt::Key_Escape);
    }

    friend bool operator==(const OpenBox& a, const OpenBox& b)
    {
        return a.box_ == b.box_ && (a.system_ ? a.system_->Id() : 0) == (b.system_ ? b.system_->Id() : 0);
    }

private:
    explicit OpenBox(QMessageBox* box)
        : box_(box)
    {
    }
    explicit OpenBox(const SystemDialog& system)
        : system_(system)
    {
    }

    QPointer<QMessageBox> box_;
    std::optional<SystemDialog> system_;
};

// Shows the messages one after the other through the application's
// handler, notes each box that comes up and closes it from the keyboard.
QList<Shown> ShowMessages(TApplication& application, const QStringList& messages)
{
    QList<Shown> shown;
    // The boxes up now that have been noted: a box shown again counts again.
    QList<OpenBox> noted;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        noted.removeIf([](const OpenBox& box) { return !box.StillUp(); });
        std::optional<OpenBox> box = OpenBox::Find(noted);
        if (!box)
            return;
        noted.append(*box);
        shown.append(box->Note());
        box->Close();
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
    if (shown.at(0).SystemBox) {
        for (const Shown& box : shown) {
            QCOMPARE(box.Owner, SystemDialog::Handle(mainWindow_->winId()));
            QVERIFY(box.OwnerDisabled);
        }
        QSKIP("Windows' own box (MessageBoxW) is made for every message, shows plain text only and is gone once "
              "closed: no box of Qt's is kept");
    }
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
    std::optional<OpenBox> kept;
    std::optional<Shown> keptShown;
    std::optional<Shown> own;
    bool secondDone = false;
    // The second message is sent from its own timer: a timer's handler is
    // not called again while it runs, so the poll keeps going inside the
    // second box's loop. A timer with a period, since under Wine one of no
    // period never fires inside the loop of Windows' own box.
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!kept) {
            kept = OpenBox::Find({});
            if (!kept)
                return;
            keptShown = kept->Note();
            QTimer::singleShot(1, [&] {
                Application().ShowException(second);
                secondDone = true;
            });
        } else if (!own) {
            std::optional<OpenBox> box = OpenBox::Find({*kept});
            if (!box)
                return;
            own = box->Note();
            box->Close();
        } else if (secondDone) {
            kept->Close();
            poll.stop();
        }
    });
    poll.start();
    Application().ShowException(first);
    poll.stop();

    QVERIFY(secondDone);
    QVERIFY(keptShown);
    QVERIFY(own);
    QCOMPARE(keptShown->Text, first + QLatin1Char('.'));
    QCOMPARE(own->Text, second + QLatin1Char('.'));
    if (keptShown->SystemBox)
        QSKIP("Windows' own boxes (MessageBoxW) are each gone once closed: no box of Qt's is kept for later");
    // A box of its own, gone once it closed; the kept one stays for later.
    QVERIFY(own->Box.isNull());
    QVERIFY(!keptShown->Box.isNull());
    QVERIFY(!keptShown->Box->isVisible());
}

void TestMessageBox::aHiddenBoxKeepsNoFocusConnection()
{
    if (Application().metaObject()->indexOfSlot("_q_updateFocusObject(QObject*)") < 0)
        QSKIP("This Qt connects the focus windows some other way.");
    const QList<Shown> shown
        = ShowMessages(Application(), QStringList(5, QStringLiteral("'c' is not a valid integer value")));
    QCOMPARE(shown.size(), 5);
    if (shown.last().SystemBox)
        QSKIP("Windows' own box (MessageBoxW) has no window of Qt's to keep a connection");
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
