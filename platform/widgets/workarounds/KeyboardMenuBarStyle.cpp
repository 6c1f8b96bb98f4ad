// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "KeyboardMenuBarStyle.h"

#include <QStyleOptionMenuItem>
#include <QWidget>

void KeyboardMenuBarStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                       const QWidget* widget) const
{
    // The menu bar takes the focus only in its keyboard mode.
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element == CE_MenuBarItem && item != nullptr && widget != nullptr && widget->hasFocus()
        && item->state.testFlag(State_Selected)) {
        QStyleOptionMenuItem selected = *item;
        selected.state |= State_Sunken;
        QProxyStyle::drawControl(element, &selected, painter, widget);
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}
