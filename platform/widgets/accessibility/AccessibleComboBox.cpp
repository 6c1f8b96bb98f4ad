// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "AccessibleComboBox.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

namespace {

// The list comes first, so that its index stays the same whether the box is
// editable or not.
constexpr int ListChild = 0;
constexpr int EditChild = 1;

} // namespace

AccessibleComboBox::AccessibleComboBox(QComboBox* box)
    : QAccessibleWidget(box, QAccessible::ComboBox)
{
}

QComboBox* AccessibleComboBox::Box() const
{
    return static_cast<QComboBox*>(widget());
}

int AccessibleComboBox::childCount() const
{
    return Box()->lineEdit() != nullptr ? 2 : 1;
}

QAccessibleInterface* AccessibleComboBox::child(int index) const
{
    switch (index) {
    case ListChild: return QAccessible::queryAccessibleInterface(Box()->view());
    case EditChild:
        return Box()->lineEdit() != nullptr ? QAccessible::queryAccessibleInterface(Box()->lineEdit()) : nullptr;
    default: return nullptr;
    }
}

int AccessibleComboBox::indexOfChild(const QAccessibleInterface* child) const
{
    if (child == nullptr)
        return -1;
    if (child->object() == Box()->view())
        return ListChild;
    if (Box()->lineEdit() != nullptr && child->object() == Box()->lineEdit())
        return EditChild;
    return -1;
}

QAccessibleInterface* AccessibleComboBox::childAt(int x, int y) const
{
    const QLineEdit* edit = Box()->lineEdit();
    if (edit == nullptr || !edit->isVisible())
        return nullptr;
    const QRect onScreen(edit->mapToGlobal(QPoint(0, 0)), edit->size());
    return onScreen.contains(x, y) ? child(EditChild) : nullptr;
}

QString AccessibleComboBox::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Value)
        return Box()->currentText();
    // The widget's own: the accessible name, else its label's text; the
    // accessible description, else the tooltip.
    return QAccessibleWidget::text(kind);
}

QAccessible::State AccessibleComboBox::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = Box()->isEditable();
    state.expandable = true;
    state.expanded = Box()->view()->isVisible();
    state.collapsed = !state.expanded;
    return state;
}

QStringList AccessibleComboBox::actionNames() const
{
    return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
}

void AccessibleComboBox::doAction(const QString& actionName)
{
    if (actionName != showMenuAction() && actionName != pressAction()) {
        QAccessibleWidget::doAction(actionName);
        return;
    }
    if (Box()->view()->isVisible())
        Box()->hidePopup();
    else
        Box()->showPopup();
}
