// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

struct xcb_connection_t;

// Tells when the program has caught up with the input sent to it. A window
// manager's ping goes through the program's event queue behind every event
// that the X server queued for it before, and Qt answers it when it gets
// there; so the answer means that the program has handled them all.
// Typing a character that the key map lacks costs the program a key map
// reload, twice: a long text of them keeps it busy for a second or more
// after xdotool has returned.
class InputSync final {
public:
    InputSync();
    ~InputSync();
    InputSync(const InputSync&) = delete;
    InputSync& operator=(const InputSync&) = delete;

    // Pings the window (an X window id) and waits for the answer: false
    // when none came within the limit, or there is no display.
    bool CaughtUp(std::uint32_t window, int limitMilliseconds);

private:
    xcb_connection_t* connection_ = nullptr;
    std::uint32_t root_ = 0;
    std::uint32_t protocolsAtom_ = 0;
    std::uint32_t pingAtom_ = 0;
    std::uint32_t serial_ = 0;
};
