/*
 * Words spans of time and bans for the player, and ends a ban that has run out while wording it.
 */
#include "Server/Moderation/Restrictions.h"

#include <algorithm>

#include "Engine/Core/Text.h"

namespace brns {
namespace {

constexpr uint64_t day_seconds = 86400;
constexpr uint64_t hour_seconds = 3600;
constexpr uint64_t minute_seconds = 60;

}  // namespace

// Uses the largest unit that fits: 90000 gives "1 day(s)", 7199 "1 hour(s)", and 30 is raised to
// "1 minute(s)".
std::string duration_text(uint64_t seconds) {
    const auto count = [](uint64_t value, const char* unit) {
        return eng::stringf("%llu %s(s)", static_cast<unsigned long long>(value), unit);
    };
    if (seconds >= day_seconds) return count(seconds / day_seconds, "day");
    if (seconds < hour_seconds) return count(std::max<uint64_t>(1, seconds / minute_seconds), "minute");
    return count(seconds / hour_seconds, "hour");
}

std::string ban_text(Account& account, uint64_t unix_now, bool& cleared) {
    cleared = false;
    if (account.banned_until == 0) return {};
    std::string span;
    // The for-good mark is tested before the clock, so it never counts as a time that passes.
    if (account.banned_until == banned_for_good) {
        span = "for good";
    } else if (unix_now >= account.banned_until) {
        // A ban ending exactly at unix_now is already over.
        account.banned_until = 0;
        account.ban_reason.clear();
        cleared = true;
        return {};
    } else {
        span = "for another " + duration_text(account.banned_until - unix_now);
    }
    std::string text = "You are banned from this server " + span;
    text += account.ban_reason.empty() ? "." : ": " + account.ban_reason;
    return text;
}

}  // namespace brns
