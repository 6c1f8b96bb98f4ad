// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "InputSync.h"

#include <QDeadlineTimer>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <poll.h>

namespace {

// Replies and events from xcb are the caller's to free.
template <class Reply>
using XcbPointer = std::unique_ptr<Reply, decltype(&std::free)>;

// Waits for the server's reply, so each call costs a round trip. The 0 has the server create a
// name it does not know yet; a failed request gives XCB_ATOM_NONE.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    const XcbPointer<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name),
                              nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Whether the root window lists the feature as supported by a window
// manager.
bool Supported(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t feature)
{
    // The length counts units of 32 bits, so at most 4096 atoms are read.
    const XcbPointer<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            connection,
            xcb_get_property(connection, 0, root, Atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 0, 4096), nullptr),
        &std::free);
    // A property that is not set comes back with format 0, so a root window without the list ends
    // here.
    if (!reply || reply->format != 32)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    // The length is in bytes and an atom takes four: 40 bytes are 10 atoms.
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    return std::find(atoms, atoms + count, feature) != atoms + count;
}

} // namespace

InputSync::InputSync()
{
    int screenNumber = 0;
    // xcb_connect returns an object even when it fails. The error has to be asked for separately,
    // and the destructor can disconnect in either case.
    connection_ = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection_))
        return;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    for (int index = 0; index < screenNumber && screens.rem > 0; ++index)
        xcb_screen_next(&screens);
    // Leaving early keeps root_ at 0, which CaughtUp takes as having no display.
    if (screens.rem == 0)
        return;
    root_ = screens.data->root;
    protocolsAtom_ = Atom(connection_, "WM_PROTOCOLS");
    pingAtom_ = Atom(connection_, "_NET_WM_PING");
    requestExtentsAtom_ = Atom(connection_, "_NET_REQUEST_FRAME_EXTENTS");
    extentsAtom_ = Atom(connection_, "_NET_FRAME_EXTENTS");
    // Qt sends the ping's answer to the root window, to whoever listens
    // there for changes of the root window itself.
    const std::uint32_t rootMask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &rootMask);
    // The window manager starts before the driver.
    windowManager_ = Supported(connection_, root_, requestExtentsAtom_);
    if (windowManager_) {
        // Never shown; the window manager answers by setting a property.
        probe_ = xcb_generate_id(connection_);
        // Without this mask the server would not report the property that the window manager sets
        // on the probe window.
        const std::uint32_t probeMask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, probe_, root_, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screens.data->root_visual, XCB_CW_EVENT_MASK, &probeMask);
    }
    // Requests wait in xcb's buffer until something flushes it.
    xcb_flush(connection_);
}

InputSync::~InputSync()
{
    // The server destroys the probe window when its connection closes.
    xcb_disconnect(connection_);
}

bool InputSync::CaughtUp(std::uint32_t window, int limitMilliseconds)
{
    if (xcb_connection_has_error(connection_) || root_ == 0 || pingAtom_ == XCB_ATOM_NONE)
        return false;
    // Both waits share one deadline: with a limit of 1000 and a ping that takes 300, 700 remain
    // for the window manager.
    const QDeadlineTimer deadline(limitMilliseconds);
    // The program goes first, so that what it asks of the window manager while catching up is
    // ahead of our own question. A failed ping skips the second wait.
    return Ping(window, int(deadline.remainingTime()))
        && (!windowManager_ || AskWindowManager(int(deadline.remainingTime())));
}

bool InputSync::Ping(std::uint32_t window, int limitMilliseconds)
{
    // A new number for each ping keeps a late answer to an earlier one, which had timed out, from
    // matching.
    const std::uint32_t serial = ++serial_;
    // With an empty event mask the server delivers the message to the client that created the
    // window.
    SendClientMessage(window, XCB_EVENT_MASK_NO_EVENT, window, protocolsAtom_, {pingAtom_, serial, window});
    return WaitForEvent(
        [&](const xcb_generic_event_t& event) {
            // The top bit marks events sent by another client, as the ping's answer is, and must
            // be masked off: 161 becomes 33, a client message.
            if ((event.response_type & 0x7f) != XCB_CLIENT_MESSAGE)
                return false;
            const auto& answer = reinterpret_cast<const xcb_client_message_event_t&>(event);
            return answer.type == protocolsAtom_ && answer.data.data32[0] == pingAtom_
                && answer.data.data32[1] == serial && answer.data.data32[2] == window;
        },
        limitMilliseconds);
}

bool InputSync::AskWindowManager(int limitMilliseconds)
{
    // The window manager is the client that selects these events on the root window, so the
    // message reaches it there, while its window field names the probe.
    SendClientMessage(root_, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY, probe_,
                      requestExtentsAtom_, {});
    // Set anew for every request, even to the same value.
    return WaitForEvent(
        [&](const xcb_generic_event_t& event) {
            if ((event.response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
                return false;
            const auto& change = reinterpret_cast<const xcb_property_notify_event_t&>(event);
            return change.window == probe_ && change.atom == extentsAtom_;
        },
        limitMilliseconds);
}

void InputSync::SendClientMessage(std::uint32_t destination, std::uint32_t eventMask, std::uint32_t window,
                                  std::uint32_t type, std::array<std::uint32_t, 3> data)
{
    // Zeroed first, because only three of the five data words are filled below.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = type;
    std::copy(data.begin(), data.end(), message.data.data32);
    xcb_send_event(connection_, 0, destination, eventMask, reinterpret_cast<const char*>(&message));
    // WaitForEvent only polls and flushes nothing, so an unflushed message would stay here while
    // its answer was awaited.
    xcb_flush(connection_);
}

template <typename Matches>
bool InputSync::WaitForEvent(Matches matches, int limitMilliseconds)
{
    const QDeadlineTimer deadline(limitMilliseconds);
    while (true) {
        // Takes all queued events before looking at the clock, so an answer that has already come
        // counts even with no time left. Events that do not match are freed and gone.
        while (const XcbPointer<xcb_generic_event_t> event{xcb_poll_for_event(connection_), &std::free}) {
            if (matches(*event))
                return true;
        }
        if (xcb_connection_has_error(connection_) || deadline.hasExpired())
            return false;
        pollfd descriptor{xcb_get_file_descriptor(connection_), POLLIN, 0};
        // Sleeps until data comes, for 100 milliseconds at most. The result is not needed: after
        // data, a timeout or a signal the loop looks at the queue and the deadline again.
        poll(&descriptor, 1, int(std::min<qint64>(deadline.remainingTime(), 100)));
    }
}
