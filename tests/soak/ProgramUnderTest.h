// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "InputSync.h"
#include "SoakFigures.h"
#include "Xdotool.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QString>

#include <optional>

// The program, started on the soak's X display, with what the soak needs to
// find its way around the main window: where the picture, the panel and the
// menu bar items are, which of its other windows are open, whether it is
// still alive and how much memory it holds.
class ProgramUnderTest final {
public:
    explicit ProgramUnderTest(Xdotool& xdotool);
    ~ProgramUnderTest();
    ProgramUnderTest(const ProgramUnderTest&) = delete;
    ProgramUnderTest& operator=(const ProgramUnderTest&) = delete;

    // Starts the program and waits for its window and first picture.
    bool Start(const QString& path, const QString& logFile);
    QString Error() const { return error_; }

    bool Alive() const;
    // VmRSS in KiB, or nothing once the process is gone.
    std::optional<long> ResidentKiB() const { return StatusKiB("VmRSS"); }
    // Its parts: the program's own memory, the pages of the files it maps
    // (libraries, fonts), and the memory it shares with the X server.
    std::optional<MemoryParts> ResidentParts() const;

    QString MainWindow() const { return mainWindow_; }
    // A point of the picture surface, or of the side panel, on the screen.
    QPoint InPicture(QPoint point) const { return surfaceOrigin_ + point; }
    QPoint InPanel(QPoint point) const { return panelOrigin_ + point; }
    QRect PictureOnScreen() const { return {surfaceOrigin_, QSize(740, 693)}; }
    QRect WindowOnScreen() const { return window_; }
    // The centres of the menu bar's items, left to right.
    const QList<QPoint>& MenuBarItems() const { return menuBarItems_; }

    // The picture surface as it is on the screen now.
    QImage GrabPicture() const;

    // The open error message boxes, by their caption, the program's title.
    QStringList MessageBoxes();
    // The open pop-up menu, if any.
    std::optional<QString> PopupMenu();
    QStringList ColourDialogs();
    QStringList AboutWindows();

    // Waits until the program, and the window manager if there is one, have
    // handled all the input sent so far.
    bool CaughtUp(int limitMilliseconds);

    // Gives the main window the keyboard; without a window manager nothing
    // else does when a dialog closes.
    bool FocusMainWindow();

    // Waits for the program to end by itself: its exit status, or nothing
    // when it crashed or is still running.
    std::optional<int> WaitForExit(int limitMilliseconds);
    void Stop();

private:
    // A figure in KiB of the process's status file, by its name.
    std::optional<long> StatusKiB(const char* field) const;

    bool FindPictureAndMenu();

    Xdotool& xdotool_;
    InputSync inputSync_;
    QProcess process_;
    qint64 pid_ = 0;
    QString title_;
    QString mainWindow_;
    QRect window_;
    QPoint surfaceOrigin_;
    QPoint panelOrigin_;
    QList<QPoint> menuBarItems_;
    QString error_;
};
