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

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name);
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

} // namespace

InputSync::InputSync()
{
    int screenNumber = 0;
    connection_ = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection_))
        return;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    for (int index = 0; index < screenNumber && screens.rem > 0; ++index)
        xcb_screen_next(&screens);
    if (screens.rem == 0)
        return;
    root_ = screens.data->root;
    protocolsAtom_ = Atom(connection_, "WM_PROTOCOLS");
    pingAtom_ = Atom(connection_, "_NET_WM_PING");
    // Qt sends the answer to the root window, to whoever listens there for
    // changes of the root window itself.
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection_);
}

InputSync::~InputSync()
{
    xcb_disconnect(connection_);
}

bool InputSync::CaughtUp(std::uint32_t window, int limitMilliseconds)
{
    if (xcb_connection_has_error(connection_) || root_ == 0 || pingAtom_ == XCB_ATOM_NONE)
        return false;
    const std::uint32_t serial = ++serial_;
    xcb_client_message_event_t ping {};
    ping.response_type = XCB_CLIENT_MESSAGE;
    ping.format = 32;
    ping.window = window;
    ping.type = protocolsAtom_;
    ping.data.data32[0] = pingAtom_;
    ping.data.data32[1] = serial;
    ping.data.data32[2] = window;
    xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&ping));
    xcb_flush(connection_);

    const QDeadlineTimer deadline(limitMilliseconds);
    while (true) {
        while (const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event {
                   xcb_poll_for_event(connection_), &std::free }) {
            if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
                continue;
            const auto* answer = reinterpret_cast<const xcb_client_message_event_t*>(event.get());
            if (answer->type == protocolsAtom_ && answer->data.data32[0] == pingAtom_
                && answer->data.data32[1] == serial && answer->data.data32[2] == window)
                return true;
        }
        if (xcb_connection_has_error(connection_) || deadline.hasExpired())
            return false;
        pollfd descriptor { xcb_get_file_descriptor(connection_), POLLIN, 0 };
        poll(&descriptor, 1, int(std::min<qint64>(deadline.remainingTime(), 100)));
    }
}
