// The horror modes' items, skills and undead.
#include "Common/Rules/Horror.h"

#include "Common/Rules/Forces.h"
#include "Common/Rules/Tables.h"

namespace brn {
namespace {

using enum Skill;

// name, icon, description, undead only, price, seconds
constexpr HorrorItem items[] = {
    {"Rebirth", "ui/texture/icon/ui_icon_zombieitem_rebirth.tga",
     "Brought down by the undead, you come back a human where you fell. It goes by itself.", false, 3000, 0},
    {"Rescue Kit", "ui/texture/icon/ui_icon_zombieitem_rescuekit.tga", "100 health back, at once.", false, 1000, 0},
    {"Silver Bullet", "ui/texture/icon/ui_icon_zombieitem_silverbullet.tga", "Your hits are 30% harder for 10 seconds.",
     false, 1500, 10},
    {"Blind Cleanse", "ui/texture/icon/ui_icon_zombieitem_blindcleanse.tga",
     "Black fog and smoke do not blind you for 6 seconds.", false, 800, 6},
    {"Blood Sucking", "ui/texture/icon/ui_icon_zombieitem_bloodsucking.tga",
     "An undead's: for 10 seconds your claws give you the health they take.", true, 1500, 10},
    {"Shout of Anger", "ui/texture/icon/ui_icon_zombieitem_shoutofanger.tga",
     "An undead's: your blows are 30% harder for 10 seconds.", true, 1500, 10},
    {"Undead Speed Up", "ui/texture/icon/ui_icon_zombieitem_undeadspeedup.tga",
     "An undead's: Super Speed's run for 7 seconds.", true, 1000, 7},
};
// Rows are found by the enum's value, so they must follow the order of `HorrorItemType`. This
// catches a wrong count, not two rows swapped.
static_assert(std::size(items) == horror_item_count);

// name, cooldown, duration
constexpr UndeadSkill skills[] = {
    {"", 0, 0},          {"Super Speed", 20, 6}, {"Super Jump", 15, 8},  {"Black Fog", 25, 0}, {"Search", 30, 6},
    {"Self Bomb", 0, 0}, {"Crush", 12, 0},       {"Drilling", 10, 1.2f}, {"Throw", 10, 0},     {"Snatch", 15, 0},
};
// The blank first row belongs to `Skill::none`, and keeps the later rows in step with their enum
// values.
static_assert(std::size(skills) == skill_count);

// Fills all five slots, as the type of `UndeadKind::skills` requires. Kinds that list only two
// skills have the rest set to zero, which is `Skill::none`.
constexpr std::array zombie_skills{super_speed, super_jump, black_fog, search, self_bomb};

// name, models, ratings, health, claw damage, speed, skills, level
constexpr UndeadKind kinds[] = {
    {"", "", "", {}, 0, 0, 1, {}, 1},
    {"Zombie", "zman", "zman", {}, 200, 50, 1.05f, zombie_skills, 1},
    {"Zombie", "zwoman", "zwoman", {}, 200, 50, 1.05f, zombie_skills, 1},
    {"Boss", "zboss", "zboss", {0.5f, 0.46f, 0.63f}, 1800, 48, 1.08f, {super_speed, search}, 1},
    {"Driller", "zdriller", "zdriller", {0.41f, 0.8f, 0.5f}, 1584, 68, 1, {drilling, black_fog}, 2},
    {"Heavy", "zheavy", "zheavy", {0.41f, 0.8f, 0.5f}, 1584, 68, 1, {crush, throw_rock}, 1},
    {"Hunter", "zhunter", "zhunter", {0.24f, 0.52f, 0.5f}, 1176, 51, 1, {super_jump, snatch}, 1},
};
// Again one row for each enum value, with a blank one for `Undead::none`.
static_assert(std::size(kinds) == undead_count);

}  // namespace

// There is no blank row here, so an unknown type gives Rebirth, a real item with a price.
const HorrorItem& horror_item(HorrorItemType type) {
    return row_or_first(items, type);
}

// `none` is a valid index and gives the blank row, while a value past the end gives Snatch.
const UndeadSkill& undead_skill(Skill skill) {
    return row_or_last(skills, skill);
}

// Past the end this gives Hunter, not the blank row.
const UndeadKind& undead_kind(Undead kind) {
    return row_or_last(kinds, kind);
}

Undead infected_kind(uint8_t force) {
    // Null when no force has this id, and the soldier then becomes the plain zombie.
    const ForceDef* def = force_def(force);
    // Tests the force's own key, not `art_key()`, so a pack force that merely borrows Mulan's
    // pictures does not count.
    return def && def->key == "mulan" ? Undead::zombie_woman : Undead::zombie;
}

}  // namespace brn
