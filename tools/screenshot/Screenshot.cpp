// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
// Writes the X screen of $DISPLAY, or the part of it given as X Y WIDTH
// HEIGHT, to the PNG file named on the command line.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication application(argc, argv);
    if (argc != 2 && argc != 6) {
        std::fprintf(stderr, "usage: %s FILE.png [X Y WIDTH HEIGHT]\n", argv[0]);
        return 2;
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        std::fprintf(stderr, "%s: no screen\n", argv[0]);
        return 1;
    }
    int area[4] = {0, 0, -1, -1};
    if (argc == 6) {
        for (int i = 0; i < 4; ++i)
            area[i] = std::atoi(argv[2 + i]);
    }
    const QPixmap picture = screen->grabWindow(0, area[0], area[1], area[2], area[3]);
    if (!picture.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
