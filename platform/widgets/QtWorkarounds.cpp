// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "QtWorkarounds.h"

#include <QAbstractAnimation>
#include <QEvent>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QPixmapCache>
#include <QThreadPool>
#include <QVersionNumber>
#include <QWindow>

#include <algorithm>

namespace {

// The Qt releases that a workaround was checked against: from `First` up to,
// but not including, `Before`. Compared with the library the program runs
// on, which may be newer than the headers it was built with.
struct QtReleases {
    QVersionNumber First;
    QVersionNumber Before;

    bool ContainsRunningQt() const
    {
        const QVersionNumber running = QLibraryInfo::version();
        return running >= First && running < Before;
    }
};

// Qt connects a window's focus-object signal to the application each time
// it activates the window, and disconnects it when another window takes
// over; but when the active window is hidden, as the error box is when it
// closes, it forgets the window without disconnecting it. Every time the box
// comes up again adds one more connection, about 90 bytes that are never
// freed. The repair keeps one connection, the focus window's.
//
// Found and checked on Qt 6.4.2. Later releases still connect this private
// slot by its name, but whether they still leave the connection behind has
// not been checked, so the repair stops at the next minor release. To raise
// the bound, run tst_message_box on the newer Qt: its focus-connection test
// fails while the leak is there and nothing repairs it.
const QtReleases FocusConnectionLeak{ QVersionNumber(6, 4), QVersionNumber(6, 5) };
const char* const FocusObjectSignal = SIGNAL(focusObjectChanged(QObject*));
const char* const FocusObjectSlot = SLOT(_q_updateFocusObject(QObject*));

// The style keeps each face it paints (buttons, boxes, arrows) in Qt's
// pixmap cache, by state and size. The faces these windows show come to
// about 3 MiB: a cache capped well below that misses on nearly every paint
// and pushes out faces still in use, and the churn scatters the heap; one
// that holds them all keeps 3 MiB to save a few gradient fills. Without it
// each face is painted afresh, in a few tenths of a millisecond, and memory
// holds only what is on the screen.
//
// Qt's styles have cached their faces this way all through Qt 6; the sizes
// and times above were measured on Qt 6.4.2.
const QtReleases StyleFacesInPixmapCache{ QVersionNumber(6, 0), QVersionNumber(7, 0) };
constexpr int PixmapCacheKiB = 0;

// Qt's raster engine fills a tall shape, such as a group box's frame or a
// push button's, in bands on the global thread pool, whose threads quit
// after half a minute without work. So every repaint of the panel after a
// pause started them anew, up to five at once: their stacks and heaps, up to
// 150 KiB, came back with them and went half a minute later, and the
// program's memory swung with the time since the last repaint. A few
// threads, started by the first paints and kept for the run, hold it level
// and spare the thread starts; the bands of these frames are a few spans
// each, too little work for more threads to help.
//
// Measured on Qt 6.4.2. Later releases fill on a thread pool of QtGui's own,
// which this setting does not reach; the release that brought it has not
// been checked here, so the setting stops at the next minor release.
const QtReleases FillsOnGlobalThreadPool{ QVersionNumber(6, 4), QVersionNumber(6, 5) };
constexpr int PoolThreadLimit = 4;

void KeepFewPoolThreads()
{
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->setMaxThreadCount(std::min(pool->maxThreadCount(), PoolThreadLimit));
    pool->setExpiryTimeout(-1);
}

// Windows' style pulses the default push button, the focused one in these
// windows, for as long as it is shown: an animation whose frames repaint the
// button 30 times a second, and wake the program about 1,200 times a second
// under Wine, with nothing changing. Each frame is announced to the button
// by a style-animation event; an animation whose event nobody accepts is
// stopped and deleted by the style. So the pulse's events go unanswered:
// the button keeps the pulse's first frame, the style's own look of the
// default button, and the program sleeps. Return still presses the focused
// button, which still shows itself as the one it presses. The state changes
// that the style fades between (hover, press) are animations of another
// class and run as before.
//
// Found and checked on Qt 6.4.2, whose windowsvista style names its pulse
// QWindowsVistaPulse; the bound stops at the next minor release. To raise it,
// run the Wine end-to-end idle test on the newer Qt.
const QtReleases DefaultButtonPulse{ QVersionNumber(6, 4), QVersionNumber(6, 5) };
const char* const PulseClass = "QWindowsVistaPulse";

bool IsPulsing(const QObject& target)
{
    const QObjectList& children = target.children();
    return std::any_of(children.begin(), children.end(), [](QObject* child) {
        const auto* animation = qobject_cast<const QAbstractAnimation*>(child);
        return animation != nullptr && animation->inherits(PulseClass)
            && animation->state() == QAbstractAnimation::Running;
    });
}

} // namespace

QtWorkarounds::QtWorkarounds(QGuiApplication& application)
    : application_(application)
{
    if (StyleFacesInPixmapCache.ContainsRunningQt())
        QPixmapCache::setCacheLimit(PixmapCacheKiB);
    if (FillsOnGlobalThreadPool.ContainsRunningQt())
        KeepFewPoolThreads();
    // The slot is private: a release without it has nothing to repair.
    const bool hasFocusSlot = application.metaObject()->indexOfSlot(FocusObjectSlot + 1) >= 0;
    if (FocusConnectionLeak.ContainsRunningQt() && hasFocusSlot)
        connect(&application, &QGuiApplication::focusWindowChanged, this, &QtWorkarounds::KeepOneFocusConnection);
    if (StopsDefaultButtonPulse())
        application.installEventFilter(this);
}

bool QtWorkarounds::StopsDefaultButtonPulse()
{
    return DefaultButtonPulse.ContainsRunningQt();
}

bool QtWorkarounds::eventFilter(QObject* watched, QEvent* event)
{
    // Left unaccepted, the event stops the pulse that sent it.
    if (event->type() == QEvent::StyleAnimationUpdate && IsPulsing(*watched))
        return true;
    return QObject::eventFilter(watched, event);
}

void QtWorkarounds::KeepOneFocusConnection(QWindow* focusWindow)
{
    for (QWindow* window : QGuiApplication::topLevelWindows())
        QObject::disconnect(window, FocusObjectSignal, &application_, FocusObjectSlot);
    if (focusWindow != nullptr)
        QObject::connect(focusWindow, FocusObjectSignal, &application_, FocusObjectSlot);
}
