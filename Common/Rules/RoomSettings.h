// A room's settings. The screens apply the same rules as the server, so a player sees what he will get.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "Common/Rules/Modes.h"
#include "Common/Rules/Names.h"

namespace brn {

enum class TimeOfDay : uint8_t { day, night };
const char* daytime_name(TimeOfDay time);

// A `target` never fights back; Training has no others, and no other mode has them.
enum class BotSkill : uint8_t { easy, normal, hard, target };
const char* difficulty_name(BotSkill skill);

constexpr size_t max_room_title = 32;
constexpr size_t max_room_password = 16;
constexpr uint8_t min_room_players = 2;
constexpr uint8_t max_room_players = 16;
constexpr uint8_t min_room_minutes = 1;
constexpr uint8_t max_room_minutes = 60;
constexpr const char* default_room_title = "Let's play!";

namespace proto {

struct RoomSettings {
    std::string title = default_room_title;
    std::string password;  // empty for an open room
    GameMode mode = GameMode::team_battle;
    std::string map = "missile";
    uint8_t players = max_room_players;
    uint8_t goal = 5;  // rounds, points or kills, by mode
    uint8_t minutes = 3;
    bool third_person = false;
    bool observer_seats = true;
    bool join_in_progress = true;
    bool balance_teams = true;  // new arrivals join the smaller side
    TimeOfDay time_of_day = TimeOfDay::day;
    uint8_t bots = 0;
    BotSkill bot_skill = BotSkill::normal;
    bool no_sniper = false;
    bool clan_battle = false;
    std::string red_clan;
    std::string blue_clan;

    // Brings every field within what the mode allows. False when the room has no map.
    bool normalize();

    // Moves to the next (direction above 0) or previous mode of the mask `allowed`; a mode's no-sniper variant is a
    // step of its own. A new mode brings its default goal and minutes.
    void step_mode(int direction, uint16_t allowed);

    bool operator==(const RoomSettings&) const = default;
};

}  // namespace proto

// The room's game mode as the lobby names it, with its variants.
std::string room_mode_title(const proto::RoomSettings& settings);

}  // namespace brn
