// An account's inventory 'Z', as its player's client is shown it; the profile 'B' is the account's own.
#pragma once

#include <cstdint>

#include "Common/Protocol/AccountMessages.h"
#include "Server/Accounts/Account.h"
#include "Server/Base/Outbox.h"
#include "Server/Base/Peer.h"

namespace brns {

// `now` is the calendar's, for the seconds that each timed thing has left.
brn::proto::Inventory inventory_record(const Account& account, uint64_t now);

// Sends the peer his account's inventory, reliably; a peer without an account is sent nothing.
void send_inventory(Outbox& outbox, const Peer& peer, uint64_t now);

}  // namespace brns
