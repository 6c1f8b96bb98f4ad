// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
// Pointer input for bench/idle-cpu.sh through the X server's test extension,
// all over one connection, so that the input itself costs the X server
// little, where a process per move would cost it a good share of a core.
// Screen coordinates throughout. Not a test.
//
//   thyristor_pointer_input moves LEFT TOP WIDTH HEIGHT SECONDS RATE hold|free
//       moves the pointer RATE times a second along a smooth path through
//       the box, a few pixels at a time; `hold` keeps the left button down
//   thyristor_pointer_input scatter ADD_X ADD_Y LEFT TOP WIDTH HEIGHT COUNT
//       COUNT times clicks at (ADD_X, ADD_Y), then drags with the left
//       button to a place in the box, the same places on every run
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <numbers>
#include <string>
#include <thread>
#include <utility>

namespace {

using Clock = std::chrono::steady_clock;

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

void MoveTo(Display& display, int x, int y)
{
    XTestFakeMotionEvent(&display, -1, x, y, CurrentTime);
}

void Button(Display& display, bool down)
{
    XTestFakeButtonEvent(&display, 1, down ? True : False, CurrentTime);
}

int Moves(Display& display, char** argv)
{
    const int left = std::atoi(argv[0]);
    const int top = std::atoi(argv[1]);
    const int width = std::atoi(argv[2]);
    const int height = std::atoi(argv[3]);
    const double seconds = std::atof(argv[4]);
    const int rate = std::atoi(argv[5]);
    const bool hold = std::strcmp(argv[6], "hold") == 0;
    if (width <= 0 || height <= 0 || seconds <= 0 || rate <= 0)
        return 2;

    // A Lissajous figure over the box, a lap every few seconds: at 250
    // moves a second each move goes a few pixels, as a hand does.
    const auto point = [&](double time) {
        const double x = left + width * (0.5 + 0.5 * std::sin(2 * std::numbers::pi * time / 4.0));
        const double y = top + height * (0.5 + 0.5 * std::sin(2 * std::numbers::pi * time / 3.0));
        return std::pair{int(std::lround(x)), int(std::lround(y))};
    };
    const auto [startX, startY] = point(0);
    MoveTo(display, startX, startY);
    if (hold)
        Button(display, true);
    XSync(&display, False);

    const auto period = std::chrono::nanoseconds(1'000'000'000 / rate);
    const auto count = static_cast<long>(seconds * rate);
    const Clock::time_point start = Clock::now();
    for (long move = 1; move <= count; ++move) {
        std::this_thread::sleep_until(start + move * period);
        const auto [x, y] = point(double(move) / rate);
        MoveTo(display, x, y);
        XFlush(&display);
    }
    if (hold)
        Button(display, false);
    XSync(&display, False);
    return 0;
}

int Scatter(Display& display, char** argv)
{
    const int addX = std::atoi(argv[0]);
    const int addY = std::atoi(argv[1]);
    const int left = std::atoi(argv[2]);
    const int top = std::atoi(argv[3]);
    const int width = std::atoi(argv[4]);
    const int height = std::atoi(argv[5]);
    const int count = std::atoi(argv[6]);
    if (width <= 0 || height <= 0)
        return 2;
    // A fixed linear congruential sequence: the same picture every run.
    std::uint32_t state = 12345;
    const auto next = [&state](int bound) {
        state = state * 1664525u + 1013904223u;
        return int((state >> 8) % std::uint32_t(bound));
    };
    for (int symbol = 0; symbol < count; ++symbol) {
        MoveTo(display, addX, addY);
        Button(display, true);
        Button(display, false);
        const int x = left + next(width);
        const int y = top + next(height);
        MoveTo(display, x, y);
        Button(display, true);
        MoveTo(display, x + 1, y);
        Button(display, false);
        // Lets the program keep up, so that no click lands before the
        // symbol it adds is there to drag.
        XSync(&display, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    XSync(&display, False);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    const bool moves = mode == "moves" && argc == 9;
    const bool scatter = mode == "scatter" && argc == 9;
    if (!moves && !scatter) {
        std::fprintf(stderr,
                     "usage: %s moves LEFT TOP WIDTH HEIGHT SECONDS RATE hold|free\n"
                     "       %s scatter ADD_X ADD_Y LEFT TOP WIDTH HEIGHT COUNT\n",
                     argv[0], argv[0]);
        return 2;
    }
    const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    if (!display) {
        std::fprintf(stderr, "%s: cannot open the display\n", argv[0]);
        return 1;
    }
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display.get(), &event, &error, &major, &minor)) {
        std::fprintf(stderr, "%s: the X server has no test extension\n", argv[0]);
        return 1;
    }
    return moves ? Moves(*display, argv + 2) : Scatter(*display, argv + 2);
}
