// The working copy of a channel that the Channels tab edits, and the rules of its fields.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Common/Protocol/LobbyMessages.h"
#include "Game/Screens/Context/StaffState.h"

namespace brn {

// Copies the channel into the form's working copy and shows the form.
void load_channel_copy(StaffState& staff, const proto::ChannelEntry& channel);

// A free channel with the smallest number no channel uses, placed last.
proto::ChannelEntry new_channel(const std::vector<proto::ChannelEntry>& channels);

// Map names from the form's text: split at commas, trimmed, lower-cased, cut to length, empty ones dropped.
std::vector<std::string> channel_maps_from_text(std::string_view text);

// Steps of 5, or of 10 above 99; between 5 and 512.
uint16_t step_soldier_cap(uint16_t cap, int step);

}  // namespace brn
