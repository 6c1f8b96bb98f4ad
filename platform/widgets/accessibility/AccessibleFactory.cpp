// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "AccessibleFactory.h"

#include "AccessibleComboBox.h"
#include "AccessibleImage.h"
#include "TComboBoxEx.h"
#include "TImage.h"

#include <QAccessible>

AccessibleFactory::AccessibleFactory()
{
    QAccessible::installFactory(&AccessibleFactory::Make);
}

AccessibleFactory::~AccessibleFactory()
{
    QAccessible::removeFactory(&AccessibleFactory::Make);
}

QAccessibleInterface* AccessibleFactory::Make(const QString& key, QObject* object)
{
    // Qt asks once for each class of the object, most derived first; the
    // object's own class name answers for it.
    if (key == QLatin1String(TComboBoxEx::staticMetaObject.className())) {
        if (auto* box = qobject_cast<TComboBoxEx*>(object))
            return new AccessibleComboBox(box);
    }
    if (key == QLatin1String(TImage::staticMetaObject.className())) {
        if (auto* image = qobject_cast<TImage*>(object))
            return new AccessibleImage(image);
    }
    return nullptr;
}
