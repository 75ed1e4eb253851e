// What voice chat needs of the connection to a game server.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Common/Protocol/SocialMessages.h"

namespace brn {

class VoiceLink {
public:
    virtual ~VoiceLink() = default;

    virtual bool joined() const = 0;         // the server has welcomed us
    virtual bool in_room() const = 0;        // there is a current room
    virtual bool in_team_match() const = 0;  // its match is being played, in a mode with teams

    // The code name of the current room's member with this peer id.
    virtual std::optional<std::string> member_name(uint32_t peer_id) const = 0;

    // Empties the queue of frames that the server has relayed.
    virtual std::vector<proto::VoiceRelay> take_voice_frames() = 0;
    // Unreliably.
    virtual void send_voice(const proto::VoiceFrame& frame) = 0;
};

}  // namespace brn
