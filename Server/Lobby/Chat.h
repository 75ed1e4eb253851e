// Lines of chat and frames of voice, relayed to the channel, the room or one side of it, within their rate limits.
#pragma once

#include <functional>

#include "Common/Protocol/SocialMessages.h"
#include "Server/Base/Outbox.h"
#include "Server/Base/Peers.h"
#include "Server/Base/ServerClock.h"

namespace brns {

class AccountStore;
class Lobby;
struct Account;

// While the account service's mute or this server's runs. A server mute that has run out is cleared here.
bool chat_muted(Account& account, uint64_t unix_now, AccountStore& accounts);

class Chat {
public:
    static constexpr size_t max_voice_bytes = 700;
    static constexpr uint32_t voice_frames_a_second = 32;

    Chat(const ServerClock& clock, Outbox& outbox, Peers& peers, Lobby& lobby, AccountStore& accounts);

    void on_chat(Peer& peer, const brn::proto::Chat& chat);
    void relay_voice(Peer& peer, const brn::proto::VoiceFrame& frame);

    // Takes the lines for everyone on the server.
    std::function<void(Peer& peer, brn::proto::ChatLine line)> global_line;

private:
    const ServerClock& clock_;
    Outbox& outbox_;
    Peers& peers_;
    Lobby& lobby_;
    AccountStore& accounts_;
};

}  // namespace brns
