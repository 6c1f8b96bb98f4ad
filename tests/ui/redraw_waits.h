// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "TImage.h"
#include "Unit1.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QSignalSpy>
#include <QTimer>

#include <functional>

// Waits on the main window's redraw that end as soon as what they wait for
// can no longer come, and say what did not come. The spies are connected
// after the window's own handler, so they see each tick's picture once
// drawn and whether the tick stopped the timer.
namespace RedrawWaits {

// Generous: the tests must pass on a loaded machine too.
inline constexpr int Limit = 20000;
// A tick after the last change draws it and the next finds nothing new; a
// redraw that has ticked this often without going to sleep never will.
inline constexpr qsizetype SettleTicks = 500;

// The timer sleeps, and nothing queued wakes it again.
inline bool Asleep(TForm1& form)
{
    if (form.Timer1->isActive())
        return false;
    QCoreApplication::sendPostedEvents();
    return !form.Timer1->isActive();
}

// Waits for the next tick of a running timer; says what did not come when
// the ticks stop or go on without end.
inline bool AwaitTick(QSignalSpy& ticks, const QDeadlineTimer& deadline, const char* waitingFor)
{
    if (ticks.count() >= SettleTicks) {
        qWarning("%s in %lld ticks", waitingFor, qlonglong(ticks.count()));
        return false;
    }
    if (deadline.hasExpired() || !ticks.wait(int(deadline.remainingTime()))) {
        qWarning("%s within %d ms, with the timer running and %lld ticks come", waitingFor, Limit,
                 qlonglong(ticks.count()));
        return false;
    }
    return true;
}

// Until the redraw timer has gone to sleep, so that the picture shows every
// change made so far, and has run what the last ticks left queued (a
// message), so that nothing more can come until the next change.
inline bool ForIdle(TForm1& form)
{
    QSignalSpy ticks(form.Timer1, &QTimer::timeout);
    const QDeadlineTimer deadline(Limit);
    for (;;) {
        if (Asleep(form))
            return true;
        if (!AwaitTick(ticks, deadline, "the redraw did not go to sleep"))
            return false;
    }
}

// Until a tick has drawn a picture that satisfies the check. Once the timer
// sleeps, no tick draws again until the next change, so the wait ends there.
inline bool ForPicture(TForm1& form, const std::function<bool(const QImage&)>& check)
{
    QSignalSpy ticks(form.Timer1, &QTimer::timeout);
    const QDeadlineTimer deadline(Limit);
    for (;;) {
        const QImage* picture = form.Image1->Picture();
        if (picture != nullptr && check(*picture))
            return true;
        if (Asleep(form)) {
            qWarning("the redraw went to sleep after %lld ticks, and the picture it left fails the check",
                     qlonglong(ticks.count()));
            return false;
        }
        if (!AwaitTick(ticks, deadline, "no picture passed the check"))
            return false;
    }
}

// Until a tick has drawn the pixel in that colour.
inline bool ForPixel(TForm1& form, QPoint pixel, QRgb colour)
{
    return ForPicture(form, [&](const QImage& picture) { return picture.pixel(pixel) == colour; });
}

} // namespace RedrawWaits
