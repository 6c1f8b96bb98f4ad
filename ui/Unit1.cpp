// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "Unit1.h"

#include "TApplication.h"
#include "TColorDialog.h"
#include "TComboBoxEx.h"
#include "TImage.h"
#include "Unit2.h"

#include <QTimer>

TForm1* Form1 = nullptr;
TObjectTable ObjectTable;

TForm1::TForm1(RedrawPolicy policy, QWidget* parent)
    : TForm(parent)
    , policy_(policy)
    , redrawCycle_(policy)
{
    setupUi(this);

    // Layout files hold widgets only; the window's other parts are made here.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    // The boxes have no handlers of their own; the redraw reads their texts.
    connect(ComboBoxEx1, &QComboBox::currentTextChanged, this, &TForm1::DrawingChanged);
    connect(ComboBoxEx2, &QComboBox::currentTextChanged, this, &TForm1::DrawingChanged);
    // Until the first tick has made the surface, its size is still open.
    connect(Image1, &TImage::SurfacePending, this, &TForm1::DrawingChanged);
    ColorDialog1 = new TColorDialog(this);
    ColorDialog1->setObjectName(QStringLiteral("ColorDialog1"));
    ColorDialog2 = new TColorDialog(this);
    ColorDialog2->setObjectName(QStringLiteral("ColorDialog2"));

    LayoutLoaded();
    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::FormCreate()
{
    ObjectTable.Initialise();
    DrawingChanged();
}

void TForm1::Button1Click()
{
    ObjectTable.Add();
    DrawingChanged();
}

void TForm1::Button2Click()
{
    ObjectTable.Delete(DeleteVariant::Button);
    DrawingChanged();
}

void TForm1::Button3Click()
{
    ColorDialog1->Execute();
    ObjectTable.ObjectColor = ColorDialog1->Color;
    DrawingChanged();
}

void TForm1::Button4Click()
{
    ColorDialog2->Execute();
    ObjectTable.BackColor = ColorDialog2->Color;
    DrawingChanged();
}

void TForm1::N3Click()
{
    Form2->Show();
}

void TForm1::N4Click()
{
    Close();
}

void TForm1::N5Click()
{
    Button1Click();
}

void TForm1::N6Click()
{
    ObjectTable.Delete(DeleteVariant::Menu);
    DrawingChanged();
}

void TForm1::N7Click()
{
    Button3Click();
}

void TForm1::N8Click()
{
    Button4Click();
}

void TForm1::Image1MouseMove(TShiftState shift, int x, int y)
{
    ObjectTable.Drag(x, y, shift);
    DrawingChanged();
}

void TForm1::Timer1Timer()
{
    const BoxTexts texts = CurrentBoxTexts();
    if (reportedFailure_ && *reportedFailure_ != texts)
        reportedFailure_.reset();
    const TickOutcome outcome = redrawCycle_.Tick(Image1->Canvas(), ObjectTable, texts.Scale, texts.Width);
    switch (outcome.Result) {
    case TickResult::Drawn:
        if (policy_ == RedrawPolicy::EveryTick)
            Image1->update();
        else
            Image1->Changed();
        break;
    case TickResult::Unchanged:
        // Every tick from here on would be skipped too, until DrawingChanged.
        Timer1->stop();
        break;
    }
    if (outcome.Failure && !reportedFailure_) {
        reportedFailure_ = texts;
        Application->ReportError(*outcome.Failure);
    }
}

void TForm1::DrawingChanged()
{
    // A running timer is not restarted: changes faster than its period
    // would otherwise hold the tick off for as long as they come.
    if (!Timer1->isActive())
        Timer1->start();
}

void TForm1::changeEvent(QEvent* event)
{
    // The designations are drawn in the system palette's window text colour.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
        DrawingChanged();
    TForm::changeEvent(event);
}

TForm1::BoxTexts TForm1::CurrentBoxTexts() const
{
    return { ComboBoxEx1->currentText(), ComboBoxEx2->currentText() };
}
