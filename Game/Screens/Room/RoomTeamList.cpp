// One side's eight seats in the room.
#include <imgui.h>

#include <cstdio>

#include "Common/Rules/Forces.h"
#include "Common/Rules/Ranks.h"
#include "Common/Rules/Sides.h"
#include "Game/Screens/Context/ScreenContext.h"
#include "Game/Screens/Room/Room.h"
#include "Game/Screens/Social/ClanMarkView.h"
#include "Game/Screens/Social/Social.h"
#include "Game/Session/Session.h"
#include "Game/Ui/ImageStore.h"
#include "Game/Ui/Kit.h"
#include "Game/Ui/Page.h"

namespace brn {
namespace {

using ui::kit::Box;

// room_screen starts its second list at seat 8 when there are no teams, so the two must change
// together.
constexpr int seats_a_list = 8;
constexpr float header_height = 22;
// The list's top is never above this. The bottom stays where the page puts it, so a list pushed
// down gets lower rows, not fewer.
constexpr float highest_top = 107;

constexpr ImU32 ground = ui::black(0xAA);
constexpr ImU32 header_fill = ui::rgb(0x222220, 0xEB);
constexpr ImU32 light = ui::rgb(0xECECE8);
constexpr ImU32 pale = ui::rgb(0xC8C8C2);
constexpr ImU32 own_name = ui::rgb(0xE0DD5E);
constexpr ImU32 hovered_row = ui::white(0x10);
constexpr ImU32 bar_tint = ui::white(0xBE);

// Offsets from the list's left edge. draw_member places its cells with the same numbers written
// out, such as 98 and 248 for the name, so a moved column must be moved there too.
struct Column {
    const char* title;
    float left;
    float right;  // from x0; 0 for the list's right edge
};
constexpr Column columns[] = {{"Nation", 0, 52}, {"Level", 52, 98}, {"Codename", 98, 248}, {"Clan name", 248, 0}};

// Indexed by the member's ready state. State 0 has no sprite and must be skipped before drawing.
constexpr const char* state_sprites[] = {nullptr, "state_ready_1", "state_inven_1", "state_load_1", "state_play_1"};

ImU32 map_tint(bool team, uint8_t side) {
    if (!team) return ui::rgb(0xAAAAAA, 0x78);
    return side == 0 ? ui::rgb(0xFF786E, 0x78) : ui::rgb(0x7896FF, 0x78);
}

// Draws one taken seat from back to front: the bar, the highlight, then the cells, so the order of
// the calls decides what stays visible.
void draw_member(ScreenContext& context, const proto::RoomMember& member, Box row, bool picked, bool hovered,
                 const char* bar_sprite) {
    const float x0 = row.left;
    const float centre = row.centre_y();
    // The bar straddles the row's lower edge, 7 above and 7 below, and so parts this row from the
    // next.
    ui::kit::sprite(bar_sprite, {x0, row.bottom - 7, row.right, row.bottom + 7}, bar_tint);
    if (picked) {
        ui::kit::sprite("list_selected_1", {x0, row.top + 2, row.right, row.bottom - 2});
    } else if (hovered) {
        ui::kit::fill_rect(row, hovered_row);
    }
    // The state sprite lies over the flag in the nation cell.
    const ForceDef* force = force_def(member.force);
    // A force without a definition gets Korea's flag.
    ui::kit::sprite(flag_sprite(force ? force->country : "Korea"), {x0 + 8, centre - 10, x0 + 44, centre + 10});
    const auto state = static_cast<size_t>(member.ready);
    // The host has no ready state to show. The bounds test keeps a state beyond the table from
    // reading past its end.
    if (!member.host && state >= 1 && state < std::size(state_sprites)) {
        ui::kit::sprite(state_sprites[state], {x0 + 1, centre - 10, x0 + 51, centre + 11});
    }
    ui::kit::image(context.images.rank_icon(rank_for_xp(member.xp)), {x0 + 66, centre - 9, x0 + 84, centre + 9},
                   ui::white(), true);

    // The name starts at its column, or 18 further right for the host, to make room for the
    // captain's mark.
    float name_left = x0 + 98;
    if (member.host) {
        ui::kit::sprite("mark_captain", {x0 + 100, centre - 13, x0 + 115, centre + 12});
        name_left = x0 + 116;
    }
    const Box name_box = {name_left, row.top, x0 + 248, row.bottom};
    // A colour of 0 means none was chosen. A chosen one wins even for the player's own name, which
    // is otherwise yellow.
    if (member.name_colour != 0) {
        ui::kit::name_text(name_box, member.code_name, member.name_colour);
    } else {
        const bool me = member.id == context.session.joined.my_id;
        ui::kit::text(name_box, member.code_name, me ? own_name : light);
    }
    if (!member.clan.empty()) {
        draw_clan_mark(context, member.clan_mark, {x0 + 252, centre - 8, x0 + 268, centre + 8});
        const Box clan_box = {x0 + 270, row.top, row.right - 4, row.bottom};
        if (member.clan_colour != 0) {
            ui::kit::name_text(clan_box, member.clan, member.clan_colour);
        } else {
            ui::kit::text(clan_box, member.clan, pale);
        }
    }
    if (hovered) {
        char hint[64];
        // snprintf cuts the text to the buffer, so a very long name shortens the hint and may lose
        // the ping.
        std::snprintf(hint, sizeof hint, "%s  -  %u ms", member.code_name.c_str(), member.ping);
        ui::kit::hint(hint);
    }
}

}  // namespace

const proto::RoomMember* seat_member(const proto::RoomState& room, uint8_t side, int seat, bool team) {
    const proto::RoomMember* found = nullptr;
    for (const proto::RoomMember& member : room.members) {
        // Without teams only members of no side are seated, so a spectator with the same seat
        // number is not taken for a player. An empty seat gives null.
        const bool here = team ? static_cast<uint8_t>(member.side) == side && member.seat == seat
                               : member.side == Side::none && member.seat == seat;
        if (here) found = &member;
    }
    return found;
}

std::string flag_sprite(const std::string& country) {
    // Only countries whose sprite is named differently are listed; any other name is used as it
    // is.
    if (country == "USA") return "US";
    if (country == "Hong Kong") return "Hongkong";
    if (country == "Philippines") return "psu";
    if (country == "China") return "china";
    return country;
}

void room_team_list(ScreenContext& context, const proto::RoomState& room, const ui::Page& page, int element,
                    uint8_t side, int seat_offset, bool team, uint32_t& picked, bool waiting) {
    std::optional<Box> place = page.element_rect(element);
    // A page without this element simply shows no list.
    if (!place) return;
    Box box = *place;
    box.top = std::max(box.top, highest_top);

    ui::kit::fill_rect(box, ground);
    ui::kit::image(context.images.map_picture(room.settings.map), box, map_tint(team, side));
    ui::kit::fill_rect(box.top_part(header_height), header_fill);
    for (const Column& column : columns) {
        const Box title = {box.left + column.left, box.top, column.right > 0 ? box.left + column.right : box.right,
                           box.top + header_height};
        ui::kit::text(title, column.title, light, ui::Align::centre);
    }
    // In a clan battle the clan's name stands at the foot of its side. It is drawn before the
    // rows, so soldiers in the lowest seats lie over it.
    if (team && room.settings.clan_battle) {
        const std::string& clan = side == 0 ? room.settings.red_clan : room.settings.blue_clan;
        const Box clan_box = {box.left, box.bottom - 44, box.right - 10, box.bottom - 6};
        if (clan.empty()) {
            ui::kit::text(clan_box, "Waiting for a clan", ui::white(0x46), ui::Align::right, true, 14);
        } else {
            ui::kit::text(clan_box, clan, side == 0 ? ui::rgb(0xFFAAA0, 0x96) : ui::rgb(0xAABEFF, 0x96),
                          ui::Align::right, true, 24);
        }
    }
    const char* bar_sprite = !team ? "teambar_black_1" : side == 0 ? "teambar_red_1" : "teambar_blue_1";
    const proto::RoomMember* me = context.session.lobby.my_room_member();
    // The height left under the header is shared by the eight seats: a box 262 high gives (262 -
    // 22) / 8 = 30 a row.
    const float row_height = (box.height() - header_height) / seats_a_list;
    for (int seat = 0; seat < seats_a_list; ++seat) {
        const float top = box.top + header_height + seat * row_height;
        const Box row = {box.left, top, box.right, top + row_height};
        // With teams each side counts its seats from 0; without them the second list looks for
        // seats 8 to 15.
        const proto::RoomMember* member = seat_member(room, side, team ? seat : seat_offset + seat, team);
        bool hovered = false;
        // Seat 3 of element 50 gets the id 5003, so ids stay apart as long as a list has no more
        // than 100 seats. Empty seats need a region as well, since they can be clicked to change
        // sides.
        const bool clicked = ui::kit::hit_region(element * 100 + seat, row, &hovered);
        if (member) {
            // The pick is set before the row is drawn, so the highlight shows in the same frame.
            if (clicked) picked = member->id;
            // A right click also picks the soldier, so the row highlighted is the one the menu is
            // about.
            if (hovered && ImGui::IsMouseClicked(ImGuiMouseButton_Right)) {
                picked = member->id;
                open_soldier_menu(context, member->id, member->code_name, member->clan);
            }
            draw_member(context, *member, row, picked == member->id, hovered, bar_sprite);
        } else if (team && waiting && me && static_cast<uint8_t>(me->side) != side) {
            // An empty seat on the other side offers a move while the room waits. Only the side is
            // asked for, not the seat clicked, so the soldier may end up in another one.
            if (hovered) {
                ui::kit::fill_rect(row, hovered_row);
                const std::string hint = std::string("Move to ") + side_name(static_cast<Side>(side));
                ui::kit::hint(hint.c_str());
            }
            if (clicked) context.session.lobby.change_team(static_cast<Side>(side));
        }
    }
}

}  // namespace brn
