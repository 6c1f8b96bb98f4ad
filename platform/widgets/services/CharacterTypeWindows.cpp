// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "CharacterType.h"

// Qt passes every text to Windows as UTF-16 through the wide-character API,
// which no C library locale touches.
void UseUtf8CharacterType()
{
}
