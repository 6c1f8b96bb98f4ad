// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QAccessibleInterface;
class QObject;

// While it lives, screen readers are told of our own controls through our
// own interfaces: a TComboBoxEx through AccessibleComboBox, and a TImage
// through AccessibleImage.
// Qt owns every interface made, and deletes it with its control; those
// made while the factory lived outlive it.
class AccessibleFactory final {
public:
    AccessibleFactory();
    ~AccessibleFactory();
    AccessibleFactory(const AccessibleFactory&) = delete;
    AccessibleFactory& operator=(const AccessibleFactory&) = delete;

private:
    static QAccessibleInterface* Make(const QString& key, QObject* object);
};
