// The character shop, which sells forces and the parts they wear, and the inventory's characters tab. Both show the
// force turning in its worn parts, its stats, a strip of force marks and a tab for the forces and each part slot.
#include <cmath>
#include <cstdio>

#include "Common/Protocol/AccountMessages.h"
#include "Common/Rules/Forces.h"
#include "Common/Rules/PackRegistry.h"
#include "Common/Rules/Parts.h"
#include "Common/Rules/Shop/ShopConfig.h"
#include "Engine/Core/Text.h"
#include "Game/Screens/Context/ScreenContext.h"
#include "Game/Screens/Context/ScreenState.h"
#include "Game/Screens/Shop/ItemTexts.h"
#include "Game/Screens/Shop/Shop.h"
#include "Game/Screens/Shop/ShopLook.h"
#include "Game/Screens/Shop/ShopPictures.h"
#include "Game/Screens/Shop/ShopTexts.h"
#include "Game/Session/Session.h"
#include "Game/Ui/Kit.h"
#include "Game/Ui/Page.h"

namespace brn {
namespace {

using namespace shop_look;
using ui::kit::Box;

constexpr ShopPageLook shop_page = {"PageCharShop", "##page_charshop", character_shop_tab, "Character Shop"};
constexpr int buy_button = 1001;
constexpr int own_force_button = 1002;
constexpr int shop_tabs = 1004;
constexpr int shop_strip = 1006;
constexpr int shop_grid = 1007;
constexpr int shop_back = 1008;
constexpr int shop_sp = 1009;
constexpr int shop_coins = 1010;
constexpr int price_text = 1012;
constexpr int price_label = 1013;

constexpr ShopPageLook inventory_page = {"PageCharacter", "##page_character", inventory_tab, "Inventory"};
constexpr int inventory_tabs = 4;
constexpr int inventory_strip = 6;
constexpr int inventory_grid = 7;

constexpr Box preview_place = {30, 188, 346, 734};
constexpr float stats_left = 201, stats_right = 341, stats_top = 533;
constexpr Box shop_empty = {359, 240, 996, 270};
constexpr Box inventory_empty = {359, 262, 996, 292};
constexpr ImU32 current_outline = ui::rgb(0xD6EC3C);
constexpr ImU32 unplayable_tint = ui::rgb(0x787878);
constexpr int force_button_base = 5000;

// Browsed ids are negative until a force is chosen. They are turned away before the cast, which
// would make 65535 of -1 and look that up as if it were a real id.
const ForceDef* force_at(int id) {
    return id >= 0 ? force_def(static_cast<uint16_t>(id)) : nullptr;
}

// A force priced at 0 is playable without an entry in the inventory, so ownership is asked about
// only for the others.
bool playable(const Session& session, const ForceDef& force) {
    return force.price == 0 || session.inventory.owns_force(force.id);
}

// The stats column of a force with the parts it wears.
void draw_force_stats(const ForceDef& force, const PartStats& parts, float x0, float y, float x1) {
    ForceStatRow rows[force_stat_rows];
    force_stats(force, parts, rows);
    for (int row = 0; row < force_stat_rows; ++row) {
        // Rows are 21 apart and the first starts 8 below y: from stats_top at 533, the tops are
        // 541, 562, 583 and so on.
        const float top = y + 8 + 21 * static_cast<float>(row);
        ui::kit::text({x0 + 6, top, x1, top + 18}, rows[row].label, light_grey, ui::Align::left, true, 11);
        ui::kit::text({x0, top, x1 - 6, top + 18}, rows[row].value, rows[row].bonus ? good_green : light_grey,
                      ui::Align::right, true, 11);
    }
}

// Draws nothing for an unknown id. The numbers come from the parts the inventory says are worn, so
// a part merely tried on in the shop changes the preview but not this column.
void draw_force_stats(const Session& session, int force_id) {
    const ForceDef* force = force_at(force_id);
    if (!force) return;
    const std::vector<uint16_t> worn = session.inventory.worn_parts_of(force->id);
    draw_force_stats(*force, worn_part_stats(worn, force->id), stats_left, stats_top, stats_right);
}

// The pick is kept as a part id while the grid and the price line work with places in the current
// list. Answers -1 when the picked part is not in that list, which callers take as no pick.
int picked_part_index(const std::vector<const PartDef*>& parts, int picked) {
    for (size_t index = 0; index < parts.size(); ++index) {
        if (parts[index]->id == picked) return static_cast<int>(index);
    }
    return -1;
}

void part_grid(ScreenContext& context, const ui::Page& page, int grid, const std::vector<const PartDef*>& parts,
               bool in_shop) {
    ShopState& state = context.state.shop;
    // The highlighted place is worked out before the grid reports a click, so a newly clicked card
    // is shown as picked from the next frame. A negative answer means no card was clicked, and the
    // pick then stays as it is.
    const int clicked = page.draw_card_grid(
        grid, static_cast<int>(parts.size()), picked_part_index(parts, state.picked_part),
        [&](const ui::Card& card) { item_card(context, card, *parts[static_cast<size_t>(card.index)], in_shop); });
    if (clicked >= 0) state.picked_part = parts[static_cast<size_t>(clicked)]->id;
}

std::string view_hint(const Session& session, const ForceDef& force) {
    char text[200];
    // The defences are fractions, so 0.25 is shown as 25%. A long name is cut to fit the buffer,
    // while the offers are added to the string afterwards and are not bound by its size.
    std::snprintf(text, sizeof text, "%s  (%s)\nSpeed %.2f   Upper armour %.0f%%   Lower armour %.0f%%",
                  force.display_name.c_str(), force.country.c_str(), force.speed, force.upper_defense * 100,
                  force.lower_defense * 100);
    std::string hint = text;
    const SaleInfo sale = session.shop.sale_of(ShopKind::force, force.id);
    if (force.price != 0 && sale.listed) hint += "\n" + offers_text(ShopKind::force, force.id, sale);
    return hint;
}

// Here time is 0 for a force the player does not have, kept_for_good for one without an end, and
// otherwise what is left of a rental. The caller works it out, so that the buttons and the tag on
// the card agree.
void force_card_buttons(ScreenContext& context, const ui::Card& card, const ForceDef& force, bool in_shop,
                        uint32_t time) {
    Session& session = context.session;
    const Box box = card.box;
    // Each force has a block of four button ids, and the buttons here use the first three. Force 3
    // has 5012, 5013 and 5014, and force 4 starts at 5016, so neighbouring cards never share an
    // id.
    const int id = force.id * 4 + force_button_base;
    const float top = box.bottom - 27;
    const bool owned = time != 0;
    const bool for_good = time == proto::kept_for_good;
    const SaleInfo sale = session.shop.sale_of(ShopKind::force, force.id);
    const bool own = session.joined.profile.force == force.id;
    // The buy, not on sale and use buttons share one place, so the first case that fits decides.
    // Buying comes first for a force on sale that is not yet kept for good, and for a rented one
    // it means extending the time.
    if (!for_good && sale.listed) {
        if (ui::kit::card_button(id, "buy_1", box.right - 96, top, !sale.offers.empty(),
                                 owned ? "Keep it longer, or buy it for good" : "Join this force"))
            context.state.shop.open_buy(ShopKind::force, force.id);
    } else if (!owned) {
        // Drawn switched off, for its picture and hint only, so its answer is not looked at.
        ui::kit::card_button(id, "buy_1", box.right - 96, top, false, "Not on sale");
    } else if (ui::kit::card_button(id, "using_1", box.right - 96, top, !own, own ? "In use" : "Play as this force")) {
        // The current loadout is sent back unchanged along with the new force, so that changing
        // force does not alter it.
        session.equipment.set_loadout(force.id, session.joined.profile.loadout);
    }
    const std::string hint = view_hint(session, force);
    // This button exists for its hint, which holds the stats and offers. A click on it does
    // nothing.
    ui::kit::card_button(id + 1, "view_1", box.right - 48, top, true, hint.c_str());
    // Selling belongs to the inventory. In the shop, for a free force, or for one the player does
    // not have, the card ends here without a sell button.
    if (in_shop || force.price == 0 || !owned) return;
    if (!for_good) {
        ui::kit::card_button(id + 2, "sell_1", box.right - 144, top, false, "A rented force cannot be sold");
        return;
    }
    const std::string sell =
        "Leave this force for SP " + eng::group_digits(session.shop.sell_price(ShopKind::force, force.id));
    // Nothing is sold at this point. The sale itself is made in sell_repair_dialog, after the
    // player confirms it there.
    if (ui::kit::card_button(id + 2, "sell_1", box.right - 144, top, true, sell.c_str()))
        context.state.shop.open_deal(ShopKind::force, force.id, DealMode::sell);
}

}  // namespace

void force_card(ScreenContext& context, const ui::Card& card, const ForceDef& force, bool in_shop) {
    const Session& session = context.session;
    const Box box = card.box;
    // A free force is treated as kept for good without asking the inventory. Its card therefore
    // gets the owned tag and the use button, where a time of 0 would make it look like a force
    // still to be bought.
    const uint32_t time =
        force.price == 0 ? proto::kept_for_good : session.inventory.force_time_left(force.id, session.clock);
    const SaleInfo sale = session.shop.sale_of(ShopKind::force, force.id);
    // There may be no cheapest offer even while the sale is listed. The price label is then left
    // blank.
    const Offer* cheapest = sale.cheapest_offer();
    if (force.price == 0) {
        card.draw_labels(force.display_name, "Free", text_white, text_white);
    } else if (sale.listed) {
        card.draw_labels(force.display_name, cheapest ? offer_label(ShopKind::force, force.id, *cheapest) : "",
                         text_white, text_white);
    } else {
        card.draw_labels(force.display_name, "NOT ON SALE", hint_grey, text_white);
    }
    ui::kit::image(force_portrait(context, force.id), {box.left + 10, box.top + 40, box.right - 10, box.bottom - 28},
                   ui::white(), true);
    const Box tag = {box.left + 6, box.bottom - 26, box.left + 100, box.bottom - 4};
    if (session.joined.profile.force == force.id) {
        // The force in use says so only when it has no time running. A rented one shows the time
        // left instead, since that is what the player needs to watch.
        const bool plain = time == 0 || time == proto::kept_for_good;
        ui::kit::text(tag, plain ? "IN USE" : format_time_left(time), kit_lime, ui::Align::left, true, 10);
    } else if (time == proto::kept_for_good) {
        ui::kit::text(tag, "OWNED", good_green, ui::Align::left, true, 11);
    } else if (time != 0) {
        ui::kit::text(tag, format_time_left(time), time_left_colour(time), ui::Align::left, true, 10);
    }
    force_card_buttons(context, card, force, in_shop, time);
}

// Draws the force marks in the places the layout gives them and answers the id of the force
// clicked, or -1. The caller owns first, the index of the force in the leftmost slot, which is
// changed here by the arrows and kept from frame to frame.
int force_strip(ScreenContext& context, const ui::Page& page, int element, int& first, int current,
                bool dim_unplayable) {
    const qv::LayoutNode* strip = page.root().find(element, "HORIZBARCTRL");
    if (!strip) return -1;
    std::optional<Box> left_arrow, right_arrow;
    std::vector<Box> slots;
    for (const qv::LayoutNode& child : strip->children) {
        const std::optional<Box> place = ui::node_rect(child);
        // A child without a place is passed over, so the number of slots is the number of IMAGE
        // children that really have one.
        if (!place) continue;
        if (child.kind == "LEFT") left_arrow = place;
        if (child.kind == "RIGHT") right_arrow = place;
        if (child.kind == "IMAGE") slots.push_back(*place);
    }
    const std::vector<const ForceDef*> forces = pack::all_characters();
    const int count = static_cast<int>(forces.size());
    const int slot_count = static_cast<int>(slots.size());
    // Brought into range before use, because the shop and the inventory share the same strip_first
    // while each has its own strip, which may have another number of slots.
    first = clamp_strip_first(first, count, slot_count);
    // The page's still parts draw the arrows; these are only where they are clicked.
    if (left_arrow) {
        // The negative inset makes the clickable area larger than the arrow, by 2 at the sides and
        // 6 above and below.
        if (ui::kit::hit_region(element * 10 + 1, left_arrow->inset(-2, -6))) first = std::max(first - 1, 0);
    }
    if (right_arrow) {
        // With fewer forces than slots there is nowhere to go.
        if (ui::kit::hit_region(element * 10 + 2, right_arrow->inset(-2, -6)))
            first = clamp_strip_first(first + 1, count, slot_count);
    }
    int clicked = -1;
    // Stops at whichever runs out first, the slots or the forces, so slots beyond the last force
    // stay empty.
    for (int slot = 0; slot < slot_count && first + slot < count; ++slot) {
        const ForceDef& force = *forces[static_cast<size_t>(first + slot)];
        const Box box = slots[static_cast<size_t>(slot)];
        bool hovered = false;
        // The id follows the force's index, not the slot, so it moves with the force as the strip
        // scrolls. For shop_strip at 1006, index 5 gives 100605, while the arrows have 10061 and
        // 10062. An element has room for 100 forces before its ids run into those of the next.
        if (ui::kit::hit_region(element * 100 + first + slot, box, &hovered)) clicked = force.id;
        // The same rule as playable, but only where the caller wants it: the inventory dims what
        // cannot be played, and the shop shows every force in full colour.
        const bool dim = dim_unplayable && !(force.price == 0 || context.session.inventory.owns_force(force.id));
        ui::kit::sprite(force_mark_sprite(force), box.inset(0.5f), dim ? unplayable_tint : ui::white());
        if (force.id == current) {
            ui::kit::outline_rect(ImGui::GetWindowDrawList(), box, current_outline, ui::kit::scale_y(2));
        } else if (hovered) {
            ui::kit::fill_rect(box, ui::white(22));
        }
    }
    return clicked;
}

// Runs from top to bottom each frame: the strip settles the browsed force, then the preview and
// stats show it, then the tabs and grid settle the pick, and last the price and buy button follow
// that pick. Moving a step earlier would make it work with the choice of the frame before.
void character_shop(ScreenContext& context) {
    Session& session = context.session;
    ShopState& state = context.state.shop;
    PageBarChoice choice = PageBarChoice::nothing;
    const ui::Page& page = begin_shop_page(context, shop_page, choice, {price_text, price_label});
    // Negative means nothing has been browsed yet, and the player's own force is the start. This
    // has to come before the cast to uint8_t below, which would turn -1 into 255.
    if (state.browsed_force < 0) state.browsed_force = session.joined.profile.force;

    const int clicked_force = force_strip(context, page, shop_strip, state.strip_first, state.browsed_force, false);
    // A click in the strip also picks the force, so its card in the forces tab is highlighted
    // straight away.
    if (clicked_force >= 0) state.browsed_force = state.picked = clicked_force;
    const auto force_id = static_cast<uint8_t>(state.browsed_force);
    // Only a part tab tries anything on, and 0 stands for no part. The grid is drawn further down,
    // so a part clicked in this frame appears on the soldier in the next one.
    const uint16_t try_on = state.char_tab > 0 && state.picked_part > 0 ? static_cast<uint16_t>(state.picked_part) : 0;
    soldier_preview(context, force_id, preview_place, try_on);
    draw_force_stats(session, state.browsed_force);

    const int tab = page.draw_tab_ctrl(shop_tabs, state.char_tab);
    if (tab >= 0 && tab != state.char_tab) {
        state.char_tab = tab;
        // Each tab lists another slot, so the old pick is dropped with the tab. Kept, it would
        // still be tried on in the preview although its card is no longer in the grid.
        state.picked_part = -1;
    }
    const ForceDef* force = force_at(state.browsed_force);
    const PartDef* picked_part = nullptr;
    if (state.char_tab == 0) {
        // The forces tab holds one card at most, the browsed force, so place 0 is the only one
        // that can be selected. With no such force the grid gets 0 cards, which keeps the callback
        // from using a null force.
        const int selected = state.picked == state.browsed_force ? 0 : -1;
        const int clicked = page.draw_card_grid(shop_grid, force ? 1 : 0, selected,
                                                [&](const ui::Card& card) { force_card(context, card, *force, true); });
        if (clicked == 0) state.picked = state.browsed_force;
    } else {
        const std::vector<const PartDef*> parts = parts_for_slot(session, force_id, state.char_tab, false);
        part_grid(context, page, shop_grid, parts, true);
        if (parts.empty())
            ui::kit::text(shop_empty, "Nothing for this force in this tab.", hint_grey, ui::Align::centre, true, 12);
        // Looked up again because part_grid may just have changed the pick, so the price and
        // button follow a click in the same frame. A pick that is not in this force's list gives
        // -1, and the lines below then deal with the force itself.
        const int index = picked_part_index(parts, state.picked_part);
        if (index >= 0) picked_part = parts[static_cast<size_t>(index)];
    }

    if (picked_part) {
        const SaleInfo sale = session.shop.sale_of(ShopKind::item, picked_part->id);
        // The list is checked first because an empty one has no front to read. The price is then
        // shown as 0.
        page.draw_text(price_text, sale.offers.empty() ? "0" : eng::group_digits(sale.offers.front().price),
                       text_white);
        // The click is tested against the same condition that switches the button on, so only a
        // listed part opens the buying dialog.
        if (page.draw_button(buy_button, sale.listed, nullptr, "Buy the part picked") && sale.listed)
            state.open_buy(ShopKind::item, picked_part->id);
    } else {
        const SaleInfo sale = force ? session.shop.sale_of(ShopKind::force, force->id) : SaleInfo{};
        const Offer* cheapest = sale.cheapest_offer();
        // A free force or one kept for good has nothing left to buy, so it shows 0 and cannot be
        // joined. A rented one still shows its cheapest price and can be bought again.
        const bool for_good = force && (force->price == 0 || session.inventory.force_time_left(
                                                                 force->id, session.clock) == proto::kept_for_good);
        page.draw_text(price_text, force && !for_good && cheapest ? eng::group_digits(cheapest->price) : "0",
                       text_white);
        const bool can_join = force && !for_good && cheapest && sale.listed;
        if (page.draw_button(buy_button, can_join, nullptr, "Join this force") && can_join)
            state.open_buy(ShopKind::force, force->id);
    }
    if (page.draw_button(own_force_button, true, nullptr, "Back to your own")) {
        state.browsed_force = session.joined.profile.force;
        // Clearing the pick as well leaves the card of the player's own force without a highlight
        // until it is clicked.
        state.picked = -1;
    }
    end_sale_page(context, page, shop_page, choice, shop_sp, shop_coins, shop_back);
}

// Shares browsed_force, strip_first and picked_part with the shop, so the force chosen on one page
// is still the one shown on the other. The tab is kept apart, in inventory_sub_tab.
void character_inventory(ScreenContext& context) {
    Session& session = context.session;
    ShopState& state = context.state.shop;
    PageBarChoice choice = PageBarChoice::nothing;
    const ui::Page& page = begin_shop_page(context, inventory_page, choice);
    inventory_frame(context, page);
    if (state.browsed_force < 0) state.browsed_force = session.joined.profile.force;

    const int clicked_force = force_strip(context, page, inventory_strip, state.strip_first, state.browsed_force, true);
    if (clicked_force >= 0) state.browsed_force = clicked_force;
    const auto force_id = static_cast<uint8_t>(state.browsed_force);
    // The 0 means that no part is tried on, unlike in the shop.
    soldier_preview(context, force_id, preview_place, 0);
    draw_force_stats(session, state.browsed_force);

    const int tab = page.draw_tab_ctrl(inventory_tabs, state.inventory_sub_tab);
    if (tab >= 0 && tab != state.inventory_sub_tab) {
        state.inventory_sub_tab = tab;
        state.picked_part = -1;
    }
    // Tabs 1 to 7 are the part slots. Every other value shows the forces, so an unexpected tab
    // number still gives a usable page.
    if (state.inventory_sub_tab <= 0 || state.inventory_sub_tab > 7) {
        std::vector<const ForceDef*> forces;
        for (const ForceDef* force : pack::all_characters()) {
            if (playable(session, *force)) forces.push_back(force);
        }
        // The browsed force may be one the player cannot play, since the strip offers them all. It
        // then has no card here, and none is highlighted.
        int selected = -1;
        for (size_t index = 0; index < forces.size(); ++index) {
            if (forces[index]->id == state.browsed_force) selected = static_cast<int>(index);
        }
        const int clicked = page.draw_card_grid(
            inventory_grid, static_cast<int>(forces.size()), selected,
            [&](const ui::Card& card) { force_card(context, card, *forces[static_cast<size_t>(card.index)], false); });
        // The preview and stats are already drawn by now, so they turn to the clicked force in the
        // next frame.
        if (clicked >= 0) state.browsed_force = forces[static_cast<size_t>(clicked)]->id;
        if (forces.empty())
            ui::kit::text(inventory_empty, "You own nothing in this category yet.", hint_grey, ui::Align::centre, true,
                          12);
    } else {
        const std::vector<const PartDef*> parts = parts_for_slot(session, force_id, state.inventory_sub_tab, true);
        part_grid(context, page, inventory_grid, parts, false);
        if (parts.empty())
            ui::kit::text(inventory_empty, "No parts of this kind for this force yet: the Character Shop sells them.",
                          hint_grey, ui::Align::centre, true, 12);
    }
    end_shop_page(context, inventory_page, choice);
}

}  // namespace brn
