// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "StartUp.h"

#include "TApplication.h"
#include "Unit1.h"
#include "Unit2.h"

void StartUp(TApplication& application)
{
    application.Initialize();
    application.CreateForm(Form1);
    application.CreateForm(Form2);
}
