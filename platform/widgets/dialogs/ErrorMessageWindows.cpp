// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "ErrorMessage.h"

#include <QApplication>
#include <QWidget>

#include <windows.h>

void ErrorMessage::Show(QWidget* owner, const QString& caption, const QString& text)
{
    // Owned by the active window, which Windows disables while the box is
    // open. The box's own message loop dispatches the messages of Qt's
    // timers and posted events, so the program's ticks go on meanwhile.
    QWidget* active = QApplication::activeWindow();
    if (active == nullptr)
        active = owner;
    const HWND ownerHandle = active != nullptr ? reinterpret_cast<HWND>(active->window()->winId()) : nullptr;
    // Plain text: MessageBoxW shows what was typed as it is.
    MessageBoxW(ownerHandle, reinterpret_cast<LPCWSTR>(text.utf16()), reinterpret_cast<LPCWSTR>(caption.utf16()),
                MB_OK | MB_ICONERROR);
}
