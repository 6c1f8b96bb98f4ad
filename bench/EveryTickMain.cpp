// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
// The program as it would be without the skipping and the sleeping: linked
// with NeverUnchanged.cpp, its redraw cycle finds no tick unchanged, so its
// timer never stops and every tick redraws the whole picture and asks for
// a repaint. Only for measuring what the normal build saves.
#include "StartUp.h"
#include "TApplication.h"

int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    StartUp(application);
    return application.Run();
}
