/*
 * Runs the throwing scenario a little per call: it looks up three throwables, gets them into the
 * kit, opens a room, starts its match and then plays a fixed table of waits, photographs and
 * actions. run_step picks the work from run_.step, and the parts before the timeline either move
 * the run on with autotest_next_step or end it with a failed check when their wait runs out. The
 * parts share run_, and wait_for_match has to reset clock_ before the timeline reads it.
 */
#include "Game/Autotest/ThrowSteps.h"

#include "Common/Rules/Loadout.h"
#include "Game/App/App.h"
#include "Game/Autotest/ScenarioRooms.h"
#include "Game/World/GameWorld.h"

namespace brn {
namespace {

enum class ThrowAction { none, throwing_key, rifle, hold_grenade };

struct ThrowRow {
    double wait;
    const char* shot;  // null for none
    ThrowAction action;
    int cell;  // expected in hand when photographed
};

// A row photographs first and acts afterwards, so its action shows in the row that follows: T00
// expects cell 0 and presses the throwing key, and T01, 0.5 s later, expects cell 3. From cell 5
// the key goes round to 3 again. The row without a shot only acts, so its cell is not compared.
// The waits add up to 9.4 s.
constexpr ThrowRow throw_rows[] = {
    {1.0, "T00_rifle_in_hand", ThrowAction::throwing_key, 0},  {0.5, "T01_key4_frag", ThrowAction::throwing_key, 3},
    {0.5, "T02_key4_flashbang", ThrowAction::throwing_key, 4}, {0.5, "T03_key4_smoke", ThrowAction::throwing_key, 5},
    {0.5, "T04_key4_round_to_frag", ThrowAction::rifle, 3},    {0.5, "T05_key1_rifle", ThrowAction::none, 0},
    {2.4, "T06_bar_gone", ThrowAction::throwing_key, 0},       {1.0, nullptr, ThrowAction::hold_grenade, 3},
    {2.5, "T07_a_frag_thrown_one_left", ThrowAction::none, 3},
};

// The frag, the flash-bang and the smoke grenade, by name key, in the order of the kit's throwing cells.
constexpr std::array<const char*, 3> throwable_names = {"m67", "flashbang", "m18"};

constexpr uint8_t room_minutes = 5;
constexpr double try_spacing = 2;
constexpr double longest_wait_for_kit = 20;
constexpr double longest_wait_for_room = 15;
constexpr double longest_wait_for_match = 40;

// The order counts as well as the content: the right three weapons in swapped cells give false,
// and into_kit then writes the cells again.
bool kit_carries(const Loadout& kit, const std::array<const WeaponDef*, 3>& throwables) {
    for (size_t index = 0; index < throwables.size(); ++index) {
        if (kit[first_throwing_index + index] != throwables[index]->id) return false;
    }
    return true;
}

}  // namespace

bool ThrowSteps::run_step() {
    switch (run_.step) {
        case Step::throws: {
            std::array<const WeaponDef*, 3> throwables{};
            for (size_t index = 0; index < throwables.size(); ++index) {
                throwables[index] = weapon_by_name(throwable_names[index]);
                // A null stays in the array if the name is not found, and into_kit dereferences
                // all three, so the run ends before it is called.
                if (throwables[index]) continue;
                run_.check(false, Severity::error, "throws: the roster has no M67, flash-bang or M18");
                run_.end_run();
                return true;
            }
            into_kit(throwables);
            return true;
        }
        case Step::throws_room: open_room(); return true;
        case Step::throws_match: wait_for_match(); return true;
        case Step::throws_timeline: break;
        default: return false;
    }
    // The step belongs to this class even while there is no world, so the answer is still true;
    // false is kept for steps that others handle.
    if (GameWorld* world = run_.world()) timeline(*world);
    return true;
}

void ThrowSteps::into_kit(const std::array<const WeaponDef*, 3>& throwables) {
    Session& session = run_.app.session;
    const std::string account = std::to_string(session.account.account_id);
    if (run_.entered) {
        // With -10 the first try is already more than try_spacing old, even at time 0. The grants
        // start at index 1, so no grant is asked for the frag.
        last_try_ = -10;
        for (size_t index = 1; index < throwables.size(); ++index)
            session.staff.global_staff_edit(account, proto::AccountField::grant_weapon, 0, throwables[index]->code);
    }
    const proto::Profile& profile = session.joined.profile;
    if (kit_carries(profile.loadout, throwables)) {
        if (run_.screen() != Screen::lobby || run_.t <= 1) return;
        run_.say("throws: the kit carries the %s, the %s and the %s", throwables[0]->display_name.c_str(),
                 throwables[1]->display_name.c_str(), throwables[2]->display_name.c_str());
        const std::string map = run_.options.map.empty() ? "killhouse" : run_.options.map;
        proto::RoomSettings settings = scenario_room("Autotest throws", GameMode::team_deathmatch, map);
        settings.minutes = room_minutes;
        session.lobby.create_room(settings);
        run_.autotest_next_step(Step::throws_room);
        return;
    }
    const bool owned =
        session.inventory.owns_weapon(throwables[1]->id) && session.inventory.owns_weapon(throwables[2]->id);
    if (run_.t > longest_wait_for_kit) {
        run_.check(false, Severity::error, "throws: the three throwables never came into the kit (%s; cells %u %u %u)",
                   owned ? "owned" : "not owned", static_cast<unsigned>(profile.loadout[3]),
                   static_cast<unsigned>(profile.loadout[4]), static_cast<unsigned>(profile.loadout[5]));
        run_.end_run();
        return;
    }
    // The kit is written only when both granted weapons are in the inventory, and again every 2 s
    // at most until the profile shows it: a try at 12.0 is repeated at 14.0 at the earliest.
    if (!owned || run_.now - last_try_ < try_spacing) return;
    last_try_ = run_.now;
    Loadout kit = profile.loadout;
    for (size_t index = 0; index < throwables.size(); ++index)
        kit[first_throwing_index + index] = throwables[index]->id;
    session.equipment.set_loadout(profile.force, kit);
}

void ThrowSteps::open_room() {
    if (run_.screen() == Screen::room && run_.t > 1.5) {
        run_.app.session.lobby.start_game();
        run_.autotest_next_step(Step::throws_match);
    } else if (run_.t > longest_wait_for_room) {
        run_.check(false, Severity::error, "throws: the room never opened");
        run_.end_run();
    }
}

void ThrowSteps::wait_for_match() {
    GameWorld* world = run_.world();
    if (run_.screen() == Screen::match && world && world->state().own.own_alive && run_.t > 3) {
        world->face_open_view();
        // The first row's wait counts from this moment; a row_start left at 0 would make that row
        // due at once.
        clock_.reset(run_.now);
        run_.autotest_next_step(Step::throws_timeline);
    } else if (run_.t > longest_wait_for_match) {
        run_.check(false, Severity::error, "throws: the match never began");
        run_.end_run();
    }
}

void ThrowSteps::timeline(GameWorld& world) {
    const ThrowRow& row = throw_rows[clock_.row];
    if (!clock_.due(run_.now, row.wait)) return;
    if (row.shot) {
        const int cell = world.state().own.slot;
        // Only the lookup of the name uses the clamped slot. The check compares and prints the
        // slot as it is, so one out of range is reported with its real number.
        const WeaponDef* weapon = world.weapon_in_slot(std::clamp(cell, 0, static_cast<int>(loadout_size) - 1));
        run_.check(cell == row.cell, Severity::noted, "throws: %s: cell %d in hand (%s)%s", row.shot, cell,
                   weapon ? weapon->display_name.c_str() : "nothing",
                   cell == row.cell ? "" : eng::stringf(", wanted %d", row.cell).c_str());
        run_.shot(row.shot);
    }
    switch (row.action) {
        case ThrowAction::throwing_key: world.cycle_throwable(); break;
        case ThrowAction::rifle: world.switch_weapon_now(0); break;
        case ThrowAction::hold_grenade: world.hold_grenade(); break;
        case ThrowAction::none: break;
    }
    clock_.advance(run_.now);
    // At most one row is played per call. After the ninth row clock_.row is 9, one past the last
    // index, so the run is ended in this same call.
    if (clock_.row < std::size(throw_rows)) return;
    run_.end_run();
}

}  // namespace brn
