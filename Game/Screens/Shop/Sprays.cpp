// Sprays: the item shop's tab that rents and sells them, and the inventory's tab that chooses the one carried.
#include "Common/Rules/Shop/Sprays.h"
#include "Common/Protocol/AccountMessages.h"
#include "Common/Rules/Shop/ShopConfig.h"
#include "Engine/Core/Text.h"
#include "Game/Screens/Context/ScreenContext.h"
#include "Game/Screens/Context/ScreenState.h"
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

constexpr const char* shared_description =
    "Your mark on the wall in front of you: once a life, close enough to touch it, with the Spray key (T). Everyone "
    "in the match sees it.";
// Each spray gets a block of four ids and uses the first two: spray 5 has 40020 for buy or carry
// and 40021 for view. Another button on the same page must stay out of these blocks.
constexpr int spray_button_base = 40000;

// Measured against the session's clock. 0 means he does not have it, and proto::kept_for_good that
// it never runs out; the callers test for both.
uint32_t time_left(const Session& session, const Spray& spray) {
    return session.inventory.spray_time_left(spray.id, session.clock);
}

// The pick is stored as an id because the lists are rebuilt each frame and positions shift; -1
// says that the id is not in this list.
int index_of(const std::vector<const Spray*>& list, int id) {
    for (size_t index = 0; index < list.size(); ++index) {
        if (list[index]->id == id) return static_cast<int>(index);
    }
    return -1;
}

// One card serves both pages: in the shop it shows the price and a buy button, in the inventory
// the time left and a button that carries the spray or puts it away.
void spray_card(ScreenContext& context, const ui::Card& card, const Spray& spray, bool in_shop) {
    Session& session = context.session;
    const Box box = card.box;
    const uint32_t left = time_left(session, spray);
    const bool owned = left != 0;
    // The time is checked too, so a spray whose rental has run out is not marked as carried even
    // while the inventory still names it.
    const bool carried = owned && session.inventory.held.spray == spray.id;
    const SaleInfo sale = session.shop.sale_of(ShopKind::spray, spray.id);
    const Offer* cheapest = sale.cheapest_offer();
    if (!in_shop) {
        card.draw_labels(spray.name, format_time_left(left), text_white, text_white);
    } else if (sale.listed) {
        // A listed spray may have no offer; its price line is then left empty.
        card.draw_labels(spray.name, cheapest ? offer_label(ShopKind::spray, spray.id, *cheapest) : "", text_white,
                         text_white);
    } else {
        card.draw_labels(spray.name, "NOT ON SALE", hint_grey, text_white);
    }
    ui::kit::image(spray_picture(context, spray), {box.left + 30, box.top + 42, box.right - 30, box.bottom - 30},
                   ui::white(), true);
    const Box note = {box.left + 6, box.bottom - 26, box.left + 100, box.bottom - 4};
    // "CARRIED" wins over the time left, as both use the same spot. The inventory needs no time
    // here because its label already has it.
    if (carried) {
        ui::kit::text(note, "CARRIED", kit_lime, ui::Align::left, true, 11);
    } else if (in_shop && owned) {
        ui::kit::text(note, format_time_left(left), time_left_colour(left), ui::Align::left, true, 10);
    }
    const int id = spray_button_base + 4 * spray.id;
    if (in_shop) {
        // Only ownership for good blocks the purchase; a spray with a running rental can be bought
        // again while it is listed.
        const bool for_good = left == proto::kept_for_good;
        const char* hint = for_good ? "You own it for good" : sale.listed ? "Buy it" : "Not on sale";
        if (ui::kit::card_button(id, "buy_1", box.right - 96, box.bottom - 27, !for_good && sale.listed, hint))
            context.state.shop.open_buy(ShopKind::spray, spray.id);
    } else if (ui::kit::card_button(id, "using_1", box.right - 96, box.bottom - 27, owned,
                                    carried ? "Put it away" : "Carry it into your matches")) {
        // Id 0 stands for carrying none, so the same button puts the spray away.
        session.shop.carry_spray(carried ? 0 : spray.id);
    }
    std::string hint = std::string(spray.name) + "\n" + shared_description;
    if (sale.listed) hint += "\n" + offers_text(ShopKind::spray, spray.id, sale);
    // The click is ignored: this button is there for its hover text.
    ui::kit::card_button(id + 1, "view_1", box.right - 48, box.bottom - 27, true, hint.c_str());
}

std::string details_text(const Session& session, const Spray& spray) {
    std::string text = std::string(spray.name) + "\n\n" + shared_description;
    const uint32_t left = time_left(session, spray);
    if (left != 0) {
        const bool carried = session.inventory.held.spray == spray.id;
        text += "\n\nYou own it: " + format_time_left(left) + (carried ? ", and carry it." : ".");
    }
    return text;
}

