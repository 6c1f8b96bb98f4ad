// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "TColor.h"

#include <QObject>
#include <QPointer>

#include <array>

class QColorDialog;
class QWidget;

// The standard colour dialog of the platform, remembering its own colour
// between runs. One file per system: Windows' own colour dialog there, Qt's
// elsewhere.
class TColorDialog final : public QObject {
    Q_OBJECT
public:
    explicit TColorDialog(QWidget* owner);

    TColor Color = clBlack;

    // Opens the colour dialog modally to the owner's window, on Color;
    // timers and repaints go on while it is open. True on OK, and only then
    // is Color replaced with the choice.
    bool Execute();

private:
    QWidget* owner_;
    // Qt's dialog, kept for the whole run where the dialog is Qt's.
    QPointer<QColorDialog> dialog_;
    // The custom colours that Windows' dialog keeps for this dialog, for
    // the whole run, as COLORREF values.
    std::array<unsigned long, 16> customColours_{};
};
