// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "ScrolledPanel.h"

#include <QApplication>
#include <QChildEvent>
#include <QEvent>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>

#include <algorithm>

ScrolledPanel::ScrolledPanel(QWidget& panel)
    : panel_(&panel)
    , bar_(new QScrollBar(Qt::Vertical, panel.parentWidget()))
{
    bar_->setObjectName(panel.objectName() + QLatin1String("ScrollBar"));
    // Reached with the mouse; Tab goes to the panel's own controls.
    bar_->setFocusPolicy(Qt::NoFocus);
    bar_->hide();
    panel.installEventFilter(this);
    for (QObject* child : panel.children()) {
        if (auto* control = qobject_cast<QWidget*>(child); control != nullptr && !control->isWindow())
            Watch(*control);
    }
    connect(bar_, &QScrollBar::valueChanged, this, &ScrolledPanel::Follow);
}

int ScrolledPanel::LeastHeight() const
{
    if (panel_ == nullptr)
        return 0;
    // Read afresh each time: the layout may have been scaled since.
    int lowest = 0;
    for (const QObject* child : panel_->children()) {
        const auto* control = qobject_cast<const QWidget*>(child);
        if (control != nullptr && !control->isWindow() && !control->isHidden())
            lowest = std::max(lowest, control->geometry().bottom() + 1);
    }
    // The panel's own edge below its controls, as a group box's frame.
    return lowest + panel_->contentsMargins().bottom();
}

void ScrolledPanel::Place(const QRect& room)
{
    if (panel_ == nullptr || bar_ == nullptr)
        return;
    room_ = room;
    const int height = std::max(room.height(), LeastHeight());
    const int overflow = height - room.height();
    bar_->setPageStep(std::max(room.height(), 1));
    bar_->setSingleStep(std::max(panel_->fontMetrics().height() * 2, 1));
    bar_->setRange(0, overflow);
    panel_->setGeometry(room.x(), room.y() - bar_->value(), room.width(), height);
    Follow(bar_->value());
    if (overflow == 0) {
        bar_->hide();
        SetWheelFocus(WheelFocus::AsControlsAsk);
        return;
    }
    const int extent = bar_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, bar_);
    bar_->setGeometry(room.right() + 1 - extent, room.y(), extent, room.height());
    bar_->raise();
    bar_->show();
    SetWheelFocus(WheelFocus::Never);
}

void ScrolledPanel::BringIntoView(const QWidget& focused)
{
    if (panel_ == nullptr || bar_ == nullptr || !panel_->isAncestorOf(&focused))
        return;
    // The whole control, not just the part of it that takes the focus, as
    // the edit field of a drop-down box.
    const QWidget* control = &focused;
    while (control->parentWidget() != panel_)
        control = control->parentWidget();
    const QRect shown(0, bar_->value(), panel_->width(), room_.height());
    const QRect wanted = control->geometry().marginsAdded(
        QMargins(0, panel_->fontMetrics().height(), 0, panel_->fontMetrics().height()));
    if (wanted.top() < shown.top() || wanted.height() > shown.height())
        bar_->setValue(wanted.top());
    else if (wanted.bottom() > shown.bottom())
        bar_->setValue(wanted.bottom() + 1 - shown.height());
}

bool ScrolledPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == panel_ && event->type() == QEvent::ChildAdded) {
        auto* control = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child());
        if (control != nullptr && !control->isWindow())
            Watch(*control);
    }
    // Qt hands the wheel to the control under the pointer and then up to
    // its parents until one takes it; the panel is the last of them here.
    if (event->type() == QEvent::Wheel && bar_ != nullptr && bar_->isVisible() && !TakesWheelItself(*watched)) {
        QCoreApplication::sendEvent(bar_, event);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void ScrolledPanel::Watch(QWidget& control)
{
    control.installEventFilter(this);
    if (control.focusPolicy() != Qt::WheelFocus)
        return;
    wheelFocused_.push_back({&control, control.focusPolicy()});
    if (wheelFocus_ == WheelFocus::Never)
        control.setFocusPolicy(Qt::StrongFocus);
}

void ScrolledPanel::SetWheelFocus(WheelFocus focus)
{
    // Qt gives a control the wheel focus before the wheel itself, and so
    // before the panel could tell whether the control had the focus.
    if (focus == wheelFocus_)
        return;
    wheelFocus_ = focus;
    for (const WheelFocusedControl& wheelFocused : wheelFocused_) {
        if (wheelFocused.Control != nullptr)
            wheelFocused.Control->setFocusPolicy(focus == WheelFocus::Never ? Qt::StrongFocus : wheelFocused.Policy);
    }
}

bool ScrolledPanel::TakesWheelItself(const QObject& watched) const
{
    // The panel, or a control on it that does not have the focus, leaves the
    // wheel to the scroll bar. A focused control takes it if it wants it;
    // if it does not, the wheel comes on to the panel.
    if (&watched == panel_)
        return false;
    const auto* control = qobject_cast<const QWidget*>(&watched);
    const QWidget* focused = QApplication::focusWidget();
    return control != nullptr && focused != nullptr && (focused == control || control->isAncestorOf(focused));
}

void ScrolledPanel::Follow(int offset)
{
    if (panel_ != nullptr && !room_.isNull())
        panel_->move(room_.x(), room_.y() - offset);
}
