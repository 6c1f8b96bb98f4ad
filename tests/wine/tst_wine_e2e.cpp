// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "FirstPicture.h"
#include "ObjectTable.h"
#include "PaintedRedraw.h"
#include "ProgramSession.h"
#include "Resources.h"
#include "TBitmap.h"
#include "TFont.h"
#include "WinePrefix.h"
#include "XServer.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QXmlStreamReader>

#include <cstdio>
#include <optional>

namespace {

// The panel's controls, relative to the panel, at the design font.
constexpr QPoint Button1Centre(56 + 169 / 2, 80 + 41 / 2);
constexpr QPoint Button2Centre(56 + 169 / 2, 136 + 41 / 2);
constexpr QPoint ScaleBoxText(128 + 12, 320 + 11);
constexpr QPoint WidthBoxText(128 + 12, 416 + 11);
constexpr QPoint Button3Centre(24 + 97 / 2, 488 + 193 / 2);
constexpr QPoint Button4Centre(176 + 89 / 2, 488 + 193 / 2);
// Between Удалить and the label below it, right of the buttons.
constexpr QPoint EmptyPanelRight(250, 190);

// Windows' colour dialog as Wine lays it out, relative to its X window
// (frame included): the first custom colour, the button that opens the
// colour definition, and in the definition the current colour's sample,
// the edit boxes of red, green and blue, and the button that adds the
// colour to the custom colours.
constexpr QPoint FirstCustomColour(20, 220);
constexpr QPoint DefineColourButton(116, 275);
constexpr QPoint CurrentColourSample(260, 243);
constexpr QPoint RedBox(431, 233);
constexpr QPoint GreenBox(431, 255);
constexpr QPoint BlueBox(431, 278);
constexpr QPoint AddCustomColourButton(338, 305);
constexpr QPoint DialogOkButton(45, 305);

// The frame Wine draws around a sizeable window at its standard metrics:
// a 4-pixel sizing border and a caption of 19 pixels.
constexpr QMargins WineFrame(4, 23, 4, 4);

const QString InstallFolder = QStringLiteral("Program Files/thyristor");
const QString ProgramFile = QStringLiteral("thyristor.exe");
const QString AboutTitle = QStringLiteral("Курсовая работа");
// The system's list of programs: the installer's entry in it.
const QString UninstallKey = QStringLiteral(R"([Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\thyristor])");
const QString ColourDialogTitle = QStringLiteral("Выбор цвета");
// The program file's name, as the error message box is captioned.
const QString MessageTitle = QStringLiteral("thyristor");

// The test's desktop: openbox on the default screen, for every function
// but those at a higher DPI, which have room for the whole window.
TestDesktop UnderOpenbox(const QString& function)
{
    if (function.startsWith(QLatin1String("pictureAtLogPixels")))
        return {QSize(2560, 1920), WindowManager::Openbox};
    return {XServer::DefaultScreen, WindowManager::Openbox};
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

// Voluntary and involuntary context switches of all the process's threads:
// each is a wake-up, or the processor taken away from it.
qint64 ContextSwitches(qint64 process)
{
    qint64 switches = 0;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(process));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(tasks.filePath(task + QStringLiteral("/status")));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("voluntary_ctxt_switches:") || line.startsWith("nonvoluntary_ctxt_switches:"))
                switches += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
        }
    }
    return switches;
}

// A tool's standard output, or a null array when it fails.
QByteArray OutputOf(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(SessionWaitLimit) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

// A resource of a Windows program file, by its type and name, as icoutils
// extracts it.
QByteArray Resource(const QString& file, const QString& type, const QString& name = {})
{
    QStringList arguments{QStringLiteral("-x"), QStringLiteral("--raw"), QStringLiteral("--type=") + type};
    if (!name.isEmpty())
        arguments << QStringLiteral("--name=") + name;
    return OutputOf(QStringLiteral("wrestool"), arguments << file);
}

// The value of a name of one registry key, as Wine writes it to its hive
// files ("name"="text" or "name"=dword:hex).
QString RegistryValue(const QString& registry, const QString& key, const QString& name)
{
    const qsizetype start = registry.indexOf(key);
    if (start < 0)
        return {};
    const qsizetype end = registry.indexOf(QLatin1String("\n["), start + 1);
    const QString section = registry.mid(start, end < 0 ? -1 : end - start);
    const QRegularExpression line(QStringLiteral("^\"") + QRegularExpression::escape(name) + QStringLiteral("\"=(.*)$"),
                                  QRegularExpression::MultilineOption);
    return line.match(section).captured(1).trimmed();
}

// A registry text as Wine writes it, quoted and with backslash escapes,
// as the program that reads it gets it.
QString RegistryText(const QString& written)
{
    if (written.size() < 2 || !written.startsWith(QLatin1Char('"')) || !written.endsWith(QLatin1Char('"')))
        return {};
    QString text;
    for (qsizetype index = 1; index < written.size() - 1; ++index) {
        if (written[index] == QLatin1Char('\\') && index + 1 < written.size() - 1)
            ++index;
        text.append(written[index]);
    }
    return text;
}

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

// A window's place and size on the screen, as xdotool reports it.
QRect WindowGeometry(const QString& window)
{
    const QString answer = QString::fromLatin1(
        OutputOf(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window}));
    QMap<QString, int> values;
    for (const QString& line : answer.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals > 0)
            values.insert(line.left(equals), line.mid(equals + 1).toInt());
    }
    return {values.value(QStringLiteral("X")), values.value(QStringLiteral("Y")), values.value(QStringLiteral("WIDTH")),
            values.value(QStringLiteral("HEIGHT"))};
}

