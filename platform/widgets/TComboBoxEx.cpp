// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "TComboBoxEx.h"

#include <QAbstractItemView>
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
        return { QStyledItemDelegate::sizeHint(option, index).width(), box_.ItemHeight() };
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
}

void TComboBoxEx::setItemHeight(int height)
{
    itemHeight_ = height;
    view()->doItemsLayout();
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
