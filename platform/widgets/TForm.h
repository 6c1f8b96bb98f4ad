// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include <QMainWindow>
#include <QSize>

// A window whose layout file gives its outer size, frame included, and its
// screen position as the "Left" and "Top" properties. The layout is scaled
// when the running window font is not the one it was made for.
class TForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm(QWidget* parent = nullptr);

    void Close();

    // Scales the outer size and every control by numerator / denominator.
    void ScaleBy(int numerator, int denominator);

    QSize OuterSize() const { return outerSize_; }

protected:
    // To be called once the layout file has been loaded into the window.
    void LayoutLoaded();

    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The frame is known only once the window system has framed the
    // window; until then the client area takes the whole outer size.
    void FitOuterSize();

    QSize outerSize_;
    bool outerSizePending_ = true;
};
