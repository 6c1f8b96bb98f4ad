// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "TestSystem.h"

#include <windows.h>

// psapi.h builds on what windows.h declares.
#include <psapi.h>

long TestSystem::ResidentMemoryKiB()
{
    // The working set: Wine reports no commit charge (its PrivateUsage is
    // the Linux process's swap), and a decommitted page leaves both.
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters)))
        return -1;
    return long(counters.WorkingSetSize / 1024);
}

QString TestSystem::ReportedFamily(const QString& asked)
{
    return asked;
}
