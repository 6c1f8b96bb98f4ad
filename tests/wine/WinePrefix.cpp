// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "WinePrefix.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>

namespace {

bool RunToEnd(QProcess& process, int limitMilliseconds)
{
    if (!process.waitForStarted(limitMilliseconds))
        return false;
    if (!process.waitForFinished(limitMilliseconds)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace

WinePrefix::WinePrefix()
    : directory_(QDir::tempPath() + QStringLiteral("/thyristor-wine-XXXXXX"))
{
}

WinePrefix::~WinePrefix()
{
    QProcess server;
    server.setProcessEnvironment(Environment());
    server.start(QStringLiteral("wineserver"), {QStringLiteral("--kill")});
    server.waitForFinished(30000);
}

QProcessEnvironment WinePrefix::Environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("WINEPREFIX"), Path());
    environment.insert(QStringLiteral("WINEARCH"), QStringLiteral("win64"));
    environment.insert(QStringLiteral("WINEDEBUG"), QStringLiteral("-all"));
    environment.insert(QStringLiteral("WINEDLLOVERRIDES"), QStringLiteral("mscoree,mshtml=;winemenubuilder.exe=d"));
    // A Russian system, as the program's users have, in any locale of the
    // machine that tests (scripts/install-deps.sh builds it).
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("ru_RU.UTF-8"));
    // The Windows program picks its own platform; the test's is X11's.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    return environment;
}

bool WinePrefix::Create()
{
    if (!directory_.isValid()) {
        error_ = QStringLiteral("cannot make a temporary folder");
        return false;
    }
    const QString source = qEnvironmentVariable("THYRISTOR_WINE_TEMPLATE");
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (!source.isEmpty()) {
        // Linked, not copied, for the template's Windows folder alone is
        // hundreds of megabytes and nothing here writes into its files; but
        // the Wine server rewrites the registry files in place, so they are
        // copies. Where no link can be made, as from another file system
        // (a temporary folder on tmpfs), everything is copied, afresh, so
        // that no file stays linked to the template.
        process.start(QStringLiteral("sh"),
                      {QStringLiteral("-c"),
                       QStringLiteral("{ cp -al \"$0\"/. \"$1\" 2>/dev/null || "
                                      "{ rm -rf \"$1\" && mkdir \"$1\" && cp -a \"$0\"/. \"$1\"; }; } && "
                                      "for hive in \"$1\"/*.reg; do "
                                      "cp --remove-destination \"$0/${hive##*/}\" \"$hive\"; done"),
                       source, Path()});
    } else {
        process.setProcessEnvironment(Environment());
        process.start(QStringLiteral("wineboot"), {QStringLiteral("--init")});
    }
    if (!RunToEnd(process, 300000) || !QFile::exists(Path() + QStringLiteral("/system.reg"))) {
        error_ = QStringLiteral("cannot make a Wine prefix in ") + Path();
        return false;
    }
    created_ = true;
    return true;
}

bool WinePrefix::Run(const QString& program, const QStringList& arguments, int limitMilliseconds)
{
    QProcess process;
    process.setProcessEnvironment(Environment());
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(QStringLiteral("wine"), QStringList{program} + arguments);
    if (!RunToEnd(process, limitMilliseconds)) {
        error_ = program + QStringLiteral(" failed: ") + process.errorString() + QStringLiteral(", exit code ")
            + QString::number(process.exitCode());
        return false;
    }
    return true;
}

std::optional<QByteArray> WinePrefix::Output(const QString& program, const QStringList& arguments,
                                             int limitMilliseconds)
{
    QProcess process;
    process.setProcessEnvironment(Environment());
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QStringLiteral("wine"), QStringList{program} + arguments);
    if (!RunToEnd(process, limitMilliseconds)) {
        error_ = program + QStringLiteral(" failed: ") + process.errorString() + QStringLiteral(", exit code ")
            + QString::number(process.exitCode());
        return std::nullopt;
    }
    return process.readAllStandardOutput();
}

bool WinePrefix::WaitForServer()
{
    QProcess server;
    server.setProcessEnvironment(Environment());
    server.start(QStringLiteral("wineserver"), {QStringLiteral("--wait")});
    return RunToEnd(server, 120000);
}

QString WinePrefix::OnDriveC(const QString& relative) const
{
    return Path() + QStringLiteral("/drive_c/") + relative;
}

QSet<QString> WinePrefix::DriveCFiles() const
{
    const QString root = OnDriveC(QString());
    QSet<QString> files;
    QDirIterator walk(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                      QDirIterator::Subdirectories);
    while (walk.hasNext())
        files.insert(walk.next().mid(root.size()));
    return files;
}

qint64 WinePrefix::ProcessOf(const QString& programFile) const
{
    // Wine names each process after its program file, and every process of
    // this prefix carries the prefix in its environment.
    const QByteArray prefix = "WINEPREFIX=" + Path().toLocal8Bit();
    const QStringList processes = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& process : processes) {
        bool number = false;
        const qint64 id = process.toLongLong(&number);
        if (!number)
            continue;
        QFile name(QStringLiteral("/proc/%1/comm").arg(id));
        if (!name.open(QIODevice::ReadOnly) || name.readAll().trimmed() != programFile.toLocal8Bit())
            continue;
        QFile environment(QStringLiteral("/proc/%1/environ").arg(id));
        if (environment.open(QIODevice::ReadOnly) && environment.readAll().split('\0').contains(prefix))
            return id;
    }
    return 0;
}

QString WinePrefix::Registry() const
{
    QString registry;
    for (const char* hive : {"/system.reg", "/user.reg"}) {
        QFile file(Path() + QLatin1String(hive));
        if (file.open(QIODevice::ReadOnly))
            registry += QString::fromUtf8(file.readAll());
    }
    return registry;
}
