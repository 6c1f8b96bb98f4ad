// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "ObjectTable.h"
#include "RedrawCycle.h"

#include <QString>

#include <cstdint>
#include <vector>

// The picture in words, for screen readers: each symbol drawn, oldest first,
// by its designation and anchor, "VD 1 (100, 100), VD 2 (400, 100)", or
// NoSymbols where none is drawn.
//
// It follows the ticks' reports of what they changed (PictureChange), so it
// costs little for what a tick changes and keeps no copy of the picture to
// compare: the words for the symbols before the first one that moved are
// kept, and a new symbol, a deletion or a drag writes only the words from
// it on. Whether the words changed is known from the report alone, since no
// two pictures have the same words; a drag of the newest of 1000 symbols
// would otherwise compare some 20,000 characters at every tick. A report
// that does not follow the last one it read is written in whole.
class PictureDescription final {
public:
    static QString NoSymbols();

    // Brings the text up to the picture that the tick's report describes,
    // drawn from the table; true when the text changed.
    bool Update(const TObjectTable& table, const PictureChange& change);
    // Empty until the first update.
    const QString& Text() const { return text_; }

private:
    // The text, or empty before the first update.
    QString text_;
    // The drawn tick whose report it follows, 0 for none.
    std::uint64_t followed_ = 0;
    // Symbols 1 to drawnCount_ are described, none when it is 0. Where the
    // words for each of symbols 1 to olderCount_, all but the newest, end
    // in the text, each with its separator.
    std::int32_t drawnCount_ = 0;
    std::int32_t olderCount_ = 0;
    std::vector<qsizetype> olderEnds_{0};
};
