// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "TComboBoxEx.h"

#include "QtWorkarounds.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QPalette>
#include <QStyledItemDelegate>

namespace {

class FixedHeightDelegate final : public QStyledItemDelegate {
public:
    FixedHeightDelegate(const TComboBoxEx& box, QObject* parent)
        : QStyledItemDelegate(parent)
        , box_(box)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), box_.ItemHeight()};
    }

private:
    const TComboBoxEx& box_;
};

} // namespace

TComboBoxEx::TComboBoxEx(QWidget* parent)
    : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setItemDelegate(new FixedHeightDelegate(*this, this));
    QLineEdit* edit = lineEdit();
    textLength_ = edit->text().size();
    // Edited comes before changed, so the length of the text before the
    // edit is still at hand when the edit is charged.
    if (QtWorkarounds::Applies(QtFault::UnboundedUndoHistory))
        connect(edit, &QLineEdit::textEdited, this, &TComboBoxEx::ChargeEdit);
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { textLength_ = text.size(); });
}

void TComboBoxEx::setItemHeight(int height)
{
    itemHeight_ = height;
    view()->doItemsLayout();
}

void TComboBoxEx::ChargeEdit(const QString& text)
{
    // Two more for the separator and selection steps around an edit.
    undoCharge_ += textLength_ + text.size() + 2;
    if (undoCharge_ <= UndoBudget || restartPending_)
        return;
    // Not inside the line edit's own change notification: it goes on with
    // its state after the signal returns.
    restartPending_ = true;
    QMetaObject::invokeMethod(this, &TComboBoxEx::RestartUndoHistory, Qt::QueuedConnection);
}

void TComboBoxEx::RestartUndoHistory()
{
    restartPending_ = false;
    undoCharge_ = 0;
    QLineEdit* edit = lineEdit();
    const int cursor = edit->cursorPosition();
    const int selectionStart = edit->selectionStart();
    const int selectionLength = edit->selectionLength();
    // Setting the text drops the history; the text itself stays the same.
    edit->setText(edit->text());
    if (selectionLength > 0 && cursor == selectionStart)
        edit->setSelection(selectionStart + selectionLength, -selectionLength);
    else if (selectionLength > 0)
        edit->setSelection(selectionStart, selectionLength);
    else
        edit->setCursorPosition(cursor);
    // The completer keeps what matched every prefix typed; given its model
    // again, it starts afresh as well.
    if (QCompleter* completer = edit->completer())
        completer->setModel(completer->model());
}

void TComboBoxEx::ShowFailure(const std::optional<QString>& message)
{
    // Called on every tick: the box is touched only when the mark changes.
    if (message == failure_)
        return;
    const bool wasMarked = failure_.has_value();
    failure_ = message;
    setToolTip(message.value_or(QString()));
    if (wasMarked == message.has_value())
        return;
    QLineEdit* edit = lineEdit();
    if (message) {
        QPalette marked = edit->palette();
        marked.setColor(QPalette::Text, Qt::red);
        edit->setPalette(marked);
    } else {
        edit->setPalette(QPalette());
    }
}
