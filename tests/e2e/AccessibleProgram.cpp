// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "AccessibleProgram.h"

#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QTest>

#include <algorithm>

// Runs the program on its own session bus with accessibility on, and reads and drives it by
// running a probe script once per request. Start needs the bus first, since both the probe and the
// program are given its address. Tree turns the script's output into controls, and the waits and
// Find are built on it, while presses and typing go straight to the script. Failed steps leave
// their text in error_.
bool AccessibleProgram::Start()
{
    if (!bus_.Start())
        return Fail(bus_.Error());
    if (!Probe({QStringLiteral("enable")}))
        return false;
    // The environment has to be complete before session_.Start(), which hands it to the new
    // process.
    session_.SetEnvironment(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus_.Address());
    // Not the accessibility bus of a session the test was started in.
    session_.Environment().remove(QStringLiteral("AT_SPI_BUS_ADDRESS"));
    if (!session_.Start())
        return Fail(session_.Error());
    // The program joins the accessibility bus in its own time.
    return WaitForTree([](const QList<AccessibleControl>& tree) { return tree.size() > 1; });
}

QList<AccessibleControl> AccessibleProgram::Tree()
{
    QString output;
    QList<AccessibleControl> tree;
    // A failed probe gives an empty list, so a wait simply tries again.
    if (!Probe({QStringLiteral("tree"), ProcessId()}, &output))
        return tree;
    // The script prints one JSON object per line. A line that does not parse becomes a control
    // with empty fields.
    for (const QString& line : output.split(u'\n', Qt::SkipEmptyParts)) {
        const QJsonObject node = QJsonDocument::fromJson(line.toUtf8()).object();
        tree.append({node[u"role"].toString(), node[u"name"].toString(), node[u"description"].toString(),
                     node[u"labelledBy"].toVariant().toStringList(), node[u"actions"].toVariant().toStringList()});
    }
    return tree;
}

bool AccessibleProgram::WaitForTree(const std::function<bool(const QList<AccessibleControl>&)>& check)
{
    const QDeadlineTimer deadline(SessionWaitLimit);
    // The limit is checked only between rounds, so a probe begun just before it can prolong the
    // wait by up to its own limit.
    while (!deadline.hasExpired()) {
        if (check(Tree()))
            return true;
        QTest::qWait(100);
    }
    return Fail(QStringLiteral("the accessible tree never came out as expected"));
}

std::optional<AccessibleControl> AccessibleProgram::Find(const QString& role, const QString& name)
{
    const QList<AccessibleControl> tree = Tree();
    // Takes the first match in tree order from a single reading; it does not wait for the control
    // to appear.
    const auto found = std::find_if(tree.begin(), tree.end(), [&](const AccessibleControl& control) {
        return control.Role == role && control.Name == name;
    });
    return found != tree.end() ? std::optional(*found) : std::nullopt;
}

bool AccessibleProgram::WaitForDescription(const QString& image, const QString& expected)
{
    QString last;
    if (WaitForTree([&](const QList<AccessibleControl>& tree) {
            return std::any_of(tree.begin(), tree.end(), [&](const AccessibleControl& control) {
                if (control.Role != QLatin1String("image") || control.Name != image)
                    return false;
                // Kept for the failure message, where it stays empty if no image of that name was
                // seen.
                last = control.Description;
                return control.Description == expected;
            });
        }))
        return true;
    return Fail(QStringLiteral("the description stayed \"%1\", not \"%2\"").arg(last, expected));
}

bool AccessibleProgram::PressButton(const QString& caption)
{
    return Probe({QStringLiteral("act"), ProcessId(), QStringLiteral("push button"), caption, QStringLiteral("Press")});
}

bool AccessibleProgram::Type(const QString& box, const QString& text)
{
    return Probe({QStringLiteral("type"), ProcessId(), box, text});
}

void AccessibleProgram::PrepareProbe(QProcess& probe, const QStringList& arguments) const
{
    // The probe starts from the test's environment, not the session's, so changes made through
    // Session() do not reach it.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus_.Address());
    environment.remove(QStringLiteral("AT_SPI_BUS_ADDRESS"));
    // Names and texts are Russian whatever the test's locale.
    environment.insert(QStringLiteral("PYTHONUTF8"), QStringLiteral("1"));
    probe.setProcessEnvironment(environment);
    // Debian's python3, which has the AT-SPI bindings.
    probe.setProgram(qEnvironmentVariable("THYRISTOR_PYTHON"));
    probe.setArguments(QStringList{qEnvironmentVariable("THYRISTOR_ATSPI_PROBE")} + arguments);
}

bool AccessibleProgram::Probe(const QStringList& arguments, QString* output)
{
    QProcess probe;
    PrepareProbe(probe, arguments);
    probe.start();
    // A probe still running at the limit counts as failed, and is killed when the QProcess is
    // destroyed.
    if (!probe.waitForFinished(SessionWaitLimit) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
        return Fail(
            QStringLiteral("probe %1 failed: %2 %3")
                .arg(arguments.join(u' '), probe.errorString(), QString::fromUtf8(probe.readAllStandardError())));
    if (output != nullptr)
        *output = QString::fromUtf8(probe.readAllStandardOutput());
    return true;
}

bool AccessibleProgram::Fail(const QString& error)
{
    // Meaningful only after a failure: an early round of a wait may leave text here although the
    // wait then succeeds.
    error_ = error;
    return false;
}
