// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "ScrolledPage.h"

#include <QKeyEvent>
#include <QScrollBar>

ScrolledPage::ScrolledPage(QWidget* parent)
    : QScrollArea(parent)
{
    // The page starts at the window's own top-left, as it would unscrolled.
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setFocusPolicy(Qt::StrongFocus);
}

void ScrolledPage::SetPage(QWidget* page, QSize extent)
{
    page->setMinimumSize(extent);
    setWidget(page);
}

void ScrolledPage::keyPressEvent(QKeyEvent* event)
{
    // The scroll area takes the arrows and the page keys itself.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && event->key() == Qt::Key_Home)
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
    else if (plain && event->key() == Qt::Key_End)
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    else
        QScrollArea::keyPressEvent(event);
}
