// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "Resources.h"
#include "ProgramSession.h"
#include "XServer.h"

#include <QGuiApplication>
#include <QImage>
#include <QTest>

#include <cstdio>

class TestAboutEndToEnd final : public QObject {
    Q_OBJECT
private slots:
    void aboutShowsTheTitlePage();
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

THYRISTOR_END_TO_END_TEST_MAIN(TestAboutEndToEnd)

#include "tst_about_e2e.moc"
