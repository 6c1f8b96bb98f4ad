// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "SymbolProbe.h"

#include <QImage>
#include <QMargins>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

// Generous, for a loaded machine; every wait ends as soon as its condition
// holds.
inline constexpr int SessionWaitLimit = 30000;

// The real program running on the test's X display, driven with xdotool
// and watched through screenshots of the whole screen.
class ProgramSession final {
public:
    ProgramSession();
    ~ProgramSession();
    ProgramSession(const ProgramSession&) = delete;
    ProgramSession& operator=(const ProgramSession&) = delete;

    // What the program is started with: the test's own environment, on X11.
    QProcessEnvironment& Environment() { return environment_; }
    void SetEnvironment(const QString& name, const QString& value) { environment_.insert(name, value); }

    // For a program whose X window holds its frame too, as Wine draws the
    // frames of Windows programs itself: the frame's width on each side.
    // Its menu bar is taken to be as white as the picture, with a line
    // below it, as Wine's standard colours draw it.
    void SetFrameInsideWindow(QMargins frame) { frameInside_ = frame; }

    // Starts the program and waits for its main window and first picture.
    bool Start();
    // Only starts the program, on a window system that the session does not
    // drive; the test watches the screen itself.
    bool Launch();
    QString Error() const { return error_; }
    // The program's process: the one started, unless the session was told
    // how to find it.
    qint64 ProcessId() const { return findProcess_ ? findProcess_() : program_.processId(); }
    // For a program that what the session starts hands on to a process of
    // its own, as a shortcut opened by Windows' shell is: the program's
    // process, or 0 while there is none. Its windows are the program's.
    void SetProcessFinder(std::function<qint64()> find) { findProcess_ = std::move(find); }
    // The program's error output goes to the file instead of the test's.
    void SetErrorFile(const QString& path)
    {
        program_.setProcessChannelMode(QProcess::ForwardedOutputChannel);
        program_.setStandardErrorFile(path);
    }

    // The main window's client area, and with its frame, on the screen.
    QRect WindowGeometry() const { return window_; }
    QRect FrameGeometry() const;
    // Reads the main window's place and size again, after it was changed.
    bool UpdateGeometry();
    // Any window's client area on the screen, as the X server has it now.
    std::optional<QRect> ClientGeometry(const QString& window) const;
    QString MainWindow() const { return windowId_; }
    // The picture surface's top-left corner and its size, on the screen.
    QPoint SurfaceOrigin() const { return surfaceOrigin_; }
    // The side panel's top-left corner, on the screen.
    QPoint PanelOrigin() const;
    // The centres of the menu bar's items, left to right, on the screen.
    QList<QPoint> MenuBarItems() const;

    QImage Screen() const;
    bool WaitForScreen(const std::function<bool(const QImage&)>& check) const;

    bool Click(QPoint onScreen);
    bool DoubleClick(QPoint onScreen);
    // Clicks a menu bar item and waits until its menu has popped up, so
    // that keys typed next go to the menu.
    bool OpenMenu(QPoint item);
    bool OpenMenuWithKey(const QString& keys);
    bool DragWithLeftButton(QPoint from, QPoint to);
    bool Key(const QString& keys);
    // Asks for a window's client area to take that size, as a user
    // dragging its frame would.
    bool Resize(const QString& window, QSize size);
    // Turns the wheel over the point by that many notches, away from the
    // user (up) where positive.
    bool Wheel(QPoint onScreen, int notches);
    bool MoveTo(QPoint onScreen);
    bool LeftButton(bool down);
    // Waits until a window of the program named exactly so is shown, or
    // is gone.
    bool WaitForWindow(const QString& name);
    bool WaitForNoWindow(const QString& name);
    // The program's shown windows with that name.
    QStringList WindowsNamed(const QString& name);
    // A property of a window as xprop prints it, decoded in a UTF-8 locale
    // whatever the test's own.
    QString Property(const QString& window, const QString& name);
    bool Type(const QString& text);

    // Waits for the program to end; its exit code, or -1.
    int WaitForExit();
    // Waits until the program's process has ended, also where it is not the
    // process the session started (SetProcessFinder), whose exit code no
    // one else can read.
    bool WaitForProgramEnd();

private:
    int VisibleWindowCount();
    // The ids of the program's shown windows; none when the search failed.
    QStringList VisibleWindows();
    bool Xdotool(const QStringList& arguments, QString* output = nullptr, QString* errors = nullptr);

    QProcess program_;
    QProcessEnvironment environment_;
    QMargins frame_;
    std::function<qint64()> findProcess_;
    QMargins frameInside_;
    QString windowId_;
    QRect window_;
    QPoint surfaceOrigin_;
    int menuBarHeight_ = 0;
    QString error_;
};
