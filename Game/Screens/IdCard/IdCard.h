// A soldier's public record in a window over any screen: rank, presence, clan, record, dress, weapons and his line.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include <imgui.h>

namespace brn {

namespace proto {
struct IdCard;
struct SoldierStats;
}  // namespace proto

struct ScreenContext;

// Opens the card and asks the account service for it; nothing for an empty name.
void show_id_card(ScreenContext& context, const std::string& code_name);

// While its flag is set.
void id_card_overlay(ScreenContext& context);

// Which of its three faces the window shows for the card that the Session holds.
enum class IdCardShown { asking, card, nobody };
IdCardShown id_card_shown(const proto::IdCard* card, std::string_view asked);

// The three tab pages, between two heights.
void id_card_stats(ScreenContext& context, const proto::IdCard& card, float top, float bottom);
void id_card_soldier(ScreenContext& context, const proto::IdCard& card, float top, float bottom);
void id_card_weapons(ScreenContext& context, const proto::IdCard& card, float top, float bottom);
// A label at the left and its value at the right, both bold, in a row 20 high.
void id_card_row(float left, float right, float y, std::string_view label, std::string_view value, ImU32 colour);

struct RecordValue {
    const char* label;
    std::string value;
    ImU32 colour;
};

// The record tab, row by row: the left pair, then the right one.
std::array<RecordValue, 12> id_card_record(const proto::SoldierStats& stats);

}  // namespace brn
