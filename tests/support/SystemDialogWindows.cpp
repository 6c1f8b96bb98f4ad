// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "SystemDialog.h"

#include <windows.h>

// colordlg.h builds on what windows.h declares.
#include <colordlg.h>

#include <algorithm>
#include <utility>
#include <vector>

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

// Every button that a message box may show, with its command's number.
constexpr std::pair<DialogButton, int> ButtonIds[] = {
    {DialogButton::Ok, IDOK},       {DialogButton::Cancel, IDCANCEL}, {DialogButton::Abort, IDABORT},
    {DialogButton::Retry, IDRETRY}, {DialogButton::Ignore, IDIGNORE}, {DialogButton::Yes, IDYES},
    {DialogButton::No, IDNO},       {DialogButton::Help, IDHELP},
};

int ButtonId(DialogButton button)
{
    for (const auto& [known, id] : ButtonIds)
        if (known == button)
            return id;
    return 0;
}

bool OfClass(HWND window, const wchar_t* name)
{
    wchar_t className[16];
    return GetClassNameW(window, className, int(std::size(className))) != 0 && wcscmp(className, name) == 0;
}

std::vector<HWND> ShownChildren(HWND dialog)
{
    std::vector<HWND> children;
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
        if (IsWindowVisible(child))
            children.push_back(child);
    return children;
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

DialogIcon SystemDialog::Icon() const
{
    // Windows' box and Wine's show the system's own icon, which every
    // LoadIcon of it returns, in a static control of the icon kind.
    HICON shown = nullptr;
    for (const HWND child : ShownChildren(Window(handle_)))
        if (OfClass(child, L"Static") && (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
            shown = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
    if (shown == nullptr)
        return DialogIcon::None;
    const std::pair<DialogIcon, const wchar_t*> icons[] = {{DialogIcon::Error, IDI_ERROR},
                                                           {DialogIcon::Warning, IDI_WARNING},
                                                           {DialogIcon::Question, IDI_QUESTION},
                                                           {DialogIcon::Information, IDI_INFORMATION}};
    for (const auto& [icon, name] : icons)
        if (LoadIconW(nullptr, name) == shown)
            return icon;
    return DialogIcon::Other;
}

QList<DialogButton> SystemDialog::Buttons() const
{
    std::vector<std::pair<int, DialogButton>> shown;
    for (const HWND child : ShownChildren(Window(handle_))) {
        if (!OfClass(child, L"Button"))
            continue;
        RECT place{};
        GetWindowRect(child, &place);
        for (const auto& [button, id] : ButtonIds)
            if (GetDlgCtrlID(child) == id)
                shown.emplace_back(place.left, button);
    }
    std::sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<DialogButton> buttons;
    for (const auto& entry : shown)
        buttons.append(entry.second);
    return buttons;
}

SystemDialog::Handle SystemDialog::Owner() const
{
    return reinterpret_cast<Handle>(GetWindow(Window(handle_), GW_OWNER));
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
