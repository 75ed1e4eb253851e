// Routes every message of a peer by its id and the peer's state, from one table that says which state and which
// right each message needs. What the table does not name goes to the match of the peer's room.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "Common/Protocol/Msg.h"
#include "Common/Protocol/ShopMessages.h"
#include "Engine/Core/Bytes.h"
#include "Server/Base/Outbox.h"
#include "Server/Base/Peers.h"
#include "Server/Base/ServerClock.h"
#include "Server/Base/ServerOptions.h"

namespace brns {

class AccountStore;
class Heartbeat;
class Social;
struct Room;
class JoinGate;
class Chat;
class Votes;
class StaffCommands;
class ReportDesk;
class RecordingSender;
class ShopDesk;
class Lobby;
class RoomDesk;
class RoomMatches;
class PackSender;

// What a message needs of its sender beyond his state.
enum class Right : uint8_t {
    anyone,
    motd_editor,  // server admin or owner here, or a game master of the account service
    game_master,  // here or of the account service
    staff,        // any role here or of the account service
};

bool has_right(const Account& account, Right right);

class Dispatch {
public:
    using Handler = void (Dispatch::*)(Peer& peer, eng::ByteSpan message);

    struct Route {
        brn::proto::Msg id;
        PeerState state;
        Right right;  // a peer without it is not answered; the editors below answer him once his message is whole
        Handler handle;
    };

    Dispatch(ServerOptions& options, const ServerClock& clock, Outbox& outbox, Peers& peers, JoinGate& join_gate,
             PackSender& pack_sender, Heartbeat& heartbeat, Lobby& lobby, Chat& chat, Votes& votes,
             StaffCommands& staff, ReportDesk& reports, RecordingSender& recordings, ShopDesk& shop,
             RoomMatches& matches, RoomDesk& room_desk, AccountStore& accounts, Social& social);

    void dispatch(uint32_t peer, eng::ByteSpan message);

    // The port for the heartbeat that a change of the message of the day sends at once.
    std::function<uint16_t()> port;

    static std::span<const Route> routes();

private:
    static const Route* route_of(brn::proto::Msg id);

    void on_hello(Peer& peer, eng::ByteSpan message);
    void on_ticket(Peer& peer, eng::ByteSpan message);
    void on_pack_request(Peer& peer, eng::ByteSpan message);
    void on_packs_ready(Peer& peer, eng::ByteSpan message);
    void on_account_rev(Peer& peer, eng::ByteSpan message);
    void on_channel_edit(Peer& peer, eng::ByteSpan message);
    void on_loadout(Peer& peer, eng::ByteSpan message);
    void on_equip_item(Peer& peer, eng::ByteSpan message);
    void on_social_settings(Peer& peer, eng::ByteSpan message);
    void on_invite(Peer& peer, eng::ByteSpan message);
    void on_invite_answer(Peer& peer, eng::ByteSpan message);
    void on_set_motd(Peer& peer, eng::ByteSpan message);
    void on_request_channels(Peer& peer, eng::ByteSpan message);
    void on_enter_channel(Peer& peer, eng::ByteSpan message);
    void on_leave_channel(Peer& peer, eng::ByteSpan message);
    void on_games_config(Peer& peer, eng::ByteSpan message);
    void on_chat(Peer& peer, eng::ByteSpan message);
    void on_voice(Peer& peer, eng::ByteSpan message);
    void on_vote_call(Peer& peer, eng::ByteSpan message);
    void on_vote(Peer& peer, eng::ByteSpan message);
    // A purchase, a gift, a service request or a staff edit of the shop; the kind is the message's first byte.
    void handle_shop(Peer& peer, eng::ByteSpan message);
    void on_request(Peer& peer, const brn::proto::Request& request);
    void on_request_staff_recordings(Peer& peer, eng::ByteSpan message);
    void on_request_recording(Peer& peer, eng::ByteSpan message);
    void on_report(Peer& peer, eng::ByteSpan message);
    void on_request_reports(Peer& peer, eng::ByteSpan message);
    void on_report_state(Peer& peer, eng::ByteSpan message);
    void on_staff_action(Peer& peer, eng::ByteSpan message);
    void on_find_soldier(Peer& peer, eng::ByteSpan message);
    void on_staff_edit(Peer& peer, eng::ByteSpan message);
    // The room messages, which the lobby's room desk takes.
    void to_room_desk(Peer& peer, eng::ByteSpan message);

    ServerOptions& options_;
    const ServerClock& clock_;
    Outbox& outbox_;
    Peers& peers_;
    JoinGate& join_gate_;
    PackSender& pack_sender_;
    Heartbeat& heartbeat_;
    Lobby& lobby_;
    Chat& chat_;
    Votes& votes_;
    StaffCommands& staff_;
    ReportDesk& reports_;
    RecordingSender& recordings_;
    ShopDesk& shop_;
    RoomMatches& matches_;
    RoomDesk& room_desk_;
    AccountStore& accounts_;
    Social& social_;
};

}  // namespace brns
