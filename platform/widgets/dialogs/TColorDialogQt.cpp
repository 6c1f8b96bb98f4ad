// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "TColorDialog.h"

#include "SystemPalette.h"

#include <QColorDialog>
#include <QPointer>

TColorDialog::TColorDialog(QWidget* owner)
    : QObject(owner)
    , owner_(owner)
{
}

bool TColorDialog::Execute()
{
    // One dialog for the whole run, shown again each time: Qt keeps a little
    // memory for good for every colour dialog that is shown and destroyed.
    // It belongs to the owner, so nothing dangles if the owner goes first.
    if (dialog_.isNull()) {
        dialog_ = new QColorDialog(owner_);
        // Our own dialog, not the desktop's, so that it looks and reads the
        // same everywhere and its texts come from the loaded translation.
        dialog_->setOption(QColorDialog::DontUseNativeDialog);
    }
    dialog_->setCurrentColor(QColor::fromRgb(ColorToRGB(Color, CurrentSystemColours())));

    const QPointer<TColorDialog> self(this);
    const int result = dialog_->exec();
    if (self.isNull() || dialog_.isNull() || result != QDialog::Accepted)
        return false;
    const QColor chosen = dialog_->selectedColor();
    if (!chosen.isValid())
        return false;
    Color = RGBToColor(chosen.rgb());
    return true;
}
