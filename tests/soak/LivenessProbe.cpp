// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "LivenessProbe.h"

#include "Designation.h"

#include <QColor>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QPalette>
#include <QThread>

using namespace Qt::StringLiterals;

namespace {

// In picture coordinates, clear of the fixed places that Initialise, Add
// and Delete put symbols at.
constexpr QRect Zone(0, 500, 300, 193);
// At scale 1 the two symbols take rows 530 to 600 and 610 to 680, so they fit into the zone
// without touching each other.
constexpr QPoint FirstAnchor(40, 560);
constexpr QPoint SecondAnchor(40, 640);
// A symbol here spans x 420 to 580 and y 70 to 140, well outside the zone.
constexpr QPoint ParkingAnchor(400, 100);
// Holds for each wait by itself, not for the whole probe.
constexpr int WaitLimitMilliseconds = 20000;

} // namespace

LivenessProbe::LivenessProbe(ProgramUnderTest& program, MainWindowDriver& window, const QString& failurePicture)
    : program_(program)
    , window_(window)
    , failurePicture_(failurePicture)
{
}

bool LivenessProbe::ReachesZone(QPoint anchor)
{
    // A symbol spans x + 20 to x + 180 and y - 30 to y + 40 at scale 1.
    constexpr int Margin = 5;
    // Two rectangles overlap when each starts before the other ends, on both axes. The zone's last
    // column is 299, so with the margin an anchor at x 284 still reaches it from the right and one
    // at 285 does not.
    return anchor.x() + 20 <= Zone.right() + Margin && anchor.x() + 180 >= Zone.left() - Margin
        && anchor.y() - 30 <= Zone.bottom() + Margin && anchor.y() + 40 >= Zone.top() - Margin;
}

QPoint LivenessProbe::Parking()
{
    return ParkingAnchor;
}

bool LivenessProbe::WaitForPicture(const std::function<bool(const QImage&)>& check)
{
    const QDeadlineTimer deadline(WaitLimitMilliseconds);
    QImage picture = program_.GrabPicture();
    // The program draws in its own time, so pictures are taken until one passes. A program that
    // has died ends the wait early, and the picture saved is the last one that failed the check.
    while (!check(picture)) {
        if (deadline.hasExpired() || !program_.Alive()) {
            picture.save(failurePicture_, "PNG");
            return false;
        }
        QThread::msleep(30);
        picture = program_.GrabPicture();
    }
    return true;
}

bool LivenessProbe::ZoneEmpty(const QImage& picture, QRgb background) const
{
    // QRect's right and bottom are the last pixels inside, hence the inclusive loops. The picture
    // must be at least 300 by 693 pixels.
    for (int y = Zone.top(); y <= Zone.bottom(); ++y) {
        for (int x = Zone.left(); x <= Zone.right(); ++x) {
            if (picture.pixel(x, y) != background)
                return false;
        }
    }
    return true;
}

bool LivenessProbe::SymbolAt(const QImage& picture, QPoint anchor, QRgb colour) const
{
    // The lead, the triangle's back edge and the bar, which nothing drawn
    // after the symbol's own lines covers.
    for (int x = 20; x < 180; ++x) {
        // The lead lies one row above the anchor: for (40, 560) it is row 559, columns 60 to 219.
        if (picture.pixel(anchor + QPoint(x, -1)) != colour)
            return false;
    }
    for (int y = -29; y <= 29; ++y) {
        // Column 60 is the triangle's back edge and column 105 the bar, each checked over 59 rows.
        if (picture.pixel(anchor + QPoint(60, y)) != colour || picture.pixel(anchor + QPoint(105, y)) != colour)
            return false;
    }
    return true;
}

std::optional<QString> LivenessProbe::MakeColoursDistinct(DrawingModel& model)
{
    // The designations are written in the palette's text colour; lines,
    // text and background must all differ to be told apart.
    const QRgb text = TextColour();
    // The background is settled first, because the line colour is then chosen against it. With
    // black text, background and lines, the background turns white and the lines red.
    if (model.BackColour == text) {
        const QColor white(Qt::white);
        if (!window_.Click(PanelButton::BackgroundColour) || !window_.AnswerColourDialog(white.name()))
            return window_.Error();
        // The dialog remembers the confirmed colour as well, so both fields change, and only once
        // the window has taken the answer.
        model.BackDialogColour = model.BackColour = white.rgb();
    }
    if (model.ObjectColour == text || model.ObjectColour == model.BackColour) {
        const QColor lines = model.BackColour == qRgb(255, 0, 0) ? QColor(Qt::blue) : QColor(Qt::red);
        if (!window_.Click(PanelButton::ObjectColour) || !window_.AnswerColourDialog(lines.name()))
            return window_.Error();
        model.ObjectDialogColour = model.ObjectColour = lines.rgb();
    }
    return std::nullopt;
}

