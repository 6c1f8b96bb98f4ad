// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "XServer.h"

#include <csignal>
#include <cstring>
#include <string>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

XServer::~XServer()
{
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

bool XServer::Start()
{
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) {
        error_ = QStringLiteral("pipe failed");
        return false;
    }
    pid_ = fork();
    if (pid_ < 0) {
        error_ = QStringLiteral("fork failed");
        return false;
    }
    if (pid_ == 0) {
        close(pipe_ends[0]);
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        const std::string fd = std::to_string(pipe_ends[1]);
        const std::string screen
            = std::to_string(screen_.width()) + 'x' + std::to_string(screen_.height()) + "x24";
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
               "-nolisten", "tcp", static_cast<char*>(nullptr));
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
    return true;
}

bool ListsFunctionsOnly(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-functions") == 0)
            return true;
    }
    return false;
}
