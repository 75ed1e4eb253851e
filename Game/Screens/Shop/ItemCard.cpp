// The card of a part or an item, in the character pages, the item shop and the items tab, and the picked item's
// details beside the cards.
#include "Common/Protocol/AccountMessages.h"
#include "Common/Rules/Parts.h"
#include "Common/Rules/Ranks.h"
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

// Each part takes a block of four button ids: the first for buying, wearing or using, +1 for the
// view button and +2 for selling. Part 3 gets 20012, 20013 and 20014.
constexpr int item_button_base = 20000;
// Starting value of the fake rank choice for a profile that holds no fake rank.
constexpr uint8_t own_rank_mark = 5;

// An effect that is not listed here leaves its inventory button disabled, with the hint that it
// works by itself. A new effect the player has to trigger must be added here, and also to open_use
// if it should start from something in the profile.
bool offers_use(ItemType type) {
    switch (type) {
        case ItemType::coloured_code_name:
        case ItemType::coloured_clan_name:
        case ItemType::fake_rank:
        case ItemType::code_name_change:
        case ItemType::reset_kill_death:
        case ItemType::reset_victories:
        case ItemType::reset_desertions: return true;
        default: return false;
    }
}

// Fills in the shop state for the use of an item, starting from what the profile has now. Nothing
// is spent or sent here.
void open_use(ScreenContext& context, const PartDef& part) {
    ShopState& state = context.state.shop;
    const proto::Profile& profile = context.session.joined.profile;
    state.use_item = part.id;
    // Only the code name change fills this text again, so without the clearing a name typed for an
    // earlier item would stay.
    state.use_text.clear();
    switch (part.effect) {
        case ItemType::coloured_code_name: state.use_value = profile.name_colour; break;
        case ItemType::coloured_clan_name: state.use_value = profile.clan_colour; break;
        case ItemType::fake_rank:
            // A profile with fake rank 12 starts at 12; one without a fake rank starts at 5.
            state.use_value = profile.fake_rank == proto::no_fake_rank ? own_rank_mark : profile.fake_rank;
            break;
        case ItemType::code_name_change:
            state.use_value = 0;
            state.use_text = profile.code_name;
            break;
        default: state.use_value = 0; break;
    }
}

// The button opens the buying window and does not buy by itself. It needs a listed sale, an offer
// and the rank; a lack of SP changes only the hint. The hint names the first obstacle found, in
// the order sale, rank, SP.
void shop_button(ScreenContext& context, const PartDef& part, const SaleInfo& sale, const Offer* offer, Box box) {
    const Session& session = context.session;
    // A needed rank of 0 or less means no demand. The rank comes from the profile's xp, so a fake
    // rank has no say here.
    const bool rank_ok = part.needed_rank <= 0 || rank_for_xp(session.joined.profile.xp) >= part.needed_rank;
    const char* hint = !sale.listed                                         ? "Not on sale"
                       : !rank_ok                                           ? "Your rank is too low"
                       : offer && session.joined.profile.sp >= offer->price ? "Buy it"
                                                                            : "Not enough SP";
    if (ui::kit::card_button(item_button_base + 4 * part.id, "buy_1", box.right - 96, box.bottom - 27,
                             offer && sale.listed && rank_ok, hint))
        context.state.shop.open_buy(ShopKind::item, part.id);
}

// Worn parts can be put on, taken off and perhaps sold; all other parts get only the use button.
void inventory_buttons(ScreenContext& context, const PartDef& part, bool owned, bool worn, Box box) {
    Session& session = context.session;
    const int id = item_button_base + 4 * part.id;
    if (part.kind == PartKind::worn) {
        // Both directions go through the same equip_item call; worn changes only the hint.
        if (ui::kit::card_button(id, "using_1", box.right - 96, box.bottom - 27, owned,
                                 worn ? "Take it off" : "Wear it"))
            session.equipment.equip_item(part.id);
        // Only a part kept for good can be sold back, so a timed one leaves before a sell price is
        // asked for.
        if (session.inventory.item_time_left(part.id, session.clock) != proto::kept_for_good) return;
        const std::string hint =
            "Sell it back for SP " + eng::group_digits(session.shop.sell_price(ShopKind::item, part.id));
        if (ui::kit::card_button(id + 2, "sell_1", box.right - 144, box.bottom - 27, true, hint.c_str()))
            context.state.shop.open_deal(ShopKind::item, part.id, DealMode::sell);
        return;
    }
    const bool usable = offers_use(part.effect);
    if (ui::kit::card_button(id, "using_1", box.right - 96, box.bottom - 27, owned && usable,
                             usable ? "Use it" : "It works by itself, from the moment it was bought"))
        open_use(context, part);
}

}  // namespace

void item_card(ScreenContext& context, const ui::Card& card, const PartDef& part, bool in_shop) {
    const Session& session = context.session;
    const Box box = card.box;
    const bool owned = session.inventory.find_item(part.id) != nullptr;
    const bool worn = part.kind == PartKind::worn && session.inventory.is_worn(part.id);
    const SaleInfo sale = session.shop.sale_of(ShopKind::item, part.id);
    // Only the first offer is priced on the card; the hint of the view button lists the offers in
    // full. A null pointer stands for an empty list, on which front() must not be called.
    const Offer* offer = sale.offers.empty() ? nullptr : &sale.offers.front();
    const std::string left = item_left_text(session, part);

    // The label shows the price in the shop and what is left in the inventory. The note at the
    // bottom does the reverse, so an owned item shows its remaining time or uses in both places.
    const std::string line = in_shop ? (offer ? offer_label(ShopKind::item, part.id, *offer) : "") : left;
    card.draw_labels(part.name, line, text_white, text_white);
    ui::kit::image(part_picture(context, part), {box.left + 10, box.top + 42, box.right - 10, box.bottom - 30},
                   ui::white(), true);
    ui::kit::text({box.left + 6, box.top + 40, box.right - 6, box.top + 56}, part_card_stat(part), good_green,
                  ui::Align::right, true, 10);
    const Box note = {box.left + 6, box.bottom - 26, box.left + 100, box.bottom - 4};
    // Tested before owned, because a worn part is marked as worn rather than as owned.
    if (worn) {
        ui::kit::text(note, "WORN", kit_lime, ui::Align::left, true, 11);
    } else if (owned) {
        ui::kit::text(note, in_shop ? left : "OWNED", good_green, ui::Align::left, true, 10);
    }

    if (in_shop) {
        shop_button(context, part, sale, offer, box);
    } else {
        inventory_buttons(context, part, owned, worn, box);
    }
    const std::string hint = item_hint(part, sale);
    // The click is ignored: this button is here to carry the hint.
    ui::kit::card_button(item_button_base + 4 * part.id + 1, "view_1", box.right - 48, box.bottom - 27, true,
                         hint.c_str());
}

void item_details(ScreenContext& context, const ui::Page& page, int picture_element, int text_element,
                  const PartDef* item) {
    // A null item means that nothing is picked, and both elements are then left undrawn.
    if (!item) return;
    page.draw_image(picture_element, part_picture(context, *item), true);
    std::string text = item->name + "\n\n" + item->description;
    const std::string left = item_left_text(context.session, *item);
    // The text is empty when the session holds no such item, so the ownership line is left out.
    if (!left.empty()) text += "\n\nYou own it: " + left + ".";
    page.draw_wrapped_text(text_element, text, light_grey);
}

}  // namespace brn
