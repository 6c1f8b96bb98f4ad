// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "TForm.h"

#include <memory>

class QLabel;

namespace Ui {
class TForm2;
}

// The About window: the coursework's title page. Closing it only hides it,
// and it never keeps the program running once the main window is gone.
class TForm2 final : public TForm {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);
    ~TForm2() override;

    // The title page, shown unscaled at the top-left.
    QLabel* Image1;

    // Shows the window modeless, or brings it to the front if shown.
    void Show();

private:
    std::unique_ptr<Ui::TForm2> ui_;
};

extern TForm2* Form2;
