// Looking parts up, and what a soldier gets from those that he wears.
#include "Common/Rules/Parts.h"

#include <map>
#include <set>
#include <unordered_map>
#include <vector>

#include "Common/Rules/PackRegistry.h"
#include "Common/Rules/Tables.h"

namespace brn {
namespace {

// `part_set` reads this by the number of the PartSetId, so the rows must follow that enum. The
// first, nameless row stands for no set.
constexpr PartSet part_sets[] = {{"", 0},        {"Viper", 100}, {"Black Dragon", 0}, {"White Tiger", 50},
                                 {"Rabbit", 50}, {"Santa", 0}};
// A set that fills fewer slots than this for a force can never be worn whole.
constexpr size_t least_set_slots = 3;
// Bounds `worn_part_roll` alone, which thus gives at most 0.9; `worn_part_stats` has only the
// parts' own caps.
constexpr float max_defense_percent = 90;

using PartIndex = std::unordered_map<uint16_t, const PartDef*>;

// The pointers lead into the table behind `base_parts`, which lives as long as the program. Should
// two parts share an id, the first stays.
PartIndex index_parts() {
    PartIndex index;
    for (const PartDef& part : base_parts())
        index.emplace(part.id, &part);
    return index;
}

// The slots that some parts fill, for each force and set.
using SetSlots = std::map<std::pair<uint8_t, PartSetId>, std::set<uint16_t>>;

void add_set_slot(const PartDef& part, SetSlots& slots) {
    const PartSetId set = part_set_of(part);
    // Slots are kept as a set, so two parts for the same slot count as one step towards the whole.
    if (set != PartSetId::none) slots[{part.force, set}].insert(part.slot);
}

// Built-in parts alone decide what a whole set is. A pack's part may fill a slot of it, but cannot
// make the set larger.
SetSlots whole_set_slots() {
    SetSlots slots;
    for (const PartDef& part : base_parts())
        add_set_slot(part, slots);
    return slots;
}

// Unknown ids, items and parts of another force drop out without an error. An id that is listed
// twice counts twice. Parts from packs are bare pointers, so a thread other than the main one
// needs a Hold around the call.
std::vector<const PartDef*> parts_that_count(std::span<const uint16_t> worn, uint8_t force) {
    std::vector<const PartDef*> parts;
    for (const uint16_t id : worn) {
        const PartDef* part = part_def(id);
        if (part && part->kind == PartKind::worn && part->force == force) parts.push_back(part);
    }
    return parts;
}

const StatRange& range_of(const PartDef& part, DefenseStat stat) {
    if (stat == DefenseStat::avoid_headshot) return part.avoid_headshot;
    return stat == DefenseStat::upper_defense ? part.upper_defense : part.lower_defense;
}

// The caps do not add up; the highest one holds for the sum. Highs of 10 and 15 with caps of 20
// and 18 give min(25, 20) = 20. With no parts the result is 0.
float best_defense(const std::vector<const PartDef*>& parts, DefenseStat stat) {
    float sum = 0;
    float cap = 0;
    for (const PartDef* part : parts) {
        sum += range_of(*part, stat).high;
        cap = std::max(cap, range_of(*part, stat).cap);
    }
    return std::min(sum, cap);
}

}  // namespace

size_t PartDef::offer_count() const {
    // Offers are filled from the front, so the first blank one marks the count. When all are in
    // use the search runs to the end and gives `max_offers`.
    return static_cast<size_t>(std::ranges::find(offers, Offer{}) - offers.begin());
}

const PartDef* part_def(uint16_t id) {
    // Pack parts are looked up afresh each time, because mounting replaces them; the index below
    // can be kept for good, as it holds only built-in parts.
    if (is_pack_part(id)) return pack::find_part(id);
    static const PartIndex index = index_parts();
    const auto found = index.find(id);
    return found == index.end() ? nullptr : found->second;
}

bool item_effect_covers(ItemType owned, ItemType wanted) {
    // The range test depends on the order of ItemType: an effect put between these two would
    // become part of the package.
    const bool in_package = wanted >= ItemType::points_x2 && wanted <= ItemType::headshot_points;
    return owned == wanted || (owned == ItemType::special_package && in_package);
}

const PartSet& part_set(PartSetId set) {
    return row_or_first(part_sets, set);
}

PartSetId part_set_of(const PartDef& part) {
    if (part.kind != PartKind::worn) return PartSetId::none;
    // Models are compared in lower case, but the "Santa " test below reads the part's name exactly
    // as written.
    const std::string model = eng::lower_ascii(part.model);
    if (model.find("viperset") != std::string::npos) return PartSetId::viper;
    if (model.find("blackdragonset") != std::string::npos) return PartSetId::black_dragon;
    if (model.find("rabbitset") != std::string::npos) return PartSetId::rabbit;
    if (model.ends_with("_tiger")) return PartSetId::white_tiger;
    return part.name.starts_with("Santa ") ? PartSetId::santa : PartSetId::none;
}

PartSetId full_part_set(std::span<const uint16_t> worn, uint8_t force) {
    static const SetSlots whole_sets = whole_set_slots();
    SetSlots filled;
    for (const PartDef* part : parts_that_count(worn, force))
        add_set_slot(*part, filled);

    // All entries share one force, so they come in the order of PartSetId. If two sets are
    // complete, the one with the lower number is given.
    for (const auto& [force_and_set, slots] : filled) {
        const auto whole = whole_sets.find(force_and_set);
        if (whole == whole_sets.end() || whole->second.size() < least_set_slots) continue;
        // `includes` needs both ranges sorted, which std::set ensures. Extra slots do no harm:
        // slots 1 to 4 cover a whole of 1 to 3, while 1 and 2 do not.
        if (std::ranges::includes(slots, whole->second)) return force_and_set.second;
    }
    return PartSetId::none;
}

PartStats worn_part_stats(std::span<const uint16_t> worn, uint8_t force) {
    const std::vector<const PartDef*> parts = parts_that_count(worn, force);
    PartStats stats;
    for (const PartDef* part : parts) {
        stats.speed += part->speed;
        stats.special_point += part->special_point.high;
        // Speed and special points add up, but here the lowest single value counts, so several
        // such parts do not stack.
        stats.fall_damage = std::min(stats.fall_damage, part->fall_damage);
    }
    stats.avoid_headshot = best_defense(parts, DefenseStat::avoid_headshot);
    stats.upper_defense = best_defense(parts, DefenseStat::upper_defense);
    stats.lower_defense = best_defense(parts, DefenseStat::lower_defense);
    return stats;
}

float worn_part_roll(std::span<const uint16_t> worn, uint8_t force, DefenseStat stat,
                     const std::function<float()>& random_unit) {
    float sum = 0;
    float cap = 0;
    for (const PartDef* part : parts_that_count(worn, force)) {
        const StatRange& range = range_of(*part, stat);
        // A part without this defence draws no random number, and its cap does not count.
        if (range.high <= 0) continue;
        // Each part rolls for itself between low and high: a draw of 0.5 in a range of 10 to 20
        // adds 15.
        sum += random_unit() * (range.high - range.low) + range.low;
        cap = std::max(cap, range.cap);
    }
    // A sum of 30 under a cap of 25 gives 0.25; a sum of 120 under a cap of 100 is held at 90 and
    // gives 0.9. With no parts it is 0.
    return std::clamp(std::min(sum, cap), 0.0f, max_defense_percent) / 100;
}

}  // namespace brn
