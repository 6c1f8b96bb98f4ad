// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include <QProcess>
#include <QString>

// A private D-Bus session bus for one test process, so that what the test
// starts on it, the accessibility bus and registry included, sees nothing of
// the user's session and goes away with the test. The daemon leads a process
// group of its own, which the services it starts join; ending the bus ends
// the whole group.
class SessionBus final {
public:
    SessionBus() = default;
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;
    ~SessionBus();

    // Starts the daemon and waits for its address. False, with the reason
    // in Error(), if it cannot.
    bool Start();
    // For DBUS_SESSION_BUS_ADDRESS, valid after Start().
    QString Address() const { return address_; }
    QString Error() const { return error_; }

private:
    QProcess daemon_;
    QString address_;
    QString error_;
};
