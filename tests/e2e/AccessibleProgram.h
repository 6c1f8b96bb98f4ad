// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "ProgramSession.h"
#include "SessionBus.h"

#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// One node of the program's accessible tree, as a screen reader reads it.
struct AccessibleControl {
    QString Role; // AT-SPI's role name: "push button", "combo box", "image", ...
    QString Name;
    QString Description;
    QStringList LabelledBy;
    QStringList Actions;
};

// The real program with accessibility turned on, on a session bus of the
// test's own, read and driven through AT-SPI by tests/e2e/atspi_probe.py,
// which finds it by its process id.
class AccessibleProgram final {
public:
    // Starts the bus, turns accessibility on there as a desktop does, starts
    // the program and waits until it is on the accessibility bus.
    bool Start();

    ProgramSession& Session() { return session_; }
    QString Error() const { return error_; }
    QString ProcessId() const { return QString::number(session_.ProcessId()); }

    // The whole tree, depth first; empty while the program is not on the bus.
    QList<AccessibleControl> Tree();
    bool WaitForTree(const std::function<bool(const QList<AccessibleControl>&)>& check);
    std::optional<AccessibleControl> Find(const QString& role, const QString& name);
    // Until the image of that name has that description.
    bool WaitForDescription(const QString& image, const QString& expected);

    bool PressButton(const QString& caption);
    // Sets the text of the box with that name, as a reader's user may.
    bool Type(const QString& box, const QString& text);

    // Sets up a run of the probe script with those arguments, for a run
    // that the caller watches itself.
    void PrepareProbe(QProcess& probe, const QStringList& arguments) const;

private:
    bool Probe(const QStringList& arguments, QString* output = nullptr);
    bool Fail(const QString& error);

    // The bus outlives the program that uses it.
    SessionBus bus_;
    ProgramSession session_;
    QString error_;
};
