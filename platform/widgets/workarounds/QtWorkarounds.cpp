// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "QtWorkarounds.h"

#include <QAbstractAnimation>
#include <QEvent>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QList>
#include <QPixmapCache>
#include <QThreadPool>
#include <QVersionNumber>
#include <QWindow>

#include <algorithm>

namespace {

// The Qt releases that a workaround was checked against, each a minor
// release (6.4 stands for every 6.4.x). Compared with the library the
// program runs on, which may be newer than the headers it was built with.
struct QtReleases {
    QList<QVersionNumber> CheckedOn;

    bool ContainsRunningQt() const
    {
        const QVersionNumber running = QLibraryInfo::version();
        const QVersionNumber minor(running.majorVersion(), running.minorVersion());
        return std::find(CheckedOn.begin(), CheckedOn.end(), minor) != CheckedOn.end();
    }
};

// Qt connects a window's focus-object signal to the application each time
// it activates the window, and disconnects it when another window takes
// over; but when the active window is hidden, as the error box is when it
// closes, it forgets the window without disconnecting it. Every time the box
// comes up again adds one more connection, about 90 bytes that are never
// freed. The repair keeps one connection, the focus window's.
//
// Found on Qt 6.4.2 and still there on Qt 6.8.2; the releases between have
// not been checked. tst_qt_faults tells whether a release leaves the
// connection behind.
const QtReleases FocusConnectionLeak{{QVersionNumber(6, 4), QVersionNumber(6, 8)}};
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
// The sizes and times above were measured on Qt 6.4.2; Qt 6.8.2's styles
// cache their faces the same way. tst_qt_faults tells whether a release's
// style still does.
const QtReleases StyleFacesInPixmapCache{{QVersionNumber(6, 4), QVersionNumber(6, 8)}};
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
// been checked here, so the setting applies to 6.4 alone.
const QtReleases FillsOnGlobalThreadPool{{QVersionNumber(6, 4)}};
constexpr int PoolThreadLimit = 4;

// A line edit keeps an undo step for every character that an edit removes
// or inserts, and never trims its history, so a box typed into all day
// grows without end; TComboBoxEx starts its history again once it has
// grown past a budget. Checked on Qt 6.4.2 and 6.8.2.
const QtReleases UnboundedUndoHistory{{QVersionNumber(6, 4), QVersionNumber(6, 8)}};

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
// QWindowsVistaPulse, and on 6.8.2, whose modernwindows plugin carries the
// same style and pulse: without the workaround the idle program wakes some
// 1,100 times a second there too. To add a release, run the Wine end-to-end
// idle test on the newer Qt.
const QtReleases DefaultButtonPulse{{QVersionNumber(6, 4), QVersionNumber(6, 8)}};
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

const QtReleases& ReleasesOf(QtFault fault)
{
    switch (fault) {
    case QtFault::FocusConnectionLeak: return FocusConnectionLeak;
    case QtFault::StyleFacesInPixmapCache: return StyleFacesInPixmapCache;
    case QtFault::FillsOnGlobalThreadPool: return FillsOnGlobalThreadPool;
    case QtFault::UnboundedUndoHistory: return UnboundedUndoHistory;
    case QtFault::DefaultButtonPulse: return DefaultButtonPulse;
    }
    Q_UNREACHABLE();
}

} // namespace

bool QtWorkarounds::Applies(QtFault fault)
{
    return ReleasesOf(fault).ContainsRunningQt();
}

const char* QtWorkarounds::Name(QtFault fault)
{
    switch (fault) {
    case QtFault::FocusConnectionLeak: return "FocusConnectionLeak";
    case QtFault::StyleFacesInPixmapCache: return "StyleFacesInPixmapCache";
    case QtFault::FillsOnGlobalThreadPool: return "FillsOnGlobalThreadPool";
    case QtFault::UnboundedUndoHistory: return "UnboundedUndoHistory";
    case QtFault::DefaultButtonPulse: return "DefaultButtonPulse";
    }
    Q_UNREACHABLE();
}

QtWorkarounds::QtWorkarounds(QGuiApplication& application)
    : application_(application)
{
    if (Applies(QtFault::StyleFacesInPixmapCache))
        QPixmapCache::setCacheLimit(PixmapCacheKiB);
    if (Applies(QtFault::FillsOnGlobalThreadPool))
        KeepFewPoolThreads();
    // The slot is private: a release without it has nothing to repair.
    const bool hasFocusSlot = application.metaObject()->indexOfSlot(FocusObjectSlot + 1) >= 0;
    if (Applies(QtFault::FocusConnectionLeak) && hasFocusSlot)
        connect(&application, &QGuiApplication::focusWindowChanged, this, &QtWorkarounds::KeepOneFocusConnection);
    if (Applies(QtFault::DefaultButtonPulse))
        application.installEventFilter(this);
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
