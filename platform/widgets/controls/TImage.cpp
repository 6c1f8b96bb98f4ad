// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "TImage.h"

#include "SystemPalette.h"
#include "TApplication.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <utility>

TImage::TImage(QWidget* parent)
    : QWidget(parent)
{
    setMouseTracking(true);
    repaintTimer_.setSingleShot(true);
    repaintTimer_.setTimerType(Qt::PreciseTimer);
    connect(&repaintTimer_, &QTimer::timeout, this, &TImage::UpdatePending);
    if (auto* application = qobject_cast<TApplication*>(QCoreApplication::instance()))
        connect(application, &TApplication::CaptureReleased, this, &TImage::ReleaseHold);
}

TImage::~TImage() = default;

void TImage::SetDescriptionSource(DescriptionSource source)
{
    descriptionSource_ = std::move(source);
}

QString TImage::Description() const
{
    return descriptionSource_ ? descriptionSource_() : accessibleDescription();
}

void TImage::DescriptionChanged()
{
    // A reader that comes later reads the description afresh.
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

TCanvas& TImage::Canvas()
{
    if (!bitmap_) {
        bitmap_ = std::make_unique<TBitmap>(width(), height(), DeviceScale::ForPixelRatio(devicePixelRatioF()));
        bitmap_->Canvas().SystemPalette = CurrentSystemColours();
    }
    return bitmap_->Canvas();
}

void TImage::changeEvent(QEvent* event)
{
    // The palette colours are drawn as the desktop's palette has them now,
    // so that a change shows at the next redraw.
    if (bitmap_ && (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange))
        bitmap_->Canvas().SystemPalette = CurrentSystemColours();
    QWidget::changeEvent(event);
}

const QImage* TImage::Picture() const
{
    return bitmap_ ? &bitmap_->Image() : nullptr;
}

void TImage::Changed(const QRegion& devicePixels)
{
    pendingUpdate_ += ShownAt(devicePixels);
    if (repaintTimer_.isActive())
        return;
    const qreal refreshRate = screen() != nullptr ? screen()->refreshRate() : 60.0;
    const auto frame = static_cast<qint64>(std::ceil(1000.0 / std::clamp<qreal>(refreshRate, 1.0, 1000.0)));
    const qint64 waited = sinceRepaint_.isValid() ? sinceRepaint_.elapsed() : frame;
    if (waited >= frame)
        UpdatePending();
    else
        repaintTimer_.start(int(frame - waited));
}

void TImage::UpdatePending()
{
    update(std::exchange(pendingUpdate_, QRegion()));
}

QRegion TImage::ShownAt(const QRegion& devicePixels) const
{
    if (!bitmap_)
        return {};
    const DeviceScale scale = bitmap_->Canvas().Scale();
    // Shown smoothly scaled, a pixel blends into its neighbours. At a
    // fractional ratio Qt rounds a logical rectangle's corner and size to
    // device pixels on its own, which can fall one short of the blocks.
    const bool exact = scale.IsWhole() && qFuzzyCompare(scale.Ratio(), devicePixelRatioF());
    const int margin = exact ? 0 : 1;
    QRegion shown;
    for (const QRect& rect : devicePixels) {
        const QPoint topLeft(int(scale.LogicalPixelOf(rect.left())) - margin,
                             int(scale.LogicalPixelOf(rect.top())) - margin);
        const QPoint bottomRight(int(scale.LogicalPixelOf(rect.right())) + margin,
                                 int(scale.LogicalPixelOf(rect.bottom())) + margin);
        shown += QRect(topLeft, bottomRight);
    }
    return shown;
}

void TImage::ReleaseHold()
{
    if (!holding_)
        return;
    holding_ = false;
    QWindow* handle = window()->windowHandle();
    if (handle == nullptr || orphanedDrag_)
        return;
    orphanedDrag_ = true;
    handle->installEventFilter(this);
}

void TImage::EndOrphanedDrag()
{
    orphanedDrag_ = false;
    if (QWindow* handle = window()->windowHandle())
        handle->removeEventFilter(this);
}

bool TImage::eventFilter(QObject* watched, QEvent* event)
{
    if (!orphanedDrag_ || watched != window()->windowHandle())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: EndOrphanedDrag(); break;
    case QEvent::MouseMove: {
        const auto* move = static_cast<QMouseEvent*>(event);
        if (!move->buttons().testFlag(Qt::LeftButton)) {
            EndOrphanedDrag();
            break;
        }
        // Without the hold, only moves over the area count.
        const QPoint position = mapFrom(window(), move->position().toPoint());
        if (!isVisible() || !rect().contains(position))
            return true;
        doubleClickButtons_ &= move->buttons();
        emit MouseMove(ShiftStateOf(*move), position.x(), position.y());
        return true;
    }
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

void TImage::paintEvent(QPaintEvent* event)
{
    if (!bitmap_)
        return;
    sinceRepaint_.start();
    QPainter painter(this);
    painter.setClipRegion(event->region());
    const QImage& image = bitmap_->Image();
    // Drawn at the screen's own ratio, the image is copied pixel for pixel.
    // After a move to a screen of another ratio, nearest-pixel scaling
    // would make lines alternate in thickness at random.
    if (!qFuzzyCompare(image.devicePixelRatio(), devicePixelRatioF()))
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(0, 0, image);
}

void TImage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!bitmap_)
        emit SurfacePending();
}

void TImage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!bitmap_)
        emit SurfacePending();
}

void TImage::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        holding_ = true;
    doubleClickButtons_ &= ~event->button();
    event->accept();
}

void TImage::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        holding_ = true;
    doubleClickButtons_ |= event->button();
    event->accept();
}

void TImage::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        holding_ = false;
    doubleClickButtons_ &= ~event->button();
    event->accept();
}

void TImage::mouseMoveEvent(QMouseEvent* event)
{
    // A release can be lost to a modal window opened meanwhile; the
    // buttons a move carries are the truth.
    if (!event->buttons().testFlag(Qt::LeftButton))
        holding_ = false;
    doubleClickButtons_ &= event->buttons();

    // Qt keeps sending moves to the widget where any button went down.
    // Only the left button's hold may report them from outside the area.
    const QPoint position = event->position().toPoint();
    if (!holding_ && !rect().contains(position))
        return;
    emit MouseMove(ShiftStateOf(*event), position.x(), position.y());
}

TShiftState TImage::ShiftStateOf(const QMouseEvent& event) const
{
    TShiftState shift;
    const Qt::KeyboardModifiers keys = event.modifiers();
    shift.setFlag(ssShift, keys.testFlag(Qt::ShiftModifier));
    shift.setFlag(ssAlt, keys.testFlag(Qt::AltModifier));
    shift.setFlag(ssCtrl, keys.testFlag(Qt::ControlModifier));
    const Qt::MouseButtons buttons = event.buttons();
    shift.setFlag(ssLeft, buttons.testFlag(Qt::LeftButton));
    shift.setFlag(ssRight, buttons.testFlag(Qt::RightButton));
    shift.setFlag(ssMiddle, buttons.testFlag(Qt::MiddleButton));
    shift.setFlag(ssDouble, doubleClickButtons_ != Qt::NoButton);
    return shift;
}
