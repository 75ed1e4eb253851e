/*
 * Draws the room once a frame and turns clicks into calls on the session. room_screen looks up the
 * room and the player's own member, works out what the player may do, and hands that to one helper
 * for each part of the page. Two flags govern most controls: waiting, for what any member may
 * change before the match, and may_edit, for the host's rules. Edits to the rules are made on a
 * copy and sent to the lobby, never written into the room itself. The soldier picked in the seat
 * lists is kept in the screen state, where the kick button finds it.
 */
#include <imgui.h>

#include <cmath>

#include "Common/Rules/Forces.h"
#include "Common/Rules/Ranks.h"
#include "Common/Rules/Weapons.h"
#include "Engine/Core/Text.h"
#include "Game/Client/FrameClock.h"
#include "Game/Client/MapList.h"
#include "Game/Render/ModelStage.h"
#include "Game/Screens/Context/Actions.h"
#include "Game/Screens/Context/ScreenContext.h"
#include "Game/Screens/Context/ScreenState.h"
#include "Game/Screens/Frame/ChatBox.h"
#include "Game/Screens/Frame/LayoutPages.h"
#include "Game/Screens/Frame/PageBar.h"
#include "Game/Screens/Frame/WeaponIcon.h"
#include "Game/Screens/Frame/Words.h"
#include "Game/Screens/IdCard/IdCard.h"
#include "Game/Screens/Lobby/MakeRoom.h"
#include "Game/Screens/Room/Room.h"
#include "Game/Screens/Social/ClanMarkView.h"
#include "Game/Screens/Social/Social.h"
#include "Game/Session/Session.h"
#include "Game/Ui/ImageStore.h"
#include "Game/Ui/Kit.h"
#include "Game/Ui/Page.h"
#include "Game/Ui/Toasts.h"

