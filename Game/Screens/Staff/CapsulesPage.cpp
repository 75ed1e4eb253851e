// The Capsules and Duffle Bags sub-pages of the staff Shop tab: one list of prize boxes and the picked box's name,
// picture, price and prizes. Capsule machines are turned with coins, duffle bags are bought for SP.
#include <algorithm>

#include "Common/Rules/Shop/ItemNames.h"
#include "Engine/Core/Text.h"
#include "Game/Screens/Context/ScreenState.h"
#include "Game/Screens/Staff/ShopEdits.h"
#include "Game/Screens/Staff/ShopPages.h"
#include "Game/Screens/Staff/StaffLook.h"
#include "Game/Session/Session.h"
#include "Game/Ui/ImageStore.h"
#include "Game/Ui/Kit/Buttons.h"
#include "Game/Ui/Kit/Controls.h"
#include "Game/Ui/Kit/Frames.h"
#include "Game/Ui/Kit/Lists.h"
#include "Game/Ui/Kit/Odds.h"
#include "Game/Ui/Kit/Text.h"

namespace brn {
namespace {

using ui::kit::Box;

// Draws one frame of the prize box page and edits the boxes in the passed config in place. The
// page function settles which box is picked, draws the list and the New and Delete buttons, then
// hands the picked box to the detail pane, which draws its own fields and the prize rows. A
// BoxEdit travels through these calls carrying the permissions and a changed flag, and that flag
// is the page's answer to its caller. Bags and capsules share the code and the control ids, but
// each has its own vector and its own remembered pick.
constexpr ImU32 white = staff_colours::text;
constexpr ImU32 grey = staff_colours::grey;
constexpr ImU32 amber = staff_colours::amber;
constexpr ImU32 green = staff_colours::green;

constexpr float list_width = 230;
constexpr float detail_gap = 18;
constexpr float row_height = 36;
constexpr float prize_pitch = 24;

constexpr int list_id = 12300;
constexpr int new_id = 12301;
constexpr int delete_id = 12302;
constexpr int name_id = 12310;
constexpr int listed_id = 12311;
constexpr int picture_id = 12312;
constexpr int coins_id = 12313;
constexpr int price_id = 12314;
constexpr int add_prize_id = 12399;
constexpr int prize_ids = 12400;
// Each prize row owns a block of eight ids counted from prize_ids, so row 2 starts at 12416. The
// rows use offsets 0 to 6; a new control with an offset of 8 or more would share an id with the
// next row.
constexpr int ids_a_prize = 8;

constexpr uint32_t most_price = 10'000'000;
constexpr uint16_t added_prize_weight = 10;
constexpr uint16_t new_box_prize_weight = 1;

constexpr const char* no_pack_gun =
    "No pack gun is mounted on this server, and its own capsules can hold nothing else.";

template <class Small>
bool small_number(StaffState& staff, int id, Box box, Small& value, uint32_t min, uint32_t max, bool enabled) {
    uint32_t wide = value;
    if (!shop_number_field(staff, id, box, wide, min, max, enabled)) return false;
    value = static_cast<Small>(wide);
    return true;
}

void prize_box_row(const PrizeBox& box, bool bags, Box row) {
    shop_text({row.left + 6, row.top + 2, row.right - 40, row.top + 18}, box.name, box.listed ? white : grey);
    shop_text({row.right - 44, row.top + 2, row.right - 6, row.top + 18}, box.listed ? "on" : "OFF",
              box.listed ? green : grey, ui::Align::right, 10);
    ui::kit::text({row.left + 6, row.top + 18, row.right - 6, row.bottom}, prize_box_summary(box, bags), grey,
                  ui::Align::left, false, 10.5f);
}

// What the drawing helpers share for one frame. Each helper adds to changed with |=, so an edit
// noticed early is not lost when a later control reports nothing.
struct BoxEdit {
    ScreenContext& context;
    bool editable;
    bool bags;
    bool pack_guns_only;
    bool changed = false;

