// What keeps a soldier off this server or quiet on it: the ban and the chat mute, and the text of a span of time.
// Times are seconds since 1970; a restriction whose time has passed is cleared by the check that finds it so.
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

// Whether the account may neither chat nor talk here now. The service's mute is only read; this server's, when it
// has run out, is cleared and `cleared` set.
bool check_chat_mute(Account& account, uint64_t unix_now, bool& cleared);

}  // namespace brns
