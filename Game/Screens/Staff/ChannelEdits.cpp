/*
 * Moves a channel between its list entry and the staff form. One function loads an entry into the
 * shared staff state, with its maps joined as text. The others build a fresh entry, parse that
 * text again and step the soldier cap. Nothing here talks to the server.
 */
#include "Game/Screens/Staff/ChannelEdits.h"

#include <algorithm>

#include "Common/Rules/Channels.h"
#include "Engine/Core/Text.h"

namespace brn {
namespace {

constexpr size_t most_maps = 64;
constexpr size_t longest_map_name = 32;
constexpr uint16_t fewest_soldiers = 5;
constexpr uint16_t most_soldiers = 512;
constexpr uint16_t new_channel_soldiers = 100;

}  // namespace

void load_channel_copy(StaffState& staff, const proto::ChannelEntry& channel) {
    staff.staff_channel_copy = channel;
    staff.staff_channel_maps.clear();
    for (const std::string& map : channel.maps) {
        if (!staff.staff_channel_maps.empty()) staff.staff_channel_maps += ", ";
        staff.staff_channel_maps += map;
    }
    staff.staff_channel_form = true;
}

proto::ChannelEntry new_channel(const std::vector<proto::ChannelEntry>& channels) {
    proto::ChannelEntry channel;
    channel.number = 1;
    // Numbers 1, 2 and 4 in use give 3; an empty list gives 1.
    while (std::ranges::find(channels, channel.number, &proto::ChannelEntry::number) != channels.end()) {
        ++channel.number;
    }
    channel.name = "New Channel";
    channel.kind = ChannelKind::free;
    channel.min_rank = 0;
    channel.max_rank = highest_rank;
    channel.min_kd = 0;
    channel.capacity = new_channel_soldiers;
    channel.open = true;
    channel.modes = 0;
    channel.hidden = false;
    // The order field holds 8 bits, so the place is held at 255.
    channel.order = static_cast<uint8_t>(std::min<size_t>(channels.size() + 1, 255));
    return channel;
}

std::vector<std::string> channel_maps_from_text(std::string_view text) {
    std::vector<std::string> maps;
    for (const std::string_view part : eng::split_trimmed(text, ',', true)) {
        if (maps.size() == most_maps) break;
        maps.push_back(eng::lower_ascii(part.substr(0, longest_map_name)));
    }
    return maps;
}

uint16_t step_soldier_cap(uint16_t cap, int step) {
    // The step size comes from the cap before the step: 95 goes up to 100, 100 down to 90, and 510
    // up to 512.
    const int size = cap > 99 ? 10 : 5;
    return static_cast<uint16_t>(std::clamp(cap + step * size, int{fewest_soldiers}, int{most_soldiers}));
}

}  // namespace brn
