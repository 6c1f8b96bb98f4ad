// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "DeviceScale.h"

std::int64_t DeviceScale::RoundedFractional(std::int64_t logical) const
{
    const std::int64_t whole = FloorDivide(logical, Steps);
    const std::int64_t rest = logical - whole * Steps;
    return whole * steps_ + FloorDivide(2 * rest * steps_ + Steps, 2 * Steps);
}
