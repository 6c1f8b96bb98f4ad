// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "TColorDialog.h"

#include <QColorDialog>
#include <QPointer>

TColorDialog::TColorDialog(QWidget* owner)
    : QObject(owner)
    , owner_(owner)
{
}

bool TColorDialog::Execute()
{
    // The dialog belongs to the owner and deletes itself when its loop
    // ends, so nothing dangles if the owner goes away while it is open.
    auto* dialog = new QColorDialog(QColor::fromRgb(ColorToRGB(Color)), owner_);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Our own dialog, not the desktop's, so that it looks and reads the same
    // everywhere and its texts come from the loaded translation.
    dialog->setOption(QColorDialog::DontUseNativeDialog);

    QColor chosen;
    connect(dialog, &QColorDialog::colorSelected, dialog,
            [&chosen](const QColor& colour) { chosen = colour; });
    const QPointer<TColorDialog> self(this);
    if (dialog->exec() != QDialog::Accepted || self.isNull() || !chosen.isValid())
        return false;
    Color = RGBToColor(chosen.rgb());
    return true;
}
