// An account's inventory 'Z', as its player's client is shown it; the profile 'B' is the account's own.
#pragma once

#include <cstdint>

#include "Common/Protocol/AccountMessages.h"
#include "Server/Accounts/Account.h"

namespace brns {

// `now` is the calendar's, for the seconds that each timed thing has left.
brn::proto::Inventory inventory_record(const Account& account, uint64_t now);

}  // namespace brns
