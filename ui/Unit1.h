// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "ObjectTable.h"
#include "RedrawCycle.h"
#include "TForm.h"
#include "TShiftState.h"

#include <QString>

#include <memory>
#include <optional>

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QTimer;
class TColorDialog;
class TComboBoxEx;
class TImage;

namespace Ui {
class TForm1;
}

// The main window: the picture area, the side panel with the commands and
// the two value boxes, the menu, the redraw timer and the colour dialogs.
//
// The timer ticks every millisecond from a change of anything the redraw
// reads until a tick finds nothing new, and then sleeps until the next
// change, so that an idle window costs no wake-ups.
class TForm1 final : public TForm {
    Q_OBJECT
public:
    explicit TForm1(RedrawPolicy policy = RedrawPolicy::WhenChanged, QWidget* parent = nullptr);
    ~TForm1() override;

    TImage* Image1;
    QGroupBox* GroupBox1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* Button4;
    TComboBoxEx* ComboBoxEx1;
    TComboBoxEx* ComboBoxEx2;
    QMenuBar* MainMenu1;
    QMenu* N1;
    QMenu* N2;
    QAction* N3;
    QAction* N4;
    QAction* N5;
    QAction* N6;
    QAction* N7;
    QAction* N8;
    QTimer* Timer1;
    TColorDialog* ColorDialog1;
    TColorDialog* ColorDialog2;

public slots:
    void FormCreate();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void N3Click();
    void N4Click();
    void N5Click();
    void N6Click();
    void N7Click();
    void N8Click();
    void Image1MouseMove(TShiftState shift, int x, int y);
    void Timer1Timer();

    // Something the redraw reads may have changed: the timer ticks again
    // within a millisecond. Whatever changes the drawing state or the boxes
    // calls this.
    void DrawingChanged();

protected:
    void changeEvent(QEvent* event) override;

private:
    struct BoxTexts {
        QString Scale;
        QString Width;
        friend bool operator==(const BoxTexts&, const BoxTexts&) = default;
    };
    BoxTexts CurrentBoxTexts() const;

    std::unique_ptr<Ui::TForm1> ui_;
    // The box texts of the last failure that was reported. While they stay
    // in the boxes, the same failure is not reported again: a message on
    // every tick would bury the window under boxes faster than the user can
    // close them.
    std::optional<BoxTexts> reportedFailure_;
    RedrawPolicy policy_;
    RedrawCycle redrawCycle_;
};

extern TForm1* Form1;
// The drawing state, read by the redraw at every tick.
extern TObjectTable ObjectTable;
