// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

enum class DialogButton { Ok, Cancel, Abort, Retry, Ignore, Yes, No, Help };
enum class DialogIcon { None, Error, Warning, Question, Information, Other };
enum class SystemDialogKind { Message, Colour };

// A dialog that the system shows of its own, as a test meets it: on Windows
// the program's message box and colour dialog are Windows' (MessageBoxW,
// ChooseColorW), which Qt knows nothing of. Elsewhere the program's dialogs
// are Qt's, and no system dialog is ever found. One file per system.
class SystemDialog final {
public:
    using Handle = quintptr;

    // A dialog of the kind, of this thread, that is open and not among those
    // seen.
    static std::optional<SystemDialog> FindOpen(SystemDialogKind kind, const QList<Handle>& seen);

    Handle Id() const { return handle_; }
    QString Title() const;
    // A message box's text.
    QString Text() const;
    QString ButtonText(DialogButton button) const;
    // A message box's icon, as one of the system's own.
    DialogIcon Icon() const;
    // The buttons it shows, left to right.
    QList<DialogButton> Buttons() const;
    // The window it belongs to, as Qt's winId() names one.
    Handle Owner() const;
    // The window it is modal to is disabled while it is open.
    bool OwnerDisabled() const;
    // A colour dialog's colour, as its red, green and blue boxes show it.
    QColor Colour() const;
    // Typed into those boxes, which makes it the dialog's colour.
    void SetColour(QColor colour);
    // As a click would: the dialog closes once its own loop runs again.
    void Press(DialogButton button);

private:
    explicit SystemDialog(Handle handle)
        : handle_(handle)
    {
    }

    Handle handle_;
};
