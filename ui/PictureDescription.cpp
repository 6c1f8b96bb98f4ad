// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "PictureDescription.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

namespace {

const QLatin1String Separator(", ");

// Written without a string for each number: a drag writes the newest
// symbol's words at every tick.
void AppendSymbol(QString& text, std::int32_t number, std::int32_t x, std::int32_t y)
{
    // "VD ", three numbers of at most 11 characters each, " (", ", ", ")".
    std::array<char, 48> words{};
    char* end = words.data();
    // Bounded, though the words always fit, so that no compiler has to
    // prove it.
    const auto put = [&](std::string_view part) {
        const auto room = std::size_t(words.data() + words.size() - end);
        end = std::copy_n(part.data(), std::min(part.size(), room), end);
    };
    const auto putNumber
        = [&](std::int32_t value) { end = std::to_chars(end, words.data() + words.size(), value).ptr; };
    put("VD ");
    putNumber(number);
    put(" (");
    putNumber(x);
    put(", ");
    putNumber(y);
    put(")");
    text += QLatin1String(words.data(), end);
}

} // namespace

QString PictureDescription::NoSymbols()
{
    return QStringLiteral("Символов нет");
}

bool PictureDescription::Update(const TObjectTable& table, PictureContent content)
{
    // The redraw draws symbols 1 to the count, at most MaxObjects of them.
    const std::int32_t drawn
        = content == PictureContent::Symbols ? std::clamp<std::int32_t>(table.ObjectCount, 0, MaxObjects) : 0;
    const bool described = !text_.isEmpty();
    if (drawn == 0) {
        if (described && drawnCount_ == 0)
            return false;
        text_ = NoSymbols();
        drawnCount_ = 0;
        olderCount_ = 0;
        olderEnds_.resize(1);
        return true;
    }
    const std::int32_t older = drawn - 1;
    std::int32_t kept = std::min(olderCount_, older);
    if (!olderX_.SameUpTo(table.PosX, kept) || !olderY_.SameUpTo(table.PosY, kept)) {
        for (std::int32_t number = 1; number <= kept; ++number) {
            if (olderX_[number] != table.PosX[number] || olderY_[number] != table.PosY[number]) {
                kept = number - 1;
                break;
            }
        }
    }
    if (described && drawn == drawnCount_ && kept == older && newestX_ == table.PosX[drawn]
        && newestY_ == table.PosY[drawn])
        return false;
    // With no symbol described, olderEnds_[0] = 0 drops the "no symbols".
    text_.truncate(olderEnds_[static_cast<std::size_t>(kept)]);
    olderEnds_.resize(static_cast<std::size_t>(kept) + 1);
    for (std::int32_t number = kept + 1; number <= older; ++number) {
        AppendSymbol(text_, number, table.PosX[number], table.PosY[number]);
        text_ += Separator;
        olderEnds_.push_back(text_.size());
        olderX_.Set(number, table.PosX[number]);
        olderY_.Set(number, table.PosY[number]);
    }
    AppendSymbol(text_, drawn, table.PosX[drawn], table.PosY[drawn]);
    drawnCount_ = drawn;
    olderCount_ = older;
    newestX_ = table.PosX[drawn];
    newestY_ = table.PosY[drawn];
    return true;
}