// The first pixel of the colour inside the area, row by row; a null point
// when there is none.
QPoint FirstPixelOf(const QImage& screen, const QRect& area, QRgb colour)
{
    const QRect inside = area & screen.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (screen.pixel(x, y) == colour)
                return {x, y};
        }
    }
    return {};
}

// How the program is started.
enum class StartedFrom { StartMenu, InstalledFile, UnpackedZip };

} // namespace

Q_DECLARE_METATYPE(StartedFrom)

class TestWineEndToEnd final : public QObject {
    Q_OBJECT
private slots:
    void firstPictureAsOnLinux();
    void addDeleteAndDrag();
    void badTextInEachBox_data();
    void badTextInEachBox();
    void colourDialogsInRussian();
    void eachColourDialogAsAUserSeesIt();
    void errorMessageBox();
    void redrawGoesOnInsideModalLoops();
    void aboutWindow();
    void aboutWindowIsAnOrdinaryWindow();
    void idleProgramIsNotWoken_data();
    void idleProgramIsNotWoken();
    void startsFromEveryPlace_data();
    void startsFromEveryPlace();
    void resourcesOfProgramAndInstaller();
    void exitThenUninstall();
    void pictureAtLogPixels_data();
    void pictureAtLogPixels();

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
    if ((!prefix.Created() && !prefix.Create()) || !prefix.Run(installer, {QStringLiteral("/S")})) {
        error_ = prefix.Error();
        return false;
    }
    if (!QFile::exists(prefix.OnDriveC(InstallFolder + QLatin1Char('/') + ProgramFile))) {
        error_ = QStringLiteral("the installer put no thyristor.exe into ") + InstallFolder;
        return false;
    }
    session.Environment() = prefix.Environment();
    session.SetFrameInsideWindow(WineFrame);
    // Opened from the Start menu, the program runs in a process of its own.
    session.SetProcessFinder([&prefix] { return prefix.ProcessOf(ProgramFile); });
    return true;
}

#define INSTALL_AND_START(prefix, session)                                                                             \
    WinePrefix prefix;                                                                                                 \
    ProgramSession session;                                                                                            \
    QVERIFY2(Install(prefix, session), qPrintable(error_));                                                            \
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
    QVERIFY(
        session.WaitForScreen([&](const QImage& screen) { return SymbolAt(screen, origin + QPoint(400, 100), 1); }));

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
    QVERIFY(session.WaitForScreen(
        [&](const QImage& screen) { return screen.pixel(origin + QPoint(400, 400)) == qRgb(0, 0, 0); }));

    // The object dialog, confirmed with red: the lines turn red.
    QVERIFY(session.Click(session.PanelOrigin() + Button3Centre));
    QVERIFY2(session.WaitForWindow(ColourDialogTitle), "no colour dialog titled in Russian");
    // Windows' dialog: a click on its basic red, then Return for OK.
    const QRect dialog = WindowGeometry(session.WindowsNamed(ColourDialogTitle).constFirst());
    QVERIFY(!dialog.isEmpty());
    QPoint red;
    QVERIFY2(session.WaitForScreen([&](const QImage& screen) {
        red = FirstPixelOf(screen, dialog, qRgb(255, 0, 0));
        return !red.isNull();
    }),
             "no basic red in the colour dialog");
    QVERIFY(session.Click(red + QPoint(3, 3)));
    QVERIFY(session.Key(QStringLiteral("Return")));
    QVERIFY(session.WaitForNoWindow(ColourDialogTitle));
    QVERIFY(session.WaitForScreen(
        [&](const QImage& screen) { return SymbolAt(screen, origin + QPoint(100, 100), 1, qRgb(255, 0, 0)); }));
}

