// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include <QPointer>
#include <QString>

class QMessageBox;
class QWidget;

// The error message box of the platform: the error icon, one OK button, the
// caption and the text given. One file per system: Windows' own message box
// there, Qt's elsewhere.
class ErrorMessage final {
public:
    ErrorMessage() = default;
    ErrorMessage(const ErrorMessage&) = delete;
    ErrorMessage& operator=(const ErrorMessage&) = delete;

    // Shows the box, owned by the active window (or the owner given, when
    // none is active), and returns when it closes. The event loop runs on
    // while it is open; a message that comes meanwhile gets a box of its
    // own.
    void Show(QWidget* owner, const QString& caption, const QString& text);

private:
    // Qt's box, kept for the whole run where the platform's box is Qt's.
    QPointer<QMessageBox> box_;
};
