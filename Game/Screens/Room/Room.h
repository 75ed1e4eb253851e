// The room where soldiers wait for their match: the player's soldier and weapons, the two sides, and the room's
// rules that its host changes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Common/Rules/Modes.h"

namespace brn {

namespace proto {
struct RoomMember;
struct RoomState;
}  // namespace proto

namespace ui {
class Page;
}

struct ScreenContext;

void room_screen(ScreenContext& context);

// The member in one seat of a list: with teams by side and seat, without them by the seat number past `offset`.
// The last one wins when two claim a seat.
const proto::RoomMember* seat_member(const proto::RoomState& room, uint8_t side, int seat, bool team);

// Everyone is the host, watching, or ready.
bool all_ready(const proto::RoomState& room);

// The flag sprite of a force's country.
std::string flag_sprite(const std::string& country);

// The map after a step through the list; a map that is not in it gives the first.
std::string stepped_map(const std::vector<std::string>& maps, const std::string& current, int step);

void room_team_list(ScreenContext& context, const proto::RoomState& room, const ui::Page& page, int element,
                    uint8_t side, int seat_offset, bool team, uint32_t& picked, bool waiting);

}  // namespace brn
