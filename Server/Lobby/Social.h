// The social side of the lobby: a player's own switches, the server's global chat, and invitations into a room of
// soldiers on this server, with their answers.
#pragma once

#include "Common/Protocol/SocialMessages.h"
#include "Server/Base/Outbox.h"
#include "Server/Base/Peers.h"
#include "Server/Base/ServerClock.h"

namespace brns {

class AccountStore;
class Lobby;
struct Room;

class Social {
public:
    Social(const ServerClock& clock, Outbox& outbox, Peers& peers, Lobby& lobby, AccountStore& accounts);

    void set_switches(Peer& peer, const brn::proto::SocialSettings& settings);
    // A line of chat for everyone on the server, built by the chat.
    void global_chat(Peer& peer, brn::proto::ChatLine line);
    void invite(Peer& peer, std::string_view code_name);
    void answer_invitation(Peer& peer, uint16_t room, bool accept);

private:
    // The peer of a soldier on this server whom `asker` may reach; null when there is none.
    Peer* reachable(const Peer& asker, std::string_view code_name);
    // False, after telling the player, when the target may not be invited into the room.
    bool may_invite(Peer& peer, const Room& room, const Peer& target);

    const ServerClock& clock_;
    Outbox& outbox_;
    Peers& peers_;
    Lobby& lobby_;
    AccountStore& accounts_;
};

}  // namespace brns
