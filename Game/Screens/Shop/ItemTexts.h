// The words on the cards and in the details of parts and items.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Game/Ui/Kit/Odds.h"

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

// What a duffle bag or a capsule machine holds and how often.
std::string prize_odds_text(const PrizeBox& box);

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
