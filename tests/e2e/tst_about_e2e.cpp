// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "ProgramSession.h"
#include "Resources.h"
#include "XServer.h"

#include <QGuiApplication>
#include <QImage>
#include <QTest>

#include <cstdio>

namespace {

const QString AboutTitle = QStringLiteral("Курсовая работа");

TestDesktop DesktopFor(const QString& function)
{
    // A netbook's screen, shorter than the About window, under a window
    // manager that frames it.
    if (function == QLatin1String("shortScreenScrollsThePage"))
        return {QSize(1024, 600), WindowManager::Openbox};
    if (function == QLatin1String("shortScreenUnderATallTitleBarScrollsThePage"))
        return {QSize(1024, 600), WindowManager::Metacity};
    return BareDesktop(function);
}

// Whether the part of the page shows on the screen, unscaled, in the
// window's client area, at its left edge and anywhere from top to bottom.
bool ShowsPart(const QImage& screen, const QRect& client, const QImage& page, const QRect& part)
{
    const QImage wanted = page.copy(part);
    for (int y = client.top(); y + part.height() - 1 <= client.bottom(); ++y) {
        if (screen.copy(QRect(QPoint(client.left() + part.left(), y), part.size())) == wanted)
            return true;
    }
    return false;
}

} // namespace

class TestAboutEndToEnd final : public QObject {
    Q_OBJECT
private slots:
    void aboutShowsTheTitlePage();
    void shortScreenScrollsThePage() { PageScrollsOnAShortScreen(); }
    void shortScreenUnderATallTitleBarScrollsThePage() { PageScrollsOnAShortScreen(); }

private:
    void PageScrollsOnAShortScreen();
};

void TestAboutEndToEnd::aboutShowsTheTitlePage()
{
    ProgramSession session;
    QVERIFY2(session.Start(), qPrintable(session.Error()));
    const QList<QPoint> menu = session.MenuBarItems();
    QCOMPARE(menu.size(), 4);
    QVERIFY(session.Click(menu[2]));
    QVERIFY(session.WaitForWindow(QStringLiteral("Курсовая работа")));

    // No window manager: the window's client area starts at its position.
    RegisterResources();
    const QImage picture = QImage(TitlePageResource).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!picture.isNull());
    const QRect area(QPoint(342, 52), picture.size());
    QVERIFY(session.WaitForScreen([&](const QImage& screen) { return screen.copy(area) == picture; }));
}

void TestAboutEndToEnd::PageScrollsOnAShortScreen()
{
    ProgramSession session;
    QVERIFY2(session.Start(), qPrintable(session.Error()));
    const QList<QPoint> menu = session.MenuBarItems();
    QCOMPARE(menu.size(), 4);
    QVERIFY(session.Click(menu[2]));
    QVERIFY(session.WaitForWindow(AboutTitle));
    const QString about = session.WindowsNamed(AboutTitle).value(0);
    RegisterResources();
    const QImage page = QImage(TitlePageResource).convertToFormat(QImage::Format_RGB32);
    const std::optional<QRect> made = session.ClientGeometry(about);
    QVERIFY(made.has_value());
    QVERIFY2(made->height() < page.height(), qPrintable(QString::number(made->height())));

    // The window made smaller to fit the screen, and then by the user: the
    // page shows on the screen from its top, and End, Page Up and Home
    // reach its bottom and its top again.
    const QRect top(0, 0, 300, 120);
    const QRect bottom(0, page.height() - 120, 300, 120);
    for (const QSize smaller : {QSize(), QSize(450, 350)}) {
        // The resize returns once the window has its new size.
        if (smaller.isValid())
            QVERIFY(session.Resize(about, smaller));
        const QRect client = session.ClientGeometry(about).value_or(QRect());
        QVERIFY(session.WaitForScreen([&](const QImage& screen) { return ShowsPart(screen, client, page, top); }));
        QVERIFY(!ShowsPart(session.Screen(), client, page, bottom));
        QVERIFY(session.Key(QStringLiteral("End")));
        QVERIFY(session.WaitForScreen([&](const QImage& screen) { return ShowsPart(screen, client, page, bottom); }));
        QVERIFY(session.Key(QStringLiteral("Page_Up")));
        QVERIFY(session.WaitForScreen([&](const QImage& screen) { return !ShowsPart(screen, client, page, bottom); }));
        QVERIFY(session.Key(QStringLiteral("Home")));
        QVERIFY(session.WaitForScreen([&](const QImage& screen) {
            return ShowsPart(screen, client, page, top)
                && screen.copy(QRect(client.topLeft(), top.size())) == page.copy(top);
        }));
    }
}

THYRISTOR_END_TO_END_TEST_MAIN_ON(TestAboutEndToEnd, DesktopFor)

#include "tst_about_e2e.moc"
