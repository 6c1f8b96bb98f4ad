// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "IdleHeapTrim.h"

#include <QEvent>

#include <algorithm>
#include <utility>

namespace {

bool IsInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchEnd: return true;
    default: return false;
    }
}

} // namespace

IdleHeapTrim::IdleHeapTrim(QObject* application, std::chrono::milliseconds quiet, Trim trim)
    : application_(application)
    , quiet_(quiet)
    , trim_(std::move(trim))
{
    // Looked at a few times within each quiet spell, not restarted on every
    // event, so that a drag's stream of moves costs one clock reading each.
    check_.setInterval(std::max(quiet_ / 4, std::chrono::milliseconds(1)));
    connect(&check_, &QTimer::timeout, this, &IdleHeapTrim::TrimIfQuiet);
    application_->installEventFilter(this);
}

IdleHeapTrim::~IdleHeapTrim()
{
    application_->removeEventFilter(this);
}

bool IdleHeapTrim::eventFilter(QObject* watched, QEvent* event)
{
    if (IsInput(event->type())) {
        sinceInput_.start();
        if (!check_.isActive())
            check_.start();
    }
    return QObject::eventFilter(watched, event);
}

void IdleHeapTrim::TrimIfQuiet()
{
    if (std::chrono::milliseconds(sinceInput_.elapsed()) < quiet_)
        return;
    check_.stop();
    trim_();
}
