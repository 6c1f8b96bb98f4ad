// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "TForm.h"

#include "TApplication.h"
#include "TLayoutScaling.h"

#include <QCloseEvent>
#include <QVariant>
#include <QWindow>

TForm::TForm(QWidget* parent)
    : QMainWindow(parent)
{
}

void TForm::Close()
{
    close();
}

void TForm::LayoutLoaded()
{
    ApplyFontHeights(*this);
    outerSize_ = size();
    const QVariant left = property("Left");
    const QVariant top = property("Top");
    if (left.isValid() && top.isValid())
        move(left.toInt(), top.toInt());

    const int fontHeight = FontTextHeight(font());
    if (fontHeight != DesignFontHeight)
        ScaleBy(fontHeight, DesignFontHeight);
    else
        FitLabelTexts(*this);
}

void TForm::ScaleBy(int numerator, int denominator)
{
    outerSize_ = QSize(ScaledLength(outerSize_.width(), numerator, denominator),
                       ScaledLength(outerSize_.height(), numerator, denominator));
    if (QWidget* client = centralWidget())
        ScaleLayout(*client, numerator, denominator);
    FitLabelTexts(*this);
    const QWindow* window = windowHandle();
    const QMargins frame = window != nullptr ? window->frameMargins() : QMargins();
    resize(outerSize_.shrunkBy(frame));
}

bool TForm::event(QEvent* event)
{
    const bool handled = QMainWindow::event(event);
    // A window manager frames the window after it is mapped and then moves
    // the client area, so the frame is looked for again on every move.
    if (outerSizePending_ && (event->type() == QEvent::Show || event->type() == QEvent::Move))
        FitOuterSize();
    return handled;
}

void TForm::FitOuterSize()
{
    const QWindow* window = windowHandle();
    if (window == nullptr)
        return;
    const QMargins frame = window->frameMargins();
    if (frame.isNull())
        return;
    outerSizePending_ = false;
    resize(outerSize_.shrunkBy(frame));
}

void TForm::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
    // Closing the main window ends the program, whatever else is open.
    if (event->isAccepted() && Application != nullptr && Application->MainForm() == this)
        Application->quit();
}
