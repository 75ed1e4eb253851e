/*
 * Turns times, mail and friend entries into the words, colours and button states that the social
 * windows show. The functions keep nothing between calls and draw nothing: the caller passes the
 * current time or the entry and gets a value back. Times are unsigned seconds, so a subtraction is
 * made only after a comparison has ruled out wrapping below zero. The button rules test the
 * obstacles in order and give the first one found as the hint.
 */
#include "Game/Screens/Social/SocialTexts.h"

#include "Engine/Core/Text.h"
#include "Game/Session/JoinedServer.h"

namespace brn {
namespace {

constexpr uint64_t minute = 60;
constexpr uint64_t hour = 3600;
constexpr uint64_t day = 86400;

}  // namespace

std::string ago_text(uint64_t now, uint64_t then) {
    if (then == 0) return "a while ago";
    // A time ahead of now, as when two clocks differ, reads "just now"; this test also keeps the
    // subtraction below from wrapping.
    if (now <= then || now - then < minute) return "just now";
    const uint64_t since = now - then;
    const auto count = [](uint64_t value) { return static_cast<unsigned long long>(value); };
    // Whole units, rounded down: 7199 seconds is "1 h ago".
    if (since < hour) return eng::stringf("%llu min ago", count(since / minute));
    if (since < day) return eng::stringf("%llu h ago", count(since / hour));
    const uint64_t days = since / day;
    return eng::stringf("%llu day%s ago", count(days), days == 1 ? "" : "s");
}

Keeping mail_keeping(const proto::Mail& mail, uint64_t now) {
    if (mail.saved) return {"Saved", social_colours::lime};
    if (mail.expires == 0) return {};
    const uint64_t left = mail.expires > now ? mail.expires - now : 0;
    const ImU32 colour = mail.expires < now + day ? social_colours::orange : social_colours::hint_grey;
    const auto count = [](uint64_t value) { return static_cast<unsigned long long>(value); };
    // Days round up and hours round down: 90000 seconds left reads "2 days", 7000 seconds "1 h".
    if (left >= day) return {eng::stringf("Deleted in %llu days", count((left + day - 1) / day)), colour};
    if (left >= hour) return {eng::stringf("Deleted in %llu h", count(left / hour)), colour};
    return {"Deleted within the hour", colour};
}

bool on_other_server(const proto::Friend& friend_entry, const JoinedServer& joined) {
    return friend_entry.server != 0 && !joined.is_server(friend_entry.server);
}

ButtonRule invite_friend_rule(const proto::Friend* picked) {
    ButtonRule rule{.label = "Invite to room"};
    if (!picked) {
        rule.hint = "Pick a friend";
    } else if (!picked->online) {
        rule.hint = "They are away";
    } else if (picked->room != 0) {
        rule.hint = "They are in a room already";
    } else {
        rule.enabled = true;
        rule.hint = "Ask them into your room";
    }
    return rule;
}

ButtonRule join_friend_rule(const proto::Friend* picked, bool elsewhere) {
    ButtonRule rule{.label = elsewhere ? "Join them there" : "Join their room"};
    if (!picked) {
        rule.hint = "Pick a friend";
        return rule;
    }
    // A friend on another server needs only to be online; joinable is asked only for this server.
    rule.enabled = picked->online && (elsewhere || picked->joinable);
    if (elsewhere) {
        rule.hint = "On another server: you are asked before the game switches";
    } else {
        rule.hint = picked->joinable ? "Into their waiting room" : "They are in no room you could join";
    }
    return rule;
}

bool joins_directly(const proto::Friend& friend_entry, bool elsewhere, uint8_t my_channel) {
    return !elsewhere && friend_entry.channel == my_channel;
}

}  // namespace brn
