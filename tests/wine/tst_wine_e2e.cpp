// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "FirstPicture.h"
#include "ObjectTable.h"
#include "ProgramSession.h"
#include "Resources.h"
#include "TFont.h"
#include "WinePrefix.h"
#include "XServer.h"

#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QTest>

#include <cstdio>

namespace {

// The panel's controls, relative to the panel, at the design font.
constexpr QPoint Button1Centre(56 + 169 / 2, 80 + 41 / 2);
constexpr QPoint Button2Centre(56 + 169 / 2, 136 + 41 / 2);
constexpr QPoint ScaleBoxText(128 + 12, 320 + 11);
constexpr QPoint WidthBoxText(128 + 12, 416 + 11);
constexpr QPoint Button3Centre(24 + 97 / 2, 488 + 193 / 2);
constexpr QPoint Button4Centre(176 + 89 / 2, 488 + 193 / 2);

// The frame Wine draws around a sizeable window at its standard metrics:
// a 4-pixel sizing border and a caption of 19 pixels.
constexpr QMargins WineFrame(4, 23, 4, 4);

const QString InstallFolder = QStringLiteral("Program Files/thyristor");
const QString ColourDialogTitle = QStringLiteral("Выбор цвета");
// The program file's name, as the error message box is captioned.
const QString MessageTitle = QStringLiteral("thyristor");

// The test's desktop: openbox on the default screen, for every function.
TestDesktop UnderOpenbox(const QString&)
{
    return { XServer::DefaultScreen, WindowManager::Openbox };
}

// The first picture as the rules give it: one symbol at (100, 100), scale
// and width 1, its texts left to DesignationCells.
QImage LinuxFirstPicture()
{
    return FirstPicture(1);
}

// The pixels of the surface on the screen that differ from the expected
// picture outside the allowed cells.
int DifferencesOutside(const QImage& screen, QPoint origin, const QImage& expected, const QList<QRect>& cells)
{
    int differences = 0;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const QPoint point(x, y);
            if (std::any_of(cells.begin(), cells.end(), [&](const QRect& cell) { return cell.contains(point); }))
                continue;
            if (screen.pixel(origin + point) != expected.pixel(point))
                ++differences;
        }
    }
    return differences;
}

} // namespace

class TestWineEndToEnd final : public QObject {
    Q_OBJECT
private slots:
    void firstPictureAsOnLinux();
    void addDeleteAndDrag();
    void badTextInEachBox_data();
    void badTextInEachBox();
    void colourDialogsInRussian();
    void aboutWindow();
    void exitThenUninstall();

private:
    // A fresh prefix with the program installed by the installer, silently;
    // the session is made ready to start it from there.
    bool Install(WinePrefix& prefix, ProgramSession& session);
    QString error_;
};

bool TestWineEndToEnd::Install(WinePrefix& prefix, ProgramSession& session)
{
    const QString installer = qEnvironmentVariable("THYRISTOR_WINDOWS_INSTALLER");
    if (installer.isEmpty() || !QFile::exists(installer)) {
        error_ = QStringLiteral("THYRISTOR_WINDOWS_INSTALLER names no installer");
        return false;
    }
    if ((!prefix.Created() && !prefix.Create()) || !prefix.Run(installer, { QStringLiteral("/S") })) {
        error_ = prefix.Error();
        return false;
    }
    if (!QFile::exists(prefix.OnDriveC(InstallFolder + QStringLiteral("/thyristor.exe")))) {
        error_ = QStringLiteral("the installer put no thyristor.exe into ") + InstallFolder;
        return false;
    }
    session.Environment() = prefix.Environment();
    session.SetFrameInsideWindow(WineFrame);
    return true;
}

#define INSTALL_AND_START(prefix, session)                                                         \
    WinePrefix prefix;                                                                             \
    ProgramSession session;                                                                        \
    QVERIFY2(Install(prefix, session), qPrintable(error_));                                        \
    QVERIFY2(session.Start(), qPrintable(session.Error()))

void TestWineEndToEnd::firstPictureAsOnLinux()
{
    INSTALL_AND_START(prefix, session);
    QCOMPARE(session.FrameGeometry(), QRect(148, 157, 1026, 745));
    const QImage expected = LinuxFirstPicture();
    const QList<QRect> cells = DesignationCells();
    const QPoint origin = session.SurfaceOrigin();
    int differences = -1;
    const bool same = session.WaitForScreen([&](const QImage& screen) {
        differences = DifferencesOutside(screen, origin, expected, cells);
        return differences == 0;
    });
    QVERIFY2(same, qPrintable(QStringLiteral("%1 pixels differ outside the text cells").arg(differences)));
    // The designation is written, in the window-text colour.
    const QImage screen = session.Screen();
    int textPixels = 0;
    for (const QRect& cell : cells) {
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
            for (int x = cell.left(); x <= cell.right(); ++x)
                textPixels += qGray(screen.pixel(origin + QPoint(x, y))) < 128 ? 1 : 0;
        }
    }
    QVERIFY2(textPixels > 10, "no designation");
}

