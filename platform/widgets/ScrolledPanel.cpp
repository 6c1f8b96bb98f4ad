// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "ScrolledPanel.h"

#include <QCoreApplication>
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
    panel.setMinimumHeight(panel.height());
    panel.installEventFilter(this);
    connect(bar_, &QScrollBar::valueChanged, this, &ScrolledPanel::Follow);
}

void ScrolledPanel::Place(const QRect& room)
{
    if (panel_ == nullptr || bar_ == nullptr)
        return;
    room_ = room;
    // The panel is never made shorter than its least height.
    panel_->setGeometry(room.x(), room.y() - bar_->value(), room.width(), room.height());
    const int overflow = std::max(panel_->height() - room.height(), 0);
    bar_->setPageStep(std::max(room.height(), 1));
    bar_->setSingleStep(std::max(panel_->fontMetrics().height() * 2, 1));
    bar_->setRange(0, overflow);
    Follow(bar_->value());
    if (overflow == 0) {
        bar_->hide();
        return;
    }
    const int extent = bar_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, bar_);
    bar_->setGeometry(room.right() + 1 - extent, room.y(), extent, room.height());
    bar_->raise();
    bar_->show();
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
    const QRect wanted = control->geometry().marginsAdded(QMargins(0, panel_->fontMetrics().height(), 0,
                                                                   panel_->fontMetrics().height()));
    if (wanted.top() < shown.top() || wanted.height() > shown.height())
        bar_->setValue(wanted.top());
    else if (wanted.bottom() > shown.bottom())
        bar_->setValue(wanted.bottom() + 1 - shown.height());
}

bool ScrolledPanel::eventFilter(QObject* watched, QEvent* event)
{
    // The wheel over the panel, or over a control on it that leaves the
    // wheel alone, scrolls the panel.
    if (watched == panel_ && event->type() == QEvent::Wheel && bar_ != nullptr && bar_->isVisible()) {
        QCoreApplication::sendEvent(bar_, event);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void ScrolledPanel::Follow(int offset)
{
    if (panel_ != nullptr && !room_.isNull())
        panel_->move(room_.x(), room_.y() - offset);
}
