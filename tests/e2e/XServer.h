// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include <QSize>
#include <QString>

#include <sys/types.h>

enum class WindowManager {
    None, // a bare X server: windows are where and as large as they ask
    Openbox, // a real window manager that frames, places and maximises
    Metacity, // another, whose title bar is taller than the layout's
};

// A private virtual X server for one test process. It picks a free display
// itself, so that tests can run side by side, and it goes away with the
// process that started it, as does its window manager.
class XServer final {
public:
    static constexpr QSize DefaultScreen{1280, 1024};

    XServer() = default;
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    ~XServer();

    // Starts Xvfb and waits until it takes connections, then the window
    // manager, if any, and waits until it manages the screen. False, with
    // the reason in Error(), if either cannot.
    bool Start(QSize screen = DefaultScreen, WindowManager manager = WindowManager::None);

    // ":N", valid after Start().
    QString Display() const { return display_; }
    QString Error() const { return error_; }

private:
    enum class ManagerStart { Running, Exited, Failed };
    bool StartWindowManager();
    ManagerStart StartWindowManagerOnce();
    bool WindowManagerRunning() const;

    WindowManager manager_ = WindowManager::None;
    pid_t serverPid_ = -1;
    pid_t managerPid_ = -1;
    QString display_;
    QString error_;
};

// Whether the test is only asked for the names of its test functions,
// which needs no X server.
bool ListsFunctionsOnly(int argc, char* argv[]);

// The screen and window manager that a test function runs on.
struct TestDesktop {
    QSize Screen = XServer::DefaultScreen;
    WindowManager Manager = WindowManager::None;
};

// A bare 1280 × 1024 server, whatever the function.
TestDesktop BareDesktop(const QString& function);

// The test function named on the command line, if any.
QString FunctionToRun(int argc, char* argv[]);

// The main of an end-to-end test: the X server comes first, as the test's
// own connection, for screenshots, goes to it. The suite's desktopFor picks
// the screen and window manager for the function it is run with.
#define THYRISTOR_END_TO_END_TEST_MAIN(TestObject) THYRISTOR_END_TO_END_TEST_MAIN_ON(TestObject, BareDesktop)
// A bare server with the screen given, for every function.
#define THYRISTOR_END_TO_END_TEST_MAIN_ON_SCREEN(TestObject, screen)                                                   \
    THYRISTOR_END_TO_END_TEST_MAIN_ON(TestObject, [](const QString&) {                                                 \
        TestDesktop desktop;                                                                                           \
        desktop.Screen = screen;                                                                                       \
        return desktop;                                                                                                \
    })
#define THYRISTOR_END_TO_END_TEST_MAIN_ON(TestObject, desktopFor)                                                      \
    int main(int argc, char* argv[])                                                                                   \
    {                                                                                                                  \
        XServer server;                                                                                                \
        if (!ListsFunctionsOnly(argc, argv)) {                                                                         \
            const TestDesktop desktop = desktopFor(FunctionToRun(argc, argv));                                         \
            if (!server.Start(desktop.Screen, desktop.Manager)) {                                                      \
                std::fprintf(stderr, "%s\n", qPrintable(server.Error()));                                              \
                return 1;                                                                                              \
            }                                                                                                          \
            qputenv("DISPLAY", server.Display().toLocal8Bit());                                                        \
            qputenv("QT_QPA_PLATFORM", "xcb");                                                                         \
        }                                                                                                              \
        QGuiApplication application(argc, argv);                                                                       \
        TestObject test;                                                                                               \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
