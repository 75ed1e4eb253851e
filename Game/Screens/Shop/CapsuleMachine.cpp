// The capsule machine: buy coins with SP, pick a machine, turn it, watch it shake and see what the capsule held.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Common/Rules/Parts.h"
#include "Common/Rules/Shop/ItemNames.h"
#include "Common/Rules/Shop/Sprays.h"
#include "Common/Rules/Weapons.h"
#include "Data/Archives/LibraryKind.h"
#include "Engine/Core/Text.h"
#include "Game/Audio/SoundPlayer.h"
#include "Game/Client/FrameClock.h"
#include "Game/Screens/Context/ScreenContext.h"
#include "Game/Screens/Context/ScreenState.h"
#include "Game/Screens/Frame/ChatBox.h"
#include "Game/Screens/Frame/WeaponIcon.h"
#include "Game/Screens/Shop/CapsuleRules.h"
#include "Game/Screens/Shop/ItemTexts.h"
#include "Game/Screens/Shop/Shop.h"
#include "Game/Screens/Shop/ShopLook.h"
#include "Game/Screens/Shop/ShopPictures.h"
#include "Game/Session/Session.h"
#include "Game/Ui/ImageStore.h"
#include "Game/Ui/Kit.h"
#include "Game/Ui/Page.h"
#include "Game/Ui/Toasts.h"

