// The JSON form of a player's rewards.
#include "Common/Rules/Rewards/RewardsState.h"

#include "Common/Rules/JsonFields.h"

namespace brn::proto {
namespace {

// Turns the service's answer about one player's rewards into JSON and back. rewards_fields walks
// the whole answer and passes the two lists above it to io.list, because QuestState and
// RunningEvent have no JSON methods of their own. No limits are applied to the numbers afterwards,
// so code that uses them as an index or a count must check them itself.
constexpr auto quest_state_fields = [](auto& io, auto& quest) {
    io.field("def", quest.def);
    io.field("progress", quest.progress);
    io.field("claimed", quest.claimed);
    io.field("event", quest.event);
};

constexpr auto running_event_fields = [](auto& io, auto& event) {
    io.field("id", event.id);
    // Name and banner are given the same greatest lengths that the configuration allows for an
    // event.
    io.text("name", event.name, max_event_name);
    io.text("banner", event.banner, max_event_banner);
    io.field("theme", event.theme);
    io.field("from", event.from);
    io.field("to", event.to);
    io.field("running", event.running);
    io.field("sp_pct", event.sp_pct);
    io.field("xp_pct", event.xp_pct);
    io.field("drop_box", event.drop_box);
    io.field("drop_permille", event.drop_permille);
    io.field("sign_in_sp", event.sign_in_sp);
};

constexpr auto rewards_fields = [](auto& io, auto& rewards) {
    io.field("now", rewards.now);
    io.field("day_ends", rewards.day_ends);
    io.field("minutes", rewards.minutes);
    // The list may hold more steps than the 8 bits of play_claimed can mark; claimable_play_steps
    // is the bound for testing those bits.
    io.field("play", rewards.play);
    io.field("play_claimed", rewards.play_claimed);
    io.field("week", rewards.week);
    io.field("week_at", rewards.week_at);
    io.field("signed_today", rewards.signed_today);
    io.list("quests", rewards.quests, quest_state_fields);
    io.field("all_quests_sp", rewards.all_quests_sp);
    io.field("all_quests_box", rewards.all_quests_box);
    io.field("all_claimed", rewards.all_claimed);
    io.field("boxes", rewards.boxes);
    io.list("events", rewards.events, running_event_fields);
    io.field("tables", rewards.tables);
};

}  // namespace

Rewards Rewards::from_json(const eng::json::Value& value) {
    return read_json_fields<Rewards>(value, rewards_fields);
}

eng::json::Value Rewards::to_json() const {
    return write_json_fields(*this, rewards_fields);
}

}  // namespace brn::proto
