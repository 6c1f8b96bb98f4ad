// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "Weston.h"

#include "ProgramSession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <csignal>

#include <sys/prctl.h>

namespace {

const QString SocketName = QStringLiteral("wayland-test");

// No panel and a black desktop, so that only the program's windows show;
// no fading or locking of an idle screen.
constexpr char Settings[] = "[core]\n"
                            "idle-time=0\n"
                            "[shell]\n"
                            "panel-position=none\n"
                            "background-color=0xff000000\n"
                            "locking=false\n";

QString Tail(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = file.readAll();
    return QString::fromUtf8(text.right(2000));
}

} // namespace

Weston::~Weston()
{
    if (weston_.state() != QProcess::NotRunning) {
        weston_.terminate();
        if (!weston_.waitForFinished(5000)) {
            weston_.kill();
            weston_.waitForFinished(5000);
        }
    }
}

bool Weston::Start(QSize size, int scale)
{
    if (!directory_.isValid()) {
        error_ = QStringLiteral("no runtime directory: ") + directory_.errorString();
        return false;
    }
    QFile settings(FilePath(QStringLiteral("weston.ini")));
    if (!settings.open(QIODevice::WriteOnly) || settings.write(Settings) < 0) {
        error_ = QStringLiteral("cannot write ") + settings.fileName();
        return false;
    }
    settings.close();

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), directory_.path());
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("DISPLAY"));
    weston_.setProcessEnvironment(environment);
    weston_.setStandardOutputFile(FilePath(QStringLiteral("weston.out")));
    weston_.setStandardErrorFile(FilePath(QStringLiteral("weston.out")), QIODevice::Append);
    // Gone with the test, however it ends.
    weston_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    // The headless backend draws nothing unless told to use a renderer; the
    // screenshooter needs one, and --debug to be offered to clients.
    weston_.start(QStringLiteral("weston"),
                  {QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--use-pixman"),
                   QStringLiteral("--width=%1").arg(size.width()), QStringLiteral("--height=%1").arg(size.height()),
                   QStringLiteral("--scale=%1").arg(scale), QStringLiteral("--socket=") + SocketName,
                   QStringLiteral("--config=") + settings.fileName(), QStringLiteral("--debug"),
                   QStringLiteral("--log=") + FilePath(QStringLiteral("weston.log"))});
    if (!weston_.waitForStarted(SessionWaitLimit)) {
        error_ = QStringLiteral("weston did not start (is the weston package installed?)");
        return false;
    }
    const bool listening = QTest::qWaitFor(
        [&] { return weston_.state() != QProcess::Running || QFileInfo::exists(FilePath(SocketName)); },
        SessionWaitLimit);
    if (!listening || weston_.state() != QProcess::Running) {
        error_ = QStringLiteral("weston does not take clients:\n") + Tail(FilePath(QStringLiteral("weston.log")))
            + Tail(FilePath(QStringLiteral("weston.out")));
        return false;
    }
    return true;
}

void Weston::PrepareClient(QProcessEnvironment& environment) const
{
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), directory_.path());
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), SocketName);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    environment.remove(QStringLiteral("DISPLAY"));
}

QString Weston::FilePath(const QString& name) const
{
    return directory_.filePath(name);
}

QImage Weston::Screen()
{
    // The screenshooter writes a file named after the time into the
    // directory it runs in: each shot gets a directory of its own.
    QDir shots(FilePath(QStringLiteral("shot-%1").arg(++shots_)));
    if (!shots.mkpath(QStringLiteral(".")))
        return {};
    QProcess shooter;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    PrepareClient(environment);
    shooter.setProcessEnvironment(environment);
    shooter.setWorkingDirectory(shots.path());
    shooter.setProcessChannelMode(QProcess::MergedChannels);
    shooter.start(QStringLiteral("weston-screenshooter"), {});
    if (!shooter.waitForFinished(SessionWaitLimit)) {
        shooter.kill();
        shooter.waitForFinished();
    }
    QImage screen;
    const QStringList files = shots.entryList({QStringLiteral("*.png")}, QDir::Files);
    if (!files.isEmpty())
        screen.load(shots.filePath(files.first()));
    shots.removeRecursively();
    return screen.convertToFormat(QImage::Format_RGB32);
}

bool Weston::WaitForScreen(const std::function<bool(const QImage&)>& check)
{
    return QTest::qWaitFor(
        [&] {
            const QImage screen = Screen();
            return !screen.isNull() && check(screen);
        },
        SessionWaitLimit);
}
