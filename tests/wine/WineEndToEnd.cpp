// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "WineEndToEnd.h"

#include <QFile>
#include <QMap>
#include <QProcess>

#include <algorithm>

TestDesktop UnderOpenbox(const QString& function)
{
    // Compared by its beginning, so test functions with anything after this prefix get the larger
    // screen as well.
    if (function.startsWith(QLatin1String("pictureAtLogPixels")))
        return {QSize(2560, 1920), WindowManager::Openbox};
    return {XServer::DefaultScreen, WindowManager::Openbox};
}

// The process finder keeps a reference to the prefix, so the prefix must outlive the session's use
// of it; INSTALL_AND_START declares it first for that order.
QString Install(WinePrefix& prefix, ProgramSession& session)
{
    const QString installer = qEnvironmentVariable("THYRISTOR_WINDOWS_INSTALLER");
    if (installer.isEmpty() || !QFile::exists(installer))
        return QStringLiteral("THYRISTOR_WINDOWS_INSTALLER names no installer");
    // A prefix the test has already created is used as it is. Create and Run both leave their
    // reason in Error().
    if ((!prefix.Created() && !prefix.Create()) || !prefix.Run(installer, {QStringLiteral("/S")}))
        return prefix.Error();
    if (!QFile::exists(prefix.OnDriveC(InstallFolder + QLatin1Char('/') + ProgramFile)))
        return QStringLiteral("the installer put no thyristor.exe into ") + InstallFolder;
    session.Environment() = prefix.Environment();
    session.SetFrameInsideWindow(WineFrame);
    // Opened from the Start menu, the program runs in a process of its own.
    session.SetProcessFinder([&prefix] { return prefix.ProcessOf(ProgramFile); });
    return {};
}

// The cells are in the picture's coordinates, not the screen's: with the origin at (342, 52),
// picture point (3, 4) is compared with screen pixel (345, 56).
int DifferencesOutside(const QImage& screen, QPoint origin, const QImage& expected, const QList<QRect>& cells)
{
    int differences = 0;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const QPoint point(x, y);
            if (std::any_of(cells.begin(), cells.end(), [&](const QRect& cell) { return cell.contains(point); }))
                continue;
            if (screen.pixel(origin + point) != expected.pixel(point))
                ++differences;
        }
    }
    return differences;
}

QByteArray OutputOf(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A tool that cannot be started ends here too, as waitForFinished then returns false.
    if (!process.waitForFinished(SessionWaitLimit) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

QRect WindowGeometry(const QString& window)
{
    const QString answer = QString::fromLatin1(
        OutputOf(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window}));
    // Output is read as NAME=number lines, so "WIDTH=640" is stored as 640 under WIDTH. Names not
    // found read as 0, which makes a failed xdotool call return an empty rectangle at (0, 0).
    QMap<QString, int> values;
    for (const QString& line : answer.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals > 0)
            values.insert(line.left(equals), line.mid(equals + 1).toInt());
    }
    return {values.value(QStringLiteral("X")), values.value(QStringLiteral("Y")), values.value(QStringLiteral("WIDTH")),
            values.value(QStringLiteral("HEIGHT"))};
}
