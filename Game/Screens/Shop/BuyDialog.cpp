// The one dialog through which SP buy a thing of any shop, for a time or for good, for oneself or as a gift.
#include <algorithm>

#include "Common/Rules/Shop/ItemNames.h"
#include "Engine/Core/Text.h"
#include "Game/Audio/SoundPlayer.h"
#include "Game/Screens/Context/ScreenContext.h"
#include "Game/Screens/Context/ScreenState.h"
#include "Game/Screens/Shop/BuyRules.h"
#include "Game/Screens/Shop/Shop.h"
#include "Game/Screens/Shop/ShopLook.h"
#include "Game/Screens/Shop/ShopPictures.h"
#include "Game/Session/Session.h"
#include "Game/Ui/Kit.h"

namespace brn {
namespace {

using namespace shop_look;
using ui::kit::Box;

constexpr float left = 302;
constexpr float right = 722;
// Gift mode is 510 units tall against 358 for buying, because the friend list has to fit between
// the offers and the check box.
constexpr float buy_top = 196, buy_bottom = 554;
constexpr float gift_top = 150, gift_bottom = 660;
// Offer n takes id 700 + n, so the rows stay clear of confirm_id at 710 as long as a thing has no
// more than ten offers.
constexpr int offer_radio = 700;
constexpr int confirm_id = 710;
constexpr int cancel_id = 711;
constexpr int gift_check = 712;
constexpr int friend_list = 713;

const char* title_of(ShopKind kind, bool gift) {
    if (gift) return "SEND GIFT";
    return kind == ShopKind::weapon ? "RENT OR BUY" : "BUY";
}

// Rows lie 24 units apart, so with top at 196 the third starts at 196 + 92 + 48 = 336. A click
// changes only the state; the view keeps its offer until buy_view runs again, so prices and the
// confirm button follow on the next frame.
void offers(ScreenContext& context, const BuyView& view, float top) {
    ShopState& state = context.state.shop;
    ui::kit::section_title(462, top + 76, 706, view.one_use ? "HOW MANY" : "HOW LONG");
    const auto id = static_cast<uint16_t>(state.buy_item);
    for (size_t index = 0; index < view.sale.offers.size(); ++index) {
        const Offer& offer = view.sale.offers[index];
        const std::string label =
            rental_text(state.buy_kind, id, offer.days) + "   SP " + eng::group_digits(offer.price);
        const int at = static_cast<int>(index);
        if (ui::kit::radio(offer_radio + at, 468, top + 92 + 24 * static_cast<float>(index), label, view.offer == at))
            state.buy_offer = at;
    }
}

// The choice is kept as a name and not as a row number, so it still points at the same friend when
// the list changes order or length. Rows are built in the order of view.friends, which lets a
// clicked row index that vector directly.
void friend_picker(ScreenContext& context, const BuyView& view, float top, float bottom) {
    ShopState& state = context.state.shop;
    ui::kit::section_title(318, top + 190, 706, "TO WHICH FRIEND");
    const Box place = {318, top + 210, 706, bottom - 132};
    if (view.friends.empty()) {
        ui::kit::text(place, "Nobody is on your friends list yet.", hint_grey, ui::Align::centre, true, 12);
        return;
    }
    std::vector<std::string> rows;
    int selected = -1;
    // The friends pointer may be null, but buy_view fills view.friends only from a list that is
    // there, so the early return above must stay ahead of this dereference.
    const auto& entries = context.session.contacts.friends->entries;
    for (const std::string& name : view.friends) {
        const auto found =
            std::ranges::find_if(entries, [&](const proto::Friend& entry) { return entry.name == name; });
        const bool online = found != entries.end() && found->online;
        if (name == state.gift_to) selected = static_cast<int>(rows.size());
        rows.push_back(online ? name + "   (on duty)" : name);
    }
    const int clicked = ui::kit::pick_list(friend_list, place, rows, selected);
    // A negative row means nothing was clicked, and the earlier choice stands.
    if (clicked >= 0) state.gift_to = view.friends[static_cast<size_t>(clicked)];
}

void close(ShopState& state) {
    state.buy_item = -1;
    ui::kit::close_window();
}

}  // namespace

void buy_dialog(ScreenContext& context) {
    Session& session = context.session;
    ShopState& state = context.state.shop;
    // This has to come before the state is read below, since it may pull buy_offer into range and
    // switch buy_as_gift off.
    const BuyView view = buy_view(session, state);
    // The sale is looked up afresh in each call, so a thing withdrawn while the dialog is open
    // drops the dialog here, before a window is begun.
    if (!view.sale.on_sale) {
        state.buy_item = -1;
        return;
    }
    // Held fixed for the whole call: the check box further down may change the state, but layout,
    // price and the action of the confirm button must agree with the mode the view was worked out
    // for.
    const bool gift = state.buy_as_gift;
    const float top = gift ? gift_top : buy_top;
    const float bottom = gift ? gift_bottom : buy_bottom;
    const ShopKind kind = state.buy_kind;
    const auto id = static_cast<uint16_t>(state.buy_item);
    bool open = true;
    if (!ui::kit::begin_window("Buy", {left, top, right, bottom}, title_of(kind, gift), &open)) {
        if (!open) state.buy_item = -1;
        return;
    }
    if (!open) state.buy_item = -1;

    const Box frame = {318, top + 44, 448, top + 174};
    ui::kit::dark_box(frame);
    ui::kit::image(item_picture(context, kind, id), frame.inset(2), ui::white(), true);
    ui::kit::text({462, top + 44, 706, top + 64}, item_display_name(kind, id), picked_yellow, ui::Align::left, true,
                  12);
    offers(context, view, top);

    if (gift) {
        friend_picker(context, view, top, bottom);
    } else if (!view.explanation.empty()) {
        ui::kit::wrapped_text({318, top + 186, 706, top + 222}, view.explanation, hint_grey, 11);
    }

    // The box works on a copy, and the state takes the new value only when the box reports a
    // click. A change shows on the next call, with the other height and price.
    bool as_gift = state.buy_as_gift;
    if (ui::kit::checkbox(gift_check, 318, bottom - 124, "Send it to a friend as a gift", &as_gift, view.gifts_possible,
                          view.gift_hint.c_str()))
        state.buy_as_gift = as_gift && view.gifts_possible;
    if (!view.discount_line.empty())
        ui::kit::text({532, bottom - 124, 706, bottom - 104}, view.discount_line,
                      view.discount_is_note ? hint_grey : good_green, ui::Align::right, true, 11);

    // When the purchase is not possible sp_after is simply the present SP, so both figures are
    // then the same.
    const std::string sp_line_text = "You have SP " + eng::group_digits(session.joined.profile.sp) + "; after it, SP " +
                                     eng::group_digits(view.sp_after);
    ui::kit::text({318, bottom - 92, 706, bottom - 72}, sp_line_text, view.sp_line_ok ? light_grey : alarm_red,
                  ui::Align::left, true, 11);

    if (ui::kit::sprite_button(confirm_id, "confirm_1", {552, bottom - 56, 625, bottom - 15}, view.can_act,
                               view.confirm_hint.c_str())) {
        // Only the index of the offer goes with the request, not its days or price, so it must be
        // the index the view clamped.
        const auto offer = static_cast<uint8_t>(view.offer);
        if (gift) {
            session.shop.send_gift(kind, id, offer, state.gift_to);
        } else {
            session.shop.buy(kind, id, offer);
        }
        context.sounds.play_menu(MenuSound::spend);
        close(state);
    } else if (ui::kit::sprite_button(cancel_id, "cancel_1", {632, bottom - 56, 705, bottom - 15})) {
        close(state);
    }
    ui::kit::end_window();
}

}  // namespace brn
