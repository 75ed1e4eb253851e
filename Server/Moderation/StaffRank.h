// Who among the staff may act on whom. The account service's staff hold a role on every server; a server's own
// staff act only on soldiers of a lower rank there, and never on the service's.
#pragma once

#include <cstdint>
#include <string>

#include "Server/Accounts/Account.h"

namespace brns {

// The ranks themselves are the account's own: Account::staff_rank, is_game_master and is_server_admin.
bool is_staff(const Account& account);

// False, with the refusal in `why`, when `actor` may not act on `target`.
bool may_act_on(const Account& actor, const Account& target, std::string& why);

}  // namespace brns
