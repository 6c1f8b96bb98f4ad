// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "StartUp.h"
#include "TApplication.h"

int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    StartUp(application);
    return application.Run();
}
