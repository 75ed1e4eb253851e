// The staff panel's Shop tab: the working copy of the joined server's shop, its five sub-pages, the bar that saves it,
// and the two small pages of capsule coins and gifts and of the red line along the bottom of the lobby.
#include <cmath>

#include "Engine/Core/Text.h"
#include "Game/Client/FrameClock.h"
#include "Game/Screens/Context/ScreenState.h"
#include "Game/Screens/Staff/RewardsCopy.h"
#include "Game/Screens/Staff/ShopEdits.h"
#include "Game/Screens/Staff/ShopPages.h"
#include "Game/Screens/Staff/StaffLook.h"
#include "Game/Screens/Staff/StaffRules.h"
#include "Game/Session/Session.h"
#include "Game/Ui/Kit/Buttons.h"
#include "Game/Ui/Kit/Controls.h"
#include "Game/Ui/Kit/Frames.h"
#include "Game/Ui/Kit/Text.h"

namespace brn {
namespace {

using ui::kit::Box;

constexpr ImU32 white = staff_colours::text;
constexpr ImU32 grey = staff_colours::grey;
constexpr ImU32 amber = staff_colours::amber;
constexpr ImU32 rule = staff_colours::rule;
// In Dear ImGui's default packing the bytes run alpha, blue, green, red, so the last one, fb, is
// the strong red.
constexpr ImU32 ticker_red = 0xff4a4afb;
constexpr ImU32 ticker_black = 0xff050606;

// The index of a name is stored in tab.sub_tab and cast to ShopSubTab, so the names must stay in
// the order of that enum.
constexpr const char* sub_tab_names[shop_sub_tab_count] = {"Catalog", "Coins and gifts", "Capsules", "Lobby line",
                                                           "Duffle Bags"};
constexpr int sub_tab_id = 12000;
constexpr float sub_tab_pitch = 132;
constexpr float sub_tab_width = 126;
constexpr float page_gap = 32;
// The bar starts 28 units above the bottom of the area and its rule 6 higher, at 34. Keeping 40
// free leaves 6 units between the page and the rule.
constexpr float bar_room = 40;
constexpr float bar_from_bottom = 28;
constexpr float note_room = 22;

constexpr int save_id = 12990;
constexpr int undo_id = 12991;
constexpr int coin_price_id = 12270;
constexpr int gift_discount_id = 12271;
constexpr int marquee_id = 12500;
constexpr int house_line_id = 12501;

constexpr uint32_t most_coin_price = 10'000'000;
constexpr uint32_t example_price = 10'000;
constexpr float ticker_speed = 60;     // units a second
constexpr float ticker_letter = 6.6f;  // units, about
constexpr float ticker_tail = 60;

void page_note(Box area, float y, const char* text) {
    ui::kit::text({area.left, y - 4, area.right, y + 14}, text, amber, ui::Align::left, true, 11);
}

// Draws the chosen sub-page and answers whether it changed tab.working, which the caller turns
// into the dirty flag. The page box is passed by value, so moving its top down for a note affects
// this call alone.
bool draw_sub_page(ScreenContext& context, StaffShopState& tab, Box page, bool can_edit) {
    Session& session = context.session;
    switch (static_cast<ShopSubTab>(tab.sub_tab)) {
        case ShopSubTab::catalog: return catalog_page(context, tab.working, page, can_edit);
        case ShopSubTab::coins_and_gifts: return coins_and_gifts_page(context, tab.working, page, can_edit);
        case ShopSubTab::capsules:
            if (!session.joined.on_official_server()) {
                page_note(page, page.top,
                          "Ploverkin's capsules are kept by the official server: only this server's own (its pack "
                          "guns, numbered from 1000) are made here.");
                page.top += note_room;
            }
            return capsules_page(context, tab.working, page, can_edit, false);
        case ShopSubTab::lobby_line: return lobby_line_page(context, tab.working, page, can_edit);
        case ShopSubTab::duffle_bags: {
            if (session.joined.on_official_server()) return capsules_page(context, tab.working, page, can_edit, true);
            session.shop.refresh_pl_shop();
            page_note(page, page.top,
                      "Duffle Bags are Ploverkin's: every server sells the same ones, and only the official server's "
                      "Game Masters change them. As sold now:");
            page.top += note_room;
            // A copy for the view alone: nothing of it is ever saved.
            ShopConfig makers;
            // The list stays empty while pl_shop holds nothing, so the page can be drawn before
            // the bags are there.
            makers.bags = session.shop.pl_shop ? session.shop.pl_shop->bags : std::vector<PrizeBox>{};
            capsules_page(context, makers, page, false, true);
            // The page's own answer is dropped. A true here would mark tab.working as changed
            // although it was not touched, and would stop it from following the server.
            return false;
        }
    }
    // Reached for a value that is none of the sub-tabs; nothing is drawn and nothing counts as
    // changed.
    return false;
}

}  // namespace

void shop_text(Box box, std::string_view text, ImU32 colour, ui::Align align, float size) {
    ui::kit::text(box, text, colour, align, true, size);
}

bool shop_number_field(StaffState& staff, int id, Box box, uint32_t& value, uint32_t min, uint32_t max, bool enabled) {
    return staff_number_field(staff, id, box, value, min, max, enabled);
}

void staff_shop_tab(ScreenContext& context, Box area) {
    StaffShopState& tab = context.state.staff_shop;
    // This comes before the pages so that they draw the newest copy. An edit made further down
    // sets dirty, which keeps the next frame's call from overwriting it.
    follow_shop_config(tab, context.session.shop);
    const bool can_edit = staff_roles(context.session).staff_level >= ServerRole::game_master;

    // The value serves as an index and is cast to an enum below, so it is brought into range
    // first.
    tab.sub_tab = std::clamp(tab.sub_tab, 0, shop_sub_tab_count - 1);
    for (int i = 0; i < shop_sub_tab_count; ++i) {
        const float x = area.left + sub_tab_pitch * static_cast<float>(i);
        if (ui::kit::text_tab(sub_tab_id + i, {x, area.top - 4, x + sub_tab_width, area.top + 20}, sub_tab_names[i],
                              tab.sub_tab == i) &&
            tab.sub_tab != i) {
            tab.sub_tab = i;
            // Number fields share one active field in StaffState. It is reset here, and again
            // after an undo, so that a field does not stay active once its page or its value has
            // been replaced.
            context.state.staff.staff_active_field = -1;
        }
    }
    const Box page{area.left, area.top + page_gap, area.right, area.bottom - bar_room};
    // The flag is only ever raised here; an accepted save or an undo lowers it.
    if (draw_sub_page(context, tab, page, can_edit)) tab.dirty = true;
    // Drawn after the page, so an edit enables the Save button in the same frame.
    shop_save_bar(context, area.left, area.bottom - bar_from_bottom, area.right, can_edit);
}

void shop_save_bar(ScreenContext& context, float left, float y, float right, bool can_edit) {
    StaffShopState& tab = context.state.staff_shop;
    Shop& shop = context.session.shop;
    ui::kit::fill_rect({left, y - 6, right, y - 5}, rule);
    if (!can_edit) {
        shop_text({left, y + 4, right, y + 23},
                  "Only a Game Master can change the shop. What you see is what the server uses.", grey);
        return;
    }
    // One condition serves both buttons: there must be changes, and no save may be waiting. An
    // undo therefore cannot drop the copy while its outcome is open, and after a refusal both
    // buttons work again.
    const bool may_send = tab.dirty && !tab.saving;
    if (ui::kit::text_button(save_id, {right - 170, y, right, y + 26}, "Save to the server", may_send,
                             tab.saving ? "Waiting for the server's answer" : "In every shop at once, and kept")) {
        save_working_shop(tab, shop);
    }
    if (ui::kit::text_button(undo_id, {right - 300, y, right - 176, y + 26}, "Undo changes", may_send,
                             "Back to what the server has")) {
        undo_working_shop(tab, shop);
        context.state.staff.staff_active_field = -1;
    }
    const char* line = shop.server_shop ? "As the server has it." : "Waiting for the server's shop...";
    ImU32 colour = grey;
    // The order of the tests matters. A refused save leaves dirty set, so testing dirty first
    // would hide the refusal; a new save clears refused, and saving comes before both.
    if (tab.saving) {
        line = "Saving...";
        colour = amber;
    } else if (tab.refused) {
        line = "Not saved: the server did not take it. Your changes are still here.";
        colour = staff_colours::red;
    } else if (tab.dirty) {
        line = "Changes not saved yet.";
        colour = amber;
    }
    // The text ends 10 units short of the Undo button, which starts at right - 300.
    shop_text({left, y + 4, right - 310, y + 23}, line, colour);
}

bool coins_and_gifts_page(ScreenContext& context, ShopConfig& working, Box area, bool can_edit) {
    StaffState& staff = context.state.staff;
    const float left = area.left;
    const float top = area.top;
    bool changed = false;

    ui::kit::section_title(left, top, area.right, "CAPSULE COINS");
    shop_text({left, top + 24, left + 120, top + 43}, "SP a coin", white);
    changed |= shop_number_field(staff, coin_price_id, {left + 120, top + 24, left + 220, top + 43}, working.coin_price,
                                 1, most_coin_price, can_edit);

    ui::kit::section_title(left + 260, top, area.right, "GIFTS");
    shop_text({left + 260, top + 24, left + 420, top + 43}, "If gifted: % discount", white);
    // The field edits a uint32_t by reference while the setting is narrower, so it works on a
    // local value that is written back only when the field reports a change.
    uint32_t discount = working.gift_discount;
    if (shop_number_field(staff, gift_discount_id, {left + 420, top + 24, left + 500, top + 43}, discount, 0,
                          max_gift_discount, can_edit)) {
        working.gift_discount = static_cast<uint8_t>(discount);
        changed = true;
    }
    // Worked out after the field, so the example shows a new discount at once. The 10,000 is
    // written out in the text and has to match example_price.
    const std::string example = working.gift_discount != 0
                                    ? eng::stringf("a 10,000 SP thing is sent for %s",
                                                   eng::group_digits(working.gift_price(example_price)).c_str())
                                    : std::string("gifts cost what the thing costs");
    shop_text({left + 508, top + 24, area.right, top + 43}, example, white);
    return changed;
}

bool lobby_line_page(ScreenContext& context, ShopConfig& working, Box area, bool can_edit) {
    const float left = area.left;
    const float right = area.right;
    const float top = area.top;
    bool changed = false;

    ui::kit::section_title(left, top, right, "THE LINE ALONG THE BOTTOM  (red, panning across every lobby page)");
    // The box edits the string in place and its answer is not used here; comparing with the
    // earlier text is what detects a change.
    const std::string before = working.marquee;
    ui::kit::edit_box(marquee_id, {left, top + 26, right, top + 48}, working.marquee, static_cast<int>(max_marquee),
                      default_marquee(), false, can_edit, staff_colours::field_back, staff_colours::field_text);
    if (working.marquee != before) changed = true;
    shop_text({left, top + 54, right, top + 73},
              eng::stringf("%zu of %zu letters. Spaces between sentences keep them apart as they pass.",
                           working.marquee.size(), max_marquee),
              grey);

    ui::kit::section_title(left, top + 84, right, "AS PLAYERS WILL SEE IT");
    const Box preview{left, top + 108, right, top + 134};
    ui::kit::fill_rect(preview, ticker_black);
    // This is a view, not a copy: changing working.marquee could leave it dangling. The button
    // that replaces the line therefore comes after the last use of shown.
    const std::string_view shown = working.marquee.empty() ? std::string_view(default_marquee()) : working.marquee;
    // The width is estimated from the letter count, not measured: 100 letters give 660 units, plus
    // a tail of 60, so 720.
    const float width = static_cast<float>(shown.size()) * ticker_letter + ticker_tail;
    // One pass covers the preview and the whole text: with a preview of 808 units and a text of
    // 720 that is 1528 units, about 25 seconds at 60 a second. The remainder is taken in double,
    // so a large clock value does not make the motion jerky once it is narrowed to float.
    const double travel = std::fmod(ticker_speed * context.clock.now, static_cast<double>(preview.width() + width));
    // At travel 0 the text begins at the right edge; at the end of a pass it has just left on the
    // left side, so the jump back is not seen.
    const float x = right - static_cast<float>(travel);
    // The text is wider than the part on show and starts outside the box, so it is clipped to the
    // preview. The pop must follow, or later drawing would be clipped as well.
    ui::kit::push_clip(preview);
    ui::kit::text({x, top + 111, x + width, top + 131}, shown, ticker_red, ui::Align::left, true, 12);
    ui::kit::pop_clip();

    // Disabled while the line is already the default one, so a press always means a real change.
    if (ui::kit::text_button(house_line_id, {left, top + 148, left + 180, top + 172}, "The house's own line",
                             can_edit && working.marquee != default_marquee())) {
        working.marquee = default_marquee();
        changed = true;
    }
    ui::kit::wrapped_text({left, top + 188, right, top + 248},
                          "While an event runs, its banner (the Events tab) goes before this line. Saved, it is on "
                          "every player's screen at once, in the lobby, the rooms and the shops.",
                          grey, 11);
    return changed;
}

}  // namespace brn
