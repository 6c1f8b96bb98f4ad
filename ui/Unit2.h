// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "TForm.h"
#include "ui_Unit2.h"

// The About window: the coursework's title page. Closing it only hides it,
// and it never keeps the program running once the main window is gone. The
// layout file's Image1 holds the title page, shown unscaled at the top-left.
class TForm2 final : public TForm, public Ui::TForm2 {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);
    ~TForm2() override;

    // Shows the window modeless, or brings it to the front if shown.
    void Show();
};

extern TForm2* Form2;
