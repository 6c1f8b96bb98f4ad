// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
// Prints the largest device pixel ratio of the screens that Qt's platform
// (QT_QPA_PLATFORM) finds, and succeeds only when it is above 1, so that
// the run command can tell a scaled desktop from a plain one.
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cstdio>

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    qreal ratio = 0;
    for (const QScreen* screen : QGuiApplication::screens())
        ratio = std::max(ratio, screen->devicePixelRatio());
    std::printf("%g\n", double(ratio));
    return ratio > 1.0 ? 0 : 1;
}
