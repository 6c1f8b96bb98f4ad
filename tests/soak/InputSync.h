// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>

struct xcb_connection_t;

// Tells when the program, and the window manager if there is one, have
// caught up with the input sent so far. Typing a character that the key
// map lacks makes xdotool change the key map twice, and every client
// reloads its key map each time: a long text of them keeps both busy for
// a second or more after xdotool has returned, and a message box that the
// text brings up shows only once the window manager gets to it.
// - The program: a window manager's ping goes through its event queue
//   behind every event queued for it before, and Qt answers it when it
//   gets there.
// - The window manager: asked for the frame of a window of our own, which
//   it answers in turn, after what the program asked of it before.
class InputSync final {
public:
    InputSync();
    ~InputSync();
    InputSync(const InputSync&) = delete;
    InputSync& operator=(const InputSync&) = delete;

    // Pings the window (an X window id), then asks the window manager, and
    // waits for both answers: false when one did not come within the
    // limit, or there is no display.
    bool CaughtUp(std::uint32_t window, int limitMilliseconds);

private:
    bool Ping(std::uint32_t window, int limitMilliseconds);
    bool AskWindowManager(int limitMilliseconds);
    // A 32-bit client message about the window, sent to the destination
    // window's owner, or to those who select the event mask on it.
    void SendClientMessage(std::uint32_t destination, std::uint32_t eventMask, std::uint32_t window, std::uint32_t type,
                           std::array<std::uint32_t, 3> data);
    // Handles the events that have come until one matches, or the time is
    // up.
    template <typename Matches>
    bool WaitForEvent(Matches matches, int limitMilliseconds);

    xcb_connection_t* connection_ = nullptr;
    std::uint32_t root_ = 0;
    std::uint32_t probe_ = 0;
    bool windowManager_ = false;
    std::uint32_t protocolsAtom_ = 0;
    std::uint32_t pingAtom_ = 0;
    std::uint32_t requestExtentsAtom_ = 0;
    std::uint32_t extentsAtom_ = 0;
    std::uint32_t serial_ = 0;
};
