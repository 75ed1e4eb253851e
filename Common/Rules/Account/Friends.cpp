// The JSON form of the friends list.
#include "Common/Rules/Account/Friends.h"

#include "Common/Rules/JsonFields.h"
#include "Common/Rules/Names.h"

namespace brn::proto {
namespace {

// Carries the friends list to and from JSON. One generic field list serves both ways:
// read_json_fields and write_json_fields each run it with their own `io`, so a key is spelled once
// for reading and writing. list_fields hands friend_fields on for the rows of "entries".
constexpr size_t max_listed_server_name = 48;

// Both parameters are generic because to_json passes a const list, so nothing here may assign to
// an entry.
constexpr auto friend_fields = [](auto& io, auto& entry) {
    io.text("name", entry.name, max_code_name);
    io.field("state", entry.state);
    io.field("online", entry.online);
    io.field("xp", entry.xp);
    io.text("clan", entry.clan, max_clan_label);
    io.text("where", entry.where, max_whereabouts);
    io.field("channel", entry.channel);
    io.field("room", entry.room);
    io.field("joinable", entry.joinable);
    io.field("last_seen", entry.last_seen);
    io.field("server", entry.server);
    io.text("server_name", entry.server_name, max_listed_server_name);
};

constexpr auto list_fields = [](auto& io, auto& list) { io.list("entries", list.entries, friend_fields); };

}  // namespace

FriendList FriendList::from_json(const eng::json::Value& value) {
    return read_json_fields<FriendList>(value, list_fields);
}

eng::json::Value FriendList::to_json() const {
    return write_json_fields(*this, list_fields);
}

}  // namespace brn::proto
