// The Catalog sub-page of the staff Shop tab: thing by thing, whether the server sells a built-in weapon, force, item
// or spray, whether it may be gifted, and its offers. Only a sale that differs from the game's own keeps an entry.
#include <algorithm>

#include "Common/Rules/Shop/ItemNames.h"
#include "Engine/Core/Text.h"
#include "Game/Screens/Context/ScreenState.h"
#include "Game/Screens/Staff/ShopEdits.h"
#include "Game/Screens/Staff/ShopPages.h"
#include "Game/Screens/Staff/StaffLook.h"
#include "Game/Ui/Kit/Buttons.h"
#include "Game/Ui/Kit/Controls.h"
#include "Game/Ui/Kit/Frames.h"
#include "Game/Ui/Kit/Lists.h"
#include "Game/Ui/Kit/Text.h"

namespace brn {
namespace {

using ui::kit::Box;

// Draws the searchable list of built-in things beside the sale settings of the picked one, and
// writes edits back to the working config. The page function handles the kind tabs, the search and
// the pick, then passes the picked id to the detail pane. That pane copies the current sale into a
// SaleEdit, lets the offer rows and the one-step buttons alter the copy, and stores it with a
// single set_sale call if something changed. The answer tells the caller whether the config was
// written in this frame.
constexpr ImU32 white = staff_colours::text;
constexpr ImU32 grey = staff_colours::grey;
constexpr ImU32 amber = staff_colours::amber;
constexpr ImU32 green = staff_colours::green;

constexpr const char* kind_names[shop_kind_count] = {"Weapons", "Forces", "Items", "Sprays"};
constexpr int kind_tab_id = 12100;
constexpr int search_id = 12105;
constexpr int list_id = 12106;
constexpr int on_sale_id = 12110;
constexpr int giftable_id = 12111;
// Each offer row takes four ids from here, so row 1 starts at 12124. Five rows fit before
// add_offer_id at 12140; a sixth would share its ids, so max_offers must not go above five unless
// these numbers move.
constexpr int offer_row_id = 12120;
constexpr int add_offer_id = 12140;
constexpr int rentable_id = 12141;
constexpr int for_good_only_id = 12142;
constexpr int as_built_in_id = 12143;

constexpr float list_width = 330;
constexpr float detail_gap = 18;
constexpr float row_height = 34;
constexpr float offer_pitch = 24;
constexpr int search_limit = 24;
constexpr uint32_t most_price = 10'000'000;

bool has_entry(const ShopConfig& working, ShopKind kind, uint16_t id) {
    return std::ranges::any_of(working.entries,
                               [&](const SaleEntry& entry) { return entry.kind == kind && entry.item == id; });
}

// A thing's sale as it is being edited this frame.
struct SaleEdit {
    ScreenContext& context;
    ShopKind kind;
    uint16_t id;
    bool can_edit;
    bool listed;
    bool giftable;
    std::vector<Offer> offers;
    bool changed = false;

