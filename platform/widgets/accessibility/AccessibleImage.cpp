// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "AccessibleImage.h"

#include "TImage.h"

AccessibleImage::AccessibleImage(TImage* image)
    : QAccessibleWidget(image, QAccessible::Graphic)
{
}

QString AccessibleImage::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Description)
        return static_cast<const TImage*>(widget())->Description();
    return QAccessibleWidget::text(kind);
}
