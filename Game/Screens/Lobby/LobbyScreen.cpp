// The rooms of the channel, with the soldiers, a room's details or the friends beside them, and the chat.
#include <imgui.h>

#include <cstdio>

#include "Common/Rules/MapCaps.h"
#include "Common/Rules/Ranks.h"
#include "Engine/Core/Text.h"
#include "Game/Client/MapList.h"
#include "Game/Screens/Context/Actions.h"
#include "Game/Screens/Context/ScreenContext.h"
#include "Game/Screens/Context/ScreenState.h"
#include "Game/Screens/Frame/ChatBox.h"
#include "Game/Screens/Frame/LayoutPages.h"
#include "Game/Screens/Frame/PageBar.h"
#include "Game/Screens/Frame/Words.h"
#include "Game/Screens/Lobby/Lobby.h"
#include "Game/Screens/Lobby/MakeRoom.h"
#include "Game/Screens/Social/Social.h"
#include "Game/Session/Session.h"
#include "Game/Settings/Settings.h"
#include "Game/Ui/ImageStore.h"
#include "Game/Ui/Kit.h"
#include "Game/Ui/Toasts.h"
#include "Game/Ui/Widgets.h"

namespace brn {
namespace {

using ui::kit::Box;

// These numbers name elements of the lobby page and are passed to the page.draw_ calls below, so
// each must match the element of the same kind in the page's layout.
constexpr int room_list = 2;
constexpr int side_tabs = 11;
constexpr int soldier_list = 14;
constexpr int enter_button = 19;
constexpr int make_button = 20;
constexpr int search_edit = 21;
constexpr int search_button = 22;
constexpr int channels_button = 24;
constexpr ChatElements chat = {.log = 25, .input = 27, .scope = 32};
constexpr int quick_join_button = 28;
constexpr int invites_toggle = 40;
constexpr int music_toggle = 41;
constexpr int map_picture = 42;
// Left out of the page drawing unless the side tab shows a room's details.
constexpr int room_only_element = 43;
constexpr int mode_text = 44;
constexpr int players_text = 45;
constexpr int map_text = 46;
constexpr int state_text = 47;
constexpr int single_list = 54;
constexpr int red_list = 57;
constexpr int blue_list = 58;
constexpr int friends_list = 59;

// Coordinates run left, top, right, bottom in layout units; this place is 618 wide and 30 high.
constexpr Box empty_place = {40, 230, 658, 260};

// Grey marks rooms that are no longer waiting; pale and light are for secondary and main text.
// Green and orange tell on from off, or waiting from playing.
constexpr ImU32 grey = ui::rgb(0x80807A);
constexpr ImU32 pale = ui::rgb(0xC8C8C2);
constexpr ImU32 light = ui::rgb(0xECECE8);
constexpr ImU32 green = ui::rgb(0x60D048);
constexpr ImU32 orange = ui::rgb(0xEC9226);
constexpr ImU32 own_name = ui::rgb(0xE0DD5E);

// The titles stand in the order in which room_row builds its eight cells. A column moved or added
// here has to be moved or added there too.
const std::string room_titles[] = {"No.", "Type", "Room name", "Host", "Players", "Remark", "Status", "Free Join"};
const std::string soldier_titles[] = {"Codename", "Level", "Location"};
const std::string details_titles[] = {"Codename", "Level", "Kill/Death"};

// Phases other than waiting and loading share the last name, so a phase added to the enum would
// read GAMING until it gets its own case.
const char* phase_name(proto::RoomPhase phase) {
    switch (phase) {
        case proto::RoomPhase::waiting: return "WAITING";
        case proto::RoomPhase::loading: return "LOADING";
        default: return "GAMING";
    }
}

// Only the title, password, clan flag and time of day start afresh here. Map, players and options
// stay as they were in state.new_room, and so do mode, goal and minutes unless a clan channel
// forces another mode.
void prepare_new_room(ScreenContext& context) {
    Session& session = context.session;
    LobbyScreensState& state = context.state.lobby;
    proto::RoomSettings& room = state.new_room;
    room.title = session.account.code_name + "'s room";
    room.password.clear();
    room.clan_battle = false;
    // The room is a clan battle exactly when the current channel's entry is of the clan_war kind.
    // If no entry has the current number, the flag keeps the false set above.
    for (const proto::ChannelEntry& channel : session.lobby.channels) {
        if (channel.number == session.lobby.channel) room.clan_battle = channel.kind == ChannelKind::clan_war;
    }
    if (room.clan_battle) {
        // Goal and minutes belong to a mode, so they are replaced together with it. A mode that
        // already suits clans keeps the values chosen earlier.
        if (!is_clan_mode(room.mode)) {
            room.mode = GameMode::team_battle;
            room.goal = mode_info(room.mode).goal_default;
            room.minutes = mode_info(room.mode).default_minutes;
        }
        room.title = session.joined.profile.clan + " at home";
    }
    // The time goes back to the map's own, and clearing time_chosen lets MapChooser::select adjust
    // it again with each change of map until the player picks a time.
    room.time_of_day = is_horror_map(room.map) ? TimeOfDay::night : TimeOfDay::day;
    state.time_chosen = false;
    state.make_room_open = true;
}

// The setting is flipped first, so the saved file, the session and the toast all get the new
// value.
void flip_invites(ScreenContext& context) {
    Settings& settings = context.settings;
    settings.room_invites = !settings.room_invites;
    context.program.save_settings();
    context.session.social.set_accept_invites(settings.room_invites);
    ui::show_toast(
        ui::Toast::info, "%s",
        settings.room_invites ? "Other soldiers may invite you to their rooms." : "Invitations to rooms are blocked.");
}

// Serves two tabs: with waiting_only set, players inside a room are skipped, since room 0 stands
// for the lobby. The row key is the player's id, which leads back to the player after a click.
void soldiers_panel(ScreenContext& context, const ui::Page& page, bool waiting_only) {
    Session& session = context.session;
    LobbyScreensState& state = context.state.lobby;
    std::vector<ui::ListRow> rows;
    for (const auto& [id, player] : session.lobby.players) {
        if (waiting_only && player.room != 0) continue;
        const bool me = id == session.joined.my_id;
        // A name colour the player has set wins over the highlight for one's own name, which wins
        // over the plain colour.
        const ImU32 colour = player.name_colour != 0 ? ui::kit::name_color(player.name_colour) : me ? own_name : light;
        char where[24];
        std::snprintf(where, sizeof where, "Room %u", player.room);
        rows.push_back({.cells = {{.text = player.code_name, .colour = colour, .align = ui::Align::left, .bold = true},
                                  {.text = "",
                                   .colour = pale,
                                   .align = ui::Align::centre,
                                   .bold = false,
                                   .icon = context.images.rank_icon(rank_for_xp(player.xp))},
                                  {.text = player.room == 0 ? "Lobby" : where,
                                   .colour = pale,
                                   .align = ui::Align::centre,
                                   .bold = false}},
                        .key = static_cast<int>(id)});
    }
    const ui::ListHit hit = page.draw_list_box(soldier_list, rows, -1, soldier_titles);
    // A negative key means that no row was hit. The lookup below turns the key back into an id,
    // and the menu and the whisper take name and clan from the entry found.
    if (hit.key < 0) return;
    const auto found = session.lobby.players.find(static_cast<uint32_t>(hit.key));
    if (found == session.lobby.players.end()) return;
    if (hit.right_clicked) open_soldier_menu(context, found->first, found->second.code_name, found->second.clan);
    // A double click prepares a whisper without sending it: the scope changes and the input
    // becomes the name and a space, as in "Ann ", ready for the message. What was typed before is
    // replaced, and one's own row is left out.
    if (hit.double_clicked && found->first != session.joined.my_id) {
        state.chat_scope = static_cast<int>(ChatChoice::whisper);
        state.chat_input = found->second.code_name + " ";
    }
}

// A null room means that nothing is selected: picture and texts are skipped, and the single list
// is drawn with its titles only.
void room_details(ScreenContext& context, const ui::Page& page, const proto::RoomSummary* room) {
    if (room) {
        page.draw_image(map_picture, context.images.map_picture(room->map));
        page.draw_text(mode_text, mode_info(room->mode).name, light, ui::Align::centre);
        char players[24];
        std::snprintf(players, sizeof players, "%u / %u", room->players, room->max_players);
        page.draw_text(players_text, players, light, ui::Align::centre);
        std::string map = context.maps.map_title(room->map);
        if (room->time_of_day == TimeOfDay::night) map += " (Night)";
        page.draw_text(map_text, map, light, ui::Align::centre);
        // Two states are enough here, so a room that is loading reads GAMING, while its row in the
        // room list says LOADING through phase_name.
        const bool waiting = room->phase == proto::RoomPhase::waiting;
        page.draw_text(state_text, waiting ? "WAITING" : "GAMING", waiting ? green : orange, ui::Align::centre);
    }
    // Team modes use the red and blue lists, and the others one shared list. The null test has to
    // come first because the mode is read through the pointer.
    if (room && mode_info(room->mode).team) {
        page.draw_list_box(red_list, {}, -1, details_titles);
        page.draw_list_box(blue_list, {}, -1, details_titles);
    } else {
        page.draw_list_box(single_list, {}, -1, details_titles);
    }
}

}  // namespace

// Titles match on a part, numbers only as a whole: "12" finds room 12 and a room titled "Top 12",
// but not room 112 unless its title holds "12" as well.
bool room_matches(const proto::RoomSummary& room, std::string_view search) {
    if (search.empty()) return true;
    return eng::lower_ascii(room.title).find(eng::lower_ascii(search)) != std::string::npos ||
           search == std::to_string(room.number);
}

// Rooms past the waiting phase are grey in all columns. The key is the room's number rather than
// its place in the list, so a selection survives filtering and the coming and going of other
// rooms.
ui::ListRow room_row(const proto::RoomSummary& room) {
    const bool waiting = room.phase == proto::RoomPhase::waiting;
    const ImU32 c = waiting ? pale : grey;
    const ImU32 d = waiting ? light : grey;
    std::string title = room.title;
    // A clan battle shows its sides instead of its title. With red clan "Wolves" and no blue clan
    // yet, the row reads "Wolves vs any clan".
    if (room.clan_battle) title = room.red_clan + " vs " + (room.blue_clan.empty() ? "any clan" : room.blue_clan);
    char players[16];
    std::snprintf(players, sizeof players, "%u/%u", room.players, room.max_players);
    // Green and orange tell On from Off only while the room waits; after that grey wins, whatever
    // the setting.
    const ImU32 free_join = !waiting ? grey : room.join_in_progress ? green : orange;
    const auto cell = [](std::string text, ImU32 colour, ui::Align align = ui::Align::centre, bool bold = false) {
        return ui::ListCell{.text = std::move(text), .colour = colour, .align = align, .bold = bold};
    };
    return {.cells = {cell(std::to_string(room.number), c),
                      cell(upper_case(mode_title(room.mode, room.no_sniper, room.clan_battle)), c),
                      cell(title, d, ui::Align::centre, true), cell(room.host, d, ui::Align::left), cell(players, d),
                      cell(room.locked ? "Locked" : "Open", c), cell(phase_name(room.phase), c),
                      cell(room.join_in_progress ? "On" : "Off", free_join)},
            .key = room.number};
}

void join_listed_room(ScreenState& state, Session& session, const proto::RoomSummary& room) {
    // Nothing is joined yet. room_password_open keeps the dialog drawn on each frame,
    // room_password_asked opens its popup once, and password_room remembers the number for the
    // join that follows.
    if (room.locked) {
        state.lobby.room_password_open = true;
        state.lobby.room_password_asked = true;
        state.lobby.password_room = room.number;
        return;
    }
    session.lobby.join_room(room.number, {}, false);
}

// Runs once per frame, drawing controls and acting on their results in the same pass. The order
// matters: clicks on the list are handled before the selected room is looked up, so the buttons
// and the details panel already work with the new choice.
void lobby_screen(ScreenContext& context) {
    Session& session = context.session;
    ScreenState& screen_state = context.state;
    LobbyScreensState& state = screen_state.lobby;
    const ui::Page& page = lobby_pages(context).lobby;
    const std::map<uint16_t, proto::RoomSummary>& rooms = session.lobby.rooms;

    ui::kit::begin_screen("##page_lobby");
    // The choice is only noted here and applied after end_screen, once the lobby's window is
    // finished.
    const PageBarChoice choice = page_bar(context, no_page_tab);
    if (state.side_tab == LobbySideTab::room) {
        page.draw();
    } else {
        page.draw({room_only_element});
    }

    // Rows are rebuilt on each frame from the rooms and the search text. The search box is drawn
    // further down, so a typed letter filters the list from the next frame on.
    std::vector<ui::ListRow> rows;
    for (const auto& [number, room] : rooms) {
        if (room_matches(room, state.room_search)) rows.push_back(room_row(room));
    }
    const ui::ListHit hit = page.draw_list_box(room_list, rows, state.selected_room, room_titles);
    // A single click selects the room and also brings its details to the front in the side panel.
    if (hit.clicked && hit.key >= 0) {
        state.selected_room = hit.key;
        state.side_tab = LobbySideTab::room;
    }
    if (hit.double_clicked && hit.key >= 0) {
        const auto found = rooms.find(static_cast<uint16_t>(hit.key));
        if (found != rooms.end()) join_listed_room(screen_state, session, found->second);
    }
    // Tests the rooms rather than the rows, so a search without a match leaves the list blank
    // instead of claiming that the channel has no rooms.
    if (rooms.empty())
        ui::kit::text(empty_place, "No rooms yet. Make one, and the others will find you here.", grey,
                      ui::Align::centre);

    // With nothing selected the number may be negative, and -1 cast to uint16_t would become
    // 65535, a possible room number. Raising it to 0 avoids that. A selected room that has since
    // closed is not found either and gives null.
    const auto selected_found = rooms.find(static_cast<uint16_t>(std::max(state.selected_room, 0)));
    const proto::RoomSummary* selected = selected_found == rooms.end() ? nullptr : &selected_found->second;

    if (page.draw_button(make_button, true, nullptr, "Make a room")) prepare_new_room(context);
    // The button is enabled only with a selection, and the second test guards the dereference
    // below.
    if (page.draw_button(enter_button, selected != nullptr, nullptr, "Enter the room") && selected)
        join_listed_room(screen_state, session, *selected);
    if (page.draw_button(quick_join_button, true, nullptr, "Quick join")) session.lobby.quick_join();
    // Both toggles get the setting negated: they show as on while invitations are blocked or the
    // music is off.
    if (page.draw_toggle(invites_toggle, !context.settings.room_invites)) flip_invites(context);
    if (page.draw_toggle(music_toggle, !context.settings.lobby_music)) {
        context.settings.lobby_music = !context.settings.lobby_music;
        context.program.save_settings();
    }
    page.draw_edit(search_edit, state.room_search);
    // The list is filtered already, so the button only selects the first match, ready for the
    // enter button.
    if (page.draw_button(search_button, true, nullptr, "Search rooms") && !rows.empty())
        state.selected_room = rows.front().key;

    const int tab = page.draw_tab_ctrl(side_tabs, static_cast<int>(state.side_tab));
    // A negative result means no tab was clicked. Anything past the last known tab counts as
    // friends, so the cast gives no value beyond the enum's last.
    if (tab >= 0) state.side_tab = static_cast<LobbySideTab>(std::min(tab, static_cast<int>(LobbySideTab::friends)));
    switch (state.side_tab) {
        case LobbySideTab::soldiers:
        case LobbySideTab::waiting: soldiers_panel(context, page, state.side_tab == LobbySideTab::waiting); break;
        case LobbySideTab::room: room_details(context, page, selected); break;
        case LobbySideTab::friends: friend_panel(context, page, friends_list); break;
    }

    chat_box(context, page, chat, false);
    // The channel is left before the screen changes, so the session no longer counts as in it when
    // the list of channels appears.
    if (page.draw_button(channels_button, true, nullptr, "Back to the channels")) {
        session.lobby.leave_channel();
        context.navigation.go(Screen::channels);
    }
    status_bar(context, session.lobby.channel_name);
    soldier_menu(context);
    ui::kit::end_screen();
    apply_page_bar(context, choice);

    // Both windows come after end_screen and so are not nested in the lobby's window. Their flags
    // may have been set earlier in this same frame.
    if (state.make_room_open) make_room_window(context);
    if (state.room_password_open) room_password_dialog(context);
}

}  // namespace brn
