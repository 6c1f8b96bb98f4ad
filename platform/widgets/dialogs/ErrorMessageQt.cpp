// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "ErrorMessage.h"

#include <QMessageBox>

namespace {

void ShowIn(QMessageBox& box, const QString& text)
{
    // The message quotes what was typed; "<b>x</b>" must not show as a bold x.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.exec();
}

} // namespace

void ErrorMessage::Show(QWidget* owner, const QString& caption, const QString& text)
{
    // One box, kept by the owner, for every message of the run: each new box
    // makes new icons, and Qt's pixmap cache files their pixmaps under names
    // with the icons' serial numbers, names that it keeps for good even after
    // it has dropped the pixmaps. A message that comes while the box is open,
    // or before there is an owner, gets a box of its own.
    if (owner == nullptr || (box_ != nullptr && box_->isVisible())) {
        QMessageBox box(QMessageBox::Critical, caption, QString(), QMessageBox::Ok, owner);
        ShowIn(box, text);
        return;
    }
    if (box_ == nullptr)
        box_ = new QMessageBox(QMessageBox::Critical, caption, QString(), QMessageBox::Ok, owner);
    box_->setWindowTitle(caption);
    ShowIn(*box_, text);
}
