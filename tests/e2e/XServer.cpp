// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "XServer.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <csignal>
#include <cstring>
#include <string>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Generous, for a loaded machine; the wait ends as soon as the manager is up.
constexpr int ManagerStartLimit = 60000;
constexpr int ManagerStartAttempts = 3;

void Stop(pid_t pid)
{
    if (pid > 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
}

} // namespace

XServer::~XServer()
{
    Stop(managerPid_);
    Stop(serverPid_);
}

bool XServer::Start(QSize screen, WindowManager manager)
{
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) {
        error_ = QStringLiteral("pipe failed");
        return false;
    }
    const std::string geometry = std::to_string(screen.width()) + 'x' + std::to_string(screen.height()) + "x24";
    serverPid_ = fork();
    if (serverPid_ < 0) {
        error_ = QStringLiteral("fork failed");
        return false;
    }
    if (serverPid_ == 0) {
        close(pipe_ends[0]);
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        const std::string fd = std::to_string(pipe_ends[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", geometry.c_str(), "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipe_ends[1]);

    // Xvfb writes the display number once it accepts connections.
    std::string number;
    char c = 0;
    while (read(pipe_ends[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(pipe_ends[0]);
    if (number.empty()) {
        error_ = QStringLiteral("Xvfb did not start (is the xvfb package installed?)");
        return false;
    }
    display_ = QLatin1Char(':') + QString::fromStdString(number);
    manager_ = manager;
    return manager == WindowManager::None || StartWindowManager();
}

bool XServer::StartWindowManager()
{
    // On a loaded machine a window manager now and then gives up on a
    // display that Xvfb has just announced; a second start finds it.
    for (int attempt = 1; attempt <= ManagerStartAttempts; ++attempt) {
        const ManagerStart start = StartWindowManagerOnce();
        if (start == ManagerStart::Running)
            return true;
        if (waitpid(serverPid_, nullptr, WNOHANG) == serverPid_) {
            serverPid_ = -1;
            break;
        }
        if (start == ManagerStart::Failed)
            break;
        QThread::msleep(200);
    }
    if (error_.isEmpty()) {
        const QString name
            = manager_ == WindowManager::Metacity ? QStringLiteral("metacity") : QStringLiteral("openbox");
        error_ = QStringLiteral("%1 did not start (is the %1 package installed?)").arg(name);
    }
    return false;
}

XServer::ManagerStart XServer::StartWindowManagerOnce()
{
    managerPid_ = fork();
    if (managerPid_ < 0) {
        error_ = QStringLiteral("fork failed");
        return ManagerStart::Failed;
    }
    if (managerPid_ == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        setenv("DISPLAY", display_.toLocal8Bit().constData(), 1);
        // Its own settings only, and no session to join; metacity draws
        // without a compositor, as Xvfb offers none.
        if (manager_ == WindowManager::Metacity)
            execlp("metacity", "metacity", "--sm-disable", "--compositor=none", static_cast<char*>(nullptr));
        else
            execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
        _exit(127);
    }
    const QDeadlineTimer deadline(ManagerStartLimit);
    while (!WindowManagerRunning()) {
        if (waitpid(managerPid_, nullptr, WNOHANG) == managerPid_) {
            managerPid_ = -1;
            return ManagerStart::Exited;
        }
        if (deadline.hasExpired())
            return ManagerStart::Failed;
        QThread::msleep(20);
    }
    return ManagerStart::Running;
}

bool XServer::WindowManagerRunning() const
{
    // A window manager that follows EWMH names its check window on the root.
    QProcess xprop;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display_);
    xprop.setProcessEnvironment(environment);
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK"), QStringLiteral("_NET_WORKAREA")});
    if (!xprop.waitForFinished(ManagerStartLimit))
        return false;
    const QString output = QString::fromUtf8(xprop.readAllStandardOutput());
    // With the work area set, the manager has taken the screen.
    return output.contains(QLatin1String("window id")) && output.contains(QLatin1String("_NET_WORKAREA(CARDINAL)"));
}

bool ListsFunctionsOnly(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-functions") == 0)
            return true;
    }
    return false;
}

TestDesktop BareDesktop(const QString&)
{
    return {};
}

QString FunctionToRun(int argc, char* argv[])
{
    // Qt Test's options start with a dash; some take a value.
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] != '-')
            return QString::fromLocal8Bit(argv[i]).section(QLatin1Char(':'), 0, 0);
        if (std::strcmp(argv[i], "-o") == 0 || std::strcmp(argv[i], "-maxwarnings") == 0
            || std::strcmp(argv[i], "-eventdelay") == 0 || std::strcmp(argv[i], "-keydelay") == 0
            || std::strcmp(argv[i], "-mousedelay") == 0)
            ++i;
    }
    return {};
}
