// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include <QComboBox>

// An editable drop-down box: the user may type any text or pick an item.
// Typed text never becomes an item, and every item of the list is
// ItemHeight pixels high.
class TComboBoxEx final : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(int ItemHeight READ ItemHeight WRITE setItemHeight)
public:
    explicit TComboBoxEx(QWidget* parent = nullptr);

    int ItemHeight() const { return itemHeight_; }
    // Named for the layout compiler, which sets a property through "set" + name.
    void setItemHeight(int height);

private:
    int itemHeight_ = 16;
};
