// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "ProgramSession.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcessEnvironment>
#include <QScreen>
#include <QTest>

#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

// Starts the program on X11, finds its main window and picture through window searches and
// screenshots, and drives it by running xdotool. Start must succeed before the geometry and menu
// bar queries mean anything, since it sets the window's id, place and menu bar height.
// UpdateGeometry later renews the place but keeps that height. Waiting is mostly polling, with
// SessionWaitLimit as the bound.
constexpr QRgb White = 0xFFFFFFFF;

// Dark pixels count as text: a grey of 112 does, one of 160 does not, so the pale edges of
// smoothed letters are ignored.
bool IsText(QRgb pixel)
{
    return qGray(pixel) < 128;
}

} // namespace

ProgramSession::ProgramSession()
    : environment_(QProcessEnvironment::systemEnvironment())
{
    program_.setProcessChannelMode(QProcess::ForwardedChannels);
    // Replaces any platform named in the test's environment, because xdotool and the window
    // queries need X11.
    environment_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
}

ProgramSession::~ProgramSession()
{
    // Asks the program to close before killing it, which may take ten seconds in all. Only the
    // process started here is ended, not one that findProcess_ reports.
    if (program_.state() != QProcess::NotRunning) {
        program_.terminate();
        if (!program_.waitForFinished(5000)) {
            program_.kill();
            program_.waitForFinished(5000);
        }
    }
}

bool ProgramSession::Launch()
{
    const QString path = qEnvironmentVariable("THYRISTOR_PROGRAM");
    if (path.isEmpty()) {
        error_ = QStringLiteral("THYRISTOR_PROGRAM is not set");
        return false;
    }
    // The process gets the environment as it is now; later changes through Environment() do not
    // reach a running program.
    program_.setProcessEnvironment(environment_);
    program_.start(path, {});
    if (!program_.waitForStarted(SessionWaitLimit)) {
        error_ = QStringLiteral("cannot start ") + path;
        return false;
    }
    return true;
}

bool ProgramSession::Start()
{
    if (!Launch())
        return false;

    QStringList found;
    // A failed search also gives an empty list, so it counts as not shown yet and is repeated.
    const bool shown = QTest::qWaitFor(
        [&] {
            // At start the main window is the program's only shown window.
            found = VisibleWindows();
            return !found.isEmpty();
        },
        SessionWaitLimit);
    if (!shown) {
        error_ = QStringLiteral("the main window did not appear");
        return false;
    }
    windowId_ = found.first();

    // Below the menu bar, the first white row is the picture's top. A
    // window manager may still be framing and placing the window, so its
    // place is read again until the picture shows in it.
    const bool drawn = QTest::qWaitFor(
        [&] {
            if (!UpdateGeometry())
                return false;
            const QImage screen = Screen();
            if (!frameInside_.isNull()) {
                // Wine's menu bar is as white as the picture, and ends in a
                // grey line.
                for (int row = window_.top(); row < window_.top() + window_.height() / 4; ++row) {
                    // Both columns must be off-white, so a letter under just one of them is not
                    // taken for the line. With the window's top at 100 and the grey line at row
                    // 119, the bar is 119 + 1 - 100 = 20 high.
                    if (screen.pixel(window_.left() + 5, row) != White
                        && screen.pixel(window_.left() + 60, row) != White
                        && screen.pixel(window_.left() + 5, row + 1) == White) {
                        menuBarHeight_ = row + 1 - window_.top();
                        return true;
                    }
                }
                return false;
            }
            for (int row = window_.top(); row < window_.top() + window_.height() / 4; ++row) {
                if (screen.pixel(window_.left() + 5, row) == White && screen.pixel(window_.left() + 60, row) == White) {
                    menuBarHeight_ = row - window_.top();
                    // White at the window's very top gives height 0, which is refused so that the
                    // wait looks again. A top of 100 and a first white row at 124 give 24.
                    return menuBarHeight_ > 0;
                }
            }
            return false;
        },
        SessionWaitLimit);
    if (!drawn) {
        error_ = QStringLiteral("no picture in the window");
        return false;
    }
    // UpdateGeometry worked out the origin before the bar's height was known, so it is set again
    // here.
    surfaceOrigin_ = window_.topLeft() + QPoint(0, menuBarHeight_);
    // Keys go to the window under test, with or without a window manager.
    Xdotool({u"windowfocus"_s, u"--sync"_s, windowId_});
    return true;
}

