// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "SessionBus.h"

#include "ProgramSession.h"

#include <csignal>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

SessionBus::~SessionBus()
{
    if (daemon_.state() == QProcess::NotRunning)
        return;
    // The services it started run on after the daemon alone has gone.
    ::kill(-pid_t(daemon_.processId()), SIGTERM);
    if (!daemon_.waitForFinished(5000)) {
        ::kill(-pid_t(daemon_.processId()), SIGKILL);
        daemon_.waitForFinished(5000);
    }
}

bool SessionBus::Start()
{
    daemon_.setChildProcessModifier([] {
        ::setsid();
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    });
    // The daemon and the services it starts report each activation; what
    // fails reaches the test through the bus.
    daemon_.setStandardErrorFile(QProcess::nullDevice());
    daemon_.start(QStringLiteral("dbus-daemon"),
                  {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    if (!daemon_.waitForStarted(SessionWaitLimit)) {
        error_ = QStringLiteral("cannot start dbus-daemon: ") + daemon_.errorString();
        return false;
    }
    while (!daemon_.canReadLine()) {
        if (!daemon_.waitForReadyRead(SessionWaitLimit)) {
            error_ = QStringLiteral("dbus-daemon gave no address");
            return false;
        }
    }
    address_ = QString::fromLocal8Bit(daemon_.readLine()).trimmed();
    return !address_.isEmpty();
}
