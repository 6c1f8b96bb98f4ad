// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
//
// A Windows program for the test of the suites' emulator
// (suite-output-ends.sh): keeps its Wine prefix's server busy for a while.
// It first creates the marker file, so that the test knows the program, and
// with it the prefix's Wine server, has started.
//
//   hold_prefix.exe SECONDS MARKER [ANYTHING...]   (the rest, such as the
//                                                   emulator's log option, is ignored)
//
// Exit code 0, or 1 when the marker cannot be made.
#include <windows.h>

#include <cwchar>

int wmain(int argc, wchar_t* argv[])
{
    if (argc < 3)
        return 1;
    const HANDLE marker
        = CreateFileW(argv[2], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (marker == INVALID_HANDLE_VALUE)
        return 1;
    CloseHandle(marker);
    Sleep(static_cast<DWORD>(std::wcstoul(argv[1], nullptr, 10)) * 1000);
    return 0;
}
