// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

// Makes the C library's character type UTF-8 where the window system's text
// conversions follow it. Called once QApplication has taken the locale from
// the environment.
void UseUtf8CharacterType();
