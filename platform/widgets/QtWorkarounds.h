// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

class QGuiApplication;
class QWindow;

// Every setting and repair that the program makes in Qt's own behaviour, in
// one place. Each says in QtWorkarounds.cpp why it exists, and applies only
// to the Qt releases it was checked against, compared with the Qt library
// that the program runs on. Made right after the application object, and
// kept for the whole run.
class QtWorkarounds final : public QObject {
    Q_OBJECT
public:
    // The application must outlive the object.
    explicit QtWorkarounds(QGuiApplication& application);

    // Whether the Qt that the program runs on gets the default push button's
    // endless pulse stopped.
    static bool StopsDefaultButtonPulse();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void KeepOneFocusConnection(QWindow* focusWindow);

    QGuiApplication& application_;
};
