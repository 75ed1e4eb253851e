// Lines of chat and frames of voice, relayed to the channel, the room or one side of it, within their rate limits.
#pragma once

#include "Common/Protocol/SocialMessages.h"
#include "Server/Base/Outbox.h"
#include "Server/Base/Peers.h"
#include "Server/Base/ServerClock.h"

namespace brns {

class Lobby;
struct Account;

// While the account service's mute or this server's runs.
bool chat_muted(const Account& account, uint64_t unix_now);

class Chat {
public:
    static constexpr size_t max_voice_bytes = 700;
    static constexpr uint32_t voice_frames_a_second = 32;

    Chat(const ServerClock& clock, Outbox& outbox, Peers& peers, Lobby& lobby);

    void on_chat(Peer& peer, const brn::proto::Chat& chat);
    void relay_voice(Peer& peer, const brn::proto::VoiceFrame& frame);

private:
    const ServerClock& clock_;
    Outbox& outbox_;
    Peers& peers_;
    Lobby& lobby_;
};

}  // namespace brns