// Opens a colour dialog from its panel button and waits until it is drawn;
// the dialog's X window, or an empty string.
QString OpenColourDialog(ProgramSession& session, QPoint button)
{
    if (!session.Click(session.PanelOrigin() + button) || !session.WaitForWindow(ColourDialogTitle))
        return {};
    const QString dialog = session.WindowsNamed(ColourDialogTitle).value(0);
    // Drawn once its basic white, the last basic colour, shows.
    const QRect area = WindowGeometry(dialog);
    if (!session.WaitForScreen(
            [&](const QImage& screen) { return !FirstPixelOf(screen, area, qRgb(255, 255, 255)).isNull(); }))
        return {};
    return dialog;
}

// Whether the dialog shows the colour at the point, relative to its window.
bool DialogShows(ProgramSession& session, const QString& dialog, QPoint at, QRgb colour)
{
    const QPoint onScreen = WindowGeometry(dialog).topLeft() + at;
    return session.WaitForScreen([&](const QImage& screen) { return screen.pixel(onScreen) == colour; });
}

// Opens the colour definition of an open dialog, which shows the dialog's
// current colour in its sample.
bool DefineColour(ProgramSession& session, const QString& dialog)
{
    const QRect before = WindowGeometry(dialog);
    return session.Click(before.topLeft() + DefineColourButton)
        && QTest::qWaitFor([&] { return WindowGeometry(dialog).width() > before.width(); }, SessionWaitLimit);
}

// Types the colour into the definition's red, green and blue boxes.
bool TypeColour(ProgramSession& session, const QString& dialog, QRgb colour)
{
    const QPoint corner = WindowGeometry(dialog).topLeft();
    const std::pair<QPoint, int> boxes[]
        = {{RedBox, qRed(colour)}, {GreenBox, qGreen(colour)}, {BlueBox, qBlue(colour)}};
    for (const auto& [box, value] : boxes) {
        if (!session.DoubleClick(corner + box) || !session.Key(QStringLiteral("ctrl+a"))
            || !session.Type(QString::number(value)))
            return false;
    }
    return true;
}

void TestWineEndToEnd::eachColourDialogAsAUserSeesIt()
{
    INSTALL_AND_START(prefix, session);
    const QPoint origin = session.SurfaceOrigin();
    constexpr QRgb Green = qRgb(10, 200, 30);
    constexpr QRgb UndefinedCustomColour = qRgb(255, 255, 255);

    // The object dialog, first opened: black preselected, no custom colour
    // defined. A colour defined, added to the custom colours and confirmed:
    // the lines take it.
    QString dialog = OpenColourDialog(session, Button3Centre);
    QVERIFY2(!dialog.isEmpty(), "no colour dialog titled in Russian");
    QVERIFY2(DialogShows(session, dialog, FirstCustomColour, UndefinedCustomColour),
             "a custom colour before any was defined");
    QVERIFY(DefineColour(session, dialog));
    QVERIFY2(DialogShows(session, dialog, CurrentColourSample, qRgb(0, 0, 0)), "black is not preselected");
    QVERIFY(TypeColour(session, dialog, Green));
    QVERIFY2(DialogShows(session, dialog, CurrentColourSample, Green), "the typed colour is not the current one");
    QVERIFY(session.Click(WindowGeometry(dialog).topLeft() + AddCustomColourButton));
    QVERIFY2(DialogShows(session, dialog, FirstCustomColour, Green), "the colour was not added to the custom colours");
    QVERIFY(session.Click(WindowGeometry(dialog).topLeft() + DialogOkButton));
    QVERIFY(session.WaitForNoWindow(ColourDialogTitle));
    QVERIFY2(session.WaitForScreen(
                 [&](const QImage& screen) { return SymbolAt(screen, origin + QPoint(100, 100), 1, Green); }),
             "OK did not set the lines' colour");

    // Opened again: it keeps its custom colour for the run and opens on the
    // colour confirmed in it. Cancelled: the lines keep that colour.
    dialog = OpenColourDialog(session, Button3Centre);
    QVERIFY(!dialog.isEmpty());
    QVERIFY2(DialogShows(session, dialog, FirstCustomColour, Green), "the dialog lost its custom colour");
    QVERIFY(DefineColour(session, dialog));
    QVERIFY2(DialogShows(session, dialog, CurrentColourSample, Green), "the confirmed colour is not preselected");
    QVERIFY(TypeColour(session, dialog, qRgb(255, 0, 0)));
    QVERIFY(DialogShows(session, dialog, CurrentColourSample, qRgb(255, 0, 0)));
    QVERIFY(session.Key(QStringLiteral("Escape")));
    QVERIFY(session.WaitForNoWindow(ColourDialogTitle));
    QTest::qWait(500);
    QVERIFY2(SymbolAt(session.Screen(), origin + QPoint(100, 100), 1, Green), "Cancel changed the lines' colour");

    // The background dialog has custom colours of its own, none defined,
    // and opens on black, its start colour; cancelled, it sets black.
    dialog = OpenColourDialog(session, Button4Centre);
    QVERIFY(!dialog.isEmpty());
    QVERIFY2(DialogShows(session, dialog, FirstCustomColour, UndefinedCustomColour),
             "the background dialog shows the object dialog's custom colour");
    QVERIFY(DefineColour(session, dialog));
    QVERIFY2(DialogShows(session, dialog, CurrentColourSample, qRgb(0, 0, 0)), "black is not preselected");
    QVERIFY(session.Key(QStringLiteral("Escape")));
    QVERIFY(session.WaitForNoWindow(ColourDialogTitle));
    QVERIFY(session.WaitForScreen([&](const QImage& screen) {
        return screen.pixel(origin + QPoint(400, 400)) == qRgb(0, 0, 0)
            && SymbolAt(screen, origin + QPoint(100, 100), 1, Green);
    }));
}

