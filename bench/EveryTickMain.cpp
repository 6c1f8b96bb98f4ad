// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
// The program as it would be without the skipping and the sleeping: its
// timer never stops, and every tick redraws and repaints the whole picture.
// Only for measuring what the normal build saves.
#include "StartUp.h"
#include "TApplication.h"

int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    StartUp(application, RedrawPolicy::EveryTick);
    return application.Run();
}
