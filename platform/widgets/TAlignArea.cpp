// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "TAlignArea.h"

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

void TAlignArea::Realign()
{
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
            widget->setGeometry(rest.left(), rest.bottom() + 1 - own.height(), rest.width(),
                                own.height());
            rest.setBottom(rest.bottom() - own.height());
            break;
        case Align::Left:
            widget->setGeometry(rest.left(), rest.top(), own.width(), rest.height());
            rest.setLeft(rest.left() + own.width());
            break;
        case Align::Right:
            widget->setGeometry(rest.right() + 1 - own.width(), rest.top(), own.width(),
                                rest.height());
            rest.setRight(rest.right() - own.width());
            break;
        case Align::Client:
            clients.push_back(widget);
            break;
        case Align::None:
            break;
        }
    }
    for (QWidget* client : clients)
        client->setGeometry(rest.left(), rest.top(), std::max(rest.width(), 0),
                            std::max(rest.height(), 0));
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
