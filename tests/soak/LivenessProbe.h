// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "DrawingModel.h"
#include "MainWindowDriver.h"
#include "ProgramUnderTest.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>
#include <optional>

// Whether the window still answers: with scale and width at 1, it drags the
// newest symbol into a corner that random input keeps free, adds a symbol
// and drags that one beside it, and expects both there, with the numbers
// that the commands sent so far give them; then it deletes from the menu,
// drags the newest away and expects the corner empty again.
class LivenessProbe final {
public:
    // A failed probe leaves the picture it saw in failurePicture.
    LivenessProbe(ProgramUnderTest& program, MainWindowDriver& window, const QString& failurePicture);

    // Whether a symbol anchored here at scale 1 would reach into the corner.
    static bool ReachesZone(QPoint anchor);
    // Where random drags end when they would reach into it.
    static QPoint Parking();

    // Expects both box texts to be "1" already. Nothing, or what failed.
    std::optional<QString> Run(DrawingModel& model);

private:
    bool WaitForPicture(const std::function<bool(const QImage&)>& check);
    bool ZoneEmpty(const QImage& picture, QRgb background) const;
    bool SymbolAt(const QImage& picture, QPoint anchor, QRgb colour) const;
    std::optional<QString> MakeColoursDistinct(DrawingModel& model);
    static QRgb TextColour();

    ProgramUnderTest& program_;
    MainWindowDriver& window_;
    QString failurePicture_;
};
