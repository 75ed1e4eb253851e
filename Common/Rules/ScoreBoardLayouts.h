// The score board's layout for each game mode, on the tab art's own coordinates. The sample data generator paints
// the column headings of its art at these same places.
#pragma once

#include <array>
#include <cstdint>

#include "Common/Rules/Modes.h"

namespace brn {

// Which value a column of the board shows.
enum class ScoreColumn : uint8_t {
    kills,
    deaths,
    assists,
    points,
    mode_score_1,
    mode_score_2,
    mode_score_3,
    head_shots,
    ping,
};

// Only the first column_count entries of columns mean anything. The rest keep the defaults, kills
// at x 0, so whoever reads a layout must stop at the count and not run through the whole array.
struct ScoreBoardLayout {
    const char* art = "";
    float name_x = 0;
    float first_row = 0;
    float red_end = 0;  // 0: one list
    // Written by hand beside the list in each layout, so the two change together: 4 goes with four
    // pairs.
    uint32_t column_count = 0;
    struct Column {
        float x = 0;
        ScoreColumn kind = ScoreColumn::kills;
    };
    // Room for the widest boards, the five columns of occupy_layout and horror2_layout. A sixth
    // column needs a larger array first.
    std::array<Column, 5> columns{};
};

namespace score_layouts {
using enum ScoreColumn;
// The values follow the order of the fields: art, name_x 151, first_row 30, red_end 274,
// column_count 4, then the columns from left to right. The outer pair of braces is for std::array,
// the next for the plain array inside it.
inline constexpr ScoreBoardLayout team_layout = {
    "inf/tab/base/team_tab.tga", 151, 30, 274, 4, {{{290, kills}, {359, deaths}, {426, assists}, {479, ping}}}};
inline constexpr ScoreBoardLayout deathmatch_layout = {
    "inf/tab/base/deathmatch_tab.tga",
    146,
    30,
    274,
    4,
    {{{287, kills}, {345, deaths}, {413, mode_score_1}, {489, ping}}}};
// The 0 for red_end makes this board one list.
inline constexpr ScoreBoardLayout single_layout = {
    "inf/tab/base/priv_tab.tga", 151, 30, 0, 3, {{{350, kills}, {419, deaths}, {479, ping}}}};
inline constexpr ScoreBoardLayout captain_layout = {
    "inf/tab/base/ctc_tab.tga", 146, 30, 274, 4, {{{287, kills}, {356, deaths}, {427, mode_score_1}, {489, ping}}}};
inline constexpr ScoreBoardLayout horror_layout = {
    "inf/tab/base/zombie_tab.tga",
    107,
    30,
    0,
    4,
    {{{270, points}, {356, mode_score_1}, {451, mode_score_2}, {525, ping}}}};
inline constexpr ScoreBoardLayout training_layout = {
    "inf/tab/base/prac_tab.tga", 156, 28, 0, 3, {{{338, kills}, {427, head_shots}, {499, ping}}}};
inline constexpr ScoreBoardLayout occupy_layout = {
    "inf/tab/base/occupy_tab.tga",
    150,
    28,
    274,
    5,
    {{{268, kills}, {319, deaths}, {381, mode_score_1}, {453, mode_score_2}, {522, ping}}}};
// The order of the columns is that of their x and not of the enum: deaths at 416 stands between
// the second and the third mode score.
inline constexpr ScoreBoardLayout horror2_layout = {
    "inf/tab/base/zombie2_tab.tga",
    126,
    36,
    275,
    5,
    {{{285, mode_score_1}, {356, mode_score_2}, {416, deaths}, {467, mode_score_3}, {515, ping}}}};
inline constexpr ScoreBoardLayout pirate_layout = {
    "inf/tab/base/pirate_tab.tga",
    122,
    40,
    286,
    4,
    {{{283, mode_score_1}, {357, mode_score_2}, {436, kills}, {516, ping}}}};

}  // namespace score_layouts

// Hands out a reference to one of the constants above, which last as long as the program, so a
// caller may keep it.
constexpr const ScoreBoardLayout& score_board_layout(GameMode mode) {
    using namespace score_layouts;
    switch (mode) {
        case GameMode::team_deathmatch:
        case GameMode::team_slayer: return deathmatch_layout;
        case GameMode::single_battle: return single_layout;
        case GameMode::capture_the_captain:
        case GameMode::captain: return captain_layout;
        case GameMode::horror: return horror_layout;
        case GameMode::training: return training_layout;
        case GameMode::occupy: return occupy_layout;
        case GameMode::horror2: return horror2_layout;
        case GameMode::pirate: return pirate_layout;
        // A mode without a case of its own lands here. A new GameMode therefore compiles without a
        // word and shows the team board until it gets a case.
        default: return team_layout;
    }
}

// Every layout once, for whoever paints the art.
inline constexpr std::array<const ScoreBoardLayout*, 9> all_score_layouts = {
    &score_layouts::team_layout,    &score_layouts::deathmatch_layout, &score_layouts::single_layout,
    &score_layouts::captain_layout, &score_layouts::horror_layout,     &score_layouts::training_layout,
    &score_layouts::occupy_layout,  &score_layouts::horror2_layout,    &score_layouts::pirate_layout};

}  // namespace brn
