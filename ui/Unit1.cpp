// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "Unit1.h"

#include "KeyboardMenuBarStyle.h"
#include "TApplication.h"
#include "TColorDialog.h"
#include "TComboBoxEx.h"
#include "TImage.h"
#include "Unit2.h"

#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QTimer>

TForm1* Form1 = nullptr;
TObjectTable ObjectTable;

TForm1::TForm1(QWidget* parent)
    : TForm(parent)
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
    Image1->SetDescriptionSource([this] { return pictureDescription_.Text(); });
    ColorDialog1 = new TColorDialog(this);
    ColorDialog1->setObjectName(QStringLiteral("ColorDialog1"));
    ColorDialog2 = new TColorDialog(this);
    ColorDialog2->setObjectName(QStringLiteral("ColorDialog2"));

    // The bar's style goes with it.
    auto* menuBarStyle = new KeyboardMenuBarStyle();
    menuBarStyle->setParent(MainMenu1);
    MainMenu1->setStyle(menuBarStyle);
    // F10 opens the first menu, as Alt and then Down would.
    auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(menuKey, &QShortcut::activated, this, [this] { MainMenu1->setActiveAction(N1->menuAction()); });

    LayoutLoaded();
    FormCreate();
    connect(this, &TForm::Framed, this, &TForm1::DrawingChanged);
}

TForm1::~TForm1()
{
    // The picture area lives on until the window's base has gone, after
    // the description it reads.
    Image1->SetDescriptionSource({});
}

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
        Image1->Changed(outcome.Damage);
        // Told to screen readers only when the words change: a new colour,
        // scale or width redraws every symbol where it was.
        if (pictureDescription_.Update(ObjectTable, outcome.Change))
            Image1->DescriptionChanged();
        break;
    case TickResult::Unchanged:
        // Every tick from here on would be skipped too, until DrawingChanged.
        Timer1->stop();
        break;
    }
    // The mark shows the failure while the message box, once closed, no
    // longer does.
    const std::optional<QString> message
        = outcome.Failure ? std::optional(*outcome.Failure + QLatin1Char('.')) : std::nullopt;
    ComboBoxEx1->ShowFailure(outcome.Box == FailedBox::Scale ? message : std::nullopt);
    ComboBoxEx2->ShowFailure(outcome.Box == FailedBox::Width ? message : std::nullopt);
    if (outcome.Failure && !reportedFailure_) {
        reportedFailure_ = texts;
        Application->ReportError(*outcome.Failure);
    }
}

void TForm1::DrawingChanged()
{
    // The surface takes the picture area's size at the first tick, and the
    // area has its lasting size only once the window has its frame; the
    // frame wakes the timer then.
    if (!IsFramed())
        return;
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
    return {ComboBoxEx1->currentText(), ComboBoxEx2->currentText()};
}