namespace brn {
namespace {

using ui::kit::Box;

// These numbers name elements of the room's page layout, which gives each its place, so they must
// agree with it.
constexpr int leave_button = 2;
constexpr ChatElements chat = {.log = 11, .input = 13, .scope = 14};
constexpr int invite_button = 16;
constexpr int start_button = 26;
constexpr int mission_text = 27;
constexpr int map_picture = 40;
constexpr int map_selector = 41;
constexpr int force_selector = 42;
constexpr int type_selector = 43;
constexpr int kick_button = 44;
constexpr int mode_selector = 45;
constexpr int goal_selector = 46;
constexpr int minutes_selector = 47;
constexpr int view_selector = 48;
constexpr int red_list = 50;
constexpr int blue_list = 51;
constexpr int rank_picture = 52;
constexpr int hidden_element = 59;
constexpr int recharge_bar = 60;
// The first of two: loadout adds the weapon slot, so 61 and 62 are the bars, and likewise 63 and
// 64 the mend buttons. Neither pair's second number may be given to anything else.
constexpr int first_condition_bar = 61;
constexpr int first_mend_button = 63;
constexpr int title_text = 65;
constexpr int keep_button = 66;
constexpr int inventory_button = 69;
constexpr int map_title_text = 70;
constexpr int free_join_selector = 75;

// The soldier's picture is placed wider than its panel, starting at -52, and this box cuts off
// what would spill over the panel's left edge.
constexpr Box soldier_clip = {6, 113, 321, 599};
constexpr Box soldier_place = {-52, 116, 262, 596};
constexpr Box weapon_places[] = {{182, 124, 314, 174}, {182, 223, 314, 273}, {182, 322, 314, 364}};
constexpr Box throwing_place = {182, 372, 314, 414};
constexpr Box daytime_selector = {690, 458, 795, 477};
constexpr Box bottom_line = {0, 748, 258, 768};
// Ids for controls placed by code and not by the page. They must differ from other ids on the
// screen, such as those of the seats, which run from 5000 to 5007 and from 5100 to 5107.
constexpr int daytime_id = 9001;
constexpr int own_card_id = 9930;

constexpr ImU32 pale = ui::rgb(0xC8C8C2);
constexpr ImU32 light = ui::rgb(0xECECE8);
constexpr ImU32 green = ui::rgb(0x60D048);
constexpr ImU32 own_name = ui::rgb(0xE0DD5E);
constexpr ImU32 sp_colour = ui::rgb(0xE0C46E);
constexpr ImU32 mission_colour = ui::rgb(0x6096FF);
constexpr ImU32 broken = ui::rgb(0xEC5040);
constexpr ImU32 worn = ui::rgb(0xECA030);
constexpr ImU32 hint_colour = ui::rgb(0x7EC458);

// In percent: 20 and below is tinted as worn, and 0 as broken.
constexpr int worn_condition = 20;

void text_at(Box box, std::string_view text, ImU32 colour, float size = 12) {
    ui::kit::text(box, text, colour, ui::Align::left, true, size);
}

ui::ImageRef stage_image(const StagePicture& picture) {
    return {static_cast<ImTextureID>(picture.texture), picture.width, picture.height};
}

// The room's record of the player goes first; the profile stands in when the player has no member
// entry.
uint8_t current_force(const Session& session, const proto::RoomMember* me) {
    return me ? me->force : session.joined.profile.force;
}

// Lets the player step through the forces they may wear, then shows the soldier of the current
// one.
void force_and_soldier(ScreenContext& context, const ui::Page& page, const proto::RoomMember* me, bool waiting) {
    Session& session = context.session;
    std::vector<uint8_t> owned;
    for (const ForceDef& force : base_forces()) {
        // A force without a price belongs to everyone, so it is listed without asking the
        // inventory.
        if (force.price == 0 || session.inventory.owns_force(force.id)) owned.push_back(force.id);
    }
    const uint8_t force = current_force(session, me);
    const ForceDef* definition = force_def(force);
    const int step =
        page.draw_horiz_bar(force_selector, definition ? definition->display_name : "?", waiting && owned.size() > 1);
    if (step != 0 && !owned.empty()) {
        const int count = static_cast<int>(owned.size());
        const auto at = std::find(owned.begin(), owned.end(), force);
        const int index = at == owned.end() ? 0 : static_cast<int>(at - owned.begin());
        // Adding count keeps the sum from going negative, so the list wraps both ways: with 3
        // forces, a step of -1 from index 0 gives (3 + 0 - 1) % 3 = 2. A current force that is not
        // in the list counts as index 0. The weapons are sent along unchanged.
        session.equipment.set_loadout(owned[(count + index + step) % count], session.joined.profile.loadout);
    }
    page.draw_horiz_bar(type_selector, "Type-A", false);

    const std::vector<uint16_t> parts = session.inventory.worn_parts_of(force);
    // The soldier sways up to 10 to each side of the front, and one full sway takes about 10.5 on
    // the clock, which is two pi over 0.6.
    const float turn = 10 * std::sin(0.6f * static_cast<float>(context.clock.now));
    const StagePicture picture = context.program.model_stage().soldier_view(force, turn, parts);
    // The clip must be popped right after the picture, or it would cut everything drawn later.
    ui::kit::push_clip(soldier_clip);
    ui::kit::image(stage_image(picture), soldier_place, ui::white(), true);
    ui::kit::pop_clip();
}

// Slots 0 to 2 have fixed places, and all slots from 3 on share the one place for throwables. Only
// the first two slots have a condition bar and a mend button.
void loadout(ScreenContext& context, const ui::Page& page, bool waiting) {
    Session& session = context.session;
    const Loadout& weapons = session.joined.profile.loadout;
    for (size_t slot = 0; slot < std::size(weapon_places); ++slot) {
        if (const WeaponDef* weapon = weapon_def(weapons[slot]))
            ui::kit::image(weapon_icon(context.assets, context.images, *weapon), weapon_places[slot], ui::white(),
                           true);
    }
    std::vector<const WeaponDef*> throwables;
    for (size_t slot = 3; slot < weapons.size(); ++slot) {
        if (const WeaponDef* weapon = weapon_def(weapons[slot])) throwables.push_back(weapon);
    }
    // Empty slots were left out above, so the throwables present divide the 132 of width evenly:
    // two get 66 each. The least divisor of 1 avoids a division by zero when there are none.
    const float each = throwing_place.width() / std::max<size_t>(throwables.size(), 1);
    for (size_t k = 0; k < throwables.size(); ++k) {
        const float left = throwing_place.left + each * k;
        ui::kit::image(weapon_icon(context.assets, context.images, *throwables[k]),
                       {left, throwing_place.top, left + each, throwing_place.bottom}, ui::white(), true);
    }

    for (int i = 0; i < 2; ++i) {
        const WeaponDef* weapon = weapon_def(weapons[i]);
        // An empty slot counts as 100, which gives a full, untinted bar and nothing to mend.
        const int condition = weapon ? session.inventory.weapon_condition(weapon->id) : 100;
        const ImU32 tint = condition == 0 ? broken : condition <= worn_condition ? worn : ui::white();
        page.draw_value_bar(first_condition_bar + i, condition / 100.0f, tint);
        const bool wears = weapon && weapon->wears();
        // Mending needs a weapon that can wear and has worn; the button also needs the room to be
        // waiting.
        const bool needs_mending = wears && condition < 100;
        std::string hint = "This weapon never wears";
        if (needs_mending) {
            hint = eng::stringf("%u%% left: mend it for SP %s", condition,
                                eng::group_digits(session.shop.repair_cost(weapon->id)).c_str());
        } else if (wears) {
            hint = "It needs no mending";
        }
        if (page.draw_button(first_mend_button + i, needs_mending && waiting, nullptr, hint.c_str()))
            session.shop.repair_weapon(weapon->id);
    }
}

// Draws nothing for a force id that has no definition.
void force_stats(uint8_t force_id) {
    const ForceDef* force = force_def(force_id);
    if (!force) return;
    // The force's factors turned into what is shown: speed is a multiplier around 1, so 1.05 reads
    // "+0.5", while the others are fractions, so 0.1 reads "+10%".
    const std::pair<const char*, float> rows[] = {
        {"Moving speed", (force->speed - 1) * 10},
        {"Upper defense", force->upper_defense * 100},
        {"Legs defense", force->lower_defense * 100},
        {"Avoid headshot", force->avoid_headshot * 100},
    };
    for (size_t j = 0; j < std::size(rows); ++j) {
        const float y = 438.0f + 20 * j;
        const auto& [label, value] = rows[j];
        ui::kit::text({182, y, 316, y + 18}, label, pale, ui::Align::left, true, 11);
        const std::string text = j == 0 ? eng::stringf("+%.1f", value) : eng::stringf("+%.0f%%", value);
        ui::kit::text({182, y, 312, y + 18}, text, value > 0 ? green : pale, ui::Align::right, true, 11);
    }
}

void own_record(ScreenContext& context, const ui::Page& page) {
    const proto::Profile& profile = context.session.joined.profile;
    // The rank is worked out from the experience points each time, so icon and name cannot
    // disagree.
    const int rank = rank_for_xp(profile.xp);
    page.draw_image(rank_picture, context.images.rank_icon(rank), true);
    text_at({160, 608, 318, 626}, profile.code_name, own_name);
    bool hovered = false;
    // The region covers the name's line, starting left of the text, and opens the same ID card
    // that other soldiers have, looked up by code name.
    if (ui::kit::hit_region(own_card_id, {100, 604, 318, 628}, &hovered)) show_id_card(context, profile.code_name);
    if (hovered) ui::kit::hint("Your ID card");
    if (profile.clan.empty()) {
        text_at({85, 626, 318, 644}, "Clan : -", light);
    } else {
        text_at({85, 626, 318, 644}, "Clan : " + profile.clan, light);
        draw_clan_mark(context, profile.clan_mark, {298, 627, 314, 643});
    }
    const proto::SoldierStats& stats = profile.stats;
    text_at({85, 644, 205, 662}, eng::stringf("Win : %u  Lose : %u", stats.wins, stats.losses), light);
    // With no deaths the kills themselves are the ratio, which avoids a division by zero: 7 kills
    // and 0 deaths read 7.00, 7 and 2 read 3.50.
    const double kd = stats.deaths == 0 ? stats.kills : static_cast<double>(stats.kills) / stats.deaths;
    text_at({85, 662, 205, 680}, eng::stringf("K/D : %.2f", kd), light);
    text_at({205, 644, 318, 662}, rank_name(rank), pale);
    text_at({205, 662, 318, 680}, eng::stringf("SP : %u", profile.sp), sp_colour);
    text_at({85, 680, 160, 698}, "SP recharge :", light);
    page.draw_value_bar(recharge_bar, profile.sp_charge / 100.0f);
}

// One button with three uses: the host starts a waiting room, anyone joins a match under way, and
// the others switch their readiness. The order of the tests matters, since a host whose match
// already runs must get the join button.
void start_or_ready(ScreenContext& context, const ui::Page& page, const proto::RoomState& room,
                    const proto::RoomMember* me, bool host, bool waiting) {
    Session& session = context.session;
    if (host && waiting) {
        // Readiness changes only the hint. The button stays live, and a click calls start_game
        // either way.
        const char* hint = all_ready(room) ? "Start the game" : "Everyone must be READY";
        if (page.draw_button(start_button, true, "start_1", hint)) session.lobby.start_game();
    } else if (!waiting) {
        // Joining uses the same call as starting, and the button is live only if the room's rules
        // allow joining a running match.
        if (page.draw_button(start_button, room.settings.join_in_progress, "start_1", "Join the game in progress"))
            session.lobby.start_game();
    } else {
        // A player without a member entry counts as not ready, so a click asks for ready.
        const bool ready = me && me->ready == proto::MemberState::ready;
        if (page.draw_button(start_button, true, "ready_1", ready ? "Not ready" : "Ready", ready))
            session.lobby.set_ready(!ready);
    }
}

void room_buttons(ScreenContext& context, const ui::Page& page, const proto::RoomMember* me, bool host, bool waiting) {
    ScreenState& state = context.state;
    LobbyScreensState& lobby = state.lobby;
    if (page.draw_button(invite_button, true, nullptr, "Invite a soldier to the room")) {
        // The name is cleared so that the invitation does not open with the one typed last time.
        state.social.invite_open = true;
        state.social.invite_name.clear();
    }
    // Only a host in a waiting room may kick, and not themselves; an id of 0 means that nobody is
    // picked. The seat lists are drawn later in the frame, so a new pick reaches this button on
    // the next one.
    const bool may_kick = host && waiting && lobby.picked_soldier != 0 && me && lobby.picked_soldier != me->id;
    if (page.draw_button(kick_button, may_kick, nullptr, "Kick the soldier picked"))
        context.session.lobby.kick_from_room(lobby.picked_soldier);

    const char* device = ui::device_name();
    // The hint is built before the click is handled and so tells the state before it; the toast
    // below tells the state after it.
    const std::string keep_hint = lobby.keep_matches
                                      ? eng::stringf("Recording: each match you finish is kept on %s (Replay)", device)
                                      : eng::stringf("Keep each match you finish on %s", device);
    if (page.draw_button(keep_button, true, nullptr, keep_hint.c_str(), lobby.keep_matches)) {
        lobby.keep_matches = !lobby.keep_matches;
        if (lobby.keep_matches) {
            ui::show_toast(ui::Toast::info, "Each match you finish is kept on %s, under Replay.", device);
        } else {
            ui::show_toast(ui::Toast::info, "Matches are no longer kept on %s by themselves.", device);
        }
    }
    if (page.draw_button(inventory_button, waiting, nullptr, "Inventory")) {
        state.shop.page = ShopPage::inventory;
        // Noted before leaving, so that the shop can lead back to the room and not to the lobby.
        state.return_screen = Screen::room;
        context.navigation.go(Screen::shop);
    }
}

// Picks the text by how specific it is. The goal for the map's kind of mission is the fallback, a
// team battle on a known map uses that map's own text, and otherwise a mode's description takes
// over if it has one. Only blue gets the defending text; red, spectators and a player without a
// member entry get the attacking one.
std::string mission_of(ScreenContext& context, const proto::RoomSettings& settings, const proto::RoomMember* me) {
    const bool blue = me && me->side == Side::blue;
    const MissionKind kind = context.maps.map_mission(settings.map);
    std::string text = blue ? mode_goal_defend(kind) : mode_goal_attack(kind);
    const qv::MapName* names = context.maps.find_map(settings.map);
    if (names && settings.mode == GameMode::team_battle) {
        text = blue ? names->defend : names->attack;
    } else if (const char* description = mode_description(settings.mode)) {
        text = description;
    }
    return text;
}

void room_rules(ScreenContext& context, const ui::Page& page, const proto::RoomState& room, const proto::RoomMember* me,
                bool may_edit) {
    Session& session = context.session;
    // Every control below edits this copy, and changed gathers whether any did, so a frame sends
    // at most one update with the full settings.
    proto::RoomSettings settings = room.settings;
    bool changed = false;
    const std::vector<std::string> maps = context.maps.maps_for_mode(settings.mode);

    page.draw_image(map_picture, context.images.map_picture(settings.map));
    if (const int step = page.draw_horiz_bar(map_selector, {}, may_edit && !maps.empty())) {
        settings.map = stepped_map(maps, settings.map, step);
        changed = true;
    }
    // The title and the mission are the room's as the server last sent it: a step shows when the server takes it.
    page.draw_text(map_title_text, context.maps.map_title(room.settings.map), light);
    if (const int step =
            ui::kit::arrow_selector(daytime_id, daytime_selector, daytime_name(settings.time_of_day), may_edit)) {
        // There are two times of day, so a step either way switches to the other; the added 2
        // keeps a step of -1 from 0 positive: (0 + 2 - 1) % 2 = 1.
        settings.time_of_day = static_cast<TimeOfDay>((static_cast<int>(settings.time_of_day) + 2 + step) % 2);
        changed = true;
    }
    page.draw_wrapped_text(mission_text, mission_of(context, room.settings, me), mission_colour);

    if (const int step = page.draw_horiz_bar(mode_selector, room_mode_title(settings), may_edit)) {
        settings.step_mode(step, session.lobby.allowed_modes());
        // The new mode may not be played on the current map. Then a map from the new mode's list
        // replaces it in the same update; if the list is empty the map stays.
        const std::vector<std::string> new_maps = context.maps.maps_for_mode(settings.mode);
        if (!new_maps.empty() && std::find(new_maps.begin(), new_maps.end(), settings.map) == new_maps.end())
            settings.map = new_maps[first_real_map(new_maps)];
        changed = true;
    }
    // Looked up after the mode's step, so that the goal's limits belong to the mode now in the
    // copy. A goal_max of 0 marks a mode without a goal to set.
    const ModeInfo& mode = mode_info(settings.mode);
    if (const int step = page.draw_horiz_bar(goal_selector, goal_label(settings.mode, settings.goal),
                                             may_edit && mode.goal_max != 0)) {
        settings.goal =
            static_cast<uint8_t>(stepped_goal(settings.goal, step, mode.goal_min, mode.goal_max, mode.goal_step));
        changed = true;
    }
    if (const int step = page.draw_horiz_bar(minutes_selector, eng::stringf("%u MIN", settings.minutes), may_edit)) {
        // The sum is an int, so going down from 1 gives 0 and is clamped back to 1 before the cast
        // to a byte can wrap it.
        settings.minutes = static_cast<uint8_t>(std::clamp(settings.minutes + step, 1, 30));
        changed = true;
    }
    // An on or off setting, so either arrow flips it and the step's direction does not matter.
    if (page.draw_horiz_bar(view_selector, settings.third_person ? "3rd Person ON" : "3rd Person OFF", may_edit)) {
        settings.third_person = !settings.third_person;
        changed = true;
    }
    if (page.draw_horiz_bar(free_join_selector, settings.join_in_progress ? "Free Join ON" : "Free Join OFF",
                            may_edit)) {
        settings.join_in_progress = !settings.join_in_progress;
        changed = true;
    }
    if (changed) session.lobby.update_room(settings);
}

}  // namespace

bool all_ready(const proto::RoomState& room) {
    // An empty member list counts as ready, as all_of is true when there is nothing to test.
    return std::ranges::all_of(room.members, [](const proto::RoomMember& member) {
        return member.host || member.side == Side::spectator || member.ready == proto::MemberState::ready;
    });
}

std::string stepped_map(const std::vector<std::string>& maps, const std::string& current, int step) {
    if (maps.empty()) return current;
    const auto at = std::find(maps.begin(), maps.end(), current);
    if (at == maps.end()) return maps.front();
    const int count = static_cast<int>(maps.size());
    // Wraps at both ends: with 5 maps, a step of -1 from the first gives (5 + 0 - 1) % 5 = 4, the
    // last. Adding count once is enough only for steps back of no more than the list's length.
    return maps[(count + static_cast<int>(at - maps.begin()) + step) % count];
}

void room_screen(ScreenContext& context) {
    Session& session = context.session;
    // Must come first, as everything below reads the room. It is also how a player who is no
    // longer in a room gets back to the lobby.
    if (!session.lobby.room) {
        context.navigation.go(Screen::lobby);
        return;
    }
    const proto::RoomState& room = *session.lobby.room;
    // May be null, so the helpers that take it test it before use, and a player without an entry
    // is never the host.
    const proto::RoomMember* me = session.lobby.my_room_member();
    const bool host = me && me->host;
    const bool waiting = room.phase == proto::RoomPhase::waiting;
    const bool may_edit = host && waiting;
    const ui::Page& page = lobby_pages(context).room;

    ui::kit::begin_screen("##page_room");
    ui::kit::backdrop_sprite("default_bottom");
    page.draw({start_button, hidden_element});

    force_and_soldier(context, page, me, waiting);
    loadout(context, page, waiting);
    force_stats(current_force(session, me));
    own_record(context, page);
    start_or_ready(context, page, room, me, host, waiting);
    room_buttons(context, page, me, host, waiting);

    // With teams the lists show sides 0 and 1, eight seats each. Without them both get side 2,
    // which only affects the tint, and the offsets 0 and 8 make them one run of 16 seats.
    const bool team = mode_info(room.settings.mode).team;
    // A reference into the screen state, so that a pick outlives the frame and both lists share
    // it: picking in one drops the pick in the other.
    uint32_t& picked = context.state.lobby.picked_soldier;
    room_team_list(context, room, page, red_list, team ? 0 : 2, 0, team, picked, waiting);
    room_team_list(context, room, page, blue_list, team ? 1 : 2, 8, team, picked, waiting);

    room_rules(context, page, room, me, may_edit);
    chat_box(context, page, chat, true);
    if (page.draw_button(leave_button, true, nullptr, "Leave the room")) session.lobby.leave_room();
    page.draw_text(title_text, eng::stringf("%03u  %s", room.number, room.settings.title.c_str()), light);
    ui::kit::text(bottom_line, eng::stringf("%s  Room : %u", session.lobby.channel_name.c_str(), room.number),
                  hint_colour, ui::Align::centre, true, 11);
    // Comes after the lists, whose right click opens this menu, and before end_screen, so that it
    // belongs to this screen.
    soldier_menu(context);
    ui::kit::end_screen();
    apply_page_bar(context, PageBarChoice::nothing);
}

}  // namespace brn
