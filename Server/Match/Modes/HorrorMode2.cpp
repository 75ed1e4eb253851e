/*
 * Runs the horror mode in which the undead choose a class, gain levels and keep coming back. The
 * round reset draws the first zombies and gives them time to choose; after a death rise_after()
 * opens the choice again, and adjust_spawn settles the class when they spawn. Infections raise an
 * undead's level, which scales health and claws and opens further classes. Humans are helped by
 * boxes and a healing station, both ticked here. The round ends early only when no human is left.
 */
#include "Server/Match/Modes/HorrorMode2.h"

#include <algorithm>

#include "Server/Maps/ServerMap.h"
#include "Server/Match/Announcer.h"
#include "Server/Match/Modes/Objectives.h"
#include "Server/Match/Rounds.h"

namespace brns {
namespace {

using brn::ModeEventType;
using brn::Side;
using brn::Undead;

constexpr size_t soldiers_per_first_zombie = 4;
constexpr double first_choice_seconds = 10;
constexpr double bot_first_rise_seconds = 1;
constexpr double later_choice_seconds = 6;
// A first zombie who has chosen need not wait out his time.
constexpr double early_choice_window_seconds = 11;
constexpr double early_rise_seconds = 0.5;

constexpr uint16_t infections_for_level[] = {0, 2, 5};  // levels 1, 2 and 3
constexpr float health_per_level = 0.25f;
constexpr float claw_damage_per_level = 0.15f;

// The last two are only announced.
enum class BoxEffect : uint16_t { heal_self, heal_all, double_damage, triple_damage };
constexpr size_t box_effect_count = 6;
constexpr size_t max_boxes = 8;
constexpr float box_radius_cm = 120;
constexpr double box_restock_seconds = 30;
constexpr int box_heal_self = 50;
constexpr int box_heal_all = 30;
constexpr double double_damage_seconds = 15;
constexpr double triple_damage_seconds = 8;

constexpr float station_radius_cm = 150;
constexpr double station_use_seconds = 2;
constexpr double station_restock_seconds = 45;
constexpr int station_heal = UINT16_MAX;  // all of it
constexpr size_t save_score = 2;          // among the mode scores

// Two conditions: the class is one that can be chosen at all, and the undead has reached its
// level.
bool may_play(const Soldier& undead, Undead kind) {
    return is_choosable(kind) && undead.undead_level >= brn::undead_kind(kind).level;
}

// Level 1 gives the base itself. At level 3 a base health of 1000 becomes 1000 * (2 * 0.25 + 1) =
// 1500, while claws gain 30 percent.
float by_level(uint32_t base, const Soldier& undead, float gain_per_level) {
    return static_cast<float>(base) * (static_cast<float>(undead.undead_level - 1) * gain_per_level + 1);
}

}  // namespace

void HorrorMode2::reset_mode_round(RoundReset why) {
    // Makes everyone human, also when the map comes late, so the draw below can take its pool from
    // blue.
    Horror::reset_mode_round(why);
    // A map that comes late finds the first zombies drawn already; drawing again would leave those who wait to rise
    // dead for the round, and put a rise time on a living human.
    if (why == RoundReset::late_map) {
        // The call above has just turned the first zombies back into humans, so the same ones are
        // made undead again. They are kept by id, as one of them may have left since.
        for (const uint32_t id : first_zombies_) {
            if (Soldier* soldier = match.find_soldier(id)) make_first_zombie(*soldier, why);
        }
        return;
    }
    first_zombies_.clear();
    std::vector<Soldier*> soldiers = side_by_seat(match, Side::blue);
    // A single soldier is left human, and the round then has no first zombies.
    if (soldiers.size() < 2) return;
    std::ranges::shuffle(soldiers, match.rng);
    // A quarter, rounded down but at least one: 4 soldiers give 1 zombie, 9 give 2.
    for (Soldier* chosen :
         std::span(soldiers).first(std::max<size_t>(1, soldiers.size() / soldiers_per_first_zombie))) {
        first_zombies_.push_back(chosen->id);
        make_first_zombie(*chosen, why);
    }
}

void HorrorMode2::make_first_zombie(Soldier& soldier, RoundReset why) {
    turn_undead(soldier, brn::ModeRole::zombie, Undead::boss);
    // An earlier choice is kept; the boss is for those who have not made one.
    if (soldier.chosen_class == Undead::none) soldier.chosen_class = Undead::boss;
    if (why == RoundReset::start) {
        // A survivor of the last round would otherwise play on with his old place, health and guns.
        soldier.alive = false;
        soldier.health = 0;
        // Bots draw a new class at the start, without the driller.
        if (soldier.bot) soldier.chosen_class = class_for_bot(false);
    }
    // Counted from the round's start, also when the map came later; one who has risen already stays as he is.
    if (soldier.alive) return;
    const double seconds = soldier.bot ? bot_first_rise_seconds : first_choice_seconds;
    soldier.choosing_class = !soldier.bot;
    // The choice closes at the moment he rises. A map that comes 4 seconds late leaves a player 6
    // of his 10 seconds.
    soldier.class_deadline = soldier.respawn_at = match.round_began_at + seconds;
}

// Opens the choice for a player and sets his rise for its end. A bot waits just as long but has
// nothing to choose.
void HorrorMode2::rise_after(Soldier& undead, double seconds) {
    undead.choosing_class = !undead.bot;
    undead.class_deadline = undead.respawn_at = match.now + seconds;
}

Undead HorrorMode2::class_for_bot(bool may_drill) {
    constexpr Undead classes[] = {Undead::boss, Undead::heavy, Undead::hunter, Undead::driller};
    // The driller has to stay last in the list: leaving him out just makes the draw one shorter,
    // over 0 to 2 instead of 0 to 3.
    return classes[match.random_below(std::size(classes) - (may_drill ? 0 : 1))];
}

void HorrorMode2::choose_undead_class(Soldier& soldier, Undead kind) {
    // A class above his level is refused, and the choice stays open.
    if (!soldier.is_undead() || !may_play(soldier, kind)) return;
    // For an undead who is alive this takes effect at his next spawn.
    soldier.chosen_class = kind;
    soldier.choosing_class = false;
    if (!soldier.alive && match.now - match.round_began_at < early_choice_window_seconds) {
        // The minimum lets a choice bring the rise forward but never put it off. Chosen 3 seconds
        // into the round, he rises at 3.5 instead of 10; chosen at 9.8, he still rises at 10.
        soldier.respawn_at = std::min(soldier.respawn_at, match.now + early_rise_seconds);
    }
    match.objects_changed = true;
}

void HorrorMode2::adjust_spawn(Soldier& soldier, brn::proto::SpawnRecord& spawn) {
    if (!soldier.is_undead()) return;
    // Checked again at the spawn, as the stored choice may not fit his level; he then becomes a
    // boss.
    soldier.undead_class = may_play(soldier, soldier.chosen_class) ? soldier.chosen_class : Undead::boss;
    soldier.choosing_class = false;
    const float health = by_level(brn::undead_kind(soldier.undead_class).health, soldier, health_per_level);
    // The fraction is cut off, and the result is held to what 16 bits can carry.
    spawn.health = std::clamp(static_cast<int>(health), 1, int{UINT16_MAX});
    arm_with_claws(spawn);
    announcer.send_mode_event({.type = ModeEventType::class_taken,
                               .soldier = soldier.id,
                               .side = Side::red,
                               .index = static_cast<uint8_t>(soldier.undead_class)});
}

float HorrorMode2::claw_damage(const Soldier& undead) const {
    return by_level(brn::undead_kind(undead.undead_class).claw_damage, undead, claw_damage_per_level);
}

void HorrorMode2::on_mode_kill(const Death& death) {
    Horror::on_mode_kill(death);
    // Asked after the base class has run, so it covers an undead who was killed and a human who
    // was just infected. A human saved by a Rebirth is still human and keeps his shorter wait.
    if (death.victim.is_undead()) rise_after(death.victim, later_choice_seconds);
}

void HorrorMode2::infect(Soldier& killer, Soldier& victim) {
    // The base class has already added this infection to the killer's count.
    level_up(killer);
    turn_undead(victim, brn::ModeRole::zombie, Undead::boss);
    // The driller is in a bot's draw only if its own level allows him.
    if (victim.bot) victim.chosen_class = class_for_bot(may_play(victim, Undead::driller));
}

// The level is the number of thresholds reached: 3 infections meet 0 and 2, which is level 2, and
// 5 make it level 3.
void HorrorMode2::level_up(Soldier& undead) {
    const auto earned = [&](uint16_t needed) { return undead.infections >= needed; };
    const auto level = static_cast<uint8_t>(std::ranges::count_if(infections_for_level, earned));
    // A level is rewarded once and never taken back.
    if (level <= undead.undead_level) return;
    undead.undead_level = level;
    // Gives a quarter of the maximum at once, up to one and a half times the maximum: 900 of 1000
    // becomes 1150, and 1400 becomes 1500. The maximum itself stays as it is until the next spawn.
    undead.health = std::min(undead.max_health + undead.max_health / 2, undead.health + undead.max_health / 4);
    announcer.send_mode_event(
        {.type = ModeEventType::level_up, .soldier = undead.id, .side = Side::red, .index = level});
}

// Red is not checked, because the undead rise again. The count of soldiers keeps a round with a
// lone player from ending at once.
void HorrorMode2::check_round_end() {
    const int soldiers = count_side(match, Side::red).soldiers + count_side(match, Side::blue).soldiers;
    if (soldiers >= 2 && still_in_the_round(Side::blue) == 0)
        rounds.end_round(Side::red, brn::RoundEndReason::wiped_out);
}

void HorrorMode2::make_objects(const ServerMap& map) {
    for (const eng::Vec3& spot : map.ammobox_spawns | std::views::take(max_boxes)) {
        // The box gets its first effect here, so it is ready from the start.
        restock(add_object(match, ObjectKind::horror_box, spot, box_radius_cm));
    }
    if (map.npc_spawns.empty()) return;
    // Added without a place and then moved to one. A map without NPC spawns gets no station, and
    // the code that uses the station allows for that.
    move_to_item_spot(match, add_object(match, ObjectKind::heal_station, {}, station_radius_cm));
}

void HorrorMode2::tick_mode(float) {
    for (Soldier& soldier : match.present()) {
        // The time to choose is over; the stored class stands, and he rises by his respawn time,
        // which was set to the same moment.
        if (!soldier.choosing_class || match.now < soldier.class_deadline) continue;
        soldier.choosing_class = false;
        match.objects_changed = true;
    }
    for (MatchObject& box : match.objects_of(ObjectKind::horror_box)) {
        tick_box(box);
    }
    if (MatchObject* station = match.first_object(ObjectKind::heal_station)) tick_station(*station);
}

void HorrorMode2::restock(MatchObject& box) {
    box.state = ObjectState::box_ready;
    // The effect is drawn when the box is filled, not when it is taken, and param holds it until
    // the next filling.
    box.param = static_cast<uint16_t>(match.random_below(box_effect_count));
    match.objects_changed = true;
}

void HorrorMode2::tick_box(MatchObject& box) {
    if (box.state == ObjectState::box_taken) {
        if (match.now < box.deadline) return;
        // Goes on to the search below, so a human who stands there takes the fresh box on the same
        // tick.
        restock(box);
    }
    // Undead are passed over and cannot use up a box.
    Soldier* taker = match.first_living(
        [&](const Soldier& soldier) { return !soldier.is_undead() && box.contains(soldier.position); });
    if (!taker) return;

    apply_box(box, *taker);
    box.state = ObjectState::box_taken;
    box.deadline = match.now + box_restock_seconds;
    announcer.send_mode_event({.type = ModeEventType::box_taken,
                               .soldier = taker->id,
                               .side = taker->side,
                               .index = static_cast<uint8_t>(box.param),
                               .position = box.position});
}

void HorrorMode2::apply_box(const MatchObject& box, Soldier& taker) {
    // A new boost replaces the one that runs, factor and time alike: a double after a triple
    // lowers the factor to 2.
    const auto boost = [&](float factor, double seconds) {
        taker.effects.damage_factor = factor;
        taker.effects.damage_boost_until = match.now + seconds;
    };
    // param may also be 4 or 5, which match no case and change nothing. The enum's fixed
    // underlying type makes these values valid in it.
    switch (BoxEffect{box.param}) {
        case BoxEffect::heal_self: return heal(taker, box_heal_self);
        case BoxEffect::heal_all: return heal_all_humans(box_heal_all);
        case BoxEffect::double_damage: return boost(2, double_damage_seconds);
        case BoxEffect::triple_damage: return boost(3, triple_damage_seconds);
    }
}

void HorrorMode2::tick_station(MatchObject& station) {
    if (station.state == ObjectState::station_used) {
        if (match.now < station.deadline) return;
        station.state = ObjectState::station_ready;
        // Moved when it becomes ready again, not when it is used up, so it stays at the old spot
        // while it is out of use.
        move_to_item_spot(match, station);
    }
    Soldier* user = match.first_living(
        [&](const Soldier& soldier) { return !soldier.is_undead() && is_using(&soldier, station, station.radius); });
    if (!user) {
        // A holder of 0 means that nobody was at work, and there is no attempt to end.
        if (station.holder != 0) end_attempt(match, station);
        return;
    }
    // Called when the user changes and not on each tick, which would start the attempt over and
    // over.
    if (station.holder != user->id) begin_attempt(match, station, *user);
    if (!continue_attempt(match, station, *user, station_use_seconds)) return;

    // The amount is larger than needed, and heal() cuts it off at each soldier's maximum, so every
    // living human is made whole, the user included.
    heal_all_humans(station_heal);
    add_to(user->mode_scores[save_score]);
    user->use_held_since = 0;
    // From here until the deadline tick_station() returns early and bots get no objective here.
    station.state = ObjectState::station_used;
    station.deadline = match.now + station_restock_seconds;
    end_attempt(match, station);
    announcer.send_mode_event(
        {.type = ModeEventType::station_used, .soldier = user->id, .side = user->side, .position = station.position});
}

void HorrorMode2::heal_all_humans(int amount) {
    for (Soldier& soldier : match.living()) {
        if (!soldier.is_undead()) heal(soldier, amount);
    }
}

std::optional<BotObjective> HorrorMode2::bot_objective(const Soldier& bot) const {
    const MatchObject* station = match.first_object(ObjectKind::heal_station);
    // No objective for an undead, on a map without a station, or while the station is out of use.
    if (bot.is_undead() || !station || station->state != ObjectState::station_ready) return std::nullopt;
    return BotObjective{station->nav_point, is_well_inside(bot, *station)};
}

}  // namespace brns
