// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "ProgramUnderTest.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcessEnvironment>
#include <QScreen>
#include <QThread>

#include <csignal>

namespace {

// Runs the program as a child process and finds its way around the window by reading screen
// pixels. Start launches it, waits for the main window, and has FindPictureAndMenu measure the
// menu bar, picture and panel; the point helpers and window queries rest on those results. The
// geometry is read once, so the window must not be moved or resized afterwards. Process state and
// memory come from /proc, which ties the code to Linux.
constexpr int StartLimitMilliseconds = 60000;
constexpr int PanelWidth = 278;
// Opaque alpha included, because the RGB32 images from Grab report their pixels that way.
constexpr QRgb White = 0xFFFFFFFF;

// Copies from the screen and not from a window, so anything lying over the area is in the image
// too.
QImage Grab(QRect area)
{
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

bool IsText(QRgb pixel)
{
    // Dark pixels on a light bar count as text: a grey of 64 does, one of 240 does not.
    return qGray(pixel) < 128;
}

} // namespace

ProgramUnderTest::ProgramUnderTest(Xdotool& xdotool)
    : xdotool_(xdotool)
{
}

ProgramUnderTest::~ProgramUnderTest()
{
    // The body runs before process_ is destroyed, so the program is first asked to end rather than
    // being killed at once.
    Stop();
}

// One object serves one start: the window id and the menu items found here are not reset by a
// second call.
bool ProgramUnderTest::Start(const QString& path, const QString& logFile)
{
    // The message boxes' caption: the file name up to its first full stop,
    // everything after the first character in lower case.
    const QString name = QFileInfo(path).fileName().section(QLatin1Char('.'), 0, 0);
    // For example, ThyRistor.x86.bin gives Thyristor. MessageBoxes looks for exactly this caption.
    title_ = name.left(1) + name.mid(1).toLower();

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Overrides any platform set in the environment, since xdotool can find and drive only X
    // windows.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    process_.setProcessEnvironment(environment);
    process_.setStandardOutputFile(logFile);
    // Opening the log for standard output empties it; Append keeps this second opening from doing
    // so again.
    process_.setStandardErrorFile(logFile, QIODevice::Append);
    process_.start(path, {});
    if (!process_.waitForStarted(StartLimitMilliseconds)) {
        error_ = QStringLiteral("cannot start ") + path;
        return false;
    }
    // Kept separately because QProcess reports 0 once the process has ended.
    pid_ = process_.processId();

    const QDeadlineTimer deadline(StartLimitMilliseconds);
    // Alive ends the wait early when the program dies during its start.
    while (mainWindow_.isEmpty() && !deadline.hasExpired() && Alive()) {
        // At start the main window is the program's only shown window.
        mainWindow_ = xdotool_.VisibleWindows(pid_).value(0);
        if (mainWindow_.isEmpty())
            QThread::msleep(100);
    }
    if (mainWindow_.isEmpty()) {
        error_ = QStringLiteral("the main window did not appear");
        return false;
    }
    window_ = xdotool_.Geometry(mainWindow_);
    if (!FindPictureAndMenu())
        return false;
    FocusMainWindow();
    return true;
}

bool ProgramUnderTest::FindPictureAndMenu()
{
    // At start the picture is white; the first white row below the menu
    // bar is its top.
    const QDeadlineTimer deadline(StartLimitMilliseconds);
    int menuBarHeight = 0;
    // The window can be on the screen before it is painted, so the grab is repeated until a white
    // row shows up.
    while (menuBarHeight == 0 && !deadline.hasExpired()) {
        const QImage window = Grab(window_);
        // Starts at 1 because a height of 0 stands for not found, and stops at a quarter of the
        // window.
        for (int row = 1; row < window.height() / 4 && menuBarHeight == 0; ++row) {
            // Two columns must agree, so that one white pixel in the menu bar is not taken for the
            // picture.
            if (window.pixel(5, row) == White && window.pixel(60, row) == White)
                menuBarHeight = row;
        }
        if (menuBarHeight == 0)
            QThread::msleep(100);
    }
    if (menuBarHeight == 0) {
        error_ = QStringLiteral("no picture in the main window");
        return false;
    }
    surfaceOrigin_ = window_.topLeft() + QPoint(0, menuBarHeight);
    // QRect::right() is the last column inside, hence the + 1. A window 1018 wide at x = 0 puts
    // the panel at 740, just past the 740 columns of the picture.
    panelOrigin_ = QPoint(window_.right() + 1 - PanelWidth, surfaceOrigin_.y());

    // Menu bar items are runs of text columns, with wider gaps between
    // items than the spaces inside a caption.
    constexpr int ItemGap = 9;
    const QImage bar = Grab(QRect(window_.topLeft(), QSize(window_.width(), menuBarHeight)));
    // A start of -1 means that no item is open; last is the latest column with text in it.
    int start = -1;
    int last = -1;
    const auto finishItem = [&] {
        menuBarItems_.append(window_.topLeft() + QPoint((start + last) / 2, menuBarHeight / 2));
        start = -1;
    };
    for (int column = 0; column < bar.width(); ++column) {
        bool text = false;
        // Leaves out two rows at the top and bottom, so that a line along the bar's edge does not
        // join all items into one.
        for (int row = 2; row < menuBarHeight - 2 && !text; ++row)
            text = IsText(bar.pixel(column, row));
        if (!text)
            continue;
        // With text in columns 10 to 30, 36 to 50 and 62 to 90, the step of 6 stays inside an item
        // and the step of 12 ends it, giving centres at 30 and 76.
        if (start >= 0 && column - last > ItemGap)
            finishItem();
        if (start < 0)
            start = column;
        last = column;
    }
    // The last item has no text after it to end it in the loop.
    if (start >= 0)
        finishItem();
    // MainWindowDriver picks items by fixed positions 0 to 3, so any other count would send its
    // clicks to the wrong command.
    if (menuBarItems_.size() != 4) {
        error_ = QStringLiteral("found %1 menu bar items, not 4").arg(menuBarItems_.size());
        return false;
    }
    return true;
}

bool ProgramUnderTest::Alive() const
{
    // Signal 0 delivers nothing and only tests whether the process exists; a zombie still passes,
    // hence the second test below.
    if (pid_ <= 0 || ::kill(static_cast<pid_t>(pid_), 0) != 0)
        return false;
    // A process that has ended but not been reaped yet is a zombie.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid_));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    // The process name stands in parentheses and may itself contain one, so the last is sought.
    // The state letter follows after a space: in "42 (a) b) S 1" it is S.
    const qsizetype afterName = line.lastIndexOf(')');
    return afterName >= 0 && line.mid(afterName + 2, 1) != "Z";
}

std::optional<long> ProgramUnderTest::StatusKiB(const char* field) const
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid_));
    if (!Alive() || !status.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The colon keeps a field from matching a longer name that begins the same way. From "VmRSS:
    // 1234 kB" the rest is trimmed and split, which leaves 1234.
    const QByteArray name = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(name))
            return line.mid(name.size()).trimmed().split(' ').value(0).toLong();
    }
    return std::nullopt;
}

