// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "IdleHeapTrim.h"

#include <malloc.h>

void IdleHeapTrim::TrimHeap()
{
    malloc_trim(0);
}
