// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

class TApplication;

// What the program does before its event loop runs: Qt's Russian texts for
// the standard dialogs, then the main window and the About window. The
// window tests start the same way.
void StartUp(TApplication& application);