std::optional<QRect> ProgramSession::ClientGeometry(const QString& window) const
{
    // xwininfo, as xdotool counts a window's offset in its frame twice.
    QProcess xwininfo;
    xwininfo.start(u"xwininfo"_s, {u"-id"_s, window});
    if (!xwininfo.waitForFinished(SessionWaitLimit) || xwininfo.exitCode() != 0)
        return std::nullopt;
    int x = 0, y = 0, width = 0, height = 0;
    for (const QString& line : QString::fromUtf8(xwininfo.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        // A line such as "Width: 740" splits at its first colon into key and number. Other lines
        // may give 0, but their keys match nothing below.
        const int value = line.section(QLatin1Char(':'), 1).trimmed().toInt();
        const QString key = line.section(QLatin1Char(':'), 0, 0).trimmed();
        if (key == QLatin1String("Absolute upper-left X"))
            x = value;
        else if (key == QLatin1String("Absolute upper-left Y"))
            y = value;
        else if (key == QLatin1String("Width"))
            width = value;
        else if (key == QLatin1String("Height"))
            height = value;
    }
    return QRect(x, y, width, height);
}

bool ProgramSession::UpdateGeometry()
{
    const std::optional<QRect> client = ClientGeometry(windowId_);
    if (!client)
        return false;
    // Reached only after a successful query, so a failed one leaves the last known place in use.
    window_ = *client;
    if (!frameInside_.isNull()) {
        // The X window includes the frame here, so it is taken off. A window at (100, 100) of 400
        // by 300 with margins 4, 23, 4, 4 leaves a client area at (104, 123) of 392 by 273, and
        // FrameGeometry adds the margins back.
        window_ = window_.marginsRemoved(frameInside_);
        frame_ = frameInside_;
        surfaceOrigin_ = window_.topLeft() + QPoint(0, menuBarHeight_);
        return true;
    }
    surfaceOrigin_ = window_.topLeft() + QPoint(0, menuBarHeight_);
    // Left, right, top, bottom; none without a window manager.
    const QStringList extents = Property(windowId_, QStringLiteral("_NET_FRAME_EXTENTS"))
                                    .section(QLatin1Char('='), 1)
                                    .split(QLatin1Char(','));
    // QMargins takes left, top, right, bottom, hence the swapped indices: "4, 4, 24, 4" becomes
    // left 4, top 24, right 4, bottom 4.
    frame_ = extents.size() == 4
        ? QMargins(extents[0].toInt(), extents[2].toInt(), extents[1].toInt(), extents[3].toInt())
        : QMargins();
    return true;
}

QRect ProgramSession::FrameGeometry() const
{
    // Uses the place last read, so UpdateGeometry has to come first after the window has moved.
    return window_.marginsAdded(frame_);
}

QPoint ProgramSession::PanelOrigin() const
{
    constexpr int PanelWidth = 278;
    // QRect's right() is the last column inside, hence the 1. A window at 100 of width 1018 has
    // right() 1117, which puts the panel at 840.
    return {window_.right() + 1 - PanelWidth, surfaceOrigin_.y()};
}

QList<QPoint> ProgramSession::MenuBarItems() const
{
    // Items are runs of text columns; the gaps between items are wider
    // than the spaces inside a caption.
    constexpr int ItemGap = 9;
    const QImage screen = Screen();
    // Two rows are left out at each edge of the bar, so that a border line there does not join all
    // items into one. A bar 24 high is read from row 2 to row 21.
    const int top = window_.top() + 2;
    const int bottom = window_.top() + menuBarHeight_ - 3;
    QList<QPoint> centres;
    int start = -1;
    int last = -1;
    for (int column = window_.left(); column <= window_.right(); ++column) {
        bool text = false;
        for (int row = top; row <= bottom && !text; ++row)
            text = IsText(screen.pixel(column, row));
        if (!text)
            continue;
        // With the last text column at 40, text at 49 still belongs to the item, while text at 50
        // closes it and starts the next.
        if (start >= 0 && column - last > ItemGap) {
            centres.append({(start + last) / 2, window_.top() + menuBarHeight_ / 2});
            start = -1;
        }
        if (start < 0)
            start = column;
        last = column;
    }
    // The rightmost item has no later text to close it, so it is added here.
    if (start >= 0)
        centres.append({(start + last) / 2, window_.top() + menuBarHeight_ / 2});
    return centres;
}

QImage ProgramSession::Screen() const
{
    // Window 0 is the whole screen, so pixel positions are screen positions. RGB32 sets alpha to
    // 0xFF, which the exact comparison with White relies on.
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

bool ProgramSession::WaitForScreen(const std::function<bool(const QImage&)>& check) const
{
    return QTest::qWaitFor([&] { return check(Screen()); }, SessionWaitLimit);
}

bool ProgramSession::Click(QPoint onScreen)
{
    return MoveTo(onScreen) && Xdotool({u"click"_s, u"1"_s});
}

bool ProgramSession::DoubleClick(QPoint onScreen)
{
    return MoveTo(onScreen) && Xdotool({u"click"_s, u"--repeat"_s, u"2"_s, u"--delay"_s, u"80"_s, u"1"_s});
}

bool ProgramSession::OpenMenu(QPoint item)
{
    // Counted before the click, since a count taken afterwards might already include the menu and
    // never be exceeded. Another menu closing meanwhile could hide the increase, so none should be
    // open.
    const int before = VisibleWindowCount();
    return Click(item) && QTest::qWaitFor([&] { return VisibleWindowCount() > before; }, SessionWaitLimit);
}

bool ProgramSession::OpenMenuWithKey(const QString& keys)
{
    const int before = VisibleWindowCount();
    return Key(keys) && QTest::qWaitFor([&] { return VisibleWindowCount() > before; }, SessionWaitLimit);
}

int ProgramSession::VisibleWindowCount()
{
    return int(VisibleWindows().size());
}

QStringList ProgramSession::VisibleWindows()
{
    // No process yet, or none found, means no windows, and the search is skipped.
    const qint64 process = ProcessId();
    if (process <= 0)
        return {};
    const QStringList arguments{u"search"_s, u"--onlyvisible"_s, u"--pid"_s, QString::number(process)};
    // A search walks the whole window tree; a window destroyed during the
    // walk (a menu closing as a dialog opens) ends it with an X error, and
    // the next walk is clean.
    constexpr int Attempts = 20;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        QString output;
        QString errors;
        if (Xdotool(arguments, &output, &errors))
            return output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Only an X error is worth another try; other failures, such as a search that matches
        // nothing, end here with an empty list.
        if (!errors.contains(QLatin1String("X Error")))
            return {};
        QTest::qWait(10);
    }
    return {};
}

bool ProgramSession::DragWithLeftButton(QPoint from, QPoint to)
{
    if (!MoveTo(from) || !LeftButton(true))
        return false;
    constexpr int Steps = 8;
    for (int step = 1; step <= Steps; ++step) {
        // Moves in eighths so that the program sees motion with the button down. From (0, 0) to
        // (80, 40) the first stop is (10, 5), and the eighth is exactly the end point.
        if (!MoveTo(from + (to - from) * step / Steps))
            return false;
    }
    return LeftButton(false);
}

bool ProgramSession::MoveTo(QPoint onScreen)
{
    return Xdotool({u"mousemove"_s, u"--sync"_s, QString::number(onScreen.x()), QString::number(onScreen.y())});
}

bool ProgramSession::Resize(const QString& window, QSize size)
{
    // Does not touch window_, so call UpdateGeometry after resizing the main window.
    return Xdotool(
        {u"windowsize"_s, u"--sync"_s, window, QString::number(size.width()), QString::number(size.height())});
}

bool ProgramSession::LeftButton(bool down)
{
    return Xdotool({down ? u"mousedown"_s : u"mouseup"_s, u"1"_s});
}

bool ProgramSession::WaitForWindow(const QString& name)
{
    return QTest::qWaitFor([&] { return !WindowsNamed(name).isEmpty(); }, SessionWaitLimit);
}

bool ProgramSession::WaitForNoWindow(const QString& name)
{
    return QTest::qWaitFor([&] { return WindowsNamed(name).isEmpty(); }, SessionWaitLimit);
}

QStringList ProgramSession::WindowsNamed(const QString& name)
{
    QStringList named;
    for (const QString& window : VisibleWindows()) {
        const QString property = Property(window, QStringLiteral("_NET_WM_NAME"));
        // xprop prints the name in quotes after " = ", and comparing with the quotes included
        // makes the match exact. Taking everything after the first " = " keeps a name that
        // contains one whole.
        if (property.section(QLatin1String(" = "), 1) == QLatin1Char('"') + name + QLatin1Char('"'))
            named.append(window);
    }
    return named;
}

QString ProgramSession::Property(const QString& window, const QString& name)
{
    QProcess xprop;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LC_ALL would take precedence over the LANG set next.
    environment.remove(QStringLiteral("LC_ALL"));
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    xprop.setProcessEnvironment(environment);
    xprop.start(u"xprop"_s, {u"-id"_s, window, name});
    if (!xprop.waitForFinished(SessionWaitLimit)) {
        xprop.kill();
        xprop.waitForFinished();
        return {};
    }
    return QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
}

bool ProgramSession::Key(const QString& keys)
{
    // Names no window, so the keys go to whichever has the focus; Start gives it to the main
    // window.
    return Xdotool({u"key"_s, keys});
}

bool ProgramSession::Wheel(QPoint onScreen, int notches)
{
    if (notches == 0)
        return true;
    // X11 reports the wheel as buttons 4 (up) and 5 (down), one click per notch: -3 becomes three
    // clicks of button 5.
    return MoveTo(onScreen)
        && Xdotool({u"click"_s, u"--repeat"_s, QString::number(std::abs(notches)), u"--delay"_s, u"30"_s,
                    notches > 0 ? u"4"_s : u"5"_s});
}

bool ProgramSession::Type(const QString& text)
{
    return Xdotool({u"type"_s, u"--delay"_s, u"20"_s, text});
}

int ProgramSession::WaitForExit()
{
    if (!program_.waitForFinished(SessionWaitLimit))
        return -1;
    // A crash gives -1, the same as a program still running at the limit.
    return program_.exitStatus() == QProcess::NormalExit ? program_.exitCode() : -1;
}

bool ProgramSession::WaitForProgramEnd()
{
    // With no finder, any normal exit counts as an end, even with code 3, but a crash does not.
    // With a finder, only the disappearance of the process counts.
    if (!findProcess_)
        return WaitForExit() != -1;
    return QTest::qWaitFor([this] { return findProcess_() == 0; }, SessionWaitLimit);
}

bool ProgramSession::Xdotool(const QStringList& arguments, QString* output, QString* errors)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), arguments);
    if (!xdotool.waitForFinished(SessionWaitLimit)) {
        xdotool.kill();
        xdotool.waitForFinished();
        return false;
    }
    if (output != nullptr)
        *output = QString::fromUtf8(xdotool.readAllStandardOutput());
    // Both outputs are filled even when the command failed, because VisibleWindows reads the error
    // text to decide on a retry.
    if (errors != nullptr)
        *errors = QString::fromUtf8(xdotool.readAllStandardError());
    return xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0;
}
