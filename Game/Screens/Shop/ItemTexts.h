// The words on the cards and in the details of parts and items.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace brn {

class Session;
struct ForceDef;
struct PartDef;
struct PartStats;
struct PrizeBox;
struct SaleInfo;

// "12%" when both ends are equal, else "5-12%".
std::string range_text(float lowest, float highest);
// Adds "\n" first unless the text is empty.
void append_line(std::string& text, std::string_view line);

// One line a stat of a worn part, only those that it has.
std::string part_stats_text(const PartDef& part);
// The hover text of a card's view button.
std::string item_hint(const PartDef& part, const SaleInfo& sale);
// What is left of an owned item, "3 to use" or its time; empty when he does not own it.
std::string item_left_text(const Session& session, const PartDef& part);
// The short stat a worn part's card shows, or empty.
std::string part_card_stat(const PartDef& part);

// "12.5%", with the texts around it.
std::string odds_percent(uint32_t weight, double divisor, const char* before = "", const char* after = "");

// What a box holds and how often: one "\n  12.5%  <what>" line an entry, in stored order. The divisor is the sum of
// the weights, or 1 when that is 0 or 1, so that weights of 0 show as 0.0%.
template <class Entry, class Describe>
std::string odds_lines(const std::vector<Entry>& entries, const Describe& describe) {
    uint32_t sum = 0;
    for (const Entry& entry : entries)
        sum += entry.weight;
    const double divisor = sum > 1 ? sum : 1;
    std::string text;
    for (const Entry& entry : entries)
        text += odds_percent(entry.weight, divisor, "\n  ", "  ") + describe(entry);
    return text;
}

// Of a duffle bag or a capsule machine.
std::string prize_odds_text(const PrizeBox& box);
uint32_t odds_divisor(const PrizeBox& box);

// The name of the force's mark among the lobby's sprites.
std::string force_mark_sprite(const ForceDef& force);
// The first force a strip of `slots` shows, so that it never runs past the end.
int clamp_strip_first(int first, int forces, int slots);

struct ForceStatRow {
    const char* label;
    std::string value;
    bool bonus = false;  // above 0
};
constexpr int force_stat_rows = 5;
// The force's speed and defences, with what its worn parts add.
void force_stats(const ForceDef& force, const PartStats& parts, ForceStatRow (&rows)[force_stat_rows]);

}  // namespace brn
