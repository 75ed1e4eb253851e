// The limits that a room's settings put on each other, and stepping through the modes.
#include "Common/Rules/RoomSettings.h"

#include "Common/Rules/Tables.h"

namespace brn {

// Keeps a room's settings consistent with its mode and steps through the modes.
// RoomSettings::normalize settles the mode first, then the player count, then the goal and the
// bots, because each depends on what came before. A change of mode, there or in step_mode, goes
// through take_mode, so goal and minutes change with it. An unknown time of day counts as day,
// both in the name shown and in normalize.
const char* daytime_name(TimeOfDay time) {
    return time == TimeOfDay::night ? "Night" : "Day";
}

const char* difficulty_name(BotSkill skill) {
    static constexpr const char* names[] = {"Easy", "Normal", "Hard", "Target"};
    return row_or(names, skill, "Normal");
}

namespace proto {
namespace {

constexpr uint8_t training_targets = 6;

// The goal counts different things in different modes, so the old number cannot be kept. Callers
// see to the team sizes and the no-sniper flag themselves.
void take_mode(RoomSettings& room, GameMode mode) {
    room.mode = mode;
    room.goal = mode_info(mode).goal_default;
    room.minutes = mode_info(mode).default_minutes;
}

void even_out_teams(RoomSettings& room) {
    // Rounds up, so 7 players become 8. After the clamp in normalize this cannot pass the limit of
    // 16, which is even.
    if (mode_info(room.mode).team && room.players % 2 != 0) ++room.players;
}

void normalize_clan_play(RoomSettings& room) {
    // Clan names left from an earlier clan battle are dropped, so they cannot make two otherwise
    // equal rooms differ.
    if (!room.clan_battle) {
        room.red_clan.clear();
        room.blue_clan.clear();
        return;
    }
    room.red_clan = eng::sanitize_text(room.red_clan, max_clan_label);
    room.blue_clan = eng::sanitize_text(room.blue_clan, max_clan_label);
    if (!is_clan_mode(room.mode)) take_mode(room, GameMode::team_battle);
    room.bots = 0;
    room.join_in_progress = false;
    room.balance_teams = false;
}

void normalize_bots(RoomSettings& room) {
    // Leaves a seat for at least one person: 8 players allow 7 bots. The count must already be
    // clamped, as 0 players would turn into a limit of 255.
    room.bots = std::min(room.bots, static_cast<uint8_t>(room.players - 1));
    // `target` comes after `hard` in the enum, so this takes it out of other modes; Training puts
    // it back below.
    room.bot_skill = std::min(room.bot_skill, BotSkill::hard);
    if (room.mode == GameMode::training) {
        room.bot_skill = BotSkill::target;
        if (room.bots == 0) room.bots = training_targets;
    }
}

// The nearest allowed mode in one direction, going round; the room's own when there is no other.
GameMode neighbour_mode(const RoomSettings& room, bool forward, uint16_t allowed) {
    // A step back is written as game_mode_count - 1 steps forward, so the remainder is never taken
    // of a negative number.
    const int step = forward ? 1 : game_mode_count - 1;
    for (int tries = 1; tries <= game_mode_count; ++tries) {
        const auto mode = static_cast<GameMode>((static_cast<int>(room.mode) + tries * step) % game_mode_count);
        if ((allowed & mode_bit(mode)) != 0 && (!room.clan_battle || is_clan_mode(mode))) return mode;
    }
    return room.mode;
}

}  // namespace

bool RoomSettings::normalize() {
    title = eng::sanitize_text(title, max_room_title);
    if (title.empty()) title = default_room_title;
    password = eng::sanitize_text(password, max_room_password);
    map = clean_map_name(map);
    // Leaves early with the text fields cleaned but the numbers not yet limited, so a room that
    // gets false is not ready for use.
    if (map.empty()) return false;

    // Comes before the limits below because it may change the mode that they are read from.
    normalize_clan_play(*this);
    players = std::clamp(players, min_room_players, max_room_players);
    even_out_teams(*this);
    goal = std::clamp(goal, mode_info(mode).goal_min, mode_info(mode).goal_max);
    minutes = std::clamp(minutes, min_room_minutes, max_room_minutes);
    if (!has_no_sniper_variant(mode)) no_sniper = false;
    if (time_of_day != TimeOfDay::night) time_of_day = TimeOfDay::day;
    normalize_bots(*this);
    return true;
}

void RoomSettings::step_mode(int direction, uint16_t allowed) {
    if (direction == 0) return;
    const bool forward = direction > 0;

    // A mode's no-sniper variant comes right after it.
    const bool stays_in_mode = forward ? has_no_sniper_variant(mode) && !no_sniper : no_sniper;
    if (stays_in_mode) {
        no_sniper = forward;
        return;
    }

    const GameMode next = neighbour_mode(*this, forward, allowed);
    // Going backwards enters a mode at its variant, the later of its two steps.
    no_sniper = !forward && has_no_sniper_variant(next);
    // With no other mode to go to, the goal and minutes stay as they are, while the flag set above
    // still moves between plain and variant.
    if (next == mode) return;
    take_mode(*this, next);
    // The mode left behind may have allowed an odd number of players.
    even_out_teams(*this);
}

}  // namespace proto

std::string room_mode_title(const proto::RoomSettings& settings) {
    return mode_title(settings.mode, settings.no_sniper, settings.clan_battle);
}

}  // namespace brn
