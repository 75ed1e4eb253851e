// An account as its player's client is shown it: the profile 'B' and the inventory 'Z'.
#pragma once

#include <cstdint>

#include "Common/Protocol/AccountMessages.h"
#include "Server/Accounts/Account.h"

namespace brns {

brn::proto::Profile profile_record(const Account& account);
// `now` is the calendar's, for the seconds that each timed thing has left.
brn::proto::Inventory inventory_record(const Account& account, uint64_t now);

}  // namespace brns
