// Who made the game this one plays, and who made this one: a fixed table that scrolls by itself or by hand.
#pragma once

#include <span>

#include "Game/Screens/Context/ScreenContext.h"

namespace brn {

enum class CreditKind { title, heading, big_name, name, line, blank };

struct CreditLine {
    CreditKind kind;
    const char* text;
};

std::span<const CreditLine> credit_lines();

// The names under the heading with exactly this text; big names and lines do not count.
unsigned credits_count(const char* heading);

// The table's height in layout units.
float credits_height();

// One frame of the credits overlay.
void credits_window(ScreenContext& context);

}  // namespace brn
