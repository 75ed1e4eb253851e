// The channels of the joined server, with four showcase panels and the chat.
#include <imgui.h>

#include <cstdio>

#include "Common/Rules/Forces.h"
#include "Common/Rules/Weapons.h"
#include "Engine/Core/Text.h"
#include "Game/Render/ModelStage.h"
#include "Game/Screens/Context/Actions.h"
#include "Game/Screens/Context/ScreenContext.h"
#include "Game/Screens/Context/ScreenState.h"
#include "Game/Screens/Frame/ChatBox.h"
#include "Game/Screens/Frame/LayoutPages.h"
#include "Game/Screens/Frame/PageBar.h"
#include "Game/Screens/Frame/WeaponIcon.h"
#include "Game/Screens/Frame/Words.h"
#include "Game/Screens/Lobby/Lobby.h"
#include "Game/Session/Session.h"
#include "Game/Ui/ImageStore.h"
#include "Game/Ui/Kit.h"

namespace brn {
namespace {

using ui::kit::Box;

// These ids name elements of the page layout, and the page's draw calls use them to find each one,
// so they must match the layout's own.
constexpr int channel_list = 1;
constexpr int refresh_button = 6;
constexpr int search_edit = 9;
constexpr int search_button = 10;
constexpr int enter_button = 11;
constexpr ChatElements chat = {.log = 13, .input = 12, .scope = 14};
constexpr int servers_button = 16;
constexpr int exit_button = 65535;

constexpr Box waiting_place = {40, 230, 454, 260};

constexpr ImU32 full_colour = ui::rgb(0xE6503C);
constexpr ImU32 busy_colour = ui::rgb(0xEC9226);
constexpr ImU32 smooth_colour = ui::rgb(0x60D048);
constexpr ImU32 closed_colour = ui::rgb(0x80807A);
constexpr ImU32 count_colour = ui::rgb(0xC8C8C2);
constexpr ImU32 name_colour = ui::rgb(0xECECE8);
constexpr ImU32 price_colour = ui::rgb(0xE0C46E);

// Indexed by the channel's kind; channel_row falls back to name_colour for a kind beyond the end.
constexpr ImU32 kind_colours[] = {ui::rgb(0xE0DD5E), ui::rgb(0xECC878), ui::rgb(0x82C8FF), ui::rgb(0xEC6048),
                                  ui::rgb(0xECAA46)};

const std::string column_titles[] = {"Condition", "Channel name", "Players"};

struct Showcase {
    Box box;
    const char* badge;
};
// Two rows of two. draw_showcases pairs these with its items by index, so both lists need the same
// order and length.
constexpr Showcase showcases[] = {
    {{490, 374, 743, 518}, "ico_new_1"},
    {{744, 374, 997, 518}, "ico_hot_1"},
    {{490, 520, 743, 664}, "ico_new_1"},
    {{744, 520, 997, 664}, "ico_hot_1"},
};
constexpr const char* showcase_weapons[] = {"evl_scar_h", "ak74"};
// A position in base_forces(), not a force id. force_item limits it to the last force when there
// are fewer.
constexpr size_t second_force = 5;

// 45 players of 50 give 0.9. A capacity of 0 counts as empty instead of dividing by zero.
float load_of(const proto::ChannelEntry& channel) {
    return channel.capacity > 0 ? static_cast<float>(channel.players) / channel.capacity : 0.0f;
}

struct ShowcaseItem {
    ui::ImageRef picture;
    std::string name;
    std::string price;
};

std::string sp_text(uint32_t price) {
    char text[32];
    std::snprintf(text, sizeof text, "SP %u", price);
    return text;
}

// A null item still draws the dark panel and its badge, so the page keeps its shape when a weapon
// or force is unknown.
void draw_showcase(const Showcase& showcase, const ShowcaseItem* item, ScreenContext& context) {
    const Box box = showcase.box;
    ui::kit::fill_rect(box.inset(9), ui::black(0xAA));
    if (item && item->picture) {
        const float room_height = box.height() - 44;
        // The smaller ratio fits the picture in both directions and keeps its proportions. In a
        // panel of 253 by 144 the room is 229 by 100, so a picture of 512 by 128 is scaled by
        // 0.447 to about 229 by 57. Small pictures are enlarged. The floor of 1 prevents a
        // division by zero.
        const float scale = std::min((box.width() - 24) / std::max(item->picture.width, 1.0f),
                                     room_height / std::max(item->picture.height, 1.0f));
        // Of the 44 units taken from the height, 12 lie above the picture and 32 below it, where
        // the name and price go.
        const float centre_y = box.top + 12 + room_height / 2;
        const float half_width = item->picture.width * scale / 2;
        const float half_height = item->picture.height * scale / 2;
        ui::kit::image(item->picture, {box.centre_x() - half_width, centre_y - half_height, box.centre_x() + half_width,
                                       centre_y + half_height});
    }
    if (item) {
        const Box line = {box.left + 10, box.bottom - 28, box.right - 10, box.bottom - 12};
        ui::kit::text(line, item->name, name_colour, ui::Align::left, true, 12);
        ui::kit::text(line, item->price, price_colour, ui::Align::right, true, 12);
    }
    // Drawn last so that it lies over the picture, at the sprite's own size. A badge without a
    // sprite is left out.
    if (const ui::Sprite badge = context.images.sprite(showcase.badge)) {
        ui::kit::sprite(showcase.badge,
                        {box.left + 6, box.top + 6, box.left + 6 + badge.width, box.top + 6 + badge.height});
    }
}

std::optional<ShowcaseItem> weapon_item(ScreenContext& context, const char* name) {
    const WeaponDef* weapon = weapon_by_name(name);
    if (!weapon) return std::nullopt;
    // A weapon without a picture in the lobby data still gives an item: the panel then shows only
    // its name and price.
    return ShowcaseItem{weapon_icon(context.assets, context.images, *weapon), weapon->display_name,
                        sp_text(weapon->price)};
}

std::optional<ShowcaseItem> force_item(ScreenContext& context, size_t index) {
    const std::span<const ForceDef> forces = base_forces();
    if (forces.empty()) return std::nullopt;
    // The index is clamped, so 5 in a list of four takes the last one, 3. The empty list has to be
    // ruled out first, as its size less 1 would wrap round.
    const ForceDef* force = force_def(forces[std::min(index, forces.size() - 1)].id);
    if (!force) return std::nullopt;
    const StagePicture portrait = context.program.model_stage().soldier_portrait(force->id);
    const ui::ImageRef picture = {static_cast<ImTextureID>(portrait.texture), portrait.width, portrait.height};
    return ShowcaseItem{picture, force->display_name, force->price == 0 ? "Free" : sp_text(force->price)};
}

// Weapons fill the upper row and forces the lower. With no base forces the index size() - 1 wraps
// to a huge number, which does no harm because force_item tests for an empty list before using it.
void draw_showcases(ScreenContext& context) {
    const std::optional<ShowcaseItem> items[] = {
        weapon_item(context, showcase_weapons[0]),
        weapon_item(context, showcase_weapons[1]),
        force_item(context, base_forces().size() - 1),
        force_item(context, second_force),
    };
    for (size_t i = 0; i < std::size(showcases); ++i) {
        draw_showcase(showcases[i], items[i] ? &*items[i] : nullptr, context);
    }
}

}  // namespace

bool channel_matches(const proto::ChannelEntry& channel, std::string_view search) {
    // Both sides are lowered, so "ALPHA" finds "Alpha one"; the match may start anywhere in the
    // name.
    return search.empty() || eng::lower_ascii(channel.name).find(eng::lower_ascii(search)) != std::string::npos;
}

// The key comes back in the list's hits and is the channel's index in the caller's list. A closed
// channel is grey in every column but keeps its load word and its count.
ui::ListRow channel_row(const proto::ChannelEntry& channel, int key) {
    const float load = load_of(channel);
    ImU32 load_colour = closed_colour;
    ImU32 name = closed_colour;
    ImU32 count = closed_colour;
    if (channel.open) {
        // The bounds repeat those of load_name so that word and colour agree: 0.7 is "Busy" in
        // busy_colour. "Normal" and "Smooth" share one colour.
        load_colour = load > 0.9f ? full_colour : load > 0.6f ? busy_colour : smooth_colour;
        const auto kind = static_cast<size_t>(channel.kind);
        name = kind < std::size(kind_colours) ? kind_colours[kind] : name_colour;
        count = count_colour;
    }
    char players[32];
    std::snprintf(players, sizeof players, "%u / %u", channel.players, channel.capacity);
    return {.cells = {{.text = load_name(load), .colour = load_colour, .align = ui::Align::centre, .bold = false},
                      {.text = channel.name, .colour = name, .align = ui::Align::left, .bold = true},
                      {.text = players, .colour = count, .align = ui::Align::centre, .bold = false}},
            .key = key};
}

// Draws the page and acts on its input in one pass, so a click changes the selection before the
// Enter button further down reads it.
void channels_screen(ScreenContext& context) {
    Session& session = context.session;
    LobbyScreensState& state = context.state.lobby;
    const ui::Page& page = lobby_pages(context).channels;
    const std::vector<proto::ChannelEntry>& channels = session.lobby.channels;

    ui::kit::begin_screen("##page_channel");
    const PageBarChoice choice = page_bar(context, no_page_tab);
    page.draw();

    std::vector<ui::ListRow> rows;
    for (size_t i = 0; i < channels.size(); ++i) {
        // The key is the index in the full list, not the row. A search that leaves channels 2 and
        // 5 gives rows with the keys 2 and 5, so a selection keeps its channel while the filter
        // changes.
        if (channel_matches(channels[i], state.channel_search))
            rows.push_back(channel_row(channels[i], static_cast<int>(i)));
    }
    // A selection is kept between frames while the list may shrink, so each key is checked against
    // the present size before it is used as an index.
    const auto valid = [&](int key) { return key >= 0 && key < static_cast<int>(channels.size()); };
    const ui::ListHit hit = page.draw_list_box(channel_list, rows, state.selected_channel, column_titles);
    if (hit.clicked && valid(hit.key)) state.selected_channel = hit.key;
    // No click is needed here: a row that is merely hit shows the channel's limits as a hint. A
    // closed channel can be selected, but gives no hint and can't be entered by a double click.
    if (valid(hit.key) && channels[hit.key].open) {
        if (!channels[hit.key].limits.empty()) ui::kit::hint(channels[hit.key].limits.c_str());
        if (hit.double_clicked) session.lobby.enter_channel(channels[hit.key].number);
    }
    if (channels.empty())
        ui::kit::text(waiting_place, "Asking the server for its channels...", closed_colour, ui::Align::centre);

    // The range check must stand first, as it guards the index after it. A selected channel that
    // the search hides can still be entered.
    const bool can_enter = valid(state.selected_channel) && channels[state.selected_channel].open;
    if (page.draw_button(enter_button, can_enter, nullptr, "Enter the channel"))
        session.lobby.enter_channel(channels[state.selected_channel].number);
    if (page.draw_button(refresh_button, true, nullptr, "Refresh")) session.lobby.request_lobby();
    // The rows above were built before this edit, so typed text filters the list from the next
    // frame on.
    page.draw_edit(search_edit, state.channel_search);
    // The list is filtered already; the button only selects its first row. It is called before the
    // test for rows so that it is drawn even when nothing matches.
    if (page.draw_button(search_button, true, nullptr, "Search") && !rows.empty())
        state.selected_channel = rows.front().key;

    draw_showcases(context);
    chat_box(context, page, chat, false);

    if (page.draw_button(servers_button, true, nullptr, "Back to the servers")) {
        // The channels belong to the joined server, so going back to the server list ends that
        // connection first.
        session.disconnect("left");
        context.navigation.go(Screen::servers);
    }
    if (page.draw_button(exit_button, true, nullptr, "Exit Quorvale")) state.leave_open = true;

    status_bar(context, "Channel Select");
    ui::kit::end_screen();
    apply_page_bar(context, choice);
}

}  // namespace brn
