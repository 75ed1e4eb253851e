/*
 * Visits a table of game modes, with a room and a match for each row, and photographs the room,
 * the match, the scores and, in the horror rows, the undead. run_step turns the current step into
 * a row, and play moves that row through its stages; to changes the stage and restarts the clock
 * that its waits are measured by. A row runs from making the room to leaving it, with longer ways
 * through for the two horror modes. If the world goes away midway, without_world takes over.
 */
#include "Game/Autotest/ModesSteps.h"

#include "Common/Rules/Horror.h"
#include "Game/App/App.h"
#include "Game/Autotest/ScenarioRooms.h"
#include "Game/World/GameWorld.h"
#include "Game/World/ModeKeys.h"
#include "Server/Core/Server.h"

namespace brn {

// A row's place in the table is also the number in its photographs' names, so moving a row renames
// them. The objective is read only when has_objective is true, which is why the other rows can
// leave it as {}.
struct ModesRow {
    GameMode mode;
    const char* map;
    const char* label;
    bool has_objective;
    ModeObjectKind objective;  // walked to, when it has one
    double wait;               // seconds in the match before looking
};

namespace {

constexpr ModesRow modes_rows[] = {
    {GameMode::team_battle, "missile", "tb_blast", true, ModeObjectKind::bomb_site, 4},
    {GameMode::team_battle, "nervegas", "tb_takeback", true, ModeObjectKind::item, 4},
    {GameMode::capture_the_captain, "crossroad", "ctc", false, {}, 4},
    {GameMode::captain, "train", "captain", false, {}, 4},
    {GameMode::horror, "nervegashorror", "horror", false, {}, 24},
    {GameMode::horror2, "villagehorror", "horror2", true, ModeObjectKind::heal_station, 3},
    {GameMode::team_slayer, "satellite", "slayer", false, {}, 4},
    {GameMode::occupy, "silo", "occupy", true, ModeObjectKind::console, 4},
    {GameMode::pirate, "pirateship", "pirate", true, ModeObjectKind::stronghold, 6},
    {GameMode::sniper, "basecamp", "sniper", false, {}, 4},
};
constexpr int modes_row_count = static_cast<int>(std::size(modes_rows));

constexpr uint8_t room_bots = 7;
// Measured on the same clock as a row's own wait, so it must stay above the longest of those, the
// 24 s of the horror row, or that row would be given up before it is looked at.
constexpr double longest_wait_for_match = 90;
constexpr double longest_wait_for_undead = 30;
constexpr double longest_wait_for_hunter = 20;
constexpr Undead hunter = Undead::hunter;

// A captain's record has this role.
constexpr ModeRole captain_role = ModeRole::captain;

// Null when the world holds no record for the own soldier, which the callers take to mean a plain
// soldier. In spite of the lookup's name, the record can also be a captain's.
const proto::ModeSoldier* own_record(const GameWorld& world) {
    return world.find_undead(world.state().own_id);
}

// The modes that have roles without objectives: the captains and the first horror mode.
bool tells_roles(GameMode mode) {
    return mode == GameMode::capture_the_captain || mode == GameMode::captain || mode == GameMode::horror;
}

}  // namespace

bool ModesSteps::run_step() {
    if (rows_ended(run_, Step::modes_end)) return true;
    const int index = row_at_step(run_.step, Step::modes, modes_row_count);
    if (index < 0) return false;
    // The row before left stage_ at its own end, so a newly entered step has to begin again with
    // making a room.
    if (run_.entered) stage_ = Stage::make_room;
    play(modes_rows[index], index);
    return true;
}

// Seven soldiers shoot Horror Mode's two host zombies down within seconds, and when the player is one of them the
// round ends with no undead left to photograph. In that row the hosted server's bots therefore get their health back
// instead of dying.
void ModesSteps::keep_bots_alive(const GameWorld& world) {
    // play calls this in each frame while the horror match is waited for. The flag makes it ask
    // once for each room, and make_room clears it again. Without a server hosted by this program
    // nothing is sent.
    if (bots_kept_alive_) return;
    bots_kept_alive_ = true;
    constexpr uint32_t normal_and_kept_alive = 0x80;
    if (brns::Server* server = run_.app.local_host.local_server())
        server->queue_bot_mode(world.state().own_id, normal_and_kept_alive);
}

// Stage changes within a row go through here. With stage_ set alone, the old stage's time would
// run on, and the wait of the new one could be over at once.
void ModesSteps::to(Stage stage) {
    stage_ = stage;
    restart_stage(run_);
}

// Row 4 with the suffix _undead gives M4_horror_undead.
std::string ModesSteps::shot_name(int index, const ModesRow& row, const char* suffix) const {
    return eng::stringf("M%d_%s%s", index, row.label, suffix);
}

// Lets the test controls play an undead whom the match has not made of the player. The second
// horror mode goes through it in order: a Hunter still choosing, a Hunter chosen, and Undead::none
// to take it back before the row goes on or leaves.
void ModesSteps::stand_in(GameWorld& world, Undead kind, bool choosing) {
    TestControls& test = world.test_controls();
    test.undead = kind;
    test.undead_choosing = choosing;
}

void ModesSteps::report(const ModesRow& row, const GameWorld& world) {
    const WorldState& state = world.state();
    const size_t objectives = state.mode.state.objects.size();
    const size_t roles = state.mode.state.soldiers.size();
    std::string you = "a soldier";
    if (const proto::ModeSoldier* own = own_record(world)) {
        if (own->kind != Undead::none) {
            you = undead_kind(own->kind).name;
        } else if (own->role == captain_role) {
            you = "a captain";
        }
    }
    // Silence is noted only where something was to be expected. On satellite, zero objectives and
    // zero roles pass; on train, where the mode tells roles, the same zeros are noted.
    const bool may_be_silent = !row.has_objective && !tells_roles(row.mode);
    const bool told = objectives > 0 || roles > 0 || may_be_silent;
    run_.check_why(told, Severity::noted, "the game type said nothing",
                   "modes: %s on %s: %zu objectives, %zu roles, phase %u; you are %s", mode_info(row.mode).name,
                   row.map, objectives, roles, unsigned{state.mode.state.outbreak}, you.c_str());
}

// Once the match world has gone (the match ended, or the client left it), the waits that have a limit still count it
// and fail when it runs out, and the short pauses after them lead out of the row as in a match. The other stages have
// nothing to wait for without a world, and the stuck check ends the run there.
void ModesSteps::without_world(const ModesRow& row, int index, double s) {
    // Each stage has its own clock, so the limits add up: with the world lost during skills, that
    // wait fails at 20 s and the search for undead 30 s later, and only then do the short pauses
    // lead out of the row.
    switch (stage_) {
        case Stage::find_undead:
            if (s <= longest_wait_for_undead) return;
            run_.check(false, Severity::error, "modes: %s: no undead came into sight", row.label);
            to(Stage::face_undead);
            return;
        case Stage::skills:
            if (s <= longest_wait_for_hunter) return;
            run_.check(false, Severity::error, "modes: %s: never came in as a Hunter", row.label);
            to(Stage::find_undead);
            return;
        case Stage::face_undead:
            if (s > 0.7) to(Stage::undead_seen);
            return;
        case Stage::undead_seen:
            if (s <= 0.15) return;
            run_.shot(shot_name(index, row, "_undead"));
            if (row.mode == GameMode::horror2) {
                to(Stage::death_view);
                return;
            }
            run_.app.match.leave_match();
            to(Stage::leave_room);
            return;
        case Stage::death_view:
            if (s <= 0.8) return;
            run_.shot(shot_name(index, row, "_death"));
            run_.app.match.leave_match();
            to(Stage::leave_room);
            return;
        default: return;
    }
}

void ModesSteps::play(const ModesRow& row, int index) {
    App& app = run_.app;
    const double s = run_.t;
    GameWorld* world = run_.world();
    switch (stage_) {
        case Stage::make_room: {
            if (run_.screen() != Screen::lobby || s <= 0.8) return;
            proto::RoomSettings settings =
                scenario_room(std::string("Autotest ") + mode_info(row.mode).name, row.mode, row.map);
            settings.bots = room_bots;
            settings.bot_skill = BotSkill::easy;
            app.session.lobby.create_room(settings);
            bots_kept_alive_ = false;
            to(Stage::start);
            return;
        }
        case Stage::start:
            if (run_.screen() != Screen::room || s <= 1.2) return;
            run_.shot(shot_name(index, row, "_room"));
            app.session.lobby.start_game();
            to(Stage::wait_for_match);
            return;
        case Stage::wait_for_match:
            run_.long_wait = true;
            if (row.mode == GameMode::horror && run_.screen() == Screen::match && world) keep_bots_alive(*world);
            // The stage's clock starts when the game is asked to start, so loading counts towards
            // the row's wait. With a wait of 4, a match that appears after 6 s is looked at in its
            // first frame.
            if (run_.screen() == Screen::match && world && s > row.wait) {
                // Tried once, just before the look. A failure is logged as an error, but the row
                // still gets its pictures.
                if (row.has_objective && !world->stand_by_mode_object(row.objective))
                    run_.check(false, Severity::error, "modes: %s: nothing of that kind to stand at", row.label);
                to(Stage::look);
            } else if (s > longest_wait_for_match) {
                run_.check(false, Severity::error, "modes: %s: the match never began", row.label);
                to(Stage::leave_room);
            }
            return;
        // Leaving is handled before the world is tested, because the world goes away while it
        // happens and without_world has no case for these two stages.
        case Stage::leave_room:
        case Stage::next_row: leave_row(run_, s, stage_, [this](Stage next) { to(next); }); return;
        default: break;
    }
    if (!world) {
        without_world(row, index, s);
        return;
    }
    TestControls& test = world->test_controls();
    switch (stage_) {
        case Stage::look:
            if (s <= 0.8) return;
            run_.shot(shot_name(index, row, "_match"));
            report(row, *world);
            test.scores_shown = true;
            to(Stage::scores);
            return;
        case Stage::scores: {
            if (s <= 0.5) return;
            run_.shot(shot_name(index, row, "_scores"));
            test.scores_shown = false;
            if (row.mode == GameMode::horror2) {
                const proto::ModeSoldier* own = own_record(*world);
                // A player whom the match has really made undead keeps his own state. The Hunter
                // is stood in only for one who has no record or is still human.
                if (!own || own->kind == Undead::none) stand_in(*world, hunter, true);
                to(Stage::choose_class);
            } else if (row.mode == GameMode::horror) {
                to(Stage::find_undead);
            } else {
                app.match.leave_match();
                to(Stage::leave_room);
            }
            return;
        }
        case Stage::face_undead:
            if (s <= 0.7) return;
            // Turned to a second time, because the undead may have moved during the 0.7 s since
            // the first turn. The picture then follows after only 0.15 s.
            world->face_nearest_undead();
            to(Stage::undead_seen);
            return;
        case Stage::choose_class: {
            if (s <= 0.5) return;
            run_.shot(shot_name(index, row, "_select"));
            const proto::ModeSoldier* own = own_record(*world);
            // The test from the scores stage is made again, as the player may have been turned
            // since. A real undead sends his choice to the match; for a stood-in one only the test
            // controls change.
            if (own && own->kind != Undead::none) {
                world->choose_undead(hunter);
            } else {
                stand_in(*world, hunter, false);
            }
            hunter_rose_ = false;
            to(Stage::skills);
            return;
        }
        case Stage::find_undead:
            if (world->face_nearest_undead()) {
                to(Stage::face_undead);
            } else if (s > longest_wait_for_undead) {
                run_.check(false, Severity::error, "modes: %s: no undead came into sight", row.label);
                // Goes on after the failure too, so that the row still takes its remaining
                // pictures and leaves its match in the usual way.
                to(Stage::face_undead);
            }
            return;
        case Stage::undead_seen:
            if (s <= 0.15) return;
            run_.shot(shot_name(index, row, "_undead"));
            if (row.mode != GameMode::horror2) {
                app.match.leave_match();
                to(Stage::leave_room);
                return;
            }
            stand_in(*world, hunter, false);
            world->sample_death_report();
            to(Stage::death_view);
            return;
        case Stage::death_view:
            if (s <= 0.8) return;
            run_.shot(shot_name(index, row, "_death"));
            stand_in(*world, Undead::none, true);
            app.match.leave_match();
            to(Stage::leave_room);
            return;
        case Stage::skills: {
            // He may be shot within moments of rising, by the humans near the spawn point, and ask for a class again
            // while dead; the Hunter is chosen for him each time he is asked, and a rise seen at any frame counts.
            if (choosing_undead(world->state())) world->choose_undead(hunter);
            if (world->state().own.own_alive) hunter_rose_ = true;
            // hunter_rose_ keeps a rise seen in an earlier frame: if he rises at 0.2 s and is shot
            // at 0.4 s, the picture is still taken after 0.5 s and the wait does not fail.
            if (s > 0.5 && hunter_rose_) {
                run_.shot(shot_name(index, row, "_skills"));
                stand_in(*world, Undead::none, true);
                to(Stage::find_undead);
            } else if (s > longest_wait_for_hunter) {
                const proto::ModeSoldier* own = own_record(*world);
                run_.check(false, Severity::error, "modes: %s: never came in as a Hunter (class %u, status 0x%02x)",
                           row.label, own ? unsigned(own->kind) : 0u, own ? unsigned(own->status) : 0u);
                stand_in(*world, Undead::none, true);
                to(Stage::find_undead);
            }
            return;
        }
        default: return;
    }
}

}  // namespace brn