namespace brn {
namespace {

using namespace shop_look;
using qv1::data::LibraryKind;
using ui::kit::Box;

constexpr ShopPageLook page_look = {"PageLottoShop", "##page_lotto", item_shop_tab, "Capsule Machine"};
constexpr int back_to_items = 6031;

constexpr ImU32 gold = ui::rgb(0xF0CE60);
constexpr ImU32 dim_grey = ui::rgb(0x8C8C84);
constexpr ImU32 outline = ui::rgb(0xD6EC3C);
constexpr ImU32 boost_blue = ui::rgb(0x96BEFF);
constexpr ImU32 spray_teal = ui::rgb(0x60E2DC);

constexpr int weapon_tab_id = 9851;
// Cards take ids by slot from here, so a page can hold eight before they run into page_selector at
// 9860.
constexpr int card_base = 9852;
constexpr int page_selector = 9860;
constexpr int turn_button = 9861;
constexpr int prize_list = 9870;
constexpr int coin_selector = 9880;
constexpr int coin_button = 9881;
constexpr int again_button = 9890;
constexpr int close_button = 9891;
constexpr double reveal_seconds = 0.45;

// A weapon with 0 days is one kept for good, which earns gold; a rented one is lime. Kinds without
// a case of their own, coins among them, fall to light grey.
ImU32 prize_colour(const Prize& prize) {
    switch (prize.kind) {
        case PrizeKind::weapon: return prize.days == 0 ? gold : kit_lime;
        case PrizeKind::boost: return boost_blue;
        case PrizeKind::spray: return spray_teal;
        default: return light_grey;
    }
}

const char* plural(unsigned count) {
    return count == 1 ? "" : "s";
}

// The price in pl_shop wins once it is there, and the shop configuration fills in until then. The
// heading and the coin bar both ask here, so they quote the same price.
uint32_t coin_price(const Session& session) {
    return session.shop.pl_shop ? session.shop.pl_shop->coin_price : session.shop.shop_config().coin_price;
}

// An unknown id or a picture that is not available leaves the image reference empty, and the
// drawing then falls through to a coin or SP sprite, so a row or window is not left blank. An
// unknown spray gets a stock can first.
void prize_picture(ScreenContext& context, const Prize& prize, Box box) {
    ui::ImageRef picture;
    if (prize.kind == PrizeKind::weapon) {
        if (const WeaponDef* weapon = weapon_def(prize.item))
            picture = weapon_icon(context.assets, context.images, *weapon);
    } else if (prize.kind == PrizeKind::boost) {
        if (const PartDef* part = part_def(prize.item)) picture = part_picture(context, *part);
    } else if (prize.kind == PrizeKind::spray) {
        const Spray* row = spray(prize.item);
        picture = row ? spray_picture(context, *row) : context.images.image(LibraryKind::lobby, "spraycan_001_lb.bmp");
    }
    if (picture) {
        ui::kit::image(picture, box, ui::white(), true);
        return;
    }
    // The fallback keeps its shape in any box: in one of 300 by 180 the side is 180, giving a
    // sprite 180 wide and 162 high.
    const float side = std::min(box.width(), box.height());
    const Box coin = {box.centre_x() - side / 2, box.centre_y() - 0.45f * side, box.centre_x() + side / 2,
                      box.centre_y() + 0.45f * side};
    ui::kit::sprite(prize.kind == PrizeKind::coins ? "capsule_coin_image" : "capsule_sp_image", coin);
}

// Brings the turn up to date before the page is drawn: a turn left behind is closed, waiting
// results are handed out, and a due capsule is opened. The frame stamp comes last, so that
// end_turn_left_behind still sees the stamp of the previous drawing and not of this one.
void take_capsule_results(ScreenContext& context) {
    CapsuleTurn& turn = context.state.shop.capsule_turn;
    if (const auto held = end_turn_left_behind(turn, context.clock.frame_count))
        ui::show_toast(ui::Toast::success, "%s", held->text.c_str());
    auto& queue = context.session.events.capsule_results;
    while (!queue.empty()) {
        // Taken out before the pop, which destroys the front element.
        const proto::CapsuleResult result = std::move(queue.front());
        queue.pop_front();
        // A result the current turn does not take up is told as a toast, so the player still
        // learns what came of it.
        if (!hold_capsule_result(turn, result))
            ui::show_toast(result.ok ? ui::Toast::success : ui::Toast::warning, "%s", result.text.c_str());
    }
    if (capsule_reveal_due(turn, context.clock.now)) {
        // The moment of opening drives the growing picture in the result window, and being equal
        // to this frame's clock it also marks the first frame in which the window could be seen.
        turn.shown = context.clock.now;
        context.sounds.play_menu(MenuSound::capsule_open);
        const PrizeKind kind = turn.result->prize.kind;
        // Coins and SP count as a miss for the sound, though they are prizes as well.
        const bool win = kind == PrizeKind::weapon || kind == PrizeKind::boost || kind == PrizeKind::spray;
        context.sounds.play_menu(win ? MenuSound::capsule_win : MenuSound::capsule_lose);
    }
    if (turn.started >= 0) turn.drawn_frame = context.clock.frame_count;
}

// The hit region comes first because the sprite's frame depends on hovering: 2 when picked, 1 when
// hovered, else 0. The card changes no state; the caller decides what a click means.
bool capsule_card(ScreenContext& context, const PrizeBox& machine, int ui_id, Box box, bool picked) {
    bool hovered = false;
    const bool clicked = ui::kit::hit_region(ui_id, box, &hovered);
    ui::kit::sprite("capsule_subrareitem_btn",
                    picked    ? 2
                    : hovered ? 1
                              : 0,
                    3, box, picked ? ui::white() : ui::white(170));
    // The picture gets a box twice as wide as high: a card 110 high leaves 80 between top margin
    // and name line, so the box is 160 by 80.
    const float height = box.height() - 30;
    const Box picture = {box.centre_x() - height, box.top + 4, box.centre_x() + height, box.bottom - 26};
    ui::kit::image(context.images.image(LibraryKind::lobby, machine.picture), picture, ui::white(), true);
    ui::kit::text({box.left + 6, box.bottom - 24, box.right - 70, box.bottom - 4}, machine.name,
                  picked ? kit_lime : text_white, ui::Align::left, true, 12);
    char cost[24];
    std::snprintf(cost, sizeof cost, "%u coin%s", machine.coins, plural(machine.coins));
    ui::kit::text({box.right - 76, box.bottom - 24, box.right - 6, box.bottom - 4}, cost, gold, ui::Align::right, true,
                  11);
    if (picked) {
        ui::kit::outline_rect(ImGui::GetWindowDrawList(), box, outline, ui::kit::scale_y(2));
    }
    return clicked;
}

void machine_list(ScreenContext& context, const std::vector<const PrizeBox*>& machines) {
    ShopState& state = context.state.shop;
    const int count = static_cast<int>(machines.size());
    const int pages = machine_pages(count);
    // The number of machines can shrink between frames, leaving the stored page past the end. The
    // clamp relies on machine_pages giving at least 1 even for an empty list.
    state.machine_page = std::clamp(state.machine_page, 0, pages - 1);
    for (int slot = 0; slot < machines_a_page; ++slot) {
        const int index = state.machine_page * machines_a_page + slot;
        if (index >= count) break;
        const PrizeBox& machine = *machines[static_cast<size_t>(index)];
        // Two columns, 258 units apart, with rows 114 apart: slot 3 is column 1, row 1, at left
        // 302 and top 292. The row relies on slot / 2 being a whole-number division before the
        // cast.
        const Box box =
            Box::sized(44 + 258 * static_cast<float>(slot % 2), 178 + 114 * static_cast<float>(slot / 2), 252, 110);
        const bool picked = machine.id == state.picked_machine;
        // A click on the card already picked is ignored, so the sound plays only on a real change.
        if (capsule_card(context, machine, card_base + slot, box, picked) && !picked) {
            state.picked_machine = machine.id;
            context.sounds.play_menu(MenuSound::capsule_list);
        }
    }
    if (machines.empty())
        ui::kit::text({44, 260, 556, 290}, "The machine is empty for now.", dim_grey, ui::Align::centre, true, 12);
    if (pages > 1) {
        char text[32];
        std::snprintf(text, sizeof text, "Page %d of %d", state.machine_page + 1, pages);
        const int step = ui::kit::arrow_selector(page_selector, {200, 522, 400, 542}, text);
        // The cards of this frame are already drawn, so the new page appears on the next one. The
        // clamp stops the arrows at the first and last page.
        state.machine_page = std::clamp(state.machine_page + step, 0, pages - 1);
    }
}

// Draws the machine itself even when none is picked, and the price, button and progress only for a
// picked one. The shaking flag is read once at the top, so a turn started by the button here
// changes the look from the next frame on.
void machine_panel(ScreenContext& context, const PrizeBox* machine) {
    Session& session = context.session;
    CapsuleTurn& turn = context.state.shop.capsule_turn;
    const double now = context.clock.now;
    const bool shaking = turn.shaking();
    ui::kit::dark_box({44, 556, 172, 676});
    // Steps through images 1 to 4 fourteen times a second: at 0.5 seconds, 7 % 4 + 1 gives image
    // 4. At rest it stays on image 1.
    const int frame = shaking ? static_cast<int>(now * 14) % 4 + 1 : 1;
    // Swings the machine up to 2.5 units to either side, between nine and ten times a second.
    const float offset = shaking ? static_cast<float>(std::sin(now * 60)) * 2.5f : 0;
    // The light bar swaps its two pictures at this rate per second. At 0.5 seconds the product is
    // 5 while shaking and 1.25, cut to 1, at rest; both are odd and choose the first picture.
    const double rate = shaking ? 10 : 2.5;
    ui::kit::sprite(
        static_cast<long long>(rate * now) % 2 == 1 ? "capsule_bar_ani_image_column" : "capsule_bar_ani_image_column2",
        {44, 547, 556, 555});
    ui::kit::sprite(eng::stringf("capsule_ani_shake_image_%d", frame), {66 + offset, 562, 150 + offset, 668});
    if (!machine) return;
    const uint32_t coins = session.inventory.held.coins;
    ui::kit::text({184, 556, 556, 576}, machine->name, kit_lime, ui::Align::left, true, 13);
    char line[80];
    std::snprintf(line, sizeof line, "%u coin%s a turn.  You have %u.", machine->coins, plural(machine->coins), coins);
    ui::kit::text({184, 578, 556, 596}, line, coins < machine->coins ? alarm_red : light_grey, ui::Align::left, false,
                  11);
    const bool can_turn = !shaking && coins >= machine->coins;
    const char* hint = shaking    ? nullptr
                       : can_turn ? "Take a capsule out of the machine"
                                  : "Buy coins along the bottom first";
    if (ui::kit::text_button(turn_button, {184, 606, 380, 646}, shaking ? "Shaking..." : "Turn it", can_turn, hint))
        start_capsule_turn(context);
    if (shaking) {
        // Halfway through the shake the bar ends at 390 + 83 = 473. The cap at 1 keeps it inside
        // its frame if the turn is still waiting after capsule_shake_seconds.
        const float progress = static_cast<float>(std::min((now - turn.started) / capsule_shake_seconds, 1.0));
        ui::kit::fill_rect({390, 622, 556, 630}, ui::rgb(0x141412));
        ui::kit::fill_rect({390, 622, 390 + 166 * progress, 630}, spray_teal);
    }
}

// One row of the prize list: its picture, what it is, and how often it comes out.
void prize_row(ScreenContext& context, const Prize& prize, double divisor, Box box) {
    prize_picture(context, prize, {box.left + 4, box.top + 2, box.left + 124, box.bottom - 2});
    ui::kit::text({box.left + 132, box.top + 6, box.right - 90, box.top + 26}, describe_prize(prize),
                  prize_colour(prize), ui::Align::left, true, 12);
    ui::kit::text({box.left + 132, box.top + 26, box.right - 90, box.bottom - 2}, prize_kind_name(prize.kind), dim_grey,
                  ui::Align::left, false, 10);
    ui::kit::text({box.right - 88, box.top, box.right - 8, box.bottom}, ui::kit::odds_percent(prize.weight, divisor),
                  text_white, ui::Align::right, true, 13);
}

// The rows are a sorted copy, while the divisor comes from the machine's whole prize table and is
// worked out once, so all rows are measured against the same figure. The row callback borrows
// these locals by reference, so it must not be kept beyond the call.
void prize_rows(ScreenContext& context, const PrizeBox* machine) {
    if (!machine) return;
    ui::kit::text({580, 88, 990, 120}, "WHAT IT HOLDS", gold, ui::Align::left, true, 13);
    const std::vector<Prize> prizes = prizes_by_weight(*machine);
    const double divisor = ui::kit::odds_divisor(machine->prizes);
    ui::kit::row_list(
        prize_list, {571, 124, 994, 532}, static_cast<int>(prizes.size()), 50, -1,
        [&](int index, Box box, bool, bool) { prize_row(context, prizes[static_cast<size_t>(index)], divisor, box); });
}

void coin_bar(ScreenContext& context) {
    Session& session = context.session;
    ShopState& state = context.state.shop;
    char text[64];
    std::snprintf(text, sizeof text, "%u", session.inventory.held.coins);
    ui::kit::text({214, 694, 290, 737}, text, gold, ui::Align::left, true, 16);
    ui::kit::sprite("capsule_coin_image", {180, 696, 210, 726});
    // A step of 0 puts the stored pack through the same rule as the arrows before it is shown or
    // priced.
    state.coin_pack = step_coin_pack(state.coin_pack, 0);
    std::snprintf(text, sizeof text, "%d coin%s", state.coin_pack, plural(static_cast<unsigned>(state.coin_pack)));
    const int step = ui::kit::arrow_selector(coin_selector, {286, 700, 394, 722}, text);
    // Applied before the price is worked out, so price, hint and request already use the new pack,
    // while the selector's own text follows a frame later.
    if (step != 0) state.coin_pack = step_coin_pack(state.coin_pack, step);
    // Multiplied in 64 bits, because a 32-bit product could wrap to a small sum that looks
    // affordable: 50000 SP times 100000 coins is 5000000000, above the 32-bit limit of 4294967295.
    const uint64_t price = uint64_t{coin_price(session)} * static_cast<uint64_t>(state.coin_pack);
    const uint32_t sp = session.joined.profile.sp;
    const bool affordable = sp >= price;
    std::snprintf(text, sizeof text, "%d coin%s for SP %s", state.coin_pack,
                  plural(static_cast<unsigned>(state.coin_pack)), eng::group_digits(price).c_str());
    if (ui::kit::sprite_button(coin_button, "capsule_coin_charge_btn", {400, 697, 517, 725}, affordable,
                               affordable ? text : "Not enough SP")) {
        session.shop.buy_coins(static_cast<uint32_t>(state.coin_pack));
        context.sounds.play_menu(MenuSound::spend);
    }
    ui::kit::text({600, 705, 745, 735}, "SP : " + eng::group_digits(sp), text_white, ui::Align::left, true, 12);
    ui::kit::text({750, 705, 930, 735}, "Coins cost " + eng::group_digits(price), affordable ? dim_grey : alarm_red,
                  ui::Align::left, false, 11);
}

}  // namespace

// Starts a turn of the machine in picked_machine, for both the panel's button and the result
// window's. It checks listing, a running shake and coins itself, so a caller need not have done
// so; on false nothing was sent and the turn is as it was.
bool start_capsule_turn(ScreenContext& context) {
    Session& session = context.session;
    ShopState& state = context.state.shop;
    CapsuleTurn& turn = state.capsule_turn;
    // Anything below 1 means no pick and is looked up as 0; casting a negative number directly
    // would give a large id instead.
    const PrizeBox* machine =
        session.shop.find_capsule(static_cast<uint16_t>(state.picked_machine >= 1 ? state.picked_machine : 0));
    if (!machine || !machine->listed || turn.shaking() || session.inventory.held.coins < machine->coins) return false;
    session.shop.turn_capsule(machine->id);
    // Assigning the whole struct also clears the result and opening time of the turn before. The
    // frame stamp is set at once, so the new turn counts as drawn from its first frame.
    turn = {.machine = machine->id, .started = context.clock.now, .drawn_frame = context.clock.frame_count};
    context.sounds.play_menu(MenuSound::capsule_buy);
    context.sounds.play_menu(MenuSound::capsule_shake);
    return true;
}

// Shows an opened capsule until the player closes the window or turns again. Closing has to go
// through turn.end(), because the page calls this for as long as the turn counts as revealed. The
// machine may be null, which only disables the button for another turn.
void capsule_result_window(ScreenContext& context, const PrizeBox* machine) {
    ShopState& state = context.state.shop;
    CapsuleTurn& turn = state.capsule_turn;
    if (!turn.result) {
        turn.end();
        return;
    }
    // The staff panel closes the window. When it was already open as the capsule came out, the window was never seen,
    // so what the capsule held is told the way a result off the page is.
    if (context.state.staff.staff_open) {
        // take_capsule_results sets shown to the clock of the frame that opens the capsule. If
        // that is 12.0, this holds in that frame and no longer at 12.02, so the toast is not given
        // for a window the player has seen.
        if (turn.shown >= context.clock.now) ui::show_toast(ui::Toast::success, "%s", turn.result->text.c_str());
        turn.end();
        return;
    }
    bool open = true;
    if (!ui::kit::begin_window("Capsule", {302, 200, 722, 560}, "THE CAPSULE HELD", &open)) {
        // A window that was not drawn but is still open keeps its turn, and is tried again on the
        // next frame.
        if (!open) turn.end();
        return;
    }
    // Closed by Escape or its cross in this very frame: the turn and its result are gone, so nothing more is drawn.
    if (!open) {
        turn.end();
        ui::kit::end_window();
        return;
    }
    const double now = context.clock.now;
    // The picture grows from 60% to full size in 0.45 seconds. At 0.225 seconds t is 0.5 and s is
    // 0.8, so it measures 240 by 144 units, and the weapon backdrop is drawn with 100 of its 200.
    const float t = static_cast<float>(std::min((now - turn.shown) / reveal_seconds, 1.0));
    const float s = 0.6f + 0.4f * t;
    const Prize prize = turn.result->prize;
    if (prize.kind == PrizeKind::weapon) {
        ui::kit::sprite("DlgEnchant2nd_Img_ResultBGSuccess", 0, 1, {318, 240, 706, 440},
                        ui::white(static_cast<uint32_t>(200 * t)));
    } else {
        ui::kit::sprite("capsule_subrareitem_btn", 1, 3, {318, 240, 706, 440},
                        ui::white(static_cast<uint32_t>(220 * t)));
    }
    prize_picture(context, prize, {512 - 150 * s, 340 - 90 * s, 512 + 150 * s, 340 + 90 * s});
    ui::kit::text({318, 448, 706, 474}, turn.result->text, prize_colour(prize), ui::Align::centre, true, 16);
    char left[32];
    std::snprintf(left, sizeof left, "Coins left: %u", context.session.inventory.held.coins);
    ui::kit::text({318, 476, 706, 496}, left, dim_grey, ui::Align::centre, false, 11);
    // The null test must come first, as the other two conditions read the machine. It also guards
    // the read of the id below, which is reached only through an enabled button.
    const bool can_again = machine && machine->listed && context.session.inventory.held.coins >= machine->coins;
    if (ui::kit::text_button(again_button, {318, 508, 488, 544}, "Turn it again", can_again,
                             can_again ? nullptr : "Not enough coins")) {
        const uint16_t id = machine->id;
        // The order matters: the old turn ends first, because ending it after the start would wipe
        // out the new one. The pick is set in between, since start_capsule_turn takes its machine
        // from there and the page may have another one picked.
        turn.end();
        state.picked_machine = id;
        start_capsule_turn(context);
        ui::kit::close_window();
    } else if (ui::kit::sprite_button(close_button, "close_1", {632, 504, 704, 544})) {
        turn.end();
        ui::kit::close_window();
    }
    ui::kit::end_window();
}

// Runs the whole page for one frame. Results are taken in before anything is drawn, so a capsule
// that opens now gets its window in this same frame. The window follows once the page is finished,
// and the choice from the page bar is carried out last, when nothing here is left to draw.
void capsule_shop(ScreenContext& context) {
    Session& session = context.session;
    ShopState& state = context.state.shop;
    session.shop.refresh_pl_shop();
    take_capsule_results(context);
    PageBarChoice choice = PageBarChoice::nothing;
    const ui::Page& page = begin_shop_page(context, page_look, choice, {6003, 6015, 6016, 6017, 6020, 6021});

    std::vector<const PrizeBox*> machines;
    // Machines without prizes are left out too, so a picked machine has at least one prize to list
    // and to reckon odds from.
    for (const PrizeBox* machine : session.shop.capsule_machines()) {
        if (machine->listed && !machine->prizes.empty()) machines.push_back(machine);
    }
    const auto picked_found =
        std::ranges::find_if(machines, [&](const PrizeBox* machine) { return machine->id == state.picked_machine; });
    const PrizeBox* picked = picked_found == machines.end() ? nullptr : *picked_found;
    // When the picked machine is no longer shown, the first one takes its place. The state is
    // changed along with the pointer, so that the button turns the machine the panel shows. With
    // no machines the pointer stays null, and the panel and prize list cope with that.
    if (!picked && !machines.empty()) {
        picked = machines.front();
        state.picked_machine = picked->id;
    }

    ui::kit::text({44, 88, 300, 120}, "CAPSULE MACHINE", gold, ui::Align::left, true, 15);
    ui::kit::text({300, 88, 556, 120}, "A coin is SP " + eng::group_digits(coin_price(session)), light_grey,
                  ui::Align::right, true, 11);
    ui::kit::text_tab(weapon_tab_id, {57, 143, 174, 171}, "Weapon", true);
    ui::kit::text({186, 143, 556, 171},
                  "A capsule holds its gun for a while or for good, and the odds are on the right.", dim_grey,
                  ui::Align::left, false, 10.5f);
    machine_list(context, machines);
    // The pointer was found before the cards were handled, so a card clicked in this frame reaches
    // the panel and the prize list on the next.
    machine_panel(context, picked);
    prize_rows(context, picked);
    chat_box_entry(context, page, 6032, 6025, 6033, false);
    coin_bar(context);
    CapsuleTurn& turn = state.capsule_turn;
    // Closed while the machine shakes, so the player stays until the capsule opens. Ending the
    // turn on the way out keeps the result window below from opening, since revealed() is asked
    // afterwards.
    if (page.draw_button(back_to_items, !turn.shaking(), nullptr, "Back to the Item Shop")) {
        state.page = ShopPage::items;
        turn.end();
    }
    status_bar(context, page_look.status);
    ui::kit::end_screen();
    if (turn.revealed()) {
        // The capsule may have come from a machine other than the picked one, for instance when
        // that machine has left the list and the pick moved on. It is then looked up by the turn's
        // own id, and may not be found.
        const PrizeBox* machine =
            picked && picked->id == turn.machine ? picked : session.shop.find_capsule(turn.machine);
        capsule_result_window(context, machine);
    }
    apply_page_bar(context, choice);
}

}  // namespace brn
