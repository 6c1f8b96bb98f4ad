// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "ObjectTable.h"

#include <QString>

#include <cstdint>
#include <vector>

// What the redraw put in the picture.
enum class PictureContent {
    Symbols, // every symbol of the table
    BackgroundOnly, // a box text failed, so no symbol was drawn
};

// The picture in words, for screen readers: each symbol drawn, oldest first,
// by its designation and anchor, "VD 1 (100, 100), VD 2 (400, 100)", or
// NoSymbols where none is drawn.
//
// Updated after every drawn tick, so it costs little for what a tick
// changes: the words for the symbols before the first one that moved are
// kept, and a new symbol, a deletion or a drag writes only the words after
// it. Whether the words changed is known from the anchors alone, since no
// two pictures have the same words; a drag of the newest of 1000 symbols
// would otherwise compare some 20,000 characters at every tick.
class PictureDescription final {
public:
    static QString NoSymbols();

    // Brings the text up to the picture the redraw drew from the table;
    // true when the text changed.
    bool Update(const TObjectTable& table, PictureContent content);
    // Empty until the first update.
    const QString& Text() const { return text_; }

private:
    // The text, or empty before the first update.
    QString text_;
    // Symbols 1 to drawnCount_ are described, none when it is 0. Where the
    // words for each of symbols 1 to olderCount_, all but the newest, end
    // in the text, each with its separator, and the anchors that all of
    // them were written from.
    std::int32_t drawnCount_ = 0;
    std::int32_t olderCount_ = 0;
    std::vector<qsizetype> olderEnds_{0};
    SlotArray olderX_;
    SlotArray olderY_;
    std::int32_t newestX_ = 0;
    std::int32_t newestY_ = 0;
};
