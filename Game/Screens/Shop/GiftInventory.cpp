// The inventory's gifts tab: gifts from friends, duffle bags and reward boxes, each waiting to be opened.
#include <cstdio>

#include "Common/Rules/Parts.h"
#include "Common/Rules/Rewards/Boxes.h"
#include "Common/Rules/Shop/ItemNames.h"
#include "Data/Archives/LibraryKind.h"
#include "Game/Screens/Context/ScreenContext.h"
#include "Game/Screens/Context/ScreenState.h"
#include "Game/Screens/Shop/ItemTexts.h"
#include "Game/Screens/Shop/Shop.h"
#include "Game/Screens/Shop/ShopLook.h"
#include "Game/Screens/Shop/ShopPictures.h"
#include "Game/Session/Session.h"
#include "Game/Ui/ImageStore.h"
#include "Game/Ui/Kit.h"
#include "Game/Ui/Page.h"

namespace brn {
namespace {

using namespace shop_look;
using qv1::data::LibraryKind;
using ui::kit::Box;

constexpr ShopPageLook look = {"PageItem", "##page_gift", inventory_tab, "Inventory"};
constexpr int grid = 7;
constexpr int text_element = 11;
constexpr int picture_element = 111;
// By the card's place, so that no two cards share a button whatever their ids.
constexpr int open_button_base = 30000;
constexpr const char* default_bag_picture = "dufflebag_a_lb.bmp";

// An enum field can hold a number outside its list. Any above spray is treated as spray, so the
// name and picture lookups are never given a higher kind.
ShopKind kind_of(const proto::Gift& gift) {
    return static_cast<uint8_t>(gift.kind) > static_cast<uint8_t>(ShopKind::spray) ? ShopKind::spray : gift.kind;
}

std::string count_text(uint32_t count) {
    // Large enough for any count: two characters, at most ten digits and the closing zero make 13.
    char text[24];
    std::snprintf(text, sizeof text, "x %u", count);
    return text;
}

// Joins the odds of every table that belongs to this box. The text is empty while the rewards have
// not come, or when no table matches.
std::string box_odds(const Session& session, uint8_t box) {
    std::string text;
    if (!session.rewards.rewards) return text;
    for (const RewardTable& table : session.rewards.rewards->tables) {
        if (table.box == box)
            text += ui::kit::odds_lines(table.prizes, [](const Reward& prize) { return describe_reward(prize); });
    }
    return text;
}

void gift_card(ScreenContext& context, const ui::Card& card, const GiftEntry& entry) {
    Session& session = context.session;
    ScreenState& screens = context.state;
    const Box box = card.box;
    const Box picture = {box.left + 10, box.top + 42, box.right - 10, box.bottom - 30};
    switch (entry.pick.kind) {
        case GiftKind::bag: {
            // The shop may not know the bag. The card then falls back on a general name and
            // picture, and its button is switched off, so the bag is still seen but cannot be
            // opened.
            const PrizeBox* bag = session.shop.find_bag(static_cast<uint16_t>(entry.pick.id));
            card.draw_labels(bag ? bag->name : "Duffle Bag", count_text(entry.count), text_white, text_white);
            ui::kit::image(context.images.image(LibraryKind::lobby, bag ? bag->picture : default_bag_picture), picture,
                           ui::white(), true);
            if (ui::kit::card_button(open_button_base + 2 * card.index, "using_1", box.right - 48, box.bottom - 27,
                                     bag != nullptr, bag ? "Open it" : "The shop no longer knows this bag")) {
                // Opening a card also selects it, so that picked_details, which runs after the
                // grid, describes the thing being opened. The gift and box cases do the same.
                screens.shop.picked_gift = entry.pick;
                session.shop.open_bag(static_cast<uint16_t>(entry.pick.id));
            }
            break;
        }
        case GiftKind::gift: {
            // Only entries of this kind carry a gift pointer, which gift_entries sets, so it can
            // be used here without a check.
            const proto::Gift& gift = *entry.gift;
            const ShopKind kind = kind_of(gift);
            card.draw_labels(item_display_name(kind, gift.item), "From " + gift.from, good_green, text_white);
            ui::kit::image(item_picture(context, kind, gift.item), picture, ui::white(), true);
            ui::kit::text({box.left + 6, box.bottom - 26, box.left + 100, box.bottom - 4}, "GIFT", kit_lime,
                          ui::Align::left, true, 11);
            if (ui::kit::card_button(open_button_base + 2 * card.index, "using_1", box.right - 48, box.bottom - 27,
                                     true, "Open the gift: it is yours")) {
                screens.shop.picked_gift = entry.pick;
                session.shop.open_gift(gift.id);
            }
            break;
        }
        case GiftKind::box: {
            const auto kind = static_cast<uint8_t>(entry.pick.id);
            const BoxInfo& info = box_info(kind);
            card.draw_labels(info.name, count_text(entry.count), text_white, text_white);
            ui::kit::image(context.images.image(LibraryKind::lobby, info.picture), picture, ui::white(), true);
            // Switched off while a box result is still held, so one box has to be dealt with
            // before the next can be opened.
            if (ui::kit::card_button(open_button_base + 2 * card.index, "using_1", box.right - 96, box.bottom - 27,
                                     !session.rewards.box_result, "Open it")) {
                screens.shop.picked_gift = entry.pick;
                // Reset before the next box is asked for, so that nothing of the last opening is
                // carried over to it.
                screens.social.box_opened_at = -1;
                session.rewards.open_box(kind);
            }
            break;
        }
        // gift_entries never makes an entry of this kind. The case is here to complete the switch.
        case GiftKind::none: break;
    }
}

// Gathers a picture and a text for the pick, then draws both at the end. A bag or gift that can no
// longer be found returns early and leaves the two elements undrawn.
void picked_details(ScreenContext& context, const ui::Page& page, const GiftPick& pick) {
    Session& session = context.session;
    ui::ImageRef picture;
    std::string text;
    if (pick.kind == GiftKind::bag) {
        const PrizeBox* bag = session.shop.find_bag(static_cast<uint16_t>(pick.id));
        if (!bag) return;
        picture = context.images.image(LibraryKind::lobby, bag->picture);
        text = bag->name + "\n\nOne of the shop's Duffle Bags. Opened, it holds one of these:" + prize_odds_text(*bag);
    } else if (pick.kind == GiftKind::gift) {
        const auto& gifts = session.inventory.held.gifts;
        // Searched for by id each frame, because the pick outlives the list: the gift may have
        // been opened since it was picked.
        const auto found = std::ranges::find(gifts, pick.id, &proto::Gift::id);
        if (found == gifts.end()) return;
        const ShopKind kind = kind_of(*found);
        picture = item_picture(context, kind, found->item);
        text = item_display_name(kind, found->item) + "\n\nA gift from " + found->from + ": " +
               rental_text(kind, found->item, found->days) + ".";
        // Only the item kind can be a part, and the same number in another kind would mean
        // something else. An item that is not a part simply gets no description.
        const PartDef* part = kind == ShopKind::item ? part_def(found->item) : nullptr;
        if (part) text += "\n\n" + part->description;
        text +=
            "\n\nOpen it and it is yours, as if you had bought it. What you already own for good comes as SP instead.";
    } else if (pick.kind == GiftKind::box) {
        const BoxInfo& info = box_info(static_cast<uint8_t>(pick.id));
        picture = context.images.image(LibraryKind::lobby, info.picture);
        text = std::string(info.name) + "\n\n" + info.description +
               "\n\nWhat one holds, and how often:" + box_odds(session, static_cast<uint8_t>(pick.id));
    } else {
        return;
    }
    page.draw_image(picture_element, picture, true);
    page.draw_wrapped_text(text_element, text, light_grey);
}

}  // namespace

// Lists gifts first, then bags, then boxes, leaving out those with a count of 0. The order matters
// beyond looks, as gift_inventory selects the first entry when the old pick is gone.
std::vector<GiftEntry> gift_entries(const Session& session) {
    std::vector<GiftEntry> entries;
    for (const proto::Gift& gift : session.inventory.held.gifts) {
        // Points into the inventory's own list, so an entry must not be kept once that list
        // changes. gift_inventory builds the entries again for each frame.
        entries.push_back({.pick = {GiftKind::gift, gift.id}, .gift = &gift});
    }
    for (const proto::TimedItem& bag : session.inventory.held.boxes) {
        if (bag.uses > 0) entries.push_back({.pick = {GiftKind::bag, bag.id}, .count = bag.uses});
    }
    // The boxes arrive with the rewards, so until then the list has only gifts and bags. A box's
    // kind is its index in the array of counts.
    if (session.rewards.rewards) {
        for (uint8_t kind = 0; kind < box_count; ++kind) {
            const uint16_t count = session.rewards.rewards->boxes[kind];
            if (count > 0) entries.push_back({.pick = {GiftKind::box, kind}, .count = count});
        }
    }
    return entries;
}

void gift_inventory(ScreenContext& context) {
    Session& session = context.session;
    ShopState& state = context.state.shop;
    PageBarChoice choice = PageBarChoice::nothing;
    const ui::Page& page = begin_shop_page(context, look, choice, {text_element, picture_element});
    inventory_frame(context, page);
    session.shop.refresh_pl_shop();
    const std::vector<GiftEntry> entries = gift_entries(session);
    int selected = -1;
    for (size_t index = 0; index < entries.size(); ++index) {
        // Compared by pick and not by place, so the selection stays on the same thing when entries
        // before it are opened and the list moves up.
        if (entries[index].pick == state.picked_gift) selected = static_cast<int>(index);
    }
    // Falls back on the first entry when the old pick is gone, for example after its last one was
    // opened. With an empty list the old pick stays in the state, which is why picked_details
    // looks it up for itself.
    if (selected < 0 && !entries.empty()) {
        selected = 0;
        state.picked_gift = entries.front().pick;
    }
    const int clicked = page.draw_card_grid(
        grid, static_cast<int>(entries.size()), selected,
        [&](const ui::Card& card) { gift_card(context, card, entries[static_cast<size_t>(card.index)]); });
    if (clicked >= 0) state.picked_gift = entries[static_cast<size_t>(clicked)].pick;
    if (entries.empty())
        ui::kit::wrapped_text({420, 190, 940, 260},
                              "Nothing here yet. A friend's gift and a Duffle Bag from the Item Shop wait here to be "
                              "opened; a promotion brings a Duffle Bag; events and the day's quests bring gift boxes.",
                              hint_grey, 12);
    // Reads the pick from the state after the grid has run, so a card clicked in this frame has
    // its details shown at once.
    picked_details(context, page, state.picked_gift);
    end_shop_page(context, look, choice);
}

}  // namespace brn
