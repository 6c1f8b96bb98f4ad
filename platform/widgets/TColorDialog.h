// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "TColor.h"

#include <QObject>
#include <QPointer>

class QColorDialog;
class QWidget;

// The standard colour dialog, remembering its own colour between runs.
class TColorDialog final : public QObject {
    Q_OBJECT
public:
    explicit TColorDialog(QWidget* owner);

    TColor Color = clBlack;

    // Opens Qt's own colour dialog modally on Color; timers and repaints go
    // on while it is open. True on OK, and only then is Color replaced with
    // the choice.
    bool Execute();

private:
    QWidget* owner_;
    QPointer<QColorDialog> dialog_;
};
