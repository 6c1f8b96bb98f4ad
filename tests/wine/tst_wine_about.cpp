// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "Resources.h"
#include "WineEndToEnd.h"

#include <QImage>
#include <QRegularExpression>

namespace {

// The X windows from the bottom to the top of the stack, as the window
// manager keeps them, and the active one.
QStringList StackingOrder()
{
    const QString answer = QString::fromLatin1(
        OutputOf(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")}));
    QStringList windows;
    for (const QRegularExpressionMatch& match : QRegularExpression(QStringLiteral("0x[0-9a-f]+")).globalMatch(answer))
        windows.append(QString::number(match.captured(0).toULongLong(nullptr, 16)));
    return windows;
}

QString ActiveWindow()
{
    const QString answer = QString::fromLatin1(
        OutputOf(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW")}));
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("0x[0-9a-f]+")).match(answer);
    return match.hasMatch() ? QString::number(match.captured(0).toULongLong(nullptr, 16)) : QString();
}

// Whether the first window is above the second.
bool Above(const QString& window, const QString& other)
{
    const QStringList order = StackingOrder();
    return order.indexOf(window) > order.indexOf(other) && order.contains(other);
}

// Whether the first window is above the second and active.
bool OnTopAndActive(const QString& window, const QString& other)
{
    return Above(window, other) && ActiveWindow() == window;
}

QString StackingAndActive()
{
    return QStringLiteral("stacking %1, active %2").arg(StackingOrder().join(QLatin1Char(' ')), ActiveWindow());
}

} // namespace

// The About window: its title page, and how it stacks with the main window.
class TestWineAbout final : public QObject {
    Q_OBJECT
private slots:
    void aboutWindow();
    void aboutWindowIsAnOrdinaryWindow();
};

void TestWineAbout::aboutWindow()
{
    INSTALL_AND_START(prefix, session);
    const QList<QPoint> menu = session.MenuBarItems();
    QCOMPARE(menu.size(), 4);
    QVERIFY(session.Click(menu[2]));
    QVERIFY(session.WaitForWindow(QStringLiteral("Курсовая работа")));
    // The title page, unscaled, at the top left of the window's client
    // area, inside the frame Wine draws around the window at (342, 52).
    RegisterResources();
    const QImage picture = QImage(TitlePageResource).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!picture.isNull());
    const QRect area(QPoint(342, 52) + QPoint(WineFrame.left(), WineFrame.top()), picture.size());
    QVERIFY(session.WaitForScreen([&](const QImage& screen) { return screen.copy(area) == picture; }));
    // Twice: still one window.
    QVERIFY(session.Click(menu[2]));
    QTest::qWait(500);
    QCOMPARE(session.WindowsNamed(QStringLiteral("Курсовая работа")).size(), 1);
}

void TestWineAbout::aboutWindowIsAnOrdinaryWindow()
{
    INSTALL_AND_START(prefix, session);
    const QString mainWindow = session.MainWindow();
    const QList<QPoint> menu = session.MenuBarItems();
    QCOMPARE(menu.size(), 4);
    QVERIFY(session.Click(menu[2]));
    QVERIFY(session.WaitForWindow(AboutTitle));
    const QString about = session.WindowsNamed(AboutTitle).constFirst();
    QVERIFY2(QTest::qWaitFor([&] { return OnTopAndActive(about, mainWindow); }, SessionWaitLimit),
             "the About window did not come up on top, active");

    // A click on the main window where the About window does not cover
    // it, on the panel's empty space right of the buttons, brings the main
    // window above it. (Not on the caption: Wine takes a press there for
    // the start of a move, and the window would no longer be where the menu
    // bar's items were found.)
    QVERIFY(session.Click(session.PanelOrigin() + EmptyPanelRight));
    QVERIFY2(QTest::qWaitFor([&] { return OnTopAndActive(mainWindow, about); }, SessionWaitLimit),
             "the main window stayed below the About window");

    // Об авторе again brings the About window to the front, active: the
    // program raises it (SetWindowPos to the top) and makes it the
    // foreground window with the focus (SetForegroundWindow, SetFocus),
    // which Windows grants to the program in the foreground.
    QVERIFY(session.Click(menu[2]));
    QVERIFY2(QTest::qWaitFor([&] { return Above(about, mainWindow); }, SessionWaitLimit),
             qPrintable(QStringLiteral("Об авторе did not raise the About window %1 above %2: ").arg(about, mainWindow)
                        + StackingAndActive()));
    // Wine (8 and 10) makes it its own active window with the focus, but its X11
    // driver asks the window manager to activate none of the windows that
    // the manager manages (it moves the X focus itself only for windows it
    // manages itself), so openbox keeps the main window active.
    QEXPECT_FAIL("", "Wine's X11 driver (8 and 10) activates no managed window through the window manager", Continue);
    QVERIFY2(QTest::qWaitFor([&] { return ActiveWindow() == about; }, SessionWaitLimit),
             qPrintable(QStringLiteral("Об авторе did not activate the About window %1: ").arg(about)
                        + StackingAndActive()));
    QCOMPARE(session.WindowsNamed(AboutTitle).size(), 1);
}

THYRISTOR_END_TO_END_TEST_MAIN_ON(TestWineAbout, UnderOpenbox)

#include "tst_wine_about.moc"
