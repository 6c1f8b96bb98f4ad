// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
//
// For the tests' small Windows programs: which process runs the program.
#pragma once

#include <windows.h>

#include <cwchar>
#include <string>

// Whether the process runs the program file named, such as thyristor.exe,
// from whatever folder.
inline bool RunsProgramFile(DWORD process, const wchar_t* file)
{
    const HANDLE handle = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process);
    if (handle == nullptr)
        return false;
    wchar_t path[MAX_PATH];
    DWORD size = MAX_PATH;
    const bool known = QueryFullProcessImageNameW(handle, 0, path, &size) != 0;
    CloseHandle(handle);
    if (!known)
        return false;
    const std::wstring image(path, size);
    const std::wstring ending = std::wstring(L"\\") + file;
    return image.size() >= ending.size() && _wcsicmp(image.c_str() + image.size() - ending.size(), ending.c_str()) == 0;
}
