/*
 * Turns parts, sales, prizes and forces into the short texts, sprite names and table rows that the
 * shop's cards, hints and details show. The functions only read the data they are given and keep
 * no state, so they can be called in any order and as often as the screen is drawn. Percentages go
 * through one shared formatter, which keeps the long stat list and the single line on a card in
 * the same style. A stat or possession that does not exist gives an empty text, and callers use
 * that to leave out the line.
 */
#include "Game/Screens/Shop/ItemTexts.h"

#include <algorithm>
#include <cstdio>

#include "Common/Protocol/AccountMessages.h"
#include "Common/Rules/Forces.h"
#include "Common/Rules/Parts.h"
#include "Common/Rules/Ranks.h"
#include "Common/Rules/Shop/ItemNames.h"
#include "Common/Rules/Shop/ShopConfig.h"
#include "Game/Screens/Shop/ShopTexts.h"
#include "Game/Session/Session.h"
#include "Game/Ui/Kit/Odds.h"

namespace brn {

// A fixed stat has equal ends and prints one number: 5 and 5 give "5%", while 5 and 7.5 give
// "5-7.5%".
std::string range_text(float lowest, float highest) {
    char text[48];
    if (lowest == highest) {
        std::snprintf(text, sizeof text, "%g%%", highest);
    } else {
        std::snprintf(text, sizeof text, "%g-%g%%", lowest, highest);
    }
    return text;
}

// The break goes in front of a new line, so the finished text neither starts nor ends with an
// empty one.
void append_line(std::string& text, std::string_view line) {
    if (!text.empty()) text += '\n';
    text += line;
}

std::string part_stats_text(const PartDef& part) {
    std::string text;
    char line[80];
    if (part.speed != 0) {
        std::snprintf(line, sizeof line, "Moving speed %+.1f", part.speed);
        append_line(text, line);
    }
    const auto range = [&](const char* label, const StatRange& stat) {
        // The upper end alone decides whether the stat exists, so a range from 0 to 5 is still
        // shown, as "0-5%".
        if (stat.high > 0) append_line(text, label + range_text(stat.low, stat.high));
    };
    range("Special point +", part.special_point);
    range("Avoid headshot ", part.avoid_headshot);
    range("Upper defense ", part.upper_defense);
    range("Legs defense ", part.lower_defense);
    if (part.clan_points != 0) {
        std::snprintf(line, sizeof line, "Clan point +%d", part.clan_points);
        append_line(text, line);
    }
    if (part.fall_damage != 0) {
        std::snprintf(line, sizeof line, "Falling damage %d%%", part.fall_damage);
        append_line(text, line);
    }
    if (part.needed_rank >= 1) append_line(text, std::string("Needs the rank of ") + rank_name(part.needed_rank));
    return text;
}

std::string item_hint(const PartDef& part, const SaleInfo& sale) {
    std::string hint = part.name + "\n" + part.description;
    if (part.kind == PartKind::worn) {
        const std::string stats = part_stats_text(part);
        if (!stats.empty()) hint += "\n\n" + stats;
    }
    if (sale.listed) hint += "\n" + offers_text(ShopKind::item, part.id, sale);
    return hint;
}

// Empty means not owned. One-use items count their uses; all others show the time left.
std::string item_left_text(const Session& session, const PartDef& part) {
    const proto::TimedItem* owned = session.inventory.find_item(part.id);
    if (!owned) return {};
    if (part.is_one_use()) return std::to_string(owned->uses) + " to use";
    return format_time_left(session.inventory.item_time_left(part.id, session.clock));
}

// A card has room for one stat, so the first present wins: upper defense, legs, head, special
// point, speed. A part with both upper and legs defense shows only the upper one.
std::string part_card_stat(const PartDef& part) {
    if (part.kind != PartKind::worn) return {};
    if (part.upper_defense.high > 0) return "Upper " + range_text(part.upper_defense.low, part.upper_defense.high);
    if (part.lower_defense.high > 0) return "Legs " + range_text(part.lower_defense.low, part.lower_defense.high);
    if (part.avoid_headshot.high > 0) return "Head " + range_text(part.avoid_headshot.low, part.avoid_headshot.high);
    if (part.special_point.high > 0) return "SP +" + range_text(part.special_point.low, part.special_point.high);
    if (part.speed != 0) {
        char text[32];
        std::snprintf(text, sizeof text, "Speed %+.1f", part.speed);
        return text;
    }
    return {};
}

std::string prize_odds_text(const PrizeBox& box) {
    return ui::kit::odds_lines(box.prizes, [](const Prize& prize) { return describe_prize(prize); });
}

std::string force_mark_sprite(const ForceDef& force) {
    // A force's art name takes precedence over its key, so several forces can share one mark.
    const std::string& key = force.art.empty() ? force.key : force.art;
    if (key == "delta") return "mark_deltaforce";
    if (key == "rokmc") return "mark_rok";
    return "mark_" + key;
}

int clamp_strip_first(int first, int forces, int slots) {
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    // With 10 forces and 4 slots a first of 8 becomes 6; with 3 forces it is 0.
    return std::clamp(first, 0, std::max(forces - slots, 0));
}

void force_stats(const ForceDef& force, const PartStats& parts, ForceStatRow (&rows)[force_stat_rows]) {
    // A force's speed is a factor around 1 and its other stats are fractions, while the parts'
    // values are already in display units. A speed of 1.1 with parts worth 0.5 gives +1.5; a
    // defense of 0.05 with parts worth 3 gives +8%. The order must match the labels below.
    const float values[force_stat_rows] = {
        (force.speed - 1) * 10 + parts.speed,
        parts.special_point,
        force.avoid_headshot * 100 + parts.avoid_headshot,
        force.upper_defense * 100 + parts.upper_defense,
        force.lower_defense * 100 + parts.lower_defense,
    };
    constexpr const char* labels[force_stat_rows] = {"Moving speed", "Special point", "Avoid headshot", "Upper Defense",
                                                     "Legs Defense"};
    char text[32];
    for (int row = 0; row < force_stat_rows; ++row) {
        if (row == 0) {
            std::snprintf(text, sizeof text, "%+.1f", values[row]);
        } else {
            std::snprintf(text, sizeof text, "+%.0f%%", values[row]);
        }
        rows[row] = {labels[row], text, values[row] > 0};
    }
}

}  // namespace brn
