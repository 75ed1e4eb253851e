// What keeps a soldier off this server: the ban, and the text of a span of time. (The chat mute is checked where chat
// and voice are relayed, in the lobby's Chat.) Times are seconds since 1970; a ban whose time has passed is cleared by
// the check that finds it so.
#pragma once

#include <cstdint>
#include <string>

#include "Server/Accounts/Account.h"

namespace brns {

// "N day(s)", "N hour(s)" or "N minute(s)", rounded down, and never under one minute.
std::string duration_text(uint64_t seconds);

// Why this server refuses the account, or empty when it does not. A ban that has run out is cleared, and
// `cleared` set so that the caller saves the account.
std::string ban_text(Account& account, uint64_t unix_now, bool& cleared);

}  // namespace brns
