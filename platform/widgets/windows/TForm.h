// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "WindowFrame.h"

#include <QMainWindow>
#include <QSize>

// A window whose layout file gives its outer size, frame included, and its
// screen position as the "Left" and "Top" properties. The layout is scaled
// when the running window font is not the one it was made for.
//
// Where the window system lets the program place its window (X11), a window
// that would not lie wholly in the screen's available area is moved just
// enough to do so, and made smaller only where the area is smaller than it.
// Where the compositor places it (Wayland), it is only made smaller where
// the output is smaller than it.
class TForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm(QWidget* parent = nullptr);

    void Close();

    // Scales the outer size and every control by numerator / denominator.
    void ScaleBy(int numerator, int denominator);

    QSize OuterSize() const { return outerSize_; }

    // The window has its frame, so its client area has the size it keeps.
    bool IsFramed() const { return framed_; }

signals:
    // Once per run, when the window first has its frame.
    void Framed();

protected:
    // To be called once the layout file has been loaded into the window.
    void LayoutLoaded();

    void setVisible(bool visible) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Before the window is mapped: its place, and its frame where the
    // window system can tell it in advance.
    void PrepareFrame();
    // Otherwise the frame is known only once the window system has framed
    // the window; until then the client area takes the whole outer size.
    void FitOuterSize();
    void MarkFramed();

    QSize outerSize_;
    bool outerSizePending_ = true;
    bool prepared_ = false;
    FrameSource frameSource_ = FrameSource::Unknown;
    bool framed_ = false;
};
