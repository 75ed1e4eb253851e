/*
 * Finds a place for a spawning bot and resets him there. The point comes from the spawn record if
 * that has one, else from the map's spawn lists, and is dropped to the ground before his brain is
 * set to match. His weapons must be assigned beforehand, since the full magazine is counted from
 * the primary one.
 */
#include "Server/Match/Bots/BotPlacement.h"

#include "Data/Movement/Movement.h"
#include "Server/Maps/ServerMap.h"
#include "Server/Match/Bots/BotBrain.h"
#include "Server/Match/MatchState.h"

namespace brns {
namespace {

using eng::Vec3;

// Falls back step by step: the mode's own lists, then the spawns of his team or the personal ones,
// then all. The result is empty only if the map has no spawns whatever.
std::vector<Vec3> spawn_points_for(const MatchState& match, const Soldier& soldier) {
    const ServerMap& map = *match.server_map;
    const bool red = soldier.side == brn::Side::red;
    std::vector<Vec3> points;
    if (match.mode() == brn::GameMode::horror2) {
        for (const qv::MapZombieSpawn& spawn : red ? map.zombie_spawns : map.human_spawns) {
            points.push_back(spawn.position);
        }
    }
    const qv::SpawnTeam his_team = red ? qv::SpawnTeam::red : qv::SpawnTeam::blue;
    if (points.empty()) points = spawn_points(map, match.mode_info.team ? his_team : qv::SpawnTeam::personal);
    return points.empty() ? spawn_points(map, std::nullopt) : points;
}

// Give or take a few metres, so that the targets do not all stand on one spot.
Vec3 farthest_from_players(const MatchState& match, BotBrain& brain, std::span<const Vec3> points) {
    constexpr float no_player_cm = 1e30f;
    constexpr size_t scatter_cm = 400;

    Vec3 best;
    float best_score = -1;
    for (const Vec3& point : points) {
        float nearest = no_player_cm;
        for (const Soldier& player : match.living()) {
            if (!player.bot) nearest = std::min(nearest, distance(player.position, point));
        }
        // A point 3000 cm from the nearest player with a draw of 50 scores 3050 and loses to one
        // at 2800 with a draw of 300. Scores are never negative, so the first point always beats
        // the starting -1.
        const float score = nearest + static_cast<float>(brain.draw_below(scatter_cm));
        if (score <= best_score) continue;
        best = point;
        best_score = score;
    }
    return best;
}

Vec3 spawn_point(const MatchState& match, Soldier& bot, uint8_t spawn_group) {
    // This also guarantees that `points` is not empty below, where a remainder by its size is
    // taken.
    if (!match.server_map || match.server_map->spawns.empty()) return bot.position;
    const std::vector<Vec3> points = spawn_points_for(match, bot);
    // The index wraps round: 7 among 5 points gives point 2.
    return bot.bot->is_target() ? farthest_from_players(match, *bot.bot, points) : points[spawn_group % points.size()];
}

}  // namespace

std::vector<Vec3> spawn_points(const ServerMap& map, std::optional<qv::SpawnTeam> team) {
    std::vector<Vec3> points;
    for (const qv::MapSpawn& spawn : map.spawns) {
        if (!team || spawn.team == *team) points.push_back(spawn.position);
    }
    return points;
}

void place_spawned_bot(const MatchState& match, Soldier& bot, const brn::proto::SpawnRecord& spawn) {
    stand_bot_at(match, bot, spawn.placed ? spawn.position : spawn_point(match, bot, spawn.spawn_index));

    // His path, his target and his timers start again; the objective he was sent to, the recoil still in his arms and
    // the aim error of his last target stay with him.
    BotBrain& brain = *bot.bot;
    const brn::WeaponDef* gun = brn::weapon_def(bot.weapons[brn::primary_index]);
    const eng::Vec3 goal_point = brain.route.goal_point;
    const int32_t objective_node = brain.route.objective_node;
    // Fields not named here return to their defaults, and a `repath_at` of 0 makes a new path due
    // at once. `stuck_pos` needs the new position, so he must have been moved already.
    brain.route = {
        .goal_point = goal_point, .objective_node = objective_node, .stuck_pos = bot.position, .stuck_at = match.now};
    const BotDuel duel = brain.duel;
    brain.duel = {.aim_error_yaw = duel.aim_error_yaw,
                  .aim_error_pitch = duel.aim_error_pitch,
                  .rounds = gun ? gun->magazine : 0,
                  .kick = duel.kick,
                  .spread = duel.spread};
    bot.yaw = brain.yaw = spawn.placed ? spawn.yaw : static_cast<float>(brain.draw_below(360));
    bot.pitch = brain.pitch = 0;
}

void stand_bot_at(const MatchState& match, Soldier& bot, const Vec3& point) {
    bot.position = match.server_map ? brn::drop_to_ground(match.move, match.server_map->solid, point) : point;
    bot.velocity = {};
    bot.airborne = false;
    // The walking half moves `bot_move` and copies it over the soldier's position, so without this
    // he would jump back to where he was.
    bot.bot_move = {.position = bot.position};
}

}  // namespace brns
