// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
// The program as it would be without the skipping and the sleeping: its
// timer never stops, and every tick redraws and repaints the whole picture.
// Only for measuring what the normal build saves.
#include "TApplication.h"
#include "Unit1.h"
#include "Unit2.h"

int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    application.Initialize();
    application.CreateForm(Form1, RedrawPolicy::EveryTick);
    application.CreateForm(Form2);
    return application.Run();
}
