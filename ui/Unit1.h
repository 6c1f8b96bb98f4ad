// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "ObjectTable.h"
#include "PictureDescription.h"
#include "RedrawCycle.h"
#include "TForm.h"
#include "TShiftState.h"
#include "ui_Unit1.h"

#include <QString>

#include <optional>

class QTimer;
class TColorDialog;

// The main window: the picture area, the side panel with the commands and
// the two value boxes, the menu, the redraw timer and the colour dialogs.
// The layout file's components (Image1, Button1, ComboBoxEx1, N3, ...) are
// members by the names the layout gives them.
//
// The timer ticks every millisecond from a change of anything the redraw
// reads until a tick finds nothing new, and then sleeps until the next
// change, so that an idle window costs no wake-ups.
class TForm1 final : public TForm, public Ui::TForm1 {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Made here, as layout files hold widgets only.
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

    // The box texts of the last failure that was reported. While they stay
    // in the boxes, the same failure is not reported again: a message on
    // every tick would bury the window under boxes faster than the user can
    // close them.
    std::optional<BoxTexts> reportedFailure_;
    RedrawCycle redrawCycle_;
    // The picture area's description follows what the last drawn tick
    // drew; the area reads it when a screen reader asks.
    PictureDescription pictureDescription_;
};

extern TForm1* Form1;
// The drawing state, read by the redraw at every tick.
extern TObjectTable ObjectTable;
