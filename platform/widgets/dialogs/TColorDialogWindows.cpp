// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "TColorDialog.h"

#include "SystemPalette.h"

#include <QPointer>
#include <QWidget>

// commdlg.h builds on what windows.h declares.
#include <windows.h>

#include <commdlg.h>

#include <type_traits>

static_assert(std::is_same_v<COLORREF, unsigned long>, "the custom colours are kept as COLORREF values");

TColorDialog::TColorDialog(QWidget* owner)
    : QObject(owner)
    , owner_(owner)
{
    // A custom colour not yet defined shows as a white swatch, as Windows'
    // own programs offer them, not as black, which reads as a colour chosen.
    customColours_.fill(RGB(255, 255, 255));
}

bool TColorDialog::Execute()
{
    // Windows' standard colour dialog with its default options, on the
    // colour given. Modal to the owner's window, which Windows disables while
    // it is open; its message loop dispatches the messages of Qt's timers and
    // posted events, so the redraw goes on behind it.
    const QRgb start = ColorToRGB(Color, CurrentSystemColours());
    CHOOSECOLORW choice{};
    choice.lStructSize = sizeof(choice);
    choice.hwndOwner = owner_ != nullptr ? reinterpret_cast<HWND>(owner_->window()->winId()) : nullptr;
    choice.rgbResult = RGB(qRed(start), qGreen(start), qBlue(start));
    choice.lpCustColors = customColours_.data();
    choice.Flags = CC_RGBINIT;
    const QPointer<TColorDialog> self(this);
    if (!ChooseColorW(&choice) || self.isNull())
        return false;
    Color = RGBToColor(qRgb(GetRValue(choice.rgbResult), GetGValue(choice.rgbResult), GetBValue(choice.rgbResult)));
    return true;
}
