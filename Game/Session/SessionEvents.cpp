// Reads where a friend is.
#include "Game/Session/SessionEvents.h"

#include "Common/Rules/JsonValues.h"

namespace brn {

// Builds the move from a JSON record and the friend's name; `invited` stays false unless the
// caller sets it afterwards.
ServerSwitch ServerSwitch::from_json(const eng::json::Value& record, std::string friend_name) {
    return {.server = parse_server_entry(record.get("server")),
            .from = std::move(friend_name),
            .channel = json_number<uint8_t>(record.get("channel")),
            .room = json_number<uint16_t>(record.get("room"))};
}

}  // namespace brn
