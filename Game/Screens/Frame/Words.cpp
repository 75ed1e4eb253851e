/*
 * Turns raw values into short display texts: a load ratio, a byte count, a game mode, a string to
 * capitalise. The functions keep no state and don't call each other, so they can be used in any
 * order.
 */
#include "Game/Screens/Frame/Words.h"

#include <array>
#include <cctype>
#include <cstdio>

namespace brn {
namespace {

// Each bound is exclusive: 9 players in 10 slots give exactly 0.9 and read "Busy", not "Full".
// channel_row picks its colours with its own 0.9 and 0.6, so change them together.
constexpr float full_load = 0.9f;
constexpr float busy_load = 0.6f;
constexpr float normal_load = 0.3f;

constexpr uint64_t mebibyte = 1 << 20;
constexpr double kibibyte = 1 << 10;

// Indexed by the value of GameMode, so the order must follow that enum. A mode added without a
// text at the end gets null.
constexpr std::array<const char*, game_mode_count> mode_descriptions = {
    nullptr,
    "Both sides respawn. The first team to the point goal wins: 2 a kill, 1 more for a headshot, grenade or knife "
    "kill.",
    "Everyone for themselves, back in at once wherever there is room. The first to the kill count wins.",
    "Reach the score by eliminating the enemy's snipers: sniper rifles, sidearms and knives only. Soldiers come back.",
    "Kill the captain on the other side first: a big head, 1,000 HP and the captain's mark. A captain a round, each "
    "in turn; the rest come back.",
    "Kill every captain on the other side. A captain for every three, the side's health shared out between them, and "
    "every captain shown to all.",
    "The infected host zombies spread the virus to every last human; the humans must bring them down to survive. "
    "Friends won't stay friends for long.",
    "Targets that stand and move. Nothing wears out and nothing counts.",
    "Points to the goal: more for a double, a multi, a head shot, a grenade or a knife. Rage after three deaths, "
    "magazines from the fallen, your killer marked.",
    "The Silo: take both missile consoles, or bring the sample to one. The defenders hold until the clock runs out.",
    "A quarter start as undead and pick a class: Boss, Driller, Heavy or Hunter, each with skills of its own. The "
    "undead come back; the humans have supplies and a girl to rescue.",
    "Pirates against marines on the Pirate Ship: hold the three strongholds for points, open the treasure when it "
    "washes up.",
};

}  // namespace

const char* load_name(float load) {
    if (load > full_load) return "Full";
    if (load > busy_load) return "Busy";
    if (load > normal_load) return "Normal";
    return "Smooth";
}

std::string format_bytes(uint64_t bytes) {
    char text[32];
    if (bytes >= mebibyte) {
        // 1,572,864 bytes give "1.5 MB". One byte short of 1 MiB still takes the other branch and
        // rounds to "1024 KB".
        std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / mebibyte);
    } else {
        std::snprintf(text, sizeof text, "%.0f KB", static_cast<double>(bytes) / kibibyte);
    }
    return text;
}

const char* mode_description(GameMode mode) {
    // As size_t a negative value becomes huge, so one comparison covers both ends.
    const auto index = static_cast<size_t>(mode);
    return index < mode_descriptions.size() ? mode_descriptions[index] : nullptr;
}

std::string upper_case(std::string text) {
    for (char& letter : text) {
        // toupper is undefined for negative values other than EOF, and a plain char may be
        // negative, hence the unsigned step.
        letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    }
    return text;
}

}  // namespace brn
