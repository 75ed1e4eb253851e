/*
 * Brings a chosen knife into the player's kit, hosts a match with it, and plays a fixed table of
 * inputs and photographs. The kit is changed by requests to the server, so into_kit() looks at the
 * profile each frame and asks again at intervals until the knife is there. Once the soldier is
 * alive, the melee weapon is drawn and clock_ steps through knife_rows, which holds the whole
 * sequence. The steps before the timeline give up with an error when what they wait for takes too
 * long.
 */
#include "Game/Autotest/KnifeSteps.h"

#include "Common/Rules/Loadout.h"
#include "Game/App/App.h"
#include "Game/Autotest/OwnSoldierReadings.h"
#include "Game/Autotest/ScenarioRooms.h"
#include "Game/World/GameWorld.h"

namespace brn {
namespace {

enum class KnifeAction { none, swing, rest, run, third_person, from_front };

// A row waits from the row before it, takes its photograph, and only then acts, so an action is
// first seen in a later row's picture.
struct KnifeRow {
    double wait;
    const char* shot;  // null for none
    KnifeAction action;
};

// The first row starts a swing after 1.6 s; K01 is taken 0.12 s later and the fire button let go,
// and K02 follows at about 0.34 s into the swing. Every swing needs a rest in the next row, or the
// button would stay down. No row turns the outside view off again, so the rows after third_person
// are all seen from outside.
constexpr KnifeRow knife_rows[] = {
    {1.6, "K00_knife_at_rest", KnifeAction::swing},
    {0.12, "K01_first_swing_out", KnifeAction::rest},
    {0.22, "K02_first_swing_through", KnifeAction::none},
    {0.9, "K03_at_rest_again", KnifeAction::swing},
    {0.12, "K04_second_swing_out", KnifeAction::rest},
    {0.22, "K05_second_swing_through", KnifeAction::none},
    {0.9, nullptr, KnifeAction::swing},
    {0.12, "K06_third_swing_out", KnifeAction::rest},
    {1.2, nullptr, KnifeAction::run},
    {1.0, "K07_running", KnifeAction::rest},
    {0.5, "K08_stopping", KnifeAction::none},
    {1.2, nullptr, KnifeAction::third_person},
    {0.8, "K09_outside_at_rest", KnifeAction::swing},
    {0.12, "K10_outside_swing_out", KnifeAction::rest},
    {0.22, "K11_outside_swing_through", KnifeAction::none},
    {0.9, nullptr, KnifeAction::swing},
    {0.12, "K12_outside_second_swing", KnifeAction::rest},
    {0.9, nullptr, KnifeAction::from_front},
    {0.6, "K13_front_at_rest", KnifeAction::swing},
    {0.15, "K14_front_swing", KnifeAction::rest},
    {0.8, nullptr, KnifeAction::run},
    {0.8, "K15_outside_running", KnifeAction::rest},
};

constexpr uint8_t room_minutes = 5;
// With the first try just after 0.5 s and 2 s between tries, the sixth comes at about 10.5 s,
// which leaves its answer more than 9 s before the wait for the kit ends.
constexpr int most_tries = 6;
constexpr double try_spacing = 2;
constexpr double longest_wait_for_kit = 20;
constexpr double longest_wait_for_room = 15;
constexpr double longest_wait_for_match = 40;
constexpr int melee_slot = static_cast<int>(melee_index);

// The built-in weapon whose code is the one given, ignoring case.
const WeaponDef* chosen_knife(const std::string& code) {
    // An empty code and an unknown one both give null, and into_kit() then goes on with the kit as
    // it is.
    if (code.empty()) return nullptr;
    for (const WeaponDef& weapon : base_weapons()) {
        if (eng::equal_nocase(weapon.code, code)) return &weapon;
    }
    return nullptr;
}

}  // namespace

bool KnifeSteps::run_step() {
    switch (run_.step) {
        case Step::knife: into_kit(); return true;
        case Step::knife_room: open_room(); return true;
        case Step::knife_match: wait_for_match(); return true;
        case Step::knife_timeline: break;
        default: return false;
    }
    // Without a world nothing happens this frame, but the step still counts as handled.
    if (GameWorld* world = run_.world()) timeline(*world);
    return true;
}

void KnifeSteps::into_kit() {
    Session& session = run_.app.session;
    const WeaponDef* knife = chosen_knife(run_.options.weapon);
    if (run_.entered) {
        tries_ = 0;
        // Far enough back that the first try does not have to wait for try_spacing.
        last_try_ = -10;
        last_asked_ = false;
    }
    // Tested before the timeout, so a knife that arrives late is still used. Both ways out of this
    // block return, so below it knife is never null.
    if (!knife || loadout_has(session.joined.profile.loadout, knife->id)) {
        if (run_.screen() != Screen::lobby || run_.t <= 1) return;
        if (knife) run_.say("knife: carrying the %s (%s)", knife->display_name.c_str(), knife->code.c_str());
        const std::string map = run_.options.map.empty() ? "killhouse" : run_.options.map;
        proto::RoomSettings settings = scenario_room("Autotest knife", GameMode::team_deathmatch, map);
        settings.minutes = room_minutes;
        settings.third_person = true;
        session.lobby.create_room(settings);
        run_.autotest_next_step(Step::knife_room);
        return;
    }
    if (run_.t > longest_wait_for_kit) {
        run_.check(false, Severity::error, "knife: the %s never came into the kit", knife->display_name.c_str());
        run_.end_run();
        return;
    }
    if (run_.t > 0.5 && tries_ < most_tries && run_.now - last_try_ >= try_spacing) try_kit(*knife);
}

// Puts an owned knife into the kit; else, or when asking did not bring it, has staff grant it.
void KnifeSteps::try_kit(const WeaponDef& knife) {
    Session& session = run_.app.session;
    const proto::Profile& profile = session.joined.profile;
    const bool owned = session.inventory.owns_weapon(knife.id);
    const size_t slot = loadout_slot_for(profile.loadout, knife);
    ++tries_;
    last_try_ = run_.now;
    // Asking and granting take turns while the knife is owned: try 1 asks, try 2 grants, try 3
    // asks again. While it is not owned each try grants and leaves this false, so the first try
    // that finds it owned asks at once.
    last_asked_ = owned && !last_asked_;
    if (last_asked_) {
        // set_loadout is given a whole kit, so the present one is copied and only the knife's slot
        // replaced.
        Loadout kit = profile.loadout;
        kit[slot] = knife.id;
        session.equipment.set_loadout(profile.force, kit);
    } else {
        session.staff.global_staff_edit(std::to_string(session.account.account_id), proto::AccountField::grant_weapon,
                                        0, knife.code);
    }
    run_.say("knife: try %d: the %s %s, %s; kit slot %u holds %u; %u SP", tries_, knife.display_name.c_str(),
             owned ? "owned" : "not owned", last_asked_ ? "asked for in the kit" : "given",
             static_cast<unsigned>(knife.slot), static_cast<unsigned>(profile.loadout[slot]),
             static_cast<unsigned>(session.account.sp));
}

void KnifeSteps::open_room() {
    if (run_.screen() == Screen::room && run_.t > 1.5) {
        run_.app.session.lobby.start_game();
        run_.autotest_next_step(Step::knife_match);
    } else if (run_.t > longest_wait_for_room) {
        run_.check(false, Severity::error, "knife: the room never opened");
        run_.end_run();
    }
}

void KnifeSteps::wait_for_match() {
    GameWorld* world = run_.world();
    // A soldier who is not alive at 3 s is waited for until the match timeout.
    if (run_.screen() == Screen::match && world && world->state().own.own_alive && run_.t > 3) {
        world->face_open_view();
        world->switch_weapon_now(melee_slot);
        // Reset after the weapon switch, so that the first row's 1.6 s also give the knife time to
        // come up.
        clock_.reset(run_.now);
        run_.autotest_next_step(Step::knife_timeline);
    } else if (run_.t > longest_wait_for_match) {
        run_.check(false, Severity::error, "knife: the match never began");
        run_.end_run();
    }
}

// At most one row is played per frame, so a slow frame delays the rows after it and skips none.
void KnifeSteps::timeline(GameWorld& world) {
    const KnifeRow& row = knife_rows[clock_.row];
    if (!clock_.due(run_.now, row.wait)) return;
    // The readings are logged beside the picture and before the row's action, so both show the
    // same moment.
    if (row.shot) {
        run_.say("knife: %s: view %s; body %s; %d swings", row.shot, view_text(world.state()).c_str(),
                 body_text(world.state()).c_str(), static_cast<int>(own_shots(world.state())));
        run_.shot(row.shot);
    }
    TestControls& test = world.test_controls();
    switch (row.action) {
        case KnifeAction::swing:
            test.test_fire = true;
            test.test_forward = false;
            break;
        case KnifeAction::run:
            test.test_forward = true;
            test.test_fire = false;
            break;
        case KnifeAction::rest:
            test.test_forward = false;
            test.test_fire = false;
            break;
        // Only the camera changes here and in from_front; fire and forward stay as the last row
        // left them.
        case KnifeAction::third_person:
            world.test_state().third_person = true;
            test.test_camera_yaw = 50;
            test.test_camera_pitch = -8;
            break;
        case KnifeAction::from_front:
            test.test_camera_yaw = 165;
            test.test_camera_pitch = -6;
            break;
        case KnifeAction::none: break;
    }
    clock_.advance(run_.now);
    if (clock_.row < std::size(knife_rows)) return;
    run_.end_run();
}

}  // namespace brn