std::optional<MemoryParts> ProgramUnderTest::ResidentParts() const
{
    const std::optional<long> anonymous = StatusKiB("RssAnon");
    const std::optional<long> files = StatusKiB("RssFile");
    const std::optional<long> shared = StatusKiB("RssShmem");
    // The parts come from three separate reads, so they may differ by what changed in between; if
    // one is missing, no partial result is given.
    if (!anonymous || !files || !shared)
        return std::nullopt;
    return MemoryParts{*anonymous, *files, *shared};
}

QImage ProgramUnderTest::GrabPicture() const
{
    return Grab(PictureOnScreen());
}

QStringList ProgramUnderTest::MessageBoxes()
{
    // Pop-up menus carry the program's name too; only dialogs count.
    QStringList boxes;
    // The anchors demand the whole caption, so a longer title that merely contains the name does
    // not match.
    for (const QString& window : xdotool_.VisibleWindows(pid_, QLatin1Char('^') + title_ + QLatin1Char('$'))) {
        if (xdotool_.WindowType(window).contains(QLatin1String("_NET_WM_WINDOW_TYPE_DIALOG")))
            boxes.append(window);
    }
    return boxes;
}

std::optional<QString> ProgramUnderTest::PopupMenu()
{
    // A drop-down menu hangs from the menu bar's lower edge. Qt may reuse
    // its window without a name or a menu type, so only its place tells.
    for (const QString& window : xdotool_.VisibleWindows(pid_)) {
        // Relies on the menu bar's lower edge being the picture's top, as measured at the start.
        if (window != mainWindow_ && xdotool_.Geometry(window).top() == surfaceOrigin_.y())
            return window;
    }
    return std::nullopt;
}

QStringList ProgramUnderTest::ColourDialogs()
{
    return xdotool_.VisibleWindows(pid_, QStringLiteral("^Выбор цвета$"));
}

QStringList ProgramUnderTest::AboutWindows()
{
    return xdotool_.VisibleWindows(pid_, QStringLiteral("^Курсовая работа$"));
}

bool ProgramUnderTest::CaughtUp(int limitMilliseconds)
{
    // An empty or malformed window id gives false here instead of a wait on window 0.
    bool isNumber = false;
    const std::uint32_t window = mainWindow_.toUInt(&isNumber);
    return isNumber && inputSync_.CaughtUp(window, limitMilliseconds);
}

bool ProgramUnderTest::FocusMainWindow()
{
    return xdotool_.Focus(mainWindow_);
}

std::optional<int> ProgramUnderTest::WaitForExit(int limitMilliseconds)
{
    // Running out of time and crashing give the same empty result; a normal end with a nonzero
    // status still returns that status.
    if (!process_.waitForFinished(limitMilliseconds) || process_.exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    return process_.exitCode();
}

void ProgramUnderTest::Stop()
{
    // Makes a repeated call harmless, as when the destructor follows an explicit Stop.
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.terminate();
    // Five seconds to end on request, then a forced kill, so the call can block for about ten
    // seconds at most.
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}