QRgb LivenessProbe::TextColour()
{
    // Read from this process's own palette, so the comparison relies on the program using the same
    // text colour.
    return QGuiApplication::palette().color(QPalette::WindowText).rgb();
}

std::optional<QString> LivenessProbe::Run(DrawingModel& model)
{
    if (std::optional<QString> failed = MakeColoursDistinct(model))
        return failed;
    // Room for one more symbol, and at least one there to drag.
    if (model.Count >= 1000) {
        // At 1000 symbols Add does nothing, and the second symbol would never appear.
        if (!window_.Choose(MenuCommand::Delete))
            return window_.Error();
        model.Delete(DeleteVariant::Menu);
    }
    if (model.Count <= 0) {
        // The count can be below zero: at -2 it takes three adds to reach 1.
        const int adds = static_cast<int>(1 - model.Count);
        if (!window_.Click(PanelButton::Add, adds))
            return window_.Error();
        for (int add = 0; add < adds; ++add)
            model.Add();
    }
    const QRgb lines = model.ObjectColour;
    const QRgb background = model.BackColour;
    // Whatever already stood in the corner could be mistaken for the probe's own symbols later.
    if (!WaitForPicture([&](const QImage& picture) { return ZoneEmpty(picture, background); }))
        return QStringLiteral("the probe's corner of the picture is not empty");

    // Taken before Add raises the count, so it stays the number of the first dragged symbol; the
    // added one is the next.
    const auto newest = static_cast<int>(model.Count);
    // The drag takes hold of the newest symbol, so the first must be in place before Add makes
    // another one the newest.
    if (!window_.DragNewestTo(FirstAnchor) || !window_.Click(PanelButton::Add))
        return window_.Error();
    model.Add();
    if (!window_.DragNewestTo(SecondAnchor))
        return window_.Error();
    const bool both = WaitForPicture([&](const QImage& picture) {
        return SymbolAt(picture, FirstAnchor, lines) && SymbolAt(picture, SecondAnchor, lines);
    });
    if (!both) {
        // A new picture tells which symbol is absent. It is later than the saved one and may
        // differ from it.
        const QImage picture = program_.GrabPicture();
        return QStringLiteral("the window did not answer: symbol dragged to (40, 560) %1, new symbol at (40, 640) %2")
            .arg(SymbolAt(picture, FirstAnchor, lines) ? u"shown"_s : u"missing"_s,
                 SymbolAt(picture, SecondAnchor, lines) ? u"shown"_s : u"missing"_s);
    }
    // The numbers tell whether every command sent so far has been taken
    // once, neither lost (to a modal box, say) nor repeated.
    const Designation first(newest);
    const Designation second(newest + 1);
    // The number's cell starts 50 right of the anchor and 30 above it, at (90, 530) for the first
    // symbol.
    const QPoint numberCell(50, -30);
    const bool numbered = WaitForPicture([&](const QImage& picture) {
        return first.ShownAt(picture, FirstAnchor + numberCell, TextColour(), background, lines)
            && second.ShownAt(picture, SecondAnchor + numberCell, TextColour(), background, lines);
    });
    if (!numbered)
        return QStringLiteral("the dragged and the new symbol are not numbered %1 and %2, as the commands sent"
                              " so far make them")
            .arg(newest)
            .arg(newest + 1);

    // The order matters: Delete removes the symbol added last, which makes the one at the first
    // anchor the newest again, and the drag then takes that one out of the corner.
    if (!window_.Choose(MenuCommand::Delete) || !window_.DragNewestTo(ParkingAnchor))
        return window_.Error();
    // Add and Delete cancel out: a count of 5 went to 6 and is 5 again, with its newest symbol now
    // parked.
    model.Delete(DeleteVariant::Menu);
    if (!WaitForPicture([&](const QImage& picture) { return ZoneEmpty(picture, background); }))
        return QStringLiteral("the probe's symbols stayed after a Delete and a drag");
    return std::nullopt;
}