// The picked spray's picture and words, when one is picked.
void spray_details(ScreenContext& context, const ui::Page& page, int picture_element, int text_element,
                   const Spray* spray) {
    // With nothing picked, the picture and text elements stay blank, since spray_inventory left
    // them out of the page's still parts.
    if (!spray) return;
    page.draw_image(picture_element, spray_picture(context, *spray), true);
    page.draw_wrapped_text(text_element, details_text(context.session, *spray), light_grey);
}

}  // namespace

// Draws the grid of listed sprays and answers what the item shop's page needs to show and sell the
// picked one. It opens no dialog for the pick itself; it hands that over as `buy`.
ItemShopPick spray_shop_tab(ScreenContext& context, const ui::Page& page) {
    constexpr int grid = 3007;
    Session& session = context.session;
    ShopState& state = context.state.shop;
    std::vector<const Spray*> list;
    // The list holds pointers into the table that sprays() gives, so the table's rows must outlast
    // this call.
    for (const Spray& spray : sprays()) {
        if (session.shop.sale_of(ShopKind::spray, spray.id).listed) list.push_back(&spray);
    }
    // Worked out before the grid is drawn, so a click made in this frame reaches the answer in the
    // next one. A picked spray that is no longer listed gives -1.
    const int selected = index_of(list, state.picked_part);
    const int clicked = page.draw_card_grid(grid, static_cast<int>(list.size()), selected, [&](const ui::Card& card) {
        spray_card(context, card, *list[static_cast<size_t>(card.index)], true);
    });
    if (clicked >= 0) state.picked_part = list[static_cast<size_t>(clicked)]->id;
    if (list.empty())
        ui::kit::text({359, 240, 996, 270}, "No sprays are on sale.", hint_grey, ui::Align::centre, true, 12);
    ItemShopPick picked{.hint = "Buy the spray picked"};
    // Without a pick the answer keeps its defaults: no picture, no text, can_buy false and an
    // empty `buy`, with just the hint set.
    if (selected < 0) return picked;
    const Spray& spray = *list[static_cast<size_t>(selected)];
    const SaleInfo sale = session.shop.sale_of(ShopKind::spray, spray.id);
    const Offer* cheapest = sale.cheapest_offer();
    picked.picture = spray_picture(context, spray);
    picked.text = details_text(session, spray);
    picked.price = cheapest ? cheapest->price : 0;
    picked.can_buy = sale.listed && time_left(session, spray) != proto::kept_for_good;
    // The id is copied, but the shop state is held by reference, so `buy` may be called only while
    // the context's state lives.
    picked.buy = [&state, id = spray.id] { state.open_buy(ShopKind::spray, id); };
    return picked;
}

// Shares the item page's layout, so the element numbers here are those of "PageItem". The frame's
// tabs may switch the tab midway; this page is still drawn to its end, and end_shop_page has to
// run to close the window.
void spray_inventory(ScreenContext& context) {
    constexpr ShopPageLook look = {"PageItem", "##page_sprays", inventory_tab, "Inventory"};
    constexpr int grid = 7;
    constexpr int text_element = 11;
    constexpr int picture_element = 111;
    Session& session = context.session;
    ShopState& state = context.state.shop;
    PageBarChoice choice = PageBarChoice::nothing;
    const ui::Page& page = begin_shop_page(context, look, choice, {text_element, picture_element});
    inventory_frame(context, page);
    std::vector<const Spray*> list;
    for (const proto::TimedItem& held : session.inventory.held.sprays) {
        const Spray* row = spray(held.id);
        // Leaves out ids without a row in the table and rentals that have run out, so each card in
        // the grid is one he can carry.
        if (row && time_left(session, *row) != 0) list.push_back(row);
    }
    int selected = index_of(list, state.picked_part);
    // With no valid pick, the carried spray is the one selected; if that is not in the list
    // either, nothing is.
    if (selected < 0) selected = index_of(list, session.inventory.held.spray);
    const int clicked = page.draw_card_grid(grid, static_cast<int>(list.size()), selected, [&](const ui::Card& card) {
        spray_card(context, card, *list[static_cast<size_t>(card.index)], false);
    });
    if (clicked >= 0) state.picked_part = list[static_cast<size_t>(clicked)]->id;
    if (list.empty())
        ui::kit::text({359, 190, 996, 240}, "You have no sprays: the Item Shop sells them, and the capsules hold some.",
                      hint_grey, ui::Align::centre, true, 12);
    spray_details(context, page, picture_element, text_element,
                  selected >= 0 ? list[static_cast<size_t>(selected)] : nullptr);
    end_shop_page(context, look, choice);
}

}  // namespace brn
