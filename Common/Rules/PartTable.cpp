// The built-in parts: each design for each force, then the items.
#include <vector>

#include "Common/Rules/PartDesigns.h"
#include "Common/Rules/Tables.h"

namespace brn {
namespace {

// Each force's word in the names of its models. ARTC, the first force, has no parts.
constexpr const char* model_words[] = {"",     "deltaforce", "kormarine", "ksf",        "sas", "gsg9",
                                       "gign", "spetsnaz",   "srg",       "forcerecon", "psu", "mulan"};
constexpr uint8_t first_dressed_force = 1;

// Accounts and shops keep ids and codes, so these numbers never change.
constexpr size_t first_design_id = 20000;
// Forces run from 1 to 11, so each design uses 11 of its 20 ids and leaves room for more forces.
// Design 0 has 20001 to 20011, and design 1 starts at 20021.
constexpr size_t ids_a_design = 20;
// A worn part's code is "B" and its id less this number: id 20001 becomes "B1098", and 22795
// becomes "B3892".
constexpr int id_above_code = 18903;

// GSG-9's Viper set, the first five designs, keeps the ids that it has in Quorvale.
constexpr uint8_t gsg9 = 5;
// Indexed by the design's place, so the first five designs must keep their order in
// `part_designs`.
constexpr uint16_t gsg9_viper_ids[] = {22795, 22814, 22852, 22871, 22890};

// A row of the table below, which `make_item` turns into a PartDef. An item has no model, slot or
// defences, so those keep their defaults.
struct Item {
    ItemType effect;
    uint16_t id;
    const char* name;
    PartOffers offers;
    const char* icon;
    const char* description;
};

// The places left over are filled with plain `Offer{}`, which `offer_count` takes as the end of
// the list.
constexpr PartOffers single_offer(uint16_t days, uint32_t price) {
    return {{{days, price}}};
}
// Zero days is also what an empty offer has, so only the price tells the two apart. A price of 0
// here would make the item count as having no offers.
constexpr PartOffers one_use(uint32_t price) {
    return single_offer(0, price);
}

// clang-format off
constexpr Item items[] = {
    {ItemType::points_x2, 1010, "Points X2", prime_rentals,
     "Points_X2_LB.bmp", "Doubles the SP that your matches pay."},
    {ItemType::double_up, 1028, "Double UP", prime_rentals,
     "Double_Up_LB.bmp", "Doubles the XP that your matches pay."},
    {ItemType::quick_switch, 1014, "Quick weapon Switch", plain_rentals,
     "Quick_Switch_LB.bmp", "Your weapons come up faster."},
    {ItemType::headshot_points, 1015, "Headshot Points +5%", plain_rentals,
     "Headshot_Points_LB.bmp", "Your head shots pay 5% more."},
    {ItemType::coloured_code_name, 1031, "Colored Codename", plain_rentals,
     "Colored_Codename_LB.bmp", "Shows your code name in a colour that you pick."},
    {ItemType::coloured_clan_name, 1037, "Colored Clanname", plain_rentals,
     "Colored_Clanname_LB.bmp", "Shows your clan's name in a colour that you pick."},
    {ItemType::fake_rank, 1033, "Fake Rank Mark", plain_rentals,
     "Fake_Rank_LB.bmp", "Shows others a rank that you pick in place of your own."},
    {ItemType::crosshair, 1036, "CrossHair", plain_rentals,
     "Crosshair_LB.bmp", "A crosshair of your own. Every soldier now has one, in the options."},
    {ItemType::prevent_team_kill, 1022, "Prevent Team Kill", plain_rentals,
     "Prevent_Team_Kill_LB.bmp", "Your own grenades, and your team's, do not hurt you."},
    {ItemType::holy_bless, 1561, "Holy Bless", prime_rentals,
     "Holy_Bless_LB.bmp", "A blessing to carry into the horror modes."},
    {ItemType::code_name_change, 1029, "Codename Change (U)", one_use(20000),
     "Codename_Change_LB.bmp", "Take a new code name."},
    {ItemType::reset_kill_death, 1032, "Reset KillDeath Rate", one_use(15000),
     "Reset_Kill_Death_LB.bmp", "Sets your kills and deaths back to none."},
    {ItemType::reset_victories, 1034, "Reset Victory Rates", one_use(15000),
     "Reset_Victories_LB.bmp", "Sets your wins and losses back to none."},
    {ItemType::reset_desertions, 1035, "Reset DesertionTK Rate", one_use(10000),
     "Reset_Desertions_LB.bmp", "Clears your desertions and team kills."},
    {ItemType::special_package, 1076, "Special Package 30d", single_offer(30, 120000),
     "Special_Package_30_LB.bmp", "Points X2, Double UP, Quick weapon Switch and Headshot Points for a month."},
    {ItemType::special_package, 1024, "Special Package", single_offer(7, 45000),
     "Special_Package_LB.bmp", "Points X2, Double UP, Quick weapon Switch and Headshot Points for a week."},
};
// clang-format on

uint16_t worn_part_id(size_t design, uint8_t force) {
    // Design 2 for force 3 gets 20000 + 20 * 2 + 3 = 20043. A design's place is part of its id, so
    // new designs belong at the end; one put in the middle would shift the ids of all that follow.
    const auto by_rule = static_cast<uint16_t>(first_design_id + ids_a_design * design + force);
    // GSG-9's sixth design, number 5, is past the table and falls back to the rule: 20000 + 100 +
    // 5 = 20105.
    return force == gsg9 ? row_or(gsg9_viper_ids, design, by_rule) : by_rule;
}

// `force` indexes `model_words` unchecked, so it must be one of the forces there.
PartDef make_worn_part(uint16_t id, const PartDesign& design, uint8_t force) {
    const char* prefix = design.fitting == Fitting::replacing ? "qv_c" : "qv_o";
    // An added piece for force 4 gets "qv_o_sas_" and then the design's own word. `part_set_of`
    // later tells the set from this name, so a change in its form can take parts out of their
    // sets.
    const std::string model = eng::stringf("%s_%s_%s", prefix, model_words[force], design.model);
    return {
        .id = id,
        .code = eng::stringf("B%d", id - id_above_code),
        .name = design.name,
        .description = design.description,
        .kind = PartKind::worn,
        .force = force,
        .slot = design.slot.code,
        .slot_name = design.slot.name,
        .model = model,
        .icon = model + "_LB.tga",
        .speed = design.stats.speed,
        .avoid_headshot = design.stats.head,
        .upper_defense = design.stats.upper,
        .lower_defense = design.stats.lower,
        .special_point = design.stats.points,
        .fall_damage = design.stats.fall,
        .offers = design.offers,
    };
}

// The code is "E" and the id unchanged, as in "E1010". `any_force` leaves the item tied to no
// single force.
PartDef make_item(const Item& item) {
    return {
        .id = item.id,
        .code = eng::stringf("E%d", item.id),
        .name = item.name,
        .description = item.description,
        .kind = PartKind::item,
        .force = any_force,
        .icon = item.icon,
        .effect = item.effect,
        .offers = item.offers,
    };
}

// All forces of one design stand together, and the items come last.
std::vector<PartDef> make_parts() {
    std::vector<PartDef> parts;
    const std::span<const PartDesign> designs = part_designs();
    for (size_t design = 0; design < designs.size(); ++design) {
        // Starting at 1 skips the force whose word is empty; it would otherwise get models named
        // with a gap, such as "qv_o__".
        for (size_t each = first_dressed_force; each < std::size(model_words); ++each) {
            const auto force = static_cast<uint8_t>(each);
            parts.push_back(make_worn_part(worn_part_id(design, force), designs[design], force));
        }
    }
    for (const Item& item : items)
        parts.push_back(make_item(item));
    return parts;
}

}  // namespace

std::span<const PartDef> base_parts() {
    // Built once, on the first call, and not changed afterwards. The index in Parts.cpp and the
    // list from `all_parts` keep pointers to these elements, so nothing may add to the vector or
    // reorder it later.
    static const std::vector<PartDef> parts = make_parts();
    return parts;
}

}  // namespace brn
