// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "SystemDialog.h"

// Where the program's dialogs are all Qt's, the system shows none.
std::optional<SystemDialog> SystemDialog::FindOpen(SystemDialogKind, const QList<Handle>&)
{
    return std::nullopt;
}

QString SystemDialog::Title() const
{
    return {};
}

QString SystemDialog::Text() const
{
    return {};
}

QString SystemDialog::ButtonText(DialogButton) const
{
    return {};
}

DialogIcon SystemDialog::Icon() const
{
    return DialogIcon::None;
}

QList<DialogButton> SystemDialog::Buttons() const
{
    return {};
}

SystemDialog::Handle SystemDialog::Owner() const
{
    return 0;
}

bool SystemDialog::OwnerDisabled() const
{
    return false;
}

QColor SystemDialog::Colour() const
{
    return {};
}

void SystemDialog::SetColour(QColor)
{
}

void SystemDialog::Press(DialogButton)
{
}
