// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

// A client area that lays out its children by their "Align" property, as a
// layout file gives it: "alTop", "alBottom", "alLeft" and "alRight" children
// are stacked against those edges in creation order, keeping their own
// thickness and taking the full length of what is left; "alClient" children
// take the rest. Children without the property stay where they were put.
class TAlignArea final : public QWidget {
    Q_OBJECT
public:
    explicit TAlignArea(QWidget* parent = nullptr);

    void Realign();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void childEvent(QChildEvent* event) override;
};
