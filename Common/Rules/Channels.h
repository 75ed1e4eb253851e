// A server's lobby channels, and whom each admits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Common/Rules/Ranks.h"

namespace brn {

enum class ChannelKind : uint8_t { training, officers, sharpshooter, clan_war, scrim, free, event, staff };
constexpr int channel_kind_count = 8;

// An unknown kind reads as a free channel.
const char* channel_kind_name(ChannelKind kind);

constexpr uint8_t max_channels = 64;
constexpr size_t max_channel_name = 32;
constexpr size_t max_channel_maps = 64;
constexpr float max_channel_kd = 10;
constexpr int no_rank_limit = -1;

struct ChannelConfig {
    uint8_t number = 0;  // from 1
    std::string name;
    ChannelKind kind = ChannelKind::free;
    int32_t min_rank = 0;
    int32_t max_rank = highest_rank;
    float min_kd = 0;  // kills a death; 0 for no limit
    uint16_t capacity = 300;
    uint16_t modes = 0;             // a set bit allows the mode; 0 allows all
    std::vector<std::string> maps;  // the maps played here; empty for all
    bool hidden = false;
    uint8_t order = 0;  // its place in the channel list

    ChannelConfig() = default;
    // Named for its kind and number, for soldiers below one rank and above another.
    ChannelConfig(uint8_t channel_number, ChannelKind channel_kind, int below_rank = no_rank_limit,
                  int above_rank = no_rank_limit, float lowest_kd = 0);

    // A refusal's reason is a sentence for the player.
    bool admits(int32_t rank, float kd, std::string* why = nullptr) const;

    // "Free", "Below SGT", "K/D over 1.2" and the like.
    std::string limits_text() const;

    // Repairs what can be repaired, and refuses the rest with a sentence.
    bool validate(uint32_t capacity_limit, std::string* why = nullptr);

    bool operator==(const ChannelConfig&) const = default;
};

// What a server starts with when it has no channels of its own.
std::vector<ChannelConfig> default_channels();

}  // namespace brn
