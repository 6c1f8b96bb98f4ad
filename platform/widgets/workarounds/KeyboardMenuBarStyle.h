// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include <QProxyStyle>

// The application's style, except that a menu bar driven from the keyboard
// (after Alt, with no menu open) shows its selected item as it does while
// that item's menu is open. Some styles mark the item only then, which
// leaves the user with no sign of where the arrow keys are.
class KeyboardMenuBarStyle final : public QProxyStyle {
    Q_OBJECT
public:
    KeyboardMenuBarStyle() = default;

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
};
