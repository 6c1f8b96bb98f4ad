// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include <QRegularExpression>
#include <QTest>

// The layout files bind signals to slots by their names, which Qt checks
// only when a window is made, and a binding that fails is only a warning.
// From a test's init() or initTestCase(), such a warning fails the test.
inline void FailOnFailedConnections()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^(QObject::connect|QMetaObject::connectSlotsByName)")));
}
