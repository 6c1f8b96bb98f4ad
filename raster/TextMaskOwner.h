// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include <deque>
#include <memory>

class TextMask;

// Masks made together and let go of together, at stable addresses. Who
// holds a share of the set keeps every mask in it alive: the cache that
// made them, and every display list with a record that paints one of them.
using TextMaskSet = std::deque<TextMask>;
using TextMaskOwner = std::shared_ptr<const TextMaskSet>;
