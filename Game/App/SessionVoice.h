// Voice chat's view of the Session.
#pragma once

#include <algorithm>
#include <utility>

#include "Game/Audio/VoiceLink.h"
#include "Game/Session/Session.h"

namespace brn {

// Keeps no copy of the session's state: each answer is read from its link and lobby at the time of
// the call, so the Session must outlive this object.
class SessionVoice final : public VoiceLink {
public:
    explicit SessionVoice(Session& session) : link_(session.link), lobby_(session.lobby) {}

    bool joined() const override { return link_.in_lobby(); }
    bool in_room() const override { return lobby_.room.has_value(); }

    bool in_team_match() const override {
        // in_room() has to come first, because the room is empty outside one.
        return in_room() && lobby_.room->phase == proto::RoomPhase::playing &&
               mode_info(lobby_.room->settings.mode).team;
    }

    std::optional<std::string> member_name(uint32_t peer_id) const override {
        // No name comes back outside a room, nor for a peer who is not among its members.
        if (!in_room()) return std::nullopt;
        const auto member = std::ranges::find(lobby_.room->members, peer_id, &proto::RoomMember::id);
        return member == lobby_.room->members.end() ? std::nullopt : std::optional(member->code_name);
    }

    // Leaves an empty queue behind, so each frame is handed out once.
    std::vector<proto::VoiceRelay> take_voice_frames() override { return std::exchange(lobby_.voice_frames, {}); }
    void send_voice(const proto::VoiceFrame& frame) override { lobby_.send_voice(frame); }

private:
    const ServerLink& link_;
    Lobby& lobby_;
};

}  // namespace brn
