// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

class QGuiApplication;
class QWindow;

// The faults of Qt that the program works around, each named after what it
// works around.
enum class QtFault {
    FocusConnectionLeak,
    StyleFacesInPixmapCache,
    FillsOnGlobalThreadPool,
    UnboundedUndoHistory,
    DefaultButtonPulse,
};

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

    // Whether the program works around the fault on the Qt it runs on: only
    // on the releases it was checked against. Next to each, a test tells
    // whether the fault is there on the Qt that runs, and fails, naming the
    // fault, where it is and nothing works around it.
    static bool Applies(QtFault fault);
    static const char* Name(QtFault fault);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void KeepOneFocusConnection(QWindow* focusWindow);

    QGuiApplication& application_;
};
