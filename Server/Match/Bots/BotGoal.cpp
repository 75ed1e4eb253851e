/*
 * Picks the node a bot walks to next by trying sources in a fixed order: the mode's objective, the
 * nearest prey for the undead, a remembered enemy, an enemy spawn point, and last a random node. A
 * source with nothing to offer answers `no_node`, and the next is tried. The choice is made anew
 * at each plan, but the node found for an objective is kept in the bot's route.
 */
#include "Server/Match/Bots/BotGoal.h"

#include "Server/Maps/ServerMap.h"
#include "Server/Match/Bots/BotBrain.h"
#include "Server/Match/Bots/BotPlacement.h"
#include "Server/Match/Modes/ModeRules.h"

namespace brns {
namespace {

using eng::Vec3;

constexpr Vec3 off_the_floor{0, 20, 0};
constexpr float committed_within_cm = 200;
constexpr size_t plans_per_whim = 4;  // one in so many ignores a distant objective

constexpr float same_objective_cm = 60;
constexpr float objective_radius_cm = 400;
constexpr float objective_height_cm = 250;
constexpr size_t max_objective_nodes = 16;

// The nearest node to the point that he can get to. It is kept while the point stays put.
int32_t node_for_objective(const NavGrid& nav, BotRoute& route, int32_t start, const Vec3& point) {
    // Measured from the point for which the node was chosen, so slow drift adds up: 60 cm keeps
    // the node, 61 cm searches again. A failed search is not kept and is repeated at the next
    // call.
    if (route.objective_node != no_node && distance(point, route.goal_point) <= same_objective_cm) {
        return route.objective_node;
    }
    const std::vector<int32_t> candidates =
        nav.nodes_near(point, nav.node(start).region, objective_radius_cm, objective_height_cm, max_objective_nodes);
    // One flood fill answers for all of them, where each failed search would cover the whole region again.
    const std::vector<uint8_t> reachable = nav.reachable_from(start);
    const auto chosen = std::ranges::find_if(candidates, [&](int32_t node) { return reachable[node] != 0; });
    route.goal_point = point;
    route.objective_node = chosen != candidates.end() ? *chosen : no_node;
    return route.objective_node;
}

int32_t objective_goal(const MatchState& match, const ModeRules& rules, Soldier& bot, int32_t start) {
    const std::optional<BotObjective> objective = rules.bot_objective(bot);
    if (!objective) return no_node;
    // The whim is drawn at each plan, not once for each bot. Within 2 metres there is no draw, so
    // a bot who has arrived does not turn away.
    const bool committed = flat_distance(objective->point, bot.position) < committed_within_cm;
    if (!committed && bot.bot->draw_below(plans_per_whim) == 0) return no_node;
    return node_for_objective(match.server_map->nav, bot.bot->route, start, objective->point);
}

// The undead always know where their prey is.
int32_t prey_goal(const MatchState& match, const Soldier& bot) {
    // Nearest in a straight line, not by the way he must walk.
    const Soldier* nearest = nullptr;
    for (const Soldier& other : match.living()) {
        if (!match.are_enemies(bot, other)) continue;
        if (!nearest || distance(other.position, bot.position) < distance(nearest->position, bot.position)) {
            nearest = &other;
        }
    }
    return nearest ? match.server_map->nav.nearest_node(nearest->position + off_the_floor) : no_node;
}

int32_t enemy_spawn_goal(const MatchState& match, Soldier& bot, int32_t start) {
    const ServerMap& map = *match.server_map;
    // Left empty in modes without teams, where every spawn point then counts.
    std::optional<qv::SpawnTeam> team;
    if (match.mode_info.team) team = bot.side == brn::Side::red ? qv::SpawnTeam::blue : qv::SpawnTeam::red;
    const std::vector<Vec3> points = spawn_points(map, team);
    // This must come before the draw, which takes a remainder by the number of points.
    if (points.empty()) return no_node;

    const int32_t node = map.nav.nearest_node(points[bot.bot->draw_below(points.size())] + off_the_floor);
    // A spawn in another region than his own is refused. `no_node` is tested first, since it has
    // no region to look up.
    return node != no_node && map.nav.node(node).region == map.nav.node(start).region ? node : no_node;
}

}  // namespace

int32_t bot_goal(const MatchState& match, const ModeRules& rules, Soldier& bot, int32_t start) {
    const NavGrid& nav = match.server_map->nav;
    BotBrain& brain = *bot.bot;
    // Roaming begins when he has been stuck too often, and while it lasts it overrides even the
    // objective.
    if (brain.is_target() || match.now < brain.route.roam_until) return nav.random_node(brain.rng, start);

    int32_t goal = objective_goal(match, rules, bot, start);
    if (goal == no_node && bot.is_undead()) goal = prey_goal(match, bot);
    if (goal == no_node && brain.duel.last_known_until > match.now) goal = nav.nearest_node(brain.duel.last_known);
    if (goal == no_node) goal = enemy_spawn_goal(match, bot, start);
    return goal != no_node ? goal : nav.random_node(brain.rng, start);
}

}  // namespace brns
