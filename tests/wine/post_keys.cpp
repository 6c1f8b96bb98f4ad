// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
//
// A Windows program for the Wine end-to-end tests: sends keys to the
// thyristor.exe window that a modal dialog or message box of the program
// has disabled, as posted messages. Windows routes no input of the user to
// a disabled window but still dispatches messages posted to it, so a test
// can make a change while the modal loop runs and watch the program draw it
// behind the dialog.
//
//   post_keys.exe KEY...   each KEY is "backspace" or text typed as it is
//
// Exit code 0 when the keys were posted, 1 when no such window was found.
#include "ProgramProcess.h"

#include <windows.h>

#include <cwchar>
#include <string>

namespace {

BOOL CALLBACK FindDisabledWindow(HWND window, LPARAM found)
{
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (IsWindowVisible(window) && !IsWindowEnabled(window) && RunsProgramFile(process, L"thyristor.exe")) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

} // namespace

int wmain(int argc, wchar_t* argv[])
{
    HWND window = nullptr;
    EnumWindows(FindDisabledWindow, reinterpret_cast<LPARAM>(&window));
    if (window == nullptr)
        return 1;
    for (int index = 1; index < argc; ++index) {
        if (std::wcscmp(argv[index], L"backspace") == 0) {
            PostMessageW(window, WM_KEYDOWN, VK_BACK, 1);
            PostMessageW(window, WM_KEYUP, VK_BACK, 0xC0000001);
            continue;
        }
        for (const wchar_t* character = argv[index]; *character != L'\0'; ++character)
            PostMessageW(window, WM_CHAR, WPARAM(*character), 1);
    }
    return 0;
}
