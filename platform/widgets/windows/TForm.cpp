// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "TForm.h"

#include "ScreenPlacement.h"
#include "TAlignArea.h"
#include "TApplication.h"
#include "TLayoutScaling.h"
#include "WindowFrame.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QVariant>
#include <QWindow>

namespace {

bool CompositorPlacesWindows()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace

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
    if (auto* area = qobject_cast<TAlignArea*>(centralWidget()))
        area->KeepPanelHeights();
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

void TForm::setVisible(bool visible)
{
    if (visible && !prepared_)
        PrepareFrame();
    QMainWindow::setVisible(visible);
    if (!visible || framed_ || windowHandle() == nullptr)
        return;
    if (frameSource_ == FrameSource::Unknown) {
        // Elsewhere than on X11 there is no window manager to wait for: on
        // Wayland the frame is drawn by the program itself and is known as
        // soon as the window is made.
        if (outerSizePending_)
            FitOuterSize();
        MarkFramed();
        return;
    }
    windowHandle()->installEventFilter(this);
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

bool TForm::eventFilter(QObject* watched, QEvent* event)
{
    // A window is exposed only once the window manager has put it in its
    // frame, so by then the frame is known if there is one.
    if (event->type() == QEvent::Expose && watched == windowHandle() && windowHandle()->isExposed()) {
        watched->removeEventFilter(this);
        if (outerSizePending_)
            FitOuterSize();
        MarkFramed();
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm::PrepareFrame()
{
    // Before the window is made: Qt then places its frame where it was
    // laid out and gives the client area the size left inside the frame.
    prepared_ = true;
    const FrameForecast forecast = ForecastFrame();
    frameSource_ = forecast.Source;
    const QScreen* screen = this->screen();
    if (screen == nullptr)
        return;
    if (forecast.Source == FrameSource::Unknown) {
        // A Wayland compositor places the window itself and tells nothing
        // of where, but it does tell the output's size: the window is only
        // made to fit in it.
        if (CompositorPlacesWindows()) {
            outerSize_ = outerSize_.boundedTo(screen->availableGeometry().size());
            // Qt's own decorations are taken off once the window is made;
            // where the compositor draws them, or none are drawn, the
            // client area keeps the whole outer size.
            resize(size().boundedTo(outerSize_));
        }
        return;
    }
    const QRect designed(pos(), outerSize_);
    const QRect placed = PlaceOnScreen(designed, screen->availableGeometry());
    outerSize_ = placed.size();
    if (placed.topLeft() != designed.topLeft() || !forecast.PositionShift.isNull())
        move(placed.topLeft() + forecast.PositionShift);
    if (forecast.Source == FrameSource::WindowManagerUnanswered) {
        resize(outerSize_);
        return;
    }
    outerSizePending_ = false;
    // The window manager counts in device pixels, the layout in Qt's.
    const qreal ratio = screen->devicePixelRatio();
    const QMargins& frame = forecast.Margins;
    resize(outerSize_.shrunkBy(QMargins(qRound(frame.left() / ratio), qRound(frame.top() / ratio),
                                        qRound(frame.right() / ratio), qRound(frame.bottom() / ratio))));
    MarkFramed();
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

void TForm::MarkFramed()
{
    if (framed_)
        return;
    framed_ = true;
    emit Framed();
}

void TForm::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
    // Closing the main window ends the program, whatever else is open.
    if (event->isAccepted() && Application != nullptr && Application->MainForm() == this)
        Application->quit();
}
