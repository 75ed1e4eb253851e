// The kinds of box, the words for rewards, and the JSON form of a box's table.
#include "Common/Rules/Rewards/Boxes.h"

#include "Common/Rules/JsonFields.h"
#include "Common/Rules/Ranks.h"
#include "Common/Rules/Tables.h"

namespace brn {
namespace {

// The box number is the index, so the rows keep the order of `BoxNumber`. The assertion below
// checks only how many there are, not their order.
constexpr BoxInfo boxes[] = {
    {"duffle_a", "Duffle Bag (A)", "dufflebag_a_lb.bmp", "A promotion up to Sergeant."},
    {"duffle_b", "Duffle Bag (B)", "dufflebag_b_lb.bmp", "A promotion from Staff Sergeant to Master Sergeant."},
    {"duffle_c", "Duffle Bag (C)", "dufflebag_c_lb.bmp", "A promotion through the lieutenants and captains."},
    {"duffle_d", "Duffle Bag (D)", "dufflebag_d_lb.bmp", "A promotion from Major up."},
    {"gift", "Gift Box", "gift_box_lb.bmp", "Christmas and the year's other events; the day's quests, all done."},
    {"horror", "Horror Gift Box", "horror gift box_lb.bmp", "Halloween."},
    {"rabbit", "Rabbit Gift Box", "rabbit_giftbox_lb.bmp", "Easter."},
    {"pirate", "Pirate Gift Box", "gift_box_pirate_lb.bmp", "Summer."},
    {"devil", "Black Devil Gift Box", "blackdevil giftbox_lb.bmp", "Valentine's."},
    {"tiger", "White Tiger Lucky Bag", "qv_o_gsg9_pockettiger_LB.tga", "The new year."},
};
static_assert(std::size(boxes) == box_count);

// Several ranks share a name, and this finds the lowest of them: "Staff Sergeant" gives 5, though
// ranks 5 to 9 bear it. A name that is not in the table gives `rank_count`, which is above every
// real rank.
int first_rank_named(std::string_view name) {
    int rank = 0;
    while (rank < rank_count && name != rank_name(rank))
        ++rank;
    return rank;
}

// In the order of `RewardKind`, whose value is the index.
constexpr const char* kind_names[] = {"SP", "XP", "Boost item", "Character part", "Weapon", "Box"};

constexpr uint32_t max_reward_amount = 1'000'000;
constexpr uint32_t max_reward_days = 365;
constexpr uint32_t max_reward_boxes = 10;

// The plural follows `hi` alone: 1 to 1 gives "1 day", 1 to 3 gives "1 - 3 days".
std::string rental_words(const Reward& reward) {
    const std::string days = amount_text(reward, reward.hi == 1 ? " day" : " days");
    return reward.match.empty() ? days : days + " (" + reward.match + ")";
}

// For a gun `lo` is a price limit and not the low end of a range, so 0 means no limit and is left
// out of the words. `hi`, the SP paid instead of a gun, is not mentioned.
std::string gun_words(const Reward& reward) {
    const std::string limit = reward.lo == 0 ? "" : ", up to " + eng::group_digits(reward.lo) + " SP";
    return "a gun to keep" + limit;
}

// One box reads "1 Gift Box", two read "2 x Gift Box". A key that no box has gives the plain word
// "box", which also keeps -1 from being used as an index.
std::string box_words(const Reward& reward) {
    const int box = box_index(reward.match);
    return amount_text(reward, reward.hi == 1 ? " " : " x ") + (box < 0 ? "box" : boxes[box].name);
}

// One list serves both reading and writing, so the two cannot drift apart. The quoted names are
// the keys in the JSON; changing one changes the stored form.
constexpr auto reward_fields = [](auto& io, auto& reward) {
    io.field("kind", reward.kind);
    io.field("weight", reward.weight);
    io.field("lo", reward.lo);
    io.field("hi", reward.hi);
    io.field("match", reward.match);
};

constexpr auto table_fields = [](auto& io, auto& table) {
    io.field("box", table.box);
    io.list("prizes", table.prizes, reward_fields);
};

}  // namespace

const BoxInfo& box_info(uint8_t box) {
    return row_or_first(boxes, box);
}

BoxNumber promotion_box(int rank) {
    // Found by name, so that the table of ranks stays the one source.
    static const int first_b = first_rank_named("Staff Sergeant");
    static const int first_c = first_rank_named("2nd Lieutenant");
    static const int first_d = first_rank_named("Major");
    // Tested from the highest bag down, since a Major also passes the lower limits. The limits
    // come out as 5, 20 and 35: rank 19 brings bag B and rank 20 bag C.
    if (rank >= first_d) return duffle_d_box;
    if (rank >= first_c) return duffle_c_box;
    if (rank >= first_b) return duffle_b_box;
    return duffle_a_box;
}

// The row's distance from the start of the table is its box number.
int box_index(std::string_view key) {
    const BoxInfo* box = find_row(boxes, [key](const BoxInfo& row) { return eng::equal_nocase(row.key, key); });
    return box ? static_cast<int>(box - boxes) : -1;
}

const char* reward_kind_name(RewardKind kind) {
    return row_or(kind_names, kind, "?");
}

// The unit depends on the kind: days for rentals, a count for boxes, and points for SP, XP and
// both numbers of a gun.
uint32_t reward_cap(RewardKind kind) {
    if (kind == RewardKind::boost || kind == RewardKind::part) return max_reward_days;
    return kind == RewardKind::box ? max_reward_boxes : max_reward_amount;
}

std::string amount_text(const Reward& reward, std::string_view unit) {
    std::string text = eng::group_digits(reward.lo);
    if (reward.hi != reward.lo) text += " - " + eng::group_digits(reward.hi);
    return text.append(unit);
}

std::string describe_reward(const Reward& reward) {
    switch (reward.kind) {
        case RewardKind::sp: return amount_text(reward, " SP");
        case RewardKind::xp: return amount_text(reward, " XP");
        case RewardKind::boost: return "a boost item for " + rental_words(reward);
        case RewardKind::part: return "a character part for " + rental_words(reward);
        case RewardKind::weapon: return gun_words(reward);
        case RewardKind::box: return box_words(reward);
    }
    // Reached only by a value outside the enum, as the switch has a case for each kind.
    return "?";
}

RewardTable RewardTable::from_json(const eng::json::Value& value) {
    return read_json_fields<RewardTable>(value, table_fields);
}

eng::json::Value RewardTable::to_json() const {
    return write_json_fields(*this, table_fields);
}

}  // namespace brn
