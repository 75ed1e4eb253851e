// The channels of a server, the rooms of a channel, and the windows for making and entering a room.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "Game/Ui/Page.h"

namespace brn {

namespace proto {
struct ChannelEntry;
struct RoomSummary;
}  // namespace proto

struct ScreenContext;
struct ScreenState;
class Session;

void channels_screen(ScreenContext& context);
void lobby_screen(ScreenContext& context);

// A locked room asks for its password first.
void join_listed_room(ScreenState& state, Session& session, const proto::RoomSummary& room);

// Case is ignored. An empty search shows everything.
bool channel_matches(const proto::ChannelEntry& channel, std::string_view search);
ui::ListRow channel_row(const proto::ChannelEntry& channel, int key);

// By title, ignoring case, or by the room's number.
bool room_matches(const proto::RoomSummary& room, std::string_view search);
ui::ListRow room_row(const proto::RoomSummary& room);

}  // namespace brn
