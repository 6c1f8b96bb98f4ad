// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "TForm.h"
#include "ui_Unit2.h"

// The About window: the coursework's title page. Closing it only hides it,
// and it never keeps the program running once the main window is gone. The
// layout file's Image1 holds the title page, shown unscaled at the top-left;
// where the window is smaller than the page, the page scrolls.
// On a screen of a device pixel ratio above 1 it shows the page drawn at
// twice the resolution instead, scaled smoothly once to the exact ratio
// where that is not 2, so that the page stays crisp in the same place.
class TForm2 final : public TForm, public Ui::TForm2 {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);
    ~TForm2() override;

    // Shows the window modeless, or brings it to the front if shown.
    void Show();

protected:
    bool event(QEvent* event) override;

private:
    void ShowTitlePageForScreen();

    // The ratio the title page shown was made for.
    qreal titlePageRatio_ = 1.0;
};

extern TForm2* Form2;