void TestWineEndToEnd::errorMessageBox()
{
    INSTALL_AND_START(prefix, session);
    const QPoint origin = session.SurfaceOrigin();
    QVERIFY(session.Click(session.PanelOrigin() + ScaleBoxText));
    QVERIFY(session.Key(QStringLiteral("ctrl+a")));
    QVERIFY(session.Type(QStringLiteral("x")));
    // One box, captioned with the application's title and owned by the
    // main window, however many ticks fail on the text meanwhile.
    QVERIFY2(session.WaitForWindow(MessageTitle), "no message box captioned with the application's title");
    QTest::qWait(1000);
    const QStringList boxes = session.WindowsNamed(MessageTitle);
    QCOMPARE(boxes.size(), 1);
    const QString box = boxes.constFirst();
    QVERIFY2(session.Property(box, QStringLiteral("WM_TRANSIENT_FOR"))
                 .endsWith(QString::number(session.MainWindow().toULongLong(), 16)),
             qPrintable(session.Property(box, QStringLiteral("WM_TRANSIENT_FOR"))));
    const QRect area = WindowGeometry(box);
    QVERIFY(!area.isEmpty());
    const QImage screen = session.Screen();
    // The error icon, a red disc, left of the text below the caption.
    int red = 0;
    for (int y = area.top() + WineFrame.top(); y < area.top() + area.height() / 2 + 10; ++y) {
        for (int x = area.left(); x < area.left() + 60; ++x) {
            const QRgb pixel = screen.pixel(x, y);
            red += qRed(pixel) > 180 && qGreen(pixel) < 90 && qBlue(pixel) < 90 ? 1 : 0;
        }
    }
    QVERIFY2(red > 100, qPrintable(QStringLiteral("%1 red pixels where the error icon belongs").arg(red)));
    // One button, centred below the text: along the row through the
    // middle of the button row, only the middle of the box differs from
    // the box's face.
    const int row = area.top() + WineFrame.top() + (area.height() - WineFrame.top()) * 3 / 4;
    const QRgb face = screen.pixel(area.left() + 8, row);
    int left = area.right();
    int right = area.left();
    for (int x = area.left() + 8; x < area.right() - 8; ++x) {
        if (screen.pixel(x, row) != face) {
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    QVERIFY2(right > left && std::abs((left + right) / 2 - area.center().x()) <= 2 && right - left < area.width() / 2,
             qPrintable(QStringLiteral("the buttons span %1 to %2 of a box from %3 to %4")
                            .arg(left)
                            .arg(right)
                            .arg(area.left())
                            .arg(area.right())));

    // OK closes it, and no other comes for the same text; the program goes
    // on, with the picture back once the text is an integer.
    QVERIFY(session.Key(QStringLiteral("Return")));
    QVERIFY(session.WaitForNoWindow(MessageTitle));
    QTest::qWait(500);
    QVERIFY(session.WindowsNamed(MessageTitle).isEmpty());
    QVERIFY(session.Key(QStringLiteral("ctrl+a")));
    QVERIFY(session.Type(QStringLiteral("2")));
    QVERIFY(session.WaitForScreen([&](const QImage& shown) { return SymbolAt(shown, origin + QPoint(100, 100), 2); }));
    QVERIFY(session.WindowsNamed(MessageTitle).isEmpty());
}

// Sends keys to the program's window that its open dialog or message box
// disables (post_keys.exe): a change that arrives while the modal loop runs.
bool PostKeys(WinePrefix& prefix, const QString& text)
{
    return prefix.Run(qEnvironmentVariable("THYRISTOR_WINE_POST_KEYS"), {text});
}

void TestWineEndToEnd::redrawGoesOnInsideModalLoops()
{
    INSTALL_AND_START(prefix, session);
    const QPoint origin = session.SurfaceOrigin();
    // The symbol away from where the dialog and the message box open.
    constexpr QPoint Anchor(380, 500);
    QVERIFY(session.DragWithLeftButton(origin + QPoint(600, 600), origin + Anchor));
    QVERIFY(session.WaitForScreen([&](const QImage& screen) { return SymbolAt(screen, origin + Anchor, 1); }));

    // The object dialog opened from the menu, so that the focus stays in
    // the scale box, its text selected. A 2 typed into the box while the
    // dialog is open is drawn behind it.
    QVERIFY(session.Click(session.PanelOrigin() + ScaleBoxText));
    QVERIFY(session.Key(QStringLiteral("ctrl+a")));
    const QList<QPoint> menu = session.MenuBarItems();
    QCOMPARE(menu.size(), 4);
    QVERIFY(session.OpenMenu(menu[1]));
    QVERIFY(session.Key(QStringLiteral("Down")));
    QVERIFY(session.Key(QStringLiteral("Return")));
    QVERIFY(session.WaitForWindow(ColourDialogTitle));
    QVERIFY2(PostKeys(prefix, QStringLiteral("2")), qPrintable(prefix.Error()));
    QVERIFY2(session.WaitForScreen([&](const QImage& screen) { return SymbolAt(screen, origin + Anchor, 2); }),
             "the picture was not redrawn behind the colour dialog");
    QCOMPARE(session.WindowsNamed(ColourDialogTitle).size(), 1);
    QVERIFY(session.Key(QStringLiteral("Escape")));
    QVERIFY(session.WaitForNoWindow(ColourDialogTitle));

    // A bad text brings the message box; "x1", an integer in hexadecimal,
    // typed while it is open, is drawn behind it, and no other box comes.
    QVERIFY(session.Key(QStringLiteral("ctrl+a")));
    QVERIFY(session.Type(QStringLiteral("x")));
    QVERIFY(session.WaitForWindow(MessageTitle));
    QVERIFY2(PostKeys(prefix, QStringLiteral("1")), qPrintable(prefix.Error()));
    QVERIFY2(session.WaitForScreen([&](const QImage& screen) { return SymbolAt(screen, origin + Anchor, 1); }),
             "the picture was not redrawn behind the message box");
    QCOMPARE(session.WindowsNamed(MessageTitle).size(), 1);
    QVERIFY(session.Key(QStringLiteral("Return")));
    QVERIFY(session.WaitForNoWindow(MessageTitle));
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

void TestWineEndToEnd::aboutWindowIsAnOrdinaryWindow()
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

void TestWineEndToEnd::idleProgramIsNotWoken_data()
{
    QTest::addColumn<QPoint>("focusAt");
    QTest::addColumn<int>("allowedPerSecond");
    // As it starts: the focus on Добавить, the default button, whose pulse
    // once woke the program 1,100 times a second.
    QTest::newRow("focus on a button") << QPoint() << 0;
    // A text cursor blinks: each blink is a repaint, which under Wine talks
    // to the Wine server a few dozen times.
    QTest::newRow("focus in a box") << ScaleBoxText << 100;
}

void TestWineEndToEnd::idleProgramIsNotWoken()
{
    QFETCH(QPoint, focusAt);
    QFETCH(int, allowedPerSecond);
    INSTALL_AND_START(prefix, session);
    if (!focusAt.isNull())
        QVERIFY(session.Click(session.PanelOrigin() + focusAt));
    // The pointer rests off the window: over it, Wine polls the pointer for
    // Qt's request to hear when it leaves (some 45 wake-ups a second, in
    // any Qt program), which Windows tells without polling.
    QVERIFY(session.MoveTo(session.FrameGeometry().bottomRight() + QPoint(40, 40)));
    // Once the start is over, nothing that the program waits for comes.
    constexpr int SettleMilliseconds = 2000;
    constexpr int IdleSeconds = 3;
    QTest::qWait(SettleMilliseconds);
    const qint64 process = session.ProcessId();
    QVERIFY(process > 0);
    const qint64 before = ContextSwitches(process);
    QTest::qWait(IdleSeconds * 1000);
    const qint64 after = ContextSwitches(process);
    QVERIFY(before > 0);
    const qint64 woken = after - before;
    QVERIFY2(woken <= qint64(allowedPerSecond) * IdleSeconds,
             qPrintable(QStringLiteral("%1 wake-ups in %2 s").arg(woken).arg(IdleSeconds)));
}

void TestWineEndToEnd::startsFromEveryPlace_data()
{
    QTest::addColumn<StartedFrom>("from");
    QTest::newRow("the Start menu's entry") << StartedFrom::StartMenu;
    QTest::newRow("the installed program file") << StartedFrom::InstalledFile;
    QTest::newRow("the zip, unpacked into a folder with spaces and Cyrillic") << StartedFrom::UnpackedZip;
}

void TestWineEndToEnd::startsFromEveryPlace()
{
    QFETCH(StartedFrom, from);
    WinePrefix prefix;
    ProgramSession session;
    QVERIFY2(Install(prefix, session), qPrintable(error_));
    if (from == StartedFrom::InstalledFile) {
        session.SetEnvironment(QStringLiteral("THYRISTOR_WINE_START"),
                               prefix.OnDriveC(InstallFolder + QLatin1Char('/') + ProgramFile));
    } else if (from == StartedFrom::UnpackedZip) {
        QString zip = qEnvironmentVariable("THYRISTOR_WINDOWS_INSTALLER");
        zip.replace(QRegularExpression(QStringLiteral("\\.exe$")), QStringLiteral(".zip"));
        QVERIFY2(QFile::exists(zip), qPrintable(zip + QStringLiteral(" is missing")));
        const QString folder = prefix.OnDriveC(QStringLiteral("users/Public/Мои программы/чертёж тиристора"));
        QVERIFY(QDir().mkpath(folder));
        QProcess unpack;
        unpack.setWorkingDirectory(folder);
        unpack.start(QStringLiteral("cmake"), {QStringLiteral("-E"), QStringLiteral("tar"), QStringLiteral("xf"), zip});
        QVERIFY(unpack.waitForFinished(SessionWaitLimit) && unpack.exitCode() == 0);
        const QStringList top = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        QCOMPARE(top.size(), 1);
        const QString program = folder + QLatin1Char('/') + top.first() + QLatin1Char('/') + ProgramFile;
        QVERIFY2(QFile::exists(program), qPrintable(program));
        QVERIFY2(QFile::exists(folder + QLatin1Char('/') + top.first() + QStringLiteral("/LICENSE.txt")),
                 "the zip carries no licence");
        session.SetEnvironment(QStringLiteral("THYRISTOR_WINE_START"), program);
    }
    QVERIFY2(session.Start(), qPrintable(session.Error()));
    QCOMPARE(session.FrameGeometry(), QRect(148, 157, 1026, 745));
    const QList<QPoint> menu = session.MenuBarItems();
    QCOMPARE(menu.size(), 4);
    QVERIFY(session.Click(menu[3]));
    // Opened from the Start menu, it runs on its own, and only its end shows;
    // started from its file, its exit code is the starter's.
    if (from == StartedFrom::StartMenu)
        QVERIFY(session.WaitForProgramEnd());
    else
        QCOMPARE(session.WaitForExit(), 0);
}

void TestWineEndToEnd::resourcesOfProgramAndInstaller()
{
    WinePrefix prefix;
    ProgramSession session;
    QVERIFY2(Install(prefix, session), qPrintable(error_));
    const QString program = prefix.OnDriveC(InstallFolder + QLatin1Char('/') + ProgramFile);
    const QString installer = qEnvironmentVariable("THYRISTOR_WINDOWS_INSTALLER");

    // The application manifest (RT_MANIFEST, 24, as the process's own, 1).
    const QByteArray manifestText = Resource(program, QStringLiteral("24"), QStringLiteral("1"));
    QVERIFY2(!manifestText.isEmpty(), "the program has no application manifest");
    QXmlStreamReader manifest(manifestText);
    QStringList found;
    while (!manifest.atEnd()) {
        if (manifest.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QString name = manifest.name().toString();
        const QXmlStreamAttributes attributes = manifest.attributes();
        if (name == QLatin1String("supportedOS"))
            found << QStringLiteral("supportedOS ") + attributes.value(QLatin1String("Id")).toString();
        else if (name == QLatin1String("dpiAwareness"))
            found << QStringLiteral("dpiAwareness ") + manifest.readElementText();
        else if (name == QLatin1String("requestedExecutionLevel"))
            found << QStringLiteral("level ") + attributes.value(QLatin1String("level")).toString();
        else if (name == QLatin1String("assemblyIdentity")
                 && attributes.value(QLatin1String("name")) == QLatin1String("Microsoft.Windows.Common-Controls"))
            found << QStringLiteral("common controls ") + attributes.value(QLatin1String("version")).toString();
    }
    QVERIFY2(!manifest.hasError(), qPrintable(manifest.errorString()));
    found.sort();
    QCOMPARE(found,
             QStringList({QStringLiteral("common controls 6.0.0.0"), QStringLiteral("dpiAwareness PerMonitorV2"),
                          QStringLiteral("level asInvoker"),
                          QStringLiteral("supportedOS {8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}")}));

    // Both files carry version information (RT_VERSION, 16) naming the
    // program, and the installer shows the program's icon (RT_GROUP_ICON,
    // 14, and its images, RT_ICON, 3), not NSIS's own.
    const QByteArray productName = QStringLiteral("thyristor").toUtf8();
    for (const QString& file : {program, installer}) {
        const QByteArray version = Resource(file, QStringLiteral("16"));
        const QString text
            = QString::fromUtf16(reinterpret_cast<const char16_t*>(version.constData()), version.size() / 2);
        QVERIFY2(text.contains(QLatin1String("ProductName")) && text.contains(QLatin1String("thyristor"))
                     && text.contains(QLatin1String("1.0")),
                 qPrintable(file + QStringLiteral(" has no version information")));
    }
    const QByteArray programIcons = Resource(program, QStringLiteral("3"));
    QVERIFY(!programIcons.isEmpty());
    const QByteArray installerIcons = Resource(installer, QStringLiteral("3"));
    QVERIFY2(!installerIcons.isEmpty() && programIcons.contains(installerIcons.left(4096)),
             "the installer does not show the program's icon");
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
    QVERIFY(session.WaitForProgramEnd());

    // The system's list of programs names the installed folder, the room it
    // takes, and how to uninstall it.
    QVERIFY(prefix.WaitForServer());
    const QString registry = prefix.Registry();
    QCOMPARE(RegistryText(RegistryValue(registry, UninstallKey, QStringLiteral("InstallLocation"))),
             QStringLiteral(R"(C:\Program Files\thyristor)"));
    const QString size = RegistryValue(registry, UninstallKey, QStringLiteral("EstimatedSize"));
    QVERIFY2(size.startsWith(QLatin1String("dword:")) && size.mid(6).toUInt(nullptr, 16) > 1000,
             qPrintable(QStringLiteral("EstimatedSize is ") + size));
    // A command line: the uninstaller's path, quoted.
    const QString command = RegistryText(RegistryValue(registry, UninstallKey, QStringLiteral("UninstallString")));
    QVERIFY2(command.size() > 2 && command.startsWith(QLatin1Char('"')) && command.endsWith(QLatin1Char('"')),
             qPrintable(command));
    const QString uninstall = command.mid(1, command.size() - 2);

    // Uninstalled from there, as the system's list would. The uninstaller
    // copies itself away and returns at once; the files go a moment later.
    QVERIFY2(prefix.Run(uninstall, {QStringLiteral("/S")}), qPrintable(prefix.Error()));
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
    QVERIFY2(keys.isEmpty(),
             qPrintable(QStringLiteral("the registry still names it: ") + keys.join(QStringLiteral(" | "))));
}

void TestWineEndToEnd::pictureAtLogPixels_data()
{
    QTest::addColumn<int>("logPixels");
    QTest::newRow("LogPixels 120, 125 %") << 120;
    QTest::newRow("LogPixels 144, 150 %") << 144;
}

// At a Windows scale of 125 % or 150 % the picture is drawn at the screen's
// own pixels: outside the designation pixel for pixel what our rasteriser
// paints at that scale, and the designation in black and white only,
// finer than the logical pixels.
void TestWineEndToEnd::pictureAtLogPixels()
{
    QFETCH(int, logPixels);
    WinePrefix prefix;
    ProgramSession session;
    QVERIFY2(Install(prefix, session), qPrintable(error_));
    QVERIFY2(prefix.Run(QStringLiteral("reg"),
                        {QStringLiteral("add"), QStringLiteral("HKCU\\Control Panel\\Desktop"), QStringLiteral("/v"),
                         QStringLiteral("LogPixels"), QStringLiteral("/t"), QStringLiteral("REG_DWORD"),
                         QStringLiteral("/d"), QString::number(logPixels), QStringLiteral("/f")}),
             qPrintable(prefix.Error()));
    QVERIFY(prefix.WaitForServer());
    QVERIFY2(session.Start(), qPrintable(session.Error()));

    const DeviceScale scale = DeviceScale::Fraction(logPixels, 96);
    TBitmap bitmap(FirstPictureSize.width(), FirstPictureSize.height(), scale);
    TObjectTable table;
    table.Initialise();
    const auto readOne = [] { return QStringLiteral("1"); };
    PaintedRedraw(bitmap.Canvas(), table, readOne, readOne);
    const QImage expected = bitmap.Image().convertToFormat(QImage::Format_RGB32);
    const auto toDevice = [&](const QRect& logical) {
        return QRect(QPoint(int(scale.FirstDevicePixel(logical.left())), int(scale.FirstDevicePixel(logical.top()))),
                     QPoint(int(scale.LastDevicePixel(logical.right())), int(scale.LastDevicePixel(logical.bottom()))));
    };
    QList<QRect> cells;
    for (const QRect& cell : DesignationCells())
        cells.append(toDevice(cell));

    // The lead's left end, logical pixel (120, 99), is the first long black
    // run from the top of the window: it places the picture on the screen,
    // whatever Wine's frame and menu bar measure at this DPI.
    const int leadLength = int(scale.FirstDevicePixel(160) - scale.FirstDevicePixel(120));
    const QRect window = session.FrameGeometry();
    const auto findOrigin = [&](const QImage& screen) -> std::optional<QPoint> {
        for (int y = std::max(window.top(), 0); y <= std::min(window.bottom(), screen.height() - 1); ++y) {
            int run = 0;
            for (int x = std::max(window.left(), 0); x <= std::min(window.right(), screen.width() - 1); ++x) {
                run = screen.pixel(x, y) == qRgb(0, 0, 0) ? run + 1 : 0;
                if (run == leadLength)
                    return QPoint(x + 1 - run, y)
                        - QPoint(int(scale.FirstDevicePixel(120)), int(scale.FirstDevicePixel(99)));
            }
        }
        return std::nullopt;
    };
    std::optional<QPoint> origin;
    int differences = -1;
    const bool same = session.WaitForScreen([&](const QImage& screen) {
        origin = findOrigin(screen);
        differences = origin ? DifferencesOutside(screen, *origin, expected, cells) : -1;
        return differences == 0;
    });
    QVERIFY2(same, qPrintable(QStringLiteral("%1 pixels differ outside the text cells").arg(differences)));

    const QImage screen = session.Screen();
    int textPixels = 0;
    int mixedBlocks = 0;
    for (const QRect& cell : DesignationCells()) {
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
            for (int x = cell.left(); x <= cell.right(); ++x) {
                QSet<QRgb> colours;
                const QRect block = toDevice(QRect(x, y, 1, 1));
                for (int row = block.top(); row <= block.bottom(); ++row) {
                    for (int column = block.left(); column <= block.right(); ++column) {
                        const QRgb pixel = screen.pixel(*origin + QPoint(column, row));
                        QVERIFY2(pixel == qRgb(0, 0, 0) || pixel == qRgb(255, 255, 255),
                                 qPrintable(QStringLiteral("device pixel %1,%2 of the picture is %3")
                                                .arg(column)
                                                .arg(row)
                                                .arg(pixel, 0, 16)));
                        textPixels += pixel == qRgb(0, 0, 0) ? 1 : 0;
                        colours.insert(pixel);
                    }
                }
                mixedBlocks += colours.size() > 1 ? 1 : 0;
            }
        }
    }
    QVERIFY2(textPixels > 10, "no designation");
    QVERIFY2(mixedBlocks > 10, qPrintable(QStringLiteral("%1 logical pixels of the text split").arg(mixedBlocks)));
}

THYRISTOR_END_TO_END_TEST_MAIN_ON(TestWineEndToEnd, UnderOpenbox)

#include "tst_wine_e2e.moc"
