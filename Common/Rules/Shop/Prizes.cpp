// The built-in capsule machines, and the limits of machines and bags.
#include "Common/Rules/Shop/Prizes.h"

#include "Common/Rules/Parts.h"
#include "Common/Rules/Shop/Prices.h"
#include "Common/Rules/Shop/Sprays.h"
#include "Common/Rules/Tables.h"
#include "Common/Rules/UniqueIds.h"
#include "Common/Rules/Weapons.h"

namespace brn {
namespace {

// Builds the built-in capsule machines from a table and forces any list of machines or bags into
// its limits. default_capsules turns each row whose weapon exists into a box with a standard set
// of prizes. clean_prize_boxes works from the outside in: first the length of the list and the
// ids, then each box, then the prizes in it. A prize that names nothing usable is removed, while
// numbers out of range are moved to the nearest limit.
struct Machine {
    const char* name;
    const char* picture;
    const char* weapon_code;
};

constexpr Machine machines[] = {
    {"UZI Capsule", "gold uzi_cs.tga", "B204"},
    {"M4A1 Capsule", "skull m4a1_cs.tga", "A006"},
    {"FN FAL Capsule", "phantom fn fal_cs.tga", "B101"},
    {"AK-74 Capsule", "reaper ak74_cs.tga", "A013"},
    {"HK416 Capsule", "supernova hk416_cs.tga", "A277"},
    {"SCAR-H Capsule", "gold scar-h_cs.tga", "B104"},
    {"MG36 Capsule", "big crocodile mg36_cs.tga", "A014"},
    {"Steyr AUG Capsule", "horror_tar-21_cs.tga", "A008"},
    {"WA2000 Capsule", "dragon wa 2000_cs.tga", "A153"},
    {"PSG-1 Capsule", "phoenix psg-1_cs.tga", "A009"},
    {"K2 Capsule", "thunder k2_cs.tga", "A011"},
    {"M110 Capsule", "black m110_cs.tga", "B302"},
};

constexpr const char* default_bag_picture = "dufflebag_a_lb.bmp";

// The weights add up to 100.
std::vector<Prize> machine_prizes(uint16_t weapon, const PartDef* boost) {
    std::vector<Prize> prizes{
        {.kind = PrizeKind::weapon, .item = weapon, .days = for_good, .weight = 2},
        {.kind = PrizeKind::weapon, .item = weapon, .days = 30, .weight = 8},
        {.kind = PrizeKind::weapon, .item = weapon, .days = 7, .weight = 20},
        {.kind = PrizeKind::weapon, .item = weapon, .days = 1, .weight = 30},
        {.kind = PrizeKind::spray, .item = any_spray, .days = 1, .weight = 12},
        {.kind = PrizeKind::spray, .item = any_spray, .days = 7, .weight = 5},
    };
    // The prizes above weigh 77; the boost's 10 and the 13 for SP make 100. Without a boost the
    // sum is 90, and the others' chances rise a little, since a weight counts only against the
    // sum.
    if (boost) prizes.push_back({.kind = PrizeKind::boost, .item = boost->id, .days = 1, .weight = 10});
    prizes.push_back({.kind = PrizeKind::sp, .lo = 500, .hi = 1500, .weight = 13});
    return prizes;
}

// Judges only whether the kind and the item name something; days, amounts and weight are left to
// clean_prize.
bool can_be_given(const Prize& prize) {
    switch (prize.kind) {
        // Asks the built-in catalog and not a shop's own entries, so a weapon that one shop has
        // delisted can still be a prize.
        case PrizeKind::weapon: return !default_offers(ShopKind::weapon, prize.item).empty();
        case PrizeKind::boost: {
            const PartDef* part = part_def(prize.item);
            return part && part->is_boost() && !part->is_withdrawn();
        }
        // any_spray stands for no single spray, so it has to pass without a lookup.
        case PrizeKind::spray: return prize.item == any_spray || spray(prize.item);
        case PrizeKind::sp:
        case PrizeKind::coins: return true;
    }
    return false;
}

void clean_prize(Prize& prize) {
    prize.weight = std::clamp<uint16_t>(prize.weight, 1, max_prize_weight);

    const bool is_coins = prize.kind == PrizeKind::coins;
    const bool is_money = is_coins || prize.kind == PrizeKind::sp;
    // The lower limit decides what 0 days becomes: a weapon keeps it as for good, while a boost or
    // a spray gets 1 day.
    const uint16_t least_days = prize.kind == PrizeKind::weapon ? for_good : 1;
    prize.days = is_money ? 0 : std::clamp(prize.days, least_days, max_prize_days);

    const uint32_t most = is_coins ? max_prize_coins : max_prize_sp;
    // lo is settled first because it is the lower limit for hi, and std::clamp needs its limits in
    // order. Coins of 0 to 500 become 1 to 100, and SP of 50 to 20 becomes 50 to 50.
    prize.lo = std::clamp<uint32_t>(prize.lo, is_coins ? 1 : 0, most);
    prize.hi = std::clamp(prize.hi, prize.lo, most);
}

void clean_prize_box(PrizeBox& box, bool is_bag) {
    box.name = eng::sanitize_text(box.name, max_box_name);
    // Tested after the cleaning, so a name of which nothing is left gets the stock one too.
    if (box.name.empty()) box.name = is_bag ? "Duffle Bag" : "Capsule";
    box.picture = eng::sanitize_text(box.picture, max_box_picture);
    if (is_bag && box.picture.empty()) box.picture = default_bag_picture;
    box.coins = std::clamp<uint8_t>(box.coins, 1, max_turn_coins);
    // A machine is paid in coins, so its SP price is always set to 0; a bag costs at least 1.
    box.price = is_bag ? std::clamp<uint32_t>(box.price, 1, max_price) : 0;

    // The cut comes before the check: from 20 prizes the first 16 stay, and those of them that
    // cannot be given go next, so the box may end up with fewer, even none.
    keep_first(box.prizes, max_box_prizes);
    drop_invalid_prizes(box.prizes);
    for (Prize& prize : box.prizes)
        clean_prize(prize);
}

}  // namespace

std::vector<PrizeBox> default_capsules() {
    // Looked up once, on the first call, among the built-in parts only. It may be null, which
    // machine_prizes allows for.
    static const PartDef* const boost = find_row(
        base_parts(), [](const PartDef& part) { return part.is_boost() && part.effect == ItemType::double_up; });

    std::vector<PrizeBox> capsules;
    for (const Machine& machine : machines) {
        const WeaponDef* weapon = weapon_by_code(machine.weapon_code);
        if (!weapon) continue;
        // The id counts the machines made so far and not the rows of the table, so a skipped
        // weapon leaves no gap. The fields not named keep their defaults: 1 coin a turn, listed,
        // price 0.
        capsules.push_back({.id = static_cast<uint16_t>(capsules.size() + 1),
                            .name = machine.name,
                            .picture = machine.picture,
                            .prizes = machine_prizes(weapon->id, boost)});
    }
    return capsules;
}

void drop_invalid_prizes(std::vector<Prize>& prizes) {
    std::erase_if(prizes, [](const Prize& prize) { return !can_be_given(prize); });
}

void clean_prize_boxes(std::vector<PrizeBox>& boxes, bool bags) {
    // The list is cut before ids are given out, so that boxes about to be dropped take no part in
    // that.
    keep_first(boxes, max_prize_boxes);
    make_ids_unique(boxes);
    for (PrizeBox& box : boxes)
        clean_prize_box(box, bags);
}

}  // namespace brn
