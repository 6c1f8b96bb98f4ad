// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "TColor.h"

// The palette colours as the running application shows them: the window
// text and the window's background, which is what buttons are drawn on.
SystemColours CurrentSystemColours();
