// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "ProgramSession.h"
#include "WinePrefix.h"
#include "XServer.h"

#include <QImage>
#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTest>

// What the end-to-end suites of the installed Windows program share: the
// installation, the places of the program's controls, and the tools that
// look at Wine's windows.

// The panel's controls, relative to the panel, at the design font.
inline constexpr QPoint Button1Centre(56 + 169 / 2, 80 + 41 / 2);
inline constexpr QPoint Button2Centre(56 + 169 / 2, 136 + 41 / 2);
inline constexpr QPoint ScaleBoxText(128 + 12, 320 + 11);
inline constexpr QPoint WidthBoxText(128 + 12, 416 + 11);
inline constexpr QPoint Button3Centre(24 + 97 / 2, 488 + 193 / 2);
inline constexpr QPoint Button4Centre(176 + 89 / 2, 488 + 193 / 2);
// Between Удалить and the label below it, right of the buttons.
inline constexpr QPoint EmptyPanelRight(250, 190);

// The frame Wine draws around a sizeable window at its standard metrics:
// a 4-pixel sizing border and a caption of 19 pixels.
inline constexpr QMargins WineFrame(4, 23, 4, 4);

inline const QString InstallFolder = QStringLiteral("Program Files/thyristor");
inline const QString ProgramFile = QStringLiteral("thyristor.exe");
inline const QString AboutTitle = QStringLiteral("Курсовая работа");
inline const QString ColourDialogTitle = QStringLiteral("Выбор цвета");
// The program file's name, as the error message box is captioned.
inline const QString MessageTitle = QStringLiteral("thyristor");

// The test's desktop: openbox on the default screen, for every function
// but those at a higher DPI, which have room for the whole window.
TestDesktop UnderOpenbox(const QString& function);

// A fresh prefix with the program installed by the installer, silently;
// the session is made ready to start it from there. What went wrong, or an
// empty text.
QString Install(WinePrefix& prefix, ProgramSession& session);

#define VERIFY_INSTALLED(prefix, session)                                                                              \
    do {                                                                                                               \
        const QString installError = Install(prefix, session);                                                         \
        QVERIFY2(installError.isEmpty(), qPrintable(installError));                                                    \
    } while (false)

#define INSTALL_AND_START(prefix, session)                                                                             \
    WinePrefix prefix;                                                                                                 \
    ProgramSession session;                                                                                            \
    VERIFY_INSTALLED(prefix, session);                                                                                 \
    QVERIFY2(session.Start(), qPrintable(session.Error()))

// The pixels of the surface on the screen that differ from the expected
// picture outside the allowed cells.
int DifferencesOutside(const QImage& screen, QPoint origin, const QImage& expected, const QList<QRect>& cells);

// A tool's standard output, or a null array when it fails.
QByteArray OutputOf(const QString& program, const QStringList& arguments);

// A window's place and size on the screen, as xdotool reports it.
QRect WindowGeometry(const QString& window);
