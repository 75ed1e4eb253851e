// A soldier's public record in a window over any screen: rank, presence, clan, record, dress, weapons and his line.
#pragma once

#include <array>
#include <string>

#include <imgui.h>

namespace brn {

namespace proto {
struct SoldierStats;
}

struct ScreenContext;

// Opens the card and asks the account service for it; nothing for an empty name.
void show_id_card(ScreenContext& context, const std::string& code_name);

// While its flag is set.
void id_card_overlay(ScreenContext& context);

struct RecordValue {
    const char* label;
    std::string value;
    ImU32 colour;
};

// The record tab, row by row: the left pair, then the right one.
std::array<RecordValue, 12> id_card_record(const proto::SoldierStats& stats);

}  // namespace brn
