// The dialog of the items that change something about the player when used: the colour of his name or his clan's,
// the rank mark others see, his code name, and three resets of his record.
#include <algorithm>

#include "Common/Protocol/AccountMessages.h"
#include "Common/Rules/Parts.h"
#include "Common/Rules/Ranks.h"
#include "Game/Screens/Context/ScreenContext.h"
#include "Game/Screens/Context/ScreenState.h"
#include "Game/Screens/Shop/Shop.h"
#include "Game/Screens/Shop/ShopLook.h"
#include "Game/Session/Session.h"
#include "Game/Ui/ImageStore.h"
#include "Game/Ui/Kit.h"

namespace brn {
namespace {

using namespace shop_look;
using ui::kit::Box;

constexpr Box window_place = {292, 200, 732, 540};
// Swatch n has the id swatch_base + n, so the nine below take 740 to 748 and must stay clear of
// rank_selector at 760.
constexpr int swatch_base = 740;
constexpr int rank_selector = 760;
constexpr int own_mark_button = 761;
constexpr int name_edit = 770;
constexpr int confirm_id = 780;
constexpr int cancel_id = 781;
constexpr int least_rank_mark = 5;
constexpr int most_rank_mark = 29;
// Sent in the place of a rank. It lies outside 5 to 29, so it cannot be mistaken for a chosen
// mark.
constexpr uint8_t wear_own_mark = 255;
constexpr int code_name_limit = 16;
constexpr ImU32 chosen_outline = ui::rgb(0xD6EC3C);
// What goes to use_item is the position in this array and not the colour itself, so a change of
// order changes what a saved choice means.
constexpr ImU32 swatches[] = {ui::rgb(0xE2E3DC), ui::rgb(0xFFD24A), ui::rgb(0xB6F23A),
                              ui::rgb(0x4AE2FF), ui::rgb(0xFF8A2A), ui::rgb(0xFF5AC8),
                              ui::rgb(0xFF4A3A), ui::rgb(0xB08CFF), ui::rgb(0xFFFFFF)};
constexpr const char* used_up = "Rank and points stay as they are. The item is used up.";

// Both steps are needed: -1 makes use_item_dialog return early on the next frame, and close_window
// shuts the window that is open now.
void close(ShopState& state) {
    state.use_item = -1;
    ui::kit::close_window();
}

// Returns the index of the chosen swatch. A click is stored before the outline and the sample name
// are drawn, so both follow it in the same frame.
uint8_t colour_body(ScreenContext& context, bool clan) {
    ShopState& state = context.state.shop;
    const proto::Profile& profile = context.session.joined.profile;
    ui::kit::section_title(308, 278, 716, "THE COLOUR");
    for (int index = 0; index < static_cast<int>(std::size(swatches)); ++index) {
        // Swatches are 36 wide with 8 between them. The ninth starts at 314 + 44 * 8 = 666 and
        // ends at 702, inside the right edge of 716; a tenth would run past it.
        const float x = 314 + 44 * static_cast<float>(index);
        bool hovered = false;
        if (ui::kit::hit_region(swatch_base + index, {x, 296, x + 36, 332}, &hovered)) state.use_value = index;
        ui::kit::fill_rect({x, 296, x + 36, 332}, swatches[index]);
        if (index == state.use_value) {
            ui::kit::outline_rect(ImGui::GetWindowDrawList(), {x - 2, 294, x + 38, 334}, chosen_outline,
                                  ui::kit::scale_y(2));
        } else if (hovered) {
            ui::kit::fill_rect({x, 296, x + 36, 332}, ui::white(40));
        }
    }
    ui::kit::dark_box({308, 348, 716, 396});
    ui::kit::name_text({308, 348, 716, 396}, clan ? profile.clan : profile.code_name, state.use_value,
                       ui::Align::centre, 16);
    return static_cast<uint8_t>(state.use_value);
}

// Returns the mark shown in this frame. An arrow changes state.use_value, which is read again on
// the next frame: with use_value 0 the rank is clamped to 5, a step of 1 stores 6, and 5 is still
// drawn and returned.
uint8_t rank_body(ScreenContext& context, bool& closed) {
    Session& session = context.session;
    ShopState& state = context.state.shop;
    ui::kit::section_title(308, 278, 716, "THE RANK MARK OTHERS SEE");
    const int rank = std::clamp(state.use_value, least_rank_mark, most_rank_mark);
    const int step = ui::kit::arrow_selector(rank_selector, {352, 300, 672, 324}, rank_name(rank));
    // The step counts from the clamped rank, so the stored value comes into range at the first
    // press and stops at either end instead of going round.
    if (step != 0) state.use_value = std::clamp(rank + step, least_rank_mark, most_rank_mark);
    ui::kit::image(context.images.rank_icon(rank), {488, 336, 536, 384}, ui::white(), true);
    const bool shows_other = session.joined.profile.fake_rank != proto::no_fake_rank;
    if (ui::kit::text_button(own_mark_button, {308, 484, 448, 525}, "Wear my own", shows_other)) {
        // This button sends the item by itself, without the confirm button. `closed` then tells
        // the caller to shut the dialog.
        session.shop.use_item(static_cast<uint16_t>(state.use_item), wear_own_mark, {});
        closed = true;
    }
    return static_cast<uint8_t>(rank);
}

void reset_body(ItemType type) {
    const char* text = type == ItemType::reset_kill_death  ? "Your kills, deaths and head shots go back to zero."
                       : type == ItemType::reset_victories ? "Your wins and losses go back to zero."
                                                           : "Your record of leaving games and team kills is cleared.";
    ui::kit::text({308, 290, 716, 340}, text, light_grey, ui::Align::centre, true, 12);
    ui::kit::text({308, 340, 716, 370}, used_up, hint_grey, ui::Align::centre, true, 11);
}

}  // namespace

void use_item_dialog(ScreenContext& context) {
    Session& session = context.session;
    ShopState& state = context.state.shop;
    // The sign is tested before the cast, as -1 would turn into 65535 and be looked up as an item.
    const PartDef* item = state.use_item >= 0 ? part_def(static_cast<uint16_t>(state.use_item)) : nullptr;
    if (!item) {
        state.use_item = -1;
        return;
    }
    bool open = true;
    if (!ui::kit::begin_window("Use an item", window_place, "USE", &open)) {
        if (!open) state.use_item = -1;
        return;
    }
    // The window can be closed in a frame that it still draws. The rest of that frame goes on with
    // `item`, which was looked up before, and must reach end_window.
    if (!open) state.use_item = -1;
    ui::kit::text({308, 244, 716, 264}, item->name, picked_yellow, ui::Align::left, true, 12);

    // Stays 0 for a code name and for the resets, which have no choice to send.
    uint8_t value = 0;
    bool confirm_enabled = true;
    bool closed = false;
    switch (item->effect) {
        case ItemType::coloured_code_name: value = colour_body(context, false); break;
        case ItemType::coloured_clan_name: value = colour_body(context, true); break;
        case ItemType::fake_rank: value = rank_body(context, closed); break;
        case ItemType::code_name_change:
            ui::kit::section_title(308, 278, 716, "YOUR NEW CODE NAME");
            ui::kit::edit_box(name_edit, {352, 304, 672, 330}, state.use_text, code_name_limit, "A new code name",
                              false, true, ui::black(170), ui::white());
            // An empty name, or the one he has already, cannot be confirmed, so the item is not
            // spent on no change.
            confirm_enabled = !state.use_text.empty() && state.use_text != session.joined.profile.code_name;
            ui::kit::text({308, 350, 716, 400}, "Your rank, record and points stay as they are. The item is used up.",
                          hint_grey, ui::Align::centre, true, 11);
            break;
        default: reset_body(item->effect); break;
    }
    // Tested first, so that after "Wear my own" the confirm button is not even drawn in this frame
    // and the item cannot be sent twice.
    if (closed) {
        close(state);
    } else if (ui::kit::sprite_button(confirm_id, "confirm_1", {562, 484, 635, 525}, confirm_enabled)) {
        // The text goes along whatever the effect is; the code name case is the one that edits it
        // here.
        session.shop.use_item(item->id, value, state.use_text);
        close(state);
    } else if (ui::kit::sprite_button(cancel_id, "cancel_1", {642, 484, 715, 525})) {
        close(state);
    }
    ui::kit::end_window();
}

}  // namespace brn
