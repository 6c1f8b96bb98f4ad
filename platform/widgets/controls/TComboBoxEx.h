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
// The line edit's undo history is bounded on the Qt releases where Qt keeps
// a step for every character an edit removes or inserts and never trims it
// (QtFault::UnboundedUndoHistory), so that a box typed into all day does not
// grow without end. Each edit is charged the length of
// the text before it plus the length after it (no edit can make more steps
// than that), and once the charges since the history last started pass
// UndoBudget, the history starts again from the text as it stands, with the
// cursor and selection kept. The completer's store of matches, one for each
// prefix typed, starts again with it.
//
// A box whose text has failed is marked: its text shows in red, and the
// failure's message is its tooltip. Nothing else about it changes.
class TComboBoxEx final : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(int ItemHeight READ ItemHeight WRITE setItemHeight)
public:
    static constexpr qsizetype UndoBudget = 2048;

    explicit TComboBoxEx(QWidget* parent = nullptr);

    int ItemHeight() const { return itemHeight_; }
    // Named for the layout compiler, which sets a property through "set" + name.
    void setItemHeight(int height);

    // Marks the box with the message, or takes the mark away.
    void ShowFailure(const std::optional<QString>& message);

private:
    void ChargeEdit(const QString& text);
    void RestartUndoHistory();

    int itemHeight_ = 16;
    qsizetype textLength_ = 0;
    qsizetype undoCharge_ = 0;
    bool restartPending_ = false;
    std::optional<QString> failure_;
};
