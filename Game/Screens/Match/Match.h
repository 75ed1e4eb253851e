// The screens around a match: its loading, the match itself, and the pay that follows it.
#pragma once

#include <string>

namespace qv {
struct MapName;
}

namespace brn {

namespace proto {
struct ResultRow;
}

struct ScreenContext;

void loading_screen(ScreenContext& context);
void match_screen(ScreenContext& context);
void result_screen(ScreenContext& context);

// A new tip every five seconds.
const char* loading_tip(double clock);
// The map's mission and what the red side is told, on one line.
std::string description_line(const qv::MapName& names);

// The extras of a row, each ending in three blanks; empty when there are none.
std::string result_bonus_line(const proto::ResultRow& row);
// Null when nothing is to be said.
const char* result_note(const proto::ResultRow& row, std::string& storage);

}  // namespace brn
