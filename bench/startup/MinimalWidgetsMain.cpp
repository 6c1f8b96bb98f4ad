// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
// The least Qt Widgets program: one window with one button.
#include <QApplication>
#include <QPushButton>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QPushButton button(QStringLiteral("OK"));
    button.resize(200, 60);
    button.show();
    return application.exec();
}
