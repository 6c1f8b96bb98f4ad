// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "Unit2.h"

#include "Resources.h"

#include <QLabel>

TForm2* Form2 = nullptr;

TForm2::TForm2(QWidget* parent)
    : TForm(parent)
{
    // The layout refers to the picture by its resource path.
    RegisterResources();
    setupUi(this);
    LayoutLoaded();

    // Only the main window's closing ends the program; this one must not
    // hold it open.
    setAttribute(Qt::WA_QuitOnClose, false);
}

TForm2::~TForm2() = default;

void TForm2::Show()
{
    show();
    raise();
    activateWindow();
}
