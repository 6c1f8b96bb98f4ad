// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "WineEndToEnd.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

namespace {

// The system's list of programs: the installer's entry in it.
const QString UninstallKey = QStringLiteral(R"([Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\thyristor])");

// A resource of a Windows program file, by its type and name, as icoutils
// extracts it.
QByteArray Resource(const QString& file, const QString& type, const QString& name = {})
{
    QStringList arguments{QStringLiteral("-x"), QStringLiteral("--raw"), QStringLiteral("--type=") + type};
    if (!name.isEmpty())
        arguments << QStringLiteral("--name=") + name;
    return OutputOf(QStringLiteral("wrestool"), arguments << file);
}

// The value of a name of one registry key, as Wine writes it to its hive
// files ("name"="text" or "name"=dword:hex).
QString RegistryValue(const QString& registry, const QString& key, const QString& name)
{
    const qsizetype start = registry.indexOf(key);
    if (start < 0)
        return {};
    const qsizetype end = registry.indexOf(QLatin1String("\n["), start + 1);
    const QString section = registry.mid(start, end < 0 ? -1 : end - start);
    const QRegularExpression line(QStringLiteral("^\"") + QRegularExpression::escape(name) + QStringLiteral("\"=(.*)$"),
                                  QRegularExpression::MultilineOption);
    return line.match(section).captured(1).trimmed();
}

// A registry text as Wine writes it, quoted and with backslash escapes,
// as the program that reads it gets it.
QString RegistryText(const QString& written)
{
    if (written.size() < 2 || !written.startsWith(QLatin1Char('"')) || !written.endsWith(QLatin1Char('"')))
        return {};
    QString text;
    for (qsizetype index = 1; index < written.size() - 1; ++index) {
        if (written[index] == QLatin1Char('\\') && index + 1 < written.size() - 1)
            ++index;
        text.append(written[index]);
    }
    return text;
}

// How the program is started.
enum class StartedFrom { StartMenu, InstalledFile, UnpackedZip };

} // namespace

Q_DECLARE_METATYPE(StartedFrom)

// The installer, the places the program starts from, the program's
// resources, and the uninstaller with what it leaves in the registry.
class TestWineInstaller final : public QObject {
    Q_OBJECT
private slots:
    void startsFromEveryPlace_data();
    void startsFromEveryPlace();
    void resourcesOfProgramAndInstaller();
    void exitThenUninstall();
};

void TestWineInstaller::startsFromEveryPlace_data()
{
    QTest::addColumn<StartedFrom>("from");
    QTest::newRow("the Start menu's entry") << StartedFrom::StartMenu;
    QTest::newRow("the installed program file") << StartedFrom::InstalledFile;
    QTest::newRow("the zip, unpacked into a folder with spaces and Cyrillic") << StartedFrom::UnpackedZip;
}

void TestWineInstaller::startsFromEveryPlace()
{
    QFETCH(StartedFrom, from);
    WinePrefix prefix;
    ProgramSession session;
    VERIFY_INSTALLED(prefix, session);
    if (from == StartedFrom::InstalledFile) {
        session.SetEnvironment(QStringLiteral("THYRISTOR_WINE_START"),
                               prefix.OnDriveC(InstallFolder + QLatin1Char('/') + ProgramFile));
    } else if (from == StartedFrom::UnpackedZip) {
        QString zip = qEnvironmentVariable("THYRISTOR_WINDOWS_INSTALLER");
        zip.replace(QRegularExpression(QStringLiteral("\\.exe$")), QStringLiteral(".zip"));
        QVERIFY2(QFile::exists(zip), qPrintable(zip + QStringLiteral(" is missing")));
        const QString folder = prefix.OnDriveC(QStringLiteral("users/Public/Мои программы/чертёж тиристора"));
        QVERIFY(QDir().mkpath(folder));
        QProcess unpack;
        unpack.setWorkingDirectory(folder);
        unpack.start(QStringLiteral("cmake"), {QStringLiteral("-E"), QStringLiteral("tar"), QStringLiteral("xf"), zip});
        QVERIFY(unpack.waitForFinished(SessionWaitLimit) && unpack.exitCode() == 0);
        const QStringList top = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        QCOMPARE(top.size(), 1);
        const QString program = folder + QLatin1Char('/') + top.first() + QLatin1Char('/') + ProgramFile;
        QVERIFY2(QFile::exists(program), qPrintable(program));
        QVERIFY2(QFile::exists(folder + QLatin1Char('/') + top.first() + QStringLiteral("/LICENSE.txt")),
                 "the zip carries no licence");
        session.SetEnvironment(QStringLiteral("THYRISTOR_WINE_START"), program);
    }
    QVERIFY2(session.Start(), qPrintable(session.Error()));
    QCOMPARE(session.FrameGeometry(), QRect(148, 157, 1026, 745));
    const QList<QPoint> menu = session.MenuBarItems();
    QCOMPARE(menu.size(), 4);
    QVERIFY(session.Click(menu[3]));
    // Opened from the Start menu, it runs on its own, and only its end shows;
    // started from its file, its exit code is the starter's.
    if (from == StartedFrom::StartMenu)
        QVERIFY(session.WaitForProgramEnd());
    else
        QCOMPARE(session.WaitForExit(), 0);
}

