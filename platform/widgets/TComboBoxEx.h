// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include <QComboBox>
#include <QString>

#include <optional>

// An editable drop-down box: the user may type any text or pick an item.
// Typed text never becomes an item, and every item of the list is
// ItemHeight pixels high.
//
// A box whose text has failed is marked: its text shows in red, and the
// failure's message is its tooltip. Nothing else about it changes.
class TComboBoxEx final : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(int ItemHeight READ ItemHeight WRITE setItemHeight)
public:
    explicit TComboBoxEx(QWidget* parent = nullptr);

    int ItemHeight() const { return itemHeight_; }
    // Named for the layout compiler, which sets a property through "set" + name.
    void setItemHeight(int height);

    // Marks the box with the message, or takes the mark away.
    void ShowFailure(const std::optional<QString>& message);

private:
    int itemHeight_ = 16;
    std::optional<QString> failure_;
};
