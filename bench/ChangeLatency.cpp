// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
// How long a change takes to reach the screen after the program has been
// left alone: clicks "Добавить" and "Удалить" in turn through the X server's
// test extension, each after an idle spell, and reads the screen until the
// place where the newest symbol appears and goes looks different. Not a
// test: bench/idle-cpu.sh runs it.
//
//   thyristor_change_latency WINDOW SAMPLES IDLE_MILLISECONDS
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The panel is the rightmost 278 pixels of the client area, under the menu
// bar; these are the middles of its first two buttons.
constexpr int PanelWidth = 278;
constexpr int ButtonMiddleX = 140;
constexpr int AddButtonY = 125;
constexpr int DeleteButtonY = 180;
// Where "Добавить" puts the newest symbol at scale 1, anchored at
// (400, 100), with room above for any menu bar height.
constexpr int ProbeLeft = 400;
constexpr int ProbeTop = 40;
constexpr int ProbeWidth = 200;
constexpr int ProbeHeight = 160;
constexpr auto ChangeLimit = std::chrono::seconds(10);

struct ImageDeleter {
    void operator()(XImage* image) const { XDestroyImage(image); }
};
using Image = std::unique_ptr<XImage, ImageDeleter>;

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

class ScreenProbe final {
public:
    ScreenProbe(Display& display, Window window)
        : display_(display)
    {
        XWindowAttributes attributes{};
        XGetWindowAttributes(&display_, window, &attributes);
        Window child = 0;
        XTranslateCoordinates(&display_, window, DefaultRootWindow(&display_), 0, 0, &left_, &top_, &child);
        width_ = attributes.width;
    }

    Image Probe() const
    {
        return Image(XGetImage(&display_, DefaultRootWindow(&display_), left_ + ProbeLeft, top_ + ProbeTop, ProbeWidth,
                               ProbeHeight, AllPlanes, ZPixmap));
    }

    void MoveTo(int buttonY) const
    {
        XTestFakeMotionEvent(&display_, -1, left_ + width_ - PanelWidth + ButtonMiddleX, top_ + buttonY, 0);
        XSync(&display_, False);
    }

    void Click() const
    {
        XTestFakeButtonEvent(&display_, 1, True, 0);
        XTestFakeButtonEvent(&display_, 1, False, 0);
        XFlush(&display_);
    }

private:
    Display& display_;
    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
};

bool Same(const XImage& first, const XImage& second)
{
    const auto bytes = static_cast<std::size_t>(first.bytes_per_line) * static_cast<std::size_t>(first.height);
    return first.bytes_per_line == second.bytes_per_line && first.height == second.height
        && std::memcmp(first.data, second.data, bytes) == 0;
}

// Milliseconds from the click to the first different screen, if it came.
std::optional<double> Sample(const ScreenProbe& screen, int buttonY, std::chrono::milliseconds idle)
{
    screen.MoveTo(buttonY);
    std::this_thread::sleep_for(idle);
    const Image before = screen.Probe();
    if (!before)
        return std::nullopt;
    const Clock::time_point clicked = Clock::now();
    screen.Click();
    while (Clock::now() - clicked < ChangeLimit) {
        const Image now = screen.Probe();
        if (now && !Same(*before, *now))
            return std::chrono::duration<double, std::milli>(Clock::now() - clicked).count();
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s WINDOW SAMPLES IDLE_MILLISECONDS\n", argv[0]);
        return 2;
    }
    const auto window = static_cast<Window>(std::strtoul(argv[1], nullptr, 0));
    const int samples = std::atoi(argv[2]);
    const std::chrono::milliseconds idle(std::atoi(argv[3]));
    const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    int event = 0, error = 0, major = 0, minor = 0;
    if (!display || !XTestQueryExtension(display.get(), &event, &error, &major, &minor)) {
        std::fprintf(stderr, "no X display with the test extension\n");
        return 1;
    }

    const ScreenProbe screen(*display, window);
    std::vector<double> latencies;
    for (int sample = 0; sample < samples; ++sample) {
        // Adding shows the newest symbol there, deleting takes it away.
        const std::optional<double> latency = Sample(screen, sample % 2 == 0 ? AddButtonY : DeleteButtonY, idle);
        if (!latency) {
            std::fprintf(stderr, "sample %d: the screen did not change\n", sample + 1);
            return 1;
        }
        latencies.push_back(*latency);
    }
    std::sort(latencies.begin(), latencies.end());
    std::printf("%.1f %.1f %.1f\n", latencies.front(), latencies[latencies.size() / 2], latencies.back());
    return 0;
}
