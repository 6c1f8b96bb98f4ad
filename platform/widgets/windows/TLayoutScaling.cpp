// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "TLayoutScaling.h"

#include "TComboBoxEx.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cstdint>

// Fits a loaded layout to the font that the window runs with, by setting fonts, scaling lengths
// and narrowing label texts. ApplyFontHeights comes first, since the font height measured
// afterwards, set against the design height, gives the fraction for ScaleLayout. FitLabelTexts
// comes last, because it compares each text with the label's final width. Nothing is remembered
// between calls: all state is in the widgets.
int FontTextHeight(const QFont& font)
{
    return QFontMetrics(font).height();
}

void ApplyFontHeights(QWidget& root)
{
    QList<QWidget*> widgets = root.findChildren<QWidget*>();
    // The root goes first, so that the fonts read from its children already include what they
    // inherit from it.
    widgets.prepend(&root);
    for (QWidget* widget : widgets) {
        const QVariant height = widget->property("FontHeight");
        if (!height.isValid())
            continue;
        QFont font = widget->font();
        // The sign picks the unit: -13 sets 13 pixels and 10 sets 10 points, while 0 leaves the
        // size as it is.
        const int value = height.toInt();
        if (value < 0)
            font.setPixelSize(-value);
        else if (value > 0)
            font.setPointSize(value);
        widget->setFont(font);
    }
}

// Rounds to the nearest whole number, halves away from zero: 7 by 3 / 2 is (21 + 1) / 2 = 11, and
// -7 gives -11. The denominator must be positive. The product is taken in 64 bits, so that it
// cannot overflow an int.
int ScaledLength(int value, int numerator, int denominator)
{
    const std::int64_t product = std::int64_t(value) * numerator;
    const std::int64_t half = denominator / 2;
    const std::int64_t rounded = product >= 0 ? (product + half) / denominator : -((-product + half) / denominator);
    return static_cast<int>(rounded);
}

// The root's own geometry is left to the caller. Child positions are relative to their parent, so
// scaling each level once is enough. Every call scales what it finds, so a second call scales
// again.
void ScaleLayout(QWidget& root, int numerator, int denominator)
{
    if (numerator == denominator || denominator == 0)
        return;
    for (QObject* child : root.children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget == nullptr || widget->isWindow())
            continue;
        // A least size is scaled before the geometry that it bounds.
        if (widget->minimumWidth() > 0)
            widget->setMinimumWidth(ScaledLength(widget->minimumWidth(), numerator, denominator));
        if (widget->minimumHeight() > 0)
            widget->setMinimumHeight(ScaledLength(widget->minimumHeight(), numerator, denominator));
        const QRect geometry = widget->geometry();
        widget->setGeometry(ScaledLength(geometry.x(), numerator, denominator),
                            ScaledLength(geometry.y(), numerator, denominator),
                            ScaledLength(geometry.width(), numerator, denominator),
                            ScaledLength(geometry.height(), numerator, denominator));
        if (auto* box = qobject_cast<TComboBoxEx*>(widget))
            box->setItemHeight(ScaledLength(box->ItemHeight(), numerator, denominator));
        // A drop-down box places its own edit field and list, and a scroll
        // area its view and bars, around a page that keeps its own size.
        if (qobject_cast<QComboBox*>(widget) == nullptr && qobject_cast<QAbstractScrollArea*>(widget) == nullptr)
            ScaleLayout(*widget, numerator, denominator);
    }
}

// Narrows the font of each label whose text is wider than the label, at any depth below the root.
void FitLabelTexts(QWidget& root)
{
    constexpr int NarrowestStretch = 50;
    for (QLabel* label : root.findChildren<QLabel*>()) {
        QFont font = label->font();
        // Back to the natural width first, so that a label narrowed earlier can widen again.
        font.setStretch(QFont::AnyStretch);
        label->setFont(font);
        const int needed = label->sizeHint().width();
        const int available = label->width();
        if (needed <= available || needed <= 0)
            continue;
        // Synthesised stretching does not scale advances exactly, so the
        // first guess is narrowed until the text fits.
        for (int stretch = std::max(available * 100 / needed, NarrowestStretch); stretch >= NarrowestStretch;
             --stretch) {
            font.setStretch(stretch);
            label->setFont(font);
            if (label->sizeHint().width() <= available)
                break;
        }
    }
}