    void end_typing() { context.state.staff.staff_active_field = -1; }
};

// Answers the y below the last row.
float offer_rows(SaleEdit& edit, float left, float y, float right, bool one_use) {
    StaffState& staff = edit.context.state.staff;
    for (size_t j = 0; j < edit.offers.size(); ++j, y += offer_pitch) {
        Offer& offer = edit.offers[j];
        const int ids = offer_row_id + 4 * static_cast<int>(j);
        if (one_use) {
            shop_text({left, y, left + 150, y + 19}, "One use", grey);
        } else if (const int step = ui::kit::arrow_selector(ids, {left, y, left + 150, y + 19},
                                                            rental_text(edit.kind, edit.id, offer.days), edit.can_edit);
                   step != 0) {
            offer.days = step_offer_length(offer.days, step);
            edit.changed = true;
        }
        shop_text({left + 160, y, left + 190, y + 19}, "SP", grey);
        edit.changed |= shop_number_field(staff, ids + 1, {left + 190, y, left + 290, y + 19}, offer.price, 0,
                                          most_price, edit.can_edit);
        // An offer for good has no days to spread its price over, so it must not reach the
        // division. The division is between whole numbers and drops the remainder: 1000 SP for 30
        // days reads 33 SP a day.
        if (offer.days != for_good && !one_use) {
            shop_text({left + 298, y, right - 30, y + 19},
                      eng::stringf("%s SP a day", eng::group_digits(offer.price / offer.days).c_str()), grey);
        }
        // The last offer has no remove button, so at least one stays.
        if (edit.offers.size() >= 2 &&
            ui::kit::text_button(ids + 2, {right - 24, y, right, y + 19}, "x", edit.can_edit, "Take this offer off")) {
            edit.offers.erase(edit.offers.begin() + static_cast<std::ptrdiff_t>(j));
            edit.changed = true;
            edit.end_typing();
            // The erase makes the offer reference and the later positions stale, so the loop ends
            // here. The remaining rows return on the next frame, and y stays at the removed row's
            // top.
            break;
        }
    }
    return y;
}

void one_step_buttons(SaleEdit& edit, const ShopConfig& working, float left, float y, float right, bool one_use) {
    // This looks at the config as it stood before this frame's edits, because set_sale runs only
    // after these buttons.
    const bool has_own = has_entry(working, edit.kind, edit.id);
    // Rental lengths in one step are for weapons and forces. For other things the last button
    // moves up to y and stands alone.
    const bool steps = (edit.kind == ShopKind::weapon || edit.kind == ShopKind::force) && !one_use;
    Box as_built_in{left, y, left + 180, y + 23};
    if (steps) {
        ui::kit::section_title(left, y, right, "IN ONE STEP");
        // Taken from the offers as already edited in this frame, and held in a local because both
        // buttons replace the offers it came from. A price of 0 disables both buttons. By the
        // hint's percentages, 10,000 SP for good gives rentals of 1,200, 3,500 and 7,000 SP.
        const uint32_t price = for_good_price(edit.kind, edit.id, edit.offers);
        const std::string hint = eng::stringf("7, 30 and 90 days off SP %s for good: 12%%, 35%% and 70%% of it",
                                              eng::group_digits(price).c_str());
        const bool priced = edit.can_edit && price != 0;
        if (ui::kit::text_button(rentable_id, {left, y + 22, left + 200, y + 45}, "Rentable 7 / 30 / 90 days", priced,
                                 hint.c_str())) {
            edit.offers = rentable_offers(price);
            edit.changed = true;
            edit.end_typing();
        }
        if (ui::kit::text_button(for_good_only_id, {left + 206, y + 22, left + 360, y + 45}, "For good only", priced)) {
            edit.offers = {{for_good, price}};
            edit.changed = true;
            edit.end_typing();
        }
        as_built_in = {left + 366, y + 22, right, y + 45};
    }
    if (ui::kit::text_button(as_built_in_id, as_built_in, "As the game had it", edit.can_edit && has_own)) {
        // The whole list of offers is replaced, so the active field is dropped too; its id could
        // now stand for a different offer's price.
        edit.offers = default_offers(edit.kind, edit.id);
        edit.changed = true;
        edit.end_typing();
    }
}

bool sale_detail(ScreenContext& context, ShopConfig& working, ShopKind kind, uint16_t id, Box area, bool can_edit) {
    const float left = area.left;
    const float right = area.right;
    const float top = area.top;
    const bool one_use = is_one_use_item(kind, id);
    const SaleInfo sale = working.sale_of(kind, id);
    SaleEdit edit{context, kind, id, can_edit, sale.listed, sale.giftable, sale.offers};

    ui::kit::section_title(left, top, right, item_display_name(kind, id));
    const std::string code = "Code " + item_code(kind, id);
    const bool own = has_entry(working, kind, id);
    shop_text({left, top + 22, right, top + 41}, code, white);
    shop_text({left + ui::kit::text_width(code), top + 22, right, top + 41},
              own ? "   (changed from the game's own)" : "   (as the game had it)", own ? amber : grey);

    edit.changed |= ui::kit::checkbox(on_sale_id, left, top + 46, "On sale", &edit.listed, can_edit);
    edit.changed |= ui::kit::checkbox(giftable_id, left + 150, top + 46, "Can be gifted", &edit.giftable, can_edit,
                                      "Whether a soldier may buy it for a friend (the buy dialog's \"Send it to a "
                                      "friend as a gift\")");

    ui::kit::section_title(left, top + 74, right, one_use ? "OFFER  (one use)" : "OFFERS  (how long, for how much)");
    float y = offer_rows(edit, left, top + 96, right, one_use);
    // A one-use thing or a full list gets no Add button, and y then does not move on. Otherwise it
    // moves by one row whether or not the button was pressed, so the layout below stays put.
    if (!one_use && edit.offers.size() < max_offers) {
        if (ui::kit::text_button(add_offer_id, {left, y, left + 130, y + 21}, "Add an offer", can_edit)) {
            edit.offers.push_back(next_offer(edit.offers));
            edit.changed = true;
        }
        y += offer_pitch;
    }
    // The offset leaves a gap of 8 below a row's height. With two offers and the Add button, y
    // goes from top + 96 to top + 144, then to top + 168, and the buttons start at top + 176.
    one_step_buttons(edit, working, left, y + 32 - offer_pitch, right, one_use);

    ui::kit::wrapped_text({left, area.bottom - 50, right, area.bottom},
                          "A rental already bought keeps its days; a change here is for what is bought from now on. "
                          "A gun or a force taken off sale stays with whoever owns it.",
                          grey, 11);
    // Leaving early keeps an untouched thing from being written to the config merely because it
    // was looked at.
    if (!edit.changed) return false;
    // Something with no offers has nothing to buy, so it is stored as off sale even if the box was
    // ticked.
    if (edit.offers.empty()) edit.listed = false;
    // The offers are moved out here, so edit.offers must not be read after this call.
    working.set_sale(kind, id, edit.listed, std::move(edit.offers), edit.giftable);
    return true;
}

// Being off sale takes precedence in the tag: a thing with its own entry that is not listed shows
// OFF, not CHANGED.
void catalog_row(const ShopConfig& working, ShopKind kind, const CatalogRow& row, Box box) {
    const SaleInfo sale = working.sale_of(kind, row.id);
    shop_text({box.left + 6, box.top + 2, box.right - 70, box.top + 17}, row.name, sale.listed ? white : grey);
    const char* tag = "OFF";
    ImU32 tag_colour = grey;
    if (sale.listed && has_entry(working, kind, row.id)) {
        tag = "CHANGED";
        tag_colour = amber;
    } else if (sale.listed) {
        tag = "on sale";
        tag_colour = green;
    }
    shop_text({box.right - 76, box.top + 2, box.right - 6, box.top + 17}, tag, tag_colour, ui::Align::right, 10);
    ui::kit::text({box.left + 6, box.top + 17, box.right - 6, box.bottom}, compact_offers_text(kind, row.id, sale),
                  grey, ui::Align::left, false, 10.5f);
}

}  // namespace

bool catalog_page(ScreenContext& context, ShopConfig& working, Box area, bool can_edit) {
    StaffShopState& tab = context.state.staff_shop;
    const float left = area.left;
    const float top = area.top;
    // The stored kind is used as an index into kind_names and cast to ShopKind, so it is brought
    // into range first.
    tab.catalog_kind = std::clamp(tab.catalog_kind, 0, shop_kind_count - 1);
    for (int i = 0; i < shop_kind_count; ++i) {
        const float x = left + 82 * static_cast<float>(i);
        if (ui::kit::text_tab(kind_tab_id + i, {x, top, x + 78, top + 22}, kind_names[i], tab.catalog_kind == i) &&
            tab.catalog_kind != i) {
            tab.catalog_kind = i;
            // The pick is an item id that means something only within its kind, so changing tabs
            // clears it. Pressing the tab already open keeps it.
            tab.catalog_pick = -1;
            context.state.staff.staff_active_field = -1;
        }
    }
    const auto kind = static_cast<ShopKind>(tab.catalog_kind);
    ui::kit::edit_box(search_id, {left, top + 28, left + list_width, top + 48}, tab.search, search_limit,
                      "find by name or code", false, true, staff_colours::field_back, staff_colours::field_text);

    // Fetched after the search box, so text typed in this frame is already in tab.search when the
    // list is asked for.
    const std::vector<CatalogRow>& rows = cached_catalog_list(tab, kind);
    // The pick is stored as an id, not a row number, so it survives a search that reorders or
    // shortens the list. If the search hides the picked thing, no row is highlighted but its
    // details stay open on the right.
    const auto picked = std::ranges::find(rows, tab.catalog_pick, [](const CatalogRow& row) { return int{row.id}; });
    const int selected = picked == rows.end() ? -1 : static_cast<int>(picked - rows.begin());
    const int clicked = ui::kit::row_list(
        list_id, {left, top + 54, left + list_width, area.bottom}, static_cast<int>(rows.size()), row_height, selected,
        [&](int index, Box row, bool, bool) { catalog_row(working, kind, rows[static_cast<size_t>(index)], row); });
    if (rows.empty()) {
        shop_text({left, top + 90, left + list_width, top + 110}, "Nothing by that name.", grey, ui::Align::centre);
    }
    if (clicked >= 0) {
        // Turns the clicked row into its item id while the rows it was clicked in are still at
        // hand.
        tab.catalog_pick = rows[static_cast<size_t>(clicked)].id;
        context.state.staff.staff_active_field = -1;
    }

    const Box detail{left + list_width + detail_gap, top, area.right, area.bottom};
    if (tab.catalog_pick < 0) {
        shop_text({detail.left, top + 80, detail.right, top + 100}, "Pick something to change how it is sold.", grey,
                  ui::Align::centre);
        // Picking a thing or changing tabs is not an edit, so the caller is told that nothing
        // changed.
        return false;
    }
    return sale_detail(context, working, kind, static_cast<uint16_t>(tab.catalog_pick), detail, can_edit);
}

}  // namespace brn
