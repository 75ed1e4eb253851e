// What the player carries and wears. The account service keeps it, and the game server follows the account's revision.
#pragma once

#include <string>

#include "Common/Rules/Loadout.h"

namespace brn {

class Account;
class PlasClient;
class ServerLink;
struct JoinedServer;
struct PlayerInventory;
struct PlReply;
struct SessionEvents;

class Equipment {
public:
    Equipment(ServerLink& link, PlasClient& plas, Account& account, JoinedServer& joined, PlayerInventory& inventory,
              SessionEvents& events, const double& clock)
        : link_(link),
          plas_(plas),
          account_(account),
          joined_(joined),
          inventory_(inventory),
          events_(events),
          clock_(clock) {}

    // Both change the profile or the inventory at once. A refusal is a notice, and the server's next word puts it
    // right.
    void set_loadout(uint8_t force, const Loadout& weapons);
    void equip_item(uint16_t item);  // puts a part on, or takes it off
    // A loadout was changed and the game server has not been told yet: a match started now would arm the old one.
    bool loadout_pending() const { return loadouts_in_flight_ > 0; }

    // ---- For the Session

    // Asks the game server again and again to fetch the account, while its profile is older.
    void remind_server();

private:
    void on_loadout_reply(const PlReply& reply, uint8_t force, const Loadout& weapons);
    void send_account_rev();

    ServerLink& link_;
    PlasClient& plas_;
    Account& account_;
    JoinedServer& joined_;
    PlayerInventory& inventory_;
    SessionEvents& events_;
    const double& clock_;
    double account_rev_sent_at = -1000;
    int loadouts_in_flight_ = 0;
};

}  // namespace brn
