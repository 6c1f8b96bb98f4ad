// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessibleWidget>

class TImage;

// What a screen reader is told of a picture area: a graphic, named by its
// accessible name and described by TImage::Description, which is asked for
// only when the reader reads it.
class AccessibleImage final : public QAccessibleWidget {
public:
    explicit AccessibleImage(TImage* image);

    QString text(QAccessible::Text kind) const override;
};
