// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

#include <memory>
#include <vector>

class ScrolledPanel;

// A client area that lays out its children by their "Align" property, as a
// layout file gives it: "alTop", "alBottom", "alLeft" and "alRight" children
// are stacked against those edges in creation order, keeping their own
// thickness and taking the full length of what is left; "alClient" children
// take the rest. Children without the property stay where they were put.
//
// Once the layout is loaded, the "alLeft" and "alRight" panels keep room for
// their controls: where the area is shorter than those need, they scroll
// (see ScrolledPanel), and Tab brings the control it focuses into view.
class TAlignArea final : public QWidget {
    Q_OBJECT
public:
    explicit TAlignArea(QWidget* parent = nullptr);
    ~TAlignArea() override;

    void Realign();
    // To be called once, when the layout has been loaded.
    void KeepPanelHeights();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void childEvent(QChildEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    ScrolledPanel* ScrolledPanelOf(const QWidget& widget) const;

    std::vector<std::unique_ptr<ScrolledPanel>> panels_;
};
