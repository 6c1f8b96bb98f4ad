// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

#include <functional>

// A private Wayland compositor for one test: weston on its headless
// backend, with one output, in a runtime directory and on a socket of its
// own, so that tests run side by side. Its desktop shows nothing but black
// around the program's windows. It has no input devices: the program can
// be watched but not driven. It goes away with the test process.
class Weston final {
public:
    Weston() = default;
    Weston(const Weston&) = delete;
    Weston& operator=(const Weston&) = delete;
    ~Weston();

    // Starts weston with an output of `size` logical pixels, the ones that
    // clients lay out in, at the given scale: its device pixels are
    // `scale` times as many each way. Waits until it takes clients. False,
    // with the reason in Error(), if it cannot.
    bool Start(QSize size, int scale);
    QString Error() const { return error_; }

    // Points a program at this compositor, as a Wayland client.
    void PrepareClient(QProcessEnvironment& environment) const;
    // A path inside the compositor's own directory.
    QString FilePath(const QString& name) const;

    // The whole output, in device pixels, through weston's screenshooter.
    QImage Screen();
    bool WaitForScreen(const std::function<bool(const QImage&)>& check);

private:
    QTemporaryDir directory_;
    QProcess weston_;
    int shots_ = 0;
    QString error_;
};
