// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// Sends X input through xdotool and looks up windows, counting the input
// events that reach the server (a click is a press and a release, a typed
// character a key press and a key release).
class Xdotool final {
public:
    // False when xdotool failed or did not finish within its time limit.
    bool Run(const QStringList& arguments, QString* output = nullptr);

    bool MoveTo(QPoint onScreen);
    bool Click(int button, int repeat = 1, int delayMilliseconds = 10);
    bool Press(int button);
    bool Release(int button);
    bool Key(const QString& keys);
    bool KeyDown(const QString& keys);
    bool KeyUp(const QString& keys);
    bool Type(const QString& text, int delayMilliseconds);

    // The process's visible windows, or those of them whose name matches
    // the pattern (xdotool's regular expression); none is not an error.
    QStringList VisibleWindows(qint64 pid, const QString& namePattern = QString());
    QRect Geometry(const QString& window);
    bool Focus(const QString& window);
    bool MoveWindow(const QString& window, QPoint onScreen);
    // The window's _NET_WM_WINDOW_TYPE, as xprop prints it.
    QString WindowType(const QString& window);

    std::int64_t EventsSent() const { return events_; }
    QString LastError() const { return lastError_; }

private:
    static int KeysIn(const QString& keys);
    // Whether a window manager runs on the display, looked up once.
    bool WindowManagerRunning();

    std::optional<QPoint> pointer_;
    std::optional<bool> windowManager_;
    std::int64_t events_ = 0;
    QString lastError_;
};