void TestWineInstaller::resourcesOfProgramAndInstaller()
{
    WinePrefix prefix;
    ProgramSession session;
    VERIFY_INSTALLED(prefix, session);
    const QString program = prefix.OnDriveC(InstallFolder + QLatin1Char('/') + ProgramFile);
    const QString installer = qEnvironmentVariable("THYRISTOR_WINDOWS_INSTALLER");

    // The application manifest (RT_MANIFEST, 24, as the process's own, 1).
    const QByteArray manifestText = Resource(program, QStringLiteral("24"), QStringLiteral("1"));
    QVERIFY2(!manifestText.isEmpty(), "the program has no application manifest");
    QXmlStreamReader manifest(manifestText);
    QStringList found;
    while (!manifest.atEnd()) {
        if (manifest.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QString name = manifest.name().toString();
        const QXmlStreamAttributes attributes = manifest.attributes();
        if (name == QLatin1String("supportedOS"))
            found << QStringLiteral("supportedOS ") + attributes.value(QLatin1String("Id")).toString();
        else if (name == QLatin1String("dpiAwareness"))
            found << QStringLiteral("dpiAwareness ") + manifest.readElementText();
        else if (name == QLatin1String("requestedExecutionLevel"))
            found << QStringLiteral("level ") + attributes.value(QLatin1String("level")).toString();
        else if (name == QLatin1String("assemblyIdentity")
                 && attributes.value(QLatin1String("name")) == QLatin1String("Microsoft.Windows.Common-Controls"))
            found << QStringLiteral("common controls ") + attributes.value(QLatin1String("version")).toString();
    }
    QVERIFY2(!manifest.hasError(), qPrintable(manifest.errorString()));
    found.sort();
    QCOMPARE(found,
             QStringList({QStringLiteral("common controls 6.0.0.0"), QStringLiteral("dpiAwareness PerMonitorV2"),
                          QStringLiteral("level asInvoker"),
                          QStringLiteral("supportedOS {8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}")}));

    // Both files carry version information (RT_VERSION, 16) naming the
    // program, and the installer shows the program's icon (RT_GROUP_ICON,
    // 14, and its images, RT_ICON, 3), not NSIS's own.
    const QByteArray productName = QStringLiteral("thyristor").toUtf8();
    for (const QString& file : {program, installer}) {
        const QByteArray version = Resource(file, QStringLiteral("16"));
        const QString text
            = QString::fromUtf16(reinterpret_cast<const char16_t*>(version.constData()), version.size() / 2);
        QVERIFY2(text.contains(QLatin1String("ProductName")) && text.contains(QLatin1String("thyristor"))
                     && text.contains(QLatin1String("1.0")),
                 qPrintable(file + QStringLiteral(" has no version information")));
    }
    const QByteArray programIcons = Resource(program, QStringLiteral("3"));
    QVERIFY(!programIcons.isEmpty());
    const QByteArray installerIcons = Resource(installer, QStringLiteral("3"));
    QVERIFY2(!installerIcons.isEmpty() && programIcons.contains(installerIcons.left(4096)),
             "the installer does not show the program's icon");
}

void TestWineInstaller::exitThenUninstall()
{
    WinePrefix prefix;
    ProgramSession session;
    QVERIFY2(prefix.Create(), qPrintable(prefix.Error()));
    QVERIFY(prefix.WaitForServer());
    const QSet<QString> before = prefix.DriveCFiles();
    VERIFY_INSTALLED(prefix, session);
    QVERIFY2(session.Start(), qPrintable(session.Error()));

    const QList<QPoint> menu = session.MenuBarItems();
    QCOMPARE(menu.size(), 4);
    QVERIFY(session.Click(menu[3]));
    QVERIFY(session.WaitForProgramEnd());

    // The system's list of programs names the installed folder, the room it
    // takes, and how to uninstall it.
    QVERIFY(prefix.WaitForServer());
    const QString registry = prefix.Registry();
    QCOMPARE(RegistryText(RegistryValue(registry, UninstallKey, QStringLiteral("InstallLocation"))),
             QStringLiteral(R"(C:\Program Files\thyristor)"));
    const QString size = RegistryValue(registry, UninstallKey, QStringLiteral("EstimatedSize"));
    QVERIFY2(size.startsWith(QLatin1String("dword:")) && size.mid(6).toUInt(nullptr, 16) > 1000,
             qPrintable(QStringLiteral("EstimatedSize is ") + size));
    // A command line: the uninstaller's path, quoted.
    const QString command = RegistryText(RegistryValue(registry, UninstallKey, QStringLiteral("UninstallString")));
    QVERIFY2(command.size() > 2 && command.startsWith(QLatin1Char('"')) && command.endsWith(QLatin1Char('"')),
             qPrintable(command));
    const QString uninstall = command.mid(1, command.size() - 2);

    // Uninstalled from there, as the system's list would. The uninstaller
    // copies itself away and returns at once; the files go a moment later.
    QVERIFY2(prefix.Run(uninstall, {QStringLiteral("/S")}), qPrintable(prefix.Error()));
    QVERIFY(QTest::qWaitFor([&] { return !QFile::exists(prefix.OnDriveC(InstallFolder)); }, SessionWaitLimit));
    QVERIFY(prefix.WaitForServer());
    QStringList left;
    for (const QString& file : prefix.DriveCFiles() - before) {
        // Wine's own scratch files and the uninstaller's copy of itself,
        // which Windows deletes at the next start.
        if (!file.contains(QLatin1String("/Temp/")) && !file.endsWith(QLatin1String("/Temp")))
            left.append(file);
    }
    left.sort();
    QVERIFY2(left.isEmpty(), qPrintable(QStringLiteral("left behind: ") + left.join(QStringLiteral(", "))));
    QStringList keys;
    for (const QString& line : prefix.Registry().split(QLatin1Char('\n'))) {
        if (line.contains(QLatin1String("thyristor"), Qt::CaseInsensitive))
            keys.append(line);
    }
    QVERIFY2(keys.isEmpty(),
             qPrintable(QStringLiteral("the registry still names it: ") + keys.join(QStringLiteral(" | "))));
}

THYRISTOR_END_TO_END_TEST_MAIN_ON(TestWineInstaller, UnderOpenbox)

#include "tst_wine_installer.moc"
