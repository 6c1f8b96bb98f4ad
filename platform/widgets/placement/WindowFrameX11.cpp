// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "WindowFrame.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QThread>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// A window manager answers at once; the limit only bounds the start-up
// delay under one that announces the request but never answers it.
constexpr int AnswerLimitMilliseconds = 2000;

template <class Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

template <class Reply>
ReplyPointer<Reply> Owned(Reply* reply)
{
    return ReplyPointer<Reply>(reply, &std::free);
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    const auto reply = Owned(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

std::vector<std::uint32_t> Cardinals(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                                     xcb_atom_t type)
{
    const auto reply = Owned(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, property, type, 0, 1024), nullptr));
    if (!reply || reply->format != 32 || reply->type != type)
        return {};
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return std::vector<std::uint32_t>(values, values + xcb_get_property_value_length(reply.get()) / 4);
}

// EWMH: a window manager names a check window on the root, and the check
// window names itself the same way.
bool WindowManagerRunning(xcb_connection_t* connection, xcb_window_t root)
{
    const xcb_atom_t check = Atom(connection, "_NET_SUPPORTING_WM_CHECK");
    const std::vector<std::uint32_t> onRoot = Cardinals(connection, root, check, XCB_ATOM_WINDOW);
    if (onRoot.empty())
        return false;
    const std::vector<std::uint32_t> onItself = Cardinals(connection, onRoot.front(), check, XCB_ATOM_WINDOW);
    return !onItself.empty() && onItself.front() == onRoot.front();
}

bool Supported(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t feature)
{
    const std::vector<std::uint32_t> supported
        = Cardinals(connection, root, Atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    return std::find(supported.begin(), supported.end(), feature) != supported.end();
}

std::optional<QMargins> RequestFrameExtents(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window)
{
    const xcb_atom_t request = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = Atom(connection, "_NET_FRAME_EXTENTS");
    if (!Supported(connection, root, request))
        return std::nullopt;

    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = request;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);

    // The answer is the property on the window: left, right, top, bottom.
    const QDeadlineTimer deadline(AnswerLimitMilliseconds);
    do {
        const std::vector<std::uint32_t> values = Cardinals(connection, window, extents, XCB_ATOM_CARDINAL);
        if (values.size() == 4)
            return QMargins(int(values[0]), int(values[2]), int(values[1]), int(values[3]));
        QThread::msleep(2);
    } while (!deadline.hasExpired());
    return std::nullopt;
}

} // namespace

FrameForecast ForecastFrame()
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr)
        return {};
    xcb_connection_t* connection = x11->connection();
    const xcb_setup_t* setup = xcb_get_setup(connection);
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
    if (screens.rem == 0)
        return {};
    const xcb_window_t root = screens.data->root;
    if (!WindowManagerRunning(connection, root))
        return {FrameSource::NoWindowManager, {}, {}, {}};
    // Asked for a window of its own that is never shown: the program's
    // windows are made by Qt, and Qt must make them with the frame known.
    const xcb_window_t probe = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, probe, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screens.data->root_visual, 0, nullptr);
    const std::optional<QMargins> margins = RequestFrameExtents(connection, root, probe);
    xcb_destroy_window(connection, probe);
    xcb_flush(connection);
    if (margins)
        return {FrameSource::WindowManager, *margins, {}, {}};
    return {FrameSource::WindowManagerUnanswered, {}, {}, {}};
}
