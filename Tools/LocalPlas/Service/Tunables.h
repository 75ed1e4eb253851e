// What the game leaves to the account service to decide, in one place.
#pragma once

#include <cstdint>

namespace brn::localplas {

constexpr std::uint32_t starting_sp = 150000;
constexpr std::uint64_t token_life_seconds = 30ull * 24 * 3600;
constexpr std::uint64_t ticket_life_seconds = 120;
constexpr std::uint64_t approval_life_seconds = 300;
// How long a settled sale is answered again as it was: a game server that lost the answer asks again with the same
// approval, also after it was down for a while.
constexpr std::uint64_t settled_sale_life_seconds = 30ull * 86400;
// How far a game server's clock may be off, either way, for its signed requests.
constexpr std::uint64_t request_slack_seconds = 300;
// A server that has not sent a heartbeat for so long leaves the list.
constexpr std::uint64_t listed_for_seconds = 90;
// One silent for so long is closed for good, unless staff keep it open. A server on a player's own PC never is.
constexpr std::uint64_t idle_close_seconds = 60ull * 24 * 3600;

// Seconds between polls for chat, menus and matches; the test mode polls faster.
constexpr double poll_chat = 3, poll_menu = 6, poll_match = 15;
constexpr double dev_poll_chat = 1, dev_poll_menu = 2, dev_poll_match = 5;

// The pay of one minute of a match, before bonuses; a won match pays half as much again.
constexpr std::uint32_t match_xp_a_minute = 40;
constexpr std::uint32_t match_sp_a_minute = 60;
constexpr std::uint32_t match_xp_a_kill = 8;
constexpr std::uint32_t match_sp_a_kill = 12;
constexpr std::uint32_t win_bonus_percent = 50;
// Durability points that one unit of a match's wear takes off a weapon, in hundredths.
constexpr std::uint32_t wear_hundredths_a_unit = 100;

// Ranks that matches may raise a soldier in one day; past that they pay SP but no XP until the day turns.
constexpr int daily_rank_limit = 25;

// The SP recharge: a soldier below the floor may ask, once a day, to be raised to it.
constexpr std::uint32_t recharge_floor_sp = 50000;
constexpr std::uint64_t recharge_every_seconds = 24 * 3600;

constexpr std::uint32_t clan_founding_sp = 0;
// What a clan battle adds to each clan's points; a battle with bots in it counts for neither clan.
constexpr std::uint32_t clan_win_points = 3;
constexpr std::uint32_t clan_draw_points = 1;
constexpr std::size_t clan_max_members = 60;
constexpr std::size_t max_friends = 100;
constexpr std::uint64_t mail_life_seconds = 7ull * 24 * 3600;
constexpr std::size_t max_saved_mail = 50;
constexpr std::size_t max_unsaved_mail = 30;
constexpr std::uint16_t max_held = 99;  // of each horror item and each duffle bag
constexpr std::uint64_t join_friend_seconds = 120;

}  // namespace brn::localplas
