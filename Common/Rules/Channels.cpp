// A channel's limits: checking a soldier against them, putting them in words, and repairing them.
#include "Common/Rules/Channels.h"

#include <cmath>

#include "Common/Rules/Modes.h"
#include "Common/Rules/Names.h"
#include "Common/Rules/Tables.h"

namespace brn {
namespace {

// Names the channel kinds and builds, checks, describes and repairs a channel's limits. The ranks
// min_rank to max_rank are both allowed, while the constructor's arguments and most of the texts
// speak of "below" and "above", so the code shifts by one rank between the two. This table is
// indexed by ChannelKind and must keep its order.
constexpr const char* kind_names[] = {
    "Training Room", "NCO & Officers Lounge", "Sharpshooter Club", "Clan War", "Scrim", "Free Channel", "Event",
    "Staff"};

// The ranks that the default channels name.
constexpr int sergeant = 4;
constexpr int staff_sergeant = 5;
constexpr int second_lieutenant = 20;
constexpr float sharpshooter_kd = 1.2f;

// Maps an unknown kind to free, which also keeps the index into kind_names within the table.
ChannelKind known_kind(ChannelKind kind) {
    return is_known(kind, channel_kind_count) ? kind : ChannelKind::free;
}

}  // namespace

const char* channel_kind_name(ChannelKind kind) {
    return kind_names[static_cast<size_t>(known_kind(kind))];
}

// The two rank arguments are themselves shut out: below 4 stores a max_rank of 3, above 5 a
// min_rank of 6. A negative one leaves its side open.
ChannelConfig::ChannelConfig(uint8_t channel_number, ChannelKind channel_kind, int below_rank, int above_rank,
                             float lowest_kd)
    : number(channel_number),
      name(eng::stringf("%s (ch %u)", channel_kind_name(channel_kind), unsigned{channel_number})),
      kind(channel_kind),
      min_rank(above_rank < 0 ? 0 : above_rank + 1),
      max_rank(below_rank < 0 ? highest_rank : below_rank - 1),
      min_kd(lowest_kd) {}

bool ChannelConfig::admits(int32_t rank, float kd, std::string* why) const {
    if (rank > max_rank) {
        // Names the first rank that is too high, since the sentence says "below".
        return refuse(why, eng::stringf("%s is for soldiers below %s.", name.c_str(), rank_name(max_rank + 1)));
    }
    if (rank < min_rank) {
        return refuse(why, eng::stringf("%s is for soldiers above %s.", name.c_str(), rank_name(min_rank - 1)));
    }
    // A min_kd of 0 means no K/D limit.
    if (min_kd > 0 && kd < min_kd) return refuse(why, eng::stringf("%s needs a K/D over %.1f.", name.c_str(), min_kd));
    return true;
}

std::string ChannelConfig::limits_text() const {
    const bool has_floor = min_rank > 0;
    const bool has_ceiling = max_rank < highest_rank;
    // With both limits the text names the allowed ranks themselves; with one it names the rank
    // just outside. The K/D appears only when no rank is shut out.
    if (has_floor && has_ceiling) return eng::stringf("%s to %s", rank_info(min_rank).code, rank_info(max_rank).code);
    if (has_ceiling) return eng::stringf("Below %s", rank_info(max_rank + 1).code);
    if (has_floor) return eng::stringf("Above %s", rank_info(min_rank - 1).code);
    return min_kd > 0 ? eng::stringf("K/D over %.1f", min_kd) : "Free";
}

// Repairs what it can and refuses the rest. A refusal can come after some fields have already been
// changed.
bool ChannelConfig::validate(uint32_t capacity_limit, std::string* why) {
    if (number < 1 || number > max_channels) return refuse(why, "A channel's number is 1 to 64.");
    // Cleaning comes before the test for emptiness, as it may leave nothing of the name.
    name = eng::sanitize_text(name, max_channel_name);
    if (name.empty()) return refuse(why, "A channel needs a name.");
    kind = known_kind(kind);
    min_rank = std::clamp(min_rank, 0, highest_rank);
    max_rank = std::clamp(max_rank, 0, highest_rank);
    // Compared after clamping, so that limits outside the range of ranks are judged by their
    // repaired values.
    if (min_rank > max_rank) return refuse(why, "The lowest rank allowed is above the highest.");

    // std::clamp would let NaN through; NaN and infinity become 0, which is no limit.
    min_kd = std::isfinite(min_kd) ? std::clamp(min_kd, 0.0f, max_channel_kd) : 0;
    // A capacity_limit of 0 counts as 1, because std::clamp needs an upper bound no lower than the
    // lower one.
    capacity = static_cast<uint16_t>(std::clamp<uint32_t>(capacity, 1, std::max<uint32_t>(capacity_limit, 1)));
    modes &= all_modes;
    // The list is cut before cleaning, so names that are dropped below still count towards
    // max_channel_maps.
    keep_first(maps, max_channel_maps);
    for (std::string& map : maps)
        map = clean_map_name(map);
    std::erase(maps, "");
    return true;
}

std::vector<ChannelConfig> default_channels() {
    // Channels 1 and 2 thus admit ranks 0 to 3, and 3 and 4 start at rank 6.
    std::vector<ChannelConfig> channels{
        {1, ChannelKind::training, sergeant},
        {2, ChannelKind::training, sergeant},
        {3, ChannelKind::officers, no_rank_limit, staff_sergeant},
        {4, ChannelKind::officers, no_rank_limit, staff_sergeant},
        {5, ChannelKind::sharpshooter, no_rank_limit, no_rank_limit, sharpshooter_kd},
        {6, ChannelKind::sharpshooter, no_rank_limit, no_rank_limit, sharpshooter_kd},
        {7, ChannelKind::clan_war},
        {8, ChannelKind::clan_war},
        {9, ChannelKind::scrim, no_rank_limit, second_lieutenant},
        {10, ChannelKind::free},
        {11, ChannelKind::free},
        {12, ChannelKind::free},
        {13, ChannelKind::free},
    };
    for (ChannelConfig& channel : channels)
        channel.order = channel.number;
    return channels;
}

}  // namespace brn