    StaffState& staff() { return context.state.staff; }
    // Leaves no staff field active. Field ids follow a row's position, not the prize or box behind
    // it, so this is called when a removal or a new pick puts other data behind the same ids.
    void end_typing() { context.state.staff.staff_active_field = -1; }
};

// Edits the lo to hi range of an SP or coin prize. SP may start at 0 while coins start at 1. The
// hi field takes lo as its minimum, so with lo at 50 it accepts 50 and up; the std::min keeps that
// minimum from passing the maximum if the stored lo is above the limit.
void amount_fields(BoxEdit& edit, Prize& prize, int ids, float d, float y) {
    const bool sp = prize.kind == PrizeKind::sp;
    const uint32_t most = sp ? max_prize_sp : max_prize_coins;
    edit.changed |= shop_number_field(edit.staff(), ids + 3, {d + 102, y, d + 182, y + 19}, prize.lo, sp ? 0 : 1, most,
                                      edit.editable);
    shop_text({d + 186, y, d + 202, y + 19}, "to", grey);
    edit.changed |= shop_number_field(edit.staff(), ids + 4, {d + 202, y, d + 282, y + 19}, prize.hi,
                                      std::min(prize.lo, most), most, edit.editable);
    shop_text({d + 286, y, d + 392, y + 19}, sp ? "SP" : "coins", grey);
}

// Edits a prize that is a thing, not an amount. The candidates depend on the kind and on the pack
// gun limit, and the arrows are disabled when there are none. A days value of 0 means the prize is
// kept for good.
void item_fields(BoxEdit& edit, Prize& prize, int ids, float d, float y) {
    const std::vector<uint16_t> candidates = prize_candidates(prize.kind, edit.pack_guns_only);
    const int step = ui::kit::arrow_selector(ids + 1, {d + 102, y, d + 272, y + 19}, prize_item_name(prize),
                                             edit.editable && !candidates.empty());
    edit.changed |= step_prize_item(prize, step, candidates);
    edit.changed |= small_number(edit.staff(), ids + 2, {d + 278, y, d + 322, y + 19}, prize.days, 0, max_prize_days,
                                 edit.editable);
    shop_text({d + 326, y, d + 392, y + 19}, prize.days != 0 ? "days" : "for good", grey);
}

// Answers the y below the last row.
float prize_rows(BoxEdit& edit, PrizeBox& box, float d, float y, float right) {
    for (size_t u = 0; u < box.prizes.size(); ++u, y += prize_pitch) {
        Prize& prize = box.prizes[u];
        const int ids = prize_ids + ids_a_prize * static_cast<int>(u);
        const int step = ui::kit::arrow_selector(ids, {d, y, d + 96, y + 19}, prize_kind_name(prize.kind),
                                                 edit.editable && !edit.pack_guns_only);
        // The kind is stepped before the branch below, so the fields drawn in this same frame
        // already belong to the new kind.
        if (step != 0) {
            step_prize_kind(prize, step);
            edit.changed = true;
        }
        if (prize.kind == PrizeKind::sp || prize.kind == PrizeKind::coins) {
            amount_fields(edit, prize, ids, d, y);
        } else {
            item_fields(edit, prize, ids, d, y);
        }
        edit.changed |= small_number(edit.staff(), ids + 5, {right - 128, y, right - 84, y + 19}, prize.weight, 1,
                                     max_prize_weight, edit.editable);
        // Worked out after this row's weight field, so a weight edited this frame already counts
        // here and in the rows below, while rows drawn above catch up on the next frame.
        shop_text({right - 80, y, right - 28, y + 19},
                  ui::kit::odds_percent(prize.weight, ui::kit::odds_divisor(box.prizes)), green);
        // The button is drawn only while there are two or more prizes, so a box cannot lose its
        // last one here.
        if (box.prizes.size() >= 2 &&
            ui::kit::text_button(ids + 6, {right - 24, y, right, y + 19}, "x", edit.editable, "Take this prize out")) {
            box.prizes.erase(box.prizes.begin() + static_cast<std::ptrdiff_t>(u));
            edit.changed = true;
            edit.end_typing();
            // The erase leaves the prize reference and the row positions out of date, so the loop
            // must stop. The rows below are missing for one frame, and y is still the removed
            // row's top, because the loop's increment is skipped: taking out row 1 answers the
            // first y plus 24.
            break;
        }
    }
    return y;
}

// An empty name skips the image store and counts as no picture. A name that gives no image gets a
// different message, so staff can tell a missing name from a wrong one.
void picture_preview(ScreenContext& context, const std::string& picture, float d, float top, float right) {
    const ui::ImageRef image = picture.empty() ? ui::ImageRef{} : context.images.image(ui::LibraryKind::lobby, picture);
    if (image) {
        ui::kit::image(image, {d + 70, top + 72, d + 198, top + 136}, ui::white(), true);
        return;
    }
    shop_text({d + 70, top + 92, right, top + 111},
              picture.empty() ? "(no picture)" : "(the lobby has no picture by that name)", amber);
}

void box_detail(BoxEdit& edit, PrizeBox& box, float d, float top, float right) {
    const bool bags = edit.bags;
    ui::kit::section_title(d, top, right, bags ? "THE DUFFLE BAG" : "THE CAPSULE");

    shop_text({d, top + 24, d + 70, top + 43}, "Name", grey);
    // The edit box writes straight into the name, so a copy taken beforehand shows whether this
    // frame's typing changed it. The picture field below works the same way.
    const std::string name = box.name;
    ui::kit::edit_box(name_id, {d + 70, top + 24, right - 180, top + 43}, box.name, static_cast<int>(max_box_name),
                      bags ? "Rifleman's Duffle Bag" : "UZI Capsule", false, edit.editable, staff_colours::field_back,
                      staff_colours::field_text);
    edit.changed |= box.name != name;
    edit.changed |= ui::kit::checkbox(listed_id, right - 170, top + 24, bags ? "On sale" : "In the machine",
                                      &box.listed, edit.editable);

    shop_text({d, top + 48, d + 70, top + 67}, "Picture", grey);
    const std::string picture = box.picture;
    ui::kit::edit_box(picture_id, {d + 70, top + 48, right - 180, top + 67}, box.picture,
                      static_cast<int>(max_box_picture),
                      bags ? "the lobby's art: dufflebag_a_lb.bmp (a to d)" : "the lobby's art: gold uzi_cs.tga", false,
                      edit.editable, staff_colours::field_back, staff_colours::field_text);
    edit.changed |= box.picture != picture;
    shop_text({right - 170, top + 48, right - 90, top + 67}, bags ? "SP price" : "Coins a turn", grey);
    if (bags) {
        edit.changed |= shop_number_field(edit.staff(), price_id, {right - 90, top + 48, right, top + 67}, box.price, 1,
                                          most_price, edit.editable);
    } else {
        edit.changed |= small_number(edit.staff(), coins_id, {right - 80, top + 48, right, top + 67}, box.coins, 1,
                                     max_turn_coins, edit.editable);
    }
    picture_preview(edit.context, box.picture, d, top, right);

    ui::kit::section_title(d, top + 144, right,
                           bags ? "WHAT IT MAY HOLD  (weight: how often each comes out, against the others)"
                                : "PRIZES  (weight: how many of the machine's balls are this)");
    const float y = prize_rows(edit, box, d, top + 166, right);
    // A full box gets no Add button at all.
    if (box.prizes.size() >= max_box_prizes) return;
    const Prize added = fresh_prize(edit.pack_guns_only, added_prize_weight);
    // With pack guns only, a fresh prize whose item is 0 means there was no gun to offer. The
    // button is then disabled and its hint gives the reason.
    const bool fillable = !edit.pack_guns_only || added.item != 0;
    if (ui::kit::text_button(add_prize_id, {d, y, d + 120, y + 21}, "Add a prize", edit.editable && fillable,
                             fillable ? nullptr : no_pack_gun)) {
        // The rows were drawn above, so the added prize first appears on the next frame.
        box.prizes.push_back(added);
        edit.changed = true;
    }
}

const char* empty_text(bool editable, bool bags) {
    if (bags) {
        return editable ? "No Duffle Bags yet. Make one: it is sold in the Item Shop and opened from the Gift tab."
                        : "Ploverkin sells no Duffle Bags right now.";
    }
    return editable ? "No capsules. Make one." : "No capsules.";
}

}  // namespace

bool capsules_page(ScreenContext& context, ShopConfig& config, Box area, bool editable, bool bags) {
    StaffShopState& tab = context.state.staff_shop;
    std::vector<PrizeBox>& boxes = bags ? config.bags : config.capsules;
    int& pick = bags ? tab.bag_pick : tab.capsule_pick;
    // The remembered pick may be out of range if the list has changed since the last frame, so it
    // is clamped before use: a pick of 5 in a list of three becomes 2, and an empty list gives -1.
    pick = boxes.empty() ? -1 : std::clamp(pick, 0, static_cast<int>(boxes.size()) - 1);
    // The pack gun limit applies to capsules when the joined server is not an official one; bags
    // are exempt from it.
    BoxEdit edit{context, editable, bags, !bags && !context.session.joined.on_official_server()};
    const float left = area.left;
    const float top = area.top;
    const float bottom = area.bottom;

    const char* heading = bags ? (editable ? "THE SHOP'S DUFFLE BAGS" : "PLOVERKIN'S BAGS") : "THE MACHINE";
    ui::kit::section_title(left, top, left + list_width, heading);
    const int clicked = ui::kit::row_list(
        list_id, {left, top + 22, left + list_width, bottom - 64}, static_cast<int>(boxes.size()), row_height, pick,
        [&](int index, Box row, bool, bool) { prize_box_row(boxes[static_cast<size_t>(index)], bags, row); });
    if (clicked >= 0) {
        pick = clicked;
        edit.end_typing();
    }

    const Prize first = fresh_prize(edit.pack_guns_only, new_box_prize_weight);
    const bool fillable = !edit.pack_guns_only || first.item != 0;
    if (ui::kit::text_button(new_id, {left, bottom - 58, left + 110, bottom - 35}, bags ? "New bag" : "New capsule",
                             editable && boxes.size() < max_prize_boxes && fillable,
                             fillable ? nullptr : no_pack_gun)) {
        // The new box goes on the end and is picked at once, so the detail pane below already
        // shows it in this frame.
        boxes.push_back(new_prize_box(boxes, bags, first));
        pick = static_cast<int>(boxes.size()) - 1;
        edit.changed = true;
        edit.end_typing();
    }
    if (two_step_button(context, delete_id, {left + 116, bottom - 58, left + list_width, bottom - 35}, "Delete",
                        "Sure? Delete", editable && pick >= 0, nullptr)) {
        // The button is enabled only with a pick of 0 or more, which makes it a valid index for
        // the erase.
        boxes.erase(boxes.begin() + pick);
        // The pick moves to the box above the deleted one: 2 becomes 1. Deleting the first box
        // keeps 0 while others remain, and deleting the last one left gives -1.
        pick = std::max(pick - 1, boxes.empty() ? -1 : 0);
        edit.changed = true;
        edit.end_typing();
    }

    const float d = left + list_width + detail_gap;
    // Tested after New and Delete, since either can change whether there is a box to show; past
    // this point the pick is a valid index.
    if (pick < 0) {
        shop_text({d, top + 80, area.right, top + 100}, empty_text(editable, bags), grey, ui::Align::centre);
        return edit.changed;
    }
    box_detail(edit, boxes[static_cast<size_t>(pick)], d, top, area.right);
    return edit.changed;
}

}  // namespace brn
