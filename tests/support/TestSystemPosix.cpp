// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "TestSystem.h"

#include <QByteArray>
#include <QFile>

long TestSystem::ResidentMemoryKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // Files under /proc report a size of zero, so a loop on atEnd() would stop early.
    for (const QByteArray& line : status.readAll().split('\n')) {
        // The tag is eight characters long: "RssAnon:  1234 kB" leaves "1234 kB", then 1234.
        if (line.startsWith("RssAnon:"))
            return line.mid(8).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

QString TestSystem::ReportedFamily(const QString&)
{
    return QStringLiteral("DejaVu Sans");
}
