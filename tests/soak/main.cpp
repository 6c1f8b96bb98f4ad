// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
// Soaks the program on the X display in $DISPLAY:
//   thyristor_soak PROGRAM SECONDS SEED LOG_FILE FAILURE_PICTURE
// THYRISTOR_SOAK_GROWTH_LIMIT sets how many percent the resident memory may
// grow after the warm-up (default 3), for builds whose allocator keeps
// freed memory on purpose. THYRISTOR_SOAK_TRACE names a file to write each
// action to, with the time and the program's memory after it. Exits with 0
// when every check held, 1 when one failed, 2 on bad usage.
#include "Soak.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    bool secondsValid = false;
    bool seedValid = false;
    SoakOptions options;
    if (arguments.size() == 6) {
        options.Program = arguments.at(1);
        options.Seconds = arguments.at(2).toInt(&secondsValid);
        options.Seed = arguments.at(3).toUInt(&seedValid);
        options.ProgramLog = arguments.at(4);
        options.FailurePicture = arguments.at(5);
    }
    if (!secondsValid || !seedValid || options.Seconds < 1) {
        std::fprintf(stderr, "usage: %s PROGRAM SECONDS SEED LOG_FILE FAILURE_PICTURE\n", argv[0]);
        return 2;
    }
    bool limitValid = true;
    if (qEnvironmentVariableIsSet("THYRISTOR_SOAK_GROWTH_LIMIT"))
        options.GrowthLimitPercent = qEnvironmentVariable("THYRISTOR_SOAK_GROWTH_LIMIT").toDouble(&limitValid);
    if (!limitValid) {
        std::fprintf(stderr, "%s: THYRISTOR_SOAK_GROWTH_LIMIT must be a number of percent\n", argv[0]);
        return 2;
    }
    options.TracePath = qEnvironmentVariable("THYRISTOR_SOAK_TRACE");
    Soak soak(options);
    return soak.Run() ? 0 : 1;
}
