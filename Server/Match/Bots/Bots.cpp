/*
 * Fills a match with computer soldiers and steps them. add_bots creates them by way of add_bot,
 * which puts each in the match's soldier map with a BotBrain attached. tick_bots then gives every
 * living bot one step while the match is playing, with bot_fight's result feeding bot_walk. A
 * Soldier with no brain is a player, so the loops over soldiers skip those whose `bot` is empty.
 */
#include "Server/Match/Bots/Bots.h"

#include "Common/Protocol/RoomMessages.h"
#include "Common/Rules/Ranks.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Server/Maps/ServerMap.h"
#include "Server/Match/Bots/BotBrain.h"
#include "Server/Match/Bots/BotFight.h"
#include "Server/Match/Bots/BotPlacement.h"
#include "Server/Match/Bots/BotWalk.h"
#include "Server/Match/Modes/ModeRules.h"
#include "Server/Match/Spawner.h"

namespace brns {
namespace {

using brn::Side;
using eng::Vec3;

constexpr const char* bot_names[] = {"Viper", "Hawk",    "Raven",  "Cobra",  "Wolf",   "Falcon", "Mamba",
                                     "Ghost", "Talon",   "Saber",  "Jackal", "Lynx",   "Fox",    "Bison",
                                     "Orca",  "Kestrel", "Shrike", "Puma",   "Badger", "Condor"};
constexpr size_t bot_ranks = 12;  // the lowest so many
constexpr uint64_t golden_ratio_bits = 0x9E3779B97F4A7C15;

constexpr double least_step_seconds = 1.0 / 30;
constexpr double longest_step_seconds = 0.1;
constexpr double log_interval_seconds = 10;

constexpr float row_spacing_cm = 90;
constexpr float row_off_the_wall_cm = 60;
constexpr float nearest_row_cm = 120;
constexpr uint8_t keep_alive_bit = 0x80;

// Numbers start at 1.
std::string bot_name(uint32_t number, uint32_t seed) {
    // The sum is widened to 64 bits so that a large seed cannot wrap and break the run of
    // consecutive names. With seed 5, bot 1 takes index 5, "Falcon"; bot 21 comes round to the
    // same index and becomes "[BOT] Falcon21", so names stay distinct.
    const std::string name = std::string("[BOT] ") + bot_names[(uint64_t{seed} + number - 1) % std::size(bot_names)];
    return number > std::size(bot_names) ? name + std::to_string(number) : name;
}

Side side_for_bot(const MatchState& match) {
    if (!match.mode_info.team) return Side::none;
    // The new bot is not in the match yet, so this counts those already placed. At 3 red and 2
    // blue he goes blue; at 3 each the tie goes to red.
    const auto count = [&](Side side) { return std::ranges::count(match.present(), side, &Soldier::side); };
    return count(Side::red) > count(Side::blue) ? Side::blue : Side::red;
}

uint8_t free_seat(const MatchState& match, Side side) {
    uint8_t seat = 0;
    // Captures `seat` by reference, so each pass of the loop tests the next number. With seats 0,
    // 1 and 3 taken on his side, the result is 2.
    const auto sits_there = [&](const Soldier& soldier) { return soldier.side == side && soldier.seat == seat; };
    while (std::ranges::any_of(match.present(), sits_there)) {
        ++seat;
    }
    return seat;
}

}  // namespace

void Bots::add_bots() {
    const int seats = match.settings.players - static_cast<int>(match.soldiers.size());
    // The free seats cap the room's wish: 8 places with 3 soldiers present leave 5, even if 10
    // bots are set. A full room gives zero or less and adds none.
    const int count = std::min<int>(seats, match.settings.bots);
    if (count <= 0) return;
    for (int i = 0; i < count; ++i) {
        add_bot();
    }
    eng::log_print(eng::LogLevel::info, "Match %u: %d %s bot(s)", match.match_id, count,
                   brn::difficulty_name(std::min(match.settings.bot_skill, brn::BotSkill::target)));
}

void Bots::add_bot() {
    // Raised before use, because the id, the name and the choice of who stands still all count
    // from 1.
    bots_made += 1;
    Soldier bot{.id = brn::proto::bot_id_base | bots_made,
                .side = side_for_bot(match),
                .name = bot_name(bots_made, match.seed)};
    bot.seat = free_seat(match, bot.side);
    bot.force = static_cast<uint8_t>(match.random_below(std::max<size_t>(1, brn::base_forces().size())));
    bot.weapons = bot.loadout = brn::default_loadout();
    bot.shown_xp = brn::rank_min_xp(static_cast<int>(match.random_below(bot_ranks)));
    bot.loaded = true;

    bot.bot = std::make_shared<BotBrain>();
    BotBrain& brain = *bot.bot;
    brain.level = std::min(match.settings.bot_skill, brn::BotSkill::target);
    // Mixing the id into the match seed gives each bot his own random sequence, repeatable for the
    // same seed and id. A result of zero is replaced, so the state never starts at zero.
    brain.rng = match.seed ^ (bot.id * golden_ratio_bits);
    if (brain.rng == 0) brain.rng = golden_ratio_bits;
    // At target level the odd-numbered bots stand still and the even-numbered ones do not.
    brain.stand_still = brain.is_target() && bots_made % 2 == 1;
    match.soldiers[bot.id] = bot;
}

void Bots::tick_bots() {
    const double elapsed = match.now - bots_stepped_at;
    // Returns without touching bots_stepped_at, so short ticks add up. At 100 ticks a second, a
    // step comes on every fourth tick with a dt of 0.04.
    if (!match.server_map || elapsed < least_step_seconds) return;
    bots_stepped_at = match.now;
    // After a stall of half a second the bots still move by only 0.1 s, and the rest of the time
    // is dropped.
    const auto dt = static_cast<float>(std::min(elapsed, longest_step_seconds));
    const bool logging = match.now - bots_logged_at >= log_interval_seconds;
    if (logging) bots_logged_at = match.now;

    for (Soldier& bot : match.present()) {
        if (!bot.bot) continue;
        if (logging) log_status(bot);
        // One whose time has come is back in this step, and thinks in it.
        if (!bot.alive && bot.awaits_respawn() && match.now >= bot.respawn_at && match.is_playing()) {
            spawner.spawn(bot);
        }
        if (bot.alive && match.is_playing()) bot_think(bot, dt);
    }
}

void Bots::bot_think(Soldier& bot, float dt) {
    // bot_fight is an argument, so it runs to its end before bot_walk starts, and the walk follows
    // this step's fight.
    bot_walk(*this, bot, bot_fight(*this, bot, dt), dt);
}

void Bots::log_status(const Soldier& bot) const {
    std::string errand;
    if (const std::optional<BotObjective> objective = rules.bot_objective(bot)) {
        const Vec3& point = objective->point;
        errand =
            eng::stringf(", objective (%.0f %.0f %.0f)%s", point.x, point.y, point.z, objective->use ? " using" : "");
    }
    const auto in_sight = std::ranges::count_if(bot.seen, [&](const auto& entry) { return entry.until > match.now; });
    eng::log_print(
        eng::LogLevel::info,
        "bot %s: %s at (%.0f %.0f %.0f), %s path, target %s, sees %d, %u shots %u hits, %u kills %u deaths%s",
        bot.name.c_str(), bot.alive ? "alive" : "down", bot.position.x, bot.position.y, bot.position.z,
        bot.bot->route.path.done() ? "no" : "on a", bot.bot->duel.target != 0 ? "yes" : "none",
        static_cast<int>(in_sight), bot.record.shots, bot.record.hits, unsigned{bot.kills}, unsigned{bot.deaths},
        errand.c_str());
}

void Bots::place_bots_ahead(const Soldier& player, float distance) {
    if (!match.server_map) return;
    const Vec3 ahead = eng::ground_forward(player.yaw);
    const Vec3 eye = player.position + Vec3{0, match.move.stand_eye, 0};
    const eng::CollisionHit wall = match.server_map->solid.raycast(eye, eye + ahead * distance);
    // The hit fraction times the distance is the way to the wall. For 500 cm and a fraction of 0.6
    // that is 300, so the row stands at 240; at 0.3 it would be 90, which is raised to 120.
    if (wall.blocked()) distance = std::max(wall.fraction * distance - row_off_the_wall_cm, nearest_row_cm);

    // The first bot stands straight ahead, and each further one 90 cm to the player's right, so
    // the row is not centred on his view.
    Vec3 spot = player.position + ahead * distance;
    for (Soldier& bot : match.living()) {
        if (!bot.bot) continue;
        bot.bot->level = brn::BotSkill::target;
        bot.bot->stand_still = true;
        stand_bot_at(match, bot, spot);
        bot.yaw = eng::wrap_degrees(player.yaw + 180);
        spot += eng::ground_right(player.yaw) * row_spacing_cm;
    }
}

void Bots::set_bot_mode(uint8_t mode) {
    // The top bit is the keep-alive switch and the lower seven are the strafe mode: 0x82 means
    // mode 2 with keep-alive on. Values beyond `standing` are cut down to it below.
    const auto strafe = static_cast<StrafeMode>(mode & ~keep_alive_bit);
    for (Soldier& bot : match.present()) {
        if (!bot.bot) continue;
        bot.bot->strafe_mode = std::min(strafe, StrafeMode::standing);
        bot.bot->keep_alive = (mode & keep_alive_bit) != 0;
    }
}

}  // namespace brns
