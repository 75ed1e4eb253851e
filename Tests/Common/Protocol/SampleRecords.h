// Records that several messages carry, each beside its wire form. Neighbouring fields differ, so a swap shows.
#pragma once

#include <string>

#include "Common/Rules/ClanMark.h"
#include "Common/Rules/Loadout.h"
#include "Common/Rules/RoomSettings.h"

namespace brn::proto {

// Pairs sample values with the bytes they must encode to, for messages that embed these records. A
// message's test puts the value in its record and splices the matching text into its own wire
// text. Both halves of a pair must change together. Numbers of two bytes go low byte first, so
// 0x8005 is 0580.
const Loadout sample_loadout = {1, 2, 3, 4, 0x8005, no_weapon};
const std::string loadout_wire = " 0100 0200 0300 0400 0580 FFFF ";

const ClanMark sample_mark = {.background = 2,
                              .frame = 3,
                              .symbol = 4,
                              .emblem = {{.type = 5,
                                          .x = 6,
                                          .y = 7,
                                          .scale_x = 8,
                                          .scale_y = 9,
                                          .turn = 270,
                                          .r = 10,
                                          .g = 11,
                                          .b = 12,
                                          .alpha = 13,
                                          .flags = 14}}};
// The brackets hold the one emblem layer, in a list of at most 24. The turn takes two bytes: 270
// is 010E, written 0E01.
const std::string mark_wire = " 02 03 04 [24 05 06 07 08 09 0E01 0A 0B 0C 0D 0E] ";

// Neighbouring switches alternate between true and false, and the two clans differ, so exchanged
// fields change the bytes.
const RoomSettings sample_settings = {.title = "Go",
                                      .password = "pw",
                                      .mode = GameMode::pirate,
                                      .map = "bay",
                                      .players = 12,
                                      .goal = 7,
                                      .minutes = 9,
                                      .third_person = true,
                                      .observer_seats = false,
                                      .join_in_progress = true,
                                      .balance_teams = false,
                                      .time_of_day = TimeOfDay::night,
                                      .bots = 4,
                                      .bot_skill = BotSkill::hard,
                                      .no_sniper = false,
                                      .clan_battle = true,
                                      .red_clan = "R",
                                      .blue_clan = "B"};
// The space at the end matters: without it, digits spliced on after 'B'24 would be read as part of
// the limit.
const std::string settings_wire = " 'Go'32 'pw'16 0B 'bay'32 0C 07 09  01 00 01 00  01 04 02  00 01 'R'24 'B'24 ";

}  // namespace brn::proto
