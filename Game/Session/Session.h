// The client's link to one game server and to the account service. The Session keeps the order of things; all that the
// screens read and ask lives in its members:
//
//   session.account.signed_in      session.joined.profile.sp      session.lobby.enter_channel(3)
//   session.events.notices         session.inventory.held.coins   session.shop.buy(kind, item, offer)
//
// Everything runs on the main thread, but for the game server's socket, which the link reads and answers on a thread
// of its own (ServerLink.h). Nothing blocks for an answer: it arrives in a later update, as a changed member or in
// `events`. Keep no pointer into a member beyond the frame.
#pragma once

#include "Game/Session/Account.h"
#include "Game/Session/ChatLog.h"
#include "Game/Session/ClanDesk.h"
#include "Game/Session/Contacts.h"
#include "Game/Session/Equipment.h"
#include "Game/Session/GlobalStaff.h"
#include "Game/Session/Join.h"
#include "Game/Session/JoinedServer.h"
#include "Game/Session/Lobby.h"
#include "Game/Session/MatchFeed.h"
#include "Game/Session/Moderation.h"
#include "Game/Session/PlasClient.h"
#include "Game/Session/PlayerInventory.h"
#include "Game/Session/Poller.h"
#include "Game/Session/Recordings.h"
#include "Game/Session/RewardsDesk.h"
#include "Game/Session/ServerLink.h"
#include "Game/Session/ServerList.h"
#include "Game/Session/ServiceStatus.h"
#include "Game/Session/SessionEvents.h"
#include "Game/Session/Shop.h"
#include "Game/Session/Social.h"

namespace brn {

class Session {
public:
    Session();
    // Disconnects, which calls the packs callback, and tells the service that the player is away. No continuation runs.
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The account service's address, and the file for the saved sign-in.
    void set_plas(std::string base, std::filesystem::path sign_in_file);

    // At the start and at the end of every frame, also while the window is minimised.
    void update(double now);
    // Puts what was sent since the last flush on its way; `now` as eng::now_seconds counts.
    void flush(double now);

    // Starts a join, after leaving any other server. `expected_server_id` is 0 when the list gave none.
    // A failure, now or later, raises the error event.
    bool connect(const std::string& address_text, double now, uint64_t expected_server_id,
                 const std::string& server_password);
    void disconnect(std::string_view reason);

    void sign_out();

    // Applies one message of the game server, as update does with each that arrives. One that is malformed is dropped.
    void on_message(eng::ByteSpan message);
    // `arrived` as eng::now_seconds counts; the match world places the other soldiers by it.
    void on_message(eng::ByteSpan message, double arrived);

    double clock = 0;  // of the latest update or connect
    SessionEvents events;

    // The account service.
    PlasClient plas;
    ServiceStatus status{plas};
    Account account{plas, status, events};
    Poller poller{plas, account, status};
    ServerList server_list{plas, status, clock};
    Contacts contacts{plas, account, events};
    ClanDesk clans{plas, account, events};
    RewardsDesk rewards{plas, account, status, events, clock};

    // The game server.
    ServerLink link;
    JoinedServer joined;
    Lobby lobby{link, joined, events};
    MatchFeed match{link};
    ChatLog chat_log{joined, lobby, match};
    PlayerInventory inventory;
    Recordings recordings{link, clock};
    Moderation moderation{link, clock};

    // Both.
    Join join{link, plas, joined, clock};
    Equipment equipment{link, plas, account, joined, inventory, events, clock};
    Shop shop{link, plas, account, joined, inventory, events, clock};
    Social social{{link, plas, account, poller, contacts, joined, lobby, chat_log, events, clock}};
    GlobalStaff staff{plas, moderation.staff_account, rewards, events, clock};

private:
    void fail(std::string text);
    void on_closed(const std::string& reason);
    void lose_connection(std::string_view reason, const std::string& text);

    void on_signed_in(Account::SignIn how);
    void on_sign_in_expired();
    void forget_account_records();

    void on_welcome(proto::Welcome welcome);
    void on_error(proto::ServerError error);
    void on_channel_entered(proto::ChannelEntered entered);
    void on_room_state(proto::RoomState state);
    void on_left_room(proto::LeftRoom left);
    void on_shop_result(proto::ShopResult result);
    void on_match_rewards(proto::MatchRewards paid);
};

}  // namespace brn
