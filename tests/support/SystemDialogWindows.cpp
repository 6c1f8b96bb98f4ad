// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "SystemDialog.h"

#include <windows.h>

// colordlg.h builds on what windows.h declares.
#include <colordlg.h>

namespace {

// The class of every dialog box that Windows makes from a template.
constexpr wchar_t DialogClass[] = L"#32770";
// The static control that holds a message box's text: Windows' number, which
// Wine's box has taken too; older Wine releases numbered it 100.
constexpr int MessageTextIds[] = {0xFFFF, 100};

HWND Window(SystemDialog::Handle handle)
{
    return reinterpret_cast<HWND>(handle);
}

QString WindowText(HWND window)
{
    if (window == nullptr)
        return {};
    wchar_t text[1024];
    const int length = GetWindowTextW(window, text, int(std::size(text)));
    return QString::fromWCharArray(text, length);
}

struct Search {
    SystemDialogKind Kind;
    const QList<SystemDialog::Handle>* Seen;
    HWND Found = nullptr;
};

// The colour dialog has its red, green and blue boxes, shown or not; a
// message box has none.
SystemDialogKind KindOf(HWND dialog)
{
    return GetDlgItem(dialog, COLOR_RED) != nullptr ? SystemDialogKind::Colour : SystemDialogKind::Message;
}

BOOL CALLBACK Look(HWND window, LPARAM parameter)
{
    auto& search = *reinterpret_cast<Search*>(parameter);
    wchar_t className[16];
    if (!IsWindowVisible(window) || GetClassNameW(window, className, int(std::size(className))) == 0
        || wcscmp(className, DialogClass) != 0 || KindOf(window) != search.Kind
        || search.Seen->contains(reinterpret_cast<SystemDialog::Handle>(window)))
        return TRUE;
    search.Found = window;
    return FALSE;
}

int ButtonId(DialogButton button)
{
    return button == DialogButton::Ok ? IDOK : IDCANCEL;
}

} // namespace

std::optional<SystemDialog> SystemDialog::FindOpen(SystemDialogKind kind, const QList<Handle>& seen)
{
    Search search{kind, &seen};
    EnumThreadWindows(GetCurrentThreadId(), Look, reinterpret_cast<LPARAM>(&search));
    if (search.Found == nullptr)
        return std::nullopt;
    return SystemDialog(reinterpret_cast<Handle>(search.Found));
}

QString SystemDialog::Title() const
{
    return WindowText(Window(handle_));
}

QString SystemDialog::Text() const
{
    for (const int id : MessageTextIds) {
        if (const HWND text = GetDlgItem(Window(handle_), id))
            return WindowText(text);
    }
    return {};
}

QString SystemDialog::ButtonText(DialogButton button) const
{
    return WindowText(GetDlgItem(Window(handle_), ButtonId(button)));
}

bool SystemDialog::OwnerDisabled() const
{
    const HWND owner = GetWindow(Window(handle_), GW_OWNER);
    return owner != nullptr && !IsWindowEnabled(owner);
}

QColor SystemDialog::Colour() const
{
    const HWND dialog = Window(handle_);
    return QColor(int(GetDlgItemInt(dialog, COLOR_RED, nullptr, FALSE)),
                  int(GetDlgItemInt(dialog, COLOR_GREEN, nullptr, FALSE)),
                  int(GetDlgItemInt(dialog, COLOR_BLUE, nullptr, FALSE)));
}

void SystemDialog::SetColour(QColor colour)
{
    // Each box tells the dialog of its new text, and the dialog takes the
    // colour from the three.
    const HWND dialog = Window(handle_);
    SetDlgItemInt(dialog, COLOR_RED, UINT(colour.red()), FALSE);
    SetDlgItemInt(dialog, COLOR_GREEN, UINT(colour.green()), FALSE);
    SetDlgItemInt(dialog, COLOR_BLUE, UINT(colour.blue()), FALSE);
}

void SystemDialog::Press(DialogButton button)
{
    const HWND dialog = Window(handle_);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(ButtonId(button), BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, ButtonId(button))));
}
