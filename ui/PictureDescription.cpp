// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "PictureDescription.h"

#include <algorithm>
#include <utility>

namespace {

const QLatin1String Separator(", ");

void AppendSymbol(QString& text, std::int32_t number, std::int32_t x, std::int32_t y)
{
    text += QLatin1String("VD ") + QString::number(number) + QLatin1String(" (") + QString::number(x)
        + QLatin1String(", ") + QString::number(y) + QLatin1Char(')');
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
    QString text;
    if (drawn == 0) {
        text = NoSymbols();
    } else {
        const std::int32_t older = drawn - 1;
        if (older != olderCount_ || !olderX_.SameUpTo(table.PosX, older) || !olderY_.SameUpTo(table.PosY, older)) {
            olderText_.clear();
            for (std::int32_t number = 1; number <= older; ++number) {
                AppendSymbol(olderText_, number, table.PosX[number], table.PosY[number]);
                olderText_ += Separator;
            }
            olderCount_ = older;
            olderX_ = table.PosX;
            olderY_ = table.PosY;
        }
        text = olderText_;
        AppendSymbol(text, drawn, table.PosX[drawn], table.PosY[drawn]);
    }
    if (text == text_)
        return false;
    text_ = std::move(text);
    return true;
}
