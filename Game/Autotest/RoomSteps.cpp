/*
 * Takes the test run from the lobby into a match, either by making a room or by joining the first
 * one listed. A run that makes a room chooses map, mode and weapon, tours the shop while buying
 * and using things, waits for players and for its kit, and starts the game; a run that joins only
 * picks a side and reports ready. Both meet in `loading`, after which `match_start` hands over to
 * the branch that the options ask for. Purchases are asked for in one step and looked at in a
 * later one, because the server has to answer in between. The pack's character, the weapon's
 * progress and the start times of standing still are remembered from frame to frame.
 */
#include "Game/Autotest/RoomSteps.h"

#include <algorithm>

#include <imgui.h>
#include <imgui_internal.h>
#include "Common/Rules/Forces.h"
#include "Common/Rules/Loadout.h"
#include "Common/Rules/PackRegistry.h"
#include "Common/Rules/Parts.h"
#include "Common/Rules/Weapons.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/Text.h"
#include "Game/App/App.h"
#include "Game/Render/FramePipe.h"
#include "Game/Render/ModelStage.h"
#include "Game/Settings/Choices.h"
#include "Game/World/GameWorld.h"

namespace brn {
namespace {

// The game types that the room tries, in this order, for the room's map.
constexpr GameMode room_modes[] = {GameMode::team_deathmatch, GameMode::pirate, GameMode::horror2,
                                   GameMode::horror,          GameMode::occupy, GameMode::team_battle};
constexpr uint8_t room_goal = 100;
constexpr uint8_t room_minutes = 10;
constexpr int most_weapon_purchases = 3;
// In seconds of the start step; after that the game is started with whoever is there.
constexpr double longest_wait_for_players = 35;
// This is kept below the one second that `at_spot` holds him at the least, so the report comes
// while he still stands there.
constexpr double shadow_report_after = 0.9;

// The shop's things that the tour buys and uses.
constexpr uint16_t days_item = 1010;
constexpr uint16_t colour_item = 1031;
constexpr uint8_t colour_value = 2;
constexpr uint8_t second_force = 1;
constexpr int days_offer = 1;
// An index into the built-in characters, not an id; `shown_force` lowers it when the list is
// shorter.
constexpr size_t shop_force_index = 4;
constexpr int parts_tab = 3;       // the character shop's tab of worn parts
constexpr int worn_parts_tab = 3;  // and the characters inventory's

// Among all weapons, the built-in ones first and then those of the packs, by code ignoring case.
const WeaponDef* any_weapon_of_code(std::string_view code) {
    for (const WeaponDef* weapon : pack::all_weapons()) {
        // The first match wins, so a built-in weapon hides a pack's weapon of the same code.
        if (eng::equal_nocase(weapon->code, code)) return weapon;
    }
    return nullptr;
}

}  // namespace

bool RoomSteps::run_step() {
    switch (run_.step) {
        case Step::make_room: make_room(); break;
        case Step::room: room(); break;
        case Step::shop:
        case Step::character_shop:
        case Step::inventory_weapons:
        case Step::inventory_characters:
        case Step::item_shop:
        case Step::buy_days:
        case Step::inventory_items:
        case Step::use_colour:
        case Step::torso_part:
        case Step::parts_worn:
        case Step::room_soldier: shop_tour(run_.step); break;
        case Step::start_match: start_match(); break;
        case Step::loading: loading(); break;
        case Step::match_start: match_start(); break;
        case Step::join_room: join_room(); break;
        case Step::joined_room: joined_room(); break;
        default: return false;
    }
    return true;
}

// ---- The room

void RoomSteps::make_room() {
    if (run_.t <= 1) return;
    App& app = run_.app;
    LobbyScreensState& lobby = app.state.lobby;
    run_.shot("07_make_room");

    proto::RoomSettings settings;
    settings.title = "Autotest room";
    settings.map = run_.options.map.empty() ? "crossroad" : run_.options.map;
    // This stays when none of the modes tried below lists the map.
    settings.mode = GameMode::team_deathmatch;
    for (const GameMode mode : room_modes) {
        // The order of `room_modes` decides: a map listed for both horror and occupy is played as
        // horror, which comes first.
        const std::vector<std::string> maps = app.maps.maps_for_mode(mode);
        if (std::ranges::find(maps, settings.map) == maps.end()) continue;
        settings.mode = mode;
        break;
    }
    settings.goal = room_goal;
    settings.minutes = room_minutes;
    // The time of day is taken from the lobby's form for a new room and not set by the test.
    settings.time_of_day = lobby.new_room.time_of_day;

    const WeaponDef* gun = run_.options.weapon.empty() ? nullptr : any_weapon_of_code(run_.options.weapon);
    // `gun` is passed by reference, so without --weapon the packs can supply one, and the code
    // below treats it like a weapon that was asked for.
    if (run_.options.packs) choose_pack_content(settings, gun);
    if (gun) {
        carry_weapon(*gun, "buying the %s (%s) to carry it");
    } else if (!run_.options.weapon.empty()) {
        // A code that no weapon has is reported, but the room is made all the same.
        run_.problem("no weapon %s", run_.options.weapon.c_str());
    }

    lobby.make_room_open = false;
    // This step runs outside every window, where closing "the current popup" means nothing: whatever popup is open
    // is closed down to none.
    if (!ImGui::GetCurrentContext()->OpenPopupStack.empty()) ImGui::ClosePopupToLevel(0, true);
    app.session.lobby.create_room(settings);
    run_.autotest_next_step(Step::room);
}

// Buys the weapon when it is not owned, else puts it into the kit of the current force.
void RoomSteps::carry_weapon(const WeaponDef& weapon, const char* bought_text) {
    Session& session = run_.app.session;
    if (!session.inventory.owns_weapon(weapon.id)) {
        // The recharge is asked for before the purchase, so that the points are there when the
        // price is taken.
        if (session.account.sp < weapon.price) session.shop.recharge_sp();
        session.shop.buy(ShopKind::weapon, weapon.id, 0);
        // The text is a format that must take two strings, the name and then the code.
        run_.say(bought_text, weapon.display_name.c_str(), weapon.code.c_str());
        // The kit is left alone here, since the weapon is not owned yet; `weapon_once_done` comes
        // back to it before the match.
        return;
    }
    const proto::Profile& profile = session.joined.profile;
    Loadout kit = profile.loadout;
    // The kit is a copy in which one slot changes, so the other weapons are kept when the whole
    // kit is sent.
    kit[loadout_slot_for(kit, weapon)] = weapon.id;
    session.equipment.set_loadout(profile.force, kit);
    run_.say("carrying the %s (%s)", weapon.display_name.c_str(), weapon.code.c_str());
}

// The map, the gun and the character of the joined server's packs.
void RoomSteps::choose_pack_content(proto::RoomSettings& settings, const WeaponDef*& gun) {
    // The snapshot is taken once, so the map, the gun and the character chosen here come from the
    // same content.
    const pack::Snapshot content = pack::mounted();
    // This is an error only when all three lists are empty. The run goes on either way, so each
    // choice below tests its own list again.
    if (content->maps.empty() && content->weapons.empty() && content->characters.empty())
        run_.check(false, Severity::error, "--packs, and this server has none");
    if (run_.options.map.empty() && !content->maps.empty()) settings.map = content->maps.front().id;
    // A --weapon that names nothing stays a missing weapon; only without one does the pack choose the gun.
    if (run_.options.weapon.empty() && !content->weapons.empty()) {
        // The first weapon is the fallback, and the first one whose name starts with "x/" is
        // preferred: of "a/1", "x/2" and "x/3", the second is taken.
        gun = &content->weapons.front();
        for (const WeaponDef& weapon : content->weapons) {
            if (!weapon.name.starts_with("x/")) continue;
            gun = &weapon;
            break;
        }
    }
    // -1 stands for no pack character, which `room` and `shown_force` both test for.
    pack_character_ = content->characters.empty() ? -1 : content->characters.front().id;
    Session& session = run_.app.session;
    // Whether this purchase went through is looked at in `room`, the next step.
    if (pack_character_ >= 0 && !session.inventory.owns_force(static_cast<uint8_t>(pack_character_)))
        session.shop.buy(ShopKind::force, static_cast<uint16_t>(pack_character_), 0);
    run_.say("packs: the map %s (%s), the gun %s, the character %s", settings.map.c_str(),
             run_.app.maps.map_title(settings.map).c_str(), gun ? gun->code.c_str() : "",
             content->characters.empty() ? "none" : content->characters.front().display_name.c_str());
}

void RoomSteps::room() {
    if (run_.screen() != Screen::room || run_.t <= 1.5) return;
    run_.shot("08_room");
    Session& session = run_.app.session;
    if (run_.options.packs && pack_character_ >= 0) {
        const auto force = static_cast<uint8_t>(pack_character_);
        if (session.inventory.owns_force(force)) {
            // The profile's present kit is sent along, so the pack's character carries the same
            // weapons.
            session.equipment.set_loadout(force, session.joined.profile.loadout);
        } else {
            run_.check(false, Severity::error, "the pack's character was not bought");
        }
    }
    // The shop is entered from the room, so the room is noted as the screen to return to.
    run_.app.state.return_screen = Screen::room;
    run_.app.navigation.go(Screen::shop);
    run_.autotest_next_step(Step::shop);
}

// ---- The shop tour

void RoomSteps::shop_tour(Step step) {
    // Each case photographs the view that the case before it set up, then prepares the next view
    // and moves on. A view must therefore be set before the step changes, and the delays give it
    // time to be drawn and the server time to answer.
    App& app = run_.app;
    Session& session = app.session;
    ShopState& shop = app.state.shop;
    const double t = run_.t;
    switch (step) {
        case Step::shop:
            if (run_.screen() != Screen::shop || t <= 1.2) return;
            run_.shot("09_shop");
            shop.page = ShopPage::characters;
            // Both fields get the same character, so that the one picked is also the one on show.
            shop.picked = shown_force();
            shop.browsed_force = shop.picked;
            run_.autotest_next_step(Step::character_shop);
            return;
        case Step::character_shop: {
            // The picture waits for at least a second and until no built-in character's model is
            // loading, but no longer than 15 s. Models ready at 0.4 s are photographed just after
            // 1 s; with one still loading at 15 s, the picture is taken without it.
            bool previews_ready = t > 1;
            const std::span<const ForceDef> forces = base_forces();
            for (const ForceDef& force : forces)
                previews_ready = previews_ready && !app.model_stage().is_loading(force.id, {});
            if (!previews_ready && t <= 15) return;
            run_.shot("09b_character_shop");
            shop.page = ShopPage::inventory;
            shop.inventory_tab = InventoryTab::weapons;
            // -1 takes back the pick made for the character shop, so that the inventory opens with
            // nothing picked.
            shop.picked = -1;
            shop.browsed_force = -1;
            run_.autotest_next_step(Step::inventory_weapons);
            return;
        }
        case Step::inventory_weapons:
            if (t <= 1) return;
            run_.shot("09d_inventory_weapons");
            shop.inventory_tab = InventoryTab::characters;
            run_.autotest_next_step(Step::inventory_characters);
            return;
        case Step::inventory_characters:
            if (t <= 1) return;
            run_.shot("09e_inventory_characters");
            shop.page = ShopPage::items;
            shop.picked_part = days_item;
            run_.autotest_next_step(Step::item_shop);
            return;
        case Step::item_shop:
            if (t <= 1) return;
            run_.shot("09f_item_shop");
            // This opens the purchase dialog only for the next picture; the purchase itself is
            // made in the next step, directly through the session.
            shop.open_buy(ShopKind::item, days_item);
            shop.buy_offer = days_offer;
            run_.autotest_next_step(Step::buy_days);
            return;
        case Step::buy_days:
            if (t <= 0.8) return;
            run_.shot("09g_buy_days");
            // -1 closes the dialog that has just been photographed.
            shop.buy_item = -1;
            session.shop.buy(ShopKind::item, days_item, 0);
            // The colour item is bought here because the next two steps pick and use it.
            session.shop.buy(ShopKind::item, colour_item, 0);
            shop.page = ShopPage::inventory;
            shop.inventory_tab = InventoryTab::items;
            shop.picked_part = colour_item;
            run_.autotest_next_step(Step::inventory_items);
            return;
        case Step::inventory_items:
            if (t <= 1.2) return;
            run_.shot("09h_inventory_items");
            shop.use_item = colour_item;
            shop.use_value = colour_value;
            run_.autotest_next_step(Step::use_colour);
            return;
        case Step::use_colour:
            if (t <= 0.8) return;
            run_.shot("09i_use_colour");
            // As with the purchase, the dialog is only shown and closed again, and the use goes
            // through the session.
            shop.use_item = -1;
            session.shop.use_item(colour_item, colour_value, "");
            // The part bought below is for this character, so he is given the present kit when
            // owned already and bought otherwise.
            if (session.inventory.owns_force(second_force)) {
                session.equipment.set_loadout(second_force, session.joined.profile.loadout);
            } else {
                session.shop.buy(ShopKind::force, second_force, 0);
            }
            shop.page = ShopPage::characters;
            shop.char_tab = parts_tab;
            shop.browsed_force = second_force;
            // Without a fitting part the former pick stays, and the tour goes on to the torso
            // picture anyway.
            if (const int part = buy_torso_part(); part >= 0) shop.picked_part = part;
            run_.autotest_next_step(Step::torso_part);
            return;
        case Step::torso_part:
            if (t <= 1.5) return;
            run_.shot("09j_charshop_torso");
            shop.page = ShopPage::inventory;
            shop.inventory_tab = InventoryTab::characters;
            shop.inventory_sub_tab = worn_parts_tab;
            run_.autotest_next_step(Step::parts_worn);
            return;
        case Step::parts_worn:
            if (t <= 1.2) return;
            run_.shot("09k_parts_worn");
            // The shop is put back to its weapons page with nothing picked, so that the tour's
            // choices do not linger after it.
            shop.page = ShopPage::weapons;
            shop.inventory_tab = InventoryTab::weapons;
            shop.inventory_sub_tab = 0;
            shop.picked_part = -1;
            shop.kit_taken = false;
            app.navigation.go(Screen::room);
            run_.autotest_next_step(Step::room_soldier);
            return;
        case Step::room_soldier:
            // The change of screen may take some frames, so the screen is tested as well as the
            // time.
            if (run_.screen() != Screen::room || t <= 1) return;
            run_.shot("09c_room_soldier");
            run_.autotest_next_step(Step::start_match);
            return;
        default: return;
    }
}

// The cheapest torso of the second force that gives it something; its id, or -1 when there is none.
int RoomSteps::buy_torso_part() {
    const PartDef* cheapest = nullptr;
    for (const PartDef& part : base_parts()) {
        // Only torsos worn by the second character count, since a part for another one would not
        // show on him.
        if (part.kind != PartKind::worn || part.force != second_force || part.slot_name != "Torso") continue;
        if (part.speed <= 0) continue;  // the first of its stats
        // The strict comparison keeps the first of equally cheap parts: of the prices 300, 200 and
        // 200, the second is taken. Prices are those of a part's first offer.
        if (!cheapest || part.offers[0].price < cheapest->offers[0].price) cheapest = &part;
    }
    if (!cheapest) return -1;
    run_.app.session.shop.buy(ShopKind::item, cheapest->id, 0);
    run_.say("buying the part %s (%s)", cheapest->name.c_str(), cheapest->code.c_str());
    return cheapest->id;
}

// The character that the character shop shows: the packs' with --packs, else one of the first built-in ones.
int RoomSteps::shown_force() const {
    if (run_.options.packs && pack_character_ >= 0) return pack_character_;
    const std::span<const ForceDef> forces = base_forces();
    // This has to come before the line below, where an empty list's unsigned size minus one would
    // wrap to a huge index.
    if (forces.empty()) return -1;
    // With three characters the index is 2, the last one; with eight it is 4.
    return forces[std::min(forces.size() - 1, size_t{shop_force_index})].id;
}

// ---- The match start

bool RoomSteps::weapon_once_done() {
    // True means that the match may start as far as the weapon goes, false that a new purchase has
    // just been made and needs time. `start_match` asks again on its later frames, until the
    // weapon is in the kit, has no known code or has used up its purchases.
    if (weapon_done_ || run_.options.weapon.empty()) return true;
    const WeaponDef* weapon = weapon_by_code(run_.options.weapon);
    if (!weapon) {
        weapon_done_ = true;
        return true;
    }
    Session& session = run_.app.session;
    if (!session.inventory.owns_weapon(weapon->id)) {
        // After three purchases without success the match starts without the weapon, so a server
        // that refuses the sale cannot hold up the run for good.
        if (weapon_purchases_ >= most_weapon_purchases) return true;
        ++weapon_purchases_;
        carry_weapon(*weapon, "buying the %s (%s) again");
        // The clock starts anew so that `start_match` waits another 0.6 s before it looks whether
        // the weapon has arrived.
        run_.restart_clock();
        return false;
    }
    // Owning the weapon does not put it into the kit, and without this the match would start with
    // the former one. The text may be empty because `carry_weapon` uses it only for a weapon that
    // is not owned.
    if (!loadout_has(session.joined.profile.loadout, weapon->id)) {
        carry_weapon(*weapon, "");
        run_.restart_clock();
    }
    // This is set even though the kit may still be on its way; `start_match` waits for that
    // separately through `loadout_pending`.
    weapon_done_ = true;
    return true;
}

void RoomSteps::start_match() {
    Session& session = run_.app.session;
    if (run_.screen() != Screen::room || run_.t <= 0.6) return;
    const std::optional<proto::RoomState>& room = session.lobby.room;
    // Without a room state there are no members, so the run waits unless no players are expected.
    const size_t members = room ? room->members.size() : 0;
    // With four expected and three present, the start waits until 35 s have passed in this step.
    if (members < static_cast<size_t>(run_.options.expect) && run_.t < longest_wait_for_players) return;
    // A kit goes to the game server by way of the account service; started before that answer, the match would arm
    // the old kit and the run would play without the weapon it was given.
    if (!weapon_once_done() || session.equipment.loadout_pending()) return;
    session.lobby.start_game();
    run_.autotest_next_step(Step::loading);
}

void RoomSteps::loading() {
    if (run_.screen() == Screen::loading) {
        run_.shot("10_loading");
        run_.autotest_next_step(Step::match_start);
    } else if (run_.screen() == Screen::match) {
        run_.say("the map loaded before the loading screen could be photographed");
        run_.autotest_next_step(Step::match_start);
    }
}

void RoomSteps::match_start() {
    if (run_.screen() != Screen::match) return;
    const TestOptions& options = run_.options;
    // The options are tried in a fixed order, glow before watching, and both come before the world
    // is asked for, since their own steps take over from here.
    if (run_.t > 2 && options.view_glow) {
        run_.autotest_next_step(Step::glow_first);
        return;
    }
    if (run_.t > 2 && options.watch) {
        run_.autotest_next_step(Step::watch_others);
        return;
    }
    GameWorld* world = run_.world();
    if (!world) return;

    if (options.stand_given) {
        const auto& [x, y, z, yaw, pitch] = options.stand;
        // He is put back on every frame, so that nothing moves him off the place before the
        // picture.
        world->teleport_player({x, y, z}, yaw, pitch);
        if (stand_start_ < 0) stand_start_ = run_.now;
        // Two clocks must both have run: a second since he was first put there, and 2.5 s of this
        // step. Then the run ends without the rest of the walk.
        if (run_.now - stand_start_ >= 1 && run_.t > 2.5) {
            run_.shot("11_match");
            run_.end_run();
        }
        return;
    }
    // `at_spot` also does the facing, so it has to run on each frame until the step ends, not just
    // until it first returns true.
    if (options.spot >= 0 && !at_spot(*world)) return;
    if (run_.t <= 2.5) return;
    run_.shot("11_match");
    if (options.pad_test) {
        run_.autotest_next_step(Step::pad_forward);
        return;
    }
    first_match_frames(*world);
    run_.autotest_next_step(Step::run_and_fire);
}

// Keeps the soldier at the spawn spot, facing as asked, and tells of the sun's shadows and the water there. False
// until he has stood there a second.
bool RoomSteps::at_spot(GameWorld& world) {
    const TestOptions& options = run_.options;
    // He is turned on every frame, and a later call turns him again: facing away from the sun
    // replaces this direction, and facing water replaces both.
    world.face_sun(options.spot, options.spot_yaw, options.spot_wall, options.spot_sun);
    // A negative time means that he has not stood there yet, so the second counts from the first
    // frame with a world and not from the start of the step.
    if (spot_start_ < 0) spot_start_ = run_.now;
    const double since = run_.now - spot_start_;
    if (options.spot_shadow) {
        world.face_away_from_sun();
        // The flag keeps this to one report, although the method goes on being called.
        if (since >= shadow_report_after && !shadows_told_) {
            shadows_told_ = true;
            run_.say("soldiers' shadows: %s, the sun %s", shadows_name(run_.app.settings.shadows),
                     world.sun_shadows_drawn() ? "casts" : "casts none (no sun to speak of, or off)");
        }
    }
    if (options.spot_water) {
        const bool found = world.face_water();
        // The search is repeated on each frame to keep him facing the water, but its result is
        // told only the first time.
        if (!water_told_) {
            water_told_ = true;
            run_.say("the map's water is %s", found ? "found: facing it" : "NOT found");
        }
    }
    return since >= 1;
}

// The Fidelity numbers, the start of the sound recording, and the soldier on his way.
void RoomSteps::first_match_frames(GameWorld& world) {
    App& app = run_.app;
    if (app.settings.fidelity) {
        const FramePipe& pipe = app.display.frame_pipe;
        run_.say("Fidelity: surfaces %s, %d lights drawn", pipe.finishes() ? "on" : "off", pipe.lights_drawn());
    }
    app.mixer.start_capture(eng::path_from_utf8(app.options.autotest) / "match_audio.wav");
    // The time is told right after the recording starts, so that moments in the log can be found
    // in the sound file.
    run_.say("recording the match's sound from t %.3f", run_.now);
    float peak = 0;
    float rms = 0;
    app.mixer.take_levels(peak, rms);
    TestControls& test = world.test_controls();
    // He walks without firing at first; the next step, `run_and_fire`, takes over from these
    // controls.
    test.test_forward = true;
    test.test_fire = false;
    world.radio(0, 0);
}

// ---- Joining the first listed room

void RoomSteps::join_room() {
    const Lobby& lobby = run_.app.session.lobby;
    // The test for an empty list also guards `begin()` below, which may only be read when there is
    // a room.
    if (run_.screen() != Screen::lobby || lobby.rooms.empty() || run_.t <= 0.5) return;
    run_.app.session.lobby.join_room(lobby.rooms.begin()->first, "", false);
    run_.autotest_next_step(Step::joined_room);
}

void RoomSteps::joined_room() {
    Session& session = run_.app.session;
    const std::optional<proto::RoomState>& room = session.lobby.room;
    // Being on the room's screen is not enough: the member list is needed below to find the host's
    // side.
    if (run_.screen() != Screen::room || run_.t <= 1 || !room || room->members.empty()) return;
    run_.shot("08_room_joined");
    if (const proto::RoomMember* me = session.lobby.my_room_member()) {
        // To watch the others is to face them: the side that the room's host is not on. The room may already have
        // put the newcomer there, and both sides must be manned for the match to start.
        const auto host = std::ranges::find_if(room->members, &proto::RoomMember::host);
        // Without a host in the list his own side stands in for the host's, so a watcher still
        // changes to the other one.
        const Side host_side = host == room->members.end() ? me->side : host->side;
        const Side facing_host = host_side == Side::red ? Side::blue : Side::red;
        // With the host on red a watcher asks for blue, otherwise for red. A run that does not
        // watch asks for the side it already has.
        session.lobby.change_team(run_.options.watch ? facing_host : me->side);
    }
    // The side is asked for before he reports ready, so that a start that follows at once finds
    // him on it.
    session.lobby.set_ready(true);
    // The room's host starts the game, so this path skips the shop tour and `start_match` and
    // waits for the loading screen.
    run_.autotest_next_step(Step::loading);
}

}  // namespace brn
