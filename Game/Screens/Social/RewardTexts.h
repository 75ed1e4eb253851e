// The words and the rules of the rewards window and the box opening, which need no window.
#pragma once

#include <cstdint>
#include <string>

#include "Common/Rules/Rewards/Events.h"
#include "Common/Rules/Rewards/RewardsState.h"
#include "Game/Session/RewardsDesk.h"
#include "Game/Ui/Colours.h"

namespace brn {

// The rewards' SP, XP and amounts, with "," between groups of three digits: 1,200.
std::string format_thousands(uint32_t number);

// From two days up in days, from an hour in hours and minutes, under a minute in seconds, else in minutes.
std::string format_countdown(uint64_t seconds);

// "1,200 SP + Duffle Bag", "500 SP", "Gift Box", or "-" for nothing.
std::string pay_text(uint32_t sp, uint8_t box);

ImU32 event_theme_colour(EventTheme theme);

// The day of the week that today pays, and whether day `i` has been collected.
int todays_cell(const proto::Rewards& rewards);
bool day_collected(const proto::Rewards& rewards, int day);

// What an event changes, joined by five spaces; "Quests of its own." when nothing.
std::string event_effects(const proto::RunningEvent& event);

// The boxes of that kind that the player still holds; kinds above 9 count as 9.
int boxes_left(const std::optional<proto::Rewards>& rewards, uint8_t box);

// What the box opening shows `seconds` after its result first showed: the box shakes for 0.9 s, then the prize grows
// for 0.35 s. The next box may be asked for only once an opening has shown its prize.
struct BoxOpeningLook {
    enum class Phase : uint8_t { refused, shaking, revealing };
    Phase phase = Phase::refused;
    float shake = 0;  // the box's offset to the right, in layout units
    float grown = 0;  // the prize's share of its size, 0 to 1
    std::string another;
    bool another_enabled = false;
};
BoxOpeningLook box_opening_look(const proto::BoxOpened& result, double seconds, int boxes_left);

// What picture a prize shows. One of SP or XP, or an item that names nothing, has none: its amount shows instead.
enum class PrizePicture : uint8_t { none, part, box, weapon };
PrizePicture prize_picture_of(const proto::BoxOpened& result);

}  // namespace brn
