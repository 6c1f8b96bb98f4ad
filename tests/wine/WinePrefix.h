// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include <QProcessEnvironment>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

// A Wine prefix of its own for one test: a fresh Windows installation on
// which the installer runs. Made as a copy of the template prefix the test
// stage prepared (THYRISTOR_WINE_TEMPLATE), or from nothing with wineboot.
// Its Wine server and the prefix go with it.
class WinePrefix final {
public:
    WinePrefix();
    ~WinePrefix();
    WinePrefix(const WinePrefix&) = delete;
    WinePrefix& operator=(const WinePrefix&) = delete;

    bool Create();
    bool Created() const { return created_; }
    QString Error() const { return error_; }
    QString Path() const { return directory_.path(); }

    // What Wine programs of this prefix are started with.
    QProcessEnvironment Environment() const;

    // Runs a Windows program to its end; false unless it exits with 0.
    bool Run(const QString& program, const QStringList& arguments, int limitMilliseconds = 120000);
    // The same, for what the program writes to its standard output; none
    // unless it exits with 0.
    std::optional<QByteArray> Output(const QString& program, const QStringList& arguments,
                                     int limitMilliseconds = 120000);
    // Waits until every program of the prefix has ended and the registry
    // is written out.
    bool WaitForServer();

    // The Unix path of a file or folder on drive C:, such as
    // "Program Files/thyristor".
    QString OnDriveC(const QString& relative) const;
    // Every file and folder on drive C:, relative to it.
    QSet<QString> DriveCFiles() const;
    // The process of this prefix that runs the program file named, such as
    // "thyristor.exe"; 0 when none does.
    qint64 ProcessOf(const QString& programFile) const;
    // The registry as Wine stores it, both hives.
    QString Registry() const;

private:
    QTemporaryDir directory_;
    QString error_;
    bool created_ = false;
};