void TestWineEndToEnd::addDeleteAndDrag()
{
    INSTALL_AND_START(prefix, session);
    const QPoint origin = session.SurfaceOrigin();
    QVERIFY(session.Click(session.PanelOrigin() + Button1Centre));
    QVERIFY(session.WaitForScreen([&](const QImage& screen) { return SymbolAt(screen, origin + QPoint(400, 100), 1); }));

    QVERIFY(session.DragWithLeftButton(origin + QPoint(450, 110), origin + QPoint(250, 350)));
    QVERIFY(session.WaitForScreen([&](const QImage& screen) {
        return SymbolAt(screen, origin + QPoint(250, 350), 1) && !SymbolAt(screen, origin + QPoint(400, 100), 1)
            && SymbolAt(screen, origin + QPoint(100, 100), 1);
    }));

    // Удалить takes the newest away and moves the one now newest to
    // (500, 300).
    QVERIFY(session.Click(session.PanelOrigin() + Button2Centre));
    QVERIFY(session.WaitForScreen([&](const QImage& screen) {
        return !SymbolAt(screen, origin + QPoint(250, 350), 1) && !SymbolAt(screen, origin + QPoint(100, 100), 1)
            && SymbolAt(screen, origin + QPoint(500, 300), 1);
    }));
}

void TestWineEndToEnd::badTextInEachBox_data()
{
    QTest::addColumn<QPoint>("box");
    QTest::newRow("scale box") << ScaleBoxText;
    QTest::newRow("width box") << WidthBoxText;
}

void TestWineEndToEnd::badTextInEachBox()
{
    QFETCH(QPoint, box);
    INSTALL_AND_START(prefix, session);
    QVERIFY(session.Click(session.PanelOrigin() + box));
    QVERIFY(session.Key(QStringLiteral("ctrl+a")));
    QVERIFY(session.Type(QStringLiteral("x")));
    // One message for the text, however many ticks fail on it.
    QVERIFY2(session.WaitForWindow(MessageTitle), "no message box");
    QTest::qWait(500);
    QCOMPARE(session.WindowsNamed(MessageTitle).size(), 1);
    QVERIFY(session.Key(QStringLiteral("Return")));
    QVERIFY(session.WaitForNoWindow(MessageTitle));
    QTest::qWait(500);
    QVERIFY(session.WindowsNamed(MessageTitle).isEmpty());
}

void TestWineEndToEnd::colourDialogsInRussian()
{
    INSTALL_AND_START(prefix, session);
    const QPoint origin = session.SurfaceOrigin();
    // The background dialog, cancelled before any colour was confirmed in
    // it: the background turns black, the dialog's start colour.
    QVERIFY(session.Click(session.PanelOrigin() + Button4Centre));
    QVERIFY2(session.WaitForWindow(ColourDialogTitle), "no colour dialog titled in Russian");
    QVERIFY(session.Key(QStringLiteral("Escape")));
    QVERIFY(session.WaitForNoWindow(ColourDialogTitle));
    QVERIFY(session.WaitForScreen([&](const QImage& screen) {
        return screen.pixel(origin + QPoint(400, 400)) == qRgb(0, 0, 0);
    }));

    // The object dialog, confirmed with red: the lines turn red.
    QVERIFY(session.Click(session.PanelOrigin() + Button3Centre));
    QVERIFY2(session.WaitForWindow(ColourDialogTitle), "no colour dialog titled in Russian");
    QVERIFY(session.Key(QStringLiteral("alt+h")));
    QVERIFY(session.Key(QStringLiteral("ctrl+a")));
    QVERIFY(session.Type(QStringLiteral("#ff0000")));
    QVERIFY(session.Key(QStringLiteral("Return")));
    QVERIFY(session.WaitForNoWindow(ColourDialogTitle));
    QVERIFY(session.WaitForScreen([&](const QImage& screen) {
        return SymbolAt(screen, origin + QPoint(100, 100), 1, qRgb(255, 0, 0));
    }));
}

void TestWineEndToEnd::aboutWindow()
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

void TestWineEndToEnd::exitThenUninstall()
{
    WinePrefix prefix;
    ProgramSession session;
    QVERIFY2(prefix.Create(), qPrintable(prefix.Error()));
    QVERIFY(prefix.WaitForServer());
    const QSet<QString> before = prefix.DriveCFiles();
    QVERIFY2(Install(prefix, session), qPrintable(error_));
    QVERIFY2(session.Start(), qPrintable(session.Error()));

    const QList<QPoint> menu = session.MenuBarItems();
    QCOMPARE(menu.size(), 4);
    QVERIFY(session.Click(menu[3]));
    QCOMPARE(session.WaitForExit(), 0);

    // The uninstaller copies itself away and returns at once; the files go
    // a moment later.
    QVERIFY2(prefix.Run(QStringLiteral("C:/") + InstallFolder + QStringLiteral("/Uninstall.exe"), { QStringLiteral("/S") }),
             qPrintable(prefix.Error()));
    QVERIFY(QTest::qWaitFor([&] { return !QFile::exists(prefix.OnDriveC(InstallFolder)); }, SessionWaitLimit));
    QVERIFY(prefix.WaitForServer());
    QStringList left;
    for (const QString& file : prefix.DriveCFiles() - before) {
        // Wine's own scratch files and the uninstaller's copy of itself,
        // which Windows deletes at the next start.
        if (!file.contains(QLatin1String("/Temp/")) && !file.endsWith(QLatin1String("/Temp")))
            left.append(file);
    }
    left.sort();
    QVERIFY2(left.isEmpty(), qPrintable(QStringLiteral("left behind: ") + left.join(QStringLiteral(", "))));
    QStringList keys;
    for (const QString& line : prefix.Registry().split(QLatin1Char('\n'))) {
        if (line.contains(QLatin1String("thyristor"), Qt::CaseInsensitive))
            keys.append(line);
    }
    QVERIFY2(keys.isEmpty(), qPrintable(QStringLiteral("the registry still names it: ") + keys.join(QStringLiteral(" | "))));
}

THYRISTOR_END_TO_END_TEST_MAIN_ON(TestWineEndToEnd, UnderOpenbox)

#include "tst_wine_e2e.moc"
