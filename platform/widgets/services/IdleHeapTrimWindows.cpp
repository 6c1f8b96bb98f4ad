// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "IdleHeapTrim.h"

#include <malloc.h>

void IdleHeapTrim::TrimHeap()
{
    // The C runtime's heap gives its unused pages back to the Windows heap,
    // which decommits them.
    _heapmin();
}
