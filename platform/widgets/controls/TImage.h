// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "TBitmap.h"
#include "TCanvas.h"
#include "TShiftState.h"

#include <QElapsedTimer>
#include <QRegion>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

class QMouseEvent;

// A picture area. Its surface is made on first use at the area's size at
// that moment, white, and kept for the whole run; it is shown unscaled at
// the top-left, and the rest of the area shows the window's background.
// The surface is drawn at the screen's device pixel ratio of that moment,
// whole or fractional, at the screen's own pixels (see DeviceScale), and
// copied to the screen unscaled; where the ratio later differs, after a
// move to another screen, it is shown smoothly scaled to its logical size.
//
// Mouse moves are reported with the keys and buttons held. After a left
// press in the area, moves keep coming while that button is held, even
// outside; the other buttons do not hold the mouse.
class TImage final : public QWidget {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent = nullptr);
    ~TImage() override;

    // The picture area's canvas. On first use it makes the surface, of the
    // area's size at that moment; it is the same canvas from then on.
    TCanvas& Canvas();
    // Null until the first use of Canvas().
    const QImage* Picture() const;

    // The surface was drawn on within those of its device pixels: the
    // screen catches up there at the next frame of the display, however
    // often the surface changes in between.
    void Changed(const QRegion& devicePixels);

    // Ends a hold started by a left press: from now on only moves over the
    // area are reported, as if the mouse had never been captured. Called
    // when the application releases the capture.
    void ReleaseHold();
    bool Holding() const { return holding_; }

    // What screen readers are told the picture shows: the source's text,
    // or the accessible description while there is no source. The source
    // is asked only when a reader reads the description, so a picture that
    // changes at every tick of a drag costs nothing while no one reads it;
    // DescriptionChanged tells the readers that it changed. The source must
    // not outlive what it reads: whoever sets it clears it first.
    using DescriptionSource = std::function<QString()>;
    void SetDescriptionSource(DescriptionSource source);
    QString Description() const;
    void DescriptionChanged();

signals:
    void MouseMove(TShiftState shift, int x, int y);
    // The area was shown or resized before it has a surface: the surface
    // that the next Canvas() makes takes the size the area has then.
    void SurfacePending();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    TShiftState ShiftStateOf(const QMouseEvent& event) const;

    void EndOrphanedDrag();
    // Where the area shows those device pixels of the surface.
    QRegion ShownAt(const QRegion& devicePixels) const;
    void UpdatePending();

    std::unique_ptr<TBitmap> bitmap_;
    DescriptionSource descriptionSource_;
    QElapsedTimer sinceRepaint_;
    QTimer repaintTimer_;
    // What the next repaint must show, in the area's coordinates.
    QRegion pendingUpdate_;
    bool holding_ = false;
    // The hold was released while the left button was down. Qt then drops
    // the moves that follow until the button comes up, as no widget owns
    // the press any more; the area takes them from its window itself.
    bool orphanedDrag_ = false;
    // Buttons whose press was the second click of a double-click; moves
    // report ssDouble until they are released.
    Qt::MouseButtons doubleClickButtons_;
};
