// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "TApplication.h"
#include "Unit1.h"
#include "Unit2.h"

int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    application.Initialize();
    application.CreateForm(Form1);
    application.CreateForm(Form2);
    return application.Run();
}
