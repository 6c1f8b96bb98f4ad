// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessibleWidget>

class QComboBox;

// What a screen reader is told of a drop-down box. Its name is the box's
// accessible name or, where it has none, the text of the label whose buddy
// it is; its value is the text it shows. Qt's own interface names a box by
// its text on some systems, so the reader would announce the value twice
// and never say which box it is in.
//
// Its children are the list of items and, when the box is editable, its
// line edit, as with Qt's own interface. Showing the menu or pressing opens
// the list, or closes it when it is open.
class AccessibleComboBox final : public QAccessibleWidget {
public:
    explicit AccessibleComboBox(QComboBox* box);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QString text(QAccessible::Text kind) const override;
    QAccessible::State state() const override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    QComboBox* Box() const;
};
