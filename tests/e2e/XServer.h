// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include <QSize>
#include <QString>

#include <sys/types.h>

// A private virtual X server for one test process. It picks a free display
// itself, so that tests can run side by side, and it goes away with the
// process that started it.
class XServer final {
public:
    static constexpr QSize DefaultScreen{1280, 1024};

    explicit XServer(QSize screen = DefaultScreen)
        : screen_(screen)
    {
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    ~XServer();

    // Starts Xvfb and waits until it takes connections. False, with the
    // reason in Error(), if it cannot.
    bool Start();

    // ":N", valid after Start().
    QString Display() const { return display_; }
    QString Error() const { return error_; }

private:
    QSize screen_;
    pid_t pid_ = -1;
    QString display_;
    QString error_;
};

// Whether the test is only asked for the names of its test functions,
// which needs no X server.
bool ListsFunctionsOnly(int argc, char* argv[]);

// The main of an end-to-end test: the X server comes first, as the test's
// own connection, for screenshots, goes to it.
#define THYRISTOR_END_TO_END_TEST_MAIN(TestObject)                                                 \
    THYRISTOR_END_TO_END_TEST_MAIN_ON_SCREEN(TestObject, XServer::DefaultScreen)

#define THYRISTOR_END_TO_END_TEST_MAIN_ON_SCREEN(TestObject, screen)                               \
    int main(int argc, char* argv[])                                                               \
    {                                                                                              \
        XServer server(screen);                                                                    \
        if (!ListsFunctionsOnly(argc, argv)) {                                                     \
            if (!server.Start()) {                                                                 \
                std::fprintf(stderr, "%s\n", qPrintable(server.Error()));                          \
                return 1;                                                                          \
            }                                                                                      \
            qputenv("DISPLAY", server.Display().toLocal8Bit());                                    \
            qputenv("QT_QPA_PLATFORM", "xcb");                                                     \
        }                                                                                          \
        QGuiApplication application(argc, argv);                                                   \
        TestObject test;                                                                           \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
