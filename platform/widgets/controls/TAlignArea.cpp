// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "TAlignArea.h"

#include "ScrolledPanel.h"

#include <QApplication>
#include <QChildEvent>
#include <QVariant>

#include <vector>

namespace {

enum class Align { None, Top, Bottom, Left, Right, Client };

Align AlignOf(const QWidget& widget)
{
    const QString name = widget.property("Align").toString();
    if (name == QLatin1String("alTop"))
        return Align::Top;
    if (name == QLatin1String("alBottom"))
        return Align::Bottom;
    if (name == QLatin1String("alLeft"))
        return Align::Left;
    if (name == QLatin1String("alRight"))
        return Align::Right;
    if (name == QLatin1String("alClient"))
        return Align::Client;
    return Align::None;
}

} // namespace

TAlignArea::TAlignArea(QWidget* parent)
    : QWidget(parent)
{
}

TAlignArea::~TAlignArea() = default;

void TAlignArea::KeepPanelHeights()
{
    if (!panels_.empty())
        return;
    for (QObject* child : children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget == nullptr || widget->isWindow())
            continue;
        const Align align = AlignOf(*widget);
        if (align == Align::Left || align == Align::Right)
            panels_.push_back(std::make_unique<ScrolledPanel>(*widget));
    }
    if (isVisible())
        Realign();
}

ScrolledPanel* TAlignArea::ScrolledPanelOf(const QWidget& widget) const
{
    for (const std::unique_ptr<ScrolledPanel>& panel : panels_) {
        if (panel->Panel() == &widget)
            return panel.get();
    }
    return nullptr;
}

void TAlignArea::Realign()
{
    const auto PlacePanel = [this](QWidget& panel, const QRect& room) {
        if (ScrolledPanel* scrolled = ScrolledPanelOf(panel))
            scrolled->Place(room);
        else
            panel.setGeometry(room);
    };
    QRect rest = rect();
    std::vector<QWidget*> clients;
    for (QObject* child : children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget == nullptr || widget->isWindow())
            continue;
        const QSize own = widget->size();
        switch (AlignOf(*widget)) {
        case Align::Top:
            widget->setGeometry(rest.left(), rest.top(), rest.width(), own.height());
            rest.setTop(rest.top() + own.height());
            break;
        case Align::Bottom:
            widget->setGeometry(rest.left(), rest.bottom() + 1 - own.height(), rest.width(), own.height());
            rest.setBottom(rest.bottom() - own.height());
            break;
        case Align::Left:
            PlacePanel(*widget, QRect(rest.left(), rest.top(), own.width(), rest.height()));
            rest.setLeft(rest.left() + own.width());
            break;
        case Align::Right:
            PlacePanel(*widget, QRect(rest.right() + 1 - own.width(), rest.top(), own.width(), rest.height()));
            rest.setRight(rest.right() - own.width());
            break;
        case Align::Client: clients.push_back(widget); break;
        case Align::None: break;
        }
    }
    for (QWidget* client : clients)
        client->setGeometry(rest.left(), rest.top(), std::max(rest.width(), 0), std::max(rest.height(), 0));
}

void TAlignArea::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Realign();
}

void TAlignArea::childEvent(QChildEvent* event)
{
    QWidget::childEvent(event);
    if (event->type() == QEvent::ChildPolished)
        Realign();
}

bool TAlignArea::focusNextPrevChild(bool next)
{
    // Tab from a control inside the area comes here on its way up to the
    // window, which moves the focus.
    const bool moved = QWidget::focusNextPrevChild(next);
    if (const QWidget* focused = QApplication::focusWidget()) {
        for (const std::unique_ptr<ScrolledPanel>& panel : panels_)
            panel->BringIntoView(*focused);
    }
    return moved;
}
