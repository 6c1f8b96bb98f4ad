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

bool PictureDescription::Update(const TObjectTable& table, const PictureChange& change)
{
    if (change.Kind == PictureChangeKind::Nothing && change.Since == followed_ && !text_.isEmpty())
        return false;
    const bool follows = change.Since == followed_ && !text_.isEmpty();
    followed_ = change.Tick;
    const std::int32_t drawn = std::clamp<std::int32_t>(change.Drawn, 0, MaxObjects);
    const std::int32_t firstMoved = follows ? std::max(change.FirstMoved, 1) : 1;
    if (drawn == 0) {
        if (follows && drawnCount_ == 0)
            return false;
        text_ = NoSymbols();
        drawnCount_ = 0;
        olderCount_ = 0;
        olderEnds_.resize(1);
        return true;
    }
    if (follows && drawn == drawnCount_ && firstMoved > drawn)
        return false;
    const std::int32_t older = drawn - 1;
    const std::int32_t kept = std::min({olderCount_, older, firstMoved - 1});
    // With no symbol described, olderEnds_[0] = 0 drops the "no symbols".
    text_.truncate(olderEnds_[static_cast<std::size_t>(kept)]);
    olderEnds_.resize(static_cast<std::size_t>(kept) + 1);
    for (std::int32_t number = kept + 1; number <= older; ++number) {
        AppendSymbol(text_, number, table.PosX[number], table.PosY[number]);
        text_ += Separator;
        olderEnds_.push_back(text_.size());
    }
    AppendSymbol(text_, drawn, table.PosX[drawn], table.PosY[drawn]);
    drawnCount_ = drawn;
    olderCount_ = older;
    return true;
}
