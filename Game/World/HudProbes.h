// What the built-in test run puts on the HUD without a match being played: one kill effect at a time, and a sample
// kill feed for screenshots.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Game/World/WorldState.h"

namespace qv1::data {
class AssetManager;
}

namespace brn {

constexpr int kill_effect_test_rows = 31;

// A kill feed line told by its texts. The own flag makes the own soldier the killer, with his name style; any other
// killer and every victim get ids that match no soldier.
struct KillLineTexts {
    std::string killer;
    std::string victim;
    std::string_view weapon_code;  // looked up among the base weapons; an unknown code shows no weapon
    uint16_t flags = 0;
    Side killer_side = Side::red;
    Side victim_side = Side::blue;
    bool own = false;
};
// Appends the line, stamped `now`, and keeps the newest ones.
void add_kill_line(WorldState& world, const KillLineTexts& texts, double now);

// The row's effect name and kill flags, or null past the table.
struct KillEffectTestRow {
    const char* name;
    uint16_t flags;
    const char* weapon;  // a name key, or null
};
const KillEffectTestRow* kill_effect_test_row(int row);

// Empties the feed and shows the row's line and effect. The table must be loaded and the announcement played by
// the caller. Null, changing nothing, for a row past the table.
const char* test_kill_effect(WorldState& world, int row, double now);

// Also reads the kill effects table when it has not been read, so that the sample's effect is drawn.
void sample_kill_feed(WorldState& world, const qv1::data::AssetManager& assets, bool streak, double now);

}  // namespace brn
