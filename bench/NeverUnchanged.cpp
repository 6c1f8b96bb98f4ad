// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
// Takes the place of the drawing library's comparison with the last tick
// in the every-tick build: the linker then leaves that library's own
// definition out, and every tick draws.
#include "RedrawCycle.h"

bool RedrawCycle::SameAsLastTick(const TCanvas&, const TObjectTable&, const QString&, const QString&) const
{
    return false;
}
