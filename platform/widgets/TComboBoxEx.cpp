// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "TComboBoxEx.h"

#include <QAbstractItemView>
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
