/*
 * Formats a part's share of a whole as a percentage with one decimal, between two texts.
 */
#include "Game/Ui/Kit/Odds.h"

#include <cstdio>

namespace brn::ui::kit {

std::string odds_percent(double part, double whole, const char* before, const char* after) {
    char text[64];
    // A result longer than 63 bytes is cut at its end.
    std::snprintf(text, sizeof text, "%s%.1f%%%s", before, part * 100.0 / whole, after);
    return text;
}

}  // namespace brn::ui::kit
