// The dialog that confirms selling a thing back to the shop, or mending a worn gun to full condition.
#include <algorithm>

#include "Common/Rules/Shop/ItemNames.h"
#include "Common/Rules/Weapons.h"
#include "Engine/Core/Text.h"
#include "Game/Screens/Context/ScreenContext.h"
#include "Game/Screens/Context/ScreenState.h"
#include "Game/Screens/Shop/Shop.h"
#include "Game/Screens/Shop/ShopLook.h"
#include "Game/Screens/Shop/ShopPictures.h"
#include "Game/Screens/Shop/ShopTexts.h"
#include "Game/Session/Session.h"
#include "Game/Ui/Kit.h"

namespace brn {
namespace {

using namespace shop_look;
using ui::kit::Box;

constexpr Box window_place = {302, 230, 722, 520};
constexpr int confirm_id = 720;
constexpr int cancel_id = 721;

const char* explanation(const DealView& view, ShopKind kind) {
    // Mending is settled before the kind is looked at, so the switch below only has to tell sales
    // apart.
    if (!view.sell)
        return "Mended to 100%. A gun wears with every match it is carried through and with the rounds fired from it.";
    switch (kind) {
        case ShopKind::weapon: return "Sold for good, with what you made of it. A worn gun brings less.";
        case ShopKind::force: return "You leave this force for good. Its parts stay in your inventory.";
        default: return "Sold for good.";
    }
}

void close(ShopState& state) {
    state.deal_item = -1;
    ui::kit::close_window();
}

}  // namespace

// Works out all that the dialog shows and allows, without changing anything. Each early return
// leaves before valid is set, and the dialog takes that as a reason to drop the deal.
DealView deal_view(const Session& session, const ShopState& state) {
    DealView view;
    // A cleared deal_item is -1. It is raised to 0 first, as the cast alone would make it 65535.
    const auto id = static_cast<uint16_t>(std::max(state.deal_item, 0));
    const ShopKind kind = state.deal_kind;
    view.sell = state.deal_mode == DealMode::sell;
    if (kind == ShopKind::weapon) {
        const WeaponDef* weapon = weapon_def(id);
        // A weapon must be known and in the inventory, while the other kinds need only a name.
        if (!weapon || !session.inventory.owns_weapon(id)) return view;
        view.name = weapon->display_name;
        view.wears = weapon->wears();
        view.condition = session.inventory.weapon_condition(id);
    } else {
        view.name = item_display_name(kind, id);
        if (view.name.empty()) return view;
    }
    view.valid = true;
    view.price = view.sell ? session.shop.sell_price(kind, id) : session.shop.repair_cost(id);
    const uint32_t sp = session.joined.profile.sp;
    // Selling is possible at any price. Mending needs a cost above 0 and enough SP to pay it: a
    // cost of 500 with exactly 500 SP is allowed and leaves 0.
    view.possible = view.sell || (view.price != 0 && sp >= view.price);
    // A sale is added up in 64 bits, so that a large balance cannot wrap round. The subtraction is
    // reached only when sp covers the price, and a deal that is not possible leaves the balance as
    // it is.
    view.sp_after = !view.possible ? sp : view.sell ? uint64_t{sp} + view.price : sp - view.price;
    return view;
}

void sell_repair_dialog(ScreenContext& context) {
    Session& session = context.session;
    ShopState& state = context.state.shop;
    // Worked out anew each frame, so the dialog follows changes in SP, price and condition, and
    // goes away if the weapon leaves the inventory.
    const DealView view = deal_view(session, state);
    if (!view.valid) {
        state.deal_item = -1;
        return;
    }
    // Copied before the window can clear deal_item, because a frame in which the player closes it
    // may still be drawn to the end with this id.
    const auto id = static_cast<uint16_t>(state.deal_item);
    bool open = true;
    if (!ui::kit::begin_window("Deal", window_place, view.sell ? "SELL" : "REPAIR", &open)) {
        if (!open) state.deal_item = -1;
        return;
    }
    if (!open) state.deal_item = -1;

    const Box frame = {318, 274, 448, 404};
    ui::kit::dark_box(frame);
    ui::kit::image(item_picture(context, state.deal_kind, id), frame.inset(2), ui::white(), true);
    ui::kit::text({462, 274, 706, 294}, view.name, picked_yellow, ui::Align::left, true, 12);
    float explanation_top = 306;
    if (view.wears) {
        ui::kit::section_title(462, 306, 706, "WHAT IS LEFT OF IT");
        // The condition is a percentage and the bar takes a fraction, so 40 becomes 0.4.
        ui::kit::durability_bar({468, 326, 648, 337}, static_cast<float>(view.condition) / 100,
                                condition_tint(view.condition));
        ui::kit::text({652, 322, 706, 340}, condition_label(view.condition), condition_colour(view.condition),
                      ui::Align::right, true, 11);
        // Moves the explanation from 306 to 348, below the bar that only things that wear have.
        explanation_top = 348;
    }
    ui::kit::wrapped_text({462, explanation_top, 706, 408}, explanation(view, state.deal_kind), hint_grey, 11);
    const std::string price = (view.sell ? "It brings SP " : "It costs SP ") + eng::group_digits(view.price);
    ui::kit::text({318, 404, 706, 424}, price, view.sell ? good_green : text_white, ui::Align::left, true, 12);
    const std::string sp = "You have SP " + eng::group_digits(session.joined.profile.sp) + "; after it, SP " +
                           eng::group_digits(view.sp_after);
    ui::kit::text({318, 428, 706, 448}, sp, view.possible ? light_grey : alarm_red, ui::Align::left, true, 11);

    const char* hint = !view.possible ? "Not enough SP" : view.sell ? "Sell it" : "Mend it";
    if (ui::kit::sprite_button(confirm_id, "confirm_1", {552, 464, 625, 505}, view.possible, hint)) {
        if (view.sell) {
            session.shop.sell(state.deal_kind, id);
        } else {
            session.shop.repair_weapon(id);
        }
        // Closes as soon as the request is made, without waiting for its outcome.
        close(state);
    } else if (ui::kit::sprite_button(cancel_id, "cancel_1", {632, 464, 705, 505})) {
        close(state);
    }
    ui::kit::end_window();
}

}  // namespace brn
